// Node panel dialog behaviour: tabs from the interface choice, page switching, modem switching with its
// questions, the telephone group, the change notification, locking, and the record transfer through the
// dialog.
#include <cstring>
#include <vector>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/WizardWindow.h"
#include "nodeconf/EditorState.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/RouteOps.h"
#include "support/DialogFixtures.h"
#include "support/TestConfigs.h"

using olk::editor::NodePanelDialog;
using olk::test::click;
using olk::test::edit;
using olk::test::Id;
using olk::test::isChecked;
using olk::test::isShown;
using olk::test::num;

namespace {

// Puts the expected tab texts in a list whose order counts. Comparing whole lists checks number,
// order and spelling of the tabs in one go, so a missing or misplaced tab fails the same
// expectation.
QStringList labels(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

// Answers the modem questions and remembers what was asked.
struct Questions {
    // False declines the switch and leaves the old modem selected. It is also the default, so a
    // test that expects silence would see the switch blocked as well if a question did come up.
    bool answer = false;
    std::vector<std::pair<QString, QString>> asked;
    // The returned function captures this object, so it must not be moved or destroyed while the
    // dialog may still ask. Text goes into first and caption into second.
    NodePanelDialog::QuestionFunction function() {
        return [this](const QString& text, const QString& caption) {
            asked.emplace_back(text, caption);
            return answer;
        };
    }
};

// Starts from a zero entry so that two routes built from the same arguments compare equal as whole
// values. In the modem test number page 0 goes with the leased line, while 3 and 4 stand for
// dialup entries.
olk::nodeconf::RouteEntry lineRoute(int dest, int numberPage) {
    olk::nodeconf::RouteEntry e = 0;
    olk::nodeconf::makeLineRoute(e, dest, numberPage);
    return e;
}

// Also begins at zero, because the modem test compares a collected route with a freshly built one
// by value.
olk::nodeconf::RouteEntry radioRoute(int dest, int via) {
    olk::nodeconf::RouteEntry e = 0;
    olk::nodeconf::makeRadioRoute(e, dest, via);
    return e;
}

} // namespace

TEST(NodePanelTabs, interfaceChoice_buildsTheTabsInPageOrder) {
    NodePanelDialog d;
    EXPECT_EQ(d.tabLabels(), labels({"Network"}));
    EXPECT_EQ(d.currentPage(), olk::editor::kNetworkPage);

    click(d, Id::UhfRadioCheck); // UHF Radio
    EXPECT_EQ(d.tabLabels(), labels({"Network", "Connections", "Routing", "Modbus"}));
    click(d, Id::DialupGsmModemCheck); // Dialup / GSM Modem
    EXPECT_EQ(d.tabLabels(), labels({"Network", "Connections", "Routing", "SMS", "Dialup"}));
    click(d, Id::LeasedLineModemCheck); // Leased Line instead: silent, nothing depends on the dialup modem
    EXPECT_TRUE(isChecked(d, Id::LeasedLineModemCheck));
    EXPECT_FALSE(isChecked(d, Id::DialupGsmModemCheck));
    EXPECT_EQ(d.tabLabels(), labels({"Network", "Connections", "Routing", "Leased Line"}));
    click(d, Id::UhfRadioCheck); // radio off: only the modem pages remain
    EXPECT_EQ(d.tabLabels(), labels({"Network", "Leased Line"}));
    click(d, Id::LeasedLineModemCheck);
    EXPECT_EQ(d.tabLabels(), labels({"Network"}));
    click(d, Id::DialupGsmModemCheck); // a dialup modem without the radio
    EXPECT_EQ(d.tabLabels(), labels({"Network", "SMS", "Dialup"}));
}

TEST(NodePanelTabs, selectedTab_survivesRebuildsAndChoosingShowsThePage) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    click(d, Id::DialupGsmModemCheck);
    // Every rebuild so far kept Network selected and shown.
    EXPECT_EQ(d.tabBar()->tabText(d.tabBar()->currentIndex()), QStringLiteral("Network"));
    EXPECT_EQ(d.currentPage(), olk::editor::kNetworkPage);

