/*
 * Checks three linked text fields, the retries, the alarm delay and the transmit interval, and
 * offers corrections for them. An edit enters through fieldEdited, which counts down the field's
 * follow counter and runs liveCheck; that rebuilds the panel from scratch with at most one
 * finding. While their counters are not zero, the retries and the alarm delay are recalculated
 * when the transmit interval changes. A link in the panel comes back through applyLink, which
 * writes the corrected text as a user edit and so runs the same check again. All state is in
 * NetworkFields.
 */
#include "rules/NetworkRules.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "nodeconf/FieldParsing.h"
#include "platform/UiText.h"

namespace olk::rules {

namespace {

using Id = nodeconf::PanelControlId;

constexpr std::int32_t kMinTransmitInterval = 20;    // seconds
constexpr std::int32_t kMaxTransmitInterval = 86400; // one day
constexpr std::int32_t kMaxAlarmDelay = 172800;      // two days
constexpr int kMaxRetries = 9;
constexpr std::size_t kMaxRetriesDigits = 2;

const char* const kRetriesNotNumeric =
    OLK_TEXT("Messages", "The Maximum Retries field must be all-numeric and be no longer than two digits.");
const char* const kRetriesTooLong =
    OLK_TEXT("Messages", "The Maximum Retries field must be no longer than two digits.");
const char* const kAlarmDelayFormat = OLK_TEXT(
    "Messages",
    "The Alarm Delay must be digits representing minutes.\nHours can optionally be specified.\n\nExamples of "
    "valid formats are:\n1h30\n2h\n20\n");
const char* const kRetriesTooGreat = OLK_TEXT(
    "Messages",
    "The Maximum Retries must not be greater than 9.\n\nTo reduce the Maximum Retries to this maximum, press "
    "here@");
const char* const kAlarmDelayOverTwoDays = OLK_TEXT(
    "Messages",
    "The Alarm Delay must not be greater than two days.\n\nTo reduce the Alarm Delay to this maximum, press "
    "here@");
const char* const kAlarmDelayUnderAMinute = OLK_TEXT(
    "Messages",
    "The Alarm Delay must be a whole number of minutes. It must be at least one minute.\n\nTo increase the "
    "Alarm Delay to this minimum allowable value, press here@");
const char* const kAlarmDelayNotWholeMinutes = OLK_TEXT(
    "Messages",
    "The Alarm Delay must be a whole number of minutes.\n\nTo increase the Alarm Delay to the next whole "
    "minute, press here@\nTo reduce the Alarm Delay to the next whole minute down, press here@");
const char* const kAlarmDelayZero = OLK_TEXT(
    "Messages",
    "Zero Alarm Delay is not recommended.\nIt may be used in special circumstances\n(see user manual).");
const char* const kTransmitIntervalFormat = OLK_TEXT(
    "Messages",
    "The Transmit Interval may be entered as hours, minutes, and/or seconds.\n\nExamples of valid "
    "formats:\n40s\n2m\n1h10m\n\nIf no units are entered, i.e. h,m, or s, the entry is assumed to be in "
    "minutes.");
const char* const kTransmitIntervalTooShort = OLK_TEXT(
    "Messages",
    "The Transmit Interval must be at least 20s.\n\nTo increase the Transmit Interval to this minimum, press "
    "here@");
const char* const kTransmitIntervalOverADay = OLK_TEXT(
    "Messages",
    "The Transmit Interval must not be greater than one day.\n\nTo reduce the Transmit Interval to this "
    "maximum, press here@");
const char* const kRetriesOverLimit =
    OLK_TEXT("Messages", "For the given Transmit Interval, the Maximum Retries must be no greater "
                         "than %d.\n\nTo reduce the Maximum Retries to this maximum, press here@");
const char* const kAlarmDelayTooShort = OLK_TEXT(
    "Messages",
    "For the given Transmit Interval, the given Alarm Delay is too short: it needs to be at least twice the "
    "Transmit Interval.\n\nTo lengthen the Alarm Delay to %stwice the Transmit Interval, press here@");

// `seconds` is written only on success, so a caller's value survives a failure. The map selects
// which field's error codes the parser reports, and these are what the callers compare against.
nodeconf::ErrorCode readInterval(std::string_view text, std::int32_t& seconds,
                                 const nodeconf::IntervalCodeMap& map) {
    std::int32_t value = 0;
    const int result = nodeconf::parseInterval(text.substr(0, kIntervalFieldLength), value, &map);
    if (result < 0) return result;
    seconds = value;
    return 0;
}

// Gives nothing for an empty field as well as for a faulty one; callers that must tell these apart
// read the code themselves.
std::optional<std::int32_t> transmitInterval(const NetworkFields& f) {
    std::int32_t t = 0;
    if (readTransmitInterval(f.transmitInterval, t) != 0) return std::nullopt;
    return t;
}

/// The Maximum Retries as a decimal number, when it is one (at most two digits here).
std::optional<int> retries(const NetworkFields& f) {
    // The length and digit tests come first so that std::stoi cannot throw, neither on foreign
    // characters nor on a number too large for int.
    if (f.maxRetries.empty() || f.maxRetries.size() > kMaxRetriesDigits ||
        !nodeconf::isAllDigits(f.maxRetries))
        return std::nullopt;
    return std::stoi(f.maxRetries);
}

// One retry for each full minute of the interval plus one, up to 9: 20 s gives 1, 150 s gives 3,
// and from 480 s on the result is 9.
int retriesLimit(std::int32_t t) {
    return std::min(t / 60 + 1, kMaxRetries);
}

// 100 s becomes 120, while 120 stays 120. The argument is 64 bits wide so that callers can double
// an interval without overflow.
std::int32_t roundUpToMinutes(std::int64_t seconds) {
    return static_cast<std::int32_t>((seconds + 59) / 60 * 60);
}

// The translated text serves as the printf format, so a translation must keep the single %d. The
// result is cut off at 255 characters.
std::string printed(const char* format, int value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, platform::uiText(format).c_str(), value);
    return buffer;
}

// The same for a text with a single %s.
std::string printed(const char* format, const char* value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, platform::uiText(format).c_str(), value);
    return buffer;
}

