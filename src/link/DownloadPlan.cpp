#include "link/DownloadPlan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "link/WireFormat.h"
#include "nodeconf/ConfigCompare.h"
#include "platform/UiText.h"

namespace olk::link {

namespace {

using nodeconf::NodeConfig;

constexpr int kMaxSourceNode = 254;
constexpr std::size_t kSentNumberLength = 32;

template <std::size_t N> std::string fieldText(const char (&field)[N], std::size_t limit = N) {
    const std::size_t n = nodeconf::fieldLength(field);
    return std::string(field, n < limit ? n : limit);
}

int clampCount(std::int32_t count, int limit) {
    return count < 0 ? 0 : (count > limit ? limit : count);
}

bool sameConnections(const NodeConfig& a, const NodeConfig& b) {
    int orderA[nodeconf::kMaxConnections], orderB[nodeconf::kMaxConnections];
    const int n = connectionSendOrder(a, orderA);
    if (n != connectionSendOrder(b, orderB) || a.connectionCount != b.connectionCount) return false;
    for (int i = 0; i < n; ++i) {
        std::uint8_t wa[kConnectionWireSize], wb[kConnectionWireSize];
        connectionToWire(a.connections[orderA[i]], wa);
        connectionToWire(b.connections[orderB[i]], wb);
        if (std::memcmp(wa, wb, sizeof wa) != 0) return false;
    }
    return true;
}

bool sameRoutes(const NodeConfig& a, const NodeConfig& b) {
    if (a.primaryRouteCount != b.primaryRouteCount || a.secondaryRouteCount != b.secondaryRouteCount)
        return false;
    const int p = clampCount(a.primaryRouteCount, nodeconf::kMaxRoutes);
    const int s = clampCount(a.secondaryRouteCount, nodeconf::kMaxRoutes);
    return std::equal(a.primaryRoutes, a.primaryRoutes + p, b.primaryRoutes) &&
           std::equal(a.secondaryRoutes, a.secondaryRoutes + s, b.secondaryRoutes);
}

bool sameDialups(const NodeConfig& a, const NodeConfig& b) {
    if (a.dialupCount != b.dialupCount || a.lastDialupNumber != b.lastDialupNumber) return false;
    for (int j = 0; j < clampCount(a.dialupCount, nodeconf::kMaxDialups); ++j) {
        std::uint8_t wa[kDialupWireSize], wb[kDialupWireSize];
        dialupToWire(a.dialups[j], wa);
        dialupToWire(b.dialups[j], wb);
        if (std::memcmp(wa, wb, sizeof wa) != 0) return false;
    }
    for (int k = 0; k < clampCount(a.lastDialupNumber, nodeconf::kDialupNumberCount); ++k)
        if (fieldText(a.dialupNumbers[k], kSentNumberLength) !=
            fieldText(b.dialupNumbers[k], kSentNumberLength))
            return false;
    return true;
}

bool definesSms(const NodeConfig& c) {
    return c.alertCount > 0 || c.lastSmsNumber > 0 || c.lastSmsMessage > 0;
}

bool sameSms(const NodeConfig& a, const NodeConfig& b) {
    if (a.alertCount != b.alertCount || a.lastSmsNumber != b.lastSmsNumber ||
        a.lastSmsMessage != b.lastSmsMessage)
        return false;
    for (int j = 0; j < clampCount(a.lastSmsMessage, nodeconf::kSmsMessageCount); ++j)
        if (fieldText(a.smsMessages[j], nodeconf::kSmsMessageLength) !=
            fieldText(b.smsMessages[j], nodeconf::kSmsMessageLength))
            return false;
    for (int k = 0; k < clampCount(a.lastSmsNumber, nodeconf::kSmsNumberCount); ++k)
        if (fieldText(a.smsNumbers[k], kSentNumberLength) != fieldText(b.smsNumbers[k], kSentNumberLength))
            return false;
    for (int k = 0; k < clampCount(a.alertCount, nodeconf::kMaxAlerts); ++k) {
        std::uint8_t wa[kAlertWireSize], wb[kAlertWireSize];
        alertToWire(a.alerts[k], wa);
        alertToWire(b.alerts[k], wb);
        if (std::memcmp(wa, wb, sizeof wa) != 0) return false;
    }
    return true;
}

/// The four bytes the node keeps: what a send sets, with the first replaced by 'C' where a modem is
/// fitted.
std::uint32_t highwayBytes(const NodeConfig& c, bool asSent) {
    std::uint8_t first = static_cast<std::uint8_t>(c.highwayEncoding);
    if (asSent && !(c.interfaceFlags & nodeconf::NoModem)) first = 'C';
    return (std::uint32_t(first) << 24) | (std::uint32_t(c.highwayDataBits) << 16) |
           (std::uint32_t(static_cast<std::uint8_t>(c.highwayParity)) << 8) | c.highwayCheckParity;
}

std::uint16_t low16(std::int32_t v) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
}

} // namespace

