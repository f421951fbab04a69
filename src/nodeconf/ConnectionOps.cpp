/*
 * Builds, changes, reads and orders single connection entries without keeping any state of its
 * own. An entry starts in makeConnection, which checks all values before storing them and is the
 * only function here that sets Valid; the setters then add marks, mode and threshold. The channel
 * steppers refuse entries without Valid, while the plain getters and setters do not look at it.
 * connectionLess gives the order that ConnectionList uses to place its rows.
 */
#include "nodeconf/ConnectionOps.h"

#include <cstring>
#include <tuple>

namespace olk::nodeconf {

namespace {

bool inByteRange(int v) {
    return v >= 0 && v <= 255;
}
// Stops at 254, so node 255 is refused although it would fit the byte.
bool inNodeRange(int v) {
    return v >= 0 && v <= 254;
}
bool oneOf(char c, const char* set) {
    // strchr also finds the terminating zero of the set, so a zero letter has to be ruled out
    // first.
    return c != 0 && std::strchr(set, c) != nullptr;
}
// Narrows without a check; callers test the range beforehand.
auto u8(int v) {
    return static_cast<std::uint8_t>(v);
}

void setFlag(ConnectionEntry& e, std::uint8_t bit, bool on) {
    // The other bits stay as they are: clearing 0x02 in 0x83 leaves 0x81. The casts are needed
    // because the bit operators work in int.
    e.flags = on ? static_cast<std::uint8_t>(e.flags | bit) : static_cast<std::uint8_t>(e.flags & ~bit);
}

} // namespace

int makeConnection(ConnectionEntry& entry, int originNode, char originLetter, int originCard,
                   int originChannel, int destNode, char destLetter, int destCard, int destChannel) {
    // Clearing comes before the checks, so a failed call also wipes whatever the entry held.
    entry = ConnectionEntry{};
    if (!inNodeRange(originNode)) return -1;
    if (!inByteRange(originCard)) return -2;
    if (!inByteRange(originChannel)) return -3;
    // The letter s is accepted for an origin only; the destination set below lacks it. Both tests
    // are case-sensitive.
    if (!oneOf(originLetter, "adps")) return -4;
    if (!inNodeRange(destNode)) return -5;
    if (!inByteRange(destCard)) return -6;
    if (!inByteRange(destChannel)) return -7;
    if (!oneOf(destLetter, "ADP")) return -8;
    entry.originNode = u8(originNode);
    entry.originCard = u8(originCard);
    entry.originChannel = u8(originChannel);
    entry.originType = originLetter;
    entry.destNode = u8(destNode);
    entry.destCard = u8(destCard);
    entry.destChannel = u8(destChannel);
    entry.destType = destLetter;
    // Assigned rather than added, so both marks start off and setStateChange and setOnInterval
    // must be called after this function.
    entry.flags = Valid;
    return 0;
}

void setStateChange(ConnectionEntry& entry, bool on) {
    setFlag(entry, StateChange, on);
}
void setOnInterval(ConnectionEntry& entry, bool on) {
    setFlag(entry, OnInterval, on);
}
void setAuxValue(ConnectionEntry& entry, std::uint32_t value) {
    entry.auxValue = value;
}
void setThreshold(ConnectionEntry& entry, std::uint32_t value) {
    entry.threshold = value;
}
void setMode(ConnectionEntry& entry, std::uint8_t value) {
    entry.mode = value;
}

bool isValid(const ConnectionEntry& entry) {
    return (entry.flags & Valid) != 0;
}
bool hasStateChange(const ConnectionEntry& entry) {
    return (entry.flags & StateChange) != 0;
}
bool hasOnInterval(const ConnectionEntry& entry) {
    return (entry.flags & OnInterval) != 0;
}
int originNode(const ConnectionEntry& entry) {
    return entry.originNode;
}
int originCard(const ConnectionEntry& entry) {
    return entry.originCard;
}
int originChannel(const ConnectionEntry& entry) {
    return entry.originChannel;
}
char originType(const ConnectionEntry& entry) {
    return entry.originType;
}
int destNode(const ConnectionEntry& entry) {
    return entry.destNode;
}
int destCard(const ConnectionEntry& entry) {
    return entry.destCard;
}
int destChannel(const ConnectionEntry& entry) {
    return entry.destChannel;
}
char destType(const ConnectionEntry& entry) {
    return entry.destType;
}
std::uint32_t auxValue(const ConnectionEntry& entry) {
    return entry.auxValue;
}
std::uint32_t threshold(const ConnectionEntry& entry) {
    return entry.threshold;
}
std::uint8_t mode(const ConnectionEntry& entry) {
    return entry.mode;
}

Endpoint originEndpoint(const ConnectionEntry& entry) {
    return {entry.originNode, entry.originType, entry.originCard, entry.originChannel};
}

Endpoint destEndpoint(const ConnectionEntry& entry) {
    return {entry.destNode, entry.destType, entry.destCard, entry.destChannel};
}

bool isLocalDigitalCard0(const ConnectionEntry& entry) {
    // Tests the stored lower case letter and ignores the flags: d with card 0 and channel 7
    // passes, the same input on card 1 does not. The caller checks for a state change itself.
    return entry.originNode == 0 && entry.originType == 'd' && entry.originCard == 0;
}

int nextOriginChannel(ConnectionEntry& entry) {
    if (!isValid(entry)) return -1;
    // Checked before the increment because the byte would wrap from 255 to 0. Channel 254 still
    // steps to 255 and returns 0; the next call returns -2.
    if (entry.originChannel >= 255) return -2;
    ++entry.originChannel;
    return 0;
}

// Moves the destination end alone; to advance both ends a caller steps each one and checks both
// results.
int nextDestChannel(ConnectionEntry& entry) {
    if (!isValid(entry)) return -1;
    if (entry.destChannel >= 255) return -2;
    ++entry.destChannel;
    return 0;
}

bool connectionLess(const ConnectionEntry& a, const ConnectionEntry& b) {
    // Letters compare by their unsigned character codes, like the numbers.
    auto key = [](const ConnectionEntry& e) {
        // Tuples compare from left to right, so a later value counts only when all earlier ones
        // are equal. Channels compare as numbers: 3 comes before 10, unlike in a sort of the row
        // texts. The casts keep the letter order the same whether char is signed or not.
        return std::make_tuple(e.originNode, static_cast<unsigned char>(e.originType), e.originCard,
                               e.originChannel, e.destNode, static_cast<unsigned char>(e.destType),
                               e.destCard, e.destChannel);
    };
    // Entries with equal keys are not less in either direction, which is how addConnection gets a
    // duplicate next to the row it replaces.
    return key(a) < key(b);
}

} // namespace olk::nodeconf
