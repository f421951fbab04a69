#include "nodeconf/FieldParsing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>

namespace olk::nodeconf {
namespace {

constexpr long kMaxIntervalSeconds = 604800; // seven days
// Keeps digit accumulation far from overflow; anything this large is out of range anyway.
constexpr unsigned long long kSaturation = 1ull << 40;

// The default pair of a map: any other failure.
constexpr int kOtherwise = 0;

constexpr std::pair<int, int> kTransmitIntervalPairs[] = {
    {kIntervalEmpty, kTransmitIntervalEmpty},
    {kIntervalHoursTwice, kTransmitIntervalHoursTwice},
    {kIntervalHoursAfterMinutes, kTransmitIntervalHoursAfterMinutes},
    {kIntervalHoursAfterSeconds, kTransmitIntervalHoursAfterSeconds},
    {kIntervalHoursWithoutDigits, kTransmitIntervalHoursWithoutDigits},
    {kIntervalMinutesTwice, kTransmitIntervalMinutesTwice},
    {kIntervalMinutesAfterSeconds, kTransmitIntervalMinutesAfterSeconds},
    {kIntervalMinutesWithoutDigits, kTransmitIntervalMinutesWithoutDigits},
    {kIntervalSecondsTwice, kTransmitIntervalSecondsTwice},
    {kIntervalSecondsWithoutDigits, kTransmitIntervalSecondsWithoutDigits},
    {kIntervalTooGreat, kTransmitIntervalTooGreat},
    {kOtherwise, kTransmitIntervalUnparsable},
};
constexpr std::pair<int, int> kAlarmDelayPairs[] = {
    {kIntervalEmpty, kAlarmDelayEmpty},
    {kIntervalHoursTwice, kAlarmDelayHoursTwice},
    {kIntervalHoursAfterMinutes, kAlarmDelayHoursAfterMinutes},
    {kIntervalHoursAfterSeconds, kAlarmDelayHoursAfterSeconds},
    {kIntervalHoursWithoutDigits, kAlarmDelayHoursWithoutDigits},
    {kIntervalMinutesTwice, kAlarmDelayMinutesTwice},
    {kIntervalMinutesAfterSeconds, kAlarmDelayMinutesAfterSeconds},
    {kIntervalMinutesWithoutDigits, kAlarmDelayMinutesWithoutDigits},
    {kIntervalSecondsTwice, kAlarmDelaySecondsTwice},
    {kIntervalSecondsWithoutDigits, kAlarmDelaySecondsWithoutDigits},
    {kIntervalTooGreat, kAlarmDelayTooGreat},
    {kOtherwise, kAlarmDelayUnparsable},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool isPunctuation(char c) {
    return c == '-' || c == '.' || c == '/';
}

// With value at most 2^40 the multiplication cannot overflow, and once the cap is reached further
// digits leave it there.
unsigned long long accumulate(unsigned long long value, char digit) {
    value = value * 10 + static_cast<unsigned>(digit - '0');
    return value > kSaturation ? kSaturation : value;
}

int mapResult(int result, const IntervalCodeMap* map) {
    if (!map || result >= 0) return result;
    for (int i = 0; i < map->count; ++i)
        if (map->pairs[i].first == result || map->pairs[i].first == kOtherwise) return map->pairs[i].second;
    return result;
}

int parseIntervalRaw(std::string_view text, std::int32_t& seconds) {
    if (text.empty()) return kIntervalEmpty;
    std::optional<unsigned long long> hours, minutes, secs, pending;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\0';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (isDigit(c)) {
            pending = accumulate(pending.value_or(0), c);
        } else if (c == 'H') {
            if (hours) return kIntervalHoursTwice;
            if (minutes) return kIntervalHoursAfterMinutes;
            if (secs) return kIntervalHoursAfterSeconds;
            if (!pending) return kIntervalHoursWithoutDigits;
            hours = pending;
            pending.reset();
        } else if (c == 'M') {
            if (minutes) return kIntervalMinutesTwice;
            if (secs) return kIntervalMinutesAfterSeconds;
            if (!pending) return kIntervalMinutesWithoutDigits;
            minutes = pending;
            pending.reset();
        } else if (c == 'S') {
            if (secs) return kIntervalSecondsTwice;
            if (!pending) return kIntervalSecondsWithoutDigits;
            secs = pending;
            pending.reset();
        } else if (c == '\0') {
            if (pending) {
                if (secs) return kIntervalSecondsAfterSeconds;
                if (minutes)
                    secs = pending;
                else
                    minutes = pending;
            }
            break;
        } else {
            return kIntervalBadCharacter;
        }
    }
    const unsigned long long total = hours.value_or(0) * 3600 + minutes.value_or(0) * 60 + secs.value_or(0);
    if (total > static_cast<unsigned long long>(kMaxIntervalSeconds)) return kIntervalTooGreat;
    seconds = static_cast<std::int32_t>(total);
    return 1;
}

std::string printf1(const char* format, long a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string printf2(const char* format, long a, long b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

std::string printf3(const char* format, long a, long b, long c) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Limits for one AlertUnit. largest is in scaled units: with two decimals, 2000 means 20.00.
struct UnitRule {
    int decimals;
    std::int32_t largest;
    ErrorCode limitDecimals, hysteresisDecimals, limitLarge, hysteresisLarge;
};

constexpr UnitRule kUnitRules[] = {
    {2, 2000, kLimitMilliampDecimals, kHysteresisMilliampDecimals, kLimitMilliampTooLarge,
     kHysteresisMilliampTooLarge},
    {2, 500, kLimitVoltDecimals, kHysteresisVoltDecimals, kLimitVoltTooLarge, kHysteresisVoltTooLarge},
    {2, 10000, kLimitPercentDecimals, kHysteresisPercentDecimals, kLimitPercentTooLarge,
     kHysteresisPercentTooLarge},
    {0, 4095, kLimitDecimals, kHysteresisDecimals, kLimitTooLarge, kHysteresisTooLarge},
};

// Reads a decimal and scales it to the unit: 0, `parseCode` or `decimalsCode`.
ErrorCode readScaled(std::string_view text, int decimalsAllowed, ErrorCode parseCode, ErrorCode decimalsCode,
                     long long& scaled) {
    long value = 0;
    int decimals = 0;
    if (parseDecimal(text, value, decimals) != 0) return parseCode;
    // Counts the digits as typed, so with two decimals allowed "4.500" is refused although its
    // last digit is zero.
    if (decimals > decimalsAllowed) return decimalsCode;
    scaled = value;
    // Pads the missing decimals: "4.5" arrives as 45 with one decimal and becomes 450.
    for (int d = decimals; d < decimalsAllowed; ++d)
        scaled *= 10;
    return 0;
}

} // namespace

const IntervalCodeMap kTransmitIntervalMap{kTransmitIntervalPairs,
                                           static_cast<int>(std::size(kTransmitIntervalPairs))};
const IntervalCodeMap kAlarmDelayMap{kAlarmDelayPairs, static_cast<int>(std::size(kAlarmDelayPairs))};

int parseInterval(std::string_view text, std::int32_t& seconds, const IntervalCodeMap* map) {
    return mapResult(parseIntervalRaw(text, seconds), map);
}

std::string formatInterval(long seconds) {
    // -1 stands for no value and gives an empty field.
    if (seconds == -1) return {};
    const long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h == 0 && m == 0 && s == 0) return "0";
    if (h == 0 && m == 0) return printf1("%lds", s);
    // Minutes at the end go without a letter, which parseInterval reads back as minutes: 300 gives
    // "5" and 3900 gives "1h5".
    if (h == 0 && s == 0) return printf1("%ld", m);
    if (h == 0) return printf2("%ldm%lds", m, s);
    if (m == 0 && s == 0) return printf1("%ldh", h);
    if (s == 0) return printf2("%ldh%ld", h, m);
    // Also reached with no minutes: 3630 gives "1h0m30s", as a bare "1h30" would mean minutes.
    return printf3("%ldh%ldm%lds", h, m, s);
}

int checkTelephoneNumber(std::string_view text, int longest, int mostDigits) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    const bool surrounding = begin > 0 || end < text.size();
    const std::string_view number = text.substr(begin, end - begin);
    if (number.empty()) return text.empty() ? kTelephoneNumberEmpty : kTelephoneNumberBlank;
    if (number.size() > static_cast<std::size_t>(longest))
        return surrounding ? kTelephoneNumberTooLongTrimmed : kTelephoneNumberTooLong;
    if (!isDigit(number[0]) && number[0] != '+') return kTelephoneNumberBadStart;
    if (number[0] == '+' && (number.size() < 2 || !isDigit(number[1])))
        return kTelephoneNumberNonDigitAfterPlus;
    int digits = isDigit(number[0]) ? 1 : 0;
    for (std::size_t i = 1; i < number.size(); ++i) {
        const char c = number[i];
        if (isDigit(c)) {
            ++digits;
        } else if (!isPunctuation(c) && c != ' ') {
            return kTelephoneNumberBadCharacter;
        } else if (isPunctuation(c) && i + 1 < number.size() && isPunctuation(number[i + 1])) {
            return kTelephoneNumberDoublePunctuation;
        }
    }
    if (!isDigit(number.back())) return kTelephoneNumberBadEnd;
    if (digits == 0) return kTelephoneNumberNoDigits;
    if (digits > mostDigits) return kTelephoneNumberTooManyDigits;
    return 0;
}

