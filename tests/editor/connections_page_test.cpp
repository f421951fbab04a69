// The Connections page's wiring: a tree pick fills Input, Connect adds the rows or shows its error
// through the message seam, a row pick fills the fields back, Remove takes the row out; each edit of the
// table marks the configuration changed.
#include <vector>

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/ConnectionListBox.h"
#include "editor/NodePanelDialog.h"
#include "nodeconf/ConnectionOps.h"
#include "support/DialogFixtures.h"

using olk::editor::MessageIcon;
using olk::editor::NodePanelDialog;
using olk::test::click;
using olk::test::edit;
using olk::test::Id;
using olk::test::isChecked;

namespace {

// Drives the Connections page as a user would, through its fields, tree, buttons and list rows,
// and then reads the list behind it. Messages are recorded as `Box` entries instead of being
// shown, so a test can check an error without a window waiting for an answer. The changed mark is
// reset before the steps under test, because earlier clicks may have set it. Within a test the
// steps build on each other: row numbers and selections depend on the connections added before.
struct Box {
    QString caption, text;
    MessageIcon icon;
};

// Gives the page's live list, not a copy, so it must not be used after the dialog is gone. Callers
// can change it as well, although the dialog is passed as const.
olk::nodeconf::ConnectionList& list(const NodePanelDialog& d) {
    return qobject_cast<olk::editor::ConnectionListBox*>(d.control(Id::ConnectionListBox))->list();
}

} // namespace

