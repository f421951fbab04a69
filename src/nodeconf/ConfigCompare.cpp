/*
 * Lists the differences between two node records, field by field and page by page, and prints such
 * lists. compareConfigs walks both records with a Comparer that turns each field into text and
 * compares the texts; the first walk uses English and decides, the second fills in the user's
 * language for the differences found. compareReadBack first adjusts the sent record with
 * expectedReadBack, so that changes a node is expected to make are not reported. The helpers ahead
 * of Comparer each turn one kind of value into text, and whatever they render alike counts as
 * equal.
 */
#include "nodeconf/ConfigCompare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "nodeconf/AlertOps.h"
#include "nodeconf/CodePage.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/FieldParsing.h"
#include "platform/TextFormat.h"
#include "platform/UiText.h"

namespace olk::nodeconf {
namespace {

// Kept in English and put into the user's language only when passed through a Words object.
// "(none)" mostly marks an absent item, "(empty)" a numeric field that holds -1.
constexpr const char* kNone = OLK_TEXT("Messages", "(none)");
constexpr const char* kEmpty = OLK_TEXT("Messages", "(empty)");
// The same number has two meanings by field: a leased line in a dialup number, a failing route in
// the via field of a radio route.
constexpr int kLeasedLineNumber = 255;
constexpr int kFailedVia = 255;

/// The words of a comparison: English for the fields that output and files carry, or the user's
/// language for the texts the GUI shows.
struct Words {
    bool translated = false;

