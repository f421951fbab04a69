// Receive from Node, Send to Node and the live views through the frame, the real link worker and
// port worker, against olknode-sim on a pseudo-terminal: locking, the activity display, the notices
// and what the views show of the node.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "app/BlankDialog.h"
#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/LinkActivityDisplay.h"
#include "app/NMFrame.h"
#include "app/PortAccess.h"
#include "catalogue/ModuleTree.h"
#include "controls/ColoredPanel.h"
#include "controls/IconLibrary.h"
#include "controls/SevenSegment.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "editor/ListBoxView.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkWorker.h"
#include "link/PortWorker.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/PanelControlId.h"
#include "platform/Settings.h"
#include "support/AppTestSupport.h"
#include "support/SimNodeProgram.h"
#include "support/SimulatorFrame.h"
#include "support/TestConfigs.h"

using namespace olk::app;
using olk::test::ScriptedPrompts;

namespace {

constexpr int kConnectLimitMs = 15000;
constexpr int kTransferLimitMs = 120000;

/// Records compared by their file form, which shows where they differ.
std::string fileText(const olk::nodeconf::NodeConfig& c) {
    return olk::nodeconf::configFileText(c);
}

class FrameOnSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        olk::test::writeSimulatorSettings();
        worker = &olk::test::startedWorker();
    }
    void TearDown() override {
        frame.reset();
        olk::link::requestPort("");
        // Let the worker drop the node before the next test brings its own.
        waitFor([this] { return !worker->isConnected() && !worker->isBusy(); }, kConnectLimitMs);
    }

    void startFrame(const std::vector<std::string>& simArgs) {
        ASSERT_TRUE(sim.start(simArgs));
        const std::string link = sim.linkPath();
        PortAccess ports = olk::test::simulatorPorts(link);
        ports.openError = [] { return olk::link::defaultPortWorker().openError(); };
        monitor = std::make_unique<olk::diag::MonitorDialog>(*worker);
        test = std::make_unique<olk::diag::TestDialog>(*worker);
        engineering = std::make_unique<olk::diag::EngineeringDialog>(*worker);
        frame = std::make_unique<NMFrame>(editor, blank, DiagnosticViews{*monitor, *test, *engineering},
                                          *worker, std::move(ports), prompts, link);
        frame->start(QString());
        ASSERT_TRUE(waitFor([this] { return worker->isConnected(); }, kConnectLimitMs))
            << "no node on the link";
    }

    /// Runs the event loop until `done` holds; calls `watch` on every round.
    bool waitFor(const std::function<bool()>& done, int limitMs, const std::function<void()>& watch = {}) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            // The condition is tested before the clock, so one that already holds returns true at
            // once without processing an event. The limit is looked at once per round and can be
            // overshot by the length of that round.
            if (t.elapsed() > limitMs) return false;
            // Timers and queued notifications are delivered only while events are processed. With
            // a plain sleep the frame and its views would stay as they are and the condition would
            // not come true.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // Called after the events of the round, so it samples what they have just changed.
            if (watch) watch();
            // The pause leaves the processor to the workers and the simulator, which run beside
            // this loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// A transfer started from the keyboard has ended with the editor open and unlocked.
    bool keyTransferDone() {
        return waitFor(
            [this] {
                return !worker->isBusy() && unlocked() && editor.documentState() == olk::editor::kEditing;
            },
            kTransferLimitMs);
    }
    /// A user waits until the item is offered and the link has finished what it was doing.
    bool offered(int id) {
        return waitFor(
            [this, id] {
                frame->updateEnabling();
                return frame->action(id)->isEnabled() && !worker->isBusy();
            },
            kTransferLimitMs);
    }

    // One field answers for the lock on the editor: it is disabled during a transfer and enabled
    // again afterwards. A control that is missing counts as locked, so a wait for the unlocked
    // editor would then run into its limit.
    bool unlocked() const {
        return editor.control(static_cast<int>(olk::nodeconf::PanelControlId::NetworkNameEdit)) &&
               editor.control(static_cast<int>(olk::nodeconf::PanelControlId::NetworkNameEdit))->isEnabled();
    }

    /// Watches the activity display while a transfer runs.
    void watchDisplay() {
        // Sets collect every state that was sampled, because a state may last only a few rounds.
        // The tests then ask whether it occurred at all and not when.
        animations.insert(frame->animation().currentAnimation());
        const LinkDisplayInputs& in = frame->activityDisplay()->drawn();
        // The upper 16 bits are the phase and the lower ones are dropped, so 0xF0120005 is
        // recorded as 0xF012 and the set does not grow with each step of progress.
        phases.insert(in.progress >> 16);
        // With -1 no node number is drawn. Leaving it out makes an empty set mean that the display
        // did not show a number in any sample.
        if (in.nodeNumber != -1) nodeNumbers.insert(in.nodeNumber);
    }

    // The first member, so it exists before the editor and the blank page are constructed and is
    // destroyed after them.
    olk::test::TempSettings settings;
    olk::test::SimNodeProgram sim;
    // Not owned: it points to the process-wide worker that SetUp fetches.
    olk::link::LinkWorker* worker = nullptr;
    ScriptedPrompts prompts;
    olk::editor::NodePanelDialog editor;
    BlankDialog blank;
    // These stay empty until startFrame creates them, since their constructors need the worker.
    std::unique_ptr<olk::diag::MonitorDialog> monitor;
    std::unique_ptr<olk::diag::TestDialog> test;
    std::unique_ptr<olk::diag::EngineeringDialog> engineering;
    std::unique_ptr<NMFrame> frame;
    std::set<int> animations;
    std::set<std::uint32_t> phases;
    std::set<int> nodeNumbers;
};

} // namespace

