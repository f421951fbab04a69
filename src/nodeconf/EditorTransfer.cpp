/*
 * Carries a configuration between its record form and the editor state in both directions. Showing
 * a record fills the checks, texts, lists and pages, with -1 in most optional numbers appearing as
 * an empty text. Collecting clears the record, derives the interface and highway fields from the
 * checks, then runs one helper per group of fields. Each helper writes into the record as it goes
 * and returns 0 or a code, and the first non-zero code ends the run. Redial and dialup problems
 * mostly return one common code, with their wording left in the message buffer.
 */
#include "nodeconf/EditorTransfer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/FieldParsing.h"
#include "nodeconf/NetworkFields.h"
#include "platform/TextFormat.h"
#include "platform/UiText.h"

namespace olk::nodeconf {
namespace {

using Id = PanelControlId;

// Caps only what the edit field shows; when collecting, copyText limits the name by the size of
// the record's field instead.
constexpr int kNetworkNameShown = 5;
constexpr int kPhoneLongest = 32;
constexpr int kPhoneMostDigits = 32;
// The kind that DialupList::countDialups uses for telephone rows. Leased-line rows are kind 3, so
// they do not make the redial fields mandatory.
constexpr int kTelephoneDialups = 2;

// Only -1 stands for an unset number; 0 is a real value and shows as "0".
std::string numberOrEmpty(long value) {
    return value == -1 ? std::string() : std::to_string(value);
}

// Writes every id of the group, so exactly one ends up checked. That holds only while `chosen` is
// itself in the group; otherwise all of them end up unchecked.
void setRadio(EditorState& s, Id chosen, std::initializer_list<Id> group) {
    for (Id id : group)
        s.setChecked(id, id == chosen);
}

// Cuts the text to N - 1 bytes so that a terminating zero remains: a 20-character text in a
// 16-byte field keeps 15. The whole field is zeroed first, so no bytes of a longer earlier text
// survive behind a shorter one.
template <std::size_t N> void copyText(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

// The returned code is the same for every text, so only the buffer tells one such problem from
// another.
ErrorCode message(const std::string& text) {
    setMessageBuffer(text);
    return kMessageBufferCode;
}

// A telephone number page: empty forms are an absent number, any other finding names the page.
ErrorCode checkPhonePage(const std::string& text, int page) {
    const int code = checkTelephoneNumber(text, kPhoneLongest, kPhoneMostDigits);
    if (code == 0 || code == kTelephoneNumberEmpty || code == kTelephoneNumberBlank) return 0;
    // Pages are counted from 1 here, as in the callers' loops, not by the zero-based table slot.
    return withIndex(code, page);
}

// An all-digit text that must fit the record's 32-bit field.
bool readCount(const std::string& text, std::int32_t& value) {
    // On failure from_chars leaves `value` as it was, so a caller's preset -1 survives.
    // "2147483648" is out of range and fails; so does an empty text, which is why callers skip the
    // call for empty fields. The end test refuses digits followed by anything else.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Checks the network fields one by one, storing each result in the record. The order matters for
// the cross checks, which read the stored numbers and not the texts.
ErrorCode collectNetwork(const EditorState& s, NodeConfig& c) {
    const bool radio = s.isChecked(Id::UhfRadioCheck);
    const bool lowPowerTransmitter = s.isChecked(Id::LowPowerTransmitterCheck);
    const bool lowPowerReceiver = s.isChecked(Id::LowPowerReceiverCheck);
    // The alarm delay field is enabled only for a radio node that is not in low-power operation.
    const bool alarmDelayEnabled = radio && !lowPowerTransmitter && !lowPowerReceiver;

    const std::string name = s.text(Id::NetworkNameEdit);
    if (ErrorCode e = checkNetworkName(name)) return e;
    copyText(c.networkName, name);
    if (ErrorCode e = checkNodeNumber(s.text(Id::NodeNumberEdit), c.nodeNumber)) return e;
    if (ErrorCode e = checkChannel(s.text(Id::ChannelEdit), radio, c.channel)) return e;
    if (ErrorCode e = checkTransmitPower(s.text(Id::TransmitPowerCombo), radio, c.transmitPower)) return e;
    if (ErrorCode e = checkTransmitInterval(s.text(Id::TransmitIntervalEdit), radio, c.transmitInterval))
        return e;
    if (ErrorCode e = checkMaxRetries(s.text(Id::MaxRetriesEdit), radio, c.maxRetries)) return e;
    if (ErrorCode e = checkAlarmDelay(s.text(Id::AlarmDelayEdit), alarmDelayEnabled, c.alarmDelay)) return e;
    // Has to follow the three checks that fill the alarm delay, transmit interval and retries,
    // since it compares their results.
    if (ErrorCode e = checkAlarmDelayCross(c.alarmDelay, c.transmitInterval, c.maxRetries)) return e;
    if (ErrorCode e = checkPreTransmitOnTime(s.text(Id::PreTransmitOnTimeEdit), lowPowerTransmitter,
                                             c.preTransmitOnTime))
        return e;
    // The field works as a switch: showConfig ticks the box for any value but -1, so 0 means on.
    c.lowPowerReceiver = lowPowerReceiver ? 0 : -1;
    return checkPreTransmitCross(c.preTransmitOnTime, c.transmitInterval);
}

// Copies the rows in list order. In low-power operation it also counts the state-change rows that
// would be missed, leaving out local digital ones on card 0.
ErrorCode collectConnections(const EditorState& s, NodeConfig& c) {
    const int n = s.connections.count();
    if (n < 0) return kConnectionCountNegative;
    c.connectionCount = n;
    // Must stay ahead of the loop, which indexes the fixed table up to n - 1.
    if (n > kMaxConnections) return kTooManyConnections;
    const bool lowPower = s.isChecked(Id::LowPowerTransmitterCheck) || s.isChecked(Id::LowPowerReceiverCheck);
    int undetectable = 0;
    for (int i = 0; i < n; ++i) {
        ConnectionEntry& e = c.connections[i];
        if (s.connections.connectionAt(i, e) != 0) return kConnectionListUnreadable;
        if (lowPower && hasStateChange(e) && !isLocalDigitalCard0(e)) ++undetectable;
    }
    // The count is turned into a code only after all rows are copied, so an unreadable row is
    // reported in preference to a low-power finding.
    return lowPower ? lowPowerConnectionCode(undetectable) : 0;
}

// Serves both route tables. The caller passes its own three error codes, so that a primary and a
// secondary problem stay distinguishable.
ErrorCode collectRoutes(const RoutingList& list, RouteEntry (&table)[kMaxRoutes], std::int32_t& count,
                        ErrorCode negative, ErrorCode tooMany, ErrorCode unreadable) {
    const int n = list.count();
    if (n < 0) return negative;
    count = n;
    if (n > kMaxRoutes) return tooMany;
    for (int i = 0; i < n; ++i)
        if (list.routeAt(i, table[i]) != 0) return unreadable;
    return 0;
}

// Collects the message texts, then the numbers they go to. Pages count from 1 and table slots from
// 0, hence the l - 1. Both stores must have exactly the expected number of pages, because the
// loops read all of them.
ErrorCode collectSms(const EditorState& s, NodeConfig& c) {
    if (s.smsMessages.pageCount() != kSmsMessageCount) return kMessageTextCountWrong;
    int bytes = 0;
    c.lastSmsMessage = 0;
    for (int l = 1; l <= kSmsMessageCount; ++l) {
        std::string text;
        const int length = s.smsMessages.pageText(l, text);
        if (length < 0) return kMessageTextPageUnreadable;
        // Tested before the copy because copyText would shorten an overlong text without reporting
        // it.
        if (length > kSmsMessageLength) return kMessageTextPageTooLong;
        copyText(c.smsMessages[l - 1], text);
        // Ends up as the highest page with text, not the number of pages with text: with only
        // pages 1 and 3 filled it is 3.
        if (length > 0) c.lastSmsMessage = l;
        bytes += length;
    }
    // Adds one byte per message up to the last one with text, empty ones in between included.
    // Pages 1 and 3 with 10 and 5 characters give 15 + 3 = 18.
    c.smsMessageBytes = bytes + c.lastSmsMessage;

    if (s.smsNumbers.pageCount() != kSmsNumberCount) return kMessageNumberCountWrong;
    c.lastSmsNumber = 0;
    for (int l = 1; l <= kSmsNumberCount; ++l) {
        std::string text;
        const int length = s.smsNumbers.pageText(l, text);
        if (length < 0) return withIndex(kMessageNumberPageUnreadable, l);
        if (length > kSmsNumberLength) return withIndex(kMessageNumberPageTooLong, l);
        copyText(c.smsNumbers[l - 1], text);
        if (length > 0) c.lastSmsNumber = l;
        if (ErrorCode e = checkPhonePage(text, l)) return e;
    }
    return 0;
}

ErrorCode collectAlerts(const EditorState& s, NodeConfig& c) {
    const int n = s.alerts.count();
    if (n < 0 || n > kMaxAlerts) return kAlertListUnreadable;
    // alertAt takes a row number starting at 1, unlike connectionAt, routeAt and dialupAt, which
    // start at 0.
    for (int i = 0; i < n; ++i)
        if (s.alerts.alertAt(i + 1, c.alerts[i]) != 0) return kAlertListUnreadable;
    c.alertCount = n;
    return 0;
}

// Redial values are required only when telephone dialups exist. Non-digits and numbers too large
// for the record are refused even without any such row.
ErrorCode collectRedial(const EditorState& s, NodeConfig& c) {
    // Both start as unset, and an empty field leaves them so. The later comparisons with 0 and 1
    // rely on this, as -1 triggers neither.
    c.redialAttempts = -1;
    c.redialInterval = -1;
    const int m = s.dialups.countDialups(kTelephoneDialups);
    // Built ahead because it opens three of the messages below, each of which inserts it through
    // its %s.
    const std::string sentence =
        m == 1 ? platform::uiText(OLK_TEXT("Messages", "There is 1 Dialup Connection"))
               : platform::formatText(
                     platform::uiText(OLK_TEXT("Messages", "There are %d Dialup Connections")).c_str(), m);

    const std::string attempts = s.text(Id::RedialAttemptsEdit);
    if (!isAllDigits(attempts))
        return message(platform::uiText(
            OLK_TEXT("Messages", "The Dialup Connections' Redial Attempts contains non-digits")));
    if (m > 0 && attempts.empty())
        return message(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "%s, but the number of Redial Attempts is empty")).c_str(),
            sentence.c_str()));
    // A number too large for the record would wrap around; refuse it instead of storing garbage.
    if (!attempts.empty() && !readCount(attempts, c.redialAttempts))
        return message(
            platform::uiText(OLK_TEXT("Messages", "The Dialup Connections' Redial Attempts is too large")));
    // With no telephone rows a 0 is accepted and stored.
    if (m > 0 && c.redialAttempts == 0)
        return message(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "%s, but the number of Redial Attempts is less than 1"))
                .c_str(),
            sentence.c_str()));

    const std::string interval = s.text(Id::RedialIntervalEdit);
    if (!isAllDigits(interval))
        return message(platform::uiText(
            OLK_TEXT("Messages", "The Dialup Connections' Redial Interval contains non-digits")));
    // An interval is needed only between repeated attempts: with 1 attempt an empty interval
    // passes and stays -1, with 3 it is refused.
    if (m > 0 && interval.empty() && c.redialAttempts > 1)
        return message(platform::formatText(
            platform::uiText(OLK_TEXT("Messages", "%s,\nand the Number of Redial Attempts is greater "
                                                  "than 1,\nbut the Redial Interval is empty"))
                .c_str(),
            sentence.c_str()));
    if (!interval.empty() && !readCount(interval, c.redialInterval))
        return message(
            platform::uiText(OLK_TEXT("Messages", "The Dialup Connections' Redial Interval is too large")));
    return 0;
}

