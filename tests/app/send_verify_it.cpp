// Send and Verify and Compare with Node through the frame, the real link and port workers and
// olknode-sim: the read-back after a send, a node that keeps another value than it acknowledged,
// the setting that turns the read-back off, and a comparison that leaves the editor alone.
#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "app/BlankDialog.h"
#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/PortAccess.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkWorker.h"
#include "link/PortWorker.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/PanelControlId.h"
#include "platform/SerialPortDiscovery.h"
#include "platform/Settings.h"
#include "support/AppTestSupport.h"
#include "support/SimNodeProgram.h"
#include "support/SimulatorFrame.h"

using namespace olk::app;
using olk::nodeconf::PanelControlId;
using olk::test::ScriptedPrompts;

namespace {

// Drives the application frame against a simulated node through the real link worker and checks
// what the user would see. A test starts the simulator with switches that shape its behaviour,
// opens a configuration file into the editor, and issues commands that wait for an idle link
// first. Waiting pumps the Qt event loop, and the same loop collects the phase texts that pass by,
// so a test can check afterwards what was shown during an operation. The results are then read
// from the differences view, the scripted prompts, the status bar and the settings. The link
// worker is borrowed and not owned by the fixture, so a test has to leave it disconnected and
// idle.
constexpr int kConnectLimitMs = 15000;
constexpr int kTransferLimitMs = 120000;
const std::string kTypical = OLK_SOURCE_DIR "/examples/typical.olc";
const std::string kSmall = OLK_SOURCE_DIR "/examples/small.olc";

class ReadBackOnSimulator : public ::testing::Test {
  protected:
    // The settings are written here, before a frame exists, so a test can still override one of
    // them between SetUp and startFrame(), as the test without commit does.
    void SetUp() override {
        olk::test::writeSimulatorSettings();
        worker = &olk::test::startedWorker();
    }
    // The frame goes first because it holds references to the worker, the views and the prompts.
    // waitFor() copes with the missing frame, and the wait keeps a connection or a transfer of
    // this test from reaching into the next one.
    void TearDown() override {
        frame.reset();
        olk::link::requestPort("");
        waitFor([this] { return !worker->isConnected() && !worker->isBusy(); }, kConnectLimitMs);
    }

    // Returns void because the ASSERT macros need it: they leave the function with a plain return.
    // The steps build on each other: the simulator supplies the link path, the frame needs the
    // ports and views, and the file is opened once the node is connected.
    void startFrame(const std::vector<std::string>& simArgs, const std::string& file = kTypical) {
        ASSERT_TRUE(sim.start(simArgs));
        const std::string link = sim.linkPath();
        PortAccess ports = olk::test::simulatorPorts(link);
        // Has to be set before ports is moved into the frame below. It routes the frame's observer
        // to the port worker that carries the link.
        ports.observeFrames = [](olk::link::FrameObserver* o) {
            olk::link::defaultPortWorker().setFrameObserver(o);
        };
        monitor = std::make_unique<olk::diag::MonitorDialog>(*worker);
        test = std::make_unique<olk::diag::TestDialog>(*worker);
        engineering = std::make_unique<olk::diag::EngineeringDialog>(*worker);
        // The frame gets references to the editor, the views and the worker, so these must outlive
        // it. TearDown sees to that by resetting the frame before the members are destroyed.
        frame = std::make_unique<NMFrame>(editor, blank, DiagnosticViews{*monitor, *test, *engineering},
                                          *worker, std::move(ports), prompts, link);
        frame->start(QString());
        ASSERT_TRUE(waitFor([this] { return worker->isConnected(); }, kConnectLimitMs))
            << "no node on the link";
        // The answer to the file question is laid out before the command, since the command asks
        // for it while it runs.
        prompts.openChoices = {ScriptedPrompts::chosen(QString::fromStdString(file))};
        frame->command(CmdOpen);
        ASSERT_EQ(editor.documentState(), olk::editor::kEditing);
    }

