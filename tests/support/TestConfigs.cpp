/*
 * Builds node configuration records for tests: one that fills its tables, and two smaller
 * examples. The large one is put together by a fill function for each group of tables, the smaller
 * ones field by field. In all three the derived counts come last, because they are computed from
 * the finished string tables. Connections are sorted by one shared key, and each record starts
 * zeroed, which the running counts and unset fields depend on.
 */
#include "support/TestConfigs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace olk::test {
namespace {

using nodeconf::ConnectionEntry;
using nodeconf::DialupConnection;
using nodeconf::NodeConfig;

// `conditions` is added to the Valid flag. The origin node is not a parameter and stays zero.
ConnectionEntry connection(char originType, int card, int channel, int destNode, char destType, int destCard,
                           int destChannel, std::uint8_t conditions, std::uint32_t threshold,
                           std::uint8_t mode) {
    ConnectionEntry e{};
    e.flags = static_cast<std::uint8_t>(nodeconf::Valid | conditions);
    e.originType = originType;
    e.originCard = static_cast<std::uint8_t>(card);
    e.originChannel = static_cast<std::uint8_t>(channel);
    e.destNode = static_cast<std::uint8_t>(destNode);
    e.destType = destType;
    e.destCard = static_cast<std::uint8_t>(destCard);
    e.destChannel = static_cast<std::uint8_t>(destChannel);
    e.threshold = threshold;
    e.mode = mode;
    return e;
}

// The connection list keeps its rows in this order; the record holds them the same way.
auto connectionKey(const ConnectionEntry& e) {
    // The casts make types compare as unsigned values whatever the platform's char is, so 'D' (68)
    // sorts before 'd' (100).
    return std::make_tuple(e.originNode, static_cast<unsigned char>(e.originType), e.originCard,
                           e.originChannel, e.destNode, static_cast<unsigned char>(e.destType), e.destCard,
                           e.destChannel);
}

void fillConnections(NodeConfig& c) {
    using nodeconf::OnInterval;
    using nodeconf::StateChange;
    int n = 0;
    // There is no bounds check here: the loops below add 64 + 48 + 48 + 16 + 16 = 192 rows, the
    // table's limit, so a longer loop needs a shorter one elsewhere.
    auto add = [&](const ConnectionEntry& e) { c.connections[n++] = e; };
    // Low power is on, so only local digital inputs of card 0 may transmit on a state change.
    for (int ch = 1; ch <= 64; ++ch)
        add(connection('d', 0, ch, 1 + ch % 20, 'D', 1, ch, ch % 2 ? StateChange : StateChange | OnInterval,
                       255, 0));
    for (int ch = 1; ch <= 48; ++ch)
        add(connection('a', 1, ch, 200, 'A', 2, ch, OnInterval, 255, 0));
    // Thresholds run from 125 to 6000 in steps of 125; odd channels use the plain pulse rate mode
    // and even ones the offset mode.
    for (int ch = 1; ch <= 48; ++ch)
        add(connection('p', 2, ch, 201, 'A', 3, ch, OnInterval, static_cast<std::uint32_t>(ch * 125),
                       ch % 2 ? nodeconf::ModePulseRate : nodeconf::ModePulseRateOffset));
    for (int ch = 1; ch <= 16; ++ch)
        add(connection('p', 3, ch, 202, 'P', 4, ch, OnInterval, 0, 0));
    for (int ch = 1; ch <= 16; ++ch)
        add(connection('s', 4, ch, 254, 'D', 5, ch, OnInterval, 255, 0));
    c.connectionCount = n;
    // The loops add the 'd' rows first, but 'a' sorts before 'd', so the sort is needed. No two
    // rows share an origin, so an unstable sort still gives one fixed order.
    std::sort(c.connections, c.connections + n, [](const ConnectionEntry& a, const ConnectionEntry& b) {
        return connectionKey(a) < connectionKey(b);
    });
}

// The destination goes into two adjacent bytes and `via` into the lowest: route(3, 4, false) gives
// 0x00030304. Both must stay below 256, or they spill into the neighbouring byte.
nodeconf::RouteEntry route(unsigned dest, unsigned via, bool line) {
    return (line ? nodeconf::LineRoute : 0u) | (dest << 16) | (dest << 8) | via;
}

void fillRoutes(NodeConfig& c) {
    for (unsigned i = 0; i < 128; ++i) {
        const unsigned dest = i + 1;
        const unsigned kind = i % 3;
        // Three kinds take turns: no via, via a node, and a line route. For i = 1 the destination
        // is 2 and the via 103; in this range the via is the destination plus 101, so a node is
        // not routed through itself.
        c.primaryRoutes[i] = kind == 0   ? route(dest, 0, false)
                             : kind == 1 ? route(dest, 1 + (dest + 100) % 254, false)
                                         : route(dest, 1 + i % 32, true);
    }
    c.primaryRouteCount = 128;
    for (unsigned i = 0; i < 128; ++i) {
        // Destinations run from 127 to 254, so 127 and 128 appear in both route tables.
        const unsigned dest = 127 + i;
        c.secondaryRoutes[i] = i % 2 ? route(dest, 1 + i % 32, true) : route(dest, 1 + i % 100, false);
    }
    c.secondaryRouteCount = 128;
}

void fillAlerts(NodeConfig& c) {
    struct Analog {
        char condition;
        std::uint16_t limit;
        std::uint16_t hysteresis;
        std::uint8_t unit;
    };
    // Limits within each unit's range; "goes over" resets at or below, "goes under" at or above the limit.
    const Analog analog[] = {
        {'Q', 1250, 1200, 1}, {'R', 400, 450, 1},    {'C', 150, 0xFFFF, 1}, {'A', 2000, 0xFFFF, 1},
        {'B', 5, 0xFFFF, 2},  {'Q', 500, 450, 2},    {'R', 0, 25, 2},       {'C', 10000, 0xFFFF, 3},
        {'Q', 9999, 0, 3},    {'R', 2500, 10000, 3}, {'A', 1, 0xFFFF, 3},   {'B', 1999, 0xFFFF, 1},
        {'Q', 100, 100, 2},   {'R', 4321, 4321, 3},  {'C', 250, 0xFFFF, 2}, {'A', 75, 0xFFFF, 2},
    };
    int n = 0;
    for (const Analog& a : analog) {
        // Writes into the zeroed record, so a field not set here, such as the unit of the digital
        // rows below, stays zero.
        nodeconf::AlertEntry& e = c.alerts[n];
        e.pointType = n % 2 ? 'A' : 'a';
        // The first eight analog rows are on card 1, the other eight on card 2.
        e.pointCard = static_cast<std::uint8_t>(1 + n / 8);
        e.pointChannel = static_cast<std::uint8_t>(2 + n);
        e.condition = static_cast<std::uint8_t>(a.condition);
        e.limit = a.limit;
        // In the table above only the 'Q' and 'R' rows have a reset value; the others carry
        // 0xFFFF, as the digital rows do in both fields.
        e.hysteresis = a.hysteresis;
        e.unit = a.unit;
        e.messagePage = static_cast<std::uint8_t>(n == 0 ? 3 : 1 + n);
        // Number pages run downwards while message pages run upwards, so a mix-up of the two
        // shows: row 1 has message 2 and number 31. Row 0 is set apart and equals the first alert
        // of typicalConfig().
        e.numberPage = static_cast<std::uint8_t>(n == 0 ? 1 : 32 - n);
        ++n;
    }
    const char digitalTypes[] = {'d', 'D', 's', 'S'};
    // n carries on from 16 to 31 while k restarts at 0, which brings the table to 32 alerts.
    for (int k = 0; k < 16; ++k, ++n) {
        nodeconf::AlertEntry& e = c.alerts[n];
        e.pointType = digitalTypes[k % 4];
        // The last two rows put 255, the largest value of the byte, once in the channel (k = 14)
        // and once in the card (k = 15).
        e.pointCard = static_cast<std::uint8_t>(k == 15 ? 255 : k / 4);
        e.pointChannel = static_cast<std::uint8_t>(k == 14 ? 255 : 1 + k);
        e.condition = static_cast<std::uint8_t>(1 + k % 3);
        e.limit = 0xFFFF;
        e.hysteresis = 0xFFFF;
        e.messagePage = static_cast<std::uint8_t>(1 + n);
        e.numberPage = static_cast<std::uint8_t>(1 + n);
    }
    c.alertCount = n;
}

void fillTexts(NodeConfig& c) {
    for (int i = 0; i < nodeconf::kSmsMessageCount; ++i) {
        char* m = c.smsMessages[i];
        // snprintf returns the length written, which is where the padding starts.
        int len = std::snprintf(m, nodeconf::kSmsMessageLength + 1, "Message %02d from node 254: ", i + 1);
        // Pad to the full 160 characters with printable text, some punctuation included.
        const char filler[] = "Pump station alarm; level/flow check (see log) - 1234567890 ";
        while (len < nodeconf::kSmsMessageLength) {
            // The - 1 leaves out the filler's own terminating zero, which would otherwise cut the
            // message short.
            m[len] = filler[len % (sizeof filler - 1)];
            ++len;
        }
        m[len] = 0;
    }
    // The first number mixes plus, space, hyphen and full stop, and the last has the full length;
    // those between differ in their final digits.
    for (int i = 0; i < nodeconf::kSmsNumberCount; ++i) {
        if (i == 0)
            std::strcpy(c.smsNumbers[i], "+44 1234-567.890");
        else if (i == 31)
            std::strcpy(c.smsNumbers[i], "+4412345678901234567890123456789"); // 32 characters
        else
            std::snprintf(c.smsNumbers[i], sizeof c.smsNumbers[i], "07700 900%03d", i);
    }
    for (int i = 0; i < nodeconf::kDialupNumberCount; ++i) {
        if (i == 31)
            std::strcpy(c.dialupNumbers[i], "01234/567 890.123-456 789 012 34"); // 32 characters
        else
            std::snprintf(c.dialupNumbers[i], sizeof c.dialupNumbers[i], "0%d1632 960%03d", 1 + i % 9, i);
    }
}

void fillDialups(NodeConfig& c) {
    using nodeconf::DialValid;
    int n = 0;
    // 'p' stands twice on purpose: k % 5 == 2 becomes a pulse count and k % 5 == 4 a pulse rate,
    // so the cases below go by k and not by the type.
    const char origins[] = {'d', 'a', 'p', 'S', 'p'};
    for (int k = 0; k < 64; ++k) {
        DialupConnection& p = c.dialups[n++];
        const char origin = origins[k % 5];
        p.dialFlags = DialValid;
        p.dialOriginType = origin;
        p.dialOriginCard = static_cast<std::uint8_t>(k % 4);
        p.dialOriginChannel = static_cast<std::uint8_t>(1 + k);
        // An analog origin or a pulse rate goes to 'A', a pulse count to 'P' and the digital types
        // to 'D': k = 2 gives 'P', k = 4 gives 'A'.
        p.dialDestType = origin == 'a' || k % 5 == 4 ? 'A' : origin == 'p' ? 'P' : 'D';
        p.dialDestCard = static_cast<std::uint8_t>(1 + k % 3);
        p.dialDestChannel = static_cast<std::uint8_t>(1 + k);
        p.dialNumber = static_cast<std::uint8_t>(1 + k % 32);
        p.dialDestNode = static_cast<std::uint8_t>(1 + k); // ascending: the list's order
        // Odd k gets an interval, 16 for k = 1, and even k none; the pulse rate case below
        // replaces either.
        p.dialInterval = static_cast<std::uint16_t>(k % 2 ? 15 + k : 0);
        switch (k % 5) {
        case 0: // digital state change
        case 3:
            p.dialFlags |= nodeconf::OnStateChange;
            break;
        case 1: // analog, in percent
            p.dialFlags |= nodeconf::OnStateChange | nodeconf::InPercent;
            p.dialThreshold = static_cast<std::uint16_t>(1 + k % 99);
            break;
        case 2: // pulse count
            p.dialFlags |= nodeconf::OnStateChange;
            // k = 2 takes the extreme value 65534; later ones are ten times k, such as 70 for k =
            // 7.
            p.dialThreshold = static_cast<std::uint16_t>(k == 2 ? 65534 : 10 * k);
            break;
        default: // pulse rate to an analog output, on an interval only
            p.dialFlags |= nodeconf::PulseRate | (k % 2 ? nodeconf::Offset4mA : 0u);
            p.dialPulseRate = static_cast<std::uint16_t>(k == 4 ? 6000 : 60 * k);
            // These rows have no state change flag, so the interval must not stay at the zero that
            // even k was given above. k = 9 takes the 16-bit maximum.
            p.dialInterval = static_cast<std::uint16_t>(k == 9 ? 65535 : 30);
            break;
        }
        // Its secondary connection travels in the same call.
        DialupConnection& s = c.dialups[n++];
        // The secondary goes directly after its primary and has the same destination node. Its
        // number, interval and threshold stay zero.
        s.dialFlags = DialValid | nodeconf::Secondary;
        s.dialOriginType = 'a';
        s.dialOriginCard = 5;
        s.dialOriginChannel = static_cast<std::uint8_t>(1 + k);
        s.dialDestType = 'A';
        s.dialDestCard = 6;
        s.dialDestChannel = static_cast<std::uint8_t>(1 + k);
        s.dialDestNode = p.dialDestNode;
    }
    // 64 pairs make 128 entries.
    c.dialupCount = n;
    c.redialAttempts = 9;
    c.redialInterval = 600;
}

// Raises the "last" fields only when it finds a text and does not reset them, so the record must
// come in with these at zero.
void setStringTableCounts(NodeConfig& c) {
    int bytes = 0;
    for (int i = 0; i < nodeconf::kSmsMessageCount; ++i) {
        const int len = static_cast<int>(std::strlen(c.smsMessages[i]));
        bytes += len;
        if (len) c.lastSmsMessage = i + 1;
    }
    // Adds one byte for each row up to the last used one: 32 messages of 160 characters give 5120
    // + 32 = 5152.
    c.smsMessageBytes = bytes + c.lastSmsMessage;
    for (int i = 0; i < nodeconf::kSmsNumberCount; ++i)
        if (c.smsNumbers[i][0]) c.lastSmsNumber = i + 1;
    for (int i = 0; i < nodeconf::kDialupNumberCount; ++i)
        if (c.dialupNumbers[i][0]) c.lastDialupNumber = i + 1;
}

} // namespace

