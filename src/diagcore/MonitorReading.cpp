/*
 * Turns raw monitor readings into a value and a description for display, and turns typed texts or
 * tree items into endpoints to monitor. formatMonitorReading chooses by the reading's type letter
 * between a row of binary digits, a scaled analog value and a pulse count. A range made by
 * monitorEndpoint has the form it takes as givenRange. Nothing is remembered between calls.
 */
#include "diagcore/MonitorReading.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "catalogue/ModuleTree.h"
#include "nodeconf/Endpoint.h"
#include "platform/Settings.h"
#include "platform/UiText.h"

namespace olk::diagcore {

namespace {
constexpr std::size_t kMaxDescriptionLength = 512;
constexpr std::size_t kMaxEndpointTextLength = 100;
constexpr std::uint32_t kAnalogOverflow = 0xFFFFu;
constexpr std::uint32_t kPulseNoCount = 0x400000u;
constexpr std::uint32_t kAnalogFullScale = 4095u;

char upperCase(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lowerCase(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool isRun(char upper) {
    return upper == 'D' || upper == 'S';
}

// Scales v from 0..4095 to 0..full; adding 2048 rounds to the nearest step. In milliamps 2048
// gives (4096000 + 2048) / 4095 = 1000, shown as "10.00". A 16-bit v times 10000 still fits in 32
// bits. The format's decimals must match the divisor, or 20.05 would lose its zero.
std::string scaled(std::uint32_t v, std::uint32_t full, std::uint32_t divisor, const char* format) {
    const std::uint32_t e = (v * full + 2048u) / kAnalogFullScale;
    char buf[32];
    std::snprintf(buf, sizeof buf, format, e / divisor, e % divisor);
    return buf;
}

std::string analogText(std::uint32_t v, MonitorScale scale) {
    // Tested before scaling, which would turn the overflow mark into a plausible number.
    if (v == kAnalogOverflow) return "of";
    switch (scale) {
    case MonitorScale::MilliAmps:
        return scaled(v, 2000u, 100u, "%u.%02u");
    case MonitorScale::Volts:
        return scaled(v, 5000u, 1000u, "%u.%03u");
    case MonitorScale::Percent:
        return scaled(v, 10000u, 100u, "%u.%02u");
    case MonitorScale::Raw:
        return std::to_string(v);
    case MonitorScale::None:
        break;
    }
    return {};
}

std::string pulseText(std::uint32_t v) {
    // The top byte does not count here. With bits 16 to 23 zero the low word is the count, so
    // 0x05000007 shows as 7, while 0x00010000 goes on to the last line and shows as 65536.
    if (((v >> 16) & 0xFFu) == 0) return std::to_string(v % 65536u);
    if (v == kPulseNoCount) return "-----";
    return std::to_string(v & 0xFFFFFFu);
}

// The names the description starts with, for the translation tools (typeName and direction make them).
[[maybe_unused]] constexpr const char* kDescriptionNames[] = {
    OLK_TEXT("Messages", "Analog Input"),   OLK_TEXT("Messages", "Analog Output"),
    OLK_TEXT("Messages", "Analog Inputs"),  OLK_TEXT("Messages", "Analog Outputs"),
    OLK_TEXT("Messages", "Digital Input"),  OLK_TEXT("Messages", "Digital Output"),
    OLK_TEXT("Messages", "Digital Inputs"), OLK_TEXT("Messages", "Digital Outputs"),
    OLK_TEXT("Messages", "Pulse Input"),    OLK_TEXT("Messages", "Pulse Output"),
    OLK_TEXT("Messages", "Pulse Inputs"),   OLK_TEXT("Messages", "Pulse Outputs"),
    OLK_TEXT("Messages", "Status Input"),   OLK_TEXT("Messages", "Status Output"),
    OLK_TEXT("Messages", "Status Inputs"),  OLK_TEXT("Messages", "Status Outputs"),
};

const char* typeName(char upper) {
    switch (upper) {
    case 'A':
        return "Analog";
    case 'D':
        return "Digital";
    case 'P':
        return "Pulse";
    default:
        return "Status";
    }
}

const char* scaleUnit(MonitorScale scale) {
    switch (scale) {
    case MonitorScale::MilliAmps:
        return " (mA)";
    case MonitorScale::Volts:
        return " (V)";
    case MonitorScale::Percent:
        return OLK_TEXT("Messages", " (% FSD)");
    default:
        return "";
    }
}
} // namespace

MonitorText formatMonitorReading(const std::uint8_t* reading, MonitorScale scale,
                                 const MonitorRange& givenRange, int digitCount, std::string_view label) {
    MonitorText text;
    bool empty = true;
    for (int i = 0; i < kMonitorReadingSize; ++i)
        empty = empty && reading[i] == 0;
    const char letter = static_cast<char>(reading[5]);
    const char upper = upperCase(letter);
    // The test for 0 is needed because strchr also finds the string's closing zero. An empty
    // reading or another letter gives an empty text.
    if (empty || letter == 0 || std::strchr("ADPS", upper) == nullptr) return text;

    // The value comes with its highest byte first; status, letter, card and channel follow in
    // bytes 4 to 7.
    const std::uint32_t v = (std::uint32_t(reading[0]) << 24) | (std::uint32_t(reading[1]) << 16) |
                            (std::uint32_t(reading[2]) << 8) | reading[3];
    const int status = reading[4];
    const int card = reading[6];
    const int channel = reading[7];
    // A run means something for digital and status channels only.
    const MonitorRange range = isRun(upper) ? givenRange : MonitorRange{};

    if (isRun(upper)) {
        const bool matching =
            range.set && range.letter == letter && range.card == card && range.first == channel;
        const int first = matching ? range.first : channel;
        int last = range.set ? range.last : channel;
        // Limits the row to kMaxMonitorChannels digits. The highest channel stands on the left,
        // and channel k is bit k - 1 whatever the range starts at: for channels 3 to 6, 0x14 gives
        // "0101". A channel above 32 has no bit and shows 0.
        if (last > first + kMaxMonitorChannels - 1) last = first + kMaxMonitorChannels - 1;
        for (int k = last; k >= first; --k)
            text.value += (k >= 1 && k <= 32 && ((v >> (k - 1)) & 1u)) ? '1' : '0';
    } else if (upper == 'A') {
        text.value = analogText(v, scale);
    } else {
        text.value = pulseText(v);
    }

    // The pieces must join to exactly one of kDescriptionNames, since the translation is looked up
    // by the whole name.
    std::string name = typeName(upper);
    name += std::islower(static_cast<unsigned char>(letter)) ? " Input" : " Output";
    if (range.set) name += "s";
    std::string d = platform::uiText(name.c_str());
    if (upper == 'A') d += platform::uiText(scaleUnit(scale));
    char buf[64];
    if (status != 0) {
        std::snprintf(buf, sizeof buf, "  %d ", status);
        d += buf;
    } else {
        d += "  ";
    }
    if (range.set) {
        // Names only the channels whose digits are shown: range 1 to 16 on card 2 with 8 digits
        // reads "D2.8-1". A count of 0 or less is taken as 1.
        int highest = range.first + (digitCount > 0 ? digitCount : 1) - 1;
        if (highest > range.last) highest = range.last;
        std::snprintf(buf, sizeof buf, "%c%d.%d-%d", upper, range.card, highest, range.first);
        d += buf;
    } else {
        d += nodeconf::formatEndpoint(letter, card, channel);
        // The 3 stands for the blank and two brackets. A label that does not fit is left out
        // whole, not cut.
        if (!label.empty() && d.size() + label.size() + 3 <= kMaxDescriptionLength) {
            d += " (";
            d += label;
            d += ")";
        }
    }
    text.description = std::move(d);
    return text;
}

std::optional<MonitorEndpoint> monitorEndpoint(std::string_view text, MonitorDirection direction) {
    if (text.size() > kMaxEndpointTextLength) text = text.substr(0, kMaxEndpointTextLength);
    int node = -1, card = 0, channel = 0, count = kMaxMonitorChannels;
    char letter = 0;
    // node stays below 0 unless the text names one, and a text that does is refused.
    if (nodeconf::parseEndpoint(text, node, letter, card, channel, &count) != 0 || node >= 0)
        return std::nullopt;
    // The case of the letter carries the direction, so a chosen direction overrides the case
    // typed; otherwise it stays as typed.
    if (direction == MonitorDirection::Input) letter = lowerCase(letter);
    if (direction == MonitorDirection::Output) letter = upperCase(letter);
    MonitorEndpoint e{letter, card, channel, {}};
    if (count > 1 && isRun(upperCase(letter))) {
        // A reading carries its channel in one byte, so the end stops at 255: 10 channels from 250
        // would reach 259. Types other than digital and status keep just the first channel.
        const long last = static_cast<long>(channel) + count - 1;
        e.range = MonitorRange{true, letter, card, channel, last > 255 ? 255 : static_cast<int>(last)};
    }
    return e;
}

std::string monitorTextForItem(std::uint32_t itemData) {
    const char letter = catalogue::moduleLetter(itemData);
    const int card = catalogue::moduleCard(itemData);
    if (catalogue::isModuleEndpoint(itemData))
        return nodeconf::formatEndpoint(letter, card, catalogue::moduleChannel(itemData));
    // Only digital and status groups can be shown as a run; for other groups and items the text is
    // empty.
    if (catalogue::isModuleGroup(itemData) && letter != 0 && std::strchr("DdSs", letter) != nullptr)
        return nodeconf::formatCardRange(letter, card, catalogue::moduleChannel(itemData));
    return {};
}

long monitorTimeoutMs(std::string_view settingText) {
    // Read as every settings number is: leading blanks, a sign, then digits.
    const long value = platform::leadingNumber(settingText);
    // Zero and negative values fall back to the default, so a setting cannot make each reading
    // expire at once.
    return value > 0 ? value : kDefaultMonitorTimeoutMs;
}

bool monitorReadingExpired(std::int64_t nowMs, std::int64_t readingTimeMs, long timeoutMs) {
    // A reading from the future, as after a clock set back, counts as expired. The limit itself is
    // still good: with 1000 ms, an age of 1000 is kept and 1001 is not.
    return nowMs < readingTimeMs || nowMs - readingTimeMs > timeoutMs;
}

} // namespace olk::diagcore
