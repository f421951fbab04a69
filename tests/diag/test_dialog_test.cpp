// TestDialog: the identity texts, the status block on the displays, gauge and PLL icon, the
// enabling by radio state, the remote channel edit's credit, and the remote request's checks.
#include <cstdint>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "controls/ColoredPanel.h"
#include "controls/MultiGauge.h"
#include "controls/SevenSegment.h"
#include "controls/StatusIcon.h"
#include "diag/TestDialog.h"
#include "platform/Settings.h"
#include "support/DiagFixture.h"

using olk::diag::TestDialog;

namespace {

// A status block from the node, with multi-byte numbers high byte first: a power of 500 is 0x01,
// 0xF4 in bytes 12 and 13. The strength is a magnitude, so 100 stands for -100 dBm. Byte 4 is
// fixed at 1, and bytes not set here stay zero.
struct Block {
    std::uint8_t bytes[64] = {};
    Block(int strength, int state, std::uint32_t hz, int power, int channel) {
        bytes[0] = std::uint8_t(strength >> 8);
        bytes[1] = std::uint8_t(strength);
        bytes[4] = 1;
        bytes[5] = std::uint8_t(state);
        bytes[8] = std::uint8_t(hz >> 24);
        bytes[9] = std::uint8_t(hz >> 16);
        bytes[10] = std::uint8_t(hz >> 8);
        bytes[11] = std::uint8_t(hz);
        bytes[12] = std::uint8_t(power >> 8);
        bytes[13] = std::uint8_t(power);
        bytes[14] = std::uint8_t(channel >> 8);
        bytes[15] = std::uint8_t(channel);
    }
};

class RadioTest : public olk::test::ViewFixture {
  protected:
    // May be called again within a test to get a dialog that starts from the current settings. The
    // new dialog is built before the old one is destroyed, so for a moment both use the same
    // worker.
    void make() { dialog = std::make_unique<TestDialog>(*worker); }
    // The cast is unchecked: W must be the real type of the control with that id.
    template <typename W> W* get(int id) const { return static_cast<W*>(dialog->control(id)); }
    // isEnabled() is also false when a parent is disabled, so this holds whether the dialog
    // disables a control or the group around it.
    bool on(int id) const { return dialog->control(id)->isEnabled(); }
    int lamp(int id) const { return get<olk::controls::ColoredPanel>(id)->state(); }
    QString display(int id) const { return get<olk::controls::SevenSegment>(id)->text(); }
    QLineEdit* edit(int id) const { return get<QLineEdit>(id); }

    // Destroyed before the base fixture's worker, which the dialog refers to.
    std::unique_ptr<TestDialog> dialog;
};

} // namespace

// Until the first status block the radio state is unknown, shown as -1, and neither the remote nor
// the local controls may be used. The remote power already holds 500, so the request button is not
// held back by that field.
TEST_F(RadioTest, setUp_enablesNothingUntilTheNodeReportsItsState) {
    make();
    EXPECT_EQ(edit(TestDialog::RemotePowerEdit)->text(), QStringLiteral("500"));
    EXPECT_EQ(dialog->testState(), -1);
    for (const int id :
         {TestDialog::RequestButton, TestDialog::ToggleButton, TestDialog::ChannelArrows,
          TestDialog::PowerArrows, TestDialog::NetworkButton, TestDialog::LocalButton, TestDialog::NodeEdit})
        EXPECT_FALSE(on(id)) << id;
    EXPECT_FALSE(get<olk::controls::MultiGauge>(TestDialog::StrengthGauge)->valid());
    EXPECT_EQ(get<olk::controls::StatusIcon>(TestDialog::PllIcon)->state(), -1);
}

