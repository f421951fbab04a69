// olkctl's online commands run against the real olknode-sim: send with read-back, receive, identity,
// monitor, refusals before anything is sent, and a node that does not answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/ConfigFiles.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "support/TestConfigs.h"

namespace {

using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";

class OnlineCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The programs read their timeouts from the settings; give them a file of their own.
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }

    ProgramResult olkctl(const std::vector<std::string>& args,
                         std::chrono::seconds limit = std::chrono::seconds(60)) {
        return olk::test::runProgram(kOlkctl, args, dir, limit);
    }
    std::string writeConfig(const std::string& name, const olk::nodeconf::NodeConfig& config) {
        const std::string path = dir.file(name);
        std::string message;
        EXPECT_TRUE(olk::cli::writeConfigFile(path, config, message)) << message;
        return path;
    }

    TempFolder dir;
};

TEST_F(OnlineCommandsTest, sendMaximalThenReceive_nodeHoldsEveryField) {
    SimNodeProcess sim({"--sms-limits", "32,32,32,8192,160"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const olk::nodeconf::NodeConfig sent = olk::test::maximalConfig();
    const std::string file = writeConfig("max.olc", sent);

    const ProgramResult send = olkctl({"send", "--port", sim.link(), file});
    ASSERT_EQ(send.status, 0) << send.out << send.err;
    EXPECT_EQ(send.out, "Verified: the node holds the sent configuration.\n");
    // Standard error is not a terminal here: plain progress lines (sampled, so not every phase).
    EXPECT_NE(send.err.find("SENT "), std::string::npos) << send.err;
    EXPECT_EQ(send.err.find('\r'), std::string::npos);

    const std::string back = dir.file("back.json");
    const ProgramResult receive = olkctl({"receive", "--port", sim.link(), "-o", back});
    ASSERT_EQ(receive.status, 0) << receive.err;
    EXPECT_NE(receive.err.find("RCVD "), std::string::npos);
    olk::nodeconf::NodeConfig received{};
    std::string message;
    ASSERT_TRUE(olk::cli::readConfigFile(back, received, message)) << message;
    EXPECT_EQ(olk::cli::verifyConfig(received), 0);

    // A fitted modem makes the first highway byte 'C' on the node; everything else comes back.
    olk::nodeconf::NodeConfig expected = sent;
    expected.highwayEncoding = 'C';
    olk::nodeconf::CompareOptions options;
    options.ignoreDerivedFields = true;
    const auto differences = olk::nodeconf::compareConfigs(expected, received, options);
    std::string listed;
    for (const auto& d : differences)
        listed += olk::nodeconf::formatDifference(d) + "\n";
    EXPECT_TRUE(differences.empty()) << listed;
}

TEST_F(OnlineCommandsTest, invalidOrUnsendableFile_refusedWithItsTextAndNothingCommitted) {
    const std::string state = dir.file("state.json");
    SimNodeProcess sim({"--state", state, "--no-sms"});
    ASSERT_TRUE(sim.start()) << sim.log();

    olk::nodeconf::NodeConfig invalid = olk::test::maximalConfig();
    invalid.nodeNumber = 0;
    const std::string bad = writeConfig("bad.olc", invalid);
    olk::nodeconf::NodeConfig collected{};
    const olk::nodeconf::ErrorCode verdict =
        olk::nodeconf::collectConfig(olk::nodeconf::showConfig(invalid), collected);
    ASSERT_NE(verdict, 0);
    const ProgramResult refused = olkctl({"send", "--port", sim.link(), bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, bad + ": " + olk::nodeconf::errorText(verdict) + "\n");

    // Valid, but the node has no SMS tables: the download's own refusal, before any table is sent.
    const ProgramResult noSms =
        olkctl({"send", "--port", sim.link(), writeConfig("max.olc", olk::test::maximalConfig())});
    EXPECT_EQ(noSms.status, 1);
    EXPECT_NE(noSms.err.find("However, the connected Node does not support SMS's."), std::string::npos)
        << noSms.err;
    sim.stop();
    EXPECT_FALSE(std::filesystem::exists(state));
}

TEST_F(OnlineCommandsTest, noNode_clearMessageWithinTimeouts) {
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult missing =
        olkctl({"receive", "--port", dir.file("no-such-port"), "-o", dir.file("x.olc")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "No serial port '" + dir.file("no-such-port") + "'\n");

    SimNodeProcess sim({"--silent-after", "0"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult silent =
        olkctl({"receive", "--port", sim.link(), "-o", dir.file("x.olc")}, std::chrono::seconds(30));
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.err, "No node answers on '" + sim.link() + "'\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.olc")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12));
}

TEST_F(OnlineCommandsTest, nodeSilentDuringSend_plainWordsForTheLinkCodeAndNothingCommitted) {
    // Without the identity queries a poll cycle is two replies; whether one to four cycles run before
    // the download starts, the node falls silent among the radio parameters, which are plain commands
    // without retries.
    {
        std::ofstream settings(dir.file("settings"));
        settings << "MonitorConnectedNodeIdentity=0\n";
    }
    const std::string state = dir.file("state.json");
    SimNodeProcess sim({"--state", state, "--silent-after", "14"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult send =
        olkctl({"send", "--quiet", "--port", sim.link(), writeConfig("max.olc", olk::test::maximalConfig())});
    EXPECT_EQ(send.status, 1);
    // The node no longer answers, so its scheduler may still favour the link; each line names the port.
    const std::string expected = olk::test::namedLines(
        sim.link(), "Unknown Error: -7651\nThe node did not answer a command in time.\n\nThe "
                    "node's task scheduler may still favour OHP Communications.\nReset the "
                    "Node by removing the power for a minimum of 2 seconds.\n");
    ASSERT_GE(send.err.size(), expected.size()) << send.err;
    EXPECT_EQ(send.err.substr(send.err.size() - expected.size()), expected) << send.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    sim.stop();
    EXPECT_FALSE(std::filesystem::exists(state));
}

TEST_F(OnlineCommandsTest, identityAndMonitor_showCatalogueAndReadings) {
    SimNodeProcess sim({"--demo", "--serial", "SIM-42"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult text = olkctl({"identity", "--port", sim.link()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("Serial number: SIM-42\nFirmware: ", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("\nCard 1, "), std::string::npos);

    const ProgramResult json = olkctl({"identity", "--port", sim.link(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["serialNumber"], "SIM-42");
    ASSERT_FALSE(j["cards"].empty());
    const auto& firstGroup = j["cards"][0]["children"][0];
    EXPECT_TRUE(firstGroup.contains("channels"));

    // The first input element the node lists, monitored on the raw scale.
    const std::string letter = firstGroup["type"];
    const std::string endpoint = letter + std::to_string(int(firstGroup["card"])) + ".1";
    const ProgramResult monitor =
        olkctl({"monitor", "--port", sim.link(), endpoint, "--count", "2", "--scale", "raw"});
    ASSERT_EQ(monitor.status, 0) << monitor.err;
    std::size_t lines = 0;
    for (char c : monitor.out)
        lines += c == '\n';
    EXPECT_EQ(lines, 2u) << monitor.out;
    EXPECT_NE(monitor.out.find(" Input  "), std::string::npos) << monitor.out;

    const ProgramResult badEndpoint = olkctl({"monitor", "--port", sim.link(), "12D3.5"});
    EXPECT_EQ(badEndpoint.status, 2);
}

} // namespace

namespace {

TEST_F(OnlineCommandsTest, nodeThatKeepsAnotherValue_failsTheReadBackNamingTheField) {
    SimNodeProcess sim({"--corrupt-store", "threshold"});
    ASSERT_TRUE(sim.start()) << sim.log();
    olk::nodeconf::NodeConfig sent = olk::test::maximalConfig();
    sent.connectionCount = 1; // one connection: one difference
    sent.lastSmsMessage = sent.lastSmsNumber = sent.alertCount = 0;
    const std::string file = writeConfig("one.olc", sent);
    // The file's alerts and texts stay; an SMS-capable node takes them.
    const ProgramResult send = olkctl({"send", "--port", sim.link(), file});
    EXPECT_EQ(send.status, 1) << send.out << send.err;
    EXPECT_EQ(
        send.out.rfind("The node's configuration differs from the one sent:\nconnections[1].threshold: ", 0),
        0u)
        << send.out << send.err;
    EXPECT_EQ(std::count(send.out.begin(), send.out.end(), '\n'), 2) << send.out;

    // Without the read-back the send is only a send.
    EXPECT_EQ(olkctl({"send", "--port", sim.link(), "--no-readback", file}).status, 0);
}

} // namespace

TEST_F(OnlineCommandsTest, sendWithoutCommit_saysTheNodeHoldsItInWorkingMemoryOnly) {
    std::ofstream(dir.file("settings")) << "CommitToFlashOnDownload=0\n";
    SimNodeProcess sim({});
    ASSERT_TRUE(sim.start()) << sim.log();
    const std::string file = OLK_SOURCE_DIR "/examples/small.olc";
    const ProgramResult send = olkctl({"send", "--port", sim.link(), file});
    ASSERT_EQ(send.status, 0) << send.out << send.err;
    EXPECT_EQ(send.out,
              "Verified: the node holds the sent configuration in its working memory only.\nIt was not "
              "committed to its flash (CommitToFlashOnDownload is 0): the node loses it when it "
              "restarts.\n");
    const ProgramResult plain = olkctl({"send", "--port", sim.link(), "--no-readback", file});
    ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
    EXPECT_EQ(plain.out,
              "Sent: the node holds the configuration in its working memory only.\nIt was not committed "
              "to its flash (CommitToFlashOnDownload is 0): the node loses it when it restarts.\n");
}
