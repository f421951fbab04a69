// The link worker's modes, requests and results, driven through a scripted node without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "link/LinkChannel.h"
#include "link/LinkWorker.h"
#include "link/Notifier.h"
#include "platform/Settings.h"
#include "support/FakeLink.h"
#include "support/LinkTestSettings.h"

namespace {

using olk::link::LinkWorker;
using olk::test::FakeLink;
using Bytes = FakeLink::Bytes;

/// Counts notifications per command id; can refuse the first few to exercise the retry.
class RecordingNotifier : public olk::link::Notifier {
  public:
    explicit RecordingNotifier(int refuseFirst = 0) : refuse_(refuseFirst) {}
    // The mutex lets a posting thread and the waiting test share the counters; each post wakes the
    // waiters so that they check their count again.
    bool post(int commandId) override {
        std::lock_guard<std::mutex> lock(m_);
        ++attempts_;
        // A refused post raises attempts_ but neither a count nor a waiter, so with refuseFirst =
        // 3 the first counted notification is the fourth attempt.
        if (refuse_ > 0) {
            --refuse_;
            return false;
        }
        ++counts_[commandId];
        cv_.notify_all();
        return true;
    }
    // Waits for the total since construction, not for a new post, so a notification that came
    // before the call satisfies it at once. To wait for fresh ones, pass an earlier count() plus
    // the number wanted. An id never posted reads as 0, and the result is false when the time runs
    // out.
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

// Checks every 2 ms until the predicate holds or the time is up. The predicate runs many times, so
// one that also takes a result must change nothing on its unsuccessful calls.
template <typename Pred> bool eventually(Pred pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last check after the deadline, for a condition that came true during the final sleep.
    return pred();
}

class LinkWorkerTest : public ::testing::Test {
  protected:
    // The settings are in place before the test body runs, so a test can still override single
    // keys before it constructs its worker.
    void SetUp() override {
        olk::test::useTestSettings();
        link.minimalNode("2.02.0099");
    }
    // The node and the notifier are fixture members while the worker is a local of the test, so
    // the worker is destroyed first and never outlives what it refers to.
    FakeLink link;
    RecordingNotifier notifier;
};

TEST_F(LinkWorkerTest, requestsDuringUpload_refusedAndMonitorFollows) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    // The hold is set before the request, so the upload stops at query 86 and every check up to
    // release() meets an upload in progress.
    link.holdQuery(86);
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(link.waitHeld(86));

    EXPECT_TRUE(worker.isBusy());
    olk::nodeconf::NodeConfig config{};
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), LinkWorker::kBusy);
    EXPECT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), LinkWorker::kBusy);
    // The request is refused but not forgotten: when the upload ends the worker must enter
    // Monitor, the later of the two modes asked for here, and not Polling.
    EXPECT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), LinkWorker::kBusy);
    EXPECT_EQ(worker.currentMode(), LinkWorker::Upload);

    link.release();
    ASSERT_TRUE(notifier.waitFor(olk::link::kUploadFinished));
    // The finish notification may come before the mode changes, so the mode is polled for instead
    // of being checked once.
    EXPECT_TRUE(eventually([&] { return worker.currentMode() == LinkWorker::Monitor; }));
    EXPECT_EQ(worker.uploadState(), LinkWorker::kSucceeded);
    // The monitor asks the node to report the endpoint once it is in mode 3.
    EXPECT_TRUE(link.waitSent(82, 1));
}

TEST_F(LinkWorkerTest, pollingRequestedDuringUpload_followsItWithStatusPolls) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    // Monitor is active before the upload, so a later change to Polling can only come from the
    // request refused below, not from a return to the earlier mode.
    ASSERT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), 0);
    link.holdQuery(86);
    ASSERT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
    ASSERT_TRUE(link.waitHeld(86));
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
    // The notification can arrive while the worker is still finishing; without this wait the next
    // request could give kBusy instead of kPending.
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));

    // A successful upload holds back the next one until its configuration is taken. The take
    // returns 1 and empties the slot, a second take returns kNone, and only then is a new upload
    // accepted with 0.
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), LinkWorker::kPending);
    olk::nodeconf::NodeConfig received{};
    EXPECT_EQ(worker.takeUploadedConfig(received), 1);
    EXPECT_STREQ(received.networkName, "NET1");
    EXPECT_EQ(received.nodeNumber, 5);
    EXPECT_EQ(received.transmitPower, 500);
    EXPECT_EQ(worker.takeUploadedConfig(received), LinkWorker::kNone);
    EXPECT_EQ(worker.report(), "");
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
}

