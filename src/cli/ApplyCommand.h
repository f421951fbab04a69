#pragma once

#include <iosfwd>
#include <string>

#include "cli/Command.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

class NodeSession;

/// What `apply` may do beyond receiving and comparing.
struct ApplyOptions {
    bool dryRun = false;                    ///< stop after printing what would change
    bool full = false;                      ///< send everything, not only the changes
    bool quiet = false;                     ///< no summary line at the end
    std::string name = "the configuration"; ///< what the summary line calls the target (its file)
    /// The file holds highway values of its own: the collected target cannot tell ASCII with the
    /// default character format from a node's "none", the file can.
    bool fileHoldsHighway = false;
};

/// Applies `target` (as collected) to the node of an open `session`: receives the node's
/// configuration, prints what would change (grouped by page, as `diff --by-page`) and what would be
/// sent on `out`, sends only that (or everything), has it committed and reads it back. Returns the
/// exit status: 0 when the node holds `target` afterwards (or, with `dryRun`, when the changes were
/// printed), 1 otherwise, 128 + the signal after an interrupt. Messages go to `err`. The caller
/// holds the InterruptGuard.
int applyToNode(NodeSession& session, const nodeconf::NodeConfig& target, const ApplyOptions& options,
                std::ostream& out, std::ostream& err);

/// `apply FILE --port DEV [--dry-run] [--full]`.
Command applyCommand();

} // namespace olk::cli
