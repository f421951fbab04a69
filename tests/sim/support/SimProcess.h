#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/SimNodeProgram.h"
#include "support/SimWire.h"

namespace olk::sim::test {

/// The tool's side of the serial line: the device opened exclusively, raw 9600 8N2.
class SerialPort {
  public:
    explicit SerialPort(const std::string& path);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void send(const Bytes& payload);
    /// The next frame's payload, or none when no frame completed within `limit`.
    std::optional<Bytes> receive(std::chrono::milliseconds limit);
    std::optional<Bytes> exchange(const Bytes& payload, std::chrono::milliseconds limit);
    std::optional<Bytes> query(SimQuery query, std::uint8_t a = 0, std::uint8_t b = 0);
    int command(SimCommand command, const Bytes& data = {});
    /// Receive times (steady clock) of the bytes of the last frame received.
    const std::vector<std::chrono::steady_clock::time_point>& byteTimes() const { return byteTimes_; }

  private:
    int fd_ = -1;
    std::uint16_t sequence_ = 0;
    std::vector<std::chrono::steady_clock::time_point> byteTimes_;
};

} // namespace olk::sim::test
