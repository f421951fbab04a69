#pragma once

#include <vector>

#include "fleet/FleetFinding.h"
#include "fleet/FleetNode.h"

namespace olk::fleet {

/// Checks a set of node configurations as one network: unique node numbers, one network name
/// and channel, connections, routes and repeaters that name nodes of the set, no routing loops,
/// and alerts, dialup connections and telephone routes whose pages hold a text. Findings come in
/// the order of the files, then of the checks.
std::vector<FleetFinding> lintFleet(const std::vector<FleetNode>& nodes);

/// The node a route at `from` to `destination` sends through next, taken from the first entry of
/// the table that covers the destination (its range, or "any"). Returns
/// -1 when no entry covers it, 0 for a direct radio route or one by modem, 255 for a failed
/// route, else the repeater; `index` gets the entry's 0-based place.
int nextHop(const nodeconf::NodeConfig& from, bool secondary, int destination, int* index = nullptr);

} // namespace olk::fleet
