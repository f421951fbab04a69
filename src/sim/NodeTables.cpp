/*
 * Moves configuration between two sets of tables one flash group at a time, and finds a group by
 * its name. copyGroup is the single place that says which fields belong to which group, and
 * eraseGroup relies on it too. A field missing from its group there would be neither committed nor
 * erased.
 */
#include "sim/NodeTables.h"

#include <algorithm>
#include <cstring>

namespace olk::sim {

std::optional<FlashGroup> flashGroupNamed(const std::string& name) {
    static const std::pair<const char*, FlashGroup> names[] = {
        {"routes", FlashGroup::Routes},   {"radio", FlashGroup::Radio},
        {"network", FlashGroup::Network}, {"connections", FlashGroup::Connections},
        {"highway", FlashGroup::Highway}, {"lowpower", FlashGroup::LowPower},
        {"sms", FlashGroup::Sms},         {"dialup", FlashGroup::Dialup},
    };
    // The match is exact, so "Routes" or an empty name gives nullopt.
    for (const auto& [text, group] : names)
        if (name == text) return group;
    return std::nullopt;
}

void NodeTables::copyGroup(const NodeTables& from, FlashGroup group) {
    switch (group) {
    case FlashGroup::Routes:
        primaryRoutes = from.primaryRoutes;
        secondaryRoutes = from.secondaryRoutes;
        break;
    case FlashGroup::Radio:
        channel = from.channel;
        transmitPower = from.transmitPower;
        break;
    case FlashGroup::Network:
        networkName = from.networkName;
        nodeNumber = from.nodeNumber;
        maxRetries = from.maxRetries;
        transmitInterval = from.transmitInterval;
        alarmDelay = from.alarmDelay;
        interfaceFlags = from.interfaceFlags;
        break;
    case FlashGroup::Connections:
        connections = from.connections;
        break;
    case FlashGroup::Highway:
        highway = from.highway;
        break;
    case FlashGroup::LowPower:
        lowPowerReceiver = from.lowPowerReceiver;
        preTransmitOnTime = from.preTransmitOnTime;
        break;
    case FlashGroup::Sms:
        alerts = from.alerts;
        smsNumbers = from.smsNumbers;
        smsMessages = from.smsMessages;
        break;
    case FlashGroup::Dialup:
        dialups = from.dialups;
        dialupNumbers = from.dialupNumbers;
        redialAttempts = from.redialAttempts;
        redialInterval = from.redialInterval;
        break;
    }
}

// Builds a whole set of erased tables, then copies just the wanted group out of it. Fields not set
// here, such as the empty lists and lowPowerReceiver, already have their erased value by default.
void NodeTables::eraseGroup(FlashGroup group) {
    NodeTables erased;
    erased.networkName.clear();
    erased.nodeNumber = 0;
    erased.channel = -1;
    erased.transmitPower = -1;
    erased.maxRetries = 0xFFFFFFFFu;
    erased.transmitInterval = 0xFFFFFFFFu;
    erased.alarmDelay = 0;
    copyGroup(erased, group);
}

} // namespace olk::sim
