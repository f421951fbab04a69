#include "sim/NodeTables.h"

#include <algorithm>
#include <cstring>

namespace olk::sim {

namespace {

std::string boundedText(const char* text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}

void putText(char* out, std::size_t size, const std::string& text) {
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

int clampCount(int count, int capacity) {
    return std::clamp(count, 0, capacity);
}

} // namespace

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

NodeTables NodeTables::fromConfig(const nodeconf::NodeConfig& c) {
    NodeTables t;
    t.networkName =
        boundedText(c.networkName, std::min<std::size_t>(sizeof c.networkName, kNodeNetworkNameLength));
    t.nodeNumber = static_cast<std::uint16_t>(c.nodeNumber);
    t.channel = static_cast<std::int16_t>(c.channel);
    t.transmitPower = static_cast<std::int16_t>(c.transmitPower);
    t.maxRetries = static_cast<std::uint32_t>(c.maxRetries);
    t.transmitInterval = static_cast<std::uint32_t>(c.transmitInterval);
    t.alarmDelay = static_cast<std::uint32_t>(c.alarmDelay);
    t.interfaceFlags = c.interfaceFlags;
    t.lowPowerReceiver = static_cast<std::uint32_t>(c.lowPowerReceiver);
    t.preTransmitOnTime = static_cast<std::uint32_t>(c.preTransmitOnTime);
    t.highway = {static_cast<std::uint8_t>(c.highwayEncoding), c.highwayDataBits,
                 static_cast<std::uint8_t>(c.highwayParity), c.highwayCheckParity};
    t.connections.assign(c.connections, c.connections + clampCount(c.connectionCount, kNodeConnections));
    t.primaryRoutes.assign(c.primaryRoutes,
                           c.primaryRoutes + clampCount(c.primaryRouteCount, kNodeRoutesPerTable));
    t.secondaryRoutes.assign(c.secondaryRoutes,
                             c.secondaryRoutes + clampCount(c.secondaryRouteCount, kNodeRoutesPerTable));
    t.redialAttempts = static_cast<std::uint32_t>(c.redialAttempts);
    t.redialInterval = static_cast<std::uint32_t>(c.redialInterval);
    t.dialups.assign(c.dialups, c.dialups + clampCount(c.dialupCount, kNodeDialups));
    for (int i = 0; i < clampCount(c.lastDialupNumber, nodeconf::kDialupNumberCount); ++i)
        t.dialupNumbers.push_back(boundedText(c.dialupNumbers[i], nodeconf::kDialupNumberLength));
    t.alerts.assign(c.alerts, c.alerts + clampCount(c.alertCount, nodeconf::kMaxAlerts));
    for (int i = 0; i < clampCount(c.lastSmsNumber, nodeconf::kSmsNumberCount); ++i)
        t.smsNumbers.push_back(boundedText(c.smsNumbers[i], nodeconf::kSmsNumberLength));
    for (int i = 0; i < clampCount(c.lastSmsMessage, nodeconf::kSmsMessageCount); ++i)
        t.smsMessages.push_back(boundedText(c.smsMessages[i], nodeconf::kSmsMessageLength));
    return t;
}

void NodeTables::toConfig(nodeconf::NodeConfig& c) const {
    c = nodeconf::NodeConfig{};
    putText(c.networkName, sizeof c.networkName, networkName);
    c.nodeNumber = nodeNumber & 0xFF; // the node reports its number as one byte
    c.channel = channel;
    c.transmitPower = transmitPower;
    c.maxRetries = static_cast<std::int32_t>(maxRetries);
    c.transmitInterval = static_cast<std::int32_t>(transmitInterval);
    c.alarmDelay = static_cast<std::int32_t>(alarmDelay);
    c.interfaceFlags = interfaceFlags;
    c.lowPowerReceiver = static_cast<std::int32_t>(lowPowerReceiver);
    c.preTransmitOnTime = static_cast<std::int32_t>(preTransmitOnTime);
    c.highwayEncoding = static_cast<char>(highway[0]);
    c.highwayDataBits = highway[1];
    c.highwayParity = static_cast<char>(highway[2]);
    c.highwayCheckParity = highway[3];
    c.connectionCount =
        static_cast<int>(std::min<std::size_t>(connections.size(), nodeconf::kMaxConnections));
    std::copy_n(connections.begin(), c.connectionCount, c.connections);
    c.primaryRouteCount = static_cast<int>(primaryRoutes.size());
    std::copy(primaryRoutes.begin(), primaryRoutes.end(), c.primaryRoutes);
    c.secondaryRouteCount = static_cast<int>(secondaryRoutes.size());
    std::copy(secondaryRoutes.begin(), secondaryRoutes.end(), c.secondaryRoutes);
    c.alertCount = static_cast<int>(std::min<std::size_t>(alerts.size(), nodeconf::kMaxAlerts));
    std::copy_n(alerts.begin(), c.alertCount, c.alerts);
    c.lastSmsNumber = static_cast<int>(std::min<std::size_t>(smsNumbers.size(), nodeconf::kSmsNumberCount));
    for (int i = 0; i < c.lastSmsNumber; ++i)
        putText(c.smsNumbers[i], sizeof c.smsNumbers[i], smsNumbers[i]);
    c.lastSmsMessage =
        static_cast<int>(std::min<std::size_t>(smsMessages.size(), nodeconf::kSmsMessageCount));
    for (int i = 0; i < c.lastSmsMessage; ++i) {
        putText(c.smsMessages[i], sizeof c.smsMessages[i], smsMessages[i]);
        c.smsMessageBytes += static_cast<int>(std::strlen(c.smsMessages[i]));
    }
    c.smsMessageBytes += c.lastSmsMessage; // one terminating zero per message
    c.lastDialupNumber =
        static_cast<int>(std::min<std::size_t>(dialupNumbers.size(), nodeconf::kDialupNumberCount));
    for (int i = 0; i < c.lastDialupNumber; ++i)
        putText(c.dialupNumbers[i], sizeof c.dialupNumbers[i], dialupNumbers[i]);
    c.dialupCount = static_cast<int>(std::min<std::size_t>(dialups.size(), nodeconf::kMaxDialups));
    std::copy_n(dialups.begin(), c.dialupCount, c.dialups);
    c.redialAttempts = static_cast<std::int32_t>(redialAttempts);
    c.redialInterval = static_cast<std::int32_t>(redialInterval);
}

} // namespace olk::sim