TEST_F(FrameOnSimulator, sendThenReceive_roundTripsTheConfiguration) {
    // Replies a little slower than the wire allows, so that the display has time to show them.
    startFrame({"--sms-limits", "32,32,32,8192,160", "--delay", "2", "--state", sim.file("state.json")});
    const QString file = settings.file("full.olc");
    ASSERT_EQ(olk::nodeconf::saveConfigFile(file.toStdString(), olk::test::maximalConfig()), 0);
    prompts.openChoices = {ScriptedPrompts::chosen(file)};
    frame->command(CmdOpen);
    olk::nodeconf::NodeConfig sent{};
    ASSERT_EQ(editor.collectConfig(sent), 0);

    // Once the node is connected its identity is read and its modules fill the editor's trees.
    auto* modules = qobject_cast<QTreeWidget*>(
        editor.control(static_cast<int>(olk::nodeconf::PanelControlId::ConnectionModuleTree)));
    ASSERT_NE(modules, nullptr);
    EXPECT_TRUE(waitFor([modules] { return modules->topLevelItemCount() > 0; }, kConnectLimitMs));

    frame->command(CmdSendToNode);
    EXPECT_FALSE(unlocked()) << "locked while sending";
    EXPECT_TRUE(worker->isBusy());
    frame->updateEnabling();
    for (int id : {CmdNew, CmdOpen, CmdClose, CmdSave, CmdSaveAs, CmdVerify})
        EXPECT_FALSE(frame->action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->action(CmdReceiveFromNode)->isEnabled());
    ASSERT_TRUE(waitFor([this] { return !worker->isBusy() && unlocked(); }, kTransferLimitMs,
                        [this] { watchDisplay(); }));
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    EXPECT_TRUE(animations.count(AnimationSending)) << "the display showed the sending";
    EXPECT_TRUE(phases.count(0xF012) || phases.count(0xF013)) << "and its progress";
    EXPECT_FALSE(nodeNumbers.empty()) << "and the node's number";
    EXPECT_EQ(editor.fileName(), file) << "sending keeps the document as it is";

    animations.clear();
    editor.markChanged();
    prompts.unsavedAnswers = {AnswerNo};
    frame->command(CmdReceiveFromNode);
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_FALSE(unlocked()) << "locked while receiving";
    ASSERT_TRUE(waitFor([this] { return !worker->isBusy() && unlocked(); }, kTransferLimitMs,
                        [this] { watchDisplay(); }));
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    EXPECT_TRUE(animations.count(AnimationReceiving)) << "the display showed the reception";
    EXPECT_EQ(frame->client(), &editor);
    EXPECT_EQ(editor.documentState(), olk::editor::kEditing);
    EXPECT_EQ(editor.fileName(), QString());
    EXPECT_FALSE(editor.changed());
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral(" - <Untitled>")));
    EXPECT_EQ(frame->mruList().count(), 1) << "a reception is not a recent file";

    olk::nodeconf::NodeConfig received{};
    ASSERT_EQ(editor.collectConfig(received), 0);
    // With a modem fitted the highway encoding goes to the node as 'C', so it cannot come back.
    ASSERT_FALSE(sent.interfaceFlags & olk::nodeconf::NoModem);
    received.highwayEncoding = sent.highwayEncoding;
    EXPECT_EQ(fileText(sent), fileText(received));
}