    // Pumps events until the condition holds or the limit has passed. The condition is tested
    // first, so one that holds at once returns without processing events or recording a phase.
    // Phases are sampled once per pass, after up to 20 ms of events, so a phase shorter than a
    // pass can be missed; tests that check for phases in the view slow the simulator with --delay.
    bool waitFor(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > limitMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (frame) {
                phases.insert(frame->phaseText());
                // Requiring a phase text keeps the final result out of shownPhases, because the
                // same view shows both the running phase and the result.
                if (!frame->phaseText().isEmpty() && frame->differencesDialog()->isVisible())
                    shownPhases.insert(frame->differencesDialog()->message());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    /// Runs `id` once it is enabled and the link is idle, as a user clicking would.
    void click(int id) {
        ASSERT_TRUE(waitFor(
            [this, id] {
                // Refreshed on every pass, so that the enabled state tested next follows the
                // current state of the link and the editor.
                frame->updateEnabling();
                return frame->action(id)->isEnabled() && !worker->isBusy();
            },
            kTransferLimitMs))
            << id;
        frame->command(id);
        // Records the phase set by the command itself before any event is processed, so that a
        // short first phase is not lost.
        phases.insert(frame->phaseText());
    }
    // One control stands for the whole panel here. A control that is not found counts as locked,
    // which makes a wait run into its limit instead of dereferencing null.
    bool unlocked() const {
        QWidget* w = editor.control(static_cast<int>(PanelControlId::NetworkNameEdit));
        return w && w->isEnabled();
    }
    /// Waits until the differences view shows the result of the operation just started (while it
    /// runs the view shows its phase).
    bool resultShown() {
        return waitFor(
            [this] {
                // Visibility alone is not enough, since the view is already open while a phase
                // runs. The phase text must be gone, the editor usable again and the worker idle
                // before the message counts as the result.
                return frame->phaseText().isEmpty() && frame->differencesDialog()->isVisible() &&
                       unlocked() && !worker->isBusy();
            },
            kTransferLimitMs);
    }
    // Flattens the two-level tree to one string per field: page, field, first value, second value.
    // A power sent as 250 and read back as 249 gives "Network|Transmit Power|250 mW|249 mW".
    QStringList rows() const {
        QStringList out;
        QTreeWidget* tree = frame->differencesDialog()->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* page = tree->topLevelItem(i);
            for (int j = 0; j < page->childCount(); ++j)
                out << page->text(0) + "|" + page->child(j)->text(0) + "|" + page->child(j)->text(1) + "|" +
                           page->child(j)->text(2);
        }
        return out;
    }
    void setPower(int mw) {
        auto* power =
            qobject_cast<QComboBox*>(editor.control(static_cast<int>(PanelControlId::TransmitPowerCombo)));
        ASSERT_NE(power, nullptr);
        // Sets the text instead of picking a list entry, so the value need not be among the
        // entries of the combo box.
        power->setEditText(QString::number(mw));
    }
    /// Sends what the editor holds and returns the first line of what the differences view says.
    QString sendAndVerify() {
        click(CmdSendToNode);
        // A function that returns a value cannot use ASSERT, so a timeout comes back as a text
        // that none of the expected messages equals.
        if (!resultShown()) return QStringLiteral("(no result)");
        const QString message = frame->differencesDialog()->message();
        // Hidden again so that the next resultShown() cannot take this old result for the new one.
        frame->differencesDialog()->hide();
        // Without the verified line the whole message is returned, so the caller's comparison
        // fails and prints the differences that were found.
        if (!message.endsWith(QStringLiteral("\nVerified: the node holds the sent configuration.")))
            return message;
        return message.section(QLatin1Char('\n'), 0, 0);
    }
    // Null when the control is missing or is not a line edit; the callers assert on it before use.
    QLineEdit* channelEdit() const {
        return qobject_cast<QLineEdit*>(editor.control(static_cast<int>(PanelControlId::ChannelEdit)));
    }

    olk::test::TempSettings settings;
    olk::test::SimNodeProgram sim;
    olk::link::LinkWorker* worker = nullptr;
    ScriptedPrompts prompts;
    olk::editor::NodePanelDialog editor;
    BlankDialog blank;
    std::unique_ptr<olk::diag::MonitorDialog> monitor;
    std::unique_ptr<olk::diag::TestDialog> test;
    std::unique_ptr<olk::diag::EngineeringDialog> engineering;
    std::unique_ptr<NMFrame> frame;
    // Collected over the whole test and not cleared between operations, so a phase found here may
    // stem from any earlier command of the same test.
    std::set<QString> phases;
    std::set<QString> shownPhases; // what the differences view said while an operation ran
};

} // namespace

TEST_F(ReadBackOnSimulator, sendAndVerify_readsBackAndSaysTheNodeHoldsIt) {
    // Replies a little slower than the wire allows, so that each phase is seen while it runs.
    startFrame({"--delay", "2"});
    EXPECT_TRUE(frame->action(CmdReadBackAfterSend)->isChecked()) << "on unless turned off";
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    DifferencesDialog* view = frame->differencesDialog();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Send and Verify"));
    EXPECT_EQ(view->message(),
              QStringLiteral("Sent the whole configuration (the configuration was opened from a "
                             "file).\nVerified: the node holds the sent configuration."));
    EXPECT_EQ(view->fieldRows(), 0);
    EXPECT_TRUE(phases.count(QStringLiteral("Send and Verify, step 1 of 2: sending to the node")));
    EXPECT_TRUE(phases.count(QStringLiteral("Send and Verify, step 2 of 2: reading the configuration back")));
    // Compared by its beginning, so that whatever the view adds after the phase text does not
    // matter.
    EXPECT_TRUE(std::any_of(shownPhases.begin(), shownPhases.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("Send and Verify, step 2 of 2: reading the configuration back"));
    })) << "the view says which phase runs";
    EXPECT_EQ(frame->phaseText(), QString());
    EXPECT_EQ(editor.documentState(), olk::editor::kEditing);
}

