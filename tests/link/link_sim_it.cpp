// Send and receive through the real port worker and protocol layers against olknode-sim: every
// version class, nodes without optional features, fault injection and the flash commit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "link/Download.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "nodeconf/NodeConfig.h"
#include "platform/Settings.h"
#include "support/LinkTestSettings.h"
#include "support/SimNodeProcess.h"
#include "support/TestConfigs.h"

namespace {

using olk::nodeconf::NodeConfig;
using olk::test::SimNodeProcess;

class NoProgress : public olk::link::LinkProgress {
  public:
    void setProgress(std::uint32_t) override {}
};

/// The layers of one link, as the program runs them, on the simulator's device.
struct Link {
    explicit Link(const std::string& device) {
        port.requestPort(device);
        port.start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!port.portOpen() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    olk::link::PortWorker port;
    olk::link::NodeProtocol protocol{port};
    olk::link::LinkChannel& channel = protocol;
};

/// Names of the fields in which `b` differs from `a` (first few), for readable failures.
std::string differences(const NodeConfig& a, const NodeConfig& b) {
    std::ostringstream out;
#define OLK_FIELD(f)                                                                                         \
    if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) out << #f << " ";
    // clang-format off
    OLK_FIELD(highwayEncoding)
    OLK_FIELD(highwayDataBits)
    OLK_FIELD(highwayParity)
    OLK_FIELD(highwayCheckParity)
    OLK_FIELD(networkName)
    OLK_FIELD(interfaceFlags)
    OLK_FIELD(nodeNumber)
    OLK_FIELD(channel)
    OLK_FIELD(transmitPower)
    OLK_FIELD(maxRetries)
    OLK_FIELD(transmitInterval)
    OLK_FIELD(alarmDelay)
    OLK_FIELD(preTransmitOnTime)
    OLK_FIELD(lowPowerReceiver)
    OLK_FIELD(connectionCount)
    OLK_FIELD(primaryRouteCount)
    OLK_FIELD(secondaryRouteCount)
    OLK_FIELD(alertCount)
    OLK_FIELD(lastSmsNumber)
    OLK_FIELD(lastSmsMessage)
    OLK_FIELD(smsMessageBytes)
    OLK_FIELD(connections)
    OLK_FIELD(primaryRoutes)
    OLK_FIELD(secondaryRoutes)
    OLK_FIELD(alerts)
    OLK_FIELD(smsNumbers)
    OLK_FIELD(smsMessages)
    OLK_FIELD(lastDialupNumber)
    OLK_FIELD(dialupNumbers)
    OLK_FIELD(dialupCount)
    OLK_FIELD(dialups)
    OLK_FIELD(redialAttempts)
    OLK_FIELD(redialInterval)
    OLK_FIELD(licensed)
    // clang-format on
#undef OLK_FIELD
    return out.str();
}

/// What a node that took `sent` gives back: the first highway byte is 'C' while a modem is fitted;
/// the fields the editor derives are derived again.
NodeConfig expectedBack(NodeConfig sent) {
    if (!(sent.interfaceFlags & olk::nodeconf::NoModem)) sent.highwayEncoding = 'C';
    return sent;
}

void deriveFields(NodeConfig& received, const NodeConfig& sent) {
    olk::test::updateStringTableCounts(received);
    received.licensed = sent.licensed;
}

template <typename Table> void clearTable(Table& table) {
    for (auto& entry : table)
        entry = {};
}

/// The maximal record trimmed to what a node without network flags and SMS tables accepts.
NodeConfig oldNodeConfig() {
    NodeConfig c = olk::test::maximalConfig();
    c.interfaceFlags = 0;
    c.licensed = 1;
    c.channel = 3;
    c.alertCount = 0;
    clearTable(c.alerts);
    std::memset(c.smsNumbers, 0, sizeof c.smsNumbers);
    std::memset(c.smsMessages, 0, sizeof c.smsMessages);
    olk::test::updateStringTableCounts(c);
    return c;
}

/// The maximal record cut down to a few entries per table, for transfers that meet many timeouts.
NodeConfig fewEntriesConfig() {
    const NodeConfig full = olk::test::maximalConfig();
    NodeConfig c = full;
    clearTable(c.connections);
    clearTable(c.primaryRoutes);
    clearTable(c.secondaryRoutes);
    clearTable(c.alerts);
    clearTable(c.dialups);
    std::memset(c.smsNumbers, 0, sizeof c.smsNumbers);
    std::memset(c.smsMessages, 0, sizeof c.smsMessages);
    std::memset(c.dialupNumbers, 0, sizeof c.dialupNumbers);
    c.connectionCount = 12;
    std::memcpy(c.connections, full.connections, 12 * sizeof c.connections[0]);
    c.primaryRouteCount = 4;
    std::memcpy(c.primaryRoutes, full.primaryRoutes, 4 * sizeof c.primaryRoutes[0]);
    c.secondaryRouteCount = 2;
    std::memcpy(c.secondaryRoutes, full.secondaryRoutes, 2 * sizeof c.secondaryRoutes[0]);
    c.alertCount = 2;
    std::memcpy(c.alerts, full.alerts, 2 * sizeof c.alerts[0]);
    c.dialupCount = 2;
    std::memcpy(c.dialups, full.dialups, 2 * sizeof c.dialups[0]);
    for (int i = 0; i < 2; ++i) {
        std::memcpy(c.smsNumbers[i], full.smsNumbers[i], sizeof c.smsNumbers[i]);
        std::memcpy(c.smsMessages[i], full.smsMessages[i], sizeof c.smsMessages[i]);
        std::memcpy(c.dialupNumbers[i], full.dialupNumbers[i], sizeof c.dialupNumbers[i]);
    }
    olk::test::updateStringTableCounts(c);
    return c;
}

const std::vector<std::string> kRoomForMaximalSms = {"--sms-limits", "32,32,32,8192,160"};

class LinkSimTest : public ::testing::Test {
  protected:
    void SetUp() override { olk::test::useTestSettings(); }
};

struct VersionCase {
    const char* firmware;
    bool old; // no network flags and no SMS tables
};

TEST_F(LinkSimTest, sendThenReceive_eachVersionClass_nodeHoldsWhatWasSent) {
    const VersionCase cases[] = {{"2.02.0010", true},
                                 {"2.03.0000", true},
                                 {"2.03.0041", false},
                                 {"2.08.0050", false},
                                 {"2.10.0001", false}};
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.firmware);
        std::vector<std::string> options{"--firmware", c.firmware};
        options.insert(options.end(), kRoomForMaximalSms.begin(), kRoomForMaximalSms.end());
        SimNodeProcess sim(options);
        ASSERT_TRUE(sim.start()) << sim.log();
        Link link(sim.link());
        ASSERT_TRUE(link.port.portOpen());

