#pragma once

#include <string>
#include <vector>

#include "fleet/FleetFinding.h"
#include "fleet/FleetNode.h"

namespace olk::fleet {

/// The set as a Graphviz graph: one box per node (repeaters drawn doubled, nodes that are named
/// but not in the set dashed), an edge per pair of nodes joined by connections (with their
/// number), and the routes as edges to the next node on the way, primary solid blue, secondary
/// dashed green, by modem dotted. Whatever a finding names is drawn red, and each node's findings
/// are listed under it.
std::string networkDot(const std::vector<FleetNode>& nodes, const std::vector<FleetFinding>& findings);

} // namespace olk::fleet
