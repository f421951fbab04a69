#include "cli/ConfigText.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "cli/ConfigJson.h"
#include "nodeconf/AlertOps.h"
#include "nodeconf/CodePage.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/FieldParsing.h"
#include "nodeconf/RouteOps.h"
#include "platform/TextFormat.h"

namespace olk::cli {
namespace {

using namespace olk::nodeconf;

// A zero letter printed with %c would end the buffer early and lose the card and channel after it.
// With the '?' a zero letter, card 1, channel 2 reads "?1.2".
char shown(char letter) {
    return letter ? letter : '?';
}

// Letter as stored (lower case input, upper case output), card, channel.
std::string point(char letter, int card, int channel) {
    return platform::formatText("%c%d.%d", shown(letter), card, channel);
}

std::string notSet() {
    return "-";
}

std::string interval(std::int32_t seconds) {
    if (seconds == -1) return notSet();
    return formatInterval(seconds) + platform::formatText(" (%ld s)", static_cast<long>(seconds));
}

std::string number(std::int32_t v) {
    return v == -1 ? notSet() : std::to_string(v);
}

// Alert values carry two decimals for mA, V and %; raw readings are whole numbers.
std::string alertValue(int value, int unit) {
    switch (unit) {
    case AlertUnitMilliamps:
        return platform::formatText("%d.%02d mA", value / 100, value % 100);
    case AlertUnitVolts:
        return platform::formatText("%d.%02d V", value / 100, value % 100);
    case AlertUnitPercent:
        return platform::formatText("%d.%02d %%", value / 100, value % 100);
    case AlertUnitRaw:
        return platform::formatText("%d (raw)", value);
    default:
        return std::to_string(value);
    }
}

// Either setting alone is enough to count as low-power operation; both use -1 for off.
bool lowPowerSelected(const NodeConfig& c) {
    return c.preTransmitOnTime != -1 || c.lowPowerReceiver != -1;
}

// Values line up after two spaces and a label field of 24 characters. A label of 24 characters or
// more gets no padding, so nothing would separate it from its value.
void line(std::ostringstream& out, const char* label, const std::string& value) {
    out << "  " << label;
    for (std::size_t n = std::strlen(label); n < 24; ++n)
        out << ' ';
    out << value << '\n';
}

// Negative counts are treated like zero, because the entry loops print nothing for them either.
void none(std::ostringstream& out, std::int32_t count) {
    if (count <= 0) out << "  (none)\n";
}

// A record text for the terminal: UTF-8, with line breaks, quotes and other control characters
// written as escapes so that every text stays on its own line.
std::string printable(const char* text, std::size_t size) {
    std::string escaped;
    for (std::size_t i = 0; i < size && text[i] != 0; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '"' || c == '\\')
            escaped += std::string("\\") + static_cast<char>(c);
        else if (nodeconf::isControlByte(c))
            escaped += platform::formatText("\\x%02X", c);
        else
            escaped += static_cast<char>(c);
    }
    return nodeconf::recordTextToUtf8(escaped);
}

template <std::size_t Count, std::size_t Size>
void texts(std::ostringstream& out, const char* title, const char (&table)[Count][Size], bool quoted) {
    out << '\n' << title << '\n';
    bool any = false;
    for (std::size_t i = 0; i < Count; ++i) {
        const std::string t = printable(table[i], Size);
        if (t.empty()) continue;
        any = true;
        out << platform::formatText("  %2zu: ", i + 1) << (quoted ? "\"" + t + "\"" : t) << '\n';
    }
    if (!any) out << "  (none)\n";
}

// NoRadio and NoModem are negative flags, so a value of 0 reads "UHF radio (licensed), dialup/GSM
// modem". LeasedLine is tested before NoModem and wins when both are set.
std::string interfaces(const NodeConfig& c) {
    std::string s = c.interfaceFlags & NoRadio ? "no radio" : "UHF radio";
    if (!(c.interfaceFlags & NoRadio)) s += c.interfaceFlags & Unlicensed ? " (unlicensed)" : " (licensed)";
    if (c.interfaceFlags & LeasedLine)
        s += ", leased line modem";
    else if (!(c.interfaceFlags & NoModem))
        s += ", dialup/GSM modem";
    else
        s += ", no modem";
    return s;
}

std::string highway(const NodeConfig& c) {
    std::string s = c.highwayEncoding == 'R'   ? "RTU"
                    : c.highwayEncoding == 'A' ? "ASCII"
                                               : platform::formatText("'%c'", shown(c.highwayEncoding));
    // Only a seven-bit character carries a parity bit; with eight bits the parity choice is
    // greyed out in the editor and means nothing to the node.
    if (c.highwayDataBits != 7)
        return s + platform::formatText(", %d data bits, no parity", c.highwayDataBits);
    s += ", 7 data bits, ";
    switch (c.highwayParity) {
    case 'E':
        s += "even parity";
        break;
    case 'O':
        s += "odd parity";
        break;
    case 'M':
        s += "mark parity";
        break;
    case 'S':
        s += "space parity";
        break;
    default:
        s += platform::formatText("parity '%c'", shown(c.highwayParity));
        break;
    }
    s += c.highwayCheckParity ? ", received parity checked" : ", received parity not checked";
    return s;
}

} // namespace