        const NodeConfig sent = c.old ? oldNodeConfig() : olk::test::maximalConfig();
        std::string report;
        NoProgress progress;
        ASSERT_EQ(olk::link::downloadConfig(link.channel, sent, report, progress), 0) << report;

        NodeConfig received{};
        ASSERT_EQ(olk::link::uploadConfig(link.channel, received, report, progress), 0) << report;
        deriveFields(received, sent);
        const NodeConfig expected = expectedBack(sent);
        EXPECT_TRUE(received == expected) << differences(expected, received);
    }
}

TEST_F(LinkSimTest, nodesWithoutFeatures_refusedBeforeTheTables) {
    struct Case {
        const char* option;
        int result;
        const char* reportStart;
    };
    // Missing features show as unanswered queries; shorter query waits keep this quick. (A node
    // without low-power parameters costs eight command timeouts; the scripted-node tests cover it.)
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "200");
    const Case cases[] = {
        {"--no-sms", olk::nodeconf::kMessageBufferCode,
         "These SMS parameters have been defined:\n\n32 SMS Connections,\n32 Messages,\n32 Telephone "
         "Numbers.\n\nHowever, the connected Node does not support SMS's.\n"},
        {"--no-highway", olk::nodeconf::kHighwayNotSupported, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SimNodeProcess sim({c.option});
        ASSERT_TRUE(sim.start()) << sim.log();
        Link link(sim.link());
        std::string report;
        NoProgress progress;
        EXPECT_EQ(olk::link::downloadConfig(link.channel, olk::test::maximalConfig(), report, progress),
                  c.result);
        EXPECT_EQ(report, c.reportStart);
        // Nothing was committed.
        NodeConfig received{};
        ASSERT_EQ(olk::link::uploadConfig(link.channel, received, report, progress), 0) << report;
        EXPECT_EQ(received.connectionCount, 0);
    }
}

TEST_F(LinkSimTest, nodeWithoutDialup_takesTheRestAndReportsNoDialups) {
    SimNodeProcess sim({"--no-dialup", "--sms-limits", "32,32,32,8192,160"});
    ASSERT_TRUE(sim.start()) << sim.log();
    Link link(sim.link());
    std::string report;
    NoProgress progress;
    const NodeConfig sent = olk::test::maximalConfig();
    ASSERT_EQ(olk::link::downloadConfig(link.channel, sent, report, progress), 0) << report;
    NodeConfig received{};
    ASSERT_EQ(olk::link::uploadConfig(link.channel, received, report, progress), 0) << report;
    EXPECT_EQ(received.dialupCount, 0);
    EXPECT_EQ(received.lastDialupNumber, 0);
    EXPECT_EQ(received.connectionCount, sent.connectionCount);
    EXPECT_EQ(std::memcmp(received.smsMessages, sent.smsMessages, sizeof sent.smsMessages), 0);
}