nodeconf::NodeConfig maximalConfig() {
    NodeConfig c{};
    c.highwayEncoding = 'R';
    c.highwayDataBits = 7;
    c.highwayParity = 'O';
    c.highwayCheckParity = 1;
    std::strcpy(c.networkName, "MAX 9");
    c.nodeNumber = 254;
    c.channel = 64;
    c.transmitPower = 999;
    c.transmitInterval = 86400;
    c.maxRetries = 9;
    c.alarmDelay = -1; // the alarm delay field is disabled while low-power operation is on
    c.preTransmitOnTime = 60;
    c.lowPowerReceiver = 0;
    fillConnections(c);
    fillRoutes(c);
    fillAlerts(c);
    fillTexts(c);
    fillDialups(c);
    c.interfaceFlags = nodeconf::Unlicensed; // radio fitted, dialup modem
    c.licensed = 0;
    // Has to follow fillTexts(), whose strings it measures.
    setStringTableCounts(c);
    return c;
}

namespace {

// 1-based index of the last non-empty text of a table, 0 when all are empty.
template <std::size_t Count, std::size_t Size> int lastNonEmpty(const char (&table)[Count][Size]) {
    // Counts down from the end and looks at row i - 1, so the unsigned index cannot pass below
    // zero. Empty rows before the last text are included: texts in rows 1 and 3 give 3.
    for (std::size_t i = Count; i > 0; --i)
        if (table[i - 1][0] != 0) return static_cast<int>(i);
    return 0;
}

} // namespace