// Fewer pages than the table has slots are accepted here, unlike in collectSms; the remaining
// slots keep the zeros from collectConfig's clearing.
ErrorCode collectDialupNumbers(const EditorState& s, NodeConfig& c) {
    c.lastDialupNumber = 0;
    const int pages = s.dialupNumbers.pageCount();
    if (pages > kDialupNumberCount)
        return message(platform::formatText(
            platform::uiText(
                OLK_TEXT("Messages", "There are %d Dialup Telephone Numbers. This exceeds the maximum of %d"))
                .c_str(),
            pages, kDialupNumberCount));
    for (int l = 1; l <= pages; ++l) {
        std::string text;
        const int length = s.dialupNumbers.pageText(l, text);
        if (length < 0)
            return message(platform::formatText(
                platform::uiText(
                    OLK_TEXT("Messages", "(Internal Error)\nUnable to transfer Dialup Telephone Number %d"))
                    .c_str(),
                l));
        if (length > 0) c.lastDialupNumber = l;
        if (length > kDialupNumberLength)
            return message(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Dialup Telephone Number #%d is too long enough"))
                    .c_str(),
                l));
        if (ErrorCode e = checkPhonePage(text, l)) return e;
        copyText(c.dialupNumbers[l - 1], text);
    }
    return 0;
}

