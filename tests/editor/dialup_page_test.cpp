// The Dialup page's wiring: a tree pick prepares the local endpoint, "+" inserts the connection or shows
// its problem through the error seam, a row pick fills the fields back and turns the telephone numbers,
// Remove keeps a primary connection that secondary ones follow; each edit of the list marks the change.
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/DUCListBox.h"
#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;
using olk::test::addTreeNode;
using olk::test::choose;
using olk::test::click;
using olk::test::collectErrors;
using olk::test::combo;
using olk::test::edit;
using olk::test::endpointNode;
using olk::test::Id;
using olk::test::isChecked;
using olk::test::Shown;

TEST(DialupPage, pickAddPickAndRemove) {
    NodePanelDialog d;
    std::vector<Shown> errors;
    collectErrors(d, errors);
    d.clickModemBox(Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kDialupPage);
    auto& dialups = qobject_cast<olk::editor::DUCListBox*>(d.control(Id::DialupListBox))->list();
    auto* numbers = qobject_cast<olk::editor::PagedEdit*>(d.control(Id::TelephoneNumberEdit));

    auto* tree = qobject_cast<QTreeWidget*>(d.control(Id::DialupModuleTree));
    auto* output = addTreeNode(tree, "D1.1", endpointNode('D', 1, 1));
    click(d, Id::DialupIntervalCheck);
    tree->setCurrentItem(output);
    EXPECT_EQ(edit(d, Id::DialupLocalEdit)->text(), QStringLiteral("D1.1"));
    EXPECT_EQ(combo(d, Id::DialupDirectionCombo)->currentText(), QStringLiteral("Output"));
    EXPECT_FALSE(isChecked(d, Id::DialupIntervalCheck));

    choose(d, Id::DialupDirectionCombo, "Input");
    edit(d, Id::DialupRemoteEdit)->setText(QStringLiteral("5D2.3"));
    click(d, Id::DialupIntervalCheck);
    edit(d, Id::DialupIntervalEdit)->setText(QStringLiteral("90"));
    numbers->setPage(2, true);
    d.setChanged(false);
    click(d, Id::DialupAddButton);
    ASSERT_TRUE(errors.empty()) << errors[0].text.toStdString();
    ASSERT_EQ(dialups.count(), 1);
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(edit(d, Id::DialupRemoteEdit)->text(), QStringLiteral("5D2.3")); // the fields stay as typed

    edit(d, Id::DialupRemoteEdit)->setText(QStringLiteral("D2.3"));
    click(d, Id::DialupAddButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, QStringLiteral("Error Parsing Dialup Connection"));
    EXPECT_EQ(errors[0].text, QStringLiteral("Destination Endpoint does not include the Node Number"));

    // A secondary connection joins the selected primary one.
    choose(d, Id::DialupTypeCombo, "Secondary");
    EXPECT_FALSE(olk::test::isShown(d, Id::DialupIntervalEdit));
    edit(d, Id::DialupLocalEdit)->setText(QStringLiteral("D1.2"));
    edit(d, Id::DialupRemoteEdit)->setText(QStringLiteral("5D2.4"));
    click(d, Id::DialupAddButton);
    ASSERT_EQ(dialups.count(), 2);

    // Picking the primary row shows its interval as 1h30 and turns the numbers to its page.
    numbers->setPage(5, true);
    auto* v = qobject_cast<olk::editor::DUCListBox*>(d.control(Id::DialupListBox));
    v->selectionModel()->select(v->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(combo(d, Id::DialupTypeCombo)->currentText(), QStringLiteral("Primary"));
    EXPECT_EQ(edit(d, Id::DialupLocalEdit)->text(), QStringLiteral("D1.1"));
    EXPECT_EQ(edit(d, Id::DialupRemoteEdit)->text(), QStringLiteral("5D2.3"));
    EXPECT_EQ(edit(d, Id::DialupIntervalEdit)->text(), QStringLiteral("1h30"));
    EXPECT_TRUE(isChecked(d, Id::DialupIntervalCheck));
    EXPECT_EQ(numbers->pageNumber(), 2);

    d.setChanged(false);
    click(d, Id::DialupRemoveButton); // its secondary follows: it stays
    EXPECT_EQ(dialups.count(), 2);
    EXPECT_TRUE(d.changed());
    dialups.select(1);
    click(d, Id::DialupRemoveButton);
    EXPECT_EQ(dialups.count(), 1);
}
