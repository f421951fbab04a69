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

namespace olk::nodeconf {
namespace {

constexpr const char* kNone = "(none)";
constexpr const char* kEmpty = "(empty)";
constexpr int kLeasedLineNumber = 255;
constexpr int kFailedVia = 255;

std::string onOff(bool on) {
    return on ? "on" : "off";
}

std::string numberOrEmpty(long v) {
    return v == -1 ? kEmpty : std::to_string(v);
}

// A record text as UTF-8 in quotes (from the node's code page), control characters escaped so that it stays
// on one line.
std::string quotedText(const char* text, std::size_t size) {
    std::string s = "\"";
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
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
template <std::size_t N> std::string quotedText(const char (&field)[N]) {
    return quotedText(field, N);
}

std::string letter(char c) {
    return c == 0 ? std::string(kNone) : std::string(1, c);
}

std::string point(char type, int card, int channel) {
    return platform::formatText("%c%d.%d", type ? type : '?', card, channel);
}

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
std::string intervalText(std::int32_t seconds) {
    if (seconds == -1) return kEmpty;
    const std::string typed = formatInterval(seconds);
    return typed.find_first_of("hms") == std::string::npos ? typed + " minutes" : typed;
}

std::string powerText(std::int32_t mw) {
    return mw == -1 ? std::string(kEmpty) : std::to_string(mw) + " mW";
}

std::string alarmDelayText(std::int32_t seconds) {
    if (seconds == -1) return kEmpty;
    return seconds % 60 == 0 ? platform::formatText("%ld minutes", static_cast<long>(seconds / 60))
                             : platform::formatText("%ld seconds", static_cast<long>(seconds));
}

std::string modemText(std::uint32_t flags) {
    if (flags & NoModem) return "none";
    return flags & LeasedLine ? "Leased Line Modem" : "Dialup / GSM Modem";
}

std::string encodingText(char e) {
    if (e == 'R') return "RTU";
    if (e == 'A') return "ASCII";
    return e == 0 ? std::string(kNone) : "'" + std::string(1, e) + "'";
}

std::string dataBitsText(int bits) {
    if (bits == 8) return "Eight Bit";
    if (bits == 7) return "Seven Bit";
    return std::to_string(bits);
}

std::string parityText(char p) {
    switch (p) {
    case 'E':
        return "Even Parity";
    case 'O':
        return "Odd Parity";
    case 'M':
        return "Mark Parity";
    case 'S':
        return "Space Parity";
    default:
        return "'" + letter(p) + "'";
    }
}

std::string lowPowerReceiverText(std::int32_t v) {
    if (v == -1) return "off";
    return v == 0 ? std::string("on") : platform::formatText("on (%ld)", static_cast<long>(v));
}

std::string preTransmitText(std::int32_t v) {
    return v == -1 ? std::string("off") : platform::formatText("%ld seconds", static_cast<long>(v));
}

// ---- entries ----------------------------------------------------------------------------------

std::string connectionFlagsText(std::uint8_t flags) {
    return platform::formatText("0x%02X", flags);
}

std::string connectionText(const ConnectionEntry& e) {
    std::string s = point(e.originType, e.originCard, e.originChannel) + " to " +
                    nodePoint(e.destNode, e.destType, e.destCard, e.destChannel);
    if (e.flags & StateChange)
        s += platform::formatText(", on state change (threshold %u)", static_cast<unsigned>(e.threshold));
    if (e.flags & OnInterval) s += ", on interval";
    if (e.mode == ModePulseRate || e.mode == ModePulseRateOffset)
        s += platform::formatText(", up to %u PPM%s", static_cast<unsigned>(e.threshold),
                                  e.mode == ModePulseRateOffset ? " with offset" : "");
    if (!(e.flags & Valid)) s += " (invalid)";
    return s;
}

std::string routeDestinationText(RouteEntry r) {
    if (routeDestNode(r) == 0 && routeLastNode(r) == 0) return "[Any]";
    if (routeLastNode(r) != routeDestNode(r))
        return platform::formatText("%u..%u", routeDestNode(r), routeLastNode(r));
    return std::to_string(routeDestNode(r));
}

std::string routingText(RouteEntry r) {
    if (isLineRoute(r))
        return routeVia(r) ? platform::formatText("Telephone %u", routeVia(r)) : "Leased Line";
    if (routeVia(r) == 0) return "[Direct]";
    if (routeVia(r) == kFailedVia) return "[FAIL]";
    return platform::formatText("Repeater Node %u", routeVia(r));
}

std::string metricText(RouteEntry r) {
    return routeMetric(r) ? std::to_string(routeMetric(r) - 1) : std::string(kNone);
}

std::string routeText(RouteEntry r) {
    std::string s = routeDestinationText(r) + " " + routingText(r);
    if (routeMetric(r)) s += " metric " + metricText(r);
    return s;
}

std::string conditionText(int condition) {
    const std::string_view t = alertConditionText(condition);
    return t.empty() ? platform::formatText("condition %d", condition) : std::string(t);
}

std::string alertUnitText(int unit) {
    switch (unit) {
    case AlertUnitMilliamps:
        return "mA";
    case AlertUnitVolts:
        return "V";
    case AlertUnitPercent:
        return "% FSD";
    case AlertUnitRaw:
        return "/4096";
    case AlertUnitNone:
        return kNone;
    default:
        return platform::formatText("unit %d", unit);
    }
}

std::string alertValueText(std::uint16_t raw, int unit) {
    if (raw == 0xFFFF) return kNone;
    if (unit == AlertUnitRaw || unit == AlertUnitNone) return std::to_string(raw);
    return platform::formatText("%u.%02u", raw / 100u, raw % 100u);
}

std::string alertText(const AlertEntry& a) {
    std::string s =
        "If " + point(a.pointType, a.pointCard, a.pointChannel) + " " + conditionText(a.condition);
    if (a.limit != 0xFFFF) s += " " + alertValueText(a.limit, a.unit) + " " + alertUnitText(a.unit);
    return s + platform::formatText(", send message %d to number %d", a.messagePage, a.numberPage);
}

std::string dialNumberText(int n) {
    if (n == kLeasedLineNumber) return "Leased Line";
    return n == 0 ? std::string(kNone) : std::to_string(n);
}

std::string dialupText(const DialupConnection& d) {
    std::string s = point(d.dialOriginType, d.dialOriginCard, d.dialOriginChannel) + " to " +
                    nodePoint(d.dialDestNode, d.dialDestType, d.dialDestCard, d.dialDestChannel);
    if (d.dialFlags & Secondary)
        s += ", Secondary";
    else
        s += ", number " + dialNumberText(d.dialNumber);
    if (d.dialInterval) s += platform::formatText(", every %u mn", d.dialInterval);
    if (d.dialFlags & OnStateChange) s += ", on state change";
    if (!(d.dialFlags & DialValid)) s += " (invalid)";
    return s;
}

// ---- the walk ---------------------------------------------------------------------------------

struct Comparer {
    const CompareOptions& options;
    std::vector<ConfigDifference> out;

    void add(ConfigPage page, std::string item, std::string label, std::string field, std::string before,
             std::string after) {
        if (before == after) return;
        out.push_back(
            {page, std::move(item), std::move(label), std::move(field), std::move(before), std::move(after)});
    }

    // A table: entries both have are compared field by field, the rest named whole.
    template <typename Entry, typename Fields, typename Whole>
    void table(ConfigPage page, const char* itemName, const char* fieldName, const Entry* a, int countA,
               const Entry* b, int countB, Fields fields, Whole whole) {
        const int n = std::max(countA, countB);
        for (int i = 0; i < n; ++i) {
            const std::string item = std::string(itemName) + " " + std::to_string(i + 1);
            const std::string path = std::string(fieldName) + "[" + std::to_string(i + 1) + "]";
            if (i >= countA)
                add(page, item, "Entry", path, kNone, whole(b[i]));
            else if (i >= countB)
                add(page, item, "Entry", path, whole(a[i]), kNone);
            else
                fields(item, path, a[i], b[i]);
        }
    }

    template <std::size_t Count, std::size_t Size>
    void texts(ConfigPage page, const char* itemName, const char* label, const char* fieldName,
               const char (&a)[Count][Size], const char (&b)[Count][Size]) {
        for (std::size_t i = 0; i < Count; ++i)
            add(page, std::string(itemName) + " " + std::to_string(i + 1), label,
                std::string(fieldName) + "[" + std::to_string(i + 1) + "]", quotedText(a[i]),
                quotedText(b[i]));
    }

    void network(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Network;
        add(P, "", "Network Name", "networkName", quotedText(a.networkName), quotedText(b.networkName));
        add(P, "", "Node Number", "nodeNumber", std::to_string(a.nodeNumber), std::to_string(b.nodeNumber));
        add(P, "", "Channel", "channel", numberOrEmpty(a.channel), numberOrEmpty(b.channel));
        add(P, "", "Transmit Power", "transmitPower", powerText(a.transmitPower), powerText(b.transmitPower));
        add(P, "", "Transmit Interval", "transmitInterval", intervalText(a.transmitInterval),
            intervalText(b.transmitInterval));
        add(P, "", "Maximum Retries", "maxRetries", numberOrEmpty(a.maxRetries), numberOrEmpty(b.maxRetries));
        add(P, "", "Alarm Delay", "alarmDelay", alarmDelayText(a.alarmDelay), alarmDelayText(b.alarmDelay));
        const std::uint32_t fa = a.interfaceFlags, fb = b.interfaceFlags;
        add(P, "", "UHF Radio", "interfaceFlags", onOff(!(fa & NoRadio)), onOff(!(fb & NoRadio)));
        add(P, "", "Modem", "interfaceFlags", modemText(fa), modemText(fb));
        add(P, "", "Licence", "interfaceFlags", fa & Unlicensed ? "Unlicenced" : "Licenced",
            fb & Unlicensed ? "Unlicenced" : "Licenced");
        constexpr std::uint32_t known = NoRadio | LeasedLine | NoModem | Unlicensed;
        add(P, "", "Network Flags", "interfaceFlags", platform::formatText("0x%08X", fa & ~known),
            platform::formatText("0x%08X", fb & ~known));
        add(P, "", "Pre-Transmit On-Time", "preTransmitOnTime", preTransmitText(a.preTransmitOnTime),
            preTransmitText(b.preTransmitOnTime));
        add(P, "", "Low-power Receiver", "lowPowerReceiver", lowPowerReceiverText(a.lowPowerReceiver),
            lowPowerReceiverText(b.lowPowerReceiver));
    }

    void connections(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Connections;
        add(P, "", "Connections Made", "connectionCount", std::to_string(a.connectionCount),
            std::to_string(b.connectionCount));
        const auto fields = [&](const std::string& item, const std::string& path, const ConnectionEntry& x,
                                const ConnectionEntry& y) {
            add(P, item, "Input", path + ".origin",
                nodePoint(x.originNode, x.originType, x.originCard, x.originChannel),
                nodePoint(y.originNode, y.originType, y.originCard, y.originChannel));
            add(P, item, "Output", path + ".dest",
                nodePoint(x.destNode, x.destType, x.destCard, x.destChannel),
                nodePoint(y.destNode, y.destType, y.destCard, y.destChannel));
            add(P, item, "On State Change", path + ".flags", onOff(x.flags & StateChange),
                onOff(y.flags & StateChange));
            add(P, item, "On Interval", path + ".flags", onOff(x.flags & OnInterval),
                onOff(y.flags & OnInterval));
            // The other bits have no control of their own: the whole byte shows what changed.
            constexpr std::uint8_t known = StateChange | OnInterval;
            if ((x.flags & ~known) != (y.flags & ~known))
                add(P, item, "Flags", path + ".flags", connectionFlagsText(x.flags),
                    connectionFlagsText(y.flags));
            add(P, item, "Threshold", path + ".threshold", std::to_string(x.threshold),
                std::to_string(y.threshold));
            add(P, item, "Mode", path + ".mode", std::to_string(x.mode), std::to_string(y.mode));
            if (!options.ignoreAuxValue)
                add(P, item, "Aux Value", path + ".auxValue", std::to_string(x.auxValue),
                    std::to_string(y.auxValue));
            add(P, item, "Reserved", path + ".reserved", bytesText(x.reserved, sizeof x.reserved),
                bytesText(y.reserved, sizeof y.reserved));
        };
        // The used connections as the connection list would order them.
        const int na = std::clamp(a.connectionCount, 0, kMaxConnections);
        const int nb = std::clamp(b.connectionCount, 0, kMaxConnections);
        std::vector<ConnectionEntry> sa(a.connections, a.connections + na),
            sb(b.connections, b.connections + nb);
        std::stable_sort(sa.begin(), sa.end(), connectionLess);
        std::stable_sort(sb.begin(), sb.end(), connectionLess);
        table(P, "Connection", "connections", sa.data(), na, sb.data(), nb, fields, connectionText);
    }

    void routing(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Routing;
        for (const bool secondary : {false, true}) {
            const char* item = secondary ? "Secondary Route" : "Primary Route";
            const char* name = secondary ? "secondaryRoutes" : "primaryRoutes";
            const int ca = std::clamp(secondary ? a.secondaryRouteCount : a.primaryRouteCount, 0, kMaxRoutes);
            const int cb = std::clamp(secondary ? b.secondaryRouteCount : b.primaryRouteCount, 0, kMaxRoutes);
            add(P, "", secondary ? "Secondary Routes" : "Primary Routes",
                secondary ? "secondaryRouteCount" : "primaryRouteCount",
                std::to_string(secondary ? a.secondaryRouteCount : a.primaryRouteCount),
                std::to_string(secondary ? b.secondaryRouteCount : b.primaryRouteCount));
            const auto fields = [&](const std::string& it, const std::string& path, RouteEntry x,
                                    RouteEntry y) {
                add(P, it, "Destination", path + ".routeDestNode", routeDestinationText(x),
                    routeDestinationText(y));
                add(P, it, "Routing", path + ".routeVia", routingText(x), routingText(y));
                add(P, it, "Metric", path + ".routeMetric", metricText(x), metricText(y));
            };
            table(P, item, name, secondary ? a.secondaryRoutes : a.primaryRoutes, ca,
                  secondary ? b.secondaryRoutes : b.primaryRoutes, cb, fields, routeText);
        }
    }

    void modbus(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Modbus;
        add(P, "", "Encoding", "highwayEncoding", encodingText(a.highwayEncoding),
            encodingText(b.highwayEncoding));
        add(P, "", "Character Size", "highwayDataBits", dataBitsText(a.highwayDataBits),
            dataBitsText(b.highwayDataBits));
        add(P, "", "Parity", "highwayParity", parityText(a.highwayParity), parityText(b.highwayParity));
        add(P, "", "Check Received Parity", "highwayCheckParity",
            a.highwayCheckParity ? platform::formatText("on (%d)", a.highwayCheckParity) : "off",
            b.highwayCheckParity ? platform::formatText("on (%d)", b.highwayCheckParity) : "off");
    }

    void sms(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Sms;
        const int ca = std::clamp(a.alertCount, 0, kMaxAlerts), cb = std::clamp(b.alertCount, 0, kMaxAlerts);
        add(P, "", "Alerts Setup", "alertCount", std::to_string(a.alertCount), std::to_string(b.alertCount));
        const auto fields = [&](const std::string& it, const std::string& path, const AlertEntry& x,
                                const AlertEntry& y) {
            add(P, it, "Endpoint", path + ".point", point(x.pointType, x.pointCard, x.pointChannel),
                point(y.pointType, y.pointCard, y.pointChannel));
            add(P, it, "Condition", path + ".condition", conditionText(x.condition),
                conditionText(y.condition));
            add(P, it, "Limit", path + ".limit", alertValueText(x.limit, x.unit),
                alertValueText(y.limit, y.unit));
            add(P, it, "Hysteresis", path + ".hysteresis", alertValueText(x.hysteresis, x.unit),
                alertValueText(y.hysteresis, y.unit));
            add(P, it, "Unit", path + ".unit", alertUnitText(x.unit), alertUnitText(y.unit));
            add(P, it, "Message", path + ".messagePage", std::to_string(x.messagePage),
                std::to_string(y.messagePage));
            add(P, it, "Telephone Number", path + ".numberPage", std::to_string(x.numberPage),
                std::to_string(y.numberPage));
            std::uint8_t rx[sizeof x.reserved1 + sizeof x.reserved2], ry[sizeof rx];
            std::memcpy(rx, x.reserved1, sizeof x.reserved1);
            std::memcpy(rx + sizeof x.reserved1, x.reserved2, sizeof x.reserved2);
            std::memcpy(ry, y.reserved1, sizeof y.reserved1);
            std::memcpy(ry + sizeof y.reserved1, y.reserved2, sizeof y.reserved2);
            add(P, it, "Reserved", path + ".reserved", bytesText(rx, sizeof rx), bytesText(ry, sizeof ry));
        };
        table(P, "Alert", "alerts", a.alerts, ca, b.alerts, cb, fields, alertText);
        texts(P, "SMS Message", "Message Text", "smsMessages", a.smsMessages, b.smsMessages);
        texts(P, "SMS Telephone Number", "Telephone Number", "smsNumbers", a.smsNumbers, b.smsNumbers);
    }

    void dialup(const NodeConfig& a, const NodeConfig& b) {
        const auto P = ConfigPage::Dialup;
        const int ca = std::clamp(a.dialupCount, 0, kMaxDialups),
                  cb = std::clamp(b.dialupCount, 0, kMaxDialups);
        add(P, "", "Connections Made", "dialupCount", std::to_string(a.dialupCount),
            std::to_string(b.dialupCount));
        const auto fields = [&](const std::string& it, const std::string& path, const DialupConnection& x,
                                const DialupConnection& y) {
            add(P, it, "Local", path + ".origin",
                point(x.dialOriginType, x.dialOriginCard, x.dialOriginChannel),
                point(y.dialOriginType, y.dialOriginCard, y.dialOriginChannel));
            add(P, it, "Remote", path + ".dest",
                nodePoint(x.dialDestNode, x.dialDestType, x.dialDestCard, x.dialDestChannel),
                nodePoint(y.dialDestNode, y.dialDestType, y.dialDestCard, y.dialDestChannel));
            add(P, it, "Primary / Secondary", path + ".dialFlags",
                x.dialFlags & Secondary ? "Secondary" : "Primary",
                y.dialFlags & Secondary ? "Secondary" : "Primary");
            add(P, it, "Telephone Number", path + ".dialNumber", dialNumberText(x.dialNumber),
                dialNumberText(y.dialNumber));
            add(P, it, "Interval", path + ".dialInterval", platform::formatText("%u mn", x.dialInterval),
                platform::formatText("%u mn", y.dialInterval));
            add(P, it, "On State Change", path + ".dialFlags", onOff(x.dialFlags & OnStateChange),
                onOff(y.dialFlags & OnStateChange));
            add(P, it, "Threshold", path + ".dialThreshold", std::to_string(x.dialThreshold),
                std::to_string(y.dialThreshold));
            add(P, it, "PPM", path + ".dialPulseRate", std::to_string(x.dialPulseRate),
                std::to_string(y.dialPulseRate));
            add(P, it, "Pulse to Analog", path + ".dialFlags", onOff(x.dialFlags & PulseRate),
                onOff(y.dialFlags & PulseRate));
            add(P, it, "4mA", path + ".dialFlags", onOff(x.dialFlags & Offset4mA),
                onOff(y.dialFlags & Offset4mA));
            constexpr std::uint32_t known = Secondary | OnStateChange | PulseRate | Offset4mA;
            if ((x.dialFlags & ~known) != (y.dialFlags & ~known))
                add(P, it, "Flags", path + ".dialFlags", platform::formatText("0x%08X", x.dialFlags),
                    platform::formatText("0x%08X", y.dialFlags));
            add(P, it, "Reserved", path + ".reserved", bytesText(x.reserved, sizeof x.reserved),
                bytesText(y.reserved, sizeof y.reserved));
        };
        table(P, "Dialup Connection", "dialups", a.dialups, ca, b.dialups, cb, fields, dialupText);
        texts(P, "Dialup Telephone Number", "Telephone Number", "dialupNumbers", a.dialupNumbers,
              b.dialupNumbers);
        add(P, "", "Redial", "redialAttempts", numberOrEmpty(a.redialAttempts),
            numberOrEmpty(b.redialAttempts));
        add(P, "", "Redial Interval", "redialInterval", numberOrEmpty(a.redialInterval),
            numberOrEmpty(b.redialInterval));
    }

    void record(const NodeConfig& a, const NodeConfig& b) {
        if (options.ignoreDerivedFields) return;
        const auto P = ConfigPage::Record;
        const std::pair<const char*, std::int32_t NodeConfig::*> derived[] = {
            {"lastSmsNumber", &NodeConfig::lastSmsNumber},
            {"lastSmsMessage", &NodeConfig::lastSmsMessage},
            {"smsMessageBytes", &NodeConfig::smsMessageBytes},
            {"lastDialupNumber", &NodeConfig::lastDialupNumber},
            {"licensed", &NodeConfig::licensed}};
        for (const auto& [name, member] : derived)
            add(P, "", name, name, std::to_string(a.*member), std::to_string(b.*member));
    }
};

bool isDefaultHighway(const NodeConfig& c) {
    return c.highwayEncoding == 0 && c.highwayDataBits == 8 && c.highwayParity == 'S' &&
           c.highwayCheckParity == 0;
}

} // namespace

const char* configPageLabel(ConfigPage page) {
    switch (page) {
    case ConfigPage::Network:
        return "Network";
    case ConfigPage::Connections:
        return "Connections";
    case ConfigPage::Routing:
        return "Routing";
    case ConfigPage::Modbus:
        return "Modbus";
    case ConfigPage::Sms:
        return "SMS";
    case ConfigPage::Dialup:
        return "Dialup";
    case ConfigPage::Record:
        return "Record";
    }
    return "";
}

std::vector<ConfigDifference> compareConfigs(const NodeConfig& a, const NodeConfig& b,
                                             const CompareOptions& options) {
    Comparer c{options, {}};
    c.network(a, b);
    c.connections(a, b);
    c.routing(a, b);
    c.modbus(a, b);
    c.sms(a, b);
    c.dialup(a, b);
    c.record(a, b);
    return c.out;
}

NodeConfig expectedReadBack(const NodeConfig& sent, const NodeConfig& received,
                            const NodeFeatures& features) {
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
        expected.highwayEncoding = 'C';
    }
    // A node without a modem keeps no dialup tables and reports no redial values: with nothing in
    // the tables the redial fields had nowhere to go.
    if (!features.dialup && expected.dialupCount == 0 && expected.lastDialupNumber == 0) {
        expected.redialAttempts = received.redialAttempts;
        expected.redialInterval = received.redialInterval;
    }
    // SMS and low-power values a node cannot keep are refused before anything is sent, so what
    // reaches such a node is empty on both sides.
    return expected;
}

bool holdsHighwayValues(const NodeConfig& config) {
    return !isDefaultHighway(config);
}

NodeConfig withUnsentPartsAsNotHeld(const NodeConfig& sent, const NodeFeatures& sentParts) {
    NodeConfig expected = sent;
    if (!sentParts.highway) {
        expected.highwayEncoding = 0;
        expected.highwayDataBits = 8;
        expected.highwayParity = 'S';
        expected.highwayCheckParity = 0;
    }
    if (!sentParts.lowPower) {
        expected.lowPowerReceiver = -1;
        expected.preTransmitOnTime = -1;
    }
    if (!sentParts.sms) {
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
    options.ignoreDerivedFields = true;
    options.ignoreAuxValue = true;
    return compareConfigs(expectedReadBack(sent, received, features), received, options);
}

std::string formatDifference(const ConfigDifference& d) {
    return d.field + ": " + d.before + " -> " + d.after;
}

std::string formatDifferencesByPage(const std::vector<ConfigDifference>& differences) {
    std::string out;
    const ConfigDifference* previous = nullptr;
    for (const ConfigDifference& d : differences) {
        if (!previous || previous->page != d.page) out += std::string(configPageLabel(d.page)) + "\n";
        out += "  " + (d.item.empty() ? d.label : d.item + ", " + d.label) + ": " + d.before + " -> " +
               d.after + "\n";
        previous = &d;
    }
    return out;
}

} // namespace olk::nodeconf
