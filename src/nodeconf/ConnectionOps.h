#pragma once

#include <cstdint>

#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/Endpoint.h"

namespace olk::nodeconf {

/// Clears the entry, checks the eight values and stores them with flags = Valid. Returns 0, or the
/// failing step: -1 origin node, -2 origin card, -3 origin channel, -4 origin letter (one of "adps"),
/// -5 destination node, -6 destination card, -7 destination channel, -8 destination letter ("ADP").
/// On failure the entry stays all-zero.
int makeConnection(ConnectionEntry& entry, int originNode, char originLetter, int originCard,
                   int originChannel, int destNode, char destLetter, int destCard, int destChannel);

void setStateChange(ConnectionEntry& entry, bool on);
void setOnInterval(ConnectionEntry& entry, bool on);
void setAuxValue(ConnectionEntry& entry, std::uint32_t value);
void setThreshold(ConnectionEntry& entry, std::uint32_t value);
void setMode(ConnectionEntry& entry, std::uint8_t mode);

bool isValid(const ConnectionEntry& entry);
bool hasStateChange(const ConnectionEntry& entry);
bool hasOnInterval(const ConnectionEntry& entry);
int originNode(const ConnectionEntry& entry);
int originCard(const ConnectionEntry& entry);
int originChannel(const ConnectionEntry& entry);
char originType(const ConnectionEntry& entry);
int destNode(const ConnectionEntry& entry);
int destCard(const ConnectionEntry& entry);
int destChannel(const ConnectionEntry& entry);
char destType(const ConnectionEntry& entry);
std::uint32_t auxValue(const ConnectionEntry& entry);
std::uint32_t threshold(const ConnectionEntry& entry);
std::uint8_t mode(const ConnectionEntry& entry);
/// The two ends as endpoints (node as stored, 0 for this node).
Endpoint originEndpoint(const ConnectionEntry& entry);
Endpoint destEndpoint(const ConnectionEntry& entry);

/// A local digital input of card 0: the only inputs a low-power node watches for state changes.
bool isLocalDigitalCard0(const ConnectionEntry& entry);

/// Steps the channel by one: 0, -1 for an invalid entry, -2 when the channel is already 255
/// (the entry is then unchanged).
int nextOriginChannel(ConnectionEntry& entry);
int nextDestChannel(ConnectionEntry& entry);

/// The connection table's order: origin node, type, card, channel, then destination node, type,
/// card, channel. Flags, threshold, mode and auxValue take no part.
bool connectionLess(const ConnectionEntry& a, const ConnectionEntry& b);

} // namespace olk::nodeconf
