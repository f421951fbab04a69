#pragma once

#include <string>
#include <vector>

#include "cli/FieldDifference.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// What a comparison leaves out.
struct DiffOptions {
    /// lastSmsNumber, lastSmsMessage, smsMessageBytes, lastDialupNumber and licensed: a file does
    /// not carry them, so a record read from a file has them 0 until the editor collects it.
    bool ignoreDerivedFields = false;
    /// The connections' auxValue: a node may report one, the editor always makes 0.
    bool ignoreAuxValue = false;
};

/// Field-by-field differences from `a` to `b`, in record order. Tables are compared entry by
/// entry over the used entries; an entry that only one side has is one difference naming the whole
/// entry. Connections are compared in the connection list's order (connectionLess, equal entries
/// keeping their places), as the editor would hold them; the other tables in their own order.
std::vector<FieldDifference> diffConfigs(const nodeconf::NodeConfig& a, const nodeconf::NodeConfig& b);
std::vector<FieldDifference> diffConfigs(const nodeconf::NodeConfig& a, const nodeconf::NodeConfig& b,
                                         const DiffOptions& options);

/// "field: before -> after".
std::string formatDifference(const FieldDifference& d);

} // namespace olk::cli
