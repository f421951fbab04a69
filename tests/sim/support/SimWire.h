#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/LinkSession.h"
#include "sim/SimCodes.h"

namespace olk::sim::test {

using Bytes = std::vector<std::uint8_t>;

/// Encodes `payload` as a link frame.
Bytes frameOf(const Bytes& payload);
/// Decodes one whole frame; the payload, or the receiver's negative result.
int decodeFrame(const Bytes& frame, Bytes& payload);

/// Plays the tool's side against a LinkSession: frames go in byte by byte, replies are decoded.
class SimWire {
  public:
    explicit SimWire(LinkSession& session) : session_(session) {}

    /// Sends a payload; the decoded reply payload, or none when no (valid) reply came.
    std::optional<Bytes> exchange(const Bytes& payload);
    /// The data bytes of the reply to `query`, or none when the node stays silent.
    std::optional<Bytes> query(SimQuery query, std::uint8_t a = 0, std::uint8_t b = 0);
    /// The status byte of the reply to `command`, or -1 when the node stays silent.
    int command(SimCommand command, const Bytes& data = {});
    /// The last raw reply frame, as sent.
    const Bytes& lastFrame() const { return lastFrame_; }

  private:
    LinkSession& session_;
    Bytes lastFrame_;
    std::uint16_t sequence_ = 0;
};

Bytes be16(std::uint32_t v);
Bytes be32(std::uint32_t v);
Bytes cat(std::initializer_list<Bytes> parts);
Bytes textBytes(const char* s);
std::uint32_t readBe32(const Bytes& b, std::size_t at = 0);
std::uint32_t readBe16(const Bytes& b, std::size_t at = 0);

} // namespace olk::sim::test
