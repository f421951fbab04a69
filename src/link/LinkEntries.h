#pragma once

#include <cstdint>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"

namespace olk::link {

inline constexpr int kConnectionWireSize = 16;
inline constexpr int kDialupWireSize = 20;
inline constexpr int kAlertWireSize = 24;

/// The 16 bytes of a connection entry on the wire (threshold low byte first, auxValue big-endian).
void encodeConnection(const nodeconf::ConnectionEntry& entry, std::uint8_t* out);
/// Reads a connection entry; endpoints that fail the entry's checks leave it empty and not valid.
void decodeConnection(const std::uint8_t* in, nodeconf::ConnectionEntry& entry);

/// Dialup record: 32-bit field and three 16-bit fields big-endian, the rest as stored.
void encodeDialup(const nodeconf::DialupConnection& entry, std::uint8_t* out);
void decodeDialup(const std::uint8_t* in, nodeconf::DialupConnection& entry);

/// SMS alert: four 16-bit fields at bytes 4..11 big-endian, the rest as stored.
void encodeAlert(const nodeconf::AlertEntry& entry, std::uint8_t* out);
void decodeAlert(const std::uint8_t* in, nodeconf::AlertEntry& entry);

} // namespace olk::link
