// What the pages show and enable as their fields change: Modbus choices, the transmit-condition controls of
// the Connections page, the alert sentence, the dialup entry fields, the unit labels; and the module trees'
// fill.
#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "catalogue/ModuleTree.h"
#include "catalogue/NodeStaticData.h"
#include "editor/NodePanelDialog.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;
using olk::test::choose;
using olk::test::click;
using olk::test::Id;
using olk::test::isChecked;
using olk::test::isShown;
using olk::test::num;

namespace {

// Replaces the whole text at once through setText, so the page rules react to the finished string
// and no key events take part. The cast is not checked: id must name a control that is a
// QLineEdit.
void type(const NodePanelDialog& d, Id id, const char* text) {
    qobject_cast<QLineEdit*>(d.control(id))->setText(QString::fromLatin1(text));
}

// One row of the Connections page table: the two endpoint texts, then the controls that must be
// shown and those that must be hidden for that pair. A control in neither list is not checked, as
// with the Offset controls in the row from P1.1 to 5D1.1.
struct Visibility {
    const char* origin;
    const char* destination;
    std::vector<Id> shown;
    std::vector<Id> hidden;
};

} // namespace

TEST(ModbusPage, parityFollowsTheCharacterSizeAndEveryClickIsAChange) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    d.showPage(olk::editor::kModbusPage);
    EXPECT_TRUE(isChecked(d, Id::AsciiRadio));
    EXPECT_TRUE(isChecked(d, Id::EightBitRadio));
    EXPECT_TRUE(isChecked(d, Id::EvenParityRadio));
    EXPECT_TRUE(isChecked(d, Id::CheckParityCheck));
    // Eight bits is the starting size, so the parity controls start greyed out, yet they hold the
    // check states read just above: enabled and checked are separate here.
    for (const Id id : {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio,
                        Id::CheckParityCheck})
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(d.control(Id::AsciiRadio)->isEnabled());

    click(d, Id::SevenBitRadio);
    for (const Id id : {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio,
                        Id::CheckParityCheck})
        EXPECT_TRUE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(isChecked(d, Id::EvenParityRadio));
    // Mark is picked because it is not the starting choice. After the return to eight bits, a kept
    // choice can then be told from a reset to Even.
    click(d, Id::MarkParityRadio);
    click(d, Id::EightBitRadio);
    for (const Id id : {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio,
                        Id::CheckParityCheck})
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;
    EXPECT_TRUE(isChecked(d, Id::MarkParityRadio)); // the choice is kept while greyed out

    // Clears the mark left by the earlier clicks, so that only the next one can set it. Clicking a
    // radio button that is already checked emits clicked but not toggled, so a handler that
    // listened to toggled alone would leave the flag false.
    d.setChanged(false);
    click(d, Id::EightBitRadio); // re-selecting the selected button
    EXPECT_TRUE(d.changed());
}

TEST(ConnectionsPage, transmitConditionControlsFollowTheOriginKind) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    d.showPage(olk::editor::kConnectionsPage);
    const std::vector<Id> pulseRate = {Id::MaxPpmEdit, Id::MaxPpmLabel, Id::OffsetLabel, Id::OffsetCheck};
    // Pulse to analog shows the rate controls, analog to digital the threshold with its unit,
    // pulse to digital the threshold without a unit, and digital to digital just the state change
    // box. Empty fields act like the digital pair. All rows run on one dialog, so each also tests
    // the change away from the row before: the rate controls must go in the second row and come
    // back in the last.
    const Visibility cases[] = {
        {"P1.1",
         "5A1.1",
         pulseRate,
         {Id::StateChangeCheck, Id::StateChangeIcon, Id::ThresholdEdit, Id::ThresholdUnitLabel}},
        {"A1.1",
         "5D1.1",
         {Id::StateChangeCheck, Id::StateChangeIcon, Id::ThresholdEdit, Id::ThresholdUnitLabel},
         pulseRate},
        {"P1.1",
         "5D1.1",
         {Id::StateChangeCheck, Id::StateChangeIcon, Id::ThresholdEdit},
         {Id::ThresholdUnitLabel, Id::MaxPpmEdit, Id::MaxPpmLabel}},
        {"D1.1",
         "5D1.1",
         {Id::StateChangeCheck, Id::StateChangeIcon},
         {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::MaxPpmEdit}},
        {"",
         "",
         {Id::StateChangeCheck, Id::StateChangeIcon},
         {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::MaxPpmEdit}},
        {"P2.1-8",
         "A1.1",
         pulseRate,
         {Id::StateChangeCheck}}, // a range fails the reader: its first character counts
    };
    for (const Visibility& c : cases) {
        // The page passes through a mixed pair between these two calls, for example A1.1 to 5A1.1
        // at the start of the second row. The checks wait until both ends are typed.
        type(d, Id::InputEdit, c.origin);
        type(d, Id::OutputEdit, c.destination);
        for (const Id id : c.shown)
            EXPECT_TRUE(isShown(d, id)) << c.origin << " " << c.destination << " " << id;
        for (const Id id : c.hidden)
            EXPECT_FALSE(isShown(d, id)) << c.origin << " " << c.destination << " " << id;
    }
    // An analog origin shows the threshold, but the edit stays disabled until the state change box
    // is ticked.
    type(d, Id::InputEdit, "A1.1");
    type(d, Id::OutputEdit, "D1.1");
    EXPECT_FALSE(d.control(Id::ThresholdEdit)->isEnabled());
    click(d, Id::StateChangeCheck);
    EXPECT_TRUE(d.control(Id::ThresholdEdit)->isEnabled());
    // The endpoint texts still call for these controls, so it is the page change alone that must
    // hide them.
    d.showPage(olk::editor::kNetworkPage);
    for (const Id id : {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::StateChangeIcon, Id::StateChangeCheck})
        EXPECT_FALSE(isShown(d, id)) << id;
}