std::optional<std::string> syntaxFinding(const NetworkFields& f, NetworkField field) {
    switch (field) {
    case NetworkField::MaxRetries:
        if (!nodeconf::isAllDigits(f.maxRetries)) return std::string(kRetriesNotNumeric);
        if (f.maxRetries.size() > kMaxRetriesDigits) return std::string(kRetriesTooLong);
        break;
    case NetworkField::AlarmDelay: {
        std::int32_t a = 0;
        const nodeconf::ErrorCode code = readAlarmDelay(f.alarmDelay, a);
        // A value that is too great is well formed, so it is left to limitFinding, which can offer
        // a link to reduce it.
        if (code != 0 && code != nodeconf::kAlarmDelayTooGreat) return std::string(kAlarmDelayFormat);
        break;
    }
    // Format errors of this field are reported by limitFinding instead, and so come after the
    // syntax findings of the other two fields.
    case NetworkField::TransmitInterval:
        break;
    }
    return std::nullopt;
}

// `ends` tells liveCheck whether to stop at this finding. When it is false the finding is a mere
// note, which a later one may replace.
struct LimitFinding {
    PanelFinding finding;
    bool ends = false;
};

std::optional<LimitFinding> limitFinding(const NetworkFields& f, NetworkField field) {
    switch (field) {
    case NetworkField::MaxRetries:
        if (const auto r = retries(f); r && *r > kMaxRetries)
            return LimitFinding{{kRetriesTooGreat, {Id::SetMaxMaxRetriesButton}}, true};
        break;
    case NetworkField::AlarmDelay: {
        std::int32_t a = 0;
        const nodeconf::ErrorCode code = readAlarmDelay(f.alarmDelay, a);
        // The limit can be passed in two ways: the parser itself gives up, or it returns a number
        // above two days.
        if (code == nodeconf::kAlarmDelayTooGreat || (code == 0 && a > kMaxAlarmDelay))
            return LimitFinding{{kAlarmDelayOverTwoDays, {Id::RoundDownAlarmDelayButton}}, true};
        if (code != 0) break;
        // From 1 to 59 s only rounding up is offered, since rounding down would give zero. At 90 s
        // both links make sense, leading to 120 or 60.
        if (a >= 1 && a <= 59)
            return LimitFinding{{kAlarmDelayUnderAMinute, {Id::RoundUpAlarmDelayButton}}, true};
        if (a % 60 != 0)
            return LimitFinding{
                {kAlarmDelayNotWholeMinutes, {Id::RoundUpAlarmDelayButton, Id::RoundDownAlarmDelayButton}},
                true};
        // Zero is allowed, so this is a note without a link.
        if (a == 0) return LimitFinding{{kAlarmDelayZero, {}}, false};
        break;
    }
    case NetworkField::TransmitInterval: {
        std::int32_t t = 0;
        const nodeconf::ErrorCode code = readTransmitInterval(f.transmitInterval, t);
        if (code == nodeconf::kTransmitIntervalTooGreat || (code == 0 && t > kMaxTransmitInterval))
            return LimitFinding{{kTransmitIntervalOverADay, {Id::SetMaxTransmitIntervalButton}}, true};
        // An empty interval is no error; it leaves the other two fields without a limit derived
        // from it.
        if (code != 0 && code != nodeconf::kTransmitIntervalEmpty)
            return LimitFinding{{kTransmitIntervalFormat, {}}, true};
        if (code == 0 && t < kMinTransmitInterval)
            return LimitFinding{{kTransmitIntervalTooShort, {Id::SetMinTransmitIntervalButton}}, true};
        break;
    }
    }
    return std::nullopt;
}

