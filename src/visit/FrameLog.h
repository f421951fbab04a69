#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "link/FrameObserver.h"

namespace olk::visit {

/// Keeps every frame the link exchanges, with the time since the log began, for a visit's record;
/// it starts with the first frame sent, so a reply received before it is not kept. Frames arrive on the link
/// worker's thread; text() may be called from any thread.
class FrameLog : public link::FrameObserver {
  public:
    FrameLog();

    void frameSent(const std::uint8_t* payload, int length) override;
    void frameReceived(const std::uint8_t* payload, int length) override;

    /// One line per frame: "+SECONDS.MICROS TX|RX HEX BYTES", or "RX (undecodable frame, code N)".
    std::string text() const;
    std::size_t frames() const;
    /// Forgets the frames kept so far and starts the clock again.
    void clear();

  private:
    struct Entry {
        std::chrono::steady_clock::duration at;
        bool sent = false;
        int length = 0; // negative: the receiver's code for a broken frame
        std::vector<std::uint8_t> bytes;
    };
    void add(bool sent, const std::uint8_t* payload, int length);

    mutable std::mutex m_;
    std::chrono::steady_clock::time_point start_;
    std::vector<Entry> entries_;
};

} // namespace olk::visit
