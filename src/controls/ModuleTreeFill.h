#pragma once

class QTreeWidget;

namespace olk::catalogue {
struct NodeStaticData;
}

namespace olk::controls {

/// Refills a "Modules Available" tree from the node's catalogue, listing the channels of the kinds
/// whose bit is in `filter`; every item keeps its module item data under Qt::UserRole. An empty record
/// empties the tree. The editor's pages and the diagnostics views share it.
void fillModuleTree(QTreeWidget& tree, const catalogue::NodeStaticData& data, int filter);

} // namespace olk::controls