TEST_F(FrameOnSimulator, demoNode_receiveSaveOpenChangeVerifySend_reachesTheNode) {
    // A new user's first session: everything through the menu commands, the node's own tables.
    startFrame({"--demo", "--state", sim.file("state.json")});
    const auto transferDone = [this] {
        return waitFor(
            [this] {
                return !worker->isBusy() && unlocked() && editor.documentState() == olk::editor::kEditing;
            },
            kTransferLimitMs);
    };
    const auto verifiesClean = [this] {
        prompts.messages.clear();
        frame->command(CmdVerify);
        return prompts.messages.size() == 1 && prompts.messages[0].caption == QStringLiteral("Verify") &&
               prompts.messages[0].text == QStringLiteral("No Errors Found") &&
               prompts.messages[0].icon == olk::controls::IconNoErrors;
    };

    frame->command(CmdReceiveFromNode);
    ASSERT_TRUE(transferDone());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    EXPECT_TRUE(verifiesClean()) << "the node's own configuration passes every check";

    // Saved under a name typed without extension, closed, and opened again.
    prompts.saveChoices = {ScriptedPrompts::chosen(settings.file("river"))};
    frame->command(CmdSaveAs);
    const QString saved = settings.file("river.olc");
    ASSERT_TRUE(QFileInfo::exists(saved));
    frame->command(CmdClose);
    EXPECT_EQ(frame->client(), &blank);
    prompts.openChoices = {ScriptedPrompts::chosen(saved)};
    frame->command(CmdOpen);
    EXPECT_EQ(frame->client(), &editor);
    // The caption may shorten a long path (a long temporary folder) from the front.
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("/river.olc")))
        << frame->windowTitle().toStdString();

    auto* channel = qobject_cast<QLineEdit*>(
        editor.control(static_cast<int>(olk::nodeconf::PanelControlId::ChannelEdit)));
    ASSERT_NE(channel, nullptr);
    const QString newChannel =
        channel->text() == QStringLiteral("20") ? QStringLiteral("21") : QStringLiteral("20");
    channel->selectAll();
    QTest::keyClicks(channel, newChannel);
    waitFor([this] { return frame->windowTitle().endsWith(QStringLiteral(" *")); }, kConnectLimitMs);
    EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(verifiesClean());

    // As a user would: the item is clicked once it is enabled and the link has finished what it was
    // doing (after a reception the frame has the node's identity read). Both checks and the click
    // happen on the UI thread, which alone asks for identity reads, so nothing starts in between.
    const auto enabled = [this](int id) {
        return waitFor(
            [this, id] {
                frame->updateEnabling();
                return frame->action(id)->isEnabled() && !worker->isBusy();
            },
            kTransferLimitMs);
    };
    prompts.messages.clear();
    ASSERT_TRUE(enabled(CmdSendToNode));
    frame->command(CmdSendToNode);
    ASSERT_TRUE(transferDone());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    // What the node now holds comes back with the new channel.
    prompts.unsavedAnswers = {AnswerNo};
    ASSERT_TRUE(enabled(CmdReceiveFromNode));
    frame->command(CmdReceiveFromNode);
    ASSERT_TRUE(transferDone());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();
    EXPECT_EQ(channel->text(), newChannel);
}

TEST_F(FrameOnSimulator, nodeFallingSilent_showsTheReceptionReport) {
    // Slow replies, so that the node is surely gone before the reception could have finished.
    startFrame({"--demo", "--delay", "20"});
    frame->command(CmdReceiveFromNode);
    sim.stop();
    ASSERT_TRUE(waitFor(
        [this] { return !prompts.messages.empty() || editor.documentState() == olk::editor::kEditing; },
        kTransferLimitMs));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Receiving from Node"));
    EXPECT_FALSE(prompts.messages[0].text.isEmpty());
    EXPECT_NE(prompts.messages[0].text,
              QString::fromStdString(olk::nodeconf::errorText(olk::nodeconf::kUploadFailed)))
        << "the worker left a report, so it is shown instead of the general text";
    EXPECT_EQ(editor.documentState(), olk::editor::kNoDocument)
        << "a failed reception leaves the document as it was";
    EXPECT_EQ(frame->client(), &blank);
    EXPECT_TRUE(unlocked());
}

TEST_F(FrameOnSimulator, receiveWhereSilenceDecides_saysSoInABoxOfItsOwnAndShowsTheRest) {
    // A node without a modem never answers the dialup probe, asked again at the end or not.
    startFrame({"--demo", "--no-dialup"});
    frame->command(CmdReceiveFromNode);
    ASSERT_TRUE(
        waitFor([this] { return editor.documentState() == olk::editor::kEditing && !worker->isBusy(); },
                kTransferLimitMs));
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].caption, QStringLiteral("Receiving from Node"));
    EXPECT_EQ(prompts.boxes[0].text,
              QStringLiteral(
                  "The node did not answer the dialup probe: it is taken as having no Dialup Connections"));
    EXPECT_EQ(frame->client(), &editor);
}

