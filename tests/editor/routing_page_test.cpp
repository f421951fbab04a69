// The Routing page's wiring: Add appends to the checked table or shows the routing error box, a row pick
// fills the fields back and turns the telephone numbers, Remove takes the row out; each marks the change.
#include <vector>

#include <QLineEdit>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "editor/RoutingListBox.h"
#include "support/DialogFixtures.h"

using olk::editor::MessageIcon;
using olk::editor::NodePanelDialog;
using olk::test::click;
using olk::test::edit;
using olk::test::Id;
using olk::test::isChecked;

namespace {

olk::editor::RoutingListBox* view(const NodePanelDialog& d, Id id) {
    return qobject_cast<olk::editor::RoutingListBox*>(d.control(id));
}

void pick(const NodePanelDialog& d, Id list, int row) {
    auto* v = view(d, list);
    v->selectionModel()->select(v->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

} // namespace

TEST(RoutingPage, addPickAndRemove) {
    NodePanelDialog d;
    std::vector<std::pair<QString, QString>> boxes;
    d.setMessageFunction([&boxes](const QString& caption, const QString& text, MessageIcon) {
        boxes.emplace_back(caption, text);
    });
    click(d, Id::UhfRadioCheck);
    d.clickModemBox(Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kRoutingPage);
    auto& primary = view(d, Id::PrimaryRoutingList)->list();
    auto& secondary = view(d, Id::SecondaryRoutingList)->list();

    d.setChanged(false);
    edit(d, Id::DestinationEdit)->setText(QStringLiteral("9"));
    edit(d, Id::RepeaterEdit)->setText(QStringLiteral("12"));
    click(d, Id::RouteAddButton);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(primary.count(), 1);
    EXPECT_TRUE(d.changed());

    // A telephone route takes the telephone number page shown.
    auto* numbers = qobject_cast<olk::editor::PagedEdit*>(d.control(Id::TelephoneNumberEdit));
    numbers->setPage(3, true);
    click(d, Id::TelephoneRadio);
    EXPECT_FALSE(d.control(Id::RepeaterEdit)->isEnabled());
    edit(d, Id::DestinationEdit)->setText(QStringLiteral("7"));
    click(d, Id::RouteAddButton);
    ASSERT_EQ(primary.count(), 2);
    EXPECT_EQ(primary.itemData(1), 0x80070703u);

    d.setChanged(false);
    edit(d, Id::DestinationEdit)->setText(QStringLiteral("255"));
    click(d, Id::RouteAddButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QString());
    EXPECT_EQ(
        boxes[0].second,
        QStringLiteral("Error -10 0 on parsing Routing Instruction\nThe Destination is greater than 254."));
    EXPECT_EQ(primary.count(), 2);
    EXPECT_TRUE(d.changed()); // marked also after a refusal

    // Picking the repeater row puts its fields back; the telephone row turns the numbers to its page.
    numbers->setPage(1, true);
    pick(d, Id::PrimaryRoutingList, 0);
    EXPECT_EQ(edit(d, Id::DestinationEdit)->text(), QStringLiteral("9"));
    EXPECT_EQ(edit(d, Id::RepeaterEdit)->text(), QStringLiteral("12"));
    EXPECT_TRUE(isChecked(d, Id::RepeaterNodeRadio));
    pick(d, Id::PrimaryRoutingList, 1);
    EXPECT_EQ(edit(d, Id::DestinationEdit)->text(), QStringLiteral("7"));
    EXPECT_TRUE(isChecked(d, Id::TelephoneRadio));
    EXPECT_EQ(numbers->pageNumber(), 3);

    // The secondary table is its own; switching shows it without a change.
    d.setChanged(false);
    click(d, Id::SecondaryRadio);
    EXPECT_FALSE(d.changed());
    EXPECT_TRUE(olk::test::isShown(d, Id::SecondaryRoutingList));
    click(d, Id::RepeaterNodeRadio);
    edit(d, Id::DestinationEdit)->setText(QStringLiteral("0"));
    edit(d, Id::RepeaterEdit)->setText(QStringLiteral("0"));
    click(d, Id::RouteAddButton);
    EXPECT_EQ(secondary.count(), 1);
    EXPECT_EQ(primary.count(), 2);

    click(d, Id::PrimaryRadio);
    primary.select(0);
    d.setChanged(false);
    click(d, Id::RouteRemoveButton);
    EXPECT_EQ(primary.count(), 1);
    EXPECT_TRUE(d.changed());
}