// Copies the rows in list order, which keeps each secondary row behind its primary. showConfig
// depends on that order when it rebuilds the list.
ErrorCode collectDialups(const EditorState& s, NodeConfig& c) {
    const int rows = s.dialups.count();
    if (rows < 0)
        return message(platform::uiText(
            OLK_TEXT("Messages", "(Internal Error)\nUnable to transfer Dialup Connections")));
    if (rows > kMaxDialups)
        return message(platform::formatText(
            platform::uiText(
                OLK_TEXT("Messages", "There are %d Dialup Connections. This exceeds the maximum of %d"))
                .c_str(),
            rows, kMaxDialups));
    c.dialupCount = rows;
    for (int i = 0; i < rows; ++i) {
        // Success is 1 here, while the other lists' read calls return 0 for it.
        if (s.dialups.dialupAt(i, c.dialups[i]) != 1)
            return message(platform::uiText(
                OLK_TEXT("Messages", "(Internal Error)\nUnable to transfer Dialup Connections")));
        // The setters in DialupOps.h store a bad value but clear DialValid, so this flag is what
        // exposes a broken entry. The message counts rows from 1.
        if (!isDialValid(c.dialups[i]))
            return message(platform::formatText(
                platform::uiText(OLK_TEXT("Messages", "Dialup Connection #%d is invalid")).c_str(), i + 1));
    }
    return 0;
}

} // namespace

