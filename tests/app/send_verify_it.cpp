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
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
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

using namespace olk::app;
using olk::nodeconf::PanelControlId;
using olk::test::ScriptedPrompts;

namespace {

constexpr int kConnectLimitMs = 15000;
// These limits are upper bounds, not delays: waitFor() returns as soon as its condition holds.
constexpr int kTransferLimitMs = 120000;
constexpr int kQueryTimeoutMs = 250;
const std::string kTypical = OLK_SOURCE_DIR "/examples/typical.olc";
const std::string kSmall = OLK_SOURCE_DIR "/examples/small.olc";

// The workers belong to the whole process. The static starts them on the first call and keeps the
// outcome, so later tests reuse them and a failed start is reported in each test that asks. The
// link worker is started only if the port worker could be initialised.
olk::link::LinkWorker& startedWorker() {
    static const bool started = olk::link::initPortWorker() && olk::link::startLinkWorker();
    EXPECT_TRUE(started);
    return olk::link::defaultLinkWorker();
}

// Runs the real frame against a simulated node. A test calls startFrame() once, then click() for
// an operation and resultShown() to wait for its end, and reads the outcome from rows(), the
// dialog's message or the recorded prompts. All waiting goes through waitFor(), which also
// collects the phase texts seen on the way.
class ReadBackOnSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        // Written before writeDefaultSettings(), so the value is already there when the defaults
        // are filled in.
        olk::platform::writeSetting("NIPQueryTimeout(ms)", std::to_string(kQueryTimeoutMs));
        olk::platform::writeDefaultSettings();
        worker = &startedWorker();
    }
    void TearDown() override {
        // The frame goes first, while the editor, dialogs and prompts it was built from still
        // exist. The worker outlives the test, so it must be disconnected and idle before the next
        // test brings its own simulator.
        frame.reset();
        olk::link::requestPort("");
        waitFor([this] { return !worker->isConnected() && !worker->isBusy(); }, kConnectLimitMs);
    }

    // Returns void because the ASSERT macros leave the function with a plain return. The simulator
    // has to run before its link path is handed to the frame.
    void startFrame(const std::vector<std::string>& simArgs, const std::string& file = kTypical) {
        ASSERT_TRUE(sim.start(simArgs));
        PortAccess ports;
        const std::string link = sim.linkPath();
        // The link path is captured by value, because the functions move into the frame and are
        // called after this one has returned. Discovery reports the simulator's link alone, so the
        // machine's own serial ports stay out of the test.
        ports.discover = [link](const std::vector<std::string>&) {
            return olk::platform::SerialPortScan{{{link, link, 0}}, {}};
        };
        ports.requestPort = [](const std::string& device) { olk::link::requestPort(device); };
        ports.startPortThread = [] { olk::link::startPortWorker(); };
        ports.observeFrames = [](olk::link::FrameObserver* o) {
            olk::link::defaultPortWorker().setFrameObserver(o);
        };
        monitor = std::make_unique<olk::diag::MonitorDialog>(*worker);
        test = std::make_unique<olk::diag::TestDialog>(*worker);
        engineering = std::make_unique<olk::diag::EngineeringDialog>(*worker);
        // The three diagnostic dialogs are passed by reference and must therefore exist before the
        // frame does.
        frame = std::make_unique<NMFrame>(editor, blank, DiagnosticViews{*monitor, *test, *engineering},
                                          *worker, std::move(ports), prompts, link);
        frame->start(QString());
        ASSERT_TRUE(waitFor([this] { return worker->isConnected(); }, kConnectLimitMs))
            << "no node on the link";
        // The answer is scripted before the command runs, since an open dialog without one fails
        // the test.
        prompts.openChoices = {ScriptedPrompts::chosen(QString::fromStdString(file))};
        frame->command(CmdOpen);
        ASSERT_EQ(editor.documentState(), 1);
    }

    // Waits without blocking the UI thread: each round processes events, which is how calls queued
    // by the workers get to run here. Returns false when the limit passes. As the condition is
    // tested before the clock, events handled in the last round still count.
    bool waitFor(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > limitMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // TearDown() also waits here after it has destroyed the frame.
            if (frame) {
                phases.insert(frame->phaseText());
                // The view's text is kept only while a phase is running, so the final result never
                // enters this set.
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
                // Refreshed in each round, so the action's state is current when it is read.
                frame->updateEnabling();
                return frame->action(id)->isEnabled() && !worker->isBusy();
            },
            kTransferLimitMs))
            << id;
        frame->command(id);
        // Noted at once, before any event is processed, so that a short first phase is not missed.
        phases.insert(frame->phaseText());
    }
    // One field stands for the whole editor. A missing control counts as locked, which lets a wait
    // run to its limit instead of using a null pointer.
    bool unlocked() const {
        QWidget* w = editor.control(static_cast<int>(PanelControlId::NetworkNameEdit));
        return w && w->isEnabled();
    }
    /// Waits until the differences view shows the result of the operation just started (while it
    /// runs the view shows its phase).
    bool resultShown() {
        return waitFor(
            [this] {
                // The visible view alone proves nothing, as it is also open during the phases. The
                // phase text must be gone, the editor enabled again and the worker idle.
                return frame->phaseText().isEmpty() && frame->differencesDialog()->isVisible() &&
                       unlocked() && !worker->isBusy();
            },
            kTransferLimitMs);
    }
    // Flattens the two-level tree into one string per field: page, field name and the two value
    // columns, such as "Network|Channel|2|4". A page without children adds nothing.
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
    // Null when the control is missing or is no line edit, so the tests check the result before
    // using it.
    QLineEdit* channelEdit() const {
        return qobject_cast<QLineEdit*>(editor.control(static_cast<int>(PanelControlId::ChannelEdit)));
    }

    // Members are destroyed in reverse order. The settings come first and so outlast everything
    // that may read them, and the frame comes after the objects it was built from.
    olk::test::TempSettings settings;
    olk::test::SimNodeProgram sim;
    // Not owned: it points to the worker that all tests of the process share.
    olk::link::LinkWorker* worker = nullptr;
    ScriptedPrompts prompts;
    olk::editor::NodePanelDialog editor;
    BlankDialog blank;
    std::unique_ptr<olk::diag::MonitorDialog> monitor;
    std::unique_ptr<olk::diag::TestDialog> test;
    std::unique_ptr<olk::diag::EngineeringDialog> engineering;
    std::unique_ptr<NMFrame> frame;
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
    // The text after the assertion is evaluated only on failure, when the list has a first
    // element.
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    DifferencesDialog* view = frame->differencesDialog();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Send and Verify"));
    EXPECT_EQ(view->message(), QStringLiteral("Verified: the node holds the sent configuration."));
    EXPECT_EQ(view->fieldRows(), 0);
    // Both phases are over by now. The sets hold what click() and waitFor() saw while they ran.
    EXPECT_TRUE(phases.count(QStringLiteral("Send and Verify, step 1 of 2: sending to the node")));
    EXPECT_TRUE(phases.count(QStringLiteral("Send and Verify, step 2 of 2: reading the configuration back")));
    // Compares only the beginning, so the view may add further text after the phase.
    EXPECT_TRUE(std::any_of(shownPhases.begin(), shownPhases.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("Send and Verify, step 2 of 2: reading the configuration back"));
    })) << "the view says which phase runs";
    EXPECT_EQ(frame->phaseText(), QString());
    EXPECT_EQ(editor.documentState(), 1);
}