TEST_F(LinkWorkerTest, failedUpload_reportsAndMayBeRequestedAgainAtOnce) {
    // Query 77 reads the network name. Silencing it before the worker starts makes the upload fail
    // at that step, which the report then names.
    link.silence(77);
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
    // The limit counts characters without the terminating zero: 6 yields "Unable", which fills
    // seven bytes. The buffer must therefore be at least one byte larger than the limit.
    worker.readReport(report, 6);
    EXPECT_STREQ(report, "Unable");
    olk::nodeconf::NodeConfig received{};
    // A failed upload leaves nothing to collect, so the take passes on kFailed and, unlike after a
    // success, the next request is not held at kPending.
    EXPECT_EQ(worker.takeUploadedConfig(received), LinkWorker::kFailed);
    EXPECT_EQ(worker.requestUpload(&notifier, olk::link::kUploadFinished), 0);
}

TEST_F(LinkWorkerTest, downloadPendingThenFinished_stateResultAndSecondRequest) {
    // Written before the worker is constructed, so it cannot have picked up another value.
    olk::platform::writeSetting("CommitToFlashOnDownload", "0");
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    olk::nodeconf::NodeConfig config{};
    config.highwayDataBits = 8;
    config.highwayParity = 'S';
    std::strcpy(config.networkName, "ABC");
    config.nodeNumber = 9;
    // Held at its first query, so the second request surely meets a download in progress.
    link.holdQuery(88);
    ASSERT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), 0);
    ASSERT_TRUE(link.waitHeld(88));
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), LinkWorker::kBusy);
    link.release();
    ASSERT_TRUE(notifier.waitFor(olk::link::kDownloadFinished));
    EXPECT_EQ(worker.downloadState(), LinkWorker::kSucceeded);
    EXPECT_EQ(worker.downloadResult(), 0);
    EXPECT_EQ(worker.readProgress(), olk::link::kProgressIdle);
    // Looks at the last name written, so an earlier write of the same item would not matter.
    const auto names = link.sent(77);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back().data, olk::test::textBytes("ABC"));
    // The next download is accepted only once the worker is idle; asked for too early it would
    // give kBusy, as it did above.
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));
    EXPECT_EQ(worker.requestDownload(config, &notifier, olk::link::kDownloadFinished), 0);
}

TEST_F(LinkWorkerTest, identityReadFailure_resetsConnectedCount) {
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestPolling(&notifier, olk::link::kStatusPollCycle), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle));
    // 2 is the count of a node that answers; the failure below must take it to 0 in one go,
    // whereas failed status polls lower it one at a time.
    ASSERT_TRUE(eventually([&] { return worker.connectedCount() == 2; }));

    link.silence(72);
    ASSERT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), 0);
    // The state is polled because a failed identity read posts no kIdentityFinished, as the zero
    // count below confirms. A failed upload, by contrast, does notify.
    ASSERT_TRUE(eventually([&] { return worker.identityState() == LinkWorker::kFailed; }));
    EXPECT_EQ(worker.connectedCount(), 0);
    EXPECT_EQ(notifier.count(olk::link::kIdentityFinished), 0);
    EXPECT_EQ(worker.identityResult(), olk::link::LinkChannel::kQueryTimeout) << "the failing step's result";

    // A later good read publishes the catalogue and marks the node connected again.
    link.answer(72, {1});
    // Query 88 feeds the status polls. With it silent, the identity read has to succeed without
    // their help.
    link.silence(88);
    ASSERT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), 0);
    ASSERT_TRUE(notifier.waitFor(olk::link::kIdentityFinished));
    ASSERT_TRUE(eventually([&] { return !worker.isBusy(); }));
    // Not collected yet: a second read is refused as pending.
    EXPECT_EQ(worker.requestIdentity(&notifier, olk::link::kIdentityFinished), LinkWorker::kPending);
    olk::link::NodeStaticData data;
    // The data is handed over once, like an uploaded configuration: 1 for the first take, then
    // kNone.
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
    link.silence(88);
    // Taken after the node falls silent. A poll answered just before may still count as the first
    // of the three further cycles, which leaves at least two failures to bring the count from 2 to
    // 1 to 0. A third failure must leave it at 0.
    const int before = notifier.count(olk::link::kStatusPollCycle);
    ASSERT_TRUE(notifier.waitFor(olk::link::kStatusPollCycle, before + 3));
    EXPECT_EQ(worker.connectedCount(), 0);
    EXPECT_FALSE(worker.isConnected());
    std::uint8_t block[64];
    EXPECT_EQ(worker.readStatusBlock(block), -1);
}

