// The link worker's modes, requests and results, driven through a scripted node without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/Notifier.h"
#include "link/TransferRecovery.h"
#include "platform/Settings.h"
#include "support/FakeLink.h"
#include "support/LinkTestSettings.h"

namespace {

using olk::link::Command;
using olk::link::Query;

using olk::link::LinkWorker;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

/// Counts notifications per command id; can refuse the first few to exercise the retry.
class RecordingNotifier : public olk::link::Notifier {
  public:
    explicit RecordingNotifier(int refuseFirst = 0) : refuse_(refuseFirst) {}
    // Runs under the lock because the test thread reads the same counters while a worker may be
    // posting. A refused post raises attempts_ but not counts_ and wakes no waiter: after
    // RecordingNotifier(3), posts 1 to 3 return false and the fourth is the first one counted.
    bool post(int commandId) override {
        std::lock_guard<std::mutex> lock(m_);
        ++attempts_;
        if (refuse_ > 0) {
            --refuse_;
            return false;
        }
        ++counts_[commandId];
        cv_.notify_all();
        return true;
    }
    // Waits for the total since construction, not for a new notification, so a second wait for the
    // same id with the default count returns at once. To wait for a fresh one, read count() first
    // and pass that number plus one. On timeout the result is false.
    bool waitFor(int commandId, int count = 1, int ms = 3000) {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return counts_[commandId] >= count; });
    }
    int count(int commandId) {
        std::lock_guard<std::mutex> lock(m_);
        return counts_[commandId];
    }
    int attempts() {
        std::lock_guard<std::mutex> lock(m_);
        return attempts_;
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    std::map<int, int> counts_;
    int refuse_;
    int attempts_ = 0;
};

// Polls on the calling thread every 2 ms and stops at the first true result. Predicates that
// consume something, such as takeUploadedConfig, rely on this: once they have succeeded they are
// not called again.
template <typename Pred> bool eventually(Pred pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last try after the deadline, in case the condition came true during the final sleep or
    // the thread was held up past the end.
    return pred();
}

class LinkWorkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        olk::test::useTestSettings();
        link.minimalNode("2.02.0099");
    }
    // Each test creates its worker on this node as a local variable, so the worker is destroyed
    // before the node and the notifier.
    FakeLink link;
    RecordingNotifier notifier;
};

TEST_F(LinkWorkerTest, forcedEndOfATransfer_stillSendsOneSchedulerRestoreAndSaysHowItWent) {
    using Restore = olk::link::LinkChannel::FinalRestore;
    struct Case {
        const char* version;
        bool restoreAnswered;
        Restore outcome;
        std::size_t schedulerCommands; // 57 with 1, then the one restore
    };
    const Case cases[] = {
        {"2.09.0001", true, Restore::Took, 2},
        {"2.09.0001", false, Restore::Failed, 2},
        {"2.03.0041", true, Restore::NotNeeded, 0}, // no scheduler to switch back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.restoreAnswered ? "" : ", restore unanswered"));
        FakeLink node;
        node.minimalNode(c.version);
        // Only the restore, data {0}, can go unanswered. The switch with 1 is accepted in every
        // case, so the Failed outcome comes from the restore alone.
        node.onCommand(Command::Scheduler, [&c](const Bytes& data) {
            return data == Bytes{0} && !c.restoreAnswered ? olk::link::LinkChannel::kCommandTimeout : 1;
        });
        // Parks the upload in the middle of its reads, after the scheduler has been switched on
        // nodes that have one, so the abort surely meets a running transfer.
        node.holdQuery(Query::Connection); // the first connection
        LinkWorker worker(node);
        ASSERT_TRUE(worker.startLinkWorker());
        ASSERT_GE(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
        ASSERT_TRUE(node.waitHeld(Query::Connection));
        // The held query has to be released while this thread is inside the abort call, so a
        // second thread does it after 50 ms, well within the 2000 ms the abort is given.
        std::thread release([&node] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            node.release();
        });
        // EXPECT and not ASSERT: a failing ASSERT would return from the test with the release
        // thread still joinable, and its destructor would then terminate the whole program.
        EXPECT_EQ(worker.abortLinkRestoringScheduler(std::chrono::milliseconds(2000)), c.outcome);
        release.join();
        const auto scheduler = node.sent(Command::Scheduler);
        ASSERT_EQ(scheduler.size(), c.schedulerCommands);
        // The 2.03.0041 case expects no scheduler command at all, and back() on an empty list is
        // undefined.
        if (!scheduler.empty()) {
            EXPECT_EQ(scheduler.back().data, Bytes{0});
        }
        EXPECT_TRUE(node.requestsAborted()) << "nothing after the one restore";
    }
}