EditorState showConfig(const NodeConfig& config) {
    EditorState state;
    showConfig(config, state);
    return state;
}

// Each table is cleared before it is filled, so nothing from the state's previous record remains.
// The low-power marking comes last because it needs both the connection rows and the two low-power
// checks.
void showConfig(const NodeConfig& c, EditorState& s) {
    // Radio and modem boxes first, then the rest in the record's order.
    s.setChecked(Id::UhfRadioCheck, (c.interfaceFlags & NoRadio) == 0);
    // NoModem outranks LeasedLine: with both bits set, both modem boxes are off.
    const bool noModem = (c.interfaceFlags & NoModem) != 0;
    const bool leasedLine = (c.interfaceFlags & LeasedLine) != 0;
    s.setChecked(Id::LeasedLineModemCheck, !noModem && leasedLine);
    s.setChecked(Id::DialupGsmModemCheck, !noModem && !leasedLine);
    setRadio(s, (c.interfaceFlags & Unlicensed) ? Id::UnlicencedRadio : Id::LicencedRadio,
             {Id::LicencedRadio, Id::UnlicencedRadio});
    setRadio(s, c.highwayEncoding == 'R' ? Id::RtuRadio : Id::AsciiRadio, {Id::AsciiRadio, Id::RtuRadio});
    setRadio(s, c.highwayDataBits == 7 ? Id::SevenBitRadio : Id::EightBitRadio,
             {Id::SevenBitRadio, Id::EightBitRadio});
    // Any letter other than E, O or M shows as space parity, which is also what collectConfig
    // stores when no parity radio is checked.
    const Id parity = c.highwayParity == 'E'   ? Id::EvenParityRadio
                      : c.highwayParity == 'O' ? Id::OddParityRadio
                      : c.highwayParity == 'M' ? Id::MarkParityRadio
                                               : Id::SpaceParityRadio;
    setRadio(s, parity, {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio});
    s.setChecked(Id::CheckParityCheck, c.highwayCheckParity != 0);

    s.setText(
        Id::NetworkNameEdit,
        std::string(c.networkName, std::min<std::size_t>(fieldLength(c.networkName), kNetworkNameShown)));
    s.setText(Id::NodeNumberEdit, std::to_string(c.nodeNumber));
    s.setText(Id::ChannelEdit, numberOrEmpty(c.channel));
    s.setText(Id::TransmitPowerCombo, numberOrEmpty(c.transmitPower));
    s.setText(Id::MaxRetriesEdit, numberOrEmpty(c.maxRetries));
    s.setText(Id::TransmitIntervalEdit,
              c.transmitInterval == -1 ? std::string() : formatInterval(c.transmitInterval));
    // Whole minutes as a bare number; any other value keeps its seconds so that it is not rounded away.
    s.setText(Id::AlarmDelayEdit, c.alarmDelay == -1       ? std::string()
                                  : c.alarmDelay % 60 == 0 ? std::to_string(c.alarmDelay / 60)
                                                           : formatInterval(c.alarmDelay));
    // The record has no separate flag for this box: any on time but -1 ticks it. When it is off,
    // the time field shows "0" instead of being empty.
    s.setChecked(Id::LowPowerTransmitterCheck, c.preTransmitOnTime != -1);
    s.setText(Id::PreTransmitOnTimeEdit,
              c.preTransmitOnTime == -1 ? "0" : std::to_string(c.preTransmitOnTime));
    s.setChecked(Id::LowPowerReceiverCheck, c.lowPowerReceiver != -1);

    // Entries the list refuses (invalid, not local, wrong letter case) are dropped quietly.
    s.connections.clear();
    // The clamp keeps a bad count inside the table: a negative one gives no rows, one above the
    // limit stops at the last slot.
    for (int i = 0; i < std::clamp(c.connectionCount, 0, kMaxConnections); ++i)
        s.connections.addConnection(c.connections[i]);

    s.primaryRoutes.clear();
    for (int i = 0; i < std::clamp(c.primaryRouteCount, 0, kMaxRoutes); ++i)
        s.primaryRoutes.addRoute(c.primaryRoutes[i]);
    s.secondaryRoutes.clear();
    for (int i = 0; i < std::clamp(c.secondaryRouteCount, 0, kMaxRoutes); ++i)
        s.secondaryRoutes.addRoute(c.secondaryRoutes[i]);

    s.smsMessages.clearPages();
    for (int i = 0; i < kSmsMessageCount; ++i)
        s.smsMessages.writePage(i + 1, std::string_view(c.smsMessages[i], fieldLength(c.smsMessages[i])));
    s.smsNumbers.clearPages();
    for (int i = 0; i < kSmsNumberCount; ++i)
        s.smsNumbers.writePage(i + 1, std::string_view(c.smsNumbers[i], fieldLength(c.smsNumbers[i])));

    s.alerts.clear();
    for (int i = 0; i < std::clamp(c.alertCount, 0, kMaxAlerts); ++i)
        s.alerts.addAlert(c.alerts[i]);

    s.setText(Id::RedialAttemptsEdit, numberOrEmpty(c.redialAttempts));
    s.setText(Id::RedialIntervalEdit, numberOrEmpty(c.redialInterval));
    s.dialupNumbers.clearPages();
    for (int i = 0; i < kDialupNumberCount; ++i)
        s.dialupNumbers.writePage(i + 1,
                                  std::string_view(c.dialupNumbers[i], fieldLength(c.dialupNumbers[i])));
    s.dialups.clearDialups();
    // addDialup selects the row it inserts and puts a secondary entry under the primary at or
    // before the selection. Adding in record order therefore attaches each secondary to the
    // primary stored ahead of it; sorting the entries first would break that.
    for (int i = 0; i < std::clamp(c.dialupCount, 0, kMaxDialups); ++i)
        s.dialups.addDialup(c.dialups[i]);

    // What the dialog's refresh would do to the data: state-change rows that low power misses.
    s.connections.markLowPower(s.isChecked(Id::LowPowerTransmitterCheck) ||
                               s.isChecked(Id::LowPowerReceiverCheck));
}