/// Following writes a field as code does: only a real change runs the field's live check, and the
/// counter is left as it is, so that only the user's own typing ends following.
void follow(NetworkFields& f, NetworkField field, const std::string& text) {
    // The nested liveCheck cannot come back here, because following starts only when the changed
    // field is the transmit interval, and `follow` is never called for that one.
    if (f.text(field) == text) return;
    f.text(field) = text;
    liveCheck(f, field);
}

/// A correction written as if the user had typed it.
bool correct(NetworkFields& f, NetworkField field, const std::string& text) {
    // Returning false for an unchanged text tells the caller of applyLink that nothing was
    // written; the counter and the panel then stay as they are.
    if (f.text(field) == text) return false;
    f.text(field) = text;
    fieldEdited(f, field);
    return true;
}

} // namespace

nodeconf::ErrorCode readTransmitInterval(std::string_view text, std::int32_t& seconds) {
    return readInterval(text, seconds, nodeconf::kTransmitIntervalMap);
}

nodeconf::ErrorCode readAlarmDelay(std::string_view text, std::int32_t& seconds) {
    return readInterval(text, seconds, nodeconf::kAlarmDelayMap);
}

// The "no interval" value becomes an empty field; a real zero still goes to the formatter.
std::string intervalText(std::int32_t seconds) {
    return seconds == kNoInterval ? std::string() : nodeconf::formatInterval(seconds);
}

std::string& NetworkFields::text(NetworkField field) {
    switch (field) {
    case NetworkField::MaxRetries:
        return maxRetries;
    case NetworkField::AlarmDelay:
        return alarmDelay;
    case NetworkField::TransmitInterval:
        break;
    }
    return transmitInterval;
}

// The counter must fall before the check runs. Counters stop at zero, and zero is what ends
// following; editing the transmit interval touches neither of them.
void fieldEdited(NetworkFields& f, NetworkField field) {
    if (field == NetworkField::MaxRetries && f.autoRetries > 0) --f.autoRetries;
    if (field == NetworkField::AlarmDelay && f.autoAlarmDelay > 0) --f.autoAlarmDelay;
    liveCheck(f, field);
}

