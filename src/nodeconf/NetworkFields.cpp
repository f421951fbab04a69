#include "nodeconf/NetworkFields.h"

#include "nodeconf/FieldParsing.h"

namespace olk::nodeconf {
namespace {

constexpr std::int32_t kMinTransmitInterval = 20;    // seconds
constexpr std::int32_t kMaxTransmitInterval = 86400; // one day
constexpr std::int32_t kMaxAlarmDelay = 172800;      // two days
constexpr std::uint32_t kMaxRetriesLimit = 9;

// Characters as the user sees them: UTF-8 continuation bytes do not count.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Needs digits only and few of them, since a long text would wrap; callers test both first. "12"
// goes 0, 1, 1 * 10 + 2 = 12.
std::uint32_t decimalValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    return value;
}

std::uint32_t asUnsigned(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

} // namespace

ErrorCode checkNetworkName(std::string_view text) {
    if (text.empty()) return kNetworkNameEmpty;
    // A record text: one byte per character.
    if (text.size() > 5) return kNetworkNameTooLong;
    for (unsigned char c : text)
        if (c >= 128 || !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
            return kNetworkNameInvalidCharacters;
    return 0;
}

ErrorCode checkNodeNumber(std::string_view text, std::int32_t& value) {
    if (text.empty()) return kNodeNumberEmpty;
    if (characterCount(text) > 4) return kNodeNumberTooLong;
    if (!isAllDigits(text)) return kNodeNumberNotDigits;
    const std::uint32_t number = decimalValue(text);
    if (number == 0 || number > 254) return kNodeNumberOutOfRange;
    value = static_cast<std::int32_t>(number);
    return 0;
}

ErrorCode checkChannel(std::string_view text, bool radioFitted, std::int32_t& value) {
    if (text.empty()) {
        if (radioFitted) return kChannelEmpty;
        value = -1;
        return 0;
    }
    if (characterCount(text) > 3) return kChannelTooLong;
    if (!isAllDigits(text)) return kChannelNotDigits;
    const std::uint32_t number = decimalValue(text);
    if (number == 0 || number > 64) return kChannelOutOfRange;
    value = static_cast<std::int32_t>(number);
    return 0;
}

ErrorCode checkTransmitPower(std::string_view text, bool radioFitted, std::int32_t& value) {
    if (text.empty()) {
        if (radioFitted) return kTransmitPowerEmpty;
        value = -1;
        return 0;
    }
    if (characterCount(text) > 3) return kTransmitPowerTooLong;
    if (!isAllDigits(text)) return kTransmitPowerNotDigits;
    const std::uint32_t number = decimalValue(text);
    if (number == 0 || number >= 1000) return kTransmitPowerOutOfRange;
    value = static_cast<std::int32_t>(number);
    return 0;
}

ErrorCode checkTransmitInterval(std::string_view text, bool radioFitted, std::int32_t& value) {
    std::int32_t seconds = 0;
    const int result = parseInterval(text, seconds, &kTransmitIntervalMap);
    if (result == kTransmitIntervalEmpty && !radioFitted) {
        value = -1;
        return 0;
    }
    if (result == kTransmitIntervalTooGreat) return kTransmitIntervalOutOfRange;
    if (result < 0) return result;
    if (seconds < kMinTransmitInterval || seconds > kMaxTransmitInterval) return kTransmitIntervalOutOfRange;
    value = seconds;
    return 0;
}

ErrorCode checkMaxRetries(std::string_view text, bool radioFitted, std::int32_t& value) {
    if (text.empty()) {
        if (radioFitted) return kMaxRetriesEmpty;
        value = -1;
        return 0;
    }
    if (!isAllDigits(text)) return kMaxRetriesNotDigits;
    if (characterCount(text) > 1) return kMaxRetriesOutOfRange;
    const std::uint32_t number = decimalValue(text);
    if (number > 9) return kMaxRetriesOutOfRange;
    value = static_cast<std::int32_t>(number);
    return 0;
}

ErrorCode checkAlarmDelay(std::string_view text, bool enabled, std::int32_t& value) {
    if (!enabled) {
        value = -1;
        return 0;
    }
    std::int32_t seconds = 0;
    const int result = parseInterval(text, seconds, &kAlarmDelayMap);
    if (result == kAlarmDelayTooGreat) return kAlarmDelayOverTwoDays;
    if (result < 0) return result;
    if (seconds > kMaxAlarmDelay) return kAlarmDelayOverTwoDays;
    if (seconds % 60 != 0) return kAlarmDelayNotWholeMinutes;
    value = seconds;
    return 0;
}

// One retry plus one for each full minute, capped at 9: 20 s allows 1, 60 s allows 2, and 480 s or
// more allows 9.
std::uint32_t retriesLimit(std::int32_t transmitInterval) {
    // An absent interval (-1) is the largest value, so it allows the most retries.
    const std::uint32_t limit = asUnsigned(transmitInterval) / 60 + 1;
    return limit > kMaxRetriesLimit ? kMaxRetriesLimit : limit;
}

ErrorCode checkAlarmDelayCross(std::int32_t alarmDelay, std::int32_t transmitInterval,
                               std::int32_t maxRetries) {
    if (alarmDelay == -1) return 0;
    // Twice an absent interval must still count as very large, so widen before doubling.
    const std::uint64_t twice = 2ull * asUnsigned(transmitInterval);
    if (alarmDelay != 0 && asUnsigned(alarmDelay) < twice) return kAlarmDelayUnderTwiceInterval;
    if (maxRetries != -1 && asUnsigned(maxRetries) > retriesLimit(transmitInterval))
        return kMaxRetriesTooGreatForInterval;
    return 0;
}

ErrorCode checkPreTransmitOnTime(std::string_view text, bool lowPowerTransmitter, std::int32_t& value) {
    if (!lowPowerTransmitter) {
        value = -1;
        return 0;
    }
    if (!isAllDigits(text)) return kPreTransmitOnTimeNotDigits;
    if (text.empty()) return kPreTransmitOnTimeEmpty;
    if (characterCount(text) > 5) return kPreTransmitOnTimeTooLong;
    const std::uint32_t number = decimalValue(text);
    if (number > 60) return kPreTransmitOnTimeOutOfRange;
    value = static_cast<std::int32_t>(number);
    return 0;
}

ErrorCode checkPreTransmitCross(std::int32_t preTransmitOnTime, std::int32_t transmitInterval) {
    if (preTransmitOnTime == -1) return 0;
    if (preTransmitOnTime != 0 && transmitInterval == -1) return kPreTransmitOnTimeWithoutInterval;
    if (asUnsigned(preTransmitOnTime) >= asUnsigned(transmitInterval))
        return kPreTransmitOnTimeNotUnderInterval;
    return 0;
}

ErrorCode lowPowerConnectionCode(int undetectableCount) {
    if (undetectableCount == 1) return kStateChangeMissedByLowPower;
    if (undetectableCount > 1) return kStateChangesMissedByLowPower;
    return 0;
}

} // namespace olk::nodeconf