    d.tabBar()->setCurrentIndex(d.tabLabels().indexOf(QStringLiteral("Routing")));
    EXPECT_EQ(d.currentPage(), olk::editor::kRoutingPage);
    d.tabBar()->setCurrentIndex(d.tabLabels().indexOf(QStringLiteral("Dialup")));
    EXPECT_EQ(d.currentPage(), olk::editor::kDialupPage);
    // Leased Line relabels the Dialup tab; the same page stays selected under its other label.
    click(d, Id::LeasedLineModemCheck);
    EXPECT_EQ(d.tabBar()->tabText(d.tabBar()->currentIndex()), QStringLiteral("Leased Line"));
    EXPECT_EQ(d.currentPage(), olk::editor::kDialupPage);
    // A page that loses its tab gives way to the page of the tab the strip selects, the last one; a page
    // without a tab could not be left when that tab is the only one (after New on the Dialup page).
    d.tabBar()->setCurrentIndex(d.tabLabels().indexOf(QStringLiteral("Leased Line")));
    click(d, Id::LeasedLineModemCheck);
    EXPECT_EQ(d.tabLabels().last(), QStringLiteral("Modbus"));
    EXPECT_EQ(d.tabBar()->currentIndex(), d.tabLabels().size() - 1);
    EXPECT_EQ(d.currentPage(), olk::editor::kModbusPage);

    click(d, Id::DialupGsmModemCheck);
    d.tabBar()->setCurrentIndex(d.tabLabels().indexOf(QStringLiteral("Dialup")));
    ASSERT_EQ(d.currentPage(), olk::editor::kDialupPage);
    d.resetEditor();
    EXPECT_EQ(d.tabLabels(), QStringList({QStringLiteral("Network")}));
    EXPECT_EQ(d.currentPage(), olk::editor::kNetworkPage);
    EXPECT_TRUE(isShown(d, Id::NetworkNameEdit));
    EXPECT_FALSE(isShown(d, Id::DialupListBox));
}

TEST(NodePanelPages, showPage_showsOnlyThatPagesControls) {
    NodePanelDialog d;
    struct Case {
        olk::editor::PanelPage page;
        std::vector<Id> shown;
        std::vector<Id> hidden;
    };
    const Case cases[] = {
        {olk::editor::kNetworkPage,
         {Id::NetworkNameEdit, Id::UhfRadioCheck, Id::NetworkGroupBox},
         {Id::ConnectionListBox, Id::PrimaryRoutingList, Id::RtuRadio, Id::AlertListBox, Id::DialupListBox,
          Id::TelephoneNumberEdit}},
        {olk::editor::kConnectionsPage,
         {Id::ConnectionListBox, Id::InputEdit, Id::ConnectButton, Id::ConnectionModuleTree},
         {Id::NetworkNameEdit, Id::PrimaryRoutingList, Id::AlertListBox, Id::TelephoneNumberEdit}},
        {olk::editor::kRoutingPage,
         {Id::PrimaryRoutingList, Id::PrimaryRadio, Id::TelephoneGroupFrame, Id::TelephoneNumberEdit,
          Id::RedialAttemptsEdit},
         {Id::SecondaryRoutingList, Id::ConnectionListBox, Id::NetworkNameEdit}},
        {olk::editor::kModbusPage,
         {Id::RtuRadio, Id::AsciiRadio, Id::CheckParityCheck, Id::EncodingGroupBox},
         {Id::NetworkNameEdit, Id::ConnectionListBox}},
        {olk::editor::kSmsPage,
         {Id::AlertListBox, Id::SmsMessageEdit, Id::SmsNumberEdit, Id::SmsMessageSpinner,
          Id::AlertDirectionCombo},
         {Id::NetworkNameEdit, Id::DialupListBox, Id::TelephoneNumberEdit}},
        {olk::editor::kDialupPage,
         {Id::DialupListBox, Id::DialupModuleTree, Id::DialupAddButton, Id::TelephoneGroupFrame,
          Id::TelephoneNumberEdit},
         {Id::NetworkNameEdit, Id::AlertListBox, Id::ConnectionListBox}},
    };
    for (const Case& c : cases) {
        d.showPage(c.page);
        EXPECT_EQ(d.currentPage(), c.page);
        for (const Id id : c.shown)
            EXPECT_TRUE(isShown(d, id)) << "page " << c.page << " id " << id;
        for (const Id id : c.hidden)
            EXPECT_FALSE(isShown(d, id)) << "page " << c.page << " id " << id;
        EXPECT_FALSE(isShown(d, Id::LicenceGroupBox));
        EXPECT_FALSE(isShown(d, Id::SetMaxMaxRetriesButton));
    }
    d.showPage(0);
    d.showPage(7);
    EXPECT_EQ(d.currentPage(), olk::editor::kDialupPage);
}

