// MonitorDialog: its set-up, how a typed endpoint or a tree pick reaches the link worker, the
// reading on the display and in the description, the scale, and blanking after the timeout.
#include <cstdint>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "catalogue/ModuleTree.h"
#include "controls/SevenSegment.h"
#include "diag/MonitorDialog.h"
#include "platform/Settings.h"
#include "support/DiagFixture.h"

using olk::diag::MonitorDialog;

namespace {

// Rebuilds the number a tree item carries under Qt::UserRole: the tag, the letter from bit 16, the
// card from bit 8 and the channel or channel count in the low byte. 'd', card 1 and 8 give
// 0x640108 before the tag is added. Card and n must stay within 0 to 255, or their bits run into
// the field above.
std::uint32_t itemData(std::uint32_t tag, char letter, int card, int n) {
    return tag | (std::uint32_t(static_cast<unsigned char>(letter)) << 16) | (std::uint32_t(card) << 8) |
           std::uint32_t(n);
}

// Walks the whole tree, children included, and returns the first item whose data matches, or null
// when there is none.
QTreeWidgetItem* findItem(QTreeWidget* tree, std::uint32_t data) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toUInt() == data) return *it;
    return nullptr;
}

// Lays a reply out as showReading() takes it: the value in bytes 0 to 3, highest byte first, then
// letter, card and channel in bytes 5 to 7; the rest stay zero. 2048 becomes 00 00 08 00. The
// tests pass the bytes of a temporary, which lives until the call has returned.
struct Reading {
    std::uint8_t bytes[16] = {};
    Reading(std::uint32_t v, char letter, int card, int channel) {
        bytes[0] = std::uint8_t(v >> 24);
        bytes[1] = std::uint8_t(v >> 16);
        bytes[2] = std::uint8_t(v >> 8);
        bytes[3] = std::uint8_t(v);
        bytes[5] = std::uint8_t(letter);
        bytes[6] = std::uint8_t(card);
        bytes[7] = std::uint8_t(channel);
    }
};

class Monitor : public olk::test::ViewFixture {
  protected:
    // Builds the dialog with a clock that reads `now` afresh at each call, so a test ages a
    // reading by adding to `now`. A test that wants another timeout writes the setting before
    // calling this.
    void make() {
        dialog = std::make_unique<MonitorDialog>(*worker);
        dialog->setClock([this] { return now; });
        dialog->resize(700, 540);
        dialog->show();
        dialog->setStaticData(olk::test::demoCatalogue());
    }
    QLineEdit* edit() const { return static_cast<QLineEdit*>(dialog->control(MonitorDialog::EndpointEdit)); }
    QRadioButton* button(int id) const { return static_cast<QRadioButton*>(dialog->control(id)); }
    QString shown() const { return dialog->display()->text(); }
    QString description() const {
        return static_cast<QLabel*>(dialog->control(MonitorDialog::Description))->text();
    }
    void type(const QString& text) { edit()->setText(text); }

    std::int64_t now = 1000;
    // Declared after `now` and in the derived fixture, so it is destroyed before the clock value
    // and the worker it refers to.
    std::unique_ptr<MonitorDialog> dialog;
};

} // namespace

TEST_F(Monitor, setUp_startsEmptyWithVoltsAndNoDirection) {
    olk::platform::writeSetting("EndpointMonitorTimeout(ms)", "250");
    make();
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_FALSE(button(MonitorDialog::InputButton)->isChecked());
    EXPECT_FALSE(button(MonitorDialog::OutputButton)->isChecked());
    auto* scales = static_cast<QComboBox*>(dialog->control(MonitorDialog::ScaleList));
    ASSERT_EQ(scales->count(), 4);
    EXPECT_EQ(scales->currentText(), QStringLiteral("0..5V"));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(dialog->display()->foreground(), QColor(255, 255, 0));
    EXPECT_EQ(dialog->timeoutMs(), 250);
    for (const int id : {MonitorDialog::ModulesLabel, MonitorDialog::ModuleTree,
                         MonitorDialog::DirectionGroup, MonitorDialog::ScaleLabel, MonitorDialog::Display})
        EXPECT_NE(dialog->control(id), nullptr) << id;
}

TEST_F(Monitor, nonNumericTimeout_isTakenAsTheDefault) {
    olk::platform::writeSetting("EndpointMonitorTimeout(ms)", "soon");
    make();
    EXPECT_EQ(dialog->timeoutMs(), 1500);
}