TEST_F(RadioTest, statusBlock_fillsTheDisplaysGaugeAndIcon) {
    make();
    // 458500000 Hz is shown in MHz with six decimals, and the strength 0x0064 reaches the gauge as
    // -100.
    dialog->showStatus(Block(0x0064, 0, 458500000u, 500, 12).bytes);
    EXPECT_EQ(display(TestDialog::FrequencyDisplay), QStringLiteral("458.500000"));
    EXPECT_EQ(display(TestDialog::PowerDisplay), QStringLiteral("500"));
    EXPECT_EQ(display(TestDialog::ChannelDisplay), QStringLiteral("12"));
    auto* gauge = get<olk::controls::MultiGauge>(TestDialog::StrengthGauge);
    EXPECT_TRUE(gauge->valid());
    EXPECT_EQ(gauge->value(), -100);
    EXPECT_EQ(get<olk::controls::StatusIcon>(TestDialog::PllIcon)->state(), 1);

    // Clearing must bring back the state before the first block, including the disabled buttons,
    // so that stale values don't pass for current ones.
    dialog->clearStatus();
    EXPECT_TRUE(display(TestDialog::FrequencyDisplay).isEmpty());
    EXPECT_FALSE(gauge->valid());
    EXPECT_EQ(get<olk::controls::StatusIcon>(TestDialog::PllIcon)->state(), -1);
    EXPECT_EQ(dialog->testState(), -1);
    EXPECT_FALSE(on(TestDialog::NetworkButton));
}

TEST_F(RadioTest, radioState_lightsItsLampsAndEnablesItsGroup) {
    make();
    // The request button also needs a node number. Without one the first case would find it
    // disabled whatever the radio state; the channel comes from the block and the power from the
    // dialog's own default.
    edit(TestDialog::NodeEdit)->setText(QStringLiteral("7"));
    // One radio state with the lamps and groups it should give. 0x00 is the network mode; 0x81 and
    // 0x82 are a local test that receives or transmits. 0x05 is none of these: it lights no lamp,
    // not even the receive lamp although its lowest bit is set, and it disables both groups.
    struct Case {
        int state;
        int network, local, rx, tx;
        bool remote, localControls;
    } cases[] = {
        {0x00, 1, 0, 0, 0, true, false},
        {0x81, 0, 1, 1, 0, false, true},
        {0x82, 0, 1, 0, 1, false, true},
        {0x05, 0, 0, 0, 0, false, false},
    };
    // The same dialog goes through the states in turn, so a lamp or group left on from the case
    // before is caught too.
    for (const Case& c : cases) {
        dialog->showStatus(Block(100, c.state, 458500000u, 500, 3).bytes);
        EXPECT_EQ(lamp(TestDialog::NetworkLamp), c.network) << c.state;
        EXPECT_EQ(lamp(TestDialog::LocalLamp), c.local) << c.state;
        EXPECT_EQ(lamp(TestDialog::RxLamp), c.rx) << c.state;
        EXPECT_EQ(lamp(TestDialog::TxLamp), c.tx) << c.state;
        EXPECT_EQ(on(TestDialog::RequestButton), c.remote) << c.state;
        EXPECT_EQ(on(TestDialog::NodeEdit), c.remote) << c.state;
        EXPECT_EQ(on(TestDialog::ToggleButton), c.localControls) << c.state;
        EXPECT_EQ(on(TestDialog::ChannelArrows), c.localControls) << c.state;
        EXPECT_EQ(on(TestDialog::PowerArrows), c.localControls) << c.state;
        // The two mode buttons work in the network mode and in a local test alike, and are off
        // only for the unknown state.
        EXPECT_EQ(on(TestDialog::NetworkButton), c.remote || c.localControls) << c.state;
        EXPECT_EQ(on(TestDialog::LocalButton), c.remote || c.localControls) << c.state;
    }
}

TEST_F(RadioTest, requestButton_needsNodeChannelAndPower) {
    make();
    dialog->showStatus(Block(100, 0, 458500000u, 500, 3).bytes);
    EXPECT_FALSE(on(TestDialog::RequestButton)) << "no node yet";
    // Editing a field has to update the button at once; no further status block arrives in this
    // test. The channel was filled in by the block above.
    edit(TestDialog::NodeEdit)->setText(QStringLiteral("7"));
    EXPECT_TRUE(on(TestDialog::RequestButton));
    edit(TestDialog::RemotePowerEdit)->clear();
    EXPECT_FALSE(on(TestDialog::RequestButton));
}