TEST_F(LinkWorkerTest, refusedNotification_retriedUntilAccepted) {
    // Declared before the worker so that it is destroyed after it: the worker keeps the pointer
    // and posts to it on each poll cycle.
    RecordingNotifier stubborn(3);
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_EQ(worker.requestPolling(&stubborn, olk::link::kStatusPollCycle), 0);
    ASSERT_TRUE(stubborn.waitFor(olk::link::kStatusPollCycle));
    // Three refusals and one acceptance make four attempts; later cycles may already have added
    // more, hence no exact number.
    EXPECT_GE(stubborn.attempts(), 4);
}

// The node reports current through query 84 and highest through query 66, step goes to
// stepChannel(), and expected must appear in command 99.
struct ChannelStepCase {
    int current, highest, step, expected;
};

TEST_F(LinkWorkerTest, channelStep_clampedToOneAndHighestChannel) {
    // Worked through: 3 - 5 = -2 becomes 1, 62 + 5 = 67 becomes 64, 10 + 2 = 12 stays, and 10 + 40
    // = 50 becomes 16 because this node has fewer channels.
    const ChannelStepCase cases[] = {{3, 64, -5, 1}, {62, 64, 5, 64}, {10, 64, 2, 12}, {10, 16, 40, 16}};
    for (const auto& c : cases) {
        // A new node and worker for each case, so the first command 99 recorded belongs to that
        // case. The node is declared first and so outlives its worker.
        FakeLink node;
        node.minimalNode("2.02.0099");
        node.answerU16(84, c.current);
        node.answer(66, {static_cast<std::uint8_t>(c.highest)});
        LinkWorker worker(node);
        ASSERT_TRUE(worker.startLinkWorker());
        worker.stepChannel(c.step);
        ASSERT_TRUE(node.waitSent(99, 1)) << c.current << " step " << c.step;
        EXPECT_EQ(node.sent(99)[0].data, olk::test::be16(c.expected)) << c.current << " step " << c.step;
    }
}

struct PowerStepCase {
    int current, step, expected;
};

TEST_F(LinkWorkerTest, powerStep_roundsToTensAndLimits) {
    // A step moves by tens, and from an uneven value the first step only reaches the neighbouring
    // ten: 437 goes up to 440 or down to 430, while 440 + 2 steps is 460. The result is held
    // within 0 to 999: 20 - 30 gives 0, and 995 would reach 1000 but gives 999.
    const PowerStepCase cases[] = {{437, 1, 440}, {437, -1, 430}, {440, 2, 460},
                                   {20, -3, 0},   {995, 1, 999},  {999, 5, 999}};
    for (const auto& c : cases) {
        FakeLink node;
        node.minimalNode("2.02.0099");
        node.answerU16(74, c.current);
        LinkWorker worker(node);
        ASSERT_TRUE(worker.startLinkWorker());
        worker.stepPower(c.step);
        // Command 108 sets the power; it is unrelated to query 108, which the diagnostics scan
        // uses. Commands and queries are numbered separately.
        ASSERT_TRUE(node.waitSent(108, 1)) << c.current << " step " << c.step;
        EXPECT_EQ(node.sent(108)[0].data, olk::test::be16(c.expected)) << c.current << " step " << c.step;
    }
}