TEST_F(Monitor, typedEndpoint_takesItsCaseFromTheButtonsOnceOneIsChecked) {
    make();
    type(QStringLiteral("d3.5"));
    EXPECT_EQ(dialog->endpoint().letter, 'd') << "no button checked: as typed";
    button(MonitorDialog::OutputButton)->click();
    EXPECT_EQ(dialog->endpoint().letter, 'D');
    EXPECT_EQ(dialog->endpoint().card, 3);
    EXPECT_EQ(dialog->endpoint().channel, 5);
    button(MonitorDialog::InputButton)->click();
    EXPECT_EQ(dialog->endpoint().letter, 'd');
    type(QStringLiteral("12 D3.5"));
    EXPECT_EQ(dialog->endpoint().letter, 'd') << "a node number changes nothing";
    EXPECT_EQ(dialog->endpoint().channel, 5);
}

TEST_F(Monitor, pickedDigitalElement_monitorsItsRunHighestChannelFirst) {
    make();
    auto* tree = static_cast<QTreeWidget*>(dialog->control(MonitorDialog::ModuleTree));
    QTreeWidgetItem* group = findItem(tree, itemData(olk::catalogue::kModuleGroupTag, 'd', 1, 8));
    ASSERT_NE(group, nullptr);
    tree->setCurrentItem(group);
    // The range is written with a capital letter; the direction is told by the Input button, which
    // makes the endpoint's letter 'd'.
    EXPECT_EQ(edit()->text(), QStringLiteral("D1.1-8"));
    EXPECT_TRUE(button(MonitorDialog::InputButton)->isChecked());
    EXPECT_EQ(dialog->endpoint().letter, 'd');
    EXPECT_TRUE(dialog->range().set);
    ASSERT_GE(dialog->display()->digitCount(), 8);

    // 0x05 has bits 0 and 2 set, so channels 1 and 3 are on. Channel 8 stands leftmost and channel
    // 1 rightmost, giving 00000101.
    dialog->showReading(Reading(0x05, 'd', 1, 1).bytes);
    EXPECT_EQ(shown(), QStringLiteral("00000101"));
    EXPECT_EQ(description(), QStringLiteral("Digital Inputs  D1.8-1"));

    // A channel item of an output checks "&Output".
    tree->setCurrentItem(findItem(tree, itemData(olk::catalogue::kModuleEndpointTag, 'D', 1, 3)));
    EXPECT_EQ(edit()->text(), QStringLiteral("D1.3"));
    EXPECT_TRUE(button(MonitorDialog::OutputButton)->isChecked());
    EXPECT_FALSE(dialog->range().set);
    // Card headings and analog elements pick nothing.
    tree->setCurrentItem(findItem(tree, itemData(olk::catalogue::kModuleGroupTag, 'a', 2, 4)));
    EXPECT_EQ(edit()->text(), QStringLiteral("D1.3"));
}

TEST_F(Monitor, analogReading_followsTheScaleAndShowsTheLabel) {
    make();
    type(QStringLiteral("a2.1"));
    dialog->showReading(Reading(2048, 'a', 2, 1).bytes);
    EXPECT_EQ(shown(), QStringLiteral("2.501"));
    EXPECT_EQ(description(), QStringLiteral("Analog Input (V)  A2.1 (Reservoir level)"));
    auto* scales = static_cast<QComboBox*>(dialog->control(MonitorDialog::ScaleList));
    const char* expected[] = {"10.00", "2.501", "50.01", "2048"};
    // No new reading is sent: the dialog rescales the one it holds. Out of 4095 steps, 2048 gives
    // 10.00 on a full scale of 20, 2.501 of 5 and 50.01 of 100; the last row shows the raw number.
    for (int row = 0; row < 4; ++row) {
        scales->setCurrentIndex(row);
        EXPECT_EQ(shown(), QString::fromLatin1(expected[row])) << row;
    }
    dialog->showReading(Reading(65535, 'a', 2, 1).bytes);
    EXPECT_EQ(shown(), QStringLiteral("of"));
}

TEST_F(Monitor, rangeTypedForAnAnalogEndpoint_isIgnored) {
    make();
    type(QStringLiteral("A2.1-4"));
    EXPECT_FALSE(dialog->range().set);
    dialog->showReading(Reading(4095, 'A', 2, 1).bytes);
    // The label in demoCatalogue() belongs to input 'a' 2.1, so the output with the same numbers
    // is described without one.
    EXPECT_EQ(description(), QStringLiteral("Analog Output (V)  A2.1"));
}

TEST_F(Monitor, readingOlderThanTheTimeout_blanksDisplayAndDescription) {
    olk::platform::writeSetting("EndpointMonitorTimeout(ms)", "1500");
    make();
    type(QStringLiteral("p3.1"));
    dialog->showReading(Reading(42, 'p', 3, 1).bytes);
    // The reading was taken at 1000. At 2500 it is exactly 1500 old and stays; at 2501 it goes,
    // since only an age above the timeout blanks it. checkTimeout() is called directly, so no
    // timer has to run.
    now += 1500;
    dialog->checkTimeout();
    EXPECT_EQ(shown(), QStringLiteral("42"));
    now += 1;
    dialog->checkTimeout();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(description().isEmpty());
}
