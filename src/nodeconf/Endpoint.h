#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace olk::nodeconf {

/// One end of a connection as typed: node (-1 when the text has none), type letter as typed
/// (lower case input, upper case output), card and channel.
struct Endpoint {
    int node = -1;
    char letter = 0;
    int card = 0;
    int channel = 0;

    bool operator==(const Endpoint&) const = default;
};

/// The longest run of decimal digits at `pos`, advancing past it; -1 (and `pos` unchanged) when
/// there is no digit there. Runs too large for an int read as INT_MAX so that range checks refuse them.
int readNumber(std::string_view text, std::size_t& pos);

/// parseEndpoint's failures.
enum EndpointFailure : int {
    kEndpointNoLetter = -2,  ///< the text ended before a type letter
    kEndpointBadLetter = -3, ///< not a type letter
    kEndpointNoCard = -4,
    kEndpointNoChannel = -5,      ///< the text ended before the channel
    kEndpointBadChannel = -6,     ///< no channel number
    kEndpointNoRangeDash = -101,  ///< something other than '-' follows the channel
    kEndpointRangeRefused = -102, ///< a range where none is allowed
    kEndpointNoRangeEnd = -103,
    kEndpointInvertedRange = -104,
    kEndpointTrailingText = -105, ///< text after the range's last channel
};

/// Parses endpoint text such as "d1.2", "7D1.2", "12:D3.4" or, with a range allowed, "D1.2-5".
/// Returns 0 or an EndpointFailure.
/// `rangeCount`: pass nullptr for no range; otherwise a value of 2 or more allows a range, and on
/// success it receives the number of channels (1 without a range).
int parseEndpoint(std::string_view text, int& node, char& letter, int& card, int& channel,
                  int* rangeCount = nullptr);
int parseEndpoint(std::string_view text, Endpoint& out, int* rangeCount = nullptr);

/// "%c%d.%d" with the letter in upper case: D1.2.
std::string formatEndpoint(char letter, int card, int channel);
/// "%d%c%d.%d": 7D1.2.
std::string formatEndpoint(int node, char letter, int card, int channel);
/// The node number in front only when it is not 0 (and not -1).
std::string formatEndpoint(const Endpoint& e);
/// A whole card, "%c%d.1-%d": D1.1-8.
std::string formatCardRange(char letter, int card, int channelCount);

/// Character classes the endpoint notation uses (ASCII only, independent of the locale).
bool isEndpointSpace(char c);
bool isEndpointPunctuation(char c);

} // namespace olk::nodeconf