std::string describeConnection(const ConnectionEntry& e, bool lowPower) {
    std::string s = point(e.originType, e.originCard, e.originChannel) + " -> ";
    if (e.destNode) s += std::to_string(e.destNode);
    s += point(e.destType, e.destCard, e.destChannel);
    if (!isValid(e)) s += "  (invalid)";
    std::string when;
    auto add = [&](const std::string& part) { when += (when.empty() ? "" : ", ") + part; };
    const char origin = static_cast<char>(e.originType | 0x20);
    if (hasStateChange(e)) {
        std::string sc = "on state change";
        if (origin == 'a')
            sc += platform::formatText(" of %u%%", static_cast<unsigned>(e.threshold));
        else if (origin == 'p')
            sc += platform::formatText(" of %u pulses", static_cast<unsigned>(e.threshold));
        if (lowPower && !isLocalDigitalCard0(e)) sc += " (not detected in low-power operation)";
        add(sc);
    }
    if (hasOnInterval(e)) add("on interval");
    if (e.mode == ModePulseRate || e.mode == ModePulseRateOffset)
        add(platform::formatText("up to %u pulses/min", static_cast<unsigned>(e.threshold)) +
            (e.mode == ModePulseRateOffset ? " with 4 mA offset" : ""));
    else if (e.mode != 0)
        add(platform::formatText("mode %d", e.mode));
    return s + "  " + (when.empty() ? "no transmit conditions" : when);
}

std::string describeRoute(RouteEntry r) {
    std::string s = routeDestNode(r) ? std::to_string(routeDestNode(r)) : "[Any]";
    if (routeDestNode(r) && routeLastNode(r) != routeDestNode(r))
        s += platform::formatText("..%u", routeLastNode(r));
    s += "  ";
    if (!isLineRoute(r))
        s += routeVia(r) == 0     ? "[Direct]"
             : routeVia(r) == 255 ? "[FAIL]"
                                  : platform::formatText("via repeater %u", routeVia(r));
    else
        s += routeVia(r) ? platform::formatText("by telephone number %u", routeVia(r)) : "by leased line";
    if (routeMetric(r)) s += platform::formatText("  metric %u", routeMetric(r) - 1);
    return s;
}

std::string describeAlert(const AlertEntry& a) {
    std::string s = "If " + point(a.pointType, a.pointCard, a.pointChannel) + " ";
    const std::string_view condition = alertConditionText(a.condition);
    s += condition.empty() ? platform::formatText("meets condition %d", a.condition) : std::string(condition);
    const int limit = alertLimit(a);
    const int hysteresis = alertHysteresis(a);
    if (limit != -1) s += " " + alertValue(limit, a.unit);
    s += platform::formatText(" send message %d to number %d", a.messagePage, a.numberPage);
    if (limit != -1 && hysteresis != -1) s += " (resets at " + alertValue(hysteresis, a.unit) + ")";
    return s;
}

