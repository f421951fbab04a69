// The Network page's wiring: typing into the three checked fields fills in the followers and the
// explanatory panel, the panel's links correct the field, and a locked editor ignores the links.
#include <cstring>

#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/WizardWindow.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;
using olk::test::click;
using olk::test::edit;
using olk::test::Id;
using olk::test::num;

namespace {

QString text(const NodePanelDialog& d, Id id) {
    return edit(d, id)->text();
}

// Types a text the way the user does, one character after the other.
void typeInto(const NodePanelDialog& d, Id id, const char* typed) {
    QLineEdit* e = edit(d, id);
    e->clear();
    for (const char* c = typed; *c; ++c)
        e->insert(QString(QLatin1Char(*c)));
}

} // namespace

TEST(NetworkPage, typingAndLinks_followCheckAndCorrect) {
    NodePanelDialog d;
    d.setChangeCommand(8601);
    QSignalSpy posted(&d, &NodePanelDialog::commandPosted);
    click(d, Id::UhfRadioCheck);
    d.setChanged(false);
    posted.clear();

    typeInto(d, Id::TransmitIntervalEdit, "10");
    EXPECT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("9"));
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("20"));
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(posted.count(), 1);

    typeInto(d, Id::TransmitIntervalEdit, "5s");
    olk::editor::WizardWindow* panel = d.wizardWindow();
    EXPECT_EQ(panel->text(),
              QStringLiteral("The Transmit Interval must be at least 20s.\n\nTo increase the Transmit "
                             "Interval to this minimum, press here@"));
    EXPECT_EQ(panel->link(1), num(Id::SetMinTransmitIntervalButton));
    EXPECT_FALSE(panel->wantsToShow()); // only about half a second after the last change
    for (int tick = 0; tick < olk::editor::WizardWindow::kShowDelayTicks; ++tick)
        d.tick();
    EXPECT_TRUE(panel->wantsToShow());

    // While a link operation runs, the links change nothing.
    d.lockEditing();
    emit panel->linkPressed(panel->link(1));
    EXPECT_EQ(text(d, Id::TransmitIntervalEdit), QStringLiteral("5s"));
    d.unlockEditing();

    emit panel->linkPressed(panel->link(1));
    EXPECT_EQ(text(d, Id::TransmitIntervalEdit), QStringLiteral("20s"));
    EXPECT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("1"));
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("1"));
    EXPECT_TRUE(panel->text().isEmpty());

    // Typing into Maximum Retries ends its following; the cross check offers the lower maximum.
    typeInto(d, Id::MaxRetriesEdit, "5");
    EXPECT_EQ(d.autoRetries(), 0);
    EXPECT_EQ(panel->text(),
              QStringLiteral("For the given Transmit Interval, the Maximum Retries must be no greater "
                             "than 1.\n\nTo reduce the Maximum Retries to this maximum, press here@"));
    emit panel->linkPressed(panel->link(1));
    EXPECT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("1"));

    // The page's own setters run the field's handling.
    d.setTransmitIntervalText(90);
    EXPECT_EQ(text(d, Id::TransmitIntervalEdit), QStringLiteral("1m30s"));
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("3"));
    std::int32_t seconds = 0;
    EXPECT_EQ(d.readAlarmDelay(seconds), 0);
    EXPECT_EQ(seconds, 180);
    d.setAlarmDelayText(-1);
    EXPECT_TRUE(text(d, Id::AlarmDelayEdit).isEmpty());
    EXPECT_EQ(d.readAlarmDelay(seconds), olk::nodeconf::kAlarmDelayEmpty);
}

TEST(NetworkPage, retypingTheFollowedValue_endsFollowing) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    typeInto(d, Id::TransmitIntervalEdit, "10");
    ASSERT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("9"));
    typeInto(d, Id::MaxRetriesEdit, "9"); // the user's own 9, over following's
    typeInto(d, Id::TransmitIntervalEdit, "40s");
    EXPECT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("9"));
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("2")); // still following
}

TEST(NetworkPage, loadedValues_showTheLiveCheckFindingWithoutFollowingOrChanging) {
    olk::nodeconf::NodeConfig c{};
    std::strcpy(c.networkName, "NET");
    c.nodeNumber = 3;
    c.channel = 5;
    c.transmitPower = 500;
    c.transmitInterval = 45;
    c.maxRetries = 1;
    c.alarmDelay = 60;
    c.preTransmitOnTime = -1;
    c.lowPowerReceiver = -1;
    c.redialAttempts = -1;
    c.redialInterval = -1;
    c.interfaceFlags = olk::nodeconf::NoModem;
    NodePanelDialog d;
    d.setChanged(false);
    d.showConfig(c);
    EXPECT_EQ(text(d, Id::TransmitIntervalEdit), QStringLiteral("45s"));
    EXPECT_EQ(text(d, Id::MaxRetriesEdit), QStringLiteral("1"));
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("1"));
    olk::editor::WizardWindow* panel = d.wizardWindow();
    EXPECT_EQ(
        panel->text(),
        QStringLiteral("For the given Transmit Interval, the given Alarm Delay is too short: it needs to be "
                       "at least twice the Transmit Interval.\n\nTo lengthen the Alarm Delay to at least "
                       "twice the Transmit Interval, press here@"));
    EXPECT_EQ(panel->link(1), num(Id::SetMinAlarmDelayFromIntervalButton));
    for (int tick = 0; tick < olk::editor::WizardWindow::kShowDelayTicks; ++tick)
        d.tick();
    EXPECT_TRUE(panel->wantsToShow());
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(d.autoRetries(), 0);
    EXPECT_EQ(d.autoAlarmDelay(), 0);

    // Values the check finds nothing in leave the panel empty.
    c.alarmDelay = 120;
    d.showConfig(c);
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_EQ(text(d, Id::AlarmDelayEdit), QStringLiteral("2"));
}
