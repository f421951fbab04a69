#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/Command.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// `receive` on several ports (--port given more than once, --all-ports, or -o DIR/ ending in '/').
bool isSeveralPortsReceive(const Invocation& call);
/// Receives from every port at once into the folder, one file per node named by nodeFileName; a
/// second node of the same name and number is refused. Exit 0 only when every port succeeded.
int runReceiveSeveral(const Invocation& call, std::ostream& out, std::ostream& err);

/// `send` of a folder (a folder argument, --port given more than once, --all-ports or --dry-run).
bool isSeveralPortsSend(const Invocation& call);
/// Matches the node on each port to the folder's file of its network name and number, shows the
/// plan, and sends every matched file at once; a node with no file or two, or one that answers on
/// two ports, is refused. --dry-run shows the plan only.
int runSendSeveral(const Invocation& call, std::ostream& out, std::ostream& err);

/// `apply` of a folder (a folder argument, --port given more than once, or --all-ports).
bool isSeveralPortsApply(const Invocation& call);
/// Matches nodes to files as runSendSeveral does and applies each matched file (only its changes
/// sent); with --dry-run each node's changes are shown and nothing is sent.
int runApplySeveral(const Invocation& call, std::ostream& out, std::ostream& err);

/// The file a node's configuration is kept in: network name and node number, "NET1-005.olc".
/// A character that has no place in a file name ('/', a control character, ...) becomes '_'.
std::string nodeFileName(std::string_view networkName, int nodeNumber);
/// The same for a record.
std::string nodeFileName(const nodeconf::NodeConfig& config);

} // namespace olk::cli