    std::string operator()(const char* english) const {
        return translated ? platform::uiText(english) : std::string(english);
    }
    // Only the pattern is translated. The values go in as given, so a caller must run any words
    // among them through the same Words object first.
    std::string operator()(const char* english, std::initializer_list<std::string> values) const {
        return platform::fillText((*this)(english), values);
    }
};

std::string onOff(const Words& w, bool on) {
    return on ? w(OLK_TEXT("Messages", "on")) : w(OLK_TEXT("Messages", "off"));
}

// -1 is the record's mark for a field left empty, so it is never shown as a number.
std::string numberOrEmpty(const Words& w, long v) {
    return v == -1 ? w(kEmpty) : std::to_string(v);
}

// A record text as UTF-8 in quotes (from the node's code page), control characters escaped so that it stays
// on one line. The node's own words: never translated.
std::string quotedText(const char* text, std::size_t size) {
    std::string s = "\"";
    // Stops at the first zero byte or at the end of the field, so a text that fills its field
    // needs no terminator, and bytes behind a terminator never count as a difference.
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        // Quotes and backslashes are escaped too, which keeps the texts distinct: a line break
        // becomes \n, while a typed backslash followed by n becomes \\n. A byte 0x81 becomes \x81.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            s += "\\n";
        else if (c == '\r')
            s += "\\r";
        else if (c == '"' || c == '\\')
            s += std::string("\\") + static_cast<char>(c);
        else if (isControlByte(c))
            s += platform::formatText("\\x%02X", c);
        else
            s += recordTextToUtf8(std::string_view(&text[i], 1));
    }
    return s + "\"";
}
// Takes the size from the array type, so a caller cannot pass a length that does not fit the
// field.
template <std::size_t N> std::string quotedText(const char (&field)[N]) {
    return quotedText(field, N);
}

std::string letter(const Words& w, char c) {
    return c == 0 ? w(kNone) : std::string(1, c);
}

// Analog point, card 2, channel 5 reads "A2.5"; an unset type shows as '?' instead of putting a
// zero byte into the text.
std::string point(char type, int card, int channel) {
    return platform::formatText("%c%d.%d", type ? type : '?', card, channel);
}

// The node number goes in front without a separator, as in "7A2.5"; node 0 is left out.
std::string nodePoint(int node, char type, int card, int channel) {
    return (node ? std::to_string(node) : std::string()) + point(type, card, channel);
}

std::string bytesText(const std::uint8_t* b, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += platform::formatText(i ? " %02X" : "%02X", b[i]);
    return s;
}

// As typed into the field: a bare number is minutes, which the page's unit label says.
std::string intervalText(const Words& w, std::int32_t seconds) {
    // Tested before formatting, as -1 means an empty field and not a time.
    if (seconds == -1) return w(kEmpty);
    const std::string typed = formatInterval(seconds);
    return typed.find_first_of("hms") == std::string::npos ? w(OLK_TEXT("Messages", "%1 minutes"), {typed})
                                                           : typed;
}

std::string powerText(const Words& w, std::int32_t mw) {
    return mw == -1 ? w(kEmpty) : std::to_string(mw) + " mW";
}

std::string alarmDelayText(const Words& w, std::int32_t seconds) {
    if (seconds == -1) return w(kEmpty);
    // Whole minutes are shown as minutes: 120 gives "2 minutes", 90 gives "90 seconds", and 0
    // gives "0 minutes".
    return seconds % 60 == 0 ? w(OLK_TEXT("Messages", "%1 minutes"), {std::to_string(seconds / 60)})
                             : w(OLK_TEXT("Messages", "%1 seconds"), {std::to_string(seconds)});
}

std::string modemText(const Words& w, std::uint32_t flags) {
    // NoModem is tested first and decides alone; the leased line bit matters only without it.
    if (flags & NoModem) return w(OLK_TEXT("Messages", "none"));
    return flags & LeasedLine ? w(OLK_TEXT("Messages", "Leased Line Modem"))
                              : w(OLK_TEXT("Messages", "Dialup / GSM Modem"));
}

std::string licenceText(const Words& w, std::uint32_t flags) {
    return flags & Unlicensed ? w(OLK_TEXT("Messages", "Unlicenced")) : w(OLK_TEXT("Messages", "Licenced"));
}

std::string encodingText(const Words& w, char e) {
    if (e == 'R') return "RTU";
    if (e == 'A') return "ASCII";
    // An unknown letter is shown as it is, in quotes, so that a change from one unknown letter to
    // another still gives two different texts.
    return e == 0 ? w(kNone) : "'" + std::string(1, e) + "'";
}

std::string dataBitsText(const Words& w, int bits) {
    if (bits == 8) return w(OLK_TEXT("Messages", "Eight Bit"));
    if (bits == 7) return w(OLK_TEXT("Messages", "Seven Bit"));
    return std::to_string(bits);
}

std::string parityText(const Words& w, char p) {
    switch (p) {
    case 'E':
        return w(OLK_TEXT("Messages", "Even Parity"));
    case 'O':
        return w(OLK_TEXT("Messages", "Odd Parity"));
    case 'M':
        return w(OLK_TEXT("Messages", "Mark Parity"));
    case 'S':
        return w(OLK_TEXT("Messages", "Space Parity"));
    default:
        return "'" + letter(w, p) + "'";
    }
}

std::string onWithValue(const Words& w, long v) {
    return w(OLK_TEXT("Messages", "on (%1)"), {std::to_string(v)});
}

std::string lowPowerReceiverText(const Words& w, std::int32_t v) {
    // Three cases: -1 is off, 0 is plain "on", and another value is "on" with the number, so 0
    // must not be taken for off.
    if (v == -1) return onOff(w, false);
    return v == 0 ? onOff(w, true) : onWithValue(w, v);
}

std::string preTransmitText(const Words& w, std::int32_t v) {
    // Here 0 is a real time and reads "0 seconds"; only -1 is off.
    return v == -1 ? onOff(w, false) : w(OLK_TEXT("Messages", "%1 seconds"), {std::to_string(v)});
}

// ---- entries ----------------------------------------------------------------------------------

std::string connectionFlagsText(std::uint8_t flags) {
    return platform::formatText("0x%02X", flags);
}

// Describes a whole connection in one line, for an entry that only one of the records has. The
// origin is given without its node, which the field-by-field comparison does include.
std::string connectionText(const Words& w, const ConnectionEntry& e) {
    std::string s =
        w(OLK_TEXT("Messages", "%1 to %2"), {point(e.originType, e.originCard, e.originChannel),
                                             nodePoint(e.destNode, e.destType, e.destCard, e.destChannel)});
    if (e.flags & StateChange)
        s += w(OLK_TEXT("Messages", ", on state change (threshold %1)"), {std::to_string(e.threshold)});
    if (e.flags & OnInterval) s += w(OLK_TEXT("Messages", ", on interval"));
    // The pulse modes use the same threshold field as their upper rate, so one number can appear
    // twice in the text when the state change flag is set as well.
    if (e.mode == ModePulseRate)
        s += w(OLK_TEXT("Messages", ", up to %1 PPM"), {std::to_string(e.threshold)});
    else if (e.mode == ModePulseRateOffset)
        s += w(OLK_TEXT("Messages", ", up to %1 PPM with offset"), {std::to_string(e.threshold)});
    if (!(e.flags & Valid)) s += w(OLK_TEXT("Messages", " (invalid)"));
    return s;
}

std::string routeDestinationText(const Words& w, RouteEntry r) {
    // Zero at both ends of the range means any destination. Otherwise nodes 5 to 9 read "5..9",
    // and equal ends give a single number.
    if (routeDestNode(r) == 0 && routeLastNode(r) == 0) return w(OLK_TEXT("Messages", "[Any]"));
    if (routeLastNode(r) != routeDestNode(r))
        return platform::formatText("%u..%u", routeDestNode(r), routeLastNode(r));
    return std::to_string(routeDestNode(r));
}

std::string routingText(const Words& w, RouteEntry r) {
    // The kind of route must be settled first, because the via field changes meaning with it: 0 is
    // a leased line on a line route but a direct link on a radio route, and 255 is a telephone
    // number on the one and a failing route on the other.
    if (isLineRoute(r))
        return routeVia(r) ? w(OLK_TEXT("Messages", "Telephone %1"), {std::to_string(routeVia(r))})
                           : w(OLK_TEXT("Messages", "Leased Line"));
    if (routeVia(r) == 0) return w(OLK_TEXT("Messages", "[Direct]"));
    if (routeVia(r) == kFailedVia) return w(OLK_TEXT("Messages", "[FAIL]"));
    return w(OLK_TEXT("Messages", "Repeater Node %1"), {std::to_string(routeVia(r))});
}

std::string metricText(const Words& w, RouteEntry r) {
    // The metric is stored one higher than it is shown, which leaves 0 free for "no metric":
    // stored 1 reads "0" and stored 4 reads "3".
    return routeMetric(r) ? std::to_string(routeMetric(r) - 1) : w(kNone);
}

std::string routeText(const Words& w, RouteEntry r) {
    std::string s = routeDestinationText(w, r) + " " + routingText(w, r);
    if (routeMetric(r)) s += w(OLK_TEXT("Messages", " metric %1"), {metricText(w, r)});
    return s;
}

std::string conditionText(const Words& w, int condition) {
    // An unknown code gives an empty text and is then shown by number, so two different unknown
    // codes still compare as different. The copy into a string provides the terminated text that
    // Words takes.
    const std::string_view t = alertConditionText(condition);
    return t.empty() ? w(OLK_TEXT("Messages", "condition %1"), {std::to_string(condition)})
                     : w(std::string(t).c_str());
}

std::string alertUnitText(const Words& w, int unit) {
    switch (unit) {
    case AlertUnitMilliamps:
        return "mA";
    case AlertUnitVolts:
        return "V";
    case AlertUnitPercent:
        return w(OLK_TEXT("Messages", "% FSD"));
    case AlertUnitRaw:
        return "/4096";
    case AlertUnitNone:
        return w(kNone);
    default:
        // A number outside the known units is named by its value, so it does not look like
        // "(none)".
        return w(OLK_TEXT("Messages", "unit %1"), {std::to_string(unit)});
    }
}

std::string alertValueText(const Words& w, std::uint16_t raw, int unit) {
    // The "none" mark goes first; otherwise it would print as 655.35 or 65535.
    if (raw == 0xFFFF) return w(kNone);
    if (unit == AlertUnitRaw || unit == AlertUnitNone) return std::to_string(raw);
    // With a physical unit the stored number counts hundredths: 1250 reads "12.50" and 5 reads
    // "0.05". Raw readings and values without a unit are shown whole.
    return platform::formatText("%u.%02u", raw / 100u, raw % 100u);
}

// The limit and its unit are left out when there is none, as for the digital conditions. The
// hysteresis is not part of this text, only of the field-by-field comparison.
std::string alertText(const Words& w, const AlertEntry& a) {
    std::string s = w(OLK_TEXT("Messages", "If %1 %2"),
                      {point(a.pointType, a.pointCard, a.pointChannel), conditionText(w, a.condition)});
    if (a.limit != 0xFFFF) s += " " + alertValueText(w, a.limit, a.unit) + " " + alertUnitText(w, a.unit);
    return s + w(OLK_TEXT("Messages", ", send message %1 to number %2"),
                 {std::to_string(a.messagePage), std::to_string(a.numberPage)});
}

std::string dialNumberText(const Words& w, int n) {
    // 255 stands for the leased line and 0 for no number; only the values between are places in
    // the telephone number table.
    if (n == kLeasedLineNumber) return w(OLK_TEXT("Messages", "Leased Line"));
    return n == 0 ? w(kNone) : std::to_string(n);
}

std::string primaryText(const Words& w, std::uint32_t dialFlags) {
    return dialFlags & Secondary ? w(OLK_TEXT("Messages", "Secondary")) : w(OLK_TEXT("Messages", "Primary"));
}

std::string everyText(const Words& w, unsigned minutes) {
    return w(OLK_TEXT("Messages", "%1 mn"), {std::to_string(minutes)});
}

std::string dialupText(const Words& w, const DialupConnection& d) {
    std::string s = w(OLK_TEXT("Messages", "%1 to %2"),
                      {point(d.dialOriginType, d.dialOriginCard, d.dialOriginChannel),
                       nodePoint(d.dialDestNode, d.dialDestType, d.dialDestCard, d.dialDestChannel)});
    // A secondary connection is named as such in place of its number. An interval of 0 is left out
    // of the text below, as no interval is set.
    if (d.dialFlags & Secondary)
        s += ", " + primaryText(w, d.dialFlags);
    else
        s += w(OLK_TEXT("Messages", ", number %1"), {dialNumberText(w, d.dialNumber)});
    if (d.dialInterval) s += w(OLK_TEXT("Messages", ", every %1"), {everyText(w, d.dialInterval)});
    if (d.dialFlags & OnStateChange) s += w(OLK_TEXT("Messages", ", on state change"));
    if (!(d.dialFlags & DialValid)) s += w(OLK_TEXT("Messages", " (invalid)"));
    return s;
}

// ---- the walk ---------------------------------------------------------------------------------

/// Walks both records once for each language: English decides what differs, and the user's language
/// fills in the shown texts of the same differences. The walk's path depends on the records only, so
/// the n-th field compared is the same field in both walks.
struct Comparer {
    // The references point at objects of compareConfigs, so a Comparer must not outlive that call.
    const CompareOptions& options;
    const Words& w;
    std::vector<ConfigDifference>& out;
    // One entry for every add() of the English walk, equal fields included, while `out` holds only
    // those that differ. The second walk needs both to find its way.
    std::vector<bool>& differs;
    // Position in `differs`, and below it the position in `out`. Both move only in the translated
    // walk and must start at 0, so that walk needs a Comparer of its own.
    std::size_t compared = 0;
    std::size_t shownCount = 0;

