#pragma once

#include <string>

#include "nodeconf/NodeConfig.h"

namespace olk::fleet {

/// One configuration of a set checked as one network: where it came from and the record.
struct FleetNode {
    std::string file;
    nodeconf::NodeConfig config{};
};

} // namespace olk::fleet