TEST(NodePanelPages, telephoneGroup_movesBetweenRoutingAndDialupPages) {
    NodePanelDialog d;
    d.showPage(olk::editor::kRoutingPage);
    const QPoint routingFrame = d.control(Id::TelephoneGroupFrame)->pos();
    EXPECT_EQ(routingFrame, d.control(Id::TelephoneRadio)->pos() + QPoint(12, 24));
    const QPoint offset = d.control(Id::TelephoneNumberEdit)->pos() - routingFrame;
    d.showPage(olk::editor::kDialupPage);
    const QRect list = d.control(Id::DialupListBox)->geometry();
    EXPECT_EQ(d.control(Id::TelephoneGroupFrame)->pos(),
              QPoint(list.left() + 48, list.top() + list.height() + 16));
    EXPECT_EQ(d.control(Id::TelephoneNumberEdit)->pos() - d.control(Id::TelephoneGroupFrame)->pos(), offset);
    d.showPage(olk::editor::kConnectionsPage);
    for (int n = num(Id::TelephoneGroupFrame); n <= num(Id::LeasedLineIcon); ++n)
        EXPECT_FALSE(isShown(d, static_cast<Id>(n))) << n;
}

TEST(NodePanelPages, telephoneGroup_followsTheModemChoice) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    d.showPage(olk::editor::kRoutingPage);
    // Neither modem: visible but disabled.
    EXPECT_TRUE(isShown(d, Id::TelephoneNumberEdit));
    EXPECT_FALSE(d.control(Id::TelephoneNumberEdit)->isEnabled());
    EXPECT_FALSE(isShown(d, Id::LeasedLineIcon));

    click(d, Id::DialupGsmModemCheck); // dialup
    d.showPage(olk::editor::kRoutingPage);
    click(d, Id::TelephoneRadio); // Telephone
    EXPECT_TRUE(d.control(Id::TelephoneNumberEdit)->isEnabled());
    EXPECT_TRUE(d.control(Id::TelephoneIcon)->isEnabled());
    click(d, Id::RepeaterNodeRadio); // Repeater Node: the group belongs to the telephone choice only
    EXPECT_FALSE(d.control(Id::TelephoneNumberEdit)->isEnabled());

    click(d, Id::LeasedLineModemCheck); // leased line: only its icon
    d.showPage(olk::editor::kDialupPage);
    EXPECT_TRUE(isShown(d, Id::LeasedLineIcon));
    EXPECT_FALSE(isShown(d, Id::TelephoneNumberEdit));
    EXPECT_FALSE(isShown(d, Id::TelephoneIcon));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(d.control(Id::TelephoneRadio))->text(),
              QStringLiteral("Tele&phone"));
    d.showPage(olk::editor::kRoutingPage);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(d.control(Id::TelephoneRadio))->text(),
              QStringLiteral("&Leased Line"));
}

// Installing the recorder before the first click means that even one unexpected question would be
// caught. The box of the modem just chosen unchecks the other one, so at most one is on.
TEST(NodePanelModem, switchWithoutEntries_isSilent) {
    NodePanelDialog d;
    Questions q;
    d.setQuestionFunction(q.function());
    click(d, Id::DialupGsmModemCheck);
    click(d, Id::LeasedLineModemCheck);
    click(d, Id::DialupGsmModemCheck);
    EXPECT_TRUE(q.asked.empty());
    EXPECT_TRUE(isChecked(d, Id::DialupGsmModemCheck));
    EXPECT_FALSE(isChecked(d, Id::LeasedLineModemCheck));
    // Clicking the checked box unchecks it, still without a question.
    click(d, Id::DialupGsmModemCheck);
    EXPECT_FALSE(isChecked(d, Id::DialupGsmModemCheck));
    EXPECT_TRUE(q.asked.empty());
}

