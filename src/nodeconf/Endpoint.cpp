/*
 * Converts endpoint texts such as "12D3.4" or "D3.1-8" to node, type letter, card and channel, and
 * back. Parsing moves one position through the text, and each helper advances it past what it
 * accepts. Outputs are written along the way, so some may be changed even when an error code is
 * returned. The letter is stored as typed and raised to upper case only when formatting.
 */
#include "nodeconf/Endpoint.h"

#include <climits>
#include <cstdio>

namespace olk::nodeconf {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isTypeLetter(char c) {
    switch (c) {
    case 'd':
    case 'D':
    case 'a':
    case 'A':
    case 'p':
    case 'P':
    case 's':
    case 'S':
        return true;
    default:
        return false;
    }
}

void skipPunctuation(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isEndpointPunctuation(text[pos]))
        ++pos;
}

} // namespace

bool isEndpointSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The four ranges are the ASCII punctuation marks; space, digits, letters and bytes from 128 up
// fall outside.
bool isEndpointPunctuation(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

// Returns -1 without moving when no digit is at `pos`.
int readNumber(std::string_view text, std::size_t& pos) {
    if (pos >= text.size() || !isDigit(text[pos])) return -1;
    long long value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // Stops adding once past INT_MAX, so the sum cannot overflow, yet still consumes the
        // remaining digits.
        if (value <= INT_MAX) value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// `rangeCount` works both ways: a value of 2 or more permits a range, and success overwrites it
// with the channel count. "5D2.1-8" gives node 5, card 2, channel 1 and count 8.
int parseEndpoint(std::string_view text, int& node, char& letter, int& card, int& channel, int* rangeCount) {
    std::size_t pos = 0;
    while (pos < text.size() && isEndpointSpace(text[pos]))
        ++pos;

    // Without a node number this is -1, which formatEndpoint leaves out.
    node = readNumber(text, pos);
    skipPunctuation(text, pos);

    if (pos >= text.size()) return kEndpointNoLetter;
    if (!isTypeLetter(text[pos])) return kEndpointBadLetter;
    letter = text[pos++];

    card = readNumber(text, pos);
    if (card < 0) return kEndpointNoCard;

    skipPunctuation(text, pos);
    // Card digits are read greedily, so "D34" is card 34 and ends here.
    if (pos >= text.size()) return kEndpointNoChannel;

    channel = readNumber(text, pos);
    if (channel < 0) return kEndpointBadChannel;

    if (pos < text.size()) {
        if (text[pos] != '-') return kEndpointNoRangeDash;
        if (rangeCount == nullptr || *rangeCount < 2) return kEndpointRangeRefused;
        ++pos;
        const int last = readNumber(text, pos);
        if (last < 0) return kEndpointNoRangeEnd;
        // Equal ends are allowed: "D1.4-4" counts 1.
        if (last < channel) return kEndpointInvertedRange;
        if (pos < text.size()) return kEndpointTrailingText;
        // Widened so that a range from channel 0 to a saturated last channel cannot overflow.
        const long long span = static_cast<long long>(last) - channel + 1;
        *rangeCount = span > INT_MAX ? INT_MAX : static_cast<int>(span);
        return 0;
    }
    if (rangeCount != nullptr) *rangeCount = 1;
    return 0;
}

int parseEndpoint(std::string_view text, Endpoint& out, int* rangeCount) {
    return parseEndpoint(text, out.node, out.letter, out.card, out.channel, rangeCount);
}

std::string formatEndpoint(char letter, int card, int channel) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%c%d.%d", upper(letter), card, channel);
    return buf;
}

std::string formatEndpoint(int node, char letter, int card, int channel) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d%c%d.%d", node, upper(letter), card, channel);
    return buf;
}

std::string formatEndpoint(const Endpoint& e) {
    return e.node > 0 ? formatEndpoint(e.node, e.letter, e.card, e.channel)
                      : formatEndpoint(e.letter, e.card, e.channel);
}

// The count can serve as the last channel only because the range starts at 1.
std::string formatCardRange(char letter, int card, int channelCount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%d.1-%d", upper(letter), card, channelCount);
    return buf;
}

} // namespace olk::nodeconf