int DownloadPlan::count() const {
    return std::popcount(parts);
}

int connectionSendOrder(const NodeConfig& config, int (&order)[nodeconf::kMaxConnections]) {
    const int count = clampCount(config.connectionCount, nodeconf::kMaxConnections);
    int n = 0;
    // A node's own entries carry source node 0, so 0 is a group too.
    for (int s = 0; s <= kMaxSourceNode; ++s)
        for (int i = 0; i < count; ++i)
            if (config.connections[i].originNode == s) order[n++] = i;
    return n;
}

DownloadPlan planDownload(const NodeConfig& base, const NodeConfig& target,
                          const nodeconf::NodeFeatures& features) {
    // What the node would report after a full send of the target, where it lacks a part.
    const NodeConfig expected = nodeconf::expectedReadBack(target, base, features);
    DownloadPlan plan;
    const auto changed = [&plan](PlanPart part, bool differs) {
        if (differs) plan.add(part);
    };
    changed(PlanPart::NetworkFlags, base.interfaceFlags != target.interfaceFlags);
    changed(PlanPart::Channel, low16(base.channel) != low16(target.channel));
    changed(PlanPart::NetworkName, fieldText(base.networkName) != fieldText(target.networkName));
    changed(PlanPart::NodeNumber, base.nodeNumber != target.nodeNumber);
    changed(PlanPart::TransmitPower, low16(base.transmitPower) != low16(target.transmitPower));
    changed(PlanPart::RetryLimit, base.maxRetries != target.maxRetries);
    changed(PlanPart::TransmitInterval, base.transmitInterval != target.transmitInterval);
    changed(PlanPart::AlarmDelay, base.alarmDelay != target.alarmDelay);
    if (features.highway)
        changed(PlanPart::Highway, highwayBytes(base, false) != highwayBytes(target, true));
    else
        changed(PlanPart::Highway, highwayBytes(base, false) != highwayBytes(expected, false));
    changed(PlanPart::LowPower, base.lowPowerReceiver != target.lowPowerReceiver ||
                                    base.preTransmitOnTime != target.preTransmitOnTime);
    changed(PlanPart::RedialParameters,
            base.redialAttempts != expected.redialAttempts || base.redialInterval != expected.redialInterval);
    changed(PlanPart::DialupTables, !sameDialups(base, expected));
    changed(PlanPart::SmsTables, features.sms ? !sameSms(base, expected) : definesSms(expected));
    changed(PlanPart::Connections, !sameConnections(base, expected));
    changed(PlanPart::RoutingTables, !sameRoutes(base, expected));
    return plan;
}

const char* planPartName(PlanPart part) {
    switch (part) {
    case PlanPart::NetworkFlags:
        return OLK_TEXT("Messages", "Network Flags");
    case PlanPart::Channel:
        return OLK_TEXT("Messages", "Channel Number");
    case PlanPart::NetworkName:
        return OLK_TEXT("Messages", "Network Name");
    case PlanPart::NodeNumber:
        return OLK_TEXT("Messages", "Node Number");
    case PlanPart::TransmitPower:
        return OLK_TEXT("Messages", "Transmit Power");
    case PlanPart::RetryLimit:
        return OLK_TEXT("Messages", "Maximum Retries");
    case PlanPart::TransmitInterval:
        return OLK_TEXT("Messages", "Transmit Interval");
    case PlanPart::AlarmDelay:
        return OLK_TEXT("Messages", "Alarm Delay");
    case PlanPart::Highway:
        return OLK_TEXT("Messages", "Serial Data Highway");
    case PlanPart::LowPower:
        return OLK_TEXT("Messages", "Low Power");
    case PlanPart::RedialParameters:
        return OLK_TEXT("Messages", "Redial Parameters");
    case PlanPart::DialupTables:
        return OLK_TEXT("Messages", "Dialup Connections");
    case PlanPart::SmsTables:
        return OLK_TEXT("Messages", "SMS Alerts");
    case PlanPart::Connections:
        return OLK_TEXT("Messages", "Connections");
    case PlanPart::RoutingTables:
        return OLK_TEXT("Messages", "Routing Tables");
    }
    return "";
}

std::string planPartNames(const DownloadPlan& plan) {
    std::string names;
    for (int i = 0; i < kPlanPartCount; ++i) {
        const auto part = static_cast<PlanPart>(i);
        if (!plan.sends(part)) continue;
        if (!names.empty()) names += ", ";
        names += platform::uiText(planPartName(part));
    }
    return names;
}

} // namespace olk::link