// Runs the switch in both directions with both answers. Each round builds its own dialog and
// recorder, so nothing carries over from the round before.
TEST(NodePanelModem, entriesOfTheOtherKind_askAndFollowTheAnswer) {
    struct Case {
        bool answer;
        bool toLeasedLine;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        NodePanelDialog d;
        Questions q;
        q.answer = c.answer;
        d.setQuestionFunction(q.function());
        olk::nodeconf::NodeConfig config = olk::test::maximalConfig();
        // Sets the modem being replaced: 0 loads with the dialup box checked, and LeasedLine with
        // the leased line box checked.
        config.interfaceFlags = c.toLeasedLine ? 0 : olk::nodeconf::LeasedLine;
        // Lowering a count is enough to shorten a table of the maximal record; rows beyond the
        // count are not taken up and need no clearing.
        config.connectionCount = 0;
        // One route of the modem being replaced, one radio route, and a dialup row of each kind.
        config.primaryRouteCount = 2;
        // The number page decides which modem a line route belongs to. Going to the leased line,
        // page 3 makes this a dialup route that must go; in the other direction page 0 makes it a
        // leased line route.
        config.primaryRoutes[0] = lineRoute(7, c.toLeasedLine ? 3 : 0);
        config.primaryRoutes[1] = radioRoute(8, 0);
        config.secondaryRouteCount = 1;
        config.secondaryRoutes[0] = lineRoute(9, c.toLeasedLine ? 4 : 0);
        config.dialupCount = 2;
        // The first argument ends up as dialNumber, where 255 marks the leased line row. So row 0
        // belongs to dialup and row 1 to the leased line, and exactly one of them suits whichever
        // modem is chosen.
        config.dialups[0] = olk::test::dialup(2, 1);
        config.dialups[1] = olk::test::dialup(255, 2);
        d.showConfig(config);
        // Cleared after loading so that a set flag further down can only come from the click.
        d.setChanged(false);

        const Id clicked = c.toLeasedLine ? Id::LeasedLineModemCheck : Id::DialupGsmModemCheck;
        const Id other = c.toLeasedLine ? Id::DialupGsmModemCheck : Id::LeasedLineModemCheck;
        click(d, clicked);
        // Stops the test here if nothing was asked, since the next lines read the first question.
        // The exact count also rules out one question per table.
        ASSERT_EQ(q.asked.size(), 1u);
        EXPECT_EQ(q.asked[0].second, c.toLeasedLine ? QStringLiteral("Selecting Leased Line")
                                                    : QStringLiteral("Selecting Dialup Modem"));
        EXPECT_TRUE(q.asked[0].first.startsWith(QStringLiteral("There are entries in the Routing Tables\n")));
        EXPECT_TRUE(d.changed()); // marked changed whatever the answer
        EXPECT_EQ(isChecked(d, clicked), c.answer);
        EXPECT_EQ(isChecked(d, other), !c.answer);

        olk::nodeconf::NodeConfig out{};
        // Zero means the collection succeeded. The counts below mean nothing after a failure,
        // hence the assertion.
        ASSERT_EQ(d.collectConfig(out), 0);
        if (c.answer) {
            // A yes removes the line routes from both tables and the dialup row of the old modem.
            // The radio route does not depend on a modem and moves up to index 0.
            EXPECT_EQ(out.primaryRouteCount, 1);
            EXPECT_EQ(out.primaryRoutes[0], radioRoute(8, 0));
            EXPECT_EQ(out.secondaryRouteCount, 0);
            ASSERT_EQ(out.dialupCount, 1);
            EXPECT_EQ(out.dialups[0].dialNumber, c.toLeasedLine ? 255 : 2);
        } else {
            // A no leaves both tables and the dialup rows as they were loaded.
            EXPECT_EQ(out.primaryRouteCount, 2);
            EXPECT_EQ(out.secondaryRouteCount, 1);
            EXPECT_EQ(out.dialupCount, 2);
        }
    }
}