    // Called once per field in each walk. The English texts alone decide whether a field differs,
    // so a translation that uses one word for two values cannot hide a change. The English walk
    // also puts its own texts into `shown`, which the second walk then replaces.
    void add(ConfigPage page, const std::string& item, const char* label, std::string field,
             std::string before, std::string after) {
        if (!w.translated) {
            differs.push_back(before != after);
            if (before == after) return;
            out.push_back({page, item, label, std::move(field), before, after, {item, label, before, after}});
            return;
        }
        // The count goes up for equal fields too; otherwise each later field would read the flag
        // of its neighbour. For the same reason, whether add() is called may depend on the records
        // and the options, never on the language. With flags no, yes, no, yes, the second and
        // fourth calls fill out[0] and out[1].
        if (!differs[compared++]) return;
        out[shownCount++].shown = {item, w(label), std::move(before), std::move(after)};
    }

    // A table: entries both have are compared field by field, the rest named whole.
    template <typename Entry, typename Fields, typename Whole>
    void table(ConfigPage page, const char* itemName, const char* fieldName, const Entry* a, int countA,
               const Entry* b, int countB, Fields fields, Whole whole) {
        // Entries are paired by position, not by content. An entry inserted in the middle
        // therefore makes the following ones show up as changed, and the last one as added.
        const int n = std::max(countA, countB);
        for (int i = 0; i < n; ++i) {
            // The number starts at 1 both in the shown name and in the path; the path itself, such
            // as "alerts[3]", is never translated.
            const std::string item = w(itemName, {std::to_string(i + 1)});
            const std::string path = std::string(fieldName) + "[" + std::to_string(i + 1) + "]";
            const char* entry = OLK_TEXT("Messages", "Entry");
            // With 2 entries in the first record and 3 in the second, entry 3 is reported once,
            // from "(none)" to its whole description. The bounds are tested before a[i] or b[i] is
            // read.
            if (i >= countA)
                add(page, item, entry, path, w(kNone), whole(w, b[i]));
            else if (i >= countB)
                add(page, item, entry, path, whole(w, a[i]), w(kNone));
            else
                fields(item, path, a[i], b[i]);
        }
    }

