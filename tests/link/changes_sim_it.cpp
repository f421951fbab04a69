// Sends of only the changes through the link worker, the real port worker and olknode-sim: what the
// node holds afterwards, and the rules of the base: a node that stopped answering (and restarted),
// another node on the port, a stopped send, a send not committed, each followed by a whole send.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "link/Download.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "platform/Settings.h"
#include "support/LinkTestSettings.h"
#include "support/SimNodeProcess.h"

namespace {

using olk::link::LinkWorker;
using olk::nodeconf::NodeConfig;
using SendKind = LinkWorker::SendKind;

constexpr auto kTransferLimit = std::chrono::seconds(60);
constexpr auto kConnectLimit = std::chrono::seconds(10);

/// Notifications of the worker, taken one at a time by the test.
class Posts : public olk::link::Notifier {
  public:
    bool post(int id) override {
        std::lock_guard<std::mutex> lock(m_);
        posted_.insert(id);
        cv_.notify_all();
        return true;
    }
    bool take(int id, std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_);
        if (!cv_.wait_for(lock, limit, [&] { return posted_.count(id) > 0; })) return false;
        posted_.erase(id);
        return true;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::multiset<int> posted_;
};

class ChangesOnSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        olk::test::useTestSettings();
        // A silent node is found gone within a second or two.
        olk::platform::writeSetting("NIPQueryTimeout(ms)", "200");
    }
    void TearDown() override { worker.reset(); }

    void start(std::vector<std::string> options) {
        sim = std::make_unique<olk::test::SimNodeProcess>(std::move(options));
        ASSERT_TRUE(sim->start()) << sim->log();
        port.requestPort(sim->link());
        port.start();
        worker = std::make_unique<LinkWorker>(protocol);
        ASSERT_TRUE(worker->startLinkWorker());
        worker->requestPolling(&posts, olk::link::kStatusPollCycle);
        ASSERT_TRUE(connected(true)) << "no node";
    }
    bool connected(bool want) {
        const auto deadline = std::chrono::steady_clock::now() + kConnectLimit;
        while (worker->isConnected() != want)
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }
    NodeConfig receive(bool readBack = false) {
        NodeConfig c{};
        const int r = readBack ? worker->requestReadBack(&posts, olk::link::kUploadFinished)
                               : worker->requestUpload(&posts, olk::link::kUploadFinished);
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(posts.take(olk::link::kUploadFinished, kTransferLimit));
        EXPECT_EQ(worker->takeUploadedConfig(c), 1) << worker->report();
        return c;
    }
    /// Sends `c` (as the editor would collect it); the send's result.
    int send(const NodeConfig& c, SendKind kind) {
        EXPECT_EQ(worker->requestDownload(c, &posts, olk::link::kDownloadFinished, kind), 0);
        EXPECT_TRUE(posts.take(olk::link::kDownloadFinished, kTransferLimit));
        return worker->downloadResult();
    }
    static NodeConfig collected(const NodeConfig& received) {
        NodeConfig c{};
        EXPECT_EQ(olk::nodeconf::collectConfig(olk::nodeconf::showConfig(received), c), 0);
        return c;
    }
    /// Takes the node off the line and puts it back: it restarts from its flash.
    void restartNode() {
        ASSERT_TRUE(sim->signal(SIGUSR1));
        ASSERT_TRUE(connected(false)) << "the node is found gone";
        ASSERT_TRUE(sim->signal(SIGUSR1));
        ASSERT_TRUE(connected(true)) << "and back";
    }
    /// What the node comes back with after a restart.
    NodeConfig stored() {
        restartNode();
        return receive();
    }
    std::string differences(const NodeConfig& sent, const NodeConfig& node) {
        std::string text;
        for (const auto& d : olk::nodeconf::compareReadBack(sent, node, worker->uploadedFeatures()))
            text += olk::nodeconf::formatDifference(d) + "\n";
        return text;
    }

    std::unique_ptr<olk::test::SimNodeProcess> sim;
    olk::link::PortWorker port;
    olk::link::NodeProtocol protocol{port};
    std::unique_ptr<LinkWorker> worker;
    Posts posts;
};

