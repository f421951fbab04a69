#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/RouteEntry.h"

namespace olk::sim {

// Capacities of the simulated node's tables.
inline constexpr int kNodeConnections = 192;
inline constexpr int kNodeRoutesPerTable = 128; // route indexes 1..128 primary, 129..256 secondary
inline constexpr int kNodeDialups = 128;
inline constexpr int kNodeDialupNumbers = 32;
inline constexpr int kNodeTextLength = 32; // telephone numbers
inline constexpr int kNodeNetworkNameLength = 8;

/// The parts of the configuration the node writes to flash separately, one commit command each.
enum class FlashGroup { Routes, Radio, Network, Connections, Highway, LowPower, Sms, Dialup };
/// The group of a lower-case name: routes, radio, network, connections, highway, lowpower, sms, dialup.
std::optional<FlashGroup> flashGroupNamed(const std::string& name);

/// What a node keeps of its configuration, in the node's own terms. The node holds two of these: the
/// working tables that commands change and queries read, and the flash copy that survives a restart.
struct NodeTables {
    std::string networkName;
    std::uint16_t nodeNumber = 1;
    std::int16_t channel = 1;         // -1: empty
    std::int16_t transmitPower = 500; // -1: empty
    std::uint32_t maxRetries = 3;     // 0xFFFFFFFF: empty
    std::uint32_t transmitInterval = 300;
    std::uint32_t alarmDelay = 600;
    std::uint32_t interfaceFlags = 0;
    std::uint32_t lowPowerReceiver = 0xFFFFFFFFu;        // 0: on, -1: off
    std::uint32_t preTransmitOnTime = 0xFFFFFFFFu;       // -1: off
    std::array<std::uint8_t, 4> highway{'R', 8, 'S', 0}; // encoding, data bits, parity, check parity
    std::vector<nodeconf::ConnectionEntry> connections;
    std::vector<nodeconf::RouteEntry> primaryRoutes;
    std::vector<nodeconf::RouteEntry> secondaryRoutes;
    std::uint32_t redialAttempts = 0;
    std::uint32_t redialInterval = 0;
    std::vector<nodeconf::DialupConnection> dialups;
    std::vector<std::string> dialupNumbers;
    std::vector<nodeconf::AlertEntry> alerts;
    std::vector<std::string> smsNumbers;
    std::vector<std::string> smsMessages;

    bool operator==(const NodeTables&) const = default;

    /// Copies one flash group from `from`.
    void copyGroup(const NodeTables& from, FlashGroup group);
    /// Resets one group to what an erased flash reads as.
    void eraseGroup(FlashGroup group);

    /// A small pumping-station network: a few connections to neighbouring nodes, routes through a
    /// repeater, a dialup link to the base station, and SMS alerts for mains failure and a high reservoir.
    static NodeTables demo();
};

} // namespace olk::sim