TEST_F(ReadBackOnSimulator, nodeKeepingAnotherValue_showsEachFieldItDidNotTake) {
    // The simulator accepts the sent power but stores another value, so only the read-back can
    // reveal it: 250 mW was sent and 249 mW comes back.
    startFrame({"--corrupt-store", "power"});
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    DifferencesDialog* view = frame->differencesDialog();
    EXPECT_EQ(view->message(),
              QStringLiteral("The node's configuration differs from the one sent in 1 field:"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Network|Transmit Power|250 mW|249 mW")});
    EXPECT_TRUE(view->tree()->isVisible());
}

TEST_F(ReadBackOnSimulator, nodeWithoutDialup_verifiesWhatItSupports) {
    // The small file sends no dialup table; a node without the modem reports its own redial values,
    // which the read-back must not count as a difference.
    startFrame({"--no-dialup"}, kSmall);
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(frame->differencesDialog()->message(),
              QStringLiteral("Verified: the node holds the sent configuration."))
        << rows().join("\n").toStdString();
    // Hidden so that the next resultShown() waits for the view the comparison opens and cannot be
    // satisfied by the one left from the send.
    frame->differencesDialog()->hide();
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(frame->differencesDialog()->message(),
              QStringLiteral("No difference: the node holds the configuration the editor holds."))
        << rows().join("\n").toStdString();
}

TEST_F(ReadBackOnSimulator, readBackTurnedOff_sendsWithoutReadingBack) {
    // Uses the same altered power as the test above. With the read-back off, that difference has
    // to go unnoticed, which shows that nothing was read.
    startFrame({"--corrupt-store", "power"});
    // The option starts out checked, so running its command once turns it off and stores "0".
    frame->command(CmdReadBackAfterSend);
    EXPECT_FALSE(frame->action(CmdReadBackAfterSend)->isChecked());
    EXPECT_EQ(olk::platform::readSetting("ReadBackAfterSend"), "0");
    click(CmdSendToNode);
    // resultShown() would run into its limit here, because it needs the view to be visible. The
    // remaining conditions are the same.
    ASSERT_TRUE(waitFor([this] { return unlocked() && !worker->isBusy() && frame->phaseText().isEmpty(); },
                        kTransferLimitMs));
    EXPECT_FALSE(frame->differencesDialog()->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(
        std::none_of(phases.begin(), phases.end(), [](const QString& p) { return p.contains("step"); }));
    EXPECT_TRUE(phases.count(QStringLiteral("Sending to the node")));
    EXPECT_TRUE(shownPhases.empty()) << "a plain send opens no view";
}

TEST_F(ReadBackOnSimulator, compareWithNode_listsTheChangedFieldAndLeavesTheEditorAlone) {
    startFrame({});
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
    // With the old text selected, the typed digit replaces it, turning channel 4 into 2 instead of
    // adding a digit. Typed keys also make QLineEdit report a user's edit, which setText() does
    // not.
    channel->selectAll();
    QTest::keyClicks(channel, QStringLiteral("2"));
    ASSERT_TRUE(editor.changed());
    click(CmdCompareWithNode);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(view->message(),
              QStringLiteral("The node's configuration differs from the editor's in 1 field:"));
    // The editor's 2 comes first and the node's 4 second. The node still has the 4 from the send,
    // as the edit was made afterwards.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Network|Channel|2|4")});
    EXPECT_EQ(view->tree()->headerItem()->text(1), QStringLiteral("Editor"));
    EXPECT_EQ(view->tree()->headerItem()->text(2), QStringLiteral("Node"));
    // The editor keeps what it held.
    EXPECT_EQ(channel->text(), QStringLiteral("2"));
    // Still marked as changed: comparing neither loads the node's values nor counts as saving.
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.documentState(), 1);
}

TEST_F(ReadBackOnSimulator, serviceVisit_recordsTheNodeWithoutTouchingTheEditor) {
    startFrame({});
    auto* modules = qobject_cast<QTreeWidget*>(
        editor.control(static_cast<int>(olk::nodeconf::PanelControlId::ConnectionModuleTree)));
    ASSERT_NE(modules, nullptr);
    // The module tree fills only after the node has been identified, which happens some time after
    // the connection is made.
    ASSERT_TRUE(waitFor([modules] { return modules->topLevelItemCount() > 0; }, kConnectLimitMs))
        << "identity read";
    click(CmdSendToNode);
    ASSERT_TRUE(resultShown());
    ASSERT_EQ(frame->differencesDialog()->message(),
              QStringLiteral("Verified: the node holds the sent configuration."));
    QLineEdit* channel = channelEdit();
    ASSERT_NE(channel, nullptr);
    channel->selectAll();
    QTest::keyClicks(channel, QStringLiteral("2"));

    const QString parent = settings.file("visits");
    // One answer for each visit. Both name the same parent, so the second visit has to find a new
    // folder name inside it.
    prompts.folderChoices = {parent, parent};
    for (int visit = 1; visit <= 2; ++visit) {
        click(CmdServiceVisit);
        ASSERT_TRUE(
            waitFor([&] { return static_cast<int>(prompts.boxes.size()) == visit && !worker->isBusy(); },
                    kTransferLimitMs));
        EXPECT_EQ(prompts.boxes.back().caption, QStringLiteral("Record Service Visit"));
        EXPECT_TRUE(prompts.boxes.back().text.startsWith(QStringLiteral("The visit is recorded in\n")))
            << prompts.boxes.back().text.toStdString();
    }
    const QStringList folders = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(folders.size(), 2) << "a second visit has a folder of its own";
    const QString folder = parent + "/" + folders.first();
    for (const char* name : {"identity.txt", "before.olc", "differences.txt", "frames.log", "visit.txt"})
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name;
    QFile differences(folder + "/differences.txt");
    ASSERT_TRUE(differences.open(QIODevice::ReadOnly));
    // The channel was changed to 2 after the send, so the record shows the editor's 2 against the
    // node's 4.
    EXPECT_EQ(differences.readAll().toStdString(), "Editor -> node\nNetwork\n  Channel: 2 -> 4\n");

    QFile frames(folder + "/frames.log");
    ASSERT_TRUE(frames.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(frames.readAll());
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
    // No wait is needed: the command refuses before it starts any work, so the message is there
    // when click() returns. The assertion also guards the index below.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Compare with Node"));
    EXPECT_FALSE(worker->isBusy());
    EXPECT_FALSE(frame->differencesDialog()->isVisible());
}