// Follows the base, the configuration known to be in the node, through its life. A receive, a
// verified send and a comparison give one, and opening a file ends it. With a base a send carries
// the changed fields, without one the whole configuration.
TEST_F(ReadBackOnSimulator, receiveThenEditAndSend_sendsOnlyTheChangeUntilAFileIsOpened) {
    startFrame({});
    // The simulator starts with a highway a node with a modem does not keep ('R' for 'C'): a first
    // send puts the node in the state one in the field is in.
    EXPECT_TRUE(sendAndVerify().startsWith(QStringLiteral("Sent the whole configuration")));
    click(CmdReceiveFromNode);
    // A plain receive is not waited for with resultShown(), which needs a visible differences
    // view; an unlocked editor and an idle worker mark its end.
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy(); }, kTransferLimitMs));
    EXPECT_TRUE(worker->hasBase()) << "a receive gives a base";
    const QString oneChange = QStringLiteral("Sent 1 change to the node and committed it (Transmit Power).");
    // The first round uses the base from the receive, the second the one left by the verified send
    // before it.
    for (int mw : {200, 300}) {
        SCOPED_TRACE(mw);
        setPower(mw);
        EXPECT_EQ(sendAndVerify().toStdString(), oneChange.toStdString());
        EXPECT_TRUE(worker->hasBase()) << "a verified send gives the next one its base";
    }
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(frame->differencesDialog()->message(),
              QStringLiteral("No difference: the node holds the configuration the editor holds."));
    frame->differencesDialog()->hide();

    // Clears the mark of unsaved edits, so that opening another file has none to ask about.
    editor.setChanged(false);
    prompts.openChoices = {ScriptedPrompts::chosen(QString::fromStdString(kSmall))};
    frame->command(CmdOpen);
    EXPECT_EQ(sendAndVerify().toStdString(),
              "Sent the whole configuration (the configuration was opened from a file).");
    setPower(100);
    EXPECT_EQ(sendAndVerify().toStdString(), oneChange.toStdString());

    // The file opened again ends the base; Compare with Node, which receives, gives it back.
    editor.setChanged(false);
    prompts.openChoices = {ScriptedPrompts::chosen(QString::fromStdString(kSmall))};
    frame->command(CmdOpen);
    EXPECT_FALSE(worker->hasBase());
    // The node still holds a power of 100 from the last send, while the reopened file brings its
    // own. The comparison receives the node's configuration as the new base, so the next send
    // finds the power as its single change.
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    frame->differencesDialog()->hide();
    EXPECT_TRUE(worker->hasBase());
    EXPECT_EQ(sendAndVerify().toStdString(), oneChange.toStdString()) << "the file's own power again";

    // Turned off, every send is a whole one.
    frame->command(CmdSendChangesOnly);
    EXPECT_FALSE(frame->action(CmdSendChangesOnly)->isChecked());
    EXPECT_EQ(olk::platform::readSetting("SendChangesOnly"), "0");
    setPower(50);
    // No reason in brackets this time: the whole configuration is sent by choice and not for want
    // of a base.
    EXPECT_EQ(sendAndVerify().toStdString(), "Sent the whole configuration.");
}

