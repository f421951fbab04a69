/*
 * Builds complete node configuration records in memory and pairs them with the file names of the
 * bundled examples. Each builder starts from a zeroed record, fills in the scalar fields and
 * appends to fixed tables, raising the matching count with every entry. It then calls finish,
 * which puts the connections in order and derives the remaining fields. That call has to come
 * last, because it works from the counts and tables as they stand at that moment.
 */
#include "support/ExampleConfigs.h"

#include <algorithm>
#include <cstring>

#include "nodeconf/ConnectionOps.h"
#include "support/MaxConfig.h"

namespace olk::test {
namespace {

using namespace olk::nodeconf;

// The entry starts zeroed and is filled through the setters of ConnectionOps. Callers that leave
// out the mode get 0.
ConnectionEntry connection(char origin, int card, int channel, int destNode, char dest, int destCard,
                           int destChannel, bool stateChange, bool onInterval, std::uint32_t threshold,
                           std::uint8_t mode = 0) {
    ConnectionEntry e{};
    makeConnection(e, 0, origin, card, channel, destNode, dest, destCard, destChannel);
    setStateChange(e, stateChange);
    setOnInterval(e, onInterval);
    setThreshold(e, threshold);
    setMode(e, mode);
    return e;
}

// A negative limit or hysteresis is stored as 0xFFFF, so -1 gives 65535 while 1250 stays 1250. The
// other numbers keep only their low eight bits. The condition is an int because callers pass
// either a letter such as 'Q' or a small number such as 2.
AlertEntry alert(char type, int card, int channel, int condition, int limit, int hysteresis, int unit,
                 int message, int number) {
    AlertEntry a{};
    a.pointType = type;
    a.pointCard = static_cast<std::uint8_t>(card);
    a.pointChannel = static_cast<std::uint8_t>(channel);
    a.condition = static_cast<std::uint8_t>(condition);
    a.limit = static_cast<std::uint16_t>(limit < 0 ? 0xFFFF : limit);
    a.hysteresis = static_cast<std::uint16_t>(hysteresis < 0 ? 0xFFFF : hysteresis);
    a.unit = static_cast<std::uint8_t>(unit);
    a.messagePage = static_cast<std::uint8_t>(message);
    a.numberPage = static_cast<std::uint8_t>(number);
    return a;
}

void finish(NodeConfig& c) {
    // Only the used part of the table is sorted, so connectionCount must be right by now. Entries
    // that compare equal keep the order in which they were added.
    std::stable_sort(c.connections, c.connections + c.connectionCount, connectionLess);
    updateStringTableCounts(c);
    // The flag is derived, so a builder should set interfaceFlags and not this field. Neither
    // builder here sets Unlicensed, which gives 1 for both.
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
    // The record starts zeroed, so a field that must hold -1 has to be written explicitly.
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

    const ConnectionEntry connections[] = {
        connection('d', 1, 1, 3, 'D', 1, 1, true, true, 255),
        connection('d', 1, 2, 3, 'D', 1, 2, true, false, 255),
        connection('a', 2, 1, 3, 'A', 2, 1, true, true, 5),
        connection('a', 2, 2, 0, 'A', 3, 1, false, true, 255),
        connection('p', 3, 1, 4, 'A', 1, 1, false, true, 3000, ModePulseRateOffset),
        connection('p', 3, 2, 4, 'P', 1, 1, true, false, 10),
        connection('s', 0, 1, 1, 'D', 4, 8, true, false, 255),
    };
    // The count is both the index of the free slot and the number of entries: from 0 it ends at 7
    // here. Nothing checks the table's size. The order of this list is not final, since finish
    // sorts it.
    for (const ConnectionEntry& e : connections)
        c.connections[c.connectionCount++] = e;

    const RouteEntry primary[] = {0x00030300, 0x00040403, 0x00141900, 0x80090901};
    for (RouteEntry r : primary)
        c.primaryRoutes[c.primaryRouteCount++] = r;
    c.secondaryRoutes[c.secondaryRouteCount++] = 0x00030304;

    std::strcpy(c.smsMessages[0], "Pump 1 tripped");
    std::strcpy(c.smsMessages[1], "Reservoir level low");
    std::strcpy(c.smsMessages[2], "Motor current high");
    std::strcpy(c.smsNumbers[0], "+44 7700 900123");
    std::strcpy(c.smsNumbers[1], "07700 900456");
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
    // This entry sets no threshold, interval or number, so they stay zero. It names the same
    // destination node, 9, as the entry before it.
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
    p.dialDestNode = 10;
    c.dialups[c.dialupCount++] = p;
    c.redialAttempts = 3;
    c.redialInterval = 60;
    // Has to follow the last change to the connections and the text tables, or the order and the
    // counts would describe an earlier state.
    finish(c);
    return c;
}

// The records are built anew on each call and returned by value, so a caller may change its copy
// freely.
std::vector<ExampleFile> exampleFiles() {
    return {{"small.olc", smallConfig()}, {"typical.olc", typicalConfig()}, {"maximal.olc", maximalConfig()}};
}

} // namespace olk::test