// Unlike setStringTableCounts(), this overwrites each count, with 0 for an empty table, so it can
// be run again after texts have been removed.
void updateStringTableCounts(NodeConfig& c) {
    c.lastSmsNumber = lastNonEmpty(c.smsNumbers);
    c.lastSmsMessage = lastNonEmpty(c.smsMessages);
    std::int32_t bytes = 0;
    for (const auto& m : c.smsMessages)
        bytes += static_cast<std::int32_t>(nodeconf::fieldLength(m));
    // Needs lastSmsMessage from above. The three messages of typicalConfig() have 14 + 19 + 18 =
    // 51 characters, which gives 54.
    c.smsMessageBytes = bytes + c.lastSmsMessage;
    c.lastDialupNumber = lastNonEmpty(c.dialupNumbers);
}

// The bundled examples.
namespace {

using namespace olk::nodeconf;

// Callers pass real bools for the two conditions; that exact match selects this overload over the
// earlier one, which also accepts ten arguments.
ConnectionEntry connection(char origin, int card, int channel, int destNode, char dest, int destCard,
                           int destChannel, bool stateChange, bool onInterval, std::uint32_t threshold,
                           std::uint8_t mode = 0) {
    ConnectionEntry e{};
    e.originType = origin;
    e.originCard = static_cast<std::uint8_t>(card);
    e.originChannel = static_cast<std::uint8_t>(channel);
    e.destNode = static_cast<std::uint8_t>(destNode);
    e.destType = dest;
    e.destCard = static_cast<std::uint8_t>(destCard);
    e.destChannel = static_cast<std::uint8_t>(destChannel);
    e.flags =
        static_cast<std::uint8_t>(Valid | (stateChange ? StateChange : 0) | (onInterval ? OnInterval : 0));
    e.threshold = threshold;
    e.mode = mode;
    return e;
}

AlertEntry alert(char type, int card, int channel, int condition, int limit, int hysteresis, int unit,
                 int message, int number) {
    AlertEntry a{};
    a.pointType = type;
    a.pointCard = static_cast<std::uint8_t>(card);
    a.pointChannel = static_cast<std::uint8_t>(channel);
    a.condition = static_cast<std::uint8_t>(condition);
    // A negative limit or hysteresis is stored as 0xFFFF, the same value maximalConfig() uses
    // where a field does not apply; the digital alerts below pass -1 for both.
    a.limit = static_cast<std::uint16_t>(limit < 0 ? 0xFFFF : limit);
    a.hysteresis = static_cast<std::uint16_t>(hysteresis < 0 ? 0xFFFF : hysteresis);
    a.unit = static_cast<std::uint8_t>(unit);
    a.messagePage = static_cast<std::uint8_t>(message);
    a.numberPage = static_cast<std::uint8_t>(number);
    return a;
}

// Call this last: the sort covers only the first connectionCount rows, and the counts and the
// licence field are read from what is set by then.
void finish(NodeConfig& c) {
    std::stable_sort(c.connections, c.connections + c.connectionCount,
                     [](const ConnectionEntry& x, const ConnectionEntry& y) {
                         return connectionKey(x) < connectionKey(y);
                     });
    updateStringTableCounts(c);
    // The examples leave interfaceFlags at zero, so they come out as licensed.
    c.licensed = c.interfaceFlags & Unlicensed ? 0 : 1;
}

} // namespace

