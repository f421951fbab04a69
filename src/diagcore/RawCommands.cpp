/*
 * Builds the bytes of digital, analog and pulse output commands from typed text. Each check
 * function passes its endpoint through outputEndpoint, applies its own value rules and hands the
 * bytes to make. The first failed test fills refusal and returns with command empty, so later
 * tests can rely on earlier ones. The three functions ending in Command run the same checks and
 * drop the reason.
 */
#include "diagcore/RawCommands.h"

#include <cctype>
#include <string>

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

const char* typeName(char type) {
    switch (type) {
    case 'D':
        return "a digital output (D)";
    case 'A':
        return "an analog output (A)";
    default:
        return "a pulse output (P)";
    }
}

// The endpoint edit's checks; `refusal` says which one failed.
std::optional<OutputEndpoint> outputEndpoint(std::string_view text, char type, std::string& refusal) {
    // The cut comes before parsing, so characters past the limit play no part in the result, and
    // the endpoint checks here quote the shortened text.
    if (text.size() > static_cast<std::size_t>(kMaxOutputEndpointLength))
        text = text.substr(0, kMaxOutputEndpointLength);
    const std::string shown(text);
    int node = -1, card = 0, channel = 0;
    char letter = 0;
    if (nodeconf::parseEndpoint(text, node, letter, card, channel) != 0) {
        refusal = "'" + shown + "' is not an endpoint (such as " + type + "1.1)";
        return std::nullopt;
    }
    // node starts at -1, so a value of 0 or more is taken to mean that the text named a node.
    if (node >= 0) {
        refusal = shown + " names a node: outputs are set on the connected node only";
        return std::nullopt;
    }
    // Either case of the letter is accepted: "d1.1" passes as "D1.1".
    if (std::toupper(static_cast<unsigned char>(letter)) != type) {
        refusal = shown + " is not " + typeName(type);
        return std::nullopt;
    }
    // checkDigitalOutput shifts by channel - 1, so this range keeps its mask within 16 bits.
    if (channel < 1 || channel > kMaxRawChannel) {
        refusal = shown + ": the channel must be 1 to " + std::to_string(kMaxRawChannel);
        return std::nullopt;
    }
    // The card travels as a single byte, and make would silently drop higher bits.
    if (card < 0 || card > 255) {
        refusal = shown + ": the card must be 0 to 255";
        return std::nullopt;
    }
    return OutputEndpoint{card, channel};
}

// Each value is cut to its low byte, so callers split wider numbers first, high byte before low.
// The list must fit the command's array; the longest one built here has nine bytes.
RawCommand make(std::initializer_list<int> bytes) {
    RawCommand c;
    for (const int b : bytes)
        c.bytes[static_cast<std::size_t>(c.count++)] = static_cast<std::uint8_t>(b);
    return c;
}
} // namespace

OutputCommand checkDigitalOutput(std::string_view endpoint, bool on) {
    OutputCommand r;
    const auto e = outputEndpoint(endpoint, 'D', r.refusal);
    if (!e) return r;
    // Channel 1 is bit 0. Channel 3 sends 0x0004 for on and the inverse, 0xFFFB, for off, where
    // the channel's own bit is the only zero.
    const std::uint16_t mask = static_cast<std::uint16_t>(1u << (e->channel - 1));
    const std::uint16_t sent = on ? mask : static_cast<std::uint16_t>(~mask);
    r.command = make({0, on ? kRawDigitalOn : kRawDigitalOff, e->card, sent >> 8, sent & 0xFF});
    return r;
}

OutputCommand checkAnalogOutput(std::string_view endpoint, std::string_view value, AnalogUnit unit) {
    OutputCommand r;
    const auto e = outputEndpoint(endpoint, 'A', r.refusal);
    if (!e) return r;
    const bool volts = unit == AnalogUnit::Volts;
    const long full = volts ? kVoltsFullScale : kMilliAmpsFullScale;
    // The number of decimals must match the units of full: "2.5" becomes 2500 for volts and 250
    // for milliamperes. A negative result is treated as unreadable text.
    const long d = nodeconf::scaleDecimal(value, volts ? 3 : 2);
    const std::string unitText = volts ? " V" : " mA";
    if (d < 0) {
        r.refusal = "'" + std::string(value) + "' is not a value in" + unitText + " (digits and one '.')";
        return r;
    }
    if (d > full) {
        r.refusal =
            std::string(value) + unitText + " is above the full scale of " + (volts ? "5 V" : "20 mA");
        return r;
    }
    // Multiplying before dividing keeps the fraction: 2.5 V gives 2500 * 4096 / 5000 = 2048. Full
    // scale comes to 4096, one step beyond the largest code, hence the cap at 4095.
    long code = d * kAnalogSteps / full;
    if (code > kMaxAnalogCode) code = kMaxAnalogCode;
    // The remainder keeps the channel in the low four bits: channel 1 gives 0x41, channel 15 gives
    // 0x4F and channel 16 wraps to 0x40.
    r.command = make({0, kRawAnalog + (e->channel % 16), e->card, static_cast<int>(code >> 8),
                      static_cast<int>(code & 0xFF)});
    return r;
}

OutputCommand checkPulses(std::string_view endpoint, std::string_view count) {
    OutputCommand r;
    const auto e = outputEndpoint(endpoint, 'P', r.refusal);
    if (!e) return r;
    // Channel 16 would make the select sub-command 0xB0, the count's own code.
    if (e->channel >= kMaxRawChannel) {
        r.refusal = std::string(endpoint) + ": pulses can be fired on channels 1 to " +
                    std::to_string(kMaxRawChannel - 1) + " only";
        return r;
    }
    // An empty count is refused before the loop starts. Leading zeros count towards the length,
    // and zero itself is accepted.
    bool digits = !count.empty() && count.size() <= kMaxPulseDigits;
    long n = 0;
    for (const char c : count) {
        if (!digits) break;
        if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
        n = n * 10 + (c - '0');
    }
    if (!digits || n > kMaxPulseCount) {
        r.refusal =
            "'" + std::string(count) + "' is not a pulse count (0 to " + std::to_string(kMaxPulseCount) + ")";
        return r;
    }
    // Two sub-commands share one command: the select with two zero bytes, then the count. Channel
    // 3 on card 1 with 300 pulses gives 0, 0xA3, 1, 0, 0, 0xB3, 1, 0x01, 0x2C.
    r.command = make({0, kRawPulseSelect | e->channel, e->card, 0, 0, kRawPulseCount | e->channel, e->card,
                      static_cast<int>(n >> 8), static_cast<int>(n & 0xFF)});
    return r;
}

std::optional<RawCommand> digitalOutputCommand(std::string_view endpoint, bool on) {
    return checkDigitalOutput(endpoint, on).command;
}

std::optional<RawCommand> analogOutputCommand(std::string_view endpoint, std::string_view value,
                                              AnalogUnit unit) {
    return checkAnalogOutput(endpoint, value, unit).command;
}

std::optional<RawCommand> pulseCommand(std::string_view endpoint, std::string_view count) {
    return checkPulses(endpoint, count).command;
}

} // namespace olk::diagcore
