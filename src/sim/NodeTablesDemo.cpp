/*
 * Builds a ready-made configuration for node 5, with small helpers that fill one table entry each
 * from plain integers. The entries refer to each other by number, so the order of the lists
 * matters: alerts name a message and a telephone number by position, and the dialup entry names
 * its number the same way.
 */
#include "sim/NodeTables.h"

namespace olk::sim {

namespace {

// Sets Valid on each entry, so callers pass just the trigger options. Fields without a parameter,
// such as originNode and auxValue, keep their defaults.
nodeconf::ConnectionEntry connection(char fromType, int fromCard, int fromChannel, int toNode, char toType,
                                     int toCard, int toChannel, std::uint8_t options, std::uint32_t threshold,
                                     std::uint8_t mode = 0) {
    nodeconf::ConnectionEntry e;
    e.flags = static_cast<std::uint8_t>(nodeconf::Valid | options);
    e.originType = fromType;
    e.originCard = static_cast<std::uint8_t>(fromCard);
    e.originChannel = static_cast<std::uint8_t>(fromChannel);
    e.destNode = static_cast<std::uint8_t>(toNode);
    e.destType = toType;
    e.destCard = static_cast<std::uint8_t>(toCard);
    e.destChannel = static_cast<std::uint8_t>(toChannel);
    e.threshold = threshold;
    e.mode = mode;
    return e;
}

// Packs the destination into two bytes and the repeater into the lowest: route(3, 7) gives
// 0x00030307. Values above 255 would spill into the neighbouring byte.
constexpr nodeconf::RouteEntry route(unsigned dest, unsigned via, bool line = false) {
    return (line ? nodeconf::LineRoute : 0u) | dest << 16 | dest << 8 | via;
}

nodeconf::AlertEntry alert(char type, int card, int channel, std::uint8_t condition, std::uint16_t limit,
                           std::uint16_t hysteresis, std::uint8_t unit, int message, int number) {
    nodeconf::AlertEntry e;
    e.pointType = type;
    e.pointCard = static_cast<std::uint8_t>(card);
    e.pointChannel = static_cast<std::uint8_t>(channel);
    e.condition = condition;
    e.limit = limit;
    e.hysteresis = hysteresis;
    e.unit = unit;
    e.messagePage = static_cast<std::uint8_t>(message);
    e.numberPage = static_cast<std::uint8_t>(number);
    return e;
}

} // namespace

NodeTables NodeTables::demo() {
    using namespace nodeconf;
    NodeTables t;
    t.networkName = "RIVER";
    t.nodeNumber = 5;
    t.channel = 12;
    t.transmitPower = 500;
    t.maxRetries = 3;
    t.transmitInterval = 3600;
    t.alarmDelay = 7200;
    t.interfaceFlags = Unlicensed;
    t.connections = {
        connection('d', 1, 1, 7, 'D', 1, 1, StateChange | OnInterval, 255),
        connection('d', 1, 2, 7, 'D', 1, 2, StateChange, 255),
        connection('a', 2, 1, 3, 'A', 1, 1, StateChange, 5),
        connection('p', 3, 1, 3, 'A', 1, 2, OnInterval, 600, ModePulseRate),
        connection('s', 0, 1, 1, 'D', 2, 1, StateChange, 255),
    };
    // Nodes 7 and 1 have no repeater (0), while node 3 is reached through node 7.
    t.primaryRoutes = {route(7, 0), route(3, 7), route(1, 0)};
    t.secondaryRoutes = {route(1, 1, true)};
    t.redialAttempts = 3;
    t.redialInterval = 60;
    DialupConnection d;
    d.dialFlags = DialValid | OnStateChange;
    d.dialInterval = 60;
    d.dialOriginType = 'd';
    d.dialOriginCard = 1;
    d.dialOriginChannel = 1;
    d.dialDestType = 'D';
    d.dialDestCard = 2;
    d.dialDestChannel = 5;
    // Counted from 1, so this is the first entry of dialupNumbers.
    d.dialNumber = 1;
    d.dialDestNode = 1;
    t.dialups = {d};
    t.dialupNumbers = {"01632960123"};
    // The last two arguments are the message and the number, counted from 1. The second alert
    // therefore uses the reservoir text and the second telephone number; reordering either list
    // below changes what is sent.
    t.alerts = {
        alert('s', 0, 1, 2, 0xFFFF, 0xFFFF, 0, 1, 1), // mains supply turns off
        alert('a', 2, 1, 'Q', 9000, 8500, 3, 2, 2),   // reservoir goes over 90 %, resets below 85 %
    };
    t.smsNumbers = {"+447700900123", "+447700900456"};
    t.smsMessages = {"River pumping station: mains supply lost",
                     "River pumping station: reservoir level high"};
    return t;
}

} // namespace olk::sim