TEST_F(ReadBackOnSimulator, readBackFindsADifference_nextSendIsWhole) {
    startFrame({"--corrupt-store", "power"});
    // The returned text is not checked, because this node stores another power and the send cannot
    // verify. It brings the node to a known state for the receive that follows.
    sendAndVerify();
    click(CmdReceiveFromNode);
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy(); }, kTransferLimitMs));
    // The receive put the node's altered power, 249, into the editor and the base. Setting 250 is
    // therefore one change, and the node turns it into 249 again.
    setPower(250);
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(
        frame->differencesDialog()->message().toStdString(),
        "Sent 1 change to the node and committed it (Transmit Power).\nThe node's configuration differs "
        "from the one sent in 1 field:");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Network|Transmit Power|250 mW|249 mW")});
    // A read-back with differences must drop the base: a later send of changes alone would build
    // on values the node does not hold.
    EXPECT_FALSE(worker->hasBase());
    frame->differencesDialog()->hide();
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    // The reason in brackets tells this case from a whole send after opening a file.
    EXPECT_TRUE(frame->differencesDialog()->message().startsWith(
        QStringLiteral("Sent the whole configuration (the last read-back found differences).\n")))
        << frame->differencesDialog()->message().toStdString();
}

TEST_F(ReadBackOnSimulator, nodeKeepingAnotherValue_showsEachFieldItDidNotTake) {
    startFrame({"--corrupt-store", "power"});
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    DifferencesDialog* view = frame->differencesDialog();
    // Compared by its end, since the first line tells what was sent and is not the subject here.
    EXPECT_TRUE(view->message().endsWith(
        QStringLiteral("\nThe node's configuration differs from the one sent in 1 field:")))
        << view->message().toStdString();
    // The value sent comes first, then the one the node reported.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Network|Transmit Power|250 mW|249 mW")});
    EXPECT_TRUE(view->tree()->isVisible());
}

TEST_F(ReadBackOnSimulator, nodeWithoutDialup_verifiesWhatItSupports) {
    // The small file sends no dialup table; a node without the modem reports its own redial values,
    // which the read-back must not count as a difference.
    startFrame({"--no-dialup"}, kSmall);
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    // On failure the rows name the fields that were wrongly counted as different.
    EXPECT_TRUE(frame->differencesDialog()->message().endsWith(
        QStringLiteral("\nVerified: the node holds the sent configuration.")))
        << rows().join("\n").toStdString();
    frame->differencesDialog()->hide();
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(frame->differencesDialog()->message(),
              QStringLiteral("No difference: the node holds the configuration the editor holds."))
        << rows().join("\n").toStdString();
}

TEST_F(ReadBackOnSimulator, readBackTurnedOff_sendsWithoutReadingBack) {
    // The node alters the power it stores, so a read-back that ran in spite of the setting would
    // find a difference and open the view.
    startFrame({"--corrupt-store", "power"});
    frame->command(CmdReadBackAfterSend);
    EXPECT_FALSE(frame->action(CmdReadBackAfterSend)->isChecked());
    EXPECT_EQ(olk::platform::readSetting("ReadBackAfterSend"), "0");
    click(CmdSendToNode);
    // The differences view stays closed in this mode, so the end is told from the editor, the
    // worker and the phase text.
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy() && frame->phaseText().isEmpty(); },
                        kTransferLimitMs));
    EXPECT_FALSE(frame->differencesDialog()->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
    // Only the two-part operation numbers its phases, so the word "step" must not turn up.
    EXPECT_TRUE(
        std::none_of(phases.begin(), phases.end(), [](const QString& p) { return p.contains("step"); }));
    EXPECT_TRUE(phases.count(QStringLiteral("Sending to the node")));
    EXPECT_TRUE(shownPhases.empty()) << "a plain send opens no view";
    // What it did is on the status bar, without a read-back no base for the next send.
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Sent the whole configuration (the configuration was opened from a file).");
    EXPECT_FALSE(worker->hasBase());
}