// The signal belongs to the step from unchanged to changed, not to each edit. Clearing the flag
// arms it again, which is why setChanged(false) stands before every group of edits.
TEST(NodePanelChange, firstChange_postsTheChangeCommandOnce) {
    NodePanelDialog d;
    QSignalSpy posted(&d, &NodePanelDialog::commandPosted);
    d.setChanged(false);
    QTest::keyClicks(edit(d, Id::NetworkNameEdit),
                     QStringLiteral("ab")); // no command set yet: nothing posted
    EXPECT_TRUE(d.changed());
    EXPECT_EQ(posted.count(), 0);

    d.setChangeCommand(8601);
    // The flag is still set from the typing above, so without this line the next edit would be no
    // first change and nothing would be posted.
    d.setChanged(false);
    QTest::keyClicks(edit(d, Id::NodeNumberEdit), QStringLiteral("12"));
    // Besides being a second edit, this enables the channel field for the typing further down; a
    // disabled widget drops key events.
    click(d, Id::UhfRadioCheck);
    click(d, Id::UnlicencedRadio);
    ASSERT_EQ(posted.count(), 1);
    // First emission, first argument: the signal carries the command number that was set.
    EXPECT_EQ(posted.at(0).at(0).toInt(), 8601);

    d.setChanged(false);
    QTest::keyClicks(edit(d, Id::ChannelEdit), QStringLiteral("5"));
    // One more post after the flag was cleared, which makes two in total. The counter runs on
    // through the rest of the test, so later expectations of 2 mean that nothing was added.
    EXPECT_EQ(posted.count(), 2);

    // Loading or emptying the editor is no edit: it posts nothing and leaves the flag to the owner.
    d.setChanged(false);
    d.showConfig(olk::test::maximalConfig());
    d.resetEditor();
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(posted.count(), 2);

    // Preparing an entry is not a change of the configuration.
    d.setChanged(false);
    QTest::keyClicks(edit(d, Id::InputEdit), QStringLiteral("D1.1"));
    QTest::keyClicks(edit(d, Id::DialupLocalEdit), QStringLiteral("D1.1"));
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(posted.count(), 2);
}

TEST(NodePanelChange, enterAndEscape_leaveTheDialogAsItWas) {
    NodePanelDialog d;
    d.setChanged(false);
    QTest::keyClicks(edit(d, Id::NetworkNameEdit), QStringLiteral("NET"));
    d.setChanged(false);
    QTest::keyClick(edit(d, Id::NetworkNameEdit), Qt::Key_Return);
    QTest::keyClick(edit(d, Id::NetworkNameEdit), Qt::Key_Escape);
    EXPECT_EQ(edit(d, Id::NetworkNameEdit)->text(), QStringLiteral("NET"));
    EXPECT_FALSE(d.changed());
    EXPECT_EQ(d.currentPage(), olk::editor::kNetworkPage);
}

TEST(NodePanelKeyboard, tabReachesListsAndPagedEditsWhereTheyStand) {
    NodePanelDialog d;
    click(d, Id::UhfRadioCheck);
    d.clickModemBox(Id::DialupGsmModemCheck);
    // The next control that Tab gives the focus to on the page shown.
    auto nextTabStop = [&d](QWidget* from) {
        // A spinner is left from its last arrow button.
        if (from->focusPolicy() == Qt::NoFocus && !from->findChildren<QWidget*>().isEmpty())
            from = from->findChildren<QWidget*>().last();
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
            if (!from->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&d) &&
                w->isEnabled())
                return w;
        return from;
    };
    struct Case {
        olk::editor::PanelPage page;
        Id from, next;
    };
    for (const Case c : {Case{olk::editor::kConnectionsPage, Id::ConnectionModuleTree, Id::ConnectionListBox},
                         Case{olk::editor::kConnectionsPage, Id::ConnectionListBox, Id::InputEdit},
                         Case{olk::editor::kRoutingPage, Id::SecondaryRadio, Id::PrimaryRoutingList},
                         Case{olk::editor::kSmsPage, Id::AlertModuleTree, Id::AlertListBox},
                         Case{olk::editor::kSmsPage, Id::AlertAddButton, Id::SmsMessageEdit},
                         Case{olk::editor::kSmsPage, Id::SmsMessageEdit, Id::SmsMessageSpinner},
                         Case{olk::editor::kDialupPage, Id::TelephoneNumberEdit, Id::TelephoneSpinner},
                         Case{olk::editor::kDialupPage, Id::TelephoneSpinner, Id::RedialAttemptsEdit}}) {
        d.showPage(c.page);
        QWidget* next = nextTabStop(d.control(c.from));
        // A spinner takes the focus on its arrow buttons.
        if (next->parentWidget() != &d) next = next->parentWidget();
        EXPECT_EQ(next, d.control(c.next)) << c.page << ": after " << c.from;
    }
}