TEST_F(FrameOnSimulator, portThatCannotBeOpened_isNamedInTheReceptionFailure) {
    startFrame({"--demo"});
    const std::string link = sim.linkPath();
    sim.stop(); // the link goes away: the port worker's opens fail with "No such file or directory"
    ASSERT_TRUE(
        waitFor([this] { return !worker->isConnected() && olk::link::defaultPortWorker().openError() != 0; },
                kConnectLimitMs));
    frame->command(CmdReceiveFromNode);
    ASSERT_TRUE(waitFor([this] { return !prompts.messages.empty(); }, kTransferLimitMs));
    EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Receiving from Node"));
    EXPECT_EQ(prompts.messages[0].text.toStdString(),
              "Unable to read Connected Node's Version Number\nThe serial port '" + link +
                  "' could not be opened: No such file or directory");
    EXPECT_TRUE(unlocked());
}

namespace {
// Finds the tree item that carries the packed number of a module, or returns null if there is
// none. For a group n is the number of channels, for a single endpoint it is the channel.
QTreeWidgetItem* findModule(QTreeWidget* tree, std::uint32_t tag, char letter, int card, int n) {
    // The letter goes to bits 16 to 23, the card to bits 8 to 15 and n to the lowest eight, with
    // the tag added. 'd' (0x64), card 1 and 8 give 0x640108 before the tag. The cast through
    // unsigned char keeps a negative char from spreading into the upper bits.
    const std::uint32_t data = tag | (std::uint32_t(static_cast<unsigned char>(letter)) << 16) |
                               (std::uint32_t(card) << 8) | std::uint32_t(n);
    // The iterator visits nested items as well as the top level, so endpoints below a group are
    // found too.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toUInt() == data) return *it;
    return nullptr;
}
} // namespace

TEST_F(FrameOnSimulator, monitorView_showsADigitalRunAnAnalogValueAndBlanksWhenTheNodeGoes) {
    startFrame({"--demo", "--state", sim.file("state.json")});
    auto* tree = qobject_cast<QTreeWidget*>(monitor->control(olk::diag::MonitorDialog::ModuleTree));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(waitFor([tree] { return tree->topLevelItemCount() > 0; }, kConnectLimitMs)) << "no identity";
    frame->command(CmdMonitor);
    EXPECT_EQ(frame->client(), monitor.get());
    const auto shown = [this] { return monitor->display()->text(); };
    const auto description = [this] {
        return qobject_cast<QLabel*>(monitor->control(olk::diag::MonitorDialog::Description))->text();
    };

    // The digital inputs of card 1, eight of them, channel 8 leftmost.
    QTreeWidgetItem* inputs = findModule(tree, olk::catalogue::kModuleGroupTag, 'd', 1, 8);
    ASSERT_NE(inputs, nullptr);
    tree->setCurrentItem(inputs);
    const QRegularExpression bits(QStringLiteral("^[01]{8}$"));
    EXPECT_TRUE(waitFor([&] { return bits.match(shown()).hasMatch(); }, kConnectLimitMs))
        << shown().toStdString();
    EXPECT_EQ(description(), QStringLiteral("Digital Inputs  D1.8-1"));

    // An analog input in volts, then raw.
    tree->setCurrentItem(findModule(tree, olk::catalogue::kModuleEndpointTag, 'a', 2, 1));
    const QRegularExpression volts(QStringLiteral("^[0-5]\\.[0-9]{3}$"));
    EXPECT_TRUE(waitFor([&] { return volts.match(shown()).hasMatch(); }, kConnectLimitMs))
        << shown().toStdString();
    EXPECT_TRUE(description().startsWith(QStringLiteral("Analog Input (V)  A2.1")))
        << description().toStdString();
    qobject_cast<QComboBox*>(monitor->control(olk::diag::MonitorDialog::ScaleList))
        ->setCurrentIndex(olk::diag::MonitorDialog::ScaleRaw);
    const QRegularExpression raw(QStringLiteral("^[0-9]{1,4}$"));
    EXPECT_TRUE(raw.match(shown()).hasMatch()) << shown().toStdString();
    EXPECT_TRUE(description().startsWith(QStringLiteral("Analog Input  A2.1")))
        << description().toStdString();
    // The demonstration node's last analog input is beyond its range.
    tree->setCurrentItem(findModule(tree, olk::catalogue::kModuleEndpointTag, 'a', 2, 4));
    EXPECT_TRUE(waitFor([&] { return shown() == QStringLiteral("of"); }, kConnectLimitMs))
        << shown().toStdString();

    // Without a node the reading goes stale and the display goes blank.
    ASSERT_EQ(sim.stop(), 0);
    EXPECT_TRUE(waitFor([&] { return shown().isEmpty() && description().isEmpty(); }, kConnectLimitMs));
}