std::string describeDialup(const DialupConnection& d) {
    if (!isDialValid(d)) return "-- Invalid --";
    std::string s = isDialSecondary(d) ? "+ " : "";
    s += point(d.dialOriginType, d.dialOriginCard, d.dialOriginChannel) + " -> ";
    // The remote end in endpoint notation, as the connections show theirs ("9A1.1").
    if (d.dialDestNode) s += std::to_string(d.dialDestNode);
    s += point(d.dialDestType, d.dialDestCard, d.dialDestChannel);
    if (hasDialPulseRate(d))
        s += platform::formatText(" (%d)%s", d.dialPulseRate, hasDialOffset4mA(d) ? "+" : "");
    if (d.dialNumber == kLeasedLineNumber)
        s += "  leased line";
    else if (d.dialNumber)
        s += platform::formatText("  telephone number %d", d.dialNumber);
    if (d.dialInterval) {
        const int h = d.dialInterval / 60, m = d.dialInterval % 60;
        s += "  every " + (h && m ? platform::formatText("%dh%02d", h, m)
                           : h    ? platform::formatText("%dh", h)
                                  : platform::formatText("%dmn", m));
    }
    if (hasDialStateChange(d)) {
        s += "  on change";
        if (d.dialThreshold)
            s += platform::formatText(" by %d%s", d.dialThreshold, isDialInPercent(d) ? "%" : "");
    }
    // A secondary connection has no number of its own: it goes with the one above it.
    if (isDialSecondary(d)) s += "  (secondary)";
    return s;
}

std::string describeConfig(const NodeConfig& c) {
    std::ostringstream out;
    out << "Network\n";
    line(out, "Network name:", printable(c.networkName, sizeof c.networkName));
    line(out, "Node number:", std::to_string(c.nodeNumber));
    line(out, "Interfaces:", interfaces(c));
    line(out, "Channel:", number(c.channel));
    line(out, "Transmit power:", c.transmitPower == -1 ? notSet() : std::to_string(c.transmitPower) + " mW");
    line(out, "Maximum retries:", number(c.maxRetries));
    line(out, "Transmit interval:", interval(c.transmitInterval));
    line(out, "Alarm delay:", c.alarmDelay == -1 ? "off" : interval(c.alarmDelay));
    line(out, "Pre-transmit on-time:",
         c.preTransmitOnTime == -1 ? "off" : platform::formatText("%d s", c.preTransmitOnTime));
    line(out, "Low-power receiver:", c.lowPowerReceiver == -1 ? "off" : "on");
    line(out, "Serial data highway:", highway(c));

    const bool lowPower = lowPowerSelected(c);
    out << '\n' << platform::formatText("Connections (%d)", c.connectionCount) << '\n';
    for (int i = 0; i < c.connectionCount && i < kMaxConnections; ++i)
        out << platform::formatText("  %3d. ", i + 1) << describeConnection(c.connections[i], lowPower)
            << '\n';
    none(out, c.connectionCount);

    const RouteEntry* tables[2] = {c.primaryRoutes, c.secondaryRoutes};
    const std::int32_t counts[2] = {c.primaryRouteCount, c.secondaryRouteCount};
    const char* titles[2] = {"Primary routing", "Secondary routing"};
    for (int t = 0; t < 2; ++t) {
        out << '\n' << platform::formatText("%s (%d)", titles[t], counts[t]) << '\n';
        for (int i = 0; i < counts[t] && i < kMaxRoutes; ++i)
            out << platform::formatText("  %3d. ", i + 1) << describeRoute(tables[t][i]) << '\n';
        none(out, counts[t]);
    }

    out << '\n' << platform::formatText("Alerts (%d)", c.alertCount) << '\n';
    for (int i = 0; i < c.alertCount && i < kMaxAlerts; ++i)
        out << platform::formatText("  %3d. ", i + 1) << describeAlert(c.alerts[i]) << '\n';
    none(out, c.alertCount);

    out << '\n' << platform::formatText("Dialup connections (%d)", c.dialupCount) << '\n';
    for (int i = 0; i < c.dialupCount && i < kMaxDialups; ++i)
        out << platform::formatText("  %3d. ", i + 1) << describeDialup(c.dialups[i]) << '\n';
    none(out, c.dialupCount);
    line(out, "Redial attempts:", number(c.redialAttempts));
    // The editor takes the redial interval as plain seconds, not in interval notation.
    line(out, "Redial interval:",
         c.redialInterval == -1 ? notSet() : platform::formatText("%d s", c.redialInterval));

    texts(out, "SMS telephone numbers", c.smsNumbers, false);
    texts(out, "SMS message texts", c.smsMessages, true);
    texts(out, "Dialup telephone numbers", c.dialupNumbers, false);
    return out.str();
}

} // namespace olk::cli
