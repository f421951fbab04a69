#pragma once

#include <cstdint>

#include "nodeconf/DialupConnection.h"

namespace olk::nodeconf {

/// Telephone number page of a leased-line dialup connection.
inline constexpr int kLeasedLineNumber = 255;
/// dialupOrder result for two entries that cannot be compared.
inline constexpr int kDialupUnordered = 255;

/// Clears the entry; with cards and channels 0..255, number 0..255 and destination node 0..254 stores
/// the fields with dialFlags = DialValid and returns 0. Otherwise the entry stays all-zero and the
/// result names the first bad value: -1 origin card, -2 origin channel, -3 number, -4 destination
/// node, -5 destination card, -6 destination channel.
int makeDialup(DialupConnection& entry, char originLetter, int originCard, int originChannel, int number,
               int destNode, char destLetter, int destCard, int destChannel);

// The setters store their value in every case; when the value breaks the entry's rules they also
// clear DialValid and return -1 (0 otherwise), so the editor can refuse the entry afterwards.

/// Marks the entry secondary; breaks when it has OnStateChange, an interval or a number.
int setDialSecondary(DialupConnection& entry);
/// Analog state change by `percent` (0..100) with InPercent.
int setDialAnalogStateChange(DialupConnection& entry, long percent);
/// Pulse state change by `count` (0..65534).
int setDialPulseStateChange(DialupConnection& entry, long count);
/// Digital or status state change (threshold 0).
int setDialDigitalStateChange(DialupConnection& entry);
/// Interval in minutes, 0..65535 (0 = not sent on an interval).
int setDialInterval(DialupConnection& entry, long minutes);
/// Pulse input sent as a rate to an analog output; breaks when OnStateChange is set.
int setDialPulseRate(DialupConnection& entry, long rate, bool offset4mA);

bool isDialValid(const DialupConnection& entry);
bool isDialSecondary(const DialupConnection& entry);
bool hasDialStateChange(const DialupConnection& entry);
bool isDialInPercent(const DialupConnection& entry);
bool hasDialPulseRate(const DialupConnection& entry);
bool hasDialOffset4mA(const DialupConnection& entry);

/// The dialup list's order: -1 a first, 1 b first, 0 same place, kDialupUnordered when either lacks
/// DialValid, exactly one is Secondary, or a letter is not one of D, A, P, S.
int dialupOrder(const DialupConnection& a, const DialupConnection& b);

/// The entry with dialFlags and its three 16-bit fields byte-swapped (memory order <-> link order).
DialupConnection toNodeOrder(const DialupConnection& entry);

} // namespace olk::nodeconf