NodeConfig smallConfig() {
    NodeConfig c{};
    std::strcpy(c.networkName, "NET1");
    c.nodeNumber = 5;
    c.channel = 3; // licensed radios use the low channels
    c.transmitPower = 500;
    c.maxRetries = 3;
    c.transmitInterval = 300;
    c.alarmDelay = 1800;
    // Set explicitly because zero is not the same as -1 here: maximalConfig() stores 0 in
    // lowPowerReceiver with low power on.
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    c.highwayEncoding = 'R';
    c.highwayDataBits = 8;
    c.highwayParity = 'E';
    c.highwayCheckParity = 1;
    c.connections[0] = connection('d', 1, 2, 7, 'D', 1, 1, false, true, 255);
    c.connectionCount = 1;
    c.redialAttempts = -1;
    c.redialInterval = -1;
    finish(c);
    return c;
}

NodeConfig typicalConfig() {
    NodeConfig c{};
    std::strcpy(c.networkName, "NORTH");
    c.nodeNumber = 12;
    c.channel = 4;
    c.transmitPower = 250;
    c.maxRetries = 4;
    c.transmitInterval = 600;
    c.alarmDelay = 3600;
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    c.highwayEncoding = 'A';
    c.highwayDataBits = 8;
    c.highwayParity = 'S';
    c.highwayCheckParity = 0;

    // Listed by topic and not in key order; finish() moves the two 'a' rows to the front.
    const ConnectionEntry connections[] = {
        connection('d', 1, 1, 3, 'D', 1, 1, true, true, 255),
        connection('d', 1, 2, 3, 'D', 1, 2, true, false, 255),
        connection('a', 2, 1, 3, 'A', 2, 1, true, true, 5),
        connection('a', 2, 2, 0, 'A', 3, 1, false, true, 255),
        connection('p', 3, 1, 4, 'A', 1, 1, false, true, 3000, ModePulseRateOffset),
        connection('p', 3, 2, 4, 'P', 1, 1, true, false, 10),
        connection('s', 0, 1, 1, 'D', 4, 8, true, false, 255),
    };
    for (const ConnectionEntry& e : connections)
        c.connections[c.connectionCount++] = e;

    // Packed as route() does it: 0x00040403 is destination 4 via 3. The two destination bytes may
    // differ, as in 0x00141900, which holds 20 and 25.
    const RouteEntry primary[] = {0x00030300, 0x00040403, 0x00141900, 0x80090901};
    for (RouteEntry r : primary)
        c.primaryRoutes[c.primaryRouteCount++] = r;
    c.secondaryRoutes[c.secondaryRouteCount++] = 0x00030304;

    std::strcpy(c.smsMessages[0], "Pump 1 tripped");
    std::strcpy(c.smsMessages[1], "Reservoir level low");
    std::strcpy(c.smsMessages[2], "Motor current high");
    std::strcpy(c.smsNumbers[0], "+44 7700 900123");
    std::strcpy(c.smsNumbers[1], "07700 900456");
    // The last two arguments are message and number pages counted from 1, and these alerts stay
    // within the three messages and two numbers filled above.
    c.alerts[c.alertCount++] = alert('a', 1, 2, 'Q', 1250, 1200, 1, 3, 1);
    c.alerts[c.alertCount++] = alert('d', 1, 1, 2, -1, -1, 0, 1, 2);
    c.alerts[c.alertCount++] = alert('A', 2, 1, 'R', 150, 200, 2, 2, 1);
    c.alerts[c.alertCount++] = alert('s', 0, 3, 3, -1, -1, 0, 1, 1);

    std::strcpy(c.dialupNumbers[0], "01632 960001");
    std::strcpy(c.dialupNumbers[1], "01632 960002");
    DialupConnection d{};
    d.dialFlags = DialValid | OnStateChange | InPercent;
    d.dialThreshold = 10;
    d.dialInterval = 90;
    d.dialOriginType = 'a';
    d.dialOriginCard = 2;
    d.dialOriginChannel = 1;
    d.dialDestType = 'A';
    d.dialDestCard = 1;
    d.dialDestChannel = 1;
    d.dialNumber = 1;
    d.dialDestNode = 9;
    c.dialups[c.dialupCount++] = d;
    // Belongs to the entry just before it, so it must be appended next; it repeats destination
    // node 9 and leaves the number at zero.
    DialupConnection s{};
    s.dialFlags = DialValid | Secondary;
    s.dialOriginType = 'd';
    s.dialOriginCard = 1;
    s.dialOriginChannel = 1;
    s.dialDestType = 'D';
    s.dialDestCard = 1;
    s.dialDestChannel = 1;
    s.dialDestNode = 9;
    c.dialups[c.dialupCount++] = s;
    DialupConnection p{};
    p.dialFlags = DialValid | OnStateChange;
    p.dialThreshold = 100;
    p.dialInterval = 60;
    p.dialOriginType = 'p';
    p.dialOriginCard = 3;
    p.dialOriginChannel = 1;
    p.dialDestType = 'P';
    p.dialDestCard = 1;
    p.dialDestChannel = 2;
    p.dialNumber = 2;
    // Node 10 after 9 keeps the dialup list ascending; finish() sorts only the connections.
    p.dialDestNode = 10;
    c.dialups[c.dialupCount++] = p;
    c.redialAttempts = 3;
    c.redialInterval = 60;
    finish(c);
    return c;
}

// Builds the records anew on each call, so a test may change its copies freely.
std::vector<ExampleFile> exampleFiles() {
    return {{"small.olc", smallConfig()}, {"typical.olc", typicalConfig()}, {"maximal.olc", maximalConfig()}};
}

} // namespace olk::test