// Returns the digits without the point plus the number of decimals: "-1.25" gives -125 and 2. Both
// outputs stay untouched on failure.
int parseDecimal(std::string_view text, long& value, int& decimals) {
    if (text.empty()) return -1;
    bool negative = false, point = false;
    unsigned long long digits = 0;
    int after = 0;
    const char first = text[0];
    if (first == '-')
        negative = true;
    else if (first == '.')
        point = true;
    else if (isDigit(first))
        digits = accumulate(0, first);
    else if (first != '+')
        return -2;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return -4;
            point = true;
        } else if (isDigit(c)) {
            digits = accumulate(digits, c);
            if (point) ++after;
        } else {
            return -3;
        }
    }
    value = negative ? -static_cast<long>(digits) : static_cast<long>(digits);
    decimals = after;
    return 0;
}

// True for empty text, so a caller that needs a number must test for that separately.
bool isAllDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// Compares up to three parts as numbers, so "1.10" is above "1.9". Missing parts count as 0, and
// reading stops at the first other character: "1.2" equals "1.2.0".
int compareVersions(std::string_view a, std::string_view b) {
    auto parts = [](std::string_view text) {
        long values[3] = {0, 0, 0};
        std::size_t i = 0;
        for (long& v : values) {
            while (i < text.size() && isDigit(text[i])) {
                v = static_cast<long>(accumulate(static_cast<unsigned long long>(v), text[i]));
                ++i;
            }
            if (i < text.size() && text[i] == '.')
                ++i;
            else
                break;
        }
        return std::array<long, 3>{values[0], values[1], values[2]};
    };
    const auto x = parts(a), y = parts(b);
    for (int i = 0; i < 3; ++i) {
        if (x[i] < y[i]) return -1;
        if (x[i] > y[i]) return 1;
    }
    return 0;
}