TEST_F(FrameOnSimulator, radioTestView_localCarrierTogglesAndNetworkEndsIt) {
    startFrame({"--demo", "--state", sim.file("state.json")});
    auto* serial = qobject_cast<QLabel*>(test->control(olk::diag::TestDialog::SerialNumber));
    ASSERT_TRUE(waitFor([serial] { return !serial->text().isEmpty(); }, kConnectLimitMs)) << "no identity";
    frame->command(CmdTest);
    EXPECT_EQ(frame->client(), test.get());
    const auto lamp = [this](int id) {
        // The cast is unchecked, so the id given must be that of a lamp. The same holds for the
        // buttons in click below.
        return static_cast<olk::controls::ColoredPanel*>(test->control(id))->state();
    };
    const auto click = [this](int id) { static_cast<QPushButton*>(test->control(id))->click(); };
    // The view must know the node's state before a button is clicked, so that the later states can
    // be told from the one at the start.
    ASSERT_TRUE(waitFor([this] { return test->testState() == 0; }, kConnectLimitMs)) << "network operation";
    EXPECT_EQ(lamp(olk::diag::TestDialog::NetworkLamp), 1);
    const QRegularExpression mhz(QStringLiteral("^[0-9]+\\.[0-9]{6}$"));
    EXPECT_TRUE(mhz.match(static_cast<olk::controls::SevenSegment*>(
                              test->control(olk::diag::TestDialog::FrequencyDisplay))
                              ->text())
                    .hasMatch());

    click(olk::diag::TestDialog::LocalButton);
    // The click only asks for the change and the state follows when the node has answered. The
    // lamps are therefore read after the wait.
    ASSERT_TRUE(waitFor([this] { return test->testState() == 0x81; }, kConnectLimitMs))
        << "local carrier, receiving";
    EXPECT_EQ(lamp(olk::diag::TestDialog::LocalLamp), 1);
    EXPECT_EQ(lamp(olk::diag::TestDialog::RxLamp), 1);
    EXPECT_TRUE(test->control(olk::diag::TestDialog::ToggleButton)->isEnabled());
    click(olk::diag::TestDialog::ToggleButton);
    ASSERT_TRUE(waitFor([this] { return test->testState() == 0x82; }, kConnectLimitMs)) << "transmitting";
    EXPECT_EQ(lamp(olk::diag::TestDialog::TxLamp), 1);
    // Receiving and transmitting exclude each other, so this lamp must go out when the other comes
    // on.
    EXPECT_EQ(lamp(olk::diag::TestDialog::RxLamp), 0);
    click(olk::diag::TestDialog::NetworkButton);
    EXPECT_TRUE(waitFor([this] { return test->testState() == 0; }, kConnectLimitMs)) << "back to the network";
    EXPECT_EQ(lamp(olk::diag::TestDialog::LocalLamp), 0);
}

TEST_F(FrameOnSimulator, engineeringView_switchesAnOutputReadsMemoryAndLogsMessages) {
    // Written before startFrame, because the frame decides while it is built whether the
    // Engineering item exists.
    olk::platform::writeSetting("AllowEngineeringDialog", "1");
    startFrame({"--demo", "--unsolicited", "--state", sim.file("state.json")});
    using olk::diag::EngineeringDialog;
    auto* digital = qobject_cast<QLineEdit*>(engineering->control(EngineeringDialog::DigitalEdit));
    ASSERT_TRUE(waitFor([digital] { return !digital->text().isEmpty(); }, kConnectLimitMs)) << "no identity";
    EXPECT_EQ(digital->text(), QStringLiteral("D1.1")) << "the node's first digital output card";
    frame->command(CmdEngineering);
    EXPECT_EQ(frame->client(), engineering.get());

    static_cast<QPushButton*>(engineering->control(EngineeringDialog::OnButton))->click();
    auto* messages = qobject_cast<QListWidget*>(engineering->control(EngineeringDialog::MessageList));
    // Searches all the lines and not just the last one, since the node may send further messages
    // between two rounds of the wait.
    const auto logged = [messages](const QString& text) {
        for (int i = 0; i < messages->count(); ++i)
            if (messages->item(i)->text().contains(text)) return true;
        return false;
    };
    // The first output is the rightmost digit, so D1.1 switched on reads 0001.
    EXPECT_TRUE(waitFor([&] { return logged(QStringLiteral("Digital outputs D1: 0001")); }, kConnectLimitMs))
        << "the node's own message about the switched output; " << messages->count() << " lines, the last "
        << (messages->count() ? messages->item(messages->count() - 1)->text().toStdString() : "");

    qobject_cast<QLineEdit*>(engineering->control(EngineeringDialog::AddressEdit))
        ->setText(QStringLiteral("1234"));
    static_cast<QPushButton*>(engineering->control(EngineeringDialog::ReadButton))->click();
    auto* line = qobject_cast<QPlainTextEdit*>(engineering->control(EngineeringDialog::MemoryLine));
    // The address 1234 is shown as 001230: the last hexadecimal digit is cleared, so the line
    // starts at a multiple of 16. Then 64 bytes follow, two digits each.
    const QRegularExpression block(QStringLiteral("^001230  ( [0-9A-F]{2}){64}$"));
    EXPECT_TRUE(waitFor([&] { return block.match(line->toPlainText()).hasMatch(); }, kConnectLimitMs))
        << line->toPlainText().toStdString();

    // The output reads back as on in the monitor.
    frame->command(CmdMonitor);
    // Inputs and outputs share their names, as D1.1 exists as both on this node. The button
    // decides which of them the typed name means.
    static_cast<QRadioButton*>(monitor->control(olk::diag::MonitorDialog::OutputButton))->click();
    qobject_cast<QLineEdit*>(monitor->control(olk::diag::MonitorDialog::EndpointEdit))
        ->setText(QStringLiteral("D1.1"));
    EXPECT_TRUE(
        waitFor([this] { return monitor->display()->text() == QStringLiteral("1"); }, kConnectLimitMs));
    EXPECT_EQ(qobject_cast<QLabel*>(monitor->control(olk::diag::MonitorDialog::Description))->text(),
              QStringLiteral("Digital Output  D1.1 (Pump 1 start)"));
}

