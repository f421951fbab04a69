#pragma once

#include <functional>
#include <mutex>

#include <QObject>

#include "link/Notifier.h"

namespace olk::app {

/// Carries the link worker's notifications into the UI thread: post queues the call to the
/// attached receiver's handler and never blocks the worker. The worker keeps the notifier's
/// address for the rest of the run, so the notifier outlives any window: a frame attaches itself
/// while it exists, and a notification that arrives with nobody attached is dropped.
class QueuedNotifier : public link::Notifier {
  public:
    /// The program's one notifier.
    static QueuedNotifier& instance();

    /// UI thread. `deliver` runs on the receiver's thread; a null receiver detaches.
    void attach(QObject* receiver, std::function<void(int)> deliver);
    void detach(QObject* receiver);

    /// Any thread.
    bool post(int commandId) override;

  private:
    std::mutex lock_;
    QObject* receiver_ = nullptr;
    std::function<void(int)> deliver_;
};

} // namespace olk::app