TEST(SmsPage, alertSentenceShowsTheConditionsOfTheEndpointKind) {
    NodePanelDialog d;
    click(d, Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kSmsPage);
    // An analog endpoint brings up the condition, unit and limit, but no hysteresis yet: that part
    // waits for a condition that crosses a limit.
    type(d, Id::AlertEndpointEdit, "A1.2");
    for (const Id id : {Id::AnalogConditionCombo, Id::AlertUnitCombo, Id::AlertLimitEdit})
        EXPECT_TRUE(isShown(d, id)) << id;
    for (const Id id : {Id::DigitalConditionCombo, Id::HysteresisOverLabel, Id::HysteresisUnderLabel,
                        Id::HysteresisEdit, Id::HysteresisUnitLabel})
        EXPECT_FALSE(isShown(d, id)) << id;
    // Hysteresis lies on the far side of the limit, so the label is the opposite of the condition:
    // "goes over" shows the Under label and "goes under" the Over label. The unit beside it
    // repeats the chosen alert unit, here V.
    choose(d, Id::AnalogConditionCombo, "goes over");
    choose(d, Id::AlertUnitCombo, "V");
    EXPECT_TRUE(isShown(d, Id::HysteresisUnderLabel));
    EXPECT_FALSE(isShown(d, Id::HysteresisOverLabel));
    EXPECT_TRUE(isShown(d, Id::HysteresisEdit));
    EXPECT_TRUE(isShown(d, Id::HysteresisUnitLabel));
    EXPECT_EQ(qobject_cast<QLabel*>(d.control(Id::HysteresisUnitLabel))->text(), QStringLiteral("V"));
    choose(d, Id::AnalogConditionCombo, "goes under");
    EXPECT_TRUE(isShown(d, Id::HysteresisOverLabel));
    EXPECT_FALSE(isShown(d, Id::HysteresisUnderLabel));

    // The hysteresis controls are still on show from the analog sentence, so the change to a
    // digital endpoint has to take them away too.
    type(d, Id::AlertEndpointEdit, "D1.1");
    EXPECT_TRUE(isShown(d, Id::DigitalConditionCombo));
    for (const Id id : {Id::AnalogConditionCombo, Id::AlertUnitCombo, Id::AlertLimitEdit, Id::HysteresisEdit,
                        Id::HysteresisUnitLabel})
        EXPECT_FALSE(isShown(d, id)) << id;
    // A pulse endpoint has neither kind of condition, so both combos are hidden.
    type(d, Id::AlertEndpointEdit, "P1.1");
    EXPECT_FALSE(isShown(d, Id::DigitalConditionCombo));
    EXPECT_FALSE(isShown(d, Id::AnalogConditionCombo));
}

TEST(DialupPage, entryFieldsFollowTheConnectionKind) {
    NodePanelDialog d;
    click(d, Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kDialupPage);
    type(d, Id::DialupLocalEdit, "P1.1");
    type(d, Id::DialupRemoteEdit, "5A1.1");
    for (const Id id : {Id::DialupPpmLabel, Id::DialupPpmEdit, Id::DialupOffset4mALabel,
                        Id::DialupOffset4mACheck, Id::DialupIntervalCheck, Id::DialupIntervalIcon})
        EXPECT_TRUE(isShown(d, id)) << id;
    for (const Id id : {Id::DialupStateChangeIcon, Id::DialupStateChangeCheck, Id::DialupThresholdEdit})
        EXPECT_FALSE(isShown(d, id)) << id;

    // Only the remote end changes, from analog to digital, and that is enough to bring in the
    // threshold for the same pulse input.
    type(d, Id::DialupRemoteEdit, "5D1.1");
    EXPECT_TRUE(isShown(d, Id::DialupThresholdEdit)); // pulse count threshold
    EXPECT_FALSE(isShown(d, Id::DialupPercentLabel)); // no "%" for a pulse input
    EXPECT_FALSE(d.control(Id::DialupThresholdEdit)->isEnabled());
    click(d, Id::DialupStateChangeCheck);
    EXPECT_TRUE(d.control(Id::DialupThresholdEdit)->isEnabled());

    // "1h30" names its own unit, so the unit label goes; "90" is a bare number and needs it.
    type(d, Id::DialupIntervalEdit, "1h30");
    EXPECT_FALSE(isShown(d, Id::DialupIntervalUnitLabel));
    type(d, Id::DialupIntervalEdit, "90");
    EXPECT_TRUE(isShown(d, Id::DialupIntervalUnitLabel));

    // The endpoints, the ticked state change box and the "90" all stay as they were and would keep
    // these controls on show. The connection type therefore has to overrule the endpoint and unit
    // rules.
    choose(d, Id::DialupTypeCombo, "Secondary");
    for (const Id id : {Id::DialupIntervalIcon, Id::DialupIntervalCheck, Id::DialupIntervalEdit,
                        Id::DialupIntervalUnitLabel, Id::DialupStateChangeIcon, Id::DialupStateChangeCheck,
                        Id::DialupThresholdEdit})
        EXPECT_FALSE(isShown(d, id)) << id;
    EXPECT_FALSE(isShown(d, Id::TelephoneNumberEdit)); // the telephone group belongs to primary connections
    choose(d, Id::DialupTypeCombo, "Primary");
    EXPECT_TRUE(isShown(d, Id::TelephoneNumberEdit));
}