TEST(InterruptedStateText, saysWhereTheNodeWasLeftAndWhetherTheOneRestoreTook) {
    using Restore = olk::link::LinkChannel::FinalRestore;
    using olk::link::ProgressPhase;
    const std::uint32_t sendingWord = olk::link::progressWord(ProgressPhase::Sending, 3, 10);
    const std::string unchanged =
        "The node's stored configuration is unchanged, but it may run with part of the new one until it "
        "restarts.";
    // The word and the sending flag select the sentence about the stored configuration, and
    // restore selects the one about the scheduler. For example, flashProgressWord(2, 8) with Took
    // gives "incomplete (2/8 parts committed to flash)" followed by "switched back to normal",
    // while NotNeeded adds no second sentence.
    struct Case {
        std::uint32_t word;
        bool sending;
        Restore restore;
        std::string text;
    };
    const Case cases[] = {
        {sendingWord, true, Restore::Took, unchanged + " Its task scheduler was switched back to normal."},
        {sendingWord, true, Restore::Failed,
         unchanged + " Its task scheduler did not confirm the switch back and may still favour OHP "
                     "Communications: reset the Node by removing the power for a minimum of 2 seconds."},
        {sendingWord, true, Restore::None,
         unchanged + " Its task scheduler may still favour OHP Communications: reset the Node by removing "
                     "the power for a minimum of 2 seconds."},
        // Stopped before the scheduler was switched: nothing to say about it, and no blank left over.
        {sendingWord, true, Restore::NotNeeded, unchanged},
        {olk::link::flashProgressWord(2, 8), true, Restore::Took,
         "The node's stored configuration is incomplete (2/8 parts committed to flash): send the "
         "configuration again. Its task scheduler was switched back to normal."},
        {olk::link::schedulerProgressWord(false), true, Restore::NotNeeded,
         "The node's stored configuration is complete."},
        {olk::link::progressWord(ProgressPhase::Receiving, 1, 4), false, Restore::Took,
         "Nothing was written to the node. Its task scheduler was switched back to normal."},
        {olk::link::progressWord(ProgressPhase::Receiving, 1, 4), false, Restore::NotNeeded,
         "Nothing was written to the node."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(olk::link::interruptedStateText(c.word, c.sending, c.restore), c.text);
    }
}

TEST_F(LinkWorkerTest, requestsDuringUpload_refusedAndMonitorFollows) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    link.holdQuery(Query::SoftwareVersion);
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(link.waitHeld(Query::SoftwareVersion));

    EXPECT_TRUE(worker.isBusy());
    olk::nodeconf::NodeConfig config{};
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), LinkWorker::kBusy);
    // Polling and monitor are both refused here, yet the later of the two requests decides what
    // the worker does after the upload. Swapping these two lines would change the mode expected
    // below.
    EXPECT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), LinkWorker::kBusy);
    EXPECT_EQ(worker.currentMode(), LinkWorker::Upload);

    link.release();
    ASSERT_TRUE(notifier.waitFor(olk::link::kUploadFinished));
    // The notification can arrive before the worker has changed its mode, so the mode is polled
    // and not checked once.
    EXPECT_TRUE(eventually([&] { return worker.currentMode() == LinkWorker::Monitor; }));
    EXPECT_EQ(worker.uploadState(), LinkWorker::kSucceeded);
    // The monitor asks the node to report the endpoint once it is in mode 3.
    EXPECT_TRUE(link.waitSent(Command::MonitorSelect, 1));
}