// Locking overrides the ordinary enabling rules, and unlocking goes back to what the current
// choices allow instead of enabling everything.
TEST(NodePanelLock, lockDisablesEditableControlsAndUnlockRestoresTheChoice) {
    NodePanelDialog d;
    const std::vector<Id> locked = {
        Id::NetworkNameEdit, Id::NodeNumberEdit, Id::TransmitPowerCombo, Id::ChannelEdit,
        Id::TransmitIntervalEdit, Id::MaxRetriesEdit, Id::AlarmDelayEdit, Id::LowPowerTransmitterCheck,
        Id::LowPowerReceiverCheck, Id::PreTransmitOnTimeEdit, Id::PreTransmitOnTimeLabel,
        Id::PreTransmitOnTimeUnitLabel, Id::UhfRadioCheck, Id::DialupGsmModemCheck, Id::LeasedLineModemCheck,
        Id::LicencedRadio, Id::UnlicencedRadio, Id::LicenceGroupBox, Id::ConnectButton,
        Id::ConnectionRemoveButton, Id::RouteAddButton, Id::RouteRemoveButton, Id::RtuRadio, Id::AsciiRadio,
        Id::EightBitRadio, Id::SevenBitRadio, Id::EvenParityRadio, Id::OddParityRadio, Id::SpaceParityRadio,
        Id::MarkParityRadio, Id::CheckParityCheck, Id::AlertRemoveButton, Id::AlertUpButton,
        Id::AlertDownButton, Id::AlertAddButton, Id::SmsNumberEdit, Id::SmsMessageEdit,
        // What a received configuration would replace is locked too.
        Id::DialupAddButton, Id::DialupRemoveButton, Id::TelephoneNumberEdit, Id::RedialAttemptsEdit,
        Id::RedialIntervalEdit};
    // Turns the radio on so that fields such as the channel are enabled beforehand. Without this
    // they would be grey anyway and the lock would prove nothing for them.
    click(d, Id::UhfRadioCheck);
    click(d, Id::SevenBitRadio); // seven bits: the parity buttons are enabled
    d.lockEditing();
    for (const Id id : locked)
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;
    // Lists, trees and entry fields stay usable.
    for (const Id id : {Id::ConnectionListBox, Id::PrimaryRoutingList, Id::AlertListBox, Id::DialupListBox,
                        Id::ConnectionModuleTree, Id::AlertModuleTree, Id::DialupModuleTree, Id::InputEdit,
                        Id::OutputEdit, Id::DialupLocalEdit})
        EXPECT_TRUE(d.control(id)->isEnabled()) << id;
    // Bringing the pages up to date while locked does not unlock anything.
    d.refreshPages();
    for (const Id id : locked)
        EXPECT_FALSE(d.control(id)->isEnabled()) << id;

    // The parity buttons come back enabled because seven bits is still selected.
    d.unlockEditing();
    for (const Id id : {Id::NetworkNameEdit, Id::ChannelEdit, Id::TransmitIntervalEdit, Id::UhfRadioCheck,
                        Id::EvenParityRadio, Id::CheckParityCheck, Id::ConnectButton})
        EXPECT_TRUE(d.control(id)->isEnabled()) << id;
    EXPECT_FALSE(d.control(Id::PreTransmitOnTimeEdit)->isEnabled()); // no low-power transmitter: stays off

    // Second round with a field that its own rule keeps off: after unlocking, the channel stays
    // disabled for want of the radio while the network name returns.
    click(d, Id::UhfRadioCheck); // radio off
    d.lockEditing();
    d.unlockEditing();
    EXPECT_FALSE(d.control(Id::ChannelEdit)->isEnabled());
    EXPECT_TRUE(d.control(Id::NetworkNameEdit)->isEnabled());
}