    template <std::size_t Count, std::size_t Size>
    void texts(ConfigPage page, const char* itemName, const char* label, const char* fieldName,
               const char (&a)[Count][Size], const char (&b)[Count][Size]) {
        // Goes through every slot of the array, since these tables have no count here; an unused
        // slot compares as an empty text. Both arrays must have the same shape, which the template
        // parameters enforce.
        for (std::size_t i = 0; i < Count; ++i)
            add(page, w(itemName, {std::to_string(i + 1)}), label,
                std::string(fieldName) + "[" + std::to_string(i + 1) + "]", quotedText(a[i]),
                quotedText(b[i]));
    }

    void network(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Network;
        add(P, "", OLK_TEXT("Messages", "Network Name"), "networkName", quotedText(a.networkName),
            quotedText(b.networkName));
        add(P, "", OLK_TEXT("Messages", "Node Number"), "nodeNumber", std::to_string(a.nodeNumber),
            std::to_string(b.nodeNumber));
        add(P, "", OLK_TEXT("Messages", "Channel"), "channel", numberOrEmpty(w, a.channel),
            numberOrEmpty(w, b.channel));
        add(P, "", OLK_TEXT("Messages", "Transmit Power"), "transmitPower", powerText(w, a.transmitPower),
            powerText(w, b.transmitPower));
        add(P, "", OLK_TEXT("Messages", "Transmit Interval"), "transmitInterval",
            intervalText(w, a.transmitInterval), intervalText(w, b.transmitInterval));
        add(P, "", OLK_TEXT("Messages", "Maximum Retries"), "maxRetries", numberOrEmpty(w, a.maxRetries),
            numberOrEmpty(w, b.maxRetries));
        add(P, "", OLK_TEXT("Messages", "Alarm Delay"), "alarmDelay", alarmDelayText(w, a.alarmDelay),
            alarmDelayText(w, b.alarmDelay));
        // This one flags word is reported as several fields, one for each control on the page, and
        // all of them share the path "interfaceFlags".
        const std::uint32_t fa = a.interfaceFlags, fb = b.interfaceFlags;
        // The bit says that there is no radio, so it is inverted to show "on" when the radio is
        // present.
        add(P, "", OLK_TEXT("Messages", "UHF Radio"), "interfaceFlags", onOff(w, !(fa & NoRadio)),
            onOff(w, !(fb & NoRadio)));
        add(P, "", OLK_TEXT("Messages", "Modem"), "interfaceFlags", modemText(w, fa), modemText(w, fb));
        add(P, "", OLK_TEXT("Messages", "Licence"), "interfaceFlags", licenceText(w, fa), licenceText(w, fb));
        // These bits already have lines of their own. They are masked out of the "Network Flags"
        // value so that a change in one of them is not reported a second time; a new flag with its
        // own line must be added here too.
        constexpr std::uint32_t known = NoRadio | LeasedLine | NoModem | Unlicensed;
        add(P, "", OLK_TEXT("Messages", "Network Flags"), "interfaceFlags",
            platform::formatText("0x%08X", fa & ~known), platform::formatText("0x%08X", fb & ~known));
        add(P, "", OLK_TEXT("Messages", "Pre-Transmit On-Time"), "preTransmitOnTime",
            preTransmitText(w, a.preTransmitOnTime), preTransmitText(w, b.preTransmitOnTime));
        add(P, "", OLK_TEXT("Messages", "Low-power Receiver"), "lowPowerReceiver",
            lowPowerReceiverText(w, a.lowPowerReceiver), lowPowerReceiverText(w, b.lowPowerReceiver));
    }

