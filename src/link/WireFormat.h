#pragma once

#include <cstdint>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/RouteEntry.h"

// Packets of the query (NIP) and command (NCP) protocols and the table entries they carry, as pure
// functions over byte buffers. The node simulator keeps its own encoding, so that it stays an
// independent check of this one.
namespace olk::link {

inline constexpr std::uint8_t kPacketQuery = 1;
inline constexpr std::uint8_t kPacketCommand = 2;
inline constexpr std::uint8_t kDirectionRequest = 0;
inline constexpr std::uint8_t kDirectionReply = 1;
inline constexpr int kQueryPacketSize = 5;
inline constexpr int kCommandHeaderSize = 5;
inline constexpr int kCommandReplySize = 4;
/// Most data bytes a command packet can carry within the port worker's 98-byte payload limit.
inline constexpr int kMaxCommandData = 93;
inline constexpr int kLastSequence = 32766;

inline constexpr int kConnectionWireSize = 16;
inline constexpr int kDialupWireSize = 20;
inline constexpr int kAlertWireSize = 24;

/// The sequence number after `last` (0 = none yet): 1..32766, wrapping to 1.
constexpr int nextSequence(int last) {
    return (last <= 0 || last >= kLastSequence) ? 1 : last + 1;
}

void putBigEndian16(std::uint8_t* p, std::uint32_t v);
void putBigEndian32(std::uint8_t* p, std::uint32_t v);
std::uint16_t getBigEndian16(const std::uint8_t* p);
std::uint32_t getBigEndian32(const std::uint8_t* p);

/// Writes the 5-byte query; returns 5.
int buildQueryPacket(std::uint8_t* out, int command, int a, int b);
/// For a reply to that query: the number of data bytes (they start at offset 5); otherwise -1.
int matchQueryReply(const std::uint8_t* packet, int length, int command, int a, int b);

/// Writes header and data (`out` holds 5 + length bytes); returns 5 + length.
int buildCommandPacket(std::uint8_t* out, int sequence, int command, const std::uint8_t* data, int length);
/// For a 4-byte reply carrying `sequence` (as an unsigned 16-bit value): the status; otherwise -1.
int matchCommandReply(const std::uint8_t* packet, int length, int sequence);

/// The 16 bytes a connection entry travels as (reserved bytes stay home; threshold low byte first).
void connectionToWire(const nodeconf::ConnectionEntry& entry, std::uint8_t* out);
/// Rebuilds an entry from its 16 wire bytes. Endpoints the entry rules refuse stay empty and the
/// entry not valid; the option bits, auxValue, threshold and mode are kept either way.
nodeconf::ConnectionEntry connectionFromWire(const std::uint8_t* in);

/// Dialup record: 32-bit field at 0..3, 16-bit fields at 4..9 big-endian, bytes 10..19 as stored.
void dialupToWire(const nodeconf::DialupConnection& entry, std::uint8_t* out);
nodeconf::DialupConnection dialupFromWire(const std::uint8_t* in);

/// Alert record: the four 16-bit fields at bytes 4..11 big-endian, other bytes as stored.
void alertToWire(const nodeconf::AlertEntry& entry, std::uint8_t* out);
nodeconf::AlertEntry alertFromWire(const std::uint8_t* in);

} // namespace olk::link
