#pragma once

#include <string>
#include <vector>

#include "nodeconf/ConfigDifference.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/NodeFeatures.h"

namespace olk::nodeconf {

/// What a comparison leaves out.
struct CompareOptions {
    /// lastSmsNumber, lastSmsMessage, smsMessageBytes, lastDialupNumber and licensed: a file does
    /// not carry them, so a record read from a file has them 0 until the editor collects it.
    bool ignoreDerivedFields = false;
    /// The connections' auxValue: a node may report one, the editor always makes 0.
    bool ignoreAuxValue = false;
};

/// Field-by-field differences from `a` to `b`, grouped by page in the order of the editor's tabs.
/// Tables are compared entry by entry over the used entries; an entry that only one side has is
/// one difference naming the whole entry. Connections are compared in the connection list's order
/// (connectionLess, equal entries keeping their places), as the editor would hold them; the other
/// tables in their own order.
std::vector<ConfigDifference> compareConfigs(const NodeConfig& a, const NodeConfig& b,
                                             const CompareOptions& options = {});

/// What a node with `features` that committed `sent` is expected to give back: with a modem fitted
/// the first highway byte is sent as 'C' and the node keeps it (unless both sides hold the default
/// highway); for a part the node lacks, what such a node reports, where nothing of it was sent
/// (the highway preset, the redial values of a node without a modem). Entries sent to a part the
/// node lacks still count as lost.
NodeConfig expectedReadBack(const NodeConfig& sent, const NodeConfig& received,
                            const NodeFeatures& features = kAllFeatures);

/// Whether `config` (as a file holds it) has serial data highway values: anything but the preset
/// that a receive gives for a node without a highway (encoding 0, 8 bits, space parity, unchecked).
bool holdsHighwayValues(const NodeConfig& config);

/// `sent` with the optional parts that did not reach the node (those `sentParts` lacks) as a node
/// without them holds them: the highway preset, no low-power values, empty SMS tables. A read-back
/// compared with it shows what the node still holds there from before.
NodeConfig withUnsentPartsAsNotHeld(const NodeConfig& sent, const NodeFeatures& sentParts);

/// The check after a send: `sent` (as collected) against what the node gave back, leaving out
/// the derived counts, auxValue and the highway 'C'. Empty when the node holds what was sent.
std::vector<ConfigDifference> compareReadBack(const NodeConfig& sent, const NodeConfig& received,
                                              const NodeFeatures& features = kAllFeatures);

/// "field: before -> after", one difference on one line.
std::string formatDifference(const ConfigDifference& d);

/// The differences for a person: a heading per page, then "  Item, Label: before -> after".
std::string formatDifferencesByPage(const std::vector<ConfigDifference>& differences);

} // namespace olk::nodeconf
