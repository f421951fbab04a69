/*
 * Plays the tool's side of the link against an in-memory LinkSession. A payload is framed, pushed
 * into the session byte by byte, and the frame handed back is decoded. The query and command calls
 * lay out their packets, go through that one exchange and accept only a reply that echoes what was
 * sent. Free helpers build and read the big-endian fields both directions use.
 */
#include "support/SimWire.h"

#include <algorithm>
#include <cstring>

#include "link/Framing.h"

namespace olk::sim::test {

Bytes frameOf(const Bytes& payload) {
    Bytes out(static_cast<std::size_t>(link::encodedFrameBufferSize(static_cast<int>(payload.size()))));
    const int n = link::encodeFrame(out.data(), payload.data(), static_cast<int>(payload.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

// On a negative result `payload` keeps its former content, so callers must test the result first.
int decodeFrame(const Bytes& frame, Bytes& payload) {
    link::FrameReceiver rx;
    for (auto b : frame)
        rx.pushByte(b);
    std::uint8_t buf[link::kReceiverChars];
    const int n = rx.takeFrame(buf);
    if (n >= 0) payload.assign(buf, buf + n);
    return n;
}

std::optional<Bytes> SimWire::exchange(const Bytes& payload) {
    lastFrame_.clear();
    std::optional<Bytes> frame;
    // Should the session hand out several frames during one payload, the last one wins.
    for (auto b : frameOf(payload))
        if (auto f = session_.pushByte(b)) frame = f;
    if (!frame) return std::nullopt;
    lastFrame_ = *frame;
    Bytes reply;
    if (decodeFrame(*frame, reply) < 0) return std::nullopt;
    return reply;
}

std::optional<Bytes> SimWire::query(SimQuery query, std::uint8_t a, std::uint8_t b) {
    const std::uint8_t code = sim::code(query);
    auto reply = exchange({1, 0, code, a, b});
    if (!reply) return std::nullopt;
    // The data starts at byte 5, after the reply's two header bytes, the code and both arguments.
    if (reply->size() < 5 || (*reply)[0] != 1 || (*reply)[1] != 1 || (*reply)[2] != code ||
        (*reply)[3] != a || (*reply)[4] != b)
        return std::nullopt;
    return Bytes(reply->begin() + 5, reply->end());
}

int SimWire::command(SimCommand command, const Bytes& data) {
    const std::uint8_t code = sim::code(command);
    // The sequence runs from 1 to 32766 and then returns to 1, so 0 is not sent; 300 travels as
    // bytes 1 and 44.
    sequence_ = sequence_ >= 32766 ? 1 : sequence_ + 1;
    Bytes packet(5 + data.size());
    packet[0] = 2;
    packet[1] = static_cast<std::uint8_t>(sequence_ >> 8);
    packet[2] = static_cast<std::uint8_t>(sequence_);
    packet[4] = code;
    std::copy(data.begin(), data.end(), packet.begin() + 5);
    auto reply = exchange(packet);
    if (!reply || reply->size() != 4 || (*reply)[0] != 2 || readBe16(*reply, 1) != sequence_) return -1;
    return (*reply)[3];
}

Bytes be16(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Bytes be32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes textBytes(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

// Uses at(), so a reply too short for the field throws instead of reading past its end.
std::uint32_t readBe32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) << 24 | static_cast<std::uint32_t>(b.at(at + 1)) << 16 |
           static_cast<std::uint32_t>(b.at(at + 2)) << 8 | b.at(at + 3);
}

std::uint32_t readBe16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) << 8 | b.at(at + 1);
}

} // namespace olk::sim::test