    void connections(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Connections;
        // The count is compared as stored, even when it lies outside the table's range; the
        // clamped counts further down serve only to read the entries.
        add(P, "", OLK_TEXT("Messages", "Connections Made"), "connectionCount",
            std::to_string(a.connectionCount), std::to_string(b.connectionCount));
        const auto fields = [&](const std::string& item, const std::string& path, const ConnectionEntry& x,
                                const ConnectionEntry& y) {
            add(P, item, OLK_TEXT("Messages", "Input"), path + ".origin",
                nodePoint(x.originNode, x.originType, x.originCard, x.originChannel),
                nodePoint(y.originNode, y.originType, y.originCard, y.originChannel));
            add(P, item, OLK_TEXT("Messages", "Output"), path + ".dest",
                nodePoint(x.destNode, x.destType, x.destCard, x.destChannel),
                nodePoint(y.destNode, y.destType, y.destCard, y.destChannel));
            add(P, item, OLK_TEXT("Messages", "On State Change"), path + ".flags",
                onOff(w, x.flags & StateChange), onOff(w, y.flags & StateChange));
            add(P, item, OLK_TEXT("Messages", "On Interval"), path + ".flags", onOff(w, x.flags & OnInterval),
                onOff(w, y.flags & OnInterval));
            // The other bits have no control of their own: the whole byte shows what changed.
            constexpr std::uint8_t known = StateChange | OnInterval;
            // Valid is one of these other bits, so a connection that becomes invalid is reported
            // here. The call is skipped when they are equal, or else a change of a known flag
            // would appear again inside the whole byte. The condition looks only at the records,
            // which keeps the two walks in step.
            if ((x.flags & ~known) != (y.flags & ~known))
                add(P, item, OLK_TEXT("Messages", "Flags"), path + ".flags", connectionFlagsText(x.flags),
                    connectionFlagsText(y.flags));
            add(P, item, OLK_TEXT("Messages", "Threshold"), path + ".threshold", std::to_string(x.threshold),
                std::to_string(y.threshold));
            add(P, item, OLK_TEXT("Messages", "Mode"), path + ".mode", std::to_string(x.mode),
                std::to_string(y.mode));
            // The option is the same for both walks, so skipping the call leaves their fields
            // aligned.
            if (!options.ignoreAuxValue)
                add(P, item, OLK_TEXT("Messages", "Aux Value"), path + ".auxValue",
                    std::to_string(x.auxValue), std::to_string(y.auxValue));
            add(P, item, OLK_TEXT("Messages", "Reserved"), path + ".reserved",
                bytesText(x.reserved, sizeof x.reserved), bytesText(y.reserved, sizeof y.reserved));
        };
        // The used connections as the connection list would order them.
        const int na = std::clamp(a.connectionCount, 0, kMaxConnections);
        // Clamping keeps the copies below inside the arrays: a count of -1 gives no entries, and
        // one that is too large gives the full table.
        const int nb = std::clamp(b.connectionCount, 0, kMaxConnections);
        std::vector<ConnectionEntry> sa(a.connections, a.connections + na),
            sb(b.connections, b.connections + nb);
        // Copies are sorted, so the records stay untouched and the same connections in another
        // order are no difference. Equal elements keep their record order. The number in
        // "connections[3]" is therefore the place after sorting, not the index in the record.
        std::stable_sort(sa.begin(), sa.end(), connectionLess);
        std::stable_sort(sb.begin(), sb.end(), connectionLess);
        table(P, OLK_TEXT("Messages", "Connection %1"), "connections", sa.data(), na, sb.data(), nb, fields,
              connectionText);
    }

    void routing(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Routing;
        // Primary routes come first, then secondary ones, through the same code with other names
        // and tables. Routes are compared in record order, without sorting, so a changed order
        // does count as a difference.
        for (const bool secondary : {false, true}) {
            const char* item = secondary ? OLK_TEXT("Messages", "Secondary Route %1")
                                         : OLK_TEXT("Messages", "Primary Route %1");
            const char* name = secondary ? "secondaryRoutes" : "primaryRoutes";
            const int ca = std::clamp(secondary ? a.secondaryRouteCount : a.primaryRouteCount, 0, kMaxRoutes);
            const int cb = std::clamp(secondary ? b.secondaryRouteCount : b.primaryRouteCount, 0, kMaxRoutes);
            add(P, "",
                secondary ? OLK_TEXT("Messages", "Secondary Routes") : OLK_TEXT("Messages", "Primary Routes"),
                secondary ? "secondaryRouteCount" : "primaryRouteCount",
                std::to_string(secondary ? a.secondaryRouteCount : a.primaryRouteCount),
                std::to_string(secondary ? b.secondaryRouteCount : b.primaryRouteCount));
            // A destination range, its routing and its metric are compared as separate lines, so a
            // change in one part does not repeat the others.
            const auto fields = [&](const std::string& it, const std::string& path, RouteEntry x,
                                    RouteEntry y) {
                add(P, it, OLK_TEXT("Messages", "Destination"), path + ".routeDestNode",
                    routeDestinationText(w, x), routeDestinationText(w, y));
                add(P, it, OLK_TEXT("Messages", "Routing"), path + ".routeVia", routingText(w, x),
                    routingText(w, y));
                add(P, it, OLK_TEXT("Messages", "Metric"), path + ".routeMetric", metricText(w, x),
                    metricText(w, y));
            };
            table(P, item, name, secondary ? a.secondaryRoutes : a.primaryRoutes, ca,
                  secondary ? b.secondaryRoutes : b.primaryRoutes, cb, fields, routeText);
        }
    }

