#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"
#include "fleet/FleetFinding.h"
#include "fleet/FleetNode.h"

namespace olk::cli {

/// `lint DIR|FILES... [--json] [--dot FILE]`: checks a set of configurations as one network.
Command lintCommand();

/// The configuration files named by the arguments: a folder stands for its .olc and .json files
/// (in name order), a file for itself. Files that cannot be read become findings.
void loadFleet(const std::vector<std::string>& args, std::vector<fleet::FleetNode>& nodes,
               std::vector<fleet::FleetFinding>& unreadable);

} // namespace olk::cli