TEST_F(ReadBackOnSimulator, compareWithNode_listsTheChangedFieldAndLeavesTheEditorAlone) {
    startFrame({});
    // Brings node and editor to the same configuration first, so that the comparisons below start
    // from no difference.
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    frame->differencesDialog()->hide();

    // Nothing changed since the send: the comparison says so.
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    DifferencesDialog* view = frame->differencesDialog();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Compare with Node"));
    EXPECT_EQ(view->message(),
              QStringLiteral("No difference: the node holds the configuration the editor holds."));
    view->hide();

    QLineEdit* channel = channelEdit();
    ASSERT_NE(channel, nullptr);
    // With the old text selected, the typed digit replaces the 4 from the file; without it the
    // digit would be added to it.
    channel->selectAll();
    // Typed as key events and not set with setText(), so that the edit reaches the editor the way
    // a user's would and marks it as changed.
    QTest::keyClicks(channel, QStringLiteral("2"));
    ASSERT_TRUE(editor.changed());
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(view->message(),
              QStringLiteral("The node's configuration differs from the editor's in 1 field:"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Network|Channel|2|4")});
    // The headings fix the direction of the row above: 2 is the editor's channel, 4 the node's.
    EXPECT_EQ(view->tree()->headerItem()->text(1), QStringLiteral("Editor"));
    EXPECT_EQ(view->tree()->headerItem()->text(2), QStringLiteral("Node"));
    // The editor keeps what it held.
    EXPECT_EQ(channel->text(), QStringLiteral("2"));
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.documentState(), olk::editor::kEditing);
}

TEST_F(ReadBackOnSimulator, serviceVisit_recordsTheNodeWithoutTouchingTheEditor) {
    startFrame({});
    auto* modules = qobject_cast<QTreeWidget*>(
        editor.control(static_cast<int>(olk::nodeconf::PanelControlId::ConnectionModuleTree)));
    ASSERT_NE(modules, nullptr);
    // The module tree is filled from what the node reports about itself, so its first row shows
    // that the identity has been read.
    ASSERT_TRUE(waitFor([modules] { return modules->topLevelItemCount() > 0; }, kConnectLimitMs))
        << "identity read";
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    ASSERT_TRUE(frame->differencesDialog()->message().endsWith(
        QStringLiteral("\nVerified: the node holds the sent configuration.")));
    QLineEdit* channel = channelEdit();
    ASSERT_NE(channel, nullptr);
    channel->selectAll();
    // Not sent, so the node stays at channel 4 while the editor shows 2. This is the one
    // difference the visit must record.
    QTest::keyClicks(channel, QStringLiteral("2"));

    const QString parent = settings.file("visits");
    // One answer for each visit, both naming the same parent folder, to see that the second visit
    // does not write into the folder of the first.
    prompts.folderChoices = {parent, parent};
    for (int visit = 1; visit <= 2; ++visit) {
        click(CmdServiceVisit);
        // Each visit ends with one more box, so the number of boxes tells which visit has
        // finished.
        ASSERT_TRUE(
            waitFor([&] { return static_cast<int>(prompts.boxes.size()) == visit && !worker->isBusy(); },
                    kTransferLimitMs));
        EXPECT_EQ(prompts.boxes.back().caption, QStringLiteral("Record Service Visit"));
        EXPECT_TRUE(prompts.boxes.back().text.startsWith(QStringLiteral("The visit is recorded in\n")))
            << prompts.boxes.back().text.toStdString();
    }
    // Sorted by name, so first() does not depend on the order in which the file system lists the
    // folders.
    const QStringList folders = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(folders.size(), 2) << "a second visit has a folder of its own";
    const QString folder = parent + "/" + folders.first();
    for (const char* name : {"identity.txt", "before.olc", "differences.txt", "frames.log", "visit.txt"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name;
    QFile differences(folder + "/differences.txt");
    ASSERT_TRUE(differences.open(QIODevice::ReadOnly));
    // The whole file is compared, which also proves that no field besides the channel was listed.
    EXPECT_EQ(differences.readAll().toStdString(), "Editor -> node\nNetwork\n  Channel: 2 -> 4\n");

    QFile frames(folder + "/frames.log");
    ASSERT_TRUE(frames.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(frames.readAll());
    // Times in the log count from a start near zero, so the first entry begins with "+0.".
    EXPECT_TRUE(log.startsWith(QStringLiteral("+0."))) << log.left(100).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" RX "))) << log.left(100).toStdString();
    EXPECT_EQ(channel->text(), QStringLiteral("2")) << "the editor keeps what it held";
}

TEST_F(ReadBackOnSimulator, compareWithAnInvalidEditor_saysWhyAndStartsNothing) {
    startFrame({});
    QLineEdit* channel = channelEdit();
    ASSERT_NE(channel, nullptr);
    channel->clear();
    QTest::keyClicks(channel, QStringLiteral("99"));
    click(CmdCompareWithNode);
    // There is no wait after the click: the refusal has to be shown before the command returns,
    // without a transfer being started.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Compare with Node"));
    EXPECT_FALSE(worker->isBusy());
    EXPECT_FALSE(frame->differencesDialog()->isVisible());
}

TEST_F(ReadBackOnSimulator, sendTheNodeRefuses_closesThePhaseViewAndShowsWhy) {
    // A node of 3 channels refuses the file's channel 4 while it is being sent.
    startFrame({"--channels", "3", "--delay", "2"});
    click(CmdSendToNode);
    // A refused send ends with a message and not with a result in the view, so resultShown() would
    // run into its limit here.
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy() && !prompts.messages.empty(); },
                        kTransferLimitMs));
    EXPECT_TRUE(std::any_of(shownPhases.begin(), shownPhases.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("Send and Verify, step 1 of 2: sending to the node"));
    })) << "the view showed the send while it ran";
    EXPECT_EQ(prompts.messages.front().text, QStringLiteral("Channel Number not Supported by Target Node"));
    EXPECT_EQ(prompts.messages.front().caption, QStringLiteral("Sending to Node"));
    EXPECT_EQ(frame->phaseText(), QString());
    // The view was opened for the running phase, as checked above, so the failure has to close it
    // again.
    EXPECT_FALSE(frame->differencesDialog()->isVisible()) << "no phase left showing while nothing runs";
}