    void modbus(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Modbus;
        add(P, "", OLK_TEXT("Messages", "Encoding"), "highwayEncoding", encodingText(w, a.highwayEncoding),
            encodingText(w, b.highwayEncoding));
        add(P, "", OLK_TEXT("Messages", "Character Size"), "highwayDataBits",
            dataBitsText(w, a.highwayDataBits), dataBitsText(w, b.highwayDataBits));
        add(P, "", OLK_TEXT("Messages", "Parity"), "highwayParity", parityText(w, a.highwayParity),
            parityText(w, b.highwayParity));
        // The stored value is shown when it is not 0, so a change from one nonzero value to
        // another is reported as well as on and off.
        add(P, "", OLK_TEXT("Messages", "Check Received Parity"), "highwayCheckParity",
            a.highwayCheckParity ? onWithValue(w, a.highwayCheckParity) : onOff(w, false),
            b.highwayCheckParity ? onWithValue(w, b.highwayCheckParity) : onOff(w, false));
    }

    void sms(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Sms;
        const int ca = std::clamp(a.alertCount, 0, kMaxAlerts), cb = std::clamp(b.alertCount, 0, kMaxAlerts);
        add(P, "", OLK_TEXT("Messages", "Alerts Setup"), "alertCount", std::to_string(a.alertCount),
            std::to_string(b.alertCount));
        const auto fields = [&](const std::string& it, const std::string& path, const AlertEntry& x,
                                const AlertEntry& y) {
            add(P, it, OLK_TEXT("Messages", "Endpoint"), path + ".point",
                point(x.pointType, x.pointCard, x.pointChannel),
                point(y.pointType, y.pointCard, y.pointChannel));
            add(P, it, OLK_TEXT("Messages", "Condition"), path + ".condition", conditionText(w, x.condition),
                conditionText(w, y.condition));
            // Each side is formatted with its own unit. A stored 1250 that goes from mA to raw
            // readings is reported as a changed limit too, "12.50" to "1250", beside the changed
            // unit.
            add(P, it, OLK_TEXT("Messages", "Limit"), path + ".limit", alertValueText(w, x.limit, x.unit),
                alertValueText(w, y.limit, y.unit));
            add(P, it, OLK_TEXT("Messages", "Hysteresis"), path + ".hysteresis",
                alertValueText(w, x.hysteresis, x.unit), alertValueText(w, y.hysteresis, y.unit));
            add(P, it, OLK_TEXT("Messages", "Unit"), path + ".unit", alertUnitText(w, x.unit),
                alertUnitText(w, y.unit));
            add(P, it, OLK_TEXT("Messages", "Message"), path + ".messagePage", std::to_string(x.messagePage),
                std::to_string(y.messagePage));
            add(P, it, OLK_TEXT("Messages", "Telephone Number"), path + ".numberPage",
                std::to_string(x.numberPage), std::to_string(y.numberPage));
            // Joins the two reserved areas into one run of bytes so that they make a single line.
            // ry takes its size from rx, and the copies follow the bytes as they lie in memory.
            std::uint8_t rx[sizeof x.reserved1 + sizeof x.reserved2], ry[sizeof rx];
            std::memcpy(rx, x.reserved1, sizeof x.reserved1);
            std::memcpy(rx + sizeof x.reserved1, x.reserved2, sizeof x.reserved2);
            std::memcpy(ry, y.reserved1, sizeof y.reserved1);
            std::memcpy(ry + sizeof y.reserved1, y.reserved2, sizeof y.reserved2);
            add(P, it, OLK_TEXT("Messages", "Reserved"), path + ".reserved", bytesText(rx, sizeof rx),
                bytesText(ry, sizeof ry));
        };
        // Alerts are not sorted, so swapping two of them is reported on both entries.
        table(P, OLK_TEXT("Messages", "Alert %1"), "alerts", a.alerts, ca, b.alerts, cb, fields, alertText);
        // All message and number slots are compared, whether an alert refers to them or not.
        texts(P, OLK_TEXT("Messages", "SMS Message %1"), OLK_TEXT("Messages", "Message Text"), "smsMessages",
              a.smsMessages, b.smsMessages);
        texts(P, OLK_TEXT("Messages", "SMS Telephone Number %1"), OLK_TEXT("Messages", "Telephone Number"),
              "smsNumbers", a.smsNumbers, b.smsNumbers);
    }

