/*
 * Copies the module tree built from a node's catalogue into a Qt tree widget. fillModuleTree
 * creates the top-level items and addChildren descends from each one, so the widget gets the same
 * nesting and order as the catalogue tree.
 */
#include "controls/ModuleTreeFill.h"

#include <QStringList>
#include <QTreeWidget>

#include "catalogue/ModuleTree.h"
#include "catalogue/NodeStaticData.h"

namespace olk::controls {

namespace {
// Passing the parent to the constructor appends the item and gives the parent ownership. The
// recursion ends at items without children.
void addChildren(QTreeWidgetItem* parent, const catalogue::ModuleTreeItem& item) {
    for (const catalogue::ModuleTreeItem& child : item.children) {
        auto* node = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(child.label)));
        node->setData(0, Qt::UserRole, static_cast<quint32>(child.data));
        addChildren(node, child);
    }
}
} // namespace

void fillModuleTree(QTreeWidget& tree, const catalogue::NodeStaticData& data, int filter) {
    tree.clear();
    for (const catalogue::ModuleTreeItem& item : catalogue::buildModuleTree(data, filter)) {
        auto* node = new QTreeWidgetItem(&tree, QStringList(QString::fromStdString(item.label)));
        node->setData(0, Qt::UserRole, static_cast<quint32>(item.data));
        addChildren(node, item);
    }
}

} // namespace olk::controls