// Runs the same record once through the plain functions, record to editor state and back, and once
// through the widgets. Both ways must agree on the code and on the whole record.
TEST(NodePanelTransfer, maximalConfig_collectsAsTheQtFreeTransferDoes) {
    const olk::nodeconf::NodeConfig maximal = olk::test::maximalConfig();
    olk::nodeconf::NodeConfig expected{};
    const olk::nodeconf::ErrorCode expectedCode =
        olk::nodeconf::collectConfig(olk::nodeconf::showConfig(maximal), expected);

    NodePanelDialog d;
    d.showConfig(maximal);
    // The dialog starts from a fresh record itself, whatever the caller passes.
    olk::nodeconf::NodeConfig collected = maximal;
    // Spoils the output record on purpose. If the dialog wrote into it without starting afresh,
    // leftovers such as these could survive and break the comparison below.
    collected.nodeNumber = 77;
    collected.connectionCount = 5;
    collected.connections[191].threshold = 12345;
    EXPECT_EQ(d.collectConfig(collected), expectedCode);
    // Without this check two identical failures would satisfy the line above.
    EXPECT_EQ(expectedCode, 0);
    EXPECT_TRUE(collected == expected);
    // Equal to the input too, so showing and collecting loses nothing of the maximal record.
    EXPECT_TRUE(collected == maximal);
    // The tabs follow the loaded interface choice.
    EXPECT_TRUE(d.tabLabels().contains(QStringLiteral("SMS")));

    // A second show replaces everything the first one put in.
    olk::nodeconf::NodeConfig small{};
    // With both interfaces off, the tabs must shrink to Network again at the end.
    small.interfaceFlags = olk::nodeconf::NoRadio | olk::nodeconf::NoModem;
    // Copies three letters without a terminator; the zeroed record supplies the zero bytes after
    // them.
    std::memcpy(small.networkName, "ABC", 3);
    small.nodeNumber = 3;
    small.channel = small.transmitPower = small.maxRetries = small.transmitInterval = small.alarmDelay = -1;
    small.preTransmitOnTime = small.lowPowerReceiver = small.redialAttempts = small.redialInterval = -1;
    small.highwayEncoding = 'A';
    small.highwayDataBits = 8;
    small.highwayParity = 'E';
    olk::nodeconf::NodeConfig smallExpected{};
    // The code is not required to be 0 for this small record; the dialog only has to give the same
    // one.
    const auto smallCode = olk::nodeconf::collectConfig(olk::nodeconf::showConfig(small), smallExpected);
    d.showConfig(small);
    olk::nodeconf::NodeConfig smallCollected{};
    EXPECT_EQ(d.collectConfig(smallCollected), smallCode);
    EXPECT_TRUE(smallCollected == smallExpected);
    // The maximal record had filled these tables, so a count above zero would mean that rows of
    // the first load were left behind.
    EXPECT_EQ(smallCollected.connectionCount, 0);
    EXPECT_EQ(smallCollected.alertCount, 0);
    EXPECT_EQ(d.tabLabels(), labels({"Network"}));
}

// A bad field must give the same error code whether it is read from the widget or from the plain
// state.
TEST(NodePanelTransfer, failingField_givesTheSameCodeAsTheQtFreeTransfer) {
    NodePanelDialog d;
    d.showConfig(olk::test::maximalConfig());
    edit(d, Id::NodeNumberEdit)->setText(QStringLiteral("999"));
    olk::nodeconf::NodeConfig viaDialog{};
    const auto code = d.collectConfig(viaDialog);
    // Makes sure that 999 is really refused. Errors are negative, and comparing two successes
    // further down would not test a failure at all.
    EXPECT_LT(code, 0);

    auto state = olk::nodeconf::showConfig(olk::test::maximalConfig());
    // Puts the same bad text into the state, so that both collections start from equal contents.
    state.setText(olk::nodeconf::PanelControlId::NodeNumberEdit, "999");
    olk::nodeconf::NodeConfig direct{};
    EXPECT_EQ(olk::nodeconf::collectConfig(state, direct), code);
}

// Being empty and being left to follow are two different things for these fields: a load ends the
// following even if it brings no value, and only the reset brings it back.
TEST(NodePanelTransfer, loadedConfiguration_endsFollowingEvenForEmptyFields) {
    // A loaded Maximum Retries or Alarm Delay is the configuration's own, also when it is empty.
    NodePanelDialog d;
    olk::nodeconf::NodeConfig record{};
    // Kept in seconds but shown in minutes: 600 / 60 gives the 10 expected in the field.
    record.transmitInterval = 600;
    // Minus one loads as an empty field, both here and for the alarm delay.
    record.maxRetries = -1;
    record.alarmDelay = -1;
    d.showConfig(record);
    // Loading runs no following, and the live check finds nothing to say about these values.
    EXPECT_EQ(edit(d, Id::TransmitIntervalEdit)->text(), QStringLiteral("10"));
    EXPECT_TRUE(edit(d, Id::MaxRetriesEdit)->text().isEmpty());
    EXPECT_TRUE(edit(d, Id::AlarmDelayEdit)->text().isEmpty());
    EXPECT_TRUE(d.wizardWindow()->text().isEmpty());
    // Zero means the field no longer follows; the reset below sets it back to 1.
    EXPECT_EQ(d.autoRetries(), 0);
    EXPECT_EQ(d.autoAlarmDelay(), 0);
    d.resetEditor();
    EXPECT_EQ(d.autoRetries(), 1);
}