TEST_F(LinkSimTest, silentNode_failsWithinTimeoutsAndCommitsNothing) {
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "200");
    olk::test::TempFolder dir;
    // The simulator writes its state file only when a flash write completes.
    const std::string state = dir.file("state.json");
    SimNodeProcess sim({"--silent-after", "8", "--state", state});
    ASSERT_TRUE(sim.start()) << sim.log();
    Link link(sim.link());
    std::string report;
    NoProgress progress;
    const auto start = std::chrono::steady_clock::now();
    const int result = olk::link::downloadConfig(link.channel, olk::test::maximalConfig(), report, progress);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(result, 0);
    EXPECT_LT(took, std::chrono::seconds(30));
    EXPECT_FALSE(std::filesystem::exists(state));

    NodeConfig received{};
    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(olk::link::uploadConfig(link.channel, received, report, progress),
              olk::nodeconf::kMessageBufferCode);
    EXPECT_EQ(report, "Unable to read Connected Node's Version Number");
    // 31 attempts of the version query at 200 ms each.
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(12));
}

TEST_F(LinkSimTest, nodeGoneAfterTheWipe_noCommitTakesEffect) {
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "200");
    olk::platform::writeSetting("NCPWriteFlashTimeout(ms)", "25");
    const NodeConfig small = fewEntriesConfig();
    olk::test::TempFolder dir;
    NoProgress progress;
    std::string report;

    // How many replies a whole download takes when every flash write is done at once.
    const std::string stats = dir.file("stats.json");
    {
        SimNodeProcess sim({"--flash-busy", "0", "--stats", stats});
        ASSERT_TRUE(sim.start()) << sim.log();
        Link link(sim.link());
        ASSERT_EQ(olk::link::downloadConfig(link.channel, small, report, progress), 0) << report;
    }
    const std::string counters = olk::test::readWhole(stats);
    const std::size_t at = counters.find("\"replies_made\":");
    ASSERT_NE(at, std::string::npos) << counters;
    const long replies = std::strtol(counters.c_str() + at + 15, nullptr, 10);
    // The last ten are the wipe, eight commits and the scheduler: the node goes after the wipe.
    const std::string state = dir.file("state.json");
    SimNodeProcess sim(
        {"--flash-busy", "0", "--state", state, "--silent-after", std::to_string(replies - 9)});
    ASSERT_TRUE(sim.start()) << sim.log();
    Link link(sim.link());
    EXPECT_EQ(olk::link::downloadConfig(link.channel, small, report, progress),
              olk::nodeconf::kMessageBufferCode);
    // The node does not answer the status query either, so its scheduler may still favour the link.
    EXPECT_EQ(report, std::string("Unable to commit Routing Tables to Flash") +
                          olk::link::kStoredIncompleteNote + olk::link::kSchedulerMayBeOffNote);
    sim.stop();
    // The wipe reached the node and is kept (erased); nothing sent after it took effect.
    const std::string kept = olk::test::readWhole(state);
    EXPECT_NE(kept.find("\"networkName\": \"\""), std::string::npos) << kept;
    EXPECT_EQ(kept.find(small.networkName), std::string::npos) << kept;
}

TEST_F(LinkSimTest, droppedAndCorruptReplies_completeOrFailCleanlyAndCommitOnlyWhenDone) {
    struct Case {
        const char* option;
        const char* every;
    };
    olk::platform::writeSetting("NIPQueryTimeout(ms)", "200");
    // The flash command's wait is the setting / 5 in 80 ms units: 1500 would wait 24 s for a lost reply.
    olk::platform::writeSetting("NCPWriteFlashTimeout(ms)", "100");
    const NodeConfig small = fewEntriesConfig();
    for (const Case& c : {Case{"--drop-every", "23"}, Case{"--corrupt-every", "19"}}) {
        SCOPED_TRACE(c.option);
        olk::test::TempFolder dir;
        const std::string state = dir.file("state.json");
        SimNodeProcess sim({c.option, c.every, "--state", state});
        ASSERT_TRUE(sim.start()) << sim.log();
        Link link(sim.link());
        std::string report;
        NoProgress progress;
        const int result = olk::link::downloadConfig(link.channel, small, report, progress);
        sim.stop();

        // Read back from what the node committed, on a node without faults.
        SimNodeProcess clean({"--state", state});
        ASSERT_TRUE(clean.start()) << clean.log();
        Link check(clean.link());
        NodeConfig received{};
        std::string readReport;
        ASSERT_EQ(olk::link::uploadConfig(check.channel, received, readReport, progress), 0) << readReport;
        if (result == 0) {
            deriveFields(received, small);
            const NodeConfig expected = expectedBack(small);
            EXPECT_TRUE(received == expected) << differences(expected, received);
        } else {
            EXPECT_TRUE(result != olk::nodeconf::kMessageBufferCode || !report.empty());
            // Unless only the scheduler restore failed, the commits did not all complete, and the
            // node must not hold the sent configuration.
            deriveFields(received, small);
            if (report != "Reset the Node by removing the power for a minimum of 2 seconds.") {
                EXPECT_FALSE(received == expectedBack(small));
            }
        }
    }
}

} // namespace