    void dialup(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Dialup;
        const int ca = std::clamp(a.dialupCount, 0, kMaxDialups),
                  cb = std::clamp(b.dialupCount, 0, kMaxDialups);
        add(P, "", OLK_TEXT("Messages", "Connections Made"), "dialupCount", std::to_string(a.dialupCount),
            std::to_string(b.dialupCount));
        const auto fields = [&](const std::string& it, const std::string& path, const DialupConnection& x,
                                const DialupConnection& y) {
            add(P, it, OLK_TEXT("Messages", "Local"), path + ".origin",
                point(x.dialOriginType, x.dialOriginCard, x.dialOriginChannel),
                point(y.dialOriginType, y.dialOriginCard, y.dialOriginChannel));
            add(P, it, OLK_TEXT("Messages", "Remote"), path + ".dest",
                nodePoint(x.dialDestNode, x.dialDestType, x.dialDestCard, x.dialDestChannel),
                nodePoint(y.dialDestNode, y.dialDestType, y.dialDestCard, y.dialDestChannel));
            add(P, it, OLK_TEXT("Messages", "Primary / Secondary"), path + ".dialFlags",
                primaryText(w, x.dialFlags), primaryText(w, y.dialFlags));
            add(P, it, OLK_TEXT("Messages", "Telephone Number"), path + ".dialNumber",
                dialNumberText(w, x.dialNumber), dialNumberText(w, y.dialNumber));
            add(P, it, OLK_TEXT("Messages", "Interval"), path + ".dialInterval", everyText(w, x.dialInterval),
                everyText(w, y.dialInterval));
            add(P, it, OLK_TEXT("Messages", "On State Change"), path + ".dialFlags",
                onOff(w, x.dialFlags & OnStateChange), onOff(w, y.dialFlags & OnStateChange));
            add(P, it, OLK_TEXT("Messages", "Threshold"), path + ".dialThreshold",
                std::to_string(x.dialThreshold), std::to_string(y.dialThreshold));
            add(P, it, OLK_TEXT("Messages", "PPM"), path + ".dialPulseRate", std::to_string(x.dialPulseRate),
                std::to_string(y.dialPulseRate));
            add(P, it, OLK_TEXT("Messages", "Pulse to Analog"), path + ".dialFlags",
                onOff(w, x.dialFlags & PulseRate), onOff(w, y.dialFlags & PulseRate));
            add(P, it, OLK_TEXT("Messages", "4mA"), path + ".dialFlags", onOff(w, x.dialFlags & Offset4mA),
                onOff(w, y.dialFlags & Offset4mA));
            // DialValid is not among these, so a change of validity is reported through the whole
            // flags word below. As with the connections, the line appears only when one of the
            // other bits differs.
            constexpr std::uint32_t known = Secondary | OnStateChange | PulseRate | Offset4mA;
            if ((x.dialFlags & ~known) != (y.dialFlags & ~known))
                add(P, it, OLK_TEXT("Messages", "Flags"), path + ".dialFlags",
                    platform::formatText("0x%08X", x.dialFlags), platform::formatText("0x%08X", y.dialFlags));
            add(P, it, OLK_TEXT("Messages", "Reserved"), path + ".reserved",
                bytesText(x.reserved, sizeof x.reserved), bytesText(y.reserved, sizeof y.reserved));
        };
        table(P, OLK_TEXT("Messages", "Dialup Connection %1"), "dialups", a.dialups, ca, b.dialups, cb,
              fields, dialupText);
        // The telephone numbers and the redial values belong to the record as a whole, so they are
        // compared even when neither side has a dialup connection.
        texts(P, OLK_TEXT("Messages", "Dialup Telephone Number %1"), OLK_TEXT("Messages", "Telephone Number"),
              "dialupNumbers", a.dialupNumbers, b.dialupNumbers);
        add(P, "", OLK_TEXT("Messages", "Redial"), "redialAttempts", numberOrEmpty(w, a.redialAttempts),
            numberOrEmpty(w, b.redialAttempts));
        add(P, "", OLK_TEXT("Messages", "Redial Interval"), "redialInterval",
            numberOrEmpty(w, a.redialInterval), numberOrEmpty(w, b.redialInterval));
    }

    void record(const NodeConfig& a, const NodeConfig& b) {
        // Leaves out the whole page; compareReadBack sets this option.
        if (options.ignoreDerivedFields) return;
        const auto P = ConfigPage::Record;
        // The record's own names: no page shows them, so they have no words of a page either.
        const std::pair<const char*, std::int32_t NodeConfig::*> derived[] = {
            {"lastSmsNumber", &NodeConfig::lastSmsNumber},
            {"lastSmsMessage", &NodeConfig::lastSmsMessage},
            {"smsMessageBytes", &NodeConfig::smsMessageBytes},
            {"lastDialupNumber", &NodeConfig::lastDialupNumber},
            {"licensed", &NodeConfig::licensed}};
        // Each pair joins a name with a pointer to the member, so another derived field needs only
        // a new pair. The name serves as label and as path.
        for (const auto& [name, member] : derived)
            add(P, "", name, name, std::to_string(a.*member), std::to_string(b.*member));
    }

    // The order of these calls is the order of the result. Each page is finished before the next
    // begins, and formatDifferencesByPage relies on that for its headings.
    void walk(const NodeConfig& a, const NodeConfig& b) {
        network(a, b);
        connections(a, b);
        routing(a, b);
        modbus(a, b);
        sms(a, b);
        dialup(a, b);
        record(a, b);
    }
};

// All four values must match, and the encoding must be 0 itself: 'A' with the same other values is
// not the default here.
bool isDefaultHighway(const NodeConfig& c) {
    return c.highwayEncoding == 0 && c.highwayDataBits == 8 && c.highwayParity == 'S' &&
           c.highwayCheckParity == 0;
}

} // namespace

const char* configPageLabel(ConfigPage page) {
    switch (page) {
    case ConfigPage::Network:
        return OLK_TEXT("Messages", "Network");
    case ConfigPage::Connections:
        return OLK_TEXT("Messages", "Connections");
    case ConfigPage::Routing:
        return OLK_TEXT("Messages", "Routing");
    case ConfigPage::Modbus:
        return OLK_TEXT("Messages", "Modbus");
    case ConfigPage::Sms:
        return OLK_TEXT("Messages", "SMS");
    case ConfigPage::Dialup:
        return OLK_TEXT("Messages", "Dialup");
    case ConfigPage::Record:
        return OLK_TEXT("Messages", "Record");
    }
    // Reached only by a value that is none of the listed pages.
    return "";
}

std::vector<ConfigDifference> compareConfigs(const NodeConfig& a, const NodeConfig& b,
                                             const CompareOptions& options) {
    std::vector<ConfigDifference> out;
    std::vector<bool> differs;
    const Words english{false}, shown{true};
    // The English walk must run first, as it fills `differs` and `out`, which the second walk
    // reads. The second Comparer is a new object, so its counters start at 0.
    Comparer{options, english, out, differs}.walk(a, b);
    // Equal records end after one walk. The second must get the same records and options, or its
    // calls would no longer match the stored flags.
    if (!out.empty()) Comparer{options, shown, out, differs}.walk(a, b);
    return out;
}

