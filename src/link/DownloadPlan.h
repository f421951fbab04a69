#pragma once

#include <cstdint>
#include <string>

#include "nodeconf/NodeConfig.h"
#include "nodeconf/NodeFeatures.h"

namespace olk::link {

/// What a send can leave out: each scalar goes with its own command, each table (or tables that
/// share one clear command) all or nothing, since entries are addressed by their place in the
/// order sent.
enum class PlanPart : std::uint8_t {
    NetworkFlags,
    Channel,
    NetworkName,
    NodeNumber,
    TransmitPower,
    RetryLimit,
    TransmitInterval,
    AlarmDelay,
    Highway,
    LowPower,
    RedialParameters,
    DialupTables, ///< dialup connections and their telephone numbers: one clear command
    SmsTables,    ///< SMS messages, telephone numbers and alerts: one clear command
    Connections,
    RoutingTables, ///< primary and secondary: one clear command
};
inline constexpr int kPlanPartCount = 15;

/// The parts of a configuration a send carries to the node.
struct DownloadPlan {
    std::uint32_t parts = 0;

    static DownloadPlan everything() { return DownloadPlan{(1u << kPlanPartCount) - 1}; }
    bool sends(PlanPart p) const { return (parts & bit(p)) != 0; }
    void add(PlanPart p) { parts |= bit(p); }
    bool isEverything() const { return parts == everything().parts; }
    bool empty() const { return parts == 0; }
    int count() const;
    bool operator==(const DownloadPlan&) const = default;

    static constexpr std::uint32_t bit(PlanPart p) { return 1u << static_cast<unsigned>(p); }
};

/// The parts in which `target` differs from `base`, what the node holds (received from it or read
/// back), in the node's terms: what the commands would set against what the node reports, tables
/// in the order they are sent. A part the node lacks counts only where the target asks something of
/// it (the send then refuses it as a full one does).
DownloadPlan planDownload(const nodeconf::NodeConfig& base, const nodeconf::NodeConfig& target,
                          const nodeconf::NodeFeatures& features);

/// The places in `config.connections` of its first min(connectionCount, 192) entries in the order
/// a send numbers them: grouped by source node 0..254, table order within a group. Returns how many
/// (fewer than the count when an entry's source node is outside 0..254).
int connectionSendOrder(const nodeconf::NodeConfig& config, int (&order)[nodeconf::kMaxConnections]);

/// The part's name as the editor's pages label it ("Transmit Power", "Connections").
const char* planPartName(PlanPart part);
/// The parts' names joined by ", ", in plan order, in the user's language where the program has one.
std::string planPartNames(const DownloadPlan& plan);

} // namespace olk::link
