/*
 * Converts between in-memory configuration records and the byte packets exchanged with a node.
 * Query and command packets are built in a buffer the caller supplies, and a reply is accepted
 * only if its header echoes the request it answers. Multi-byte fields go high byte first through
 * the put and get helpers, with the connection threshold as the exception. Dialup and alert
 * records are copied whole and then have their wider fields rewritten, so those fields come out
 * the same on a host of either byte order. No state is kept between calls.
 */
#include "link/WireFormat.h"

#include <cstring>

#include "nodeconf/ConnectionOps.h"

namespace olk::link {

// Only the low 16 bits are written: 0x12345 is stored as 23 45.
void putBigEndian16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}

void putBigEndian32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

std::uint16_t getBigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t getBigEndian32(const std::uint8_t* p) {
    // Each byte is widened before its shift, because a plain int would have its sign bit hit by
    // p[0] << 24 from 0x80 up.
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

int buildQueryPacket(std::uint8_t* out, int command, int a, int b) {
    out[0] = kPacketQuery;
    out[1] = kDirectionRequest;
    out[2] = static_cast<std::uint8_t>(command);
    out[3] = static_cast<std::uint8_t>(a);
    out[4] = static_cast<std::uint8_t>(b);
    return kQueryPacketSize;
}

int matchQueryReply(const std::uint8_t* packet, int length, int command, int a, int b) {
    // The length is tested before a byte is read, so a short packet is refused without touching
    // its header.
    if (packet == nullptr || length < kQueryPacketSize || length > 256) return -1;
    if (packet[0] != kPacketQuery || packet[1] != kDirectionReply ||
        packet[2] != static_cast<std::uint8_t>(command) || packet[3] != static_cast<std::uint8_t>(a) ||
        packet[4] != static_cast<std::uint8_t>(b))
        return -1;
    // A 21-byte reply therefore reports 16 data bytes, and a bare header reports 0, which is still
    // a match.
    return length - kQueryPacketSize;
}

int buildCommandPacket(std::uint8_t* out, int sequence, int command, const std::uint8_t* data, int length) {
    out[0] = kPacketCommand;
    putBigEndian16(out + 1, static_cast<std::uint32_t>(sequence));
    out[3] = 0;
    out[4] = static_cast<std::uint8_t>(command);
    // With no data the copy is skipped, so data may be null when length is 0.
    if (length > 0) std::memcpy(out + kCommandHeaderSize, data, static_cast<std::size_t>(length));
    return kCommandHeaderSize + (length > 0 ? length : 0);
}

int matchCommandReply(const std::uint8_t* packet, int length, int sequence) {
    if (packet == nullptr || length != kCommandReplySize || packet[0] != kPacketCommand) return -1;
    if (getBigEndian16(packet + 1) != static_cast<std::uint16_t>(sequence)) return -1;
    return packet[3];
}

void connectionToWire(const nodeconf::ConnectionEntry& e, std::uint8_t* out) {
    out[0] = e.flags;
    out[1] = e.originNode;
    out[2] = e.originCard;
    out[3] = e.originChannel;
    out[4] = static_cast<std::uint8_t>(e.originType);
    out[5] = e.destNode;
    out[6] = e.destCard;
    out[7] = e.destChannel;
    out[8] = static_cast<std::uint8_t>(e.destType);
    putBigEndian32(out + 9, e.auxValue);
    // The node's threshold field is 16 bits wide and travels low byte first.
    out[13] = static_cast<std::uint8_t>(e.threshold);
    out[14] = static_cast<std::uint8_t>(e.threshold >> 8);
    out[15] = e.mode;
}

nodeconf::ConnectionEntry connectionFromWire(const std::uint8_t* in) {
    nodeconf::ConnectionEntry e;
    // The wire puts each type after its card and channel, while makeConnection takes it before
    // them, hence the jumps to in[4] and in[8].
    if (nodeconf::makeConnection(e, in[1], static_cast<char>(in[4]), in[2], in[3], in[5],
                                 static_cast<char>(in[8]), in[6], in[7]) < 0) {
        e = nodeconf::ConnectionEntry{};
    }
    // The options are set after the possible reset above, which would otherwise wipe them. The
    // remaining bits of in[0] are not taken over.
    nodeconf::setStateChange(e, (in[0] & nodeconf::StateChange) != 0);
    nodeconf::setOnInterval(e, (in[0] & nodeconf::OnInterval) != 0);
    nodeconf::setAuxValue(e, getBigEndian32(in + 9));
    nodeconf::setThreshold(e, static_cast<std::uint32_t>(in[13]) | (static_cast<std::uint32_t>(in[14]) << 8));
    nodeconf::setMode(e, in[15]);
    return e;
}

void dialupToWire(const nodeconf::DialupConnection& d, std::uint8_t* out) {
    // The copy must come first: it brings bytes 10..19 along and fills 0..9 in host order, which
    // the puts then overwrite.
    std::memcpy(out, &d, kDialupWireSize);
    putBigEndian32(out, d.dialFlags);
    putBigEndian16(out + 4, d.dialThreshold);
    putBigEndian16(out + 6, d.dialInterval);
    putBigEndian16(out + 8, d.dialPulseRate);
}

nodeconf::DialupConnection dialupFromWire(const std::uint8_t* in) {
    nodeconf::DialupConnection d;
    std::memcpy(&d, in, kDialupWireSize);
    d.dialFlags = getBigEndian32(in);
    d.dialThreshold = getBigEndian16(in + 4);
    d.dialInterval = getBigEndian16(in + 6);
    d.dialPulseRate = getBigEndian16(in + 8);
    return d;
}

void alertToWire(const nodeconf::AlertEntry& a, std::uint8_t* out) {
    std::memcpy(out, &a, kAlertWireSize);
    putBigEndian16(out + 4, a.limit);
    putBigEndian16(out + 6, a.hysteresis);
    // The reserved words are converted too, so that alertFromWire gives back the same values.
    putBigEndian16(out + 8, a.reserved1[0]);
    putBigEndian16(out + 10, a.reserved1[1]);
}

nodeconf::AlertEntry alertFromWire(const std::uint8_t* in) {
    nodeconf::AlertEntry a;
    std::memcpy(&a, in, kAlertWireSize);
    a.limit = getBigEndian16(in + 4);
    a.hysteresis = getBigEndian16(in + 6);
    a.reserved1[0] = getBigEndian16(in + 8);
    a.reserved1[1] = getBigEndian16(in + 10);
    return a;
}

} // namespace olk::link