TEST_F(FrameOnSimulator, portGoneAndBack_displayShowsTheNodeAgainByItself) {
    startFrame({"--demo"});
    const auto shown = [this] { return frame->activityDisplay()->drawn().nodeNumber != -1; };
    ASSERT_TRUE(waitFor(shown, kConnectLimitMs)) << "the node's number on the display";
    // Kept so that the check after the restart can tell that it is the same node and not merely
    // some number.
    const int number = frame->activityDisplay()->drawn().nodeNumber;

    sim.stop(); // the device goes away: its side of the line closes and the link is removed
    EXPECT_TRUE(waitFor([&] { return !shown() && !worker->isConnected(); }, kConnectLimitMs))
        << "the display greys out";
    // Only the simulator is started again and the frame is left alone, so whatever reconnects must
    // be the program itself.
    ASSERT_TRUE(sim.start({"--demo"})) << "the same path comes back";
    EXPECT_TRUE(waitFor(shown, kConnectLimitMs)) << "and the node is shown again, nobody chose the port";
    EXPECT_EQ(frame->activityDisplay()->drawn().nodeNumber, number);
}

namespace {

using Id = olk::nodeconf::PanelControlId;

// A button pressed by its mnemonic is clicked when its press animation ends (100 ms).
constexpr int kMnemonicClickMs = 200;

/// Drives the frame with key events only, as a user without a mouse does.
class Keyboard {
  public:
    explicit Keyboard(NMFrame& frame) : frame_(frame) {}