TEST(NetworkPage, minutesLabelsShowOnlyForBareNumbers) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    // One field gets a bare number and the other a text with a unit, so each label has to follow
    // its own field.
    type(d, Id::TransmitIntervalEdit, "10");
    type(d, Id::AlarmDelayEdit, "1h30");
    EXPECT_TRUE(isShown(d, Id::TransmitIntervalUnitLabel));
    EXPECT_FALSE(isShown(d, Id::AlarmDelayUnitLabel));
    type(d, Id::TransmitIntervalEdit, "40S");
    EXPECT_FALSE(isShown(d, Id::TransmitIntervalUnitLabel));
    d.showPage(olk::editor::kConnectionsPage);
    EXPECT_FALSE(isShown(d, Id::TransmitIntervalUnitLabel));
    EXPECT_FALSE(isShown(d, Id::AlarmDelayUnitLabel));
    // The help text shows with the radio only.
    d.showPage(olk::editor::kNetworkPage);
    EXPECT_TRUE(isShown(d, Id::HelpText));
    // The second click on the same box turns the radio off again. The channel edit is then
    // disabled, while the network name can still be edited.
    click(d, Id::UhfRadioCheck);
    EXPECT_FALSE(isShown(d, Id::HelpText));
    EXPECT_FALSE(d.control(Id::ChannelEdit)->isEnabled());
    EXPECT_TRUE(d.control(Id::NetworkNameEdit)->isEnabled());
}

TEST(ModuleTrees, fillGivesEachTreeItsEndpointKinds) {
    olk::catalogue::NodeStaticData data;
    data.addCardName("DIO8");
    data.addCardName("AIN4");
    // Lower-case letters are inputs and upper-case ones outputs. The data holds digital inputs and
    // outputs and analog inputs but no analog outputs, so "A" is missing from every list expected
    // below.
    data.addElement(0, 'd', 1, 8);
    data.addElement(0, 'D', 1, 8);
    data.addElement(1, 'a', 2, 4);
    NodePanelDialog d;
    d.fillModuleTrees(data);

    // Collects the kind letters found in one tree. Each item's number is read from column 0 under
    // Qt::UserRole, and items whose number is not an endpoint add nothing, though their children
    // are still visited.
    auto endpoints = [&d](Id id) {
        QStringList found;
        // A std::function gives the lambda a name it can call itself by; an auto variable could
        // not be used inside its own initializer.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            const auto value = item->data(0, Qt::UserRole).toUInt();
            if (olk::catalogue::isModuleEndpoint(value))
                found << QString(QLatin1Char(olk::catalogue::moduleLetter(value)));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        auto* tree = qobject_cast<QTreeWidget*>(d.control(id));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i));
        // Many channels share a letter, so repeats are dropped. Sorting frees the result from the
        // tree's order and puts upper case first, which gives "D", "a", "d".
        found.removeDuplicates();
        found.sort();
        return found;
    };
    EXPECT_EQ(endpoints(Id::ConnectionModuleTree), QStringList({"a", "d"})); // inputs only
    EXPECT_EQ(endpoints(Id::AlertModuleTree), QStringList({"D", "a", "d"})); // digital and analog both ways
    EXPECT_EQ(endpoints(Id::DialupModuleTree), QStringList({"D", "a", "d"}));
    // The expected count comes from buildModuleTree for the same data, so the test keeps up with a
    // change in how the modules are grouped.
    EXPECT_EQ(qobject_cast<QTreeWidget*>(d.control(Id::ConnectionModuleTree))->topLevelItemCount(),
              static_cast<int>(olk::catalogue::buildModuleTree(data, 0x0F).size()));

    d.clearModuleTrees();
    EXPECT_EQ(qobject_cast<QTreeWidget*>(d.control(Id::DialupModuleTree))->topLevelItemCount(), 0);
}
