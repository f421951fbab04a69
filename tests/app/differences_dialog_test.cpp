// The differences view: fields grouped under their pages in tab order with the two values side by
// side, the "same" text alone when nothing differs, and a second result replacing the first.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include "app/DifferencesDialog.h"
#include "nodeconf/ConfigCompare.h"
#include "support/TestConfigs.h"

namespace olk::app {
namespace {

using nodeconf::NodeConfig;

// Every connection's threshold and every message text changed, and the channel: many rows.
NodeConfig changedEverywhere(const NodeConfig& base) {
    NodeConfig c = base;
    for (int i = 0; i < c.connectionCount; ++i)
        c.connections[i].threshold += 1;
    for (auto& m : c.smsMessages)
        m[0] = m[0] == 'X' ? 'Y' : 'X';
    c.channel = c.channel == 2 ? 3 : 2;
    return c;
}

TEST(DifferencesDialog, manyDifferences_areGroupedByPageWithBothValues) {
    const NodeConfig base = test::maximalConfig();
    const auto differences = nodeconf::compareConfigs(base, changedEverywhere(base));
    DifferencesDialog view;
    view.showDifferences("Compare with Node", differences, "same", "differs", "Editor", "Node");
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Compare with Node"));
    EXPECT_EQ(view.message(), QStringLiteral("differs"));
    EXPECT_EQ(view.fieldRows(), static_cast<int>(differences.size()));
    EXPECT_EQ(view.fieldRows(), 1 + base.connectionCount + 32);

    QTreeWidget* tree = view.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Network"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Connections"));
    EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("SMS"));
    QTreeWidgetItem* first = tree->topLevelItem(1)->child(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Connection 1, Threshold"));
    EXPECT_EQ(first->text(1).toUInt() + 1, first->text(2).toUInt());
    EXPECT_EQ(first->toolTip(0), QStringLiteral("connections[1].threshold"));
    EXPECT_EQ(tree->headerItem()->text(1), QStringLiteral("Editor"));
    EXPECT_EQ(tree->headerItem()->text(2), QStringLiteral("Node"));
}

TEST(DifferencesDialog, noDifference_showsOnlyTheSameText_andANewResultReplacesTheOld) {
    const NodeConfig base = test::maximalConfig();
    DifferencesDialog view;
    view.showDifferences("Send and Verify", nodeconf::compareConfigs(base, changedEverywhere(base)), "same",
                         "differs", "Sent", "Node");
    view.showDifferences("Send and Verify", {}, "Verified: the node holds the sent configuration.", "differs",
                         "Sent", "Node");
    EXPECT_EQ(view.message(), QStringLiteral("Verified: the node holds the sent configuration."));
    EXPECT_EQ(view.fieldRows(), 0);
    EXPECT_FALSE(view.tree()->isVisible());
}

} // namespace
} // namespace olk::app