// No sign is accepted, so -1 can only mean failure.
long scaleDecimal(std::string_view text, int decimals) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    long long value = 0;
    int digits = 0, after = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return -1;
            point = true;
        } else if (isDigit(c)) {
            if (++digits > 10) return -1;
            value = value * 10 + (c - '0');
            if (point) ++after;
        } else {
            return -1;
        }
    }
    if (digits == 0) return -1;
    for (; after < decimals; ++after) {
        value *= 10;
        // Stops while one more multiplication by 10 still fits a long long.
        if (value > (1ll << 62) / 10) return -1;
    }
    // Surplus decimals are cut, not rounded: "1.29" with one decimal gives 12.
    for (; after > decimals; --after)
        value /= 10;
    return static_cast<long>(value);
}

void trimLeft(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    text.erase(0, i);
}

// Removes spaces only, whereas trimLeft also takes tabs and line breaks.
void trimRight(std::string& text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

// Returns the position just behind the nth word, counted from 1: in "ab  cd" word 2 ends at 6. A
// negative length means the whole text.
int wordEnd(std::string_view text, int n, int length) {
    if (n <= 0) return -1;
    const std::size_t limit = length < 0 ? text.size() : std::min<std::size_t>(text.size(), length);
    int words = 0;
    for (std::size_t i = 0; i < limit; ++i) {
        if (text[i] == ' ') continue;
        // A word cut off by length still counts. Testing the limit first keeps text[i + 1] inside
        // the view.
        if (i + 1 == limit || text[i + 1] == ' ') {
            if (++words == n) return static_cast<int>(i + 1);
        }
    }
    return -1;
}

int wordCount(std::string_view text, int length) {
    int count = 0;
    while (wordEnd(text, count + 1, length) >= 0)
        ++count;
    return count;
}

bool isHexDigits(std::string_view text) {
    for (char c : text)
        if (!isDigit(c) && !(c >= 'A' && c <= 'F') && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

// Repeated calls shorten "C:\dir\file" to "\dir\file", "dir\file", "file" and then nothing. The
// result points into the caller's text.
std::string_view skipPathElement(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return text.substr(i + 1);
        if (c == '/' || c == '\\') {
            if (i + 1 < text.size() && text[i + 1] == c) return text.substr(i + 2);
            return text.substr(i + 1);
        }
    }
    return {};
}

ErrorCode checkAlertLimits(std::string_view limitText, std::string_view hysteresisText, AlertUnit unit,
                           LimitDirection direction, std::int32_t& limit, std::int32_t& hysteresis) {
    const int index = static_cast<int>(unit) - 1;
    if (index < 0 || index > 3) return kLimitInvalid;
    const UnitRule& rule = kUnitRules[index];
    long long scaledLimit = 0, scaledHysteresis = -1;
    if (ErrorCode code = readScaled(limitText, rule.decimals, kLimitInvalid, rule.limitDecimals, scaledLimit))
        return code;
    if (direction != LimitDirection::None) {
        if (ErrorCode code = readScaled(hysteresisText, rule.decimals, kHysteresisInvalid,
                                        rule.hysteresisDecimals, scaledHysteresis))
            return code;
        if (scaledHysteresis < 0) return kHysteresisNegative;
        if (direction == LimitDirection::Over && scaledHysteresis > scaledLimit)
            return kHysteresisAboveThreshold;
        if (direction == LimitDirection::Under && scaledHysteresis < scaledLimit)
            return kHysteresisBelowThreshold;
    }
    if (scaledLimit < 0) return kLimitNegative;
    if (scaledLimit > rule.largest) return rule.limitLarge;
    if (scaledHysteresis > rule.largest) return rule.hysteresisLarge;
    limit = static_cast<std::int32_t>(scaledLimit);
    hysteresis = static_cast<std::int32_t>(scaledHysteresis);
    return 0;
}

} // namespace olk::nodeconf
