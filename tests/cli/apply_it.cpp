// olkctl apply against olknode-sim: what it prints and sends, the dry run and the whole send, and
// every fault a full send handles, with the same messages as olkctl send gives for it: lost replies,
// a refused or stuck flash, a node silent at the wipe, interrupts before and after the wipe, the
// port gone away, and a read-back that finds a difference. After each, the node's stored
// configuration is the old one, the new one, or reported incomplete.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli/ConfigFiles.h"
#include "link/Download.h"
#include "link/TransferRecovery.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigCompare.h"

namespace {

using olk::nodeconf::NodeConfig;
using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;
using Clock = std::chrono::steady_clock;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kTypical = OLK_SOURCE_DIR "/examples/typical.olc";

/// Runs olkctl and calls `act` with its process id each time its standard error shows the next of
/// `cues`.
ProgramResult runWithCues(const std::vector<std::string>& args, const TempFolder& dir,
                          const std::vector<std::string>& cues, const std::function<void(pid_t)>& act,
                          std::chrono::seconds limit) {
    return olk::test::runProgram(kOlkctl, args, dir, limit, {cues, act}, {"cued"});
}

/// `text` without the "DEV: " that begins each line of a failure on that port.
std::string unprefixed(std::string text, const std::string& device) {
    const std::string prefix = device + ": ";
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
        text.erase(at, prefix.size());
    return text;
}

/// The message of a failed transfer: what follows the last progress line.
std::string lastMessage(const std::string& err) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < err.size();) {
        const std::size_t end = err.find('\n', at);
        const std::string line = err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        for (const char* progress : {"FLASH", "SENT", "RCVD", "PREWRT", "SCHED"})
            if (line.rfind(progress, 0) == 0) start = end == std::string::npos ? err.size() : end + 1;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return err.substr(start);
}

class ApplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
        settings("NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=25\n");
        std::string message;
        ASSERT_TRUE(olk::cli::readConfigFile(kTypical, typical, message)) << message;
    }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }
    void settings(const std::string& text) {
        std::ofstream out(dir.file("settings"));
        out << text;
    }

    ProgramResult olkctl(const std::vector<std::string>& args,
                         std::chrono::seconds limit = std::chrono::seconds(60)) {
        return olk::test::runProgram(kOlkctl, args, dir, limit);
    }
    /// A file holding the typical configuration with `change` made to it.
    std::string changed(const std::string& name, const std::function<void(NodeConfig&)>& change) {
        NodeConfig c = typical;
        change(c);
        std::string message;
        EXPECT_TRUE(olk::cli::writeConfigFile(dir.file(name), c, message)) << message;
        return dir.file(name);
    }
    /// A simulator holding the typical configuration as a send leaves it, its flash in `state`.
    std::unique_ptr<SimNodeProcess> node(const std::string& state, std::vector<std::string> options = {}) {
        {
            SimNodeProcess plain({"--state", state});
            EXPECT_TRUE(plain.start()) << plain.log();
            const ProgramResult r = olkctl({"send", "--port", plain.link(), kTypical, "--no-readback"});
            EXPECT_EQ(r.status, 0) << r.err;
        }
        options.insert(options.begin(), {"--state", state});
        auto sim = std::make_unique<SimNodeProcess>(options);
        EXPECT_TRUE(sim->start()) << sim->log();
        return sim;
    }
    /// What the node of `state` comes back with after a restart.
    NodeConfig stored(const std::string& state) {
        SimNodeProcess sim({"--state", state});
        EXPECT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", dir.file("stored.olc")});
        EXPECT_EQ(r.status, 0) << r.err;
        NodeConfig c{};
        std::string message;
        EXPECT_TRUE(olk::cli::readConfigFile(dir.file("stored.olc"), c, message)) << message;
        return c;
    }
    static std::string differences(const NodeConfig& sent, const NodeConfig& node) {
        std::string text;
        for (const auto& d : olk::nodeconf::compareReadBack(sent, node))
            text += olk::nodeconf::formatDifference(d) + "\n";
        return text;
    }

    TempFolder dir;
    NodeConfig typical{};
};

