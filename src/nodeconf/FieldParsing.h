#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "nodeconf/ErrorCode.h"

namespace olk::nodeconf {

/// parseInterval's own failures, before a map turns them into a field's codes.
enum IntervalFailure : int {
    kIntervalBadCharacter = -2,
    kIntervalSecondsAfterSeconds = -51, ///< trailing digits after the SECONDS symbol
    kIntervalHoursTwice = -301,
    kIntervalHoursAfterMinutes = -302,
    kIntervalHoursAfterSeconds = -303,
    kIntervalHoursWithoutDigits = -304,
    kIntervalMinutesTwice = -305,
    kIntervalMinutesAfterSeconds = -306,
    kIntervalMinutesWithoutDigits = -307,
    kIntervalSecondsTwice = -308,
    kIntervalSecondsWithoutDigits = -309,
    kIntervalTooGreat = -310,
    kIntervalEmpty = -311,
};

/// A translation of interval parser results to field codes; the pair with first 0 is the default.
struct IntervalCodeMap {
    const std::pair<int, int>* pairs;
    int count;
};
extern const IntervalCodeMap kTransmitIntervalMap;
extern const IntervalCodeMap kAlarmDelayMap;

/// Hours/minutes/seconds text ("1h30", bare "90" = minutes, "1m30" = 90 s) to seconds.
/// Returns 1 with `seconds` set, or an IntervalFailure, or the mapped code.
int parseInterval(std::string_view text, std::int32_t& seconds, const IntervalCodeMap* map = nullptr);
/// The shortest text parseInterval reads back as the same seconds; "" for -1.
std::string formatInterval(long seconds);

/// 0, or -4201..-4211.
int checkTelephoneNumber(std::string_view text, int longest, int mostDigits);
/// Signed decimal with optional point: 0, -1 empty, -2 bad first character, -3 bad character,
/// -4 more than one point. `value` holds all digits as one integer, `decimals` those after the point.
int parseDecimal(std::string_view text, long& value, int& decimals);
/// True when every character is 0-9 (also for "").
bool isAllDigits(std::string_view text);
/// Major.minor.build compared numerically: -1, 0 or 1.
int compareVersions(std::string_view a, std::string_view b);
/// The number scaled to `decimals` decimal places, or -1.
long scaleDecimal(std::string_view text, int decimals);
void trimLeft(std::string& text);
void trimRight(std::string& text);
/// Characters up to and including the end of the n-th space-separated word; -1 if none.
int wordEnd(std::string_view text, int n, int length = -1);
int wordCount(std::string_view text, int length = -1);
bool isHexDigits(std::string_view text);
/// The rest after the first ':' '/' or '\' (a doubled '/' or '\' counts as one); "" if none.
std::string_view skipPathElement(std::string_view text);

/// Alert limit units, as chosen on the alerts page (1-based).
enum class AlertUnit { Milliamps = 1, Volts = 2, Percent = 3, Raw = 4 };
/// Which hysteresis rule applies.
enum class LimitDirection { Over, Under, None };

/// Checks and scales an analog alert's limit and hysteresis (hysteresis -1 for None).
/// Returns 0 or -4303..-4382.
ErrorCode checkAlertLimits(std::string_view limitText, std::string_view hysteresisText, AlertUnit unit,
                           LimitDirection direction, std::int32_t& limit, std::int32_t& hysteresis);

} // namespace olk::nodeconf