TEST(ConnectionsPage, pickConnectPickAndRemove) {
    NodePanelDialog d;
    std::vector<Box> boxes;
    d.setMessageFunction([&boxes](const QString& caption, const QString& text, MessageIcon icon) {
        boxes.push_back({caption, text, icon});
    });
    click(d, Id::UhfRadioCheck);
    d.showPage(olk::editor::kConnectionsPage);

    auto* tree = qobject_cast<QTreeWidget*>(d.control(Id::ConnectionModuleTree));
    auto* card = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Card 2, Digital")));
    // Zero carries no endpoint or group tag, so picking the card must leave the fields alone.
    card->setData(0, Qt::UserRole, 0u);
    auto* group = new QTreeWidgetItem(card, QStringList(QStringLiteral("Digital Inputs d2.[1..8]")));
    group->setData(0, Qt::UserRole, olk::test::groupNode('d', 2, 8));
    // Old text, there to show that a card pick keeps Output while a group pick clears it.
    edit(d, Id::OutputEdit)->setText(QStringLiteral("9D9.9"));
    tree->setCurrentItem(card);
    EXPECT_EQ(edit(d, Id::OutputEdit)->text(), QStringLiteral("9D9.9")); // a card changes nothing
    tree->setCurrentItem(group);
    EXPECT_EQ(edit(d, Id::InputEdit)->text(), QStringLiteral("D2.1-8"));
    EXPECT_TRUE(edit(d, Id::OutputEdit)->text().isEmpty());

    d.setChanged(false);
    edit(d, Id::OutputEdit)->setText(QStringLiteral("5D1.1"));
    EXPECT_FALSE(d.changed()); // the fields only prepare an entry
    click(d, Id::ConnectButton);
    EXPECT_TRUE(boxes.empty());
    // The run D2.1-8 becomes one row per channel, and the output counts along from 5D1.1, so the
    // last row is D2.8 to 5D1.8. The selection ends on that row, index 7.
    ASSERT_EQ(list(d).count(), 8);
    EXPECT_EQ(list(d).selectedIndex(), 7);
    EXPECT_TRUE(d.changed());

    // A node number in front makes the input belong to another node, which an origin may not.
    edit(d, Id::InputEdit)->setText(QStringLiteral("3D1.1"));
    click(d, Id::ConnectButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Add Connection"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Origin Endpoint is not local"));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(list(d).count(), 8);

    // An analog row picked from the list fills the fields back and shows its threshold.
    edit(d, Id::InputEdit)->setText(QStringLiteral("A1.2"));
    edit(d, Id::OutputEdit)->setText(QStringLiteral("7A3.4"));
    click(d, Id::StateChangeCheck);
    edit(d, Id::ThresholdEdit)->setText(QStringLiteral("15"));
    click(d, Id::ConnectButton);
    ASSERT_EQ(list(d).count(), 9);
    // The selection follows the new row to its sorted place, so this is not the end of the list.
    const int analogRow = list(d).selectedIndex();
    auto* view = qobject_cast<olk::editor::ConnectionListBox*>(d.control(Id::ConnectionListBox));
    ASSERT_EQ(analogRow, 0); // analog inputs sort before digital ones
    // The analog row at 0 moved the digital ones down by one, so D2.8 is now at 8. Selecting
    // through the view's model makes the page fill its fields as a user's pick does.
    view->selectionModel()->select(view->model()->index(8, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(edit(d, Id::InputEdit)->text(), QStringLiteral("D2.8"));
    EXPECT_EQ(edit(d, Id::OutputEdit)->text(), QStringLiteral("5D1.8"));
    // The box was still ticked from the analog entry, so the pick must clear what the chosen row
    // lacks.
    EXPECT_FALSE(isChecked(d, Id::StateChangeCheck));
    // Going back to the first row proves that the check and the threshold come from the row, since
    // the pick before had cleared the check.
    view->selectionModel()->select(view->model()->index(analogRow, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(edit(d, Id::InputEdit)->text(), QStringLiteral("A1.2"));
    EXPECT_EQ(edit(d, Id::OutputEdit)->text(), QStringLiteral("7A3.4"));
    EXPECT_TRUE(isChecked(d, Id::StateChangeCheck));
    EXPECT_EQ(edit(d, Id::ThresholdEdit)->text(), QStringLiteral("15"));
    EXPECT_TRUE(olk::test::isShown(d, Id::ThresholdEdit));

    d.setChanged(false);
    // The analog row is still selected, so it is the one that goes: nine rows become eight.
    click(d, Id::ConnectionRemoveButton);
    EXPECT_EQ(list(d).count(), 8);
    EXPECT_TRUE(d.changed());
    d.setChanged(false);
    list(d).clearSelection();
    click(d, Id::ConnectionRemoveButton); // nothing selected: nothing removed, still a change
    EXPECT_EQ(list(d).count(), 8);
    EXPECT_TRUE(d.changed());
}

TEST(ConnectionsPage, rangeStoppedByAFullList_keepsAndMarksTheRowsThatWentIn) {
    NodePanelDialog d;
    std::vector<Box> boxes;
    d.setMessageFunction([&boxes](const QString& caption, const QString& text, MessageIcon icon) {
        boxes.push_back({caption, text, icon});
    });
    olk::nodeconf::NodeConfig record{};
    // Fills all rows but one of the 192. Splitting k into hundreds and rest keeps the rows
    // distinct: k = 150 gives 2 and 50.
    for (int k = 0; k < 191; ++k)
        record.connections[k] = olk::test::connection('d', 9, 9, 1 + k / 100, 'D', 1, k % 100, true, false);
    record.connectionCount = 191;
    d.showConfig(record);
    d.setChanged(false);
    // Three channels for one free place: the first goes in, the next one stops the run with a
    // single message, and the row already added stays.
    edit(d, Id::InputEdit)->setText(QStringLiteral("D1.1-3"));
    edit(d, Id::OutputEdit)->setText(QStringLiteral("7D1.1"));
    click(d, Id::ConnectButton);
    EXPECT_EQ(list(d).count(), 192);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unable to add Connection"));
    EXPECT_TRUE(d.changed()); // the row that went in must not be lost without the unsaved question
}

TEST(ConnectionsPage, lowPowerNode_marksNewStateChangeRowsAtOnce) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    // Set before the row is added, because the mark is expected without any later refresh of the
    // list.
    click(d, Id::LowPowerReceiverCheck);
    d.showPage(olk::editor::kConnectionsPage);
    edit(d, Id::InputEdit)->setText(QStringLiteral("D1.1"));
    edit(d, Id::OutputEdit)->setText(QStringLiteral("5D1.1"));
    click(d, Id::StateChangeCheck);
    click(d, Id::ConnectButton);
    ASSERT_EQ(list(d).count(), 1);
    const auto fields = list(d).rowFields(0);
    // Stops the test before `fields[6]` would read past the end of a shorter row.
    ASSERT_GE(fields.size(), 7u);
    EXPECT_EQ(fields[6], "z"); // a low-power node cannot see this input change
}
