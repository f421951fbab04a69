// olkctl's send and receive against olknode-sim with faults that used to make them lie: lost probe
// replies (one, a run, or so many that silence decides), a flash that never finishes, a refused
// commit, interrupts (a second one still switching the scheduler back), a monitor started with
// SIGINT ignored, a node without a highway or a modem, and a node that goes silent at the wipe.
// After each, the node's stored configuration is the old one, the new one, or reported incomplete.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/ConfigFiles.h"
#include "cli/NodeSession.h"
#include "link/Download.h"
#include "link/TransferRecovery.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigCompare.h"

namespace {

using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;
using Clock = std::chrono::steady_clock;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kSmall = OLK_SOURCE_DIR "/examples/small.olc";

/// Runs olkctl and sends it `signal` each time its standard error (or output) shows the next of
/// `cues`. `interruptIgnored`: it starts with SIGINT ignored, as a script's background job does.
ProgramResult runInterrupted(const std::vector<std::string>& args, const TempFolder& dir,
                             const std::vector<std::string>& cues, int signal, std::chrono::seconds limit,
                             bool interruptIgnored = false) {
    return olk::test::runProgram(kOlkctl, args, dir, limit,
                                 {cues, [signal](pid_t pid) { ::kill(pid, signal); }, true},
                                 {"run", interruptIgnored});
}

class TransferFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
        // Short timeouts keep the lost replies cheap; the flash command's wait is the setting / 5 in
        // 80 ms units, so 25 gives 400 ms.
        std::ofstream settings(dir.file("settings"));
        // The stream closes when SetUp returns, so the settings are on disk before a test starts
        // its first program.
        settings << "NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=25\n";
    }
    // The variable belongs to the whole test process, so a later test would otherwise inherit the
    // path of this test's folder.
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }

    ProgramResult olkctl(const std::vector<std::string>& args,
                         std::chrono::seconds limit = std::chrono::seconds(60)) {
        return olk::test::runProgram(kOlkctl, args, dir, limit);
    }
    // A failed read is recorded as a test failure but still returns a record, because a fatal
    // assertion cannot be used in a function that returns a value.
    olk::nodeconf::NodeConfig read(const std::string& path) {
        olk::nodeconf::NodeConfig c{};
        std::string message;
        EXPECT_TRUE(olk::cli::readConfigFile(path, c, message)) << message;
        return c;
    }
    // Gives one line for each difference, so an empty string means equal and a failed check prints
    // what differs.
    static std::string differences(const olk::nodeconf::NodeConfig& a, const olk::nodeconf::NodeConfig& b) {
        std::string listed;
        for (const auto& d : olk::nodeconf::compareConfigs(a, b))
            listed += olk::nodeconf::formatDifference(d) + "\n";
        return listed;
    }

    /// The node's own word on its task scheduler (the status block's byte 7): 1 while it favours the
    /// link, -1 when the node does not answer.
    static int schedulerFavoursLink(const std::string& port) {
        olk::cli::NodeSession session;
        std::ostringstream err;
        if (!session.open(port, err)) return -1;
        for (int i = 0; i < 100; ++i) {
            const olk::link::PollSnapshot poll = session.worker().pollSnapshot();
            if (poll.statusValid) return poll.status[kSchedulerStatusByte];
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    static constexpr int kSchedulerStatusByte = 7;

    TempFolder dir;
};

TEST_F(TransferFaultsTest, oneLostProbe_receiveStillHasEveryTable) {
    // The demonstration network has dialup connections and SMS alerts. Query 112 is the dialup probe;
    // query 101 is asked with the table sizes (from 2.03.0041) and again before the SMS tables.
    struct Case {
        const char* firmware;
        const char* lost;
    };
    // The oldest version has no row for query 101, since the table sizes are asked with it only
    // from 2.03.0041. For the later ones "101" hits the first such query and "101:2" the second.
    const Case cases[] = {{"2.03.0000", "112"},   {"2.03.0041", "112"}, {"2.03.0041", "101"},
                          {"2.03.0041", "101:2"}, {"2.09.0001", "112"}, {"2.09.0001", "101"},
                          {"2.09.0001", "101:2"}};
    std::string reference;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " losing query " + c.lost);
        const std::string whole = dir.file(std::string("whole-") + c.firmware + ".json");
        // The reference is received once per firmware from a node without faults, so the seven
        // rows need three references. That simulator goes out of scope before the one with the
        // fault starts.
        if (!std::filesystem::exists(whole)) {
            SimNodeProcess sim({"--demo", "--firmware", c.firmware});
            ASSERT_TRUE(sim.start()) << sim.log();
            ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", whole}).status, 0);
        }
        SimNodeProcess sim({"--demo", "--firmware", c.firmware, "--drop-query", c.lost});
        ASSERT_TRUE(sim.start()) << sim.log();
        const std::string got = dir.file("got.json");
        const ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", got});
        ASSERT_EQ(r.status, 0) << r.err;
        const olk::nodeconf::NodeConfig full = read(whole);
        // If the reference held no dialup connections, a receive that dropped the table would
        // still compare equal.
        EXPECT_GT(full.dialupCount, 0);
        EXPECT_EQ(differences(full, read(got)), "");
    }
}