// The credit tells the dialog's own changes to the channel edit from the user's. After a status
// block has filled the edit it stands at 1, and a change from elsewhere uses it up. At 0 later
// blocks leave the edit alone.
TEST_F(RadioTest, channelEdit_followsTheNodeUntilTheUserTypesInIt) {
    make();
    dialog->showStatus(Block(100, 0, 458500000u, 500, 3).bytes);
    EXPECT_EQ(edit(TestDialog::RemoteChannelEdit)->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->channelEditCredit(), 1);
    dialog->showStatus(Block(100, 0, 458500000u, 500, 4).bytes);
    EXPECT_EQ(edit(TestDialog::RemoteChannelEdit)->text(), QStringLiteral("4"));
    // In a local test the channel is the test's, not the network's.
    dialog->showStatus(Block(100, 0x81, 458500000u, 500, 9).bytes);
    EXPECT_EQ(edit(TestDialog::RemoteChannelEdit)->text(), QStringLiteral("4"));
    // Stands for the user typing: the text changes without a status block behind it.
    edit(TestDialog::RemoteChannelEdit)->setText(QStringLiteral("20"));
    EXPECT_EQ(dialog->channelEditCredit(), 0);
    // Channel 5 is a network channel and would have been copied while there was credit, so the 20
    // that stays shows the user's entry has priority.
    dialog->showStatus(Block(100, 0, 458500000u, 500, 5).bytes);
    EXPECT_EQ(edit(TestDialog::RemoteChannelEdit)->text(), QStringLiteral("20"));
}

TEST_F(RadioTest, identity_showsTheFirmwareByTheTrinomialSetting) {
    // With the setting off, 2.08.0050/XYZ loses its third number, gains blanks around the slash
    // and loses the trailing ones. With it on, the text appears exactly as the node sent it.
    olk::platform::writeSetting("DisplayVersionNumbersAsTrinomials", "0");
    make();
    dialog->setStaticData(olk::test::demoCatalogue());
    EXPECT_EQ(get<QLabel>(TestDialog::Firmware)->text(), QStringLiteral("2.08 / XYZ"));
    EXPECT_EQ(get<QLabel>(TestDialog::SerialNumber)->text(), QStringLiteral("OLK-000123"));
    EXPECT_EQ(get<QLabel>(TestDialog::Channels)->text(), QStringLiteral("16"));
    EXPECT_EQ(get<QLabel>(TestDialog::Layout)->text(), QStringLiteral("UHF 12.5 kHz"));
    olk::platform::writeSetting("DisplayVersionNumbersAsTrinomials", "1");
    // A new dialog is made after the setting has changed, so the result doesn't depend on when the
    // dialog reads it.
    make();
    dialog->setStaticData(olk::test::demoCatalogue());
    EXPECT_EQ(get<QLabel>(TestDialog::Firmware)->text(), QStringLiteral("2.08.0050/XYZ  "));
    // An empty catalogue has to clear the texts, or the previous node's identity would stay on
    // view.
    dialog->setStaticData({});
    EXPECT_TRUE(get<QLabel>(TestDialog::SerialNumber)->text().isEmpty());
}

TEST_F(RadioTest, remoteRequestBeyondTheNodesChannelsOrPower_isRefusedWithAMessage) {
    make();
    dialog->setStaticData(olk::test::demoCatalogue());
    dialog->showStatus(Block(100, 0, 458500000u, 500, 3).bytes);
    edit(TestDialog::NodeEdit)->setText(QStringLiteral("7"));
    // The channel 3 from the status block is within range, so the power is the only reason for
    // refusal and the message must name it.
    edit(TestDialog::RemotePowerEdit)->setText(QStringLiteral("70000"));
    get<QPushButton>(TestDialog::RequestButton)->click();
    EXPECT_EQ(get<QLabel>(TestDialog::RemoteMessage)->text(),
              QStringLiteral("Remote Power is out of range (1..999 mW)"));
    edit(TestDialog::RemotePowerEdit)->setText(QStringLiteral("500"));
    EXPECT_TRUE(get<QLabel>(TestDialog::RemoteMessage)->text().isEmpty()) << "a change clears the message";
    // 17 is one above the 16 channels of the catalogue, which is where the limit in the message
    // comes from. The static data must therefore be set before the request.
    edit(TestDialog::RemoteChannelEdit)->setText(QStringLiteral("17"));
    get<QPushButton>(TestDialog::RequestButton)->click();
    EXPECT_EQ(get<QLabel>(TestDialog::RemoteMessage)->text(),
              QStringLiteral("Remote Channel is out of range (1..16)"));
}
