#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "link/Notifier.h"

namespace olk::cli {

/// Collects the worker's notifications for a thread that waits for them.
class WaitingNotifier : public link::Notifier {
  public:
    bool post(int commandId) override {
        std::lock_guard<std::mutex> lock(m_);
        ++counts_[commandId];
        cv_.notify_all();
        return true;
    }
    /// Waits up to `timeout` for a notification of `commandId` and takes it.
    bool take(int commandId, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(m_);
        if (!cv_.wait_for(lock, timeout, [&] { return counts_[commandId] > 0; })) return false;
        --counts_[commandId];
        return true;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::map<int, int> counts_;
};

} // namespace olk::cli