TEST_F(ApplyTest, oneChange_printedSentVerifiedAndStored) {
    const std::string state = dir.file("state.json");
    auto sim = node(state);
    const std::string target = changed("power.olc", [](NodeConfig& c) { c.transmitPower = 123; });
    const std::string power =
        "Network\n  Transmit Power: " + std::to_string(typical.transmitPower) + " mW -> 123 mW\n";

    ProgramResult r = olkctl({"apply", target, "--port", sim->link(), "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Changes to the node's configuration:\n" + power +
                         "To send: 1 change (Transmit Power).\nDry run: nothing was sent.\n");

    r = olkctl({"apply", target, "--port", sim->link()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Changes to the node's configuration:\n" + power +
                         "To send: 1 change (Transmit Power).\n"
                         "Sent 1 change to the node and committed it (Transmit Power).\n"
                         "Verified: the node holds the sent configuration.\n");

    r = olkctl({"apply", target, "--port", sim->link()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "No changes: the node holds this configuration.\n");

    // One connection: the table goes whole; --full sends everything.
    const std::string connection =
        changed("connection.olc", [](NodeConfig& c) { c.connections[0].threshold += 1; });
    r = olkctl({"apply", connection, "--port", sim->link()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Sent 2 changes to the node and committed them (Transmit Power, Connections).\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("no field differs"), std::string::npos) << "the changed field is shown";
    r = olkctl({"apply", target, "--port", sim->link(), "--full"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("To send: the whole configuration.\nSent the whole configuration.\nVerified"),
              std::string::npos)
        << r.out;
    sim.reset();
    NodeConfig expected{};
    std::string message;
    ASSERT_TRUE(olk::cli::readConfigFile(target, expected, message));
    EXPECT_EQ(differences(expected, stored(state)), "");
}

TEST_F(ApplyTest, connectionsInAnotherOrderOnTheNode_sentWholeAndSaidWhy) {
    // The demonstration node holds its connections out of the list's order, which the field
    // comparison uses: no field differs, yet the table the node would hold does.
    SimNodeProcess sim({"--demo", "--state", dir.file("state.json")});
    ASSERT_TRUE(sim.start()) << sim.log();
    const std::string held = dir.file("held.olc");
    ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", held});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string note = "Connections: no field differs, but the node holds its entries in another "
                             "order or with other aux values; the table is sent whole.\n";

    r = olkctl({"apply", held, "--port", sim.link(), "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Connections)."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(note), std::string::npos) << r.out;

    r = olkctl({"apply", held, "--port", sim.link()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(note), std::string::npos) << r.out;
    r = olkctl({"apply", held, "--port", sim.link()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "No changes: the node holds this configuration.\n") << "sent in the list's order";
}

TEST_F(ApplyTest, faultsOfTheFullSend_sameMessagesAndExitStatus) {
    const std::string target = changed("retries.olc", [](NodeConfig& c) { c.maxRetries = 7; });
    const struct {
        const char* name;
        std::vector<std::string> options;
        int status;
        bool stored; // the node holds the target afterwards
    } faults[] = {
        // The serial number (read after the receive and again before the send), the SMS probe of the
        // send and a flash status read: each asked again.
        {"lost replies",
         {"--drop-query", "69", "--drop-query", "69:2", "--drop-query", "101:3", "--drop-query", "121"},
         0,
         true},
        {"refused commit", {"--fail-commit", "connections"}, 1, false},
        {"stuck flash", {"--flash-stuck"}, 1, false},
        {"silent at the wipe", {"--silent-from-command", "49"}, 1, false},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::string sent, applied;
        for (const char* command : {"send", "apply"}) {
            const std::string state = dir.file(std::string(command) + "-" + fault.name + ".json");
            auto sim = node(state, fault.options);
            // Without the summary lines, which name their commands.
            const ProgramResult r = command == std::string("send")
                                        ? olkctl({"send", "--port", sim->link(), target, "--quiet"})
                                        : olkctl({"apply", target, "--port", sim->link(), "--quiet"});
            EXPECT_EQ(r.status, fault.status) << command << "\n" << r.out << r.err;
            if (command == std::string("apply") && fault.status == 0) {
                EXPECT_NE(r.out.find("Sent 1 change to the node and committed it (Maximum Retries)."),
                          std::string::npos)
                    << "the faults did not turn it into a whole send\n"
                    << r.out;
            }
            (command == std::string("send") ? sent : applied) = lastMessage(unprefixed(r.err, sim->link()));
            sim.reset();
            if (fault.stored) {
                NodeConfig expected{};
                std::string message;
                ASSERT_TRUE(olk::cli::readConfigFile(target, expected, message));
                EXPECT_EQ(differences(expected, stored(state)), "") << command;
            }
        }
        if (fault.status != 0) {
            EXPECT_FALSE(applied.empty());
            EXPECT_EQ(applied, sent);
        }
    }
}

TEST_F(ApplyTest, interrupts_stopBeforeTheWipeOrFinishTheCommit) {
    const std::string target =
        changed("connection.olc", [](NodeConfig& c) { c.connections[0].threshold += 1; });
    {
        // Before the wipe: stopped at the next exchange, nothing written to the flash.
        const std::string state = dir.file("before.json");
        auto sim = node(state, {"--delay", "20"});
        const auto written = std::filesystem::last_write_time(state);
        ProgramResult r = runWithCues(
            {"apply", target, "--port", sim->link()}, dir, {"SENT "}, [](pid_t pid) { ::kill(pid, SIGINT); },
            std::chrono::seconds(40));
        r.err = unprefixed(r.err, sim->link());
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_NE(r.err.find("Interrupted: stopping at the next exchange"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(olk::link::kSendStoppedText), std::string::npos) << r.err;
        EXPECT_EQ(std::filesystem::last_write_time(state), written) << "no flash write";
    }
    settings("NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=1000\n");
    {
        // From the wipe on: the commits finish, then it stops and says so; the node holds the file.
        const std::string state = dir.file("during.json");
        auto sim = node(state, {"--flash-busy", "60"});
        const ProgramResult r = runWithCues(
            {"apply", target, "--port", sim->link()}, dir, {"FLASH"}, [](pid_t pid) { ::kill(pid, SIGTERM); },
            std::chrono::seconds(40));
        EXPECT_EQ(r.status, 143) << r.err;
        EXPECT_NE(r.err.find("Interrupted: finishing the flash commit first"), std::string::npos) << r.err;
        sim.reset();
        NodeConfig expected{};
        std::string message;
        ASSERT_TRUE(olk::cli::readConfigFile(target, expected, message));
        EXPECT_EQ(differences(expected, stored(state)), "");
    }
}

TEST_F(ApplyTest, portGoneDuringTheCommit_saysSoAndFails) {
    settings("NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=1000\n");
    const std::string state = dir.file("state.json");
    auto sim = node(state, {"--flash-busy", "40"});
    const std::string link = sim->link();
    const std::string target = changed("power.olc", [](NodeConfig& c) { c.transmitPower = 77; });
    ProgramResult r = runWithCues(
        {"apply", target, "--port", link}, dir, {"FLASH"}, [&](pid_t) { sim->stop(); },
        std::chrono::seconds(40));
    r.err = unprefixed(r.err, link);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("The serial port '" + link + "' has gone away."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(olk::link::kStoredIncompleteNote), std::string::npos) << r.err;
}

TEST_F(ApplyTest, readBackFindsADifference_reportedAndFails) {
    auto sim = node(dir.file("state.json"), {"--corrupt-store", "power"});
    const std::string target = changed("power.olc", [](NodeConfig& c) { c.transmitPower = 260; });
    const ProgramResult r = olkctl({"apply", target, "--port", sim->link()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("Sent 1 change to the node and committed it (Transmit Power).\n"
                         "The node's configuration differs from the one sent:\n"
                         "transmitPower: 260 mW -> 259 mW\n"),
              std::string::npos)
        << r.out;
}

TEST_F(ApplyTest, usage_portAndFileChecked) {
    EXPECT_EQ(olkctl({"apply", kTypical}).status, 2);
    const ProgramResult r = olkctl({"apply", dir.file("missing.olc"), "--port", dir.file("nothing")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.olc"), std::string::npos) << r.err;
}

} // namespace