TEST_F(TransferFaultsTest, oneLostSmsProbeDuringSend_smsTablesStillSentAndCommitted) {
    const std::string demo = dir.file("demo.olc");
    {
        SimNodeProcess sim({"--demo"});
        ASSERT_TRUE(sim.start()) << sim.log();
        ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", demo}).status, 0);
    }
    // With no alerts in the file, the comparison of counts at the end would hold even if the SMS
    // tables were skipped.
    ASSERT_GT(read(demo).alertCount, 0);
    for (const char* firmware : {"2.03.0041", "2.09.0001"}) {
        SCOPED_TRACE(firmware);
        const std::string state = dir.file(std::string("state-") + firmware + ".json");
        // A fresh node (no SMS alerts) whose first query 101, the download's probe, is lost.
        SimNodeProcess sim({"--firmware", firmware, "--state", state, "--drop-query", "101"});
        ASSERT_TRUE(sim.start()) << sim.log();
        // Both sends go to the same simulator, and only its first query 101 is lost. The send
        // without read-back therefore meets the fault, and the second one shows that the node then
        // works normally.
        for (const bool readBack : {false, true}) {
            std::vector<std::string> args{"send", "--port", sim.link(), demo};
            if (!readBack) args.push_back("--no-readback");
            const ProgramResult r = olkctl(args);
            EXPECT_EQ(r.status, 0) << r.out << r.err;
            if (readBack) {
                EXPECT_EQ(r.out, "Verified: the node holds the sent configuration.\n");
            }
        }
        // Asks the node itself, so the result does not rest on what the send reported.
        const ProgramResult back = olkctl({"receive", "--port", sim.link(), "-o", dir.file("back.olc")});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(read(dir.file("back.olc")).alertCount, read(demo).alertCount);
    }
}

