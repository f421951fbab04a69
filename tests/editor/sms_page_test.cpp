// The SMS page's wiring: a tree pick prepares the sentence, Add appends the alert or shows its error
// through the error seam, a row pick fills the sentence back, Remove, Up and Down edit the list; each
// edit of the list marks the change.
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "editor/AlertListBox.h"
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
using olk::test::Shown;

TEST(SmsPage, pickAddPickRemoveAndMove) {
    NodePanelDialog d;
    std::vector<Shown> errors;
    collectErrors(d, errors);
    d.clickModemBox(Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kSmsPage);
    auto& alerts = qobject_cast<olk::editor::AlertListBox*>(d.control(Id::AlertListBox))->list();
    auto* messages = qobject_cast<olk::editor::PagedEdit*>(d.control(Id::SmsMessageEdit));
    auto* numbers = qobject_cast<olk::editor::PagedEdit*>(d.control(Id::SmsNumberEdit));

    auto* tree = qobject_cast<QTreeWidget*>(d.control(Id::AlertModuleTree));
    // A node made by hand stands in for a filled tree: analog input, card 1, channel 2. The
    // message edit is moved to page 5 so that its return to page 1 can be seen.
    auto* input = addTreeNode(tree, "A1.2", endpointNode('a', 1, 2));
    messages->setPage(5, true);
    // Making the item current counts as the pick. It fills in the endpoint and direction, sets the
    // starting condition and unit, and turns the messages back to the first page.
    tree->setCurrentItem(input);
    EXPECT_EQ(edit(d, Id::AlertEndpointEdit)->text(), QStringLiteral("A1.2"));
    EXPECT_EQ(combo(d, Id::AlertDirectionCombo)->currentText(), QStringLiteral("Input"));
    EXPECT_EQ(combo(d, Id::AnalogConditionCombo)->currentText(), QStringLiteral("changes by"));
    EXPECT_EQ(combo(d, Id::AlertUnitCombo)->currentText(), QStringLiteral("% FSD"));
    EXPECT_EQ(messages->pageNumber(), 1);

    choose(d, Id::AnalogConditionCombo, "goes over");
    choose(d, Id::AlertUnitCombo, "mA");
    // With "goes over" the hysteresis has to lie below the limit: 12 is under 12.5 and the alert
    // is added, while the 13 tried next is above it and is refused.
    edit(d, Id::AlertLimitEdit)->setText(QStringLiteral("12.5"));
    edit(d, Id::HysteresisEdit)->setText(QStringLiteral("12"));
    // These two page numbers go into the alert and are looked for again when its row is picked.
    messages->setPage(4, true);
    numbers->setPage(7, true);
    d.setChanged(false);
    click(d, Id::AlertAddButton);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_TRUE(d.changed());

    edit(d, Id::HysteresisEdit)->setText(QStringLiteral("13"));
    click(d, Id::AlertAddButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, QStringLiteral("Error Adding Alert"));
    EXPECT_EQ(alerts.count(), 1);

    // A pulse endpoint is refused as well, and with a message of its own instead of the fallback
    // for unknown codes.
    edit(d, Id::AlertEndpointEdit)->setText(QStringLiteral("P1.1"));
    click(d, Id::AlertAddButton);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_FALSE(errors[1].text.startsWith(QStringLiteral("Unknown Error")));

    // The hysteresis of 13 that stopped the analog alert does not stand in the way of a digital
    // one.
    edit(d, Id::AlertEndpointEdit)->setText(QStringLiteral("D1.1"));
    choose(d, Id::DigitalConditionCombo, "turns ON");
    click(d, Id::AlertAddButton);
    ASSERT_EQ(alerts.count(), 2);

    // Picking the analog alert puts its sentence back and turns both page edits.
    messages->setPage(1, true);
    auto* v = qobject_cast<olk::editor::AlertListBox*>(d.control(Id::AlertListBox));
    v->selectionModel()->select(v->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(edit(d, Id::AlertEndpointEdit)->text(), QStringLiteral("A1.2"));
    EXPECT_EQ(combo(d, Id::AnalogConditionCombo)->currentText(), QStringLiteral("goes over"));
    // The fields are written anew from the stored alert, with two decimals: the typed 12.5 comes
    // back as 12.50.
    EXPECT_EQ(edit(d, Id::AlertLimitEdit)->text(), QStringLiteral("12.50"));
    EXPECT_EQ(edit(d, Id::HysteresisEdit)->text(), QStringLiteral("12.00"));
    EXPECT_EQ(messages->pageNumber(), 4);
    EXPECT_EQ(numbers->pageNumber(), 7);

    // The row's text is copied to identify the alert as it moves. The selection has to travel with
    // it, since Down, Down and Up are clicked without another pick.
    const std::string first = alerts.rowText(0);
    d.setChanged(false);
    click(d, Id::AlertDownButton);
    EXPECT_EQ(alerts.rowText(1), first);
    EXPECT_TRUE(d.changed());
    d.setChanged(false);
    click(d, Id::AlertDownButton); // already last: nothing moves, still a change
    EXPECT_EQ(alerts.rowText(1), first);
    EXPECT_TRUE(d.changed());
    click(d, Id::AlertUpButton);
    EXPECT_EQ(alerts.rowText(0), first);
    d.setChanged(false);
    // The flag was cleared after the moves, so the change seen below comes from Remove alone.
    click(d, Id::AlertRemoveButton);
    EXPECT_EQ(alerts.count(), 1);
    EXPECT_TRUE(d.changed());
}