TEST_F(LinkWorkerTest, pollingRequestedDuringUpload_followsItWithStatusPolls) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    // Accepted before the upload, so monitoring would be the mode to return to. The polling
    // request below is refused as busy but still replaces it.
    ASSERT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), 0);
    link.holdQuery(Query::SoftwareVersion);
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(link.waitHeld(Query::SoftwareVersion));
    EXPECT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), LinkWorker::kBusy);

    link.release();
    ASSERT_TRUE(notifier.waitFor(olk::link::kUploadFinished));
    EXPECT_TRUE(eventually([&] { return worker.currentMode() == LinkWorker::Polling; }));
    EXPECT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle)) << "the poll cycles are reported";
}

TEST_F(LinkWorkerTest, uploadResult_collectedOnceAndBlocksNextUploadUntilThen) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kUploadFinished));
    // The finished notification may come while the worker still counts as busy. Without this wait
    // the next request could be answered kBusy instead of the kPending under test.
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));

    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), LinkWorker::kPending);
    olk::nodeconf::NodeConfig received{};
    EXPECT_EQ(worker.takeUploadedConfig(received), 1);
    EXPECT_STREQ(received.networkName, "NET1");
    EXPECT_EQ(received.nodeNumber, 5);
    EXPECT_EQ(received.transmitPower, 500);
    EXPECT_EQ(worker.takeUploadedConfig(received), LinkWorker::kNone);
    EXPECT_EQ(worker.report(), "");
    // Taking the result is what frees the slot: the same request got kPending before
    // takeUploadedConfig and is accepted after it.
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
}

TEST_F(LinkWorkerTest, failedUpload_reportsAndMayBeRequestedAgainAtOnce) {
    link.silence(Query::NetworkName);
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kUploadFinished));
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));
    EXPECT_EQ(worker.uploadState(), LinkWorker::kFailed);
    char report[600];
    worker.readReport(report, 512);
    EXPECT_STREQ(report, "Unable to upload Network Name");
    EXPECT_EQ(worker.readProgress(), olk::link::kProgressIdle) << "the display must not stay on RCVD";
    // The length counts characters without the terminator: 6 yields all six letters of "Unable",
    // so seven bytes are written. A caller's buffer needs one byte more than the length it passes.
    worker.readReport(report, 6);
    EXPECT_STREQ(report, "Unable");
    olk::nodeconf::NodeConfig received{};
    // A failed upload leaves no configuration to collect. The call returns kFailed, and the next
    // request is accepted without the kPending refusal that follows an uncollected success.
    EXPECT_EQ(worker.takeUploadedConfig(received), LinkWorker::kFailed);
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
}

TEST_F(LinkWorkerTest, downloadPendingThenFinished_stateResultAndSecondRequest) {
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    olk::nodeconf::NodeConfig config{};
    config.highwayDataBits = 8;
    config.highwayParity = 'S';
    std::strcpy(config.networkName, "ABC");
    config.nodeNumber = 9;
    // Held at its first query, so the second request surely meets a download in progress.
    link.holdQuery(Query::StatusBlock);
    ASSERT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), 0);
    ASSERT_TRUE(link.waitHeld(Query::StatusBlock));
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), LinkWorker::kBusy);
    link.release();
    ASSERT_TRUE(notifier.waitFor(olk::link::kDownloadFinished));
    EXPECT_EQ(worker.downloadState(), LinkWorker::kSucceeded);
    EXPECT_EQ(worker.downloadResult(), 0);
    EXPECT_EQ(worker.readProgress(), olk::link::kProgressIdle);
    const auto names = link.sent(Command::NetworkName);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back().data, olk::test::textBytes("ABC"));
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));
    // Unlike an upload, a finished download has no result that must be collected first. Once the
    // worker is idle, the next request is accepted straight away.
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), 0);
}

TEST_F(LinkWorkerTest, identityReadFailure_resetsConnectedCount) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle));
    ASSERT_TRUE(eventually([&] { return worker.connectedCount() == 2; }));

    link.silence(Query::CardCount);
    ASSERT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), 0);
    // The failure is awaited through the state because a failed identity read posts no
    // kIdentityFinished, as the count of 0 below confirms. Waiting on the notifier would only time
    // out.
    ASSERT_TRUE(eventually([&] { return worker.identityState() == LinkWorker::kFailed; }));
    EXPECT_EQ(worker.connectedCount(), 0);
    EXPECT_EQ(notifier.count(olk::link::kIdentityFinished), 0);
    EXPECT_EQ(worker.identityResult(), olk::link::LinkChannel::kQueryTimeout) << "the failing step's result";

    // A later good read publishes the catalogue and marks the node connected again.
    link.answer(Query::CardCount, {1});
    link.silence(Query::StatusBlock);
    ASSERT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kIdentityFinished));
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));
    // Not collected yet: a second read is refused as pending.
    EXPECT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), LinkWorker::kPending);
    olk::catalogue::NodeStaticData data;
    EXPECT_EQ(worker.takeStaticData(data), 1);
    EXPECT_STREQ(data.cardName(1), "DIO");
    EXPECT_STREQ(data.serialNumber, "SN1");
    EXPECT_STREQ(data.firmwareVersion, "2.02.0099");
    EXPECT_STREQ(data.channels, "64");
    EXPECT_EQ(worker.takeStaticData(data), LinkWorker::kNone);
}