TEST_F(TransferFaultsTest, flashStuckBusy_sendEndsWithinSecondsAndSaysTheStoredCopyMayBeIncomplete) {
    SimNodeProcess sim({"--flash-stuck"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const auto start = Clock::now();
    const ProgramResult r = olkctl({"send", "--port", sim.link(), kSmall}, std::chrono::seconds(40));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(olk::test::namedLines(
                  sim.link(), std::string("Unable to wipe the Flash before committing\nnewly-"
                                          "downloaded parameters to it.") +
                                  olk::link::kStoredMaybeIncompleteNote)),
              std::string::npos)
        << r.err;
    // Four wipe attempts of 400 ms each at most, then the scheduler is switched back.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.err.find(olk::link::kSchedulerMayBeOffNote), std::string::npos) << "the node still answers";
}

TEST_F(TransferFaultsTest, refusedCommit_sendSaysIncompleteAndReceiveStillWorks) {
    for (const char* group : {"routes", "dialup"}) {
        SCOPED_TRACE(group);
        const std::string state = dir.file(std::string("state-") + group + ".json");
        SimNodeProcess sim({"--demo", "--state", state, "--fail-commit", group});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = olkctl({"send", "--quiet", "--port", sim.link(), kSmall});
        EXPECT_EQ(r.status, 1);
        const std::string text = olk::test::namedLines(
            sim.link(), std::string(group[0] == 'r' ? "Unable to commit Routing Tables to Flash"
                                                    : "Unable to commit Dialup Connections to Flash") +
                            olk::link::kStoredIncompleteNote + "\n");
        ASSERT_GE(r.err.size(), text.size()) << r.err;
        EXPECT_EQ(r.err.substr(r.err.size() - text.size()), text);
        EXPECT_EQ(olkctl({"receive", "--port", sim.link(), "-o", dir.file("after.olc")}).status, 0)
            << "the scheduler is back and the node answers";
    }
}

TEST_F(TransferFaultsTest, interrupts_stopSoundlyOrFinishTheCommitAndSaySo) {
    const std::string maximal = OLK_SOURCE_DIR "/examples/maximal.olc";
    {
        // Before the wipe: stopped at the next exchange, nothing written to the flash. Each reply a
        // millisecond late, so that on a busy machine the tables still take longer than the wait
        // for the interrupt takes to be seen.
        const std::string state = dir.file("before.json");
        SimNodeProcess sim({"--state", state, "--sms-limits", "32,32,32,8192,160", "--delay", "1"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const auto start = Clock::now();
        const ProgramResult r = runInterrupted({"send", "--port", sim.link(), maximal}, dir, {"SENT "},
                                               SIGINT, std::chrono::seconds(30));
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_NE(r.err.find("Interrupted: stopping at the next exchange"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(olk::test::namedLines(sim.link(), olk::link::kSendStoppedText)),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(" was interrupted after "), std::string::npos) << r.err;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
        sim.stop();
        EXPECT_FALSE(std::filesystem::exists(state)) << "no flash write";
    }
    {
        // Each flash write below takes a while; the flash timeout must allow for it.
        std::ofstream settings(dir.file("settings"));
        settings << "NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=1000\n";
    }
    {
        // From the wipe on: the commits finish, then it stops and says so; the node holds the file.
        const std::string state = dir.file("during.json");
        SimNodeProcess sim({"--state", state, "--flash-busy", "60"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = runInterrupted({"send", "--port", sim.link(), kSmall}, dir, {"FLASH"},
                                               SIGTERM, std::chrono::seconds(40));
        EXPECT_EQ(r.status, 143) << r.err;
        EXPECT_NE(r.err.find("Interrupted: finishing the flash commit first"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the configuration was sent and committed to the node's flash"),
                  std::string::npos)
            << r.err;
        const ProgramResult back = olkctl({"receive", "--port", sim.link(), "-o", dir.file("back.olc")});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_TRUE(olk::nodeconf::compareReadBack(read(kSmall), read(dir.file("back.olc"))).empty());
    }
    {
        // A second interrupt during the commit forces the end at once and says what is left.
        SimNodeProcess sim({"--flash-busy", "200"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r =
            runInterrupted({"send", "--port", sim.link(), kSmall}, dir,
                           {"FLASH", "finishing the flash commit"}, SIGINT, std::chrono::seconds(40));
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_NE(
            r.err.find("Interrupted again: stopped at once. The node's stored configuration is incomplete"),
            std::string::npos)
            << r.err;
        // The node was answering (writing its flash): the one restore went out and took.
        EXPECT_NE(r.err.find("Its task scheduler was switched back to normal."), std::string::npos) << r.err;
        EXPECT_EQ(schedulerFavoursLink(sim.link()), 0) << "the node's own status says so";
    }
    {
        // A second interrupt while the node is silent: no restore is waited for, and it says so.
        SimNodeProcess sim({"--silent-from-command", "49"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const auto start = Clock::now();
        const ProgramResult r = runInterrupted({"send", "--port", sim.link(), kSmall}, dir,
                                               {"PREWRT: no answer", "finishing the flash commit"}, SIGINT,
                                               std::chrono::seconds(40));
        EXPECT_EQ(r.status, 130) << r.err;
        EXPECT_NE(r.err.find("may still favour OHP Communications"), std::string::npos) << r.err;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
    }
}

TEST_F(TransferFaultsTest, monitorStartedWithInterruptIgnored_stillStopsOnCtrlC) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const auto start = Clock::now();
        const ProgramResult r = runInterrupted({"monitor", "--port", sim.link(), "d1.1"}, dir,
                                               {"Digital Input"}, signal, std::chrono::seconds(30), true);
        EXPECT_EQ(r.status, 128 + signal) << r.out << r.err;
        EXPECT_NE(r.err.find("Interrupted: the monitor was stopped."), std::string::npos) << r.err;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
    }
}

TEST_F(TransferFaultsTest, runsOfLostProbeReplies_askedAgainOrSaidOnALineOfTheirOwn) {
    struct Case {
        const char* firmware;
        int code;
        const char* notice; // the line when silence decides
    };
    const Case cases[] = {
        {"2.03.0000", 112,
         "The node did not answer the dialup probe: it is taken as having no Dialup Connections"},
        {"2.03.0000", 114,
         "The node did not answer the highway query: it is taken as having no Serial Data "
         "Highway settings"},
        {"2.09.0001", 101, "The node did not answer the SMS probe: it is taken as having no SMS Alerts"},
        {"2.09.0001", 114,
         "The node did not answer the highway query: it is taken as having no Serial Data "
         "Highway settings"},
    };
    for (const Case& c : cases) {
        const std::string whole = dir.file(std::string("whole-") + c.firmware + ".json");
        if (!std::filesystem::exists(whole)) {
            SimNodeProcess sim({"--demo", "--firmware", c.firmware});
            ASSERT_TRUE(sim.start()) << sim.log();
            ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", whole}).status, 0);
        }
        const olk::nodeconf::NodeConfig full = read(whole);
        for (const int lost : {3, 12}) {
            SCOPED_TRACE(std::string(c.firmware) + ", " + std::to_string(lost) + " replies to " +
                         std::to_string(c.code) + " lost in a row");
            SimNodeProcess sim({"--demo", "--firmware", c.firmware, "--lose-replies",
                                std::to_string(c.code) + ":" + std::to_string(lost)});
            ASSERT_TRUE(sim.start()) << sim.log();
            const std::string got = dir.file("got.json");
            const ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", got});
            ASSERT_EQ(r.status, 0) << r.err;
            const olk::nodeconf::NodeConfig received = read(got);
            if (lost == 3) {
                // Asked again once the rest was read: nothing is missing, nothing to say.
                EXPECT_EQ(differences(full, received), "");
                EXPECT_EQ(r.err.find(c.notice), std::string::npos) << r.err;
            } else {
                EXPECT_NE(r.err.find(std::string(c.notice) + "\n"), std::string::npos) << r.err;
                EXPECT_NE(differences(full, received), "") << "the part is missing, and was said to be";
            }
        }
    }
    {
        // A node that counts its dialup connections but never gives the first fails rather than lose it.
        SimNodeProcess sim({"--demo", "--lose-replies", "112:12"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", dir.file("none.olc")});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Unable to upload Dialup Connection # 1"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("none.olc")));
    }
}

TEST_F(TransferFaultsTest, highwayQueryLosingReplies_sendAsksAgain_neverReportsSuccessForWhatItDidNotSend) {
    const std::string state = dir.file("state.json");
    const auto node = [&](std::vector<std::string> faults) {
        std::vector<std::string> options{"--state", state};
        options.insert(options.end(), faults.begin(), faults.end());
        return SimNodeProcess(options);
    };
    // The node first holds the small file's RTU highway.
    {
        SimNodeProcess sim = node({});
        ASSERT_TRUE(sim.start()) << sim.log();
        ASSERT_EQ(olkctl({"send", "--port", sim.link(), kSmall}).status, 0);
    }
    olk::nodeconf::NodeConfig ascii = read(kSmall);
    ascii.highwayEncoding = 'A';
    ascii.highwayDataBits = 7;
    ascii.highwayParity = 'E';
    const std::string asciiFile = dir.file("ascii.olc");
    std::string message;
    ASSERT_TRUE(olk::cli::writeConfigFile(asciiFile, ascii, message)) << message;
    // The editor's ASCII with the default character format: values a node without a highway takes.
    olk::nodeconf::NodeConfig plain = ascii;
    plain.highwayDataBits = 8;
    plain.highwayParity = 'S';
    plain.highwayCheckParity = 0;
    const std::string plainFile = dir.file("plain-ascii.olc");
    ASSERT_TRUE(olk::cli::writeConfigFile(plainFile, plain, message)) << message;
    const auto stored = [&] {
        SimNodeProcess sim = node({});
        EXPECT_TRUE(sim.start()) << sim.log();
        EXPECT_EQ(olkctl({"receive", "--port", sim.link(), "-o", dir.file("stored.olc")}).status, 0);
        return read(dir.file("stored.olc"));
    };
    const olk::nodeconf::NodeConfig rtu = stored();
    ASSERT_EQ(rtu.highwayDataBits, 8);
    for (const std::string& file : {asciiFile, plainFile}) {
        // Twelve lost replies: the download's query and its asking again, then the read-back's. Values
        // a node without a highway cannot take are refused; the default ones are not sent, and the
        // send says so instead of "Verified".
        SCOPED_TRACE(file);
        const ProgramResult r = [&] {
            SimNodeProcess sim = node({"--lose-replies", "114:12"});
            EXPECT_TRUE(sim.start()) << sim.log();
            return olkctl({"send", "--port", sim.link(), file});
        }();
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        const std::string expected =
            file == asciiFile
                ? "Serial Data Highway Parameters not Supported by Target Node"
                : "The Serial Data Highway settings of the file were not sent: the node did not "
                  "answer the highway query";
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Verified:"), std::string::npos) << r.out;
        // apply's receive takes the silent node as one without a highway too: neither "No changes"
        // nor a success.
        SimNodeProcess sim = node({"--lose-replies", "114:12"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult applied = olkctl({"apply", file, "--port", sim.link()});
        EXPECT_EQ(applied.status, 1) << applied.out << applied.err;
        EXPECT_NE(applied.err.find(expected), std::string::npos) << applied.err;
        EXPECT_EQ(applied.out.find("Verified:"), std::string::npos) << applied.out;
        EXPECT_EQ(applied.out.find("No changes"), std::string::npos) << applied.out;
    }
    olk::nodeconf::NodeConfig kept = stored();
    EXPECT_EQ(kept.highwayDataBits, rtu.highwayDataBits) << "the node kept its old highway, as said";
    EXPECT_EQ(kept.highwayEncoding, rtu.highwayEncoding);
    {
        // Three lost replies: asked again before the highway is decided on, and sent.
        SimNodeProcess sim = node({"--lose-replies", "114:3"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = olkctl({"send", "--port", sim.link(), asciiFile});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.out, "Verified: the node holds the sent configuration.\n");
    }
    kept = stored();
    EXPECT_EQ(kept.highwayDataBits, 7);
    EXPECT_EQ(kept.highwayParity, 'E');
    {
        // Six: the download gives up on the highway; the read-back finds the old one there, which is
        // compared as not held since nothing of it was sent.
        SimNodeProcess sim = node({"--lose-replies", "114:6"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r = olkctl({"send", "--port", sim.link(), plainFile});
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("The node's configuration differs from the one sent:"), std::string::npos)
            << r.out;
        EXPECT_NE(r.err.find("were not sent"), std::string::npos) << r.err;
    }
    EXPECT_EQ(stored().highwayDataBits, 7) << "nothing of the highway was sent";
}

TEST_F(TransferFaultsTest, receiveFromOldFirmware_progressNeverPassesAHundredPercent) {
    // Slow replies, so that the progress is seen on its way.
    SimNodeProcess sim({"--demo", "--firmware", "2.03.0000", "--delay", "30"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult r = olkctl({"receive", "--port", sim.link(), "-o", dir.file("old.olc")});
    ASSERT_EQ(r.status, 0) << r.err;
    int shown = 0;
    for (std::size_t at = r.err.find("RCVD "); at != std::string::npos; at = r.err.find("RCVD ", at + 1)) {
        EXPECT_LE(std::atoi(r.err.c_str() + at + 5), 100) << r.err;
        ++shown;
    }
    EXPECT_GT(shown, 1) << r.err;
}

// Whatever a node reports about itself must be accepted when it is sent back. The node lacks a
// highway in one pass and a modem in the other.
TEST_F(TransferFaultsTest, nodeWithoutHighwayOrModem_takesBackWhatItGave) {
    for (const char* missing : {"--no-highway", "--no-dialup"}) {
        SCOPED_TRACE(missing);
        SimNodeProcess sim({"--demo", missing});
        ASSERT_TRUE(sim.start()) << sim.log();
        const std::string given = dir.file("given.olc");
        ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", given}).status, 0);
        // The small file asks for an RTU highway, which a node without one rightly refuses.
        std::vector<std::string> files{given};
        // The name is made a std::string because comparing two C strings with == would compare
        // their addresses.
        if (std::string(missing) == "--no-dialup") files.push_back(kSmall);
        for (const std::string& file : files) {
            const ProgramResult r = olkctl({"send", "--port", sim.link(), file});
            EXPECT_EQ(r.status, 0) << file << "\n" << r.out << r.err;
            // Standard output must hold this line alone, so the send also has to read the
            // configuration back and find it equal.
            EXPECT_EQ(r.out, "Verified: the node holds the sent configuration.\n");
        }
    }
}

TEST_F(TransferFaultsTest, nodeSilentAtTheWipe_progressSaysWhatIsAwaited) {
    SimNodeProcess sim({"--silent-from-command", "49"});
    ASSERT_TRUE(sim.start()) << sim.log();
    {
        // 800 ms for each flash command, four tries of four: long enough to be shown as a wait.
        std::ofstream settings(dir.file("settings"));
        settings << "NIPQueryTimeout(ms)=200\nNCPWriteFlashTimeout(ms)=50\n";
    }
    const auto start = Clock::now();
    const ProgramResult r =
        olkctl({"send", "--quiet", "--port", sim.link(), kSmall}, std::chrono::seconds(60));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("PREWRT: no answer from the node for "), std::string::npos) << r.err;
    const std::string text = olk::test::namedLines(
        sim.link(), std::string("Unable to wipe the Flash before committing\nnewly-downloaded "
                                "parameters to it.") +
                        olk::link::kStoredMaybeIncompleteNote + olk::link::kSchedulerMayBeOffNote + "\n");
    ASSERT_GE(r.err.size(), text.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - text.size()), text);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
}

// Runs the monitor in the background, takes the simulator away after some output and starts it
// again. The monitor has to notice both events and still finish with its full count.
TEST_F(TransferFaultsTest, monitorWhilePortGoesAndComesBack_carriesOnByItself) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    // Holds the text that argv points to, so it must stay unchanged until the program has been
    // spawned.
    std::vector<std::string> words{kOlkctl, "monitor", "--port", sim.link(), "d1.1", "--count", "6"};
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string outPath = dir.file("monitor.out"), errPath = dir.file("monitor.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, kOlkctl.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Counts line ends, so a line that is still being written is not included.
    const auto lines = [&] {
        const std::string out = olk::test::readWhole(outPath);
        return std::count(out.begin(), out.end(), '\n');
    };
    // The condition is tested once more after the loop, so one that became true during the last
    // sleep still counts. It is therefore called again after it has held, and must give the same
    // answer then.
    const auto waitFor = [&](auto done, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!done() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    // At least two lines come before the break. A monitor that began its count again afterwards
    // would write more than the 6 lines expected at the end.
    EXPECT_TRUE(waitFor([&] { return lines() >= 2; }, std::chrono::seconds(20)));
    sim.stop();
    EXPECT_TRUE(
        waitFor([&] { return olk::test::readWhole(errPath).find("has gone away") != std::string::npos; },
                std::chrono::seconds(20)));
    // The same simulator object is started again, since the monitor goes on looking for the path
    // it was given.
    ASSERT_TRUE(sim.start()) << "on the same path";
    int status = 0;
    bool reaped = false;
    const auto exited = [&] {
        // The flag remembers the success because waitFor asks again. A second waitpid for a reaped
        // process would return -1 and look like a program that is still running.
        reaped = reaped || ::waitpid(pid, &status, WNOHANG) == pid;
        return reaped;
    };
    // A monitor that hangs is killed and reaped here, so it does not outlive the test. The exit
    // check below then fails as well, since the status shows a signal.
    if (!waitFor(exited, std::chrono::seconds(30))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the monitor did not carry on to its count";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << olk::test::readWhole(errPath);
    // The total covers the time before and after the break.
    EXPECT_EQ(lines(), 6);
    // The quote at the start of the text is the one that closes the port's name in the message.
    EXPECT_NE(olk::test::readWhole(errPath).find("' is back"), std::string::npos);
}

} // namespace