TEST_F(LinkWorkerTest, diagnosticsScan_statesFollowPassesAndChanges) {
    std::mutex m;
    int value = 7;
    bool broken = false;
    link.onQuery(108, [&](int a, int, int&) -> Bytes {
        // The handler answers while the test changes value and broken, so both sides take the
        // lock.
        std::lock_guard<std::mutex> lock(m);
        // Four bytes are not a whole number of three-byte records, so this reply is malformed.
        if (broken) return {0, 0, 1, 2};
        // Each record is an index byte and a 16-bit value, high byte first: {0, 0, 5} sets
        // values[0] to 5 and {3, 0, 7} sets values[3] to 7. Index 1 has no record and therefore
        // reads as -1.
        if (a == 0) return {0, 0, 5, 3, std::uint8_t(value >> 8), std::uint8_t(value)};
        return {};
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    // State 0 means no usable scan yet, 2 means values that have not been read, and 1 means that
    // the current values were read.
    EXPECT_EQ(worker.diagnosticsState(), 0);
    ASSERT_TRUE(eventually([&] { return worker.diagnosticsState() == 2; }));
    std::int16_t values[256];
    worker.readDiagnostics(values);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[3], 7);
    EXPECT_EQ(values[1], -1);
    EXPECT_EQ(worker.diagnosticsState(), 1);

    // Another pass with the same values leaves the state at 1; a changed value makes it 2 again.
    const std::size_t passes = link.asked(108).size();
    // The snapshot counts queries, not whole passes; four more give the scan room to go round
    // again after the values were read.
    ASSERT_TRUE(eventually([&] { return link.asked(108).size() >= passes + 4; }));
    EXPECT_EQ(worker.diagnosticsState(), 1);
    {
        std::lock_guard<std::mutex> lock(m);
        value = 8;
    }
    ASSERT_TRUE(eventually([&] { return worker.diagnosticsState() == 2; }));
    worker.readDiagnostics(values);
    EXPECT_EQ(values[3], 8);

    {
        std::lock_guard<std::mutex> lock(m);
        broken = true;
    }
    // A malformed reply takes the state back to 0 whatever it was before.
    ASSERT_TRUE(eventually([&] { return worker.diagnosticsState() == 0; }));
}

TEST_F(LinkWorkerTest, memoryRequest_readsAlignedBlockOnce) {
    // Echoes both query arguments in the data, so the test can see how the address was sent.
    link.onQuery(80, [](int a, int b, int&) {
        Bytes block(64, 0);
        block[0] = static_cast<std::uint8_t>(a);
        block[1] = static_cast<std::uint8_t>(b);
        return block;
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    // The address is rounded down to a multiple of 16, giving 0x12340. It travels divided by 16,
    // as 0x1234, in two bytes: 0x12 and 0x34.
    worker.requestMemoryBlock(0x1234F);
    std::uint8_t block[100];
    int address = 0;
    int result = -1;
    // The read gives -1 until the block has arrived, then its length once; the assignment keeps
    // that length for the checks below.
    ASSERT_TRUE(eventually([&] { return (result = worker.readMemoryBlock(block, address)) >= 0; }));
    EXPECT_EQ(result, 64);
    EXPECT_EQ(address, 0x12340);
    EXPECT_EQ(block[0], 0x12);
    EXPECT_EQ(block[1], 0x34);
    EXPECT_EQ(worker.readMemoryBlock(block, address), -1);
}

TEST_F(LinkWorkerTest, depositedRequests_sentOnceWithTheirEncoding) {
    Bytes status(64, 0);
    status[5] = 0x81;
    link.answer(88, status);
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    ASSERT_TRUE(eventually([&] { return worker.isConnected(); }));

    const std::uint8_t raw[3] = {1, 2, 3};
    // The length is checked when queuing: 18 bytes are too many (-1) and 0 is empty (-2). Neither
    // call leaves anything behind, since a single command 65 with the three accepted bytes is
    // sent.
    EXPECT_EQ(worker.queueRawCommand(raw, 18), -1);
    EXPECT_EQ(worker.queueRawCommand(raw, 0), -2);
    worker.setTestParameters(0, -1, 300, 0, 0, 0, 1);
    worker.setAlarmRequest(4);
    worker.toggleTest();
    ASSERT_EQ(worker.queueRawCommand(raw, 3), 0);
    ASSERT_TRUE(link.waitSent(65, 1));
    // The parameters and the toggle share command 69, so two are awaited.
    ASSERT_TRUE(link.waitSent(69, 2));
    ASSERT_TRUE(link.waitSent(97, 1));

    EXPECT_EQ(link.sent(65)[0].data, Bytes(raw, raw + 3));
    EXPECT_EQ(link.sent(97)[0].data, olk::test::be32(1));
    const auto tests = link.sent(69);
    // Seven 16-bit numbers, high byte first: 300 is 0x01, 0x2C, and -1 goes out as 0x00, 0xFF, not
    // as 0xFF, 0xFF.
    EXPECT_EQ(tests[0].data, (Bytes{0, 0, 0x00, 0xFF, 0x01, 0x2C, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(tests[1].data, (Bytes{0, 0, 0, 16}));

    // Nothing is repeated in later cycles; a remote test goes out as command 70 with 16 bytes.
    worker.setTestParameters(7, 2, 0, 0, 0, 0, 0);
    ASSERT_TRUE(link.waitSent(70, 1));
    // A first argument other than 0 selects the remote form: that number, 7, comes first, followed
    // by the same seven-number layout as in command 69.
    EXPECT_EQ(link.sent(70)[0].data, (Bytes{0, 7, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Command 70 was deposited after the others, so its arrival shows that a later cycle has run
    // and the counts would reveal a repeat.
    EXPECT_EQ(link.sent(65).size(), 1u);
    EXPECT_EQ(link.sent(69).size(), 2u);
    EXPECT_EQ(link.sent(97).size(), 1u);
}

TEST_F(LinkWorkerTest, monitor_readingTakenOnlyForTheRequestedEndpoint) {
    std::mutex m;
    // The all-zero reading names no matching endpoint, so it must not be reported although the
    // node answers.
    Bytes reading(16, 0);
    link.onQuery(82, [&](int, int, int&) {
        std::lock_guard<std::mutex> lock(m);
        return reading;
    });
    LinkWorker worker(link);
    ASSERT_TRUE(worker.startLinkWorker());
    worker.setMonitorEndpoint('a', 2, 3);
    ASSERT_EQ(worker.requestMonitor(&notifier, olk::link::kMonitorReading), 0);
    ASSERT_TRUE(link.waitSent(82, 1));
    EXPECT_EQ(link.sent(82)[0].data, (Bytes{0, 'a', 2, 3, 0}));
    EXPECT_EQ(notifier.count(olk::link::kMonitorReading), 0);
    {
        std::lock_guard<std::mutex> lock(m);
        // Bytes 4 to 7 are 0, 'a', 2, 3, the same as the start of the request above; this match
        // makes the worker accept the reading.
        reading = {9, 8, 7, 6, 0, 'a', 2, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    }
    ASSERT_TRUE(notifier.waitFor(olk::link::kMonitorReading));
    std::uint8_t out[16];
    ASSERT_EQ(worker.readMonitorReading(out), 0);
    EXPECT_EQ(out[0], 9);
    // Polling may be requested without a notifier. Leaving Monitor mode also withdraws the last
    // reading, hence -2.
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
    // The starting values differ from the expected ones, so the checks show that the call wrote
    // both.
    char name[8] = "x";
    int number = 0;
    worker.readNodeIdentity(8, name, number);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(number, -1);
    // The download still asks who is connected.
    EXPECT_FALSE(link.asked(68).empty());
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
    // Four bytes cannot hold "NET1" and its terminating zero; the call then reports -1 as the
    // number.
    worker.readNodeIdentity(4, name, number);
    EXPECT_EQ(number, -1);
}

TEST_F(LinkWorkerTest, severalWorkers_runIndependently) {
    FakeLink other;
    other.minimalNode("2.02.0099");
    // The two nodes differ in their name only, so a result that crossed from one worker to the
    // other would show.
    other.answerText(77, "OTHER");
    LinkWorker a(link), b(other);
    ASSERT_TRUE(a.startLinkWorker());
    ASSERT_TRUE(b.startLinkWorker());
    RecordingNotifier na, nb;
    ASSERT_EQ(a.requestUpload(&na, 1), 0);
    ASSERT_EQ(b.requestUpload(&nb, 2), 0);
    ASSERT_TRUE(na.waitFor(1));
    ASSERT_TRUE(nb.waitFor(2));
    olk::nodeconf::NodeConfig ca{}, cb{};
    // A take that comes too early consumes nothing, so it can be repeated until it returns 1.
    ASSERT_TRUE(eventually([&] { return a.takeUploadedConfig(ca) == 1; }));
    ASSERT_TRUE(eventually([&] { return b.takeUploadedConfig(cb) == 1; }));
    EXPECT_STREQ(ca.networkName, "NET1");
    EXPECT_STREQ(cb.networkName, "OTHER");
}

} // namespace