TEST_F(ChangesOnSimulator, receiveChangeSend_onlyTheChangeAndTheNodeStoresTheWholeTarget) {
    start({"--demo"});
    // A first whole send brings the demonstration node to what a sent node holds.
    NodeConfig target = collected(receive());
    ASSERT_EQ(send(target, SendKind::Whole), 0) << worker->report();
    receive(true);
    ASSERT_TRUE(worker->hasBase());

    for (int power : {250, 320}) {
        SCOPED_TRACE(power);
        target.transmitPower = power;
        ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
        const olk::link::DownloadOutcome outcome = worker->downloadOutcome();
        EXPECT_TRUE(outcome.changesOnly) << outcome.wholeReason;
        EXPECT_EQ(olk::link::planPartNames(outcome.sent), "Transmit Power");
        EXPECT_EQ(differences(target, receive(true)), "");
        EXPECT_TRUE(worker->hasBase()) << "verified: the base of the next send";
    }
    // One connection changed: the table is sent whole.
    target.connections[0].threshold ^= 1;
    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_EQ(olk::link::planPartNames(worker->downloadOutcome().sent), "Connections");
    EXPECT_EQ(differences(target, receive(true)), "");
    EXPECT_EQ(differences(target, stored()), "") << "the flash holds all of it";
}

TEST_F(ChangesOnSimulator, nodeStoppedAnsweringBetweenReceiveAndSend_wholeSend) {
    start({"--demo"});
    const NodeConfig flashed = collected(receive());
    // The working memory gets values the flash does not have: a send with the commit turned off.
    NodeConfig working = flashed;
    working.nodeNumber = 42;
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    ASSERT_EQ(send(working, SendKind::Whole), 0) << worker->report();
    olk::platform::writeSetting("CommitToFlashOnDownload", "1");
    EXPECT_EQ(collected(receive()).nodeNumber, 42);
    ASSERT_TRUE(worker->hasBase()) << "a receive gives a base";

    // It restarts: its working memory is its flash again, not what was received.
    restartNode();
    EXPECT_FALSE(worker->hasBase());
    NodeConfig target = working;
    target.transmitPower = 100;
    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_FALSE(worker->downloadOutcome().changesOnly);
    EXPECT_EQ(worker->downloadOutcome().wholeReason, olk::link::kNodeLostReason);
    EXPECT_EQ(differences(target, stored()), "");
}

TEST_F(ChangesOnSimulator, anotherNodeOnThePort_serialNumberReadAgainAndWholeSend) {
    start({"--demo"});
    NodeConfig target = collected(receive());
    ASSERT_TRUE(worker->hasBase());
    // Another node takes its place faster than a poll can tell.
    ASSERT_TRUE(sim->signal(SIGUSR2));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    target.alarmDelay = 1200;
    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_FALSE(worker->downloadOutcome().changesOnly);
    EXPECT_EQ(worker->downloadOutcome().wholeReason, olk::link::kOtherNodeReason);
    EXPECT_EQ(differences(target, receive(true)), "");
}

TEST_F(ChangesOnSimulator, stoppedSend_endsTheBaseAndTheNextSendIsWhole) {
    // Replies slow enough that the stop comes long before the send could end.
    start({"--demo", "--delay", "5"});
    NodeConfig target = collected(receive());
    ASSERT_TRUE(worker->hasBase());
    target.maxRetries = 6;
    ASSERT_EQ(worker->requestDownload(target, &posts, olk::link::kDownloadFinished, SendKind::Changes), 0);
    worker->requestStop();
    ASSERT_TRUE(posts.take(olk::link::kDownloadFinished, kTransferLimit));
    EXPECT_LT(worker->downloadResult(), 0);
    EXPECT_NE(worker->report().find(olk::link::kSendStoppedText), std::string::npos) << worker->report();
    EXPECT_FALSE(worker->hasBase()) << "the node may run with part of what was sent";

    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_FALSE(worker->downloadOutcome().changesOnly);
    EXPECT_EQ(worker->downloadOutcome().wholeReason, olk::link::kTransferFailedReason);
    EXPECT_EQ(differences(target, receive(true)), "");
}

TEST_F(ChangesOnSimulator, sendWithoutCommit_endsTheBase) {
    start({"--demo"});
    NodeConfig target = collected(receive());
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    target.maxRetries = 5;
    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_TRUE(worker->downloadOutcome().changesOnly);
    EXPECT_FALSE(worker->downloadOutcome().committed);
    receive(true);
    EXPECT_FALSE(worker->hasBase()) << "a read-back of what was not committed is no base";
    olk::platform::writeSetting("CommitToFlashOnDownload", "1");
    ASSERT_EQ(send(target, SendKind::Changes), 0) << worker->report();
    EXPECT_EQ(worker->downloadOutcome().wholeReason, olk::link::kNotCommittedReason);
}

} // namespace