// The stages run from syntax through single-field limits and following to the limits that depend
// on the interval. The changed field goes first in a round, so a fault in what was just typed is
// reported ahead of older ones elsewhere.
void liveCheck(NetworkFields& f, NetworkField changed) {
    f.panel = {};
    if (f.maxRetries.empty() && f.alarmDelay.empty() && f.transmitInterval.empty()) return;
    constexpr NetworkField kAll[] = {NetworkField::MaxRetries, NetworkField::AlarmDelay,
                                     NetworkField::TransmitInterval};
    const NetworkField first[] = {changed};

    // Syntax, first of the changed field, then of all three.
    for (const auto& round : {std::vector<NetworkField>(std::begin(first), std::end(first)),
                              std::vector<NetworkField>(std::begin(kAll), std::end(kAll))})
        for (const NetworkField field : round) {
            if (f.text(field).empty()) continue;
            if (auto text = syntaxFinding(f, field)) {
                f.panel = {std::move(*text), {}};
                return;
            }
        }

    // Limits, in the same two rounds; a note without a link lets the check go on.
    for (const auto& round : {std::vector<NetworkField>(std::begin(first), std::end(first)),
                              std::vector<NetworkField>(std::begin(kAll), std::end(kAll))})
        for (const NetworkField field : round) {
            if (f.text(field).empty()) continue;
            if (auto found = limitFinding(f, field)) {
                f.panel = std::move(found->finding);
                // A finding that ends the check also skips the following below, so the other
                // fields keep their text until the fault is gone.
                if (found->ends) return;
            }
        }

    // An interval of 70 s gives 70 / 60 + 1 = 2 retries and an alarm delay of 140 s, rounded up to
    // 180. If the interval was emptied, the following fields are emptied too. This comes before
    // the checks below so that they see the new texts.
    if (changed == NetworkField::TransmitInterval) {
        const std::optional<std::int32_t> t = transmitInterval(f);
        if (f.autoRetries != 0)
            follow(f, NetworkField::MaxRetries, t ? std::to_string(retriesLimit(*t)) : std::string());
        if (f.autoAlarmDelay != 0)
            follow(f, NetworkField::AlarmDelay,
                   t ? intervalText(roundUpToMinutes(2 * static_cast<std::int64_t>(*t))) : std::string());
    }

    const std::optional<std::int32_t> t = transmitInterval(f);
    if (!t) return;
    const int limit = retriesLimit(*t);
    // This finding takes precedence over a short alarm delay, which shows up once the retries are
    // in order.
    if (const auto r = retries(f); r && *r > limit) {
        f.panel = {printed(kRetriesOverLimit, limit), {Id::SetMaxRetriesFromIntervalButton}};
        return;
    }
    std::int32_t a = 0;
    const std::int64_t twice = 2 * static_cast<std::int64_t>(*t);
    // Zero is exempt, as it has its own note above. With an interval of 50 s, a delay of 60 is
    // below 100 and is reported; as 100 is no whole minute, the text says "at least" and the link
    // sets 120.
    if (readAlarmDelay(f.alarmDelay, a) == 0 && a != 0 && a < twice)
        f.panel = {
            printed(kAlarmDelayTooShort,
                    twice % 60 != 0 ? platform::uiText(OLK_TEXT("Messages", "at least ")).c_str() : ""),
            {Id::SetMinAlarmDelayFromIntervalButton}};
}

// Works from the current texts and not from the values that were shown, so a link pressed after
// its cause has gone may do nothing. Returns whether a field was changed.
bool applyLink(NetworkFields& f, nodeconf::PanelControlId command) {
    std::int32_t value = 0;
    switch (command) {
    case Id::SetMaxMaxRetriesButton:
        return correct(f, NetworkField::MaxRetries, std::to_string(kMaxRetries));
    case Id::RoundUpAlarmDelayButton:
        // 0 and 30 s both become 60, and 90 s becomes 120. A delay that already is a whole number
        // of minutes is left alone, since the formula would add one more.
        if (readAlarmDelay(f.alarmDelay, value) == 0 && (value == 0 || value % 60 != 0))
            return correct(f, NetworkField::AlarmDelay, intervalText(value / 60 * 60 + 60));
        return false;
    case Id::RoundDownAlarmDelayButton: {
        const nodeconf::ErrorCode code = readAlarmDelay(f.alarmDelay, value);
        // The parser gave no number in this case, so the maximum is put in its place.
        if (code == nodeconf::kAlarmDelayTooGreat)
            value = kMaxAlarmDelay;
        else if (code != 0)
            return false;
        value = std::min(value, kMaxAlarmDelay);
        return correct(f, NetworkField::AlarmDelay, intervalText(value / 60 * 60));
    }
    case Id::SetMaxRetriesFromIntervalButton:
        if (const auto t = transmitInterval(f))
            return correct(f, NetworkField::MaxRetries, std::to_string(retriesLimit(*t)));
        return false;
    case Id::SetMinAlarmDelayFromIntervalButton:
        // Uses the same doubling and rounding as the following in liveCheck, so the result meets
        // the minimum tested there.
        if (const auto t = transmitInterval(f))
            return correct(f, NetworkField::AlarmDelay,
                           intervalText(roundUpToMinutes(2 * static_cast<std::int64_t>(*t))));
        return false;
    // Needs no reading of the old text, which may be beyond what the parser accepts. Writing this
    // field also sets off the following of the other two.
    case Id::SetMaxTransmitIntervalButton:
        return correct(f, NetworkField::TransmitInterval, intervalText(kMaxTransmitInterval));
    case Id::SetMinTransmitIntervalButton:
        return correct(f, NetworkField::TransmitInterval, intervalText(kMinTransmitInterval));
    default:
        return false;
    }
}

} // namespace olk::rules