TEST_F(ReadBackOnSimulator, sendWithoutCommit_saysTheNodeHoldsItInWorkingMemoryOnly) {
    // Written before the frame is started, so the setting is in place from the frame's first step
    // on.
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    startFrame({});
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    // The full text is compared: verified alone would mislead, as the read-back matches although a
    // restart of the node loses the configuration.
    EXPECT_EQ(
        frame->differencesDialog()->message(),
        QStringLiteral("Sent the whole configuration (the configuration was opened from a file).\n"
                       "Verified: the node holds the sent configuration in its working memory only.\nIt was "
                       "not committed to its flash (CommitToFlashOnDownload is 0): the node loses it when it "
                       "restarts."));

    // Without the read-back the send says so on its own.
    frame->differencesDialog()->hide();
    // Toggles the read-back off, so the second send has no result view and has to give the warning
    // in a message box.
    frame->command(CmdReadBackAfterSend);
    click(CmdSendToNode);
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy() && !prompts.messages.empty(); },
                        kTransferLimitMs));
    EXPECT_EQ(
        prompts.messages.front().text.toStdString(),
        "Sent: the node holds the configuration in its working memory only.\nIt was not committed to its "
        "flash (CommitToFlashOnDownload is 0): the node loses it when it restarts.");
    // The view was hidden after the first send and a plain send must not open it again.
    EXPECT_FALSE(frame->differencesDialog()->isVisible());
}