    QWidget* focus() const { return QApplication::focusWidget(); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                          : focus()                         ? focus()
                                                            : &frame_;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        // A button's mnemonic presses it the way a click looks: after a short animation.
        QTest::qWait(modifiers & Qt::AltModifier ? kMnemonicClickMs : 0);
    }
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(focus(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    /// Opens a menu and walks down to the item, then presses Return. Alt on its own takes the keyboard
    /// to the menu bar and the menu's letter opens it: Alt with the letter would not do on every page,
    /// as a page's own mnemonic may have the letter too (the Dialup page's Telephone &Number).
    bool menuItem(int menuKey, const QString& item) {
        QTest::keyClick(focus() ? focus() : &frame_, Qt::Key_Alt);
        QTest::keyClick(focus() ? focus() : &frame_, Qt::Key(menuKey));
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return false;
        for (int step = 0; step < menu->actions().size() + 1; ++step) {
            if (menu->activeAction() && menu->activeAction()->text() == item) {
                press(Qt::Key_Return);
                return true;
            }
            press(Qt::Key_Down);
        }
        press(Qt::Key_Escape);
        return false;
    }
    /// Tab (never the mouse) until the control has the focus.
    bool tabTo(QWidget* target) {
        for (int step = 0; step < 120; ++step) {
            if (focus() == target) return true;
            press(Qt::Key_Tab);
        }
        return false;
    }
    /// Tab to the page tabs, then the arrow keys to the page.
    bool toPage(olk::editor::NodePanelDialog& editor, int page) {
        if (!tabTo(editor.tabBar())) return false;
        for (int step = 0; step < 8 && editor.currentPage() != page; ++step)
            press(editor.currentPage() < page ? Qt::Key_Right : Qt::Key_Left);
        return editor.currentPage() == page;
    }

  private:
    NMFrame& frame_;
};

int rowCount(const olk::editor::NodePanelDialog& editor, Id list) {
    return static_cast<olk::editor::ListBoxView*>(editor.control(list))->rows().count();
}

} // namespace

TEST_F(FrameOnSimulator, keyboardOnly_firstSession_receivesEditsEveryPageVerifiesSendsAndShowsTheViews) {
    // A whole first session without a mouse: the menus by their Alt letters and arrow keys, the
    // fields by their labels' mnemonics or by Tab, the pages by Tab and the arrow keys. The node has
    // a modem, so every page but Modbus; the session on a node without one does that page.
    startFrame({"--demo", "--state", sim.file("state.json")});
    frame->show();
    QApplication::setActiveWindow(frame.get());
    Keyboard keys(*frame);
    const auto transferDone = [this] { return keyTransferDone(); };
    const auto ready = [this](int id) { return offered(id); };

    // The node's identity has been read (its cards fill the module trees) before the user starts.
    auto* modules = qobject_cast<QTreeWidget*>(editor.control(Id::ConnectionModuleTree));
    ASSERT_TRUE(waitFor([modules] { return modules->topLevelItemCount() > 0; }, kTransferLimitMs));
    ASSERT_TRUE(ready(CmdReceiveFromNode));
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("Recei&ve from Node")));
    ASSERT_TRUE(transferDone()) << (prompts.messages.empty() ? std::string("no message")
                                                             : prompts.messages.front().text.toStdString());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    // Network page: Maximum &Retries.
    keys.press(Qt::Key_R, Qt::AltModifier);
    auto* retries = qobject_cast<QLineEdit*>(editor.control(Id::MaxRetriesEdit));
    ASSERT_EQ(keys.focus(), retries);
    retries->selectAll();
    keys.type(QStringLiteral("2"));
    EXPECT_EQ(retries->text(), QStringLiteral("2"));

    // Connections page: &Input, &Output and &Connect.
    ASSERT_TRUE(keys.toPage(editor, 2));
    const int connections = rowCount(editor, Id::ConnectionListBox);
    keys.press(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(keys.focus(), editor.control(Id::InputEdit));
    keys.type(QStringLiteral("d1.4"));
    keys.press(Qt::Key_O, Qt::AltModifier);
    keys.type(QStringLiteral("7D1.4"));
    keys.press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(rowCount(editor, Id::ConnectionListBox), connections + 1);

    // Routing page: &Destination, &Repeater Node and the repeater's number beside it, &Add.
    ASSERT_TRUE(keys.toPage(editor, 3));
    const int routes = rowCount(editor, Id::PrimaryRoutingList);
    keys.press(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(keys.focus(), editor.control(Id::DestinationEdit));
    keys.type(QStringLiteral("9"));
    keys.press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(keys.tabTo(editor.control(Id::RepeaterEdit)));
    keys.type(QStringLiteral("3"));
    keys.press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(rowCount(editor, Id::PrimaryRoutingList), routes + 1);

    // SMS page: the message text, reached by Tab.
    ASSERT_TRUE(keys.toPage(editor, 5));
    auto* message = editor.control(Id::SmsMessageEdit);
    ASSERT_TRUE(keys.tabTo(message));
    keys.press(Qt::Key_End, Qt::ControlModifier);
    keys.type(QStringLiteral(" (checked)"));
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(message)->toPlainText().endsWith(QStringLiteral(" (checked)")));

    // Dialup page: a new connection, its fields and "+" reached by Tab, pressed with Space.
    ASSERT_TRUE(keys.toPage(editor, 6));
    const int dialups = rowCount(editor, Id::DialupListBox);
    ASSERT_TRUE(keys.tabTo(editor.control(Id::DialupLocalEdit)));
    keys.type(QStringLiteral("d1.6"));
    ASSERT_TRUE(keys.tabTo(editor.control(Id::DialupRemoteEdit)));
    keys.type(QStringLiteral("9D1.6"));
    ASSERT_TRUE(keys.tabTo(editor.control(Id::DialupIntervalCheck)));
    if (!qobject_cast<QAbstractButton*>(editor.control(Id::DialupIntervalCheck))->isChecked())
        keys.press(Qt::Key_Space);
    ASSERT_TRUE(keys.tabTo(editor.control(Id::DialupIntervalEdit)));
    keys.type(QStringLiteral("30"));
    ASSERT_TRUE(keys.tabTo(editor.control(Id::DialupAddButton)));
    keys.press(Qt::Key_Space);
    EXPECT_EQ(rowCount(editor, Id::DialupListBox), dialups + 1)
        << (prompts.messages.empty() ? std::string() : prompts.messages.back().text.toStdString());

    // Enter and Escape do nothing in the editor.
    QWidget* const client = frame->client();
    keys.press(Qt::Key_Return);
    keys.press(Qt::Key_Escape);
    EXPECT_EQ(frame->client(), client);
    EXPECT_TRUE(editor.isVisible());

    // Verify, then send.
    prompts.messages.clear();
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("&Verify")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("No Errors Found"));
    prompts.messages.clear();
    ASSERT_TRUE(ready(CmdSendToNode));
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("Se&nd to Node")));
    ASSERT_TRUE(transferDone());
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    // The monitor and the radio test by their menu bar letters, and back to the configuration.
    ASSERT_TRUE(ready(CmdMonitor));
    QApplication::setActiveWindow(frame.get());
    // From the Routing page, whose mnemonics leave M and T to the menu bar (the Dialup page's 4&mA
    // and Connec&tions Made take them there).
    ASSERT_TRUE(keys.toPage(editor, 3));
    keys.press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(frame->client(), monitor.get());
    keys.press(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(frame->client(), test.get());
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("&Resume")));
    EXPECT_EQ(frame->client(), &editor);
}

