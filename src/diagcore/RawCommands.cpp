/*
 * Turns an output endpoint and a value as text into the bytes of one raw output command. Each
 * builder first resolves the endpoint for its own type letter, then checks the value and packs a
 * leading 0, a sub-command, the card and two data bytes, high byte first. Any failed check gives
 * an empty result, so a caller never receives a half-built command.
 */
#include "diagcore/RawCommands.h"

#include <cctype>

#include "nodeconf/Endpoint.h"
#include "nodeconf/FieldParsing.h"

namespace olk::diagcore {

namespace {
constexpr long kMaxPulseCount = 65535;
constexpr long kMaxAnalogCode = 4095;
constexpr long kAnalogSteps = 4096;
constexpr std::size_t kMaxPulseDigits = 10;

struct OutputEndpoint {
    int card = 0;
    int channel = 0;
};

// Text beyond the maximum length is cut off, not refused. The type letter is compared in upper
// case, so "d1.3" and "D1.3" count alike.
std::optional<OutputEndpoint> outputEndpoint(std::string_view text, char type) {
    if (text.size() > static_cast<std::size_t>(kMaxOutputEndpointLength))
        text = text.substr(0, kMaxOutputEndpointLength);
    int node = -1, card = 0, channel = 0;
    char letter = 0;
    // node starts at -1 and must still be negative after parsing, which is how an endpoint that
    // names a node is turned down.
    if (nodeconf::parseEndpoint(text, node, letter, card, channel) != 0 || node >= 0) return std::nullopt;
    if (std::toupper(static_cast<unsigned char>(letter)) != type) return std::nullopt;
    if (channel < 1 || channel > kMaxRawChannel || card < 0 || card > 255) return std::nullopt;
    return OutputEndpoint{card, channel};
}

// count serves as the write index, so a list may hold at most kMaxBytes values; the longest one
// built here has nine. Each value is cut to its low eight bits.
RawCommand make(std::initializer_list<int> bytes) {
    RawCommand c;
    for (const int b : bytes)
        c.bytes[static_cast<std::size_t>(c.count++)] = static_cast<std::uint8_t>(b);
    return c;
}
} // namespace

std::optional<RawCommand> digitalOutputCommand(std::string_view endpoint, bool on) {
    const auto e = outputEndpoint(endpoint, 'D');
    if (!e) return std::nullopt;
    const std::uint16_t mask = static_cast<std::uint16_t>(1u << (e->channel - 1));
    // Switching off sends the inverted mask: channel 3 on gives 0x0004, channel 3 off gives
    // 0xFFFB.
    const std::uint16_t sent = on ? mask : static_cast<std::uint16_t>(~mask);
    return make({0, on ? kRawDigitalOn : kRawDigitalOff, e->card, sent >> 8, sent & 0xFF});
}

std::optional<RawCommand> analogOutputCommand(std::string_view endpoint, std::string_view value,
                                              AnalogUnit unit) {
    const auto e = outputEndpoint(endpoint, 'A');
    if (!e) return std::nullopt;
    const bool volts = unit == AnalogUnit::Volts;
    const long full = volts ? kVoltsFullScale : kMilliAmpsFullScale;
    const long d = nodeconf::scaleDecimal(value, volts ? 3 : 2);
    if (d < 0 || d > full) return std::nullopt;
    // Multiplying before dividing keeps the precision: 2.500 V is 2500, and 2500 * 4096 / 5000
    // gives 2048. Full scale gives 4096, one above the largest code, hence the clamp that follows.
    long code = d * kAnalogSteps / full;
    if (code > kMaxAnalogCode) code = kMaxAnalogCode;
    // Channel 16 wraps to 0, so the sub-command stays within 0x40 to 0x4F.
    return make({0, kRawAnalog + (e->channel % 16), e->card, static_cast<int>(code >> 8),
                 static_cast<int>(code & 0xFF)});
}

std::optional<RawCommand> pulseCommand(std::string_view endpoint, std::string_view count) {
    const auto e = outputEndpoint(endpoint, 'P');
    // Channel 16 would make the select sub-command 0xB0, the count's own code.
    if (!e || e->channel >= kMaxRawChannel) return std::nullopt;
    if (count.empty() || count.size() > kMaxPulseDigits) return std::nullopt;
    long n = 0;
    for (const char c : count) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > kMaxPulseCount) return std::nullopt;
    // Two sub-commands go in one command: the select with two zero data bytes, then the count. A
    // count of 1000 ends in the bytes 3 and 232.
    return make({0, kRawPulseSelect | e->channel, e->card, 0, 0, kRawPulseCount | e->channel, e->card,
                 static_cast<int>(n >> 8), static_cast<int>(n & 0xFF)});
}

} // namespace olk::diagcore