TEST_F(LinkWorkerTest, silentNode_connectedCountFallsByOnePerPoll) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), 0);
    ASSERT_TRUE(eventually([&] { return worker.connectedCount() == 2; }));
    EXPECT_GT(worker.pollSnapshot().statusReads, 0u);
    link.silence(Query::StatusBlock);
    const int before = notifier.count(olk::link::kStatusPollCycle);
    // The cycle under way may still have had its answer; none after it has.
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle, before + 1));
    // Sampled after the one cycle that may still have been answered. The next two cycles are
    // surely unanswered, so the read counter has to stand still and the connected count goes from
    // 2 through 1 to 0.
    const std::uint64_t reads = worker.pollSnapshot().statusReads;
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle, before + 2));
    EXPECT_EQ(worker.pollSnapshot().statusReads, reads) << "an unanswered cycle is no new status block";
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle, before + 3));
    EXPECT_EQ(worker.pollSnapshot().statusReads, reads);
    EXPECT_EQ(worker.connectedCount(), 0);
    EXPECT_FALSE(worker.isConnected());
    // Passes only when statusValid is false: a true value would turn the left side into 0.
    EXPECT_EQ(worker.pollSnapshot().statusValid ? 0 : -1, -1);
}

TEST_F(LinkWorkerTest, refusedNotification_retriedUntilAccepted) {
    RecordingNotifier stubborn(3);
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestPolling(&stubborn, olk::link::kStatusPollCycle), 0);
    ASSERT_TRUE(stubborn.waitFor(olk::link::kStatusPollCycle));
    // At least four: three refusals and the accepted post. Later poll cycles may post again before
    // the counter is read, so an exact number would make the test unreliable.
    EXPECT_GE(stubborn.attempts(), 4);
}

struct ChannelStepCase {
    int current, highest, step, expected;
};

TEST_F(LinkWorkerTest, channelStep_clampedToOneAndHighestChannel) {
    // The sum is limited to the range from 1 to the highest channel the node reports: 3 - 5 = -2
    // becomes 1, 62 + 5 = 67 becomes 64, 10 + 2 = 12 stays, and 10 + 40 = 50 becomes 16 on a node
    // with 16 channels.
    const ChannelStepCase cases[] = {{3, 64, -5, 1}, {62, 64, 5, 64}, {10, 64, 2, 12}, {10, 16, 40, 16}};
    for (const auto& c : cases) {
        FakeLink node;
        node.minimalNode("2.02.0099");
        node.answerU16(Query::CurrentChannel, c.current);
        node.answer(Query::RadioChannels, {static_cast<std::uint8_t>(c.highest)});
        LinkWorker worker(node);
        ASSERT_TRUE(worker.startLinkWorker());
        worker.stepChannel(c.step);
        // The step is carried out by the worker's thread, so the command appears some time after
        // stepChannel returns. The ASSERT also protects the index [0] below from an empty list.
        ASSERT_TRUE(node.waitSent(Command::TestChannel, 1)) << c.current << " step " << c.step;
        EXPECT_EQ(node.sent(Command::TestChannel)[0].data, olk::test::be16(c.expected))
            << c.current << " step " << c.step;
    }
}

struct PowerStepCase {
    int current, step, expected;
};