TEST_F(FrameOnSimulator, keyboardOnly_nodeWithoutModem_setsTheModbusPageAndTheNodeKeepsIt) {
    // The Modbus page is there for a radio node without a modem only: the user clears the modem the
    // node does not have on the Network page, and the Modbus page takes its tab.
    startFrame({"--demo", "--no-dialup", "--state", sim.file("state.json")});
    frame->show();
    QApplication::setActiveWindow(frame.get());
    Keyboard keys(*frame);
    auto* modules = qobject_cast<QTreeWidget*>(editor.control(Id::ConnectionModuleTree));
    ASSERT_TRUE(waitFor([modules] { return modules->topLevelItemCount() > 0; }, kTransferLimitMs));
    ASSERT_TRUE(offered(CmdReceiveFromNode));
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("Recei&ve from Node")));
    ASSERT_TRUE(keyTransferDone());
    ASSERT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    // Network page: "Dialup / GSM Modem" by Tab, cleared with Space.
    auto* modem = qobject_cast<QAbstractButton*>(editor.control(Id::DialupGsmModemCheck));
    ASSERT_TRUE(modem->isChecked()) << "the demonstration node's record names a modem";
    ASSERT_TRUE(keys.tabTo(modem));
    keys.press(Qt::Key_Space);
    EXPECT_FALSE(modem->isChecked());

    // Modbus page: RTU by its mnemonic, then Seven Bit and Even Parity by Tab and the arrow keys.
    ASSERT_TRUE(keys.toPage(editor, olk::editor::kModbusPage));
    keys.press(Qt::Key_R, Qt::AltModifier);
    auto* rtu = qobject_cast<QAbstractButton*>(editor.control(Id::RtuRadio));
    EXPECT_TRUE(rtu->isChecked());
    auto* eightBit = editor.control(Id::EightBitRadio);
    ASSERT_TRUE(keys.tabTo(eightBit));
    keys.press(Qt::Key_Down);
    auto* sevenBit = qobject_cast<QAbstractButton*>(editor.control(Id::SevenBitRadio));
    ASSERT_TRUE(sevenBit->isChecked());
    auto* even = qobject_cast<QAbstractButton*>(editor.control(Id::EvenParityRadio));
    ASSERT_TRUE(even->isEnabled()) << "the parity follows the seven-bit choice";

    prompts.messages.clear();
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("&Verify")));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("No Errors Found"));
    prompts.messages.clear();
    ASSERT_TRUE(offered(CmdSendToNode));
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("Se&nd to Node")));
    ASSERT_TRUE(keyTransferDone());
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text.toStdString();

    // What the node holds comes back with the new highway settings.
    prompts.unsavedAnswers = {AnswerNo};
    ASSERT_TRUE(offered(CmdReceiveFromNode));
    // The send's read-back result is in front: Escape closes it, and the window manager (here the
    // test) gives the frame back the keyboard.
    ASSERT_EQ(QApplication::activeWindow(), frame->findChild<DifferencesDialog*>());
    keys.press(Qt::Key_Escape);
    EXPECT_FALSE(frame->findChild<DifferencesDialog*>()->isVisible());
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(keys.menuItem(Qt::Key_N, QStringLiteral("Recei&ve from Node")));
    ASSERT_TRUE(keyTransferDone());
    EXPECT_TRUE(rtu->isChecked());
    EXPECT_TRUE(sevenBit->isChecked());
    EXPECT_FALSE(modem->isChecked());
}