NodeConfig expectedReadBack(const NodeConfig& sent, const NodeConfig& received,
                            const NodeFeatures& features) {
    // Starts as a copy of what was sent; only fields that the node is expected to report
    // differently are changed below. Taking over the received value makes a field compare equal
    // whatever the node reported.
    NodeConfig expected = sent;
    // The editor shows a node's encoding 0 as ASCII and collects 'A'; the download takes either as
    // "no highway values" for a node without a highway.
    const bool noHighwayValues = (expected.highwayEncoding == 0 || expected.highwayEncoding == 'A') &&
                                 expected.highwayDataBits == 8 && expected.highwayParity == 'S' &&
                                 expected.highwayCheckParity == 0;
    if (!features.highway && noHighwayValues) {
        // Nothing of it was sent; such a node reports its own preset.
        expected.highwayEncoding = received.highwayEncoding;
    } else if (!(expected.interfaceFlags & NoModem) &&
               !(isDefaultHighway(expected) && isDefaultHighway(received))) {
        // With a modem configured, an encoding sent as 'R' is expected back as 'C'. Character size
        // and parity keep the values sent, so a change in them is still reported. When both
        // records hold the default, the encoding stays 0.
        expected.highwayEncoding = 'C';
    }
    // A node without a modem keeps no dialup tables and reports no redial values: with nothing in
    // the tables the redial fields had nowhere to go.
    if (!features.dialup && expected.dialupCount == 0 && expected.lastDialupNumber == 0) {
        // The received values are copied in, so the redial fields give no difference. If a dialup
        // connection or number was sent, they stay as sent and are compared.
        expected.redialAttempts = received.redialAttempts;
        expected.redialInterval = received.redialInterval;
    }
    // SMS and low-power values a node cannot keep are refused before anything is sent, so what
    // reaches such a node is empty on both sides.
    return expected;
}

bool holdsHighwayValues(const NodeConfig& config) {
    // Encoding 'A' with 8 bits, parity 'S' and no check counts as holding values here, although
    // expectedReadBack treats it like encoding 0.
    return !isDefaultHighway(config);
}

NodeConfig withUnsentPartsAsNotHeld(const NodeConfig& sent, const NodeFeatures& sentParts) {
    // Each part that was not sent is set to its empty state, so the result describes a node that
    // holds nothing for it. The flags in `sentParts` say what was sent, and the dialup tables are
    // left as they are.
    NodeConfig expected = sent;
    if (!sentParts.highway) {
        // These are the four values isDefaultHighway tests for, so holdsHighwayValues gives false
        // for the result.
        expected.highwayEncoding = 0;
        expected.highwayDataBits = 8;
        expected.highwayParity = 'S';
        expected.highwayCheckParity = 0;
    }
    if (!sentParts.lowPower) {
        // -1 is the "off" value of both fields; 0 would mean a receiver that is on and a time of 0
        // seconds.
        expected.lowPowerReceiver = -1;
        expected.preTransmitOnTime = -1;
    }
    if (!sentParts.sms) {
        // The counts and the tables are cleared together: the comparison goes through every
        // message and number slot regardless of a count, so text left in one would still show up.
        expected.alertCount = 0;
        expected.lastSmsNumber = 0;
        expected.lastSmsMessage = 0;
        expected.smsMessageBytes = 0;
        std::fill(std::begin(expected.alerts), std::end(expected.alerts), AlertEntry{});
        std::memset(expected.smsNumbers, 0, sizeof expected.smsNumbers);
        std::memset(expected.smsMessages, 0, sizeof expected.smsMessages);
    }
    return expected;
}

std::vector<ConfigDifference> compareReadBack(const NodeConfig& sent, const NodeConfig& received,
                                              const NodeFeatures& features) {
    CompareOptions options;
    // The derived fields and the auxiliary value of a connection are left out of this check, so a
    // node may report others without a difference.
    options.ignoreDerivedFields = true;
    options.ignoreAuxValue = true;
    // The adjusted sent record goes in first, so "before" is what was sent and "after" is what
    // came back.
    return compareConfigs(expectedReadBack(sent, received, features), received, options);
}

std::string formatDifference(const ConfigDifference& d) {
    // Uses the path and the English texts, not `shown`, so the line is the same in each language,
    // for example "nodeNumber: 3 -> 4".
    return d.field + ": " + d.before + " -> " + d.after;
}

std::string formatDifferencesByPage(const std::vector<ConfigDifference>& differences) {
    std::string out;
    const ConfigDifference* previous = nullptr;
    for (const ConfigDifference& d : differences) {
        // A heading is written whenever the page changes, so the list must keep its differences
        // grouped by page; a mixed list would repeat headings. An empty list gives an empty text.
        if (!previous || previous->page != d.page) out += std::string(configPageLabel(d.page)) + "\n";
        // Fields outside a table have no item, so their label stands alone; others read like
        // "Connection 2, Mode: 0 -> 1".
        out += "  " + (d.item.empty() ? d.label : d.item + ", " + d.label) + ": " + d.before + " -> " +
               d.after + "\n";
        // Points into the list passed in, which is not changed during the loop, so the pointer
        // stays valid.
        previous = &d;
    }
    return out;
}

} // namespace olk::nodeconf
