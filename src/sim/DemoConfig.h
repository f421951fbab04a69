#pragma once

#include "sim/NodeTables.h"

namespace olk::sim {

/// A small pumping-station network: a few connections to neighbouring nodes, routes through a repeater,
/// a dialup link to the base station, and SMS alerts for mains failure and a high reservoir.
NodeTables demoTables();

} // namespace olk::sim