ErrorCode collectConfig(const EditorState& s, NodeConfig& c) {
    // Table slots behind the counts must be zero whatever the caller passed in.
    c = NodeConfig{};
    if (!s.isChecked(Id::UhfRadioCheck)) c.interfaceFlags |= NoRadio;
    // The licence choice is stored twice, as a flag and as a number, and both must agree.
    // showConfig reads only the flag.
    if (s.isChecked(Id::UnlicencedRadio)) {
        c.interfaceFlags |= Unlicensed;
        c.licensed = 0;
    } else {
        c.licensed = 1;
    }
    // The leased-line box wins if both modem boxes are checked. Dialup alone sets neither bit, and
    // no box at all sets NoModem, matching how showConfig reads the flags.
    if (s.isChecked(Id::LeasedLineModemCheck))
        c.interfaceFlags |= LeasedLine;
    else if (!s.isChecked(Id::DialupGsmModemCheck))
        c.interfaceFlags |= NoModem;

    c.highwayEncoding = s.isChecked(Id::RtuRadio) ? 'R' : 'A';
    c.highwayDataBits = s.isChecked(Id::SevenBitRadio) ? 7 : 8;
    // The test order decides when several radios are checked: mark, space, odd, then even.
    c.highwayParity = s.isChecked(Id::MarkParityRadio)    ? 'M'
                      : s.isChecked(Id::SpaceParityRadio) ? 'S'
                      : s.isChecked(Id::OddParityRadio)   ? 'O'
                      : s.isChecked(Id::EvenParityRadio)  ? 'E'
                                                          : 'S';
    c.highwayCheckParity = s.isChecked(Id::CheckParityCheck) ? 1 : 0;

    // No helper reads what another one stored, so this order decides only which problem is
    // reported first.
    if (ErrorCode e = collectNetwork(s, c)) return e;
    if (ErrorCode e = collectConnections(s, c)) return e;
    if (ErrorCode e =
            collectRoutes(s.primaryRoutes, c.primaryRoutes, c.primaryRouteCount, kPrimaryRouteCountNegative,
                          kTooManyPrimaryRoutes, kPrimaryRouteUnreadable))
        return e;
    if (ErrorCode e =
            collectRoutes(s.secondaryRoutes, c.secondaryRoutes, c.secondaryRouteCount,
                          kSecondaryRouteCountNegative, kTooManySecondaryRoutes, kSecondaryRouteUnreadable))
        return e;
    if (ErrorCode e = collectSms(s, c)) return e;
    if (ErrorCode e = collectAlerts(s, c)) return e;
    if (ErrorCode e = collectRedial(s, c)) return e;
    if (ErrorCode e = collectDialupNumbers(s, c)) return e;
    if (ErrorCode e = collectDialups(s, c)) return e;
    return kNoError;
}

} // namespace olk::nodeconf
