/*
 * Converts three kinds of node records between their structs and fixed wire layouts, with one
 * encode and decode pair for each. The functions keep no state, check no lengths and report no
 * errors, so callers must supply buffers of at least the matching wire size. Fields whose byte
 * order matters go through the small byte helpers, while other parts are copied as raw struct
 * bytes, which ties the struct layouts to the wire offsets.
 */
#include "link/LinkEntries.h"

#include <cstring>

#include "nodeconf/ConnectionOps.h"

namespace olk::link {

namespace {

std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t be32(const std::uint8_t* p)
{
    // Bytes are widened before shifting, since a plain int shifted by 24 could run into the sign
    // bit.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
void putBe16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}
void putBe32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

} // namespace

void encodeConnection(const nodeconf::ConnectionEntry& e, std::uint8_t* out)
{
    out[0] = e.flags;
    out[1] = e.originNode;
    out[2] = e.originCard;
    out[3] = e.originChannel;
    out[4] = static_cast<std::uint8_t>(e.originType);
    out[5] = e.destNode;
    out[6] = e.destCard;
    out[7] = e.destChannel;
    out[8] = static_cast<std::uint8_t>(e.destType);
    putBe32(out + 9, e.auxValue);
    // Only the low 16 bits travel: 0x1234 goes out as 0x34, 0x12.
    out[13] = static_cast<std::uint8_t>(e.threshold);
    out[14] = static_cast<std::uint8_t>(e.threshold >> 8);
    out[15] = e.mode;
}

void decodeConnection(const std::uint8_t* in, nodeconf::ConnectionEntry& e)
{
    nodeconf::makeConnection(e, in[1], static_cast<char>(in[4]), in[2], in[3], in[5], static_cast<char>(in[8]),
                             in[6], in[7]);
    // Valid stays as makeConnection left it; the wire supplies only StateChange and OnInterval, so
    // a received Valid bit is ignored.
    e.flags = static_cast<std::uint8_t>((e.flags & nodeconf::Valid) | (in[0] & (nodeconf::StateChange | nodeconf::OnInterval)));
    e.auxValue = be32(in + 9);
    e.threshold = static_cast<std::uint32_t>(in[13] | (in[14] << 8));
    e.mode = in[15];
}

void encodeDialup(const nodeconf::DialupConnection& e, std::uint8_t* out)
{
    putBe32(out, e.dialFlags);
    putBe16(out + 4, e.dialThreshold);
    putBe16(out + 6, e.dialInterval);
    putBe16(out + 8, e.dialPulseRate);
    // The four converted fields fill bytes 0..9 (4 + 2 + 2 + 2), so the raw copy starts at 10.
    std::memcpy(out + 10, reinterpret_cast<const std::uint8_t*>(&e) + 10, kDialupWireSize - 10);
}

void decodeDialup(const std::uint8_t* in, nodeconf::DialupConnection& e)
{
    std::memcpy(reinterpret_cast<std::uint8_t*>(&e) + 10, in + 10, kDialupWireSize - 10);
    e.dialFlags = be32(in);
    e.dialThreshold = be16(in + 4);
    e.dialInterval = be16(in + 6);
    e.dialPulseRate = be16(in + 8);
}

void encodeAlert(const nodeconf::AlertEntry& e, std::uint8_t* out)
{
    std::memcpy(out, &e, kAlertWireSize);
    // Must follow the raw copy, which left bytes 4..11 in host order.
    putBe16(out + 4, e.limit);
    putBe16(out + 6, e.hysteresis);
    putBe16(out + 8, e.reserved1[0]);
    putBe16(out + 10, e.reserved1[1]);
}

void decodeAlert(const std::uint8_t* in, nodeconf::AlertEntry& e)
{
    std::memcpy(&e, in, kAlertWireSize);
    e.limit = be16(in + 4);
    e.hysteresis = be16(in + 6);
    e.reserved1[0] = be16(in + 8);
    e.reserved1[1] = be16(in + 10);
}

} // namespace olk::link