// Starts from the maximal record so that every part of the editor has something to lose.
TEST(NodePanelReset, resetEditor_emptiesTheConfiguration) {
    NodePanelDialog d;
    d.showConfig(olk::test::maximalConfig());
    // Planted by hand so that the reset has a message to remove.
    d.wizardWindow()->setText(QStringLiteral("The Maximum Retries must not be greater than 9."));
    d.resetEditor();
    EXPECT_EQ(d.tabLabels(), labels({"Network"}));
    EXPECT_TRUE(d.wizardWindow()->text().isEmpty());
    for (const Id id :
         {Id::NetworkNameEdit, Id::NodeNumberEdit, Id::ChannelEdit, Id::TransmitIntervalEdit,
          Id::MaxRetriesEdit, Id::AlarmDelayEdit, Id::RedialAttemptsEdit, Id::RedialIntervalEdit,
          Id::PreTransmitOnTimeEdit}) // New must not carry the previous document's on-time
        EXPECT_TRUE(edit(d, id)->text().isEmpty()) << id;
    // An empty editor still has a selection in each group of buttons: these are the defaults,
    // which must replace whatever the loaded record had chosen.
    for (const Id id : {Id::AsciiRadio, Id::EightBitRadio, Id::EvenParityRadio, Id::CheckParityCheck,
                        Id::PrimaryRadio, Id::RepeaterNodeRadio, Id::LicencedRadio})
        EXPECT_TRUE(isChecked(d, id)) << id;
    for (const Id id : {Id::UhfRadioCheck, Id::LeasedLineModemCheck, Id::DialupGsmModemCheck,
                        Id::LowPowerTransmitterCheck, Id::LowPowerReceiverCheck})
        EXPECT_FALSE(isChecked(d, id)) << id;
    EXPECT_EQ(d.autoRetries(), 1);
    EXPECT_EQ(d.autoAlarmDelay(), 1);

    olk::nodeconf::NodeConfig fromDialog{};
    olk::nodeconf::NodeConfig fromState{};
    const auto code = d.collectConfig(fromDialog);
    // A default-constructed state is the measure of empty. The code itself is left open, since
    // only agreement between the two counts here.
    EXPECT_EQ(olk::nodeconf::collectConfig(olk::nodeconf::EditorState(), fromState), code);
    EXPECT_TRUE(fromDialog == fromState);
    EXPECT_EQ(fromDialog.connectionCount, 0);
    EXPECT_EQ(fromDialog.dialupCount, 0);
    // A zero first character means that the first message text is empty.
    EXPECT_EQ(fromDialog.smsMessages[0][0], '\0');
}

TEST(NodePanelState, fileNameAndDocumentState) {
    NodePanelDialog d;
    // The tab strip runs along the bottom edge, below every page control.
    EXPECT_EQ(d.sizeHint(), d.size());
    EXPECT_GE(d.tabBar()->geometry().top(), d.control(Id::NetworkGroupBox)->geometry().bottom());
    EXPECT_EQ(d.tabBar()->shape(), QTabBar::RoundedSouth);
    EXPECT_EQ(d.documentState(), olk::editor::kDocumentUnset);
    EXPECT_EQ(d.currentPage(), olk::editor::kNetworkPage);
    EXPECT_TRUE(d.setFileName(QStringLiteral("/tmp/a.olc")));
    EXPECT_FALSE(d.setFileName(QString(257, QLatin1Char('x'))));
    EXPECT_EQ(d.fileName(), QStringLiteral("/tmp/a.olc"));
    EXPECT_TRUE(d.setFileName(QString(256, QLatin1Char('y'))));
}