TEST_F(LinkWorkerTest, powerStep_roundsToTensAndLimits) {
    // The first step from an uneven value goes to the neighbouring ten in its direction, and
    // further steps are ten each: 437 goes up to 440 or down to 430, and 440 with two steps gives
    // 460. The result is kept within 0 to 999, so 20 - 30 becomes 0 and 995, whose next ten is
    // 1000, becomes 999.
    const PowerStepCase cases[] = {{437, 1, 440}, {437, -1, 430}, {440, 2, 460},
                                   {20, -3, 0},   {995, 1, 999},  {999, 5, 999}};
    for (const auto& c : cases) {
        FakeLink node;
        node.minimalNode("2.02.0099");
        node.answerU16(Query::CurrentPower, c.current);
        LinkWorker worker(node);
        ASSERT_TRUE(worker.startLinkWorker());
        worker.stepPower(c.step);
        ASSERT_TRUE(node.waitSent(Command::TestPower, 1)) << c.current << " step " << c.step;
        EXPECT_EQ(node.sent(Command::TestPower)[0].data, olk::test::be16(c.expected))
            << c.current << " step " << c.step;
    }
}

TEST_F(LinkWorkerTest, diagnosticsScan_statesFollowPassesAndChanges) {
    // The query handler refers to these locals from the worker's thread. They are declared before
    // the worker so that they outlive it, and m guards the two values the test changes while the
    // scan is running.
    std::mutex m;
    int value = 7;
    bool broken = false;
    link.onQuery(Query::Diagnostics, [&](int a, int, int&) -> Bytes {
        std::lock_guard<std::mutex> lock(m);
        // Four bytes are not a whole number of three-byte entries. This is the malformed reply
        // that brings the state back to 0 at the end of the test.
        if (broken) return {0, 0, 1, 2};
        // Each entry is an index byte and a 16-bit value, high byte first: {0, 0, 5} sets
        // values[0] to 5 and {3, 0, 7} sets values[3] to 7. Indexes that no entry names stay at
        // -1, as values[1] shows.
        if (a == 0) return {0, 0, 5, 3, std::uint8_t(value >> 8), std::uint8_t(value)};
        return {};
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    EXPECT_EQ(int(worker.pollSnapshot().nodeValues.state), 0);
    ASSERT_TRUE(eventually([&] { return int(worker.pollSnapshot().nodeValues.state) == 2; }));
    // pollSnapshot only looks, so the state is still 2 here. Taking the snapshot hands over the
    // values and moves the state to 1, which stands for values already taken.
    auto values = worker.takePollSnapshot().nodeValues.values;
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[3], 7);
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(int(worker.pollSnapshot().nodeValues.state), 1);

    // Another pass with the same values leaves the state at 1; a changed value makes it 2 again.
    const std::size_t passes = link.asked(Query::Diagnostics).size();
    ASSERT_TRUE(eventually([&] { return link.asked(Query::Diagnostics).size() >= passes + 4; }));
    EXPECT_EQ(int(worker.pollSnapshot().nodeValues.state), 1);
    {
        std::lock_guard<std::mutex> lock(m);
        value = 8;
    }
    ASSERT_TRUE(eventually([&] { return int(worker.pollSnapshot().nodeValues.state) == 2; }));
    values = worker.takePollSnapshot().nodeValues.values;
    EXPECT_EQ(values[3], 8);

    {
        std::lock_guard<std::mutex> lock(m);
        broken = true;
    }
    ASSERT_TRUE(eventually([&] { return int(worker.pollSnapshot().nodeValues.state) == 0; }));
}

TEST_F(LinkWorkerTest, memoryRequest_readsAlignedBlockOnce) {
    link.onQuery(Query::Memory, [](int a, int b, int&) {
        Bytes block(64, 0);
        // The handler echoes its two arguments so the test can see how the address was split.
        // 0x1234F is first rounded down to 0x12340; shifted right by 12 that gives 0x12, and the
        // low byte after a shift by 4 is 0x34.
        block[0] = static_cast<std::uint8_t>(a);
        block[1] = static_cast<std::uint8_t>(b);
        return block;
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    worker.requestMemoryBlock(0x1234F);
    olk::link::MemoryBlock memory;
    // Each take consumes the memory result, so the predicate stores the snapshot it tested. Taking
    // again after success would find only -1, as the last line of the test checks.
    ASSERT_TRUE(eventually([&] { return (memory = worker.takePollSnapshot().memory).result >= 0; }));
    const int result = memory.result;
    const int address = memory.address;
    const auto& block = memory.bytes;
    EXPECT_EQ(result, 64);
    EXPECT_EQ(address, 0x12340);
    EXPECT_EQ(block[0], 0x12);
    EXPECT_EQ(block[1], 0x34);
    EXPECT_EQ(worker.takePollSnapshot().memory.result, -1);
}

TEST_F(LinkWorkerTest, depositedRequests_sentOnceWithTheirEncoding) {
    Bytes status(64, 0);
    status[5] = 0x81;
    link.answer(Query::StatusBlock, status);
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_TRUE(eventually([&] { return worker.isConnected(); }));

    const std::uint8_t raw[3] = {1, 2, 3};
    // raw holds just three bytes, so this call relies on the length being refused before the data
    // is read. Too long gives -1 and empty gives -2, and neither is queued.
    EXPECT_EQ(worker.queueRawCommand(raw, 18), -1);
    EXPECT_EQ(worker.queueRawCommand(raw, 0), -2);
    worker.setTestParameters({0, {-1, 300, 0, 0, 0, 1}});
    worker.setAlarmRequest(4);
    worker.toggleTest();
    ASSERT_EQ(worker.queueRawCommand(raw, 3), 0);
    ASSERT_TRUE(link.waitSent(Command::Engineering, 1));
    // Two commands are awaited because setTestParameters and toggleTest both go out as
    // LocalRadioTest, the parameters first.
    ASSERT_TRUE(link.waitSent(Command::LocalRadioTest, 2));
    ASSERT_TRUE(link.waitSent(Command::Alarm, 1));

    EXPECT_EQ(link.sent(Command::Engineering)[0].data, Bytes(raw, raw + 3));
    EXPECT_EQ(link.sent(Command::Alarm)[0].data, olk::test::be32(1));
    const auto tests = link.sent(Command::LocalRadioTest);
    // A leading 16-bit 0 is followed by the six parameters, each as 16 bits with the high byte
    // first: 300 becomes 0x01, 0x2C. The -1 goes out as 0x00, 0xFF and not as 0xFF, 0xFF. That
    // makes 14 bytes.
    EXPECT_EQ(tests[0].data, (Bytes{0, 0, 0x00, 0xFF, 0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(tests[1].data, (Bytes{0, 0, 0, 16}));

    // Nothing is repeated in later cycles; a remote test goes out as command 70 with 16 bytes.
    worker.setTestParameters({7, {2, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(link.waitSent(Command::RemoteRadioTest, 1));
    EXPECT_EQ(link.sent(Command::RemoteRadioTest)[0].data,
              (Bytes{0, 7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The remote test was deposited later and has now been sent, so the worker has been through
    // its deposits again. Unchanged counts therefore show that the earlier requests were cleared
    // once sent.
    EXPECT_EQ(link.sent(Command::Engineering).size(), 1u);
    EXPECT_EQ(link.sent(Command::LocalRadioTest).size(), 2u);
    EXPECT_EQ(link.sent(Command::Alarm).size(), 1u);
}

TEST_F(LinkWorkerTest, pollSnapshot_peeksWhileTakePollSnapshotTakesTheMessageWithItsTime) {
    // The worker is never started, so no thread of its own can take the message between the peek
    // and the take.
    LinkWorker worker(link);
    link.unsolicited("Alarm set\r\n");
    EXPECT_TRUE(worker.pollSnapshot().messages.empty()) << "a peek leaves the message at the port";
    const auto before = std::chrono::system_clock::now();
    const olk::link::PollSnapshot taken = worker.takePollSnapshot();
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(taken.messages.size(), 1u);
    EXPECT_EQ(taken.messages[0].text, "Alarm set\r\n");
    // The message arrived before the first time stamp was read, so this bound shows that its time
    // is set when it is taken, not when it arrived.
    EXPECT_GE(taken.messages[0].time, before);
    EXPECT_LE(taken.messages[0].time, after);
    EXPECT_TRUE(worker.takePollSnapshot().messages.empty()) << "taken once";

    link.unsolicited(std::string(300, 'x'));
    const olk::link::PollSnapshot cut = worker.takePollSnapshot();
    // The text beyond the limit is dropped and does not come back as a second message.
    ASSERT_EQ(cut.messages.size(), 1u);
    EXPECT_EQ(cut.messages[0].text.size(), std::size_t(olk::link::LinkChannel::kMaxUnsolicitedMessage));
}

TEST_F(LinkWorkerTest, monitor_readingTakenOnlyForTheRequestedEndpoint) {
    std::mutex m;
    Bytes reading(16, 0);
    link.onQuery(Query::MonitorReading, [&](int, int, int&) {
        std::lock_guard<std::mutex> lock(m);
        return reading;
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    worker.setMonitorEndpoint('a', 2, 3);
    ASSERT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), 0);
    ASSERT_TRUE(link.waitSent(Command::MonitorSelect, 1));
    EXPECT_EQ(link.sent(Command::MonitorSelect)[0].data, (Bytes{0, 'a', 2, 3, 0}));
    EXPECT_EQ(notifier.count(olk::link::kMonitorReading), 0);
    {
        std::lock_guard<std::mutex> lock(m);
        // Bytes 4 to 7 repeat the endpoint {0, 'a', 2, 3} that MonitorSelect sent. The all-zero
        // reading served until now did not match it, which is why nothing had been reported.
        reading = {9, 8, 7, 6, 0, 'a', 2, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    }
    ASSERT_TRUE(notifier.waitFor(olk::link::kMonitorReading));
    std::uint8_t out[16];
    ASSERT_EQ(worker.readMonitorReading(out), 0);
    EXPECT_EQ(out[0], 9);
    // Polling may be requested without a notifier. Leaving monitor mode also ends access to the
    // last reading, so the read below returns -2 although one had been received.
    ASSERT_EQ(worker.requestPolling(nullptr, 0), 0);
    EXPECT_EQ(worker.readMonitorReading(out), -2);
}

TEST_F(LinkWorkerTest, identityMonitoringOff_noNameEvenDuringDownload) {
    olk::platform::writeSetting("MonitorConnectedNodeIdentity", "0");
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    olk::nodeconf::NodeConfig config{};
    config.highwayDataBits = 8;
    config.highwayParity = 'S';
    ASSERT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kDownloadFinished));
    // Both outputs start with values the call must replace, so the checks prove that
    // readNodeIdentity wrote an empty name and -1 and did not simply leave them alone.
    char name[8] = "x";
    int number = 0;
    worker.readNodeIdentity(8, name, number);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(number, -1);
    // The download still asks who is connected.
    EXPECT_FALSE(link.asked(Query::NodeNumber).empty());
}

TEST_F(LinkWorkerTest, identityMonitoringOn_publishesNumberAndName) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    char name[8] = "x";
    int number = 0;
    ASSERT_TRUE(eventually([&] {
        worker.readNodeIdentity(8, name, number);
        return number == 5;
    }));
    EXPECT_STREQ(name, "NET1");
    // Here the size includes the terminator, unlike the length given to readReport: "NET1" needs
    // five bytes, so a size of 4 is too small and the number comes back as -1.
    worker.readNodeIdentity(4, name, number);
    EXPECT_EQ(number, -1);
}

TEST_F(LinkWorkerTest, severalWorkers_runIndependently) {
    FakeLink other;
    other.minimalNode("2.02.0099");
    other.answerText(Query::NetworkName, "OTHER");
    LinkWorker a(link), b(other);
    ASSERT_TRUE(a.startLinkWorker());
    ASSERT_TRUE(b.startLinkWorker());
    RecordingNotifier na, nb;
    ASSERT_EQ(a.requestUpload(&na, 1), 0);
    ASSERT_EQ(b.requestUpload(&nb, 2), 0);
    ASSERT_TRUE(na.waitFor(1));
    ASSERT_TRUE(nb.waitFor(2));
    olk::nodeconf::NodeConfig ca{}, cb{};
    // Taking is retried because the notification may come before the result can be collected.
    // Success ends the loop at once, so the result stays in ca and is not asked for twice.
    ASSERT_TRUE(eventually([&] { return a.takeUploadedConfig(ca) == 1; }));
    ASSERT_TRUE(eventually([&] { return b.takeUploadedConfig(cb) == 1; }));
    EXPECT_STREQ(ca.networkName, "NET1");
    EXPECT_STREQ(cb.networkName, "OTHER");
}

} // namespace
