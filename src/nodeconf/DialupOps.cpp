/*
 * Builds, marks, compares and byte-swaps dialup records as plain functions on a DialupConnection.
 * makeDialup comes first, since it clears the record and is the one place that sets DialValid; the
 * setters then add details and can only clear that bit. A failure in one setter therefore survives
 * later successful ones, and isDialValid at the end tells whether the whole sequence held.
 * dialupOrder gives the order the list sorts by, and toNodeOrder converts the multi-byte fields.
 */
#include "nodeconf/DialupOps.h"

namespace olk::nodeconf {

namespace {

bool inByteRange(int v) {
    return v >= 0 && v <= 255;
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Rank of a type letter in the dialup list's order D, A, P, S; -1 for any other letter.
int letterRank(char c) {
    switch (upper(c)) {
    case 'D':
        return 0;
    case 'A':
        return 1;
    case 'P':
        return 2;
    case 'S':
        return 3;
    default:
        return -1;
    }
}

int fail(DialupConnection& e) {
    e.dialFlags &= ~DialValid;
    return -1;
}

void setBits(DialupConnection& e, std::uint32_t bits, bool on) {
    if (on)
        e.dialFlags |= bits;
    else
        e.dialFlags &= ~bits;
}

int compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The operands are promoted to int, so v << 8 keeps bits above 15 until the cast drops them:
// 0x1234 becomes 0x123412, then 0x3412.
std::uint16_t swap16(std::uint16_t v) {
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}
// Each byte moves to its mirrored place; DialValid alone, 0x80000000, becomes 0x00000080.
std::uint32_t swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

} // namespace

int makeDialup(DialupConnection& entry, char originLetter, int originCard, int originChannel, int number,
               int destNode, char destLetter, int destCard, int destChannel) {
    entry = DialupConnection{};
    if (!inByteRange(originCard)) return -1;
    if (!inByteRange(originChannel)) return -2;
    if (!inByteRange(number)) return -3;
    // Node 255 is refused although it would fit the byte; the other numbers may use the full 0 to
    // 255.
    if (destNode < 0 || destNode > 254) return -4;
    if (!inByteRange(destCard)) return -5;
    if (!inByteRange(destChannel)) return -6;
    entry.dialOriginType = originLetter;
    entry.dialOriginCard = static_cast<std::uint8_t>(originCard);
    entry.dialOriginChannel = static_cast<std::uint8_t>(originChannel);
    entry.dialNumber = static_cast<std::uint8_t>(number);
    entry.dialDestNode = static_cast<std::uint8_t>(destNode);
    entry.dialDestType = destLetter;
    entry.dialDestCard = static_cast<std::uint8_t>(destCard);
    entry.dialDestChannel = static_cast<std::uint8_t>(destChannel);
    entry.dialFlags = DialValid;
    return 0;
}

int setDialSecondary(DialupConnection& entry) {
    // Judged before Secondary is set. The state-change and interval setters refuse a secondary
    // entry in turn, so the conflict is caught whichever call comes first.
    const bool bad = hasDialStateChange(entry) || entry.dialInterval != 0 || entry.dialNumber != 0;
    entry.dialFlags |= Secondary;
    return bad ? fail(entry) : 0;
}

int setDialAnalogStateChange(DialupConnection& entry, long percent) {
    const bool bad =
        isDialSecondary(entry) || upper(entry.dialOriginType) != 'A' || percent < 0 || percent > 100;
    // Stored even when out of range, cut to 16 bits: -1 becomes 65535, and the cleared DialValid
    // is what marks the value as bad.
    entry.dialThreshold = static_cast<std::uint16_t>(percent);
    entry.dialFlags |= OnStateChange | InPercent;
    return bad ? fail(entry) : 0;
}

int setDialPulseStateChange(DialupConnection& entry, long count) {
    const bool bad =
        isDialSecondary(entry) || upper(entry.dialOriginType) != 'P' || count < 0 || count > 65534;
    entry.dialThreshold = static_cast<std::uint16_t>(count);
    entry.dialFlags |= OnStateChange;
    // The threshold is now a count, so a leftover InPercent would mark it as a percentage.
    entry.dialFlags &= ~InPercent;
    return bad ? fail(entry) : 0;
}

int setDialDigitalStateChange(DialupConnection& entry) {
    const char l = upper(entry.dialOriginType);
    const bool bad = isDialSecondary(entry) || (l != 'S' && l != 'D');
    entry.dialThreshold = 0;
    entry.dialFlags |= OnStateChange;
    entry.dialFlags &= ~InPercent;
    return bad ? fail(entry) : 0;
}

int setDialInterval(DialupConnection& entry, long minutes) {
    const bool bad = isDialSecondary(entry) || minutes < 0 || minutes > 65535;
    entry.dialInterval = static_cast<std::uint16_t>(minutes);
    return bad ? fail(entry) : 0;
}

int setDialPulseRate(DialupConnection& entry, long rate, bool offset4mA) {
    const bool bad = hasDialStateChange(entry);
    entry.dialPulseRate = static_cast<std::uint16_t>(rate);
    entry.dialFlags |= PulseRate;
    setBits(entry, Offset4mA, offset4mA);
    return bad ? fail(entry) : 0;
}

bool isDialValid(const DialupConnection& entry) {
    return (entry.dialFlags & DialValid) != 0;
}
bool isDialSecondary(const DialupConnection& entry) {
    return (entry.dialFlags & Secondary) != 0;
}
bool hasDialStateChange(const DialupConnection& entry) {
    return (entry.dialFlags & OnStateChange) != 0;
}
bool isDialInPercent(const DialupConnection& entry) {
    return (entry.dialFlags & InPercent) != 0;
}
bool hasDialPulseRate(const DialupConnection& entry) {
    return (entry.dialFlags & PulseRate) != 0;
}
bool hasDialOffset4mA(const DialupConnection& entry) {
    return (entry.dialFlags & Offset4mA) != 0;
}

int dialupOrder(const DialupConnection& a, const DialupConnection& b) {
    // kDialupUnordered is a positive 255, so a caller must test for exact results and not for the
    // sign; addDialup passes over such rows.
    if (!isDialValid(a) || !isDialValid(b)) return kDialupUnordered;
    if (isDialSecondary(a) != isDialSecondary(b)) return kDialupUnordered;
    // The first differing field decides and the rest are not looked at. Node 3 against node 5
    // gives -1 whatever the letters are, so a letter outside D, A, P, S matters only when node and
    // letter case agree.
    if (int c = compare(a.dialDestNode, b.dialDestNode)) return c;
    // Inputs (lower case) before outputs (upper case).
    if (int c = compare(isLower(a.dialOriginType) ? 0 : 1, isLower(b.dialOriginType) ? 0 : 1)) return c;
    // Case was settled above, so 's' has already come before 'D' although its rank 3 is higher
    // than 0; here only the letter itself counts.
    const int ra = letterRank(a.dialOriginType), rb = letterRank(b.dialOriginType);
    if (ra < 0 || rb < 0) return kDialupUnordered;
    if (int c = compare(ra, rb)) return c;
    if (int c = compare(a.dialOriginCard, b.dialOriginCard)) return c;
    if (int c = compare(a.dialOriginChannel, b.dialOriginChannel)) return c;
    if (int c = compare(a.dialNumber, b.dialNumber)) return c;
    const int da = letterRank(a.dialDestType), db = letterRank(b.dialDestType);
    if (da < 0 || db < 0) return kDialupUnordered;
    if (int c = compare(da, db)) return c;
    if (int c = compare(a.dialDestCard, b.dialDestCard)) return c;
    return compare(a.dialDestChannel, b.dialDestChannel);
}

DialupConnection toNodeOrder(const DialupConnection& entry) {
    DialupConnection out = entry;
    // The single-byte fields need no swap, and swapping twice restores the entry, so the same call
    // serves both directions.
    out.dialFlags = swap32(entry.dialFlags);
    out.dialThreshold = swap16(entry.dialThreshold);
    out.dialInterval = swap16(entry.dialInterval);
    out.dialPulseRate = swap16(entry.dialPulseRate);
    return out;
}

} // namespace olk::nodeconf
