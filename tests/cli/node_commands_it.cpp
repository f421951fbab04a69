// olkctl's radio test, engineering and monitor records against the real olknode-sim: readings as
// CSV and JSON, a carrier keyed and always put back (at the end, on SIGINT and SIGTERM, and what a
// second interrupt leaves), outputs set and seen as the node's own messages, a memory read, refusals
// with the views' texts, an endpoint the catalogue lacks, and the summary line of a transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "link/support/SimNodeProcess.h"

namespace {

using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;
using Clock = std::chrono::steady_clock;

// These tests start a simulated node, run olkctl against the link it offers, and compare exit
// status, standard output and standard error with what a user should see. Output that varies is
// matched through small patterns, the rest word for word. Where a carrier has been keyed, a
// second, short radio test asks the node itself which state its radio is in, so the first run's
// closing message is not taken at its word. Signals are sent on text the program prints rather
// than after a delay, which ties them to a known point of the run.
const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";

// A newline at the end adds no empty line: "a\nb\n" gives two entries, and empty text gives none.
// So back() is the last line printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

/// Whether `text` fits `pattern`, where %d stands for one or more digits, %x for one hexadecimal
/// digit, %w for one or more characters other than blanks, %* for anything, %t for a local time
/// with milliseconds and its offset (2026-12-31T23:05:01.250+0100); everything else for itself.
bool fits(std::string_view text, std::string_view pattern) {
    // Both must end together: the pattern has to cover the whole text, not just its beginning.
    if (pattern.empty()) return text.empty();
    // A single % at the end of the pattern has no letter after it and stands for itself.
    if (pattern[0] != '%' || pattern.size() < 2)
        return !text.empty() && text[0] == pattern[0] && fits(text.substr(1), pattern.substr(1));
    const char kind = pattern[1];
    const std::string_view rest = pattern.substr(2);
    // Tries the shortest run first and lengthens it until the rest fits too. For "12:" against
    // "%d:", one digit leaves "2:", which does not fit ":", and two digits leave ":", which does.
    // The cast keeps negative char values away from the character functions, which are undefined
    // for them.
    const auto run = [&](auto isPart) {
        for (std::size_t n = 1; n <= text.size() && isPart(static_cast<unsigned char>(text[n - 1])); ++n)
            if (fits(text.substr(n), rest)) return true;
        return false;
    };
    switch (kind) {
    case 'd':
        return run([](unsigned char c) { return std::isdigit(c) != 0; });
    case 'w':
        return run([](unsigned char c) { return c != ' ' && c != '\t' && c != '\n'; });
    case 'x':
        // Lower case is refused, so "4F" fits "%x%x" and "4f" does not.
        return !text.empty() && std::isxdigit(static_cast<unsigned char>(text[0])) &&
               !std::islower(static_cast<unsigned char>(text[0])) && fits(text.substr(1), rest);
    case '*':
        // Starts at 0, unlike the runs above, so %* also fits when nothing is left.
        for (std::size_t n = 0; n <= text.size(); ++n)
            if (fits(text.substr(n), rest)) return true;
        return false;
    case 't':
        // The time is written out in the other codes, once for each sign of the offset. Only the
        // order of digits and separators is checked, not how many digits a field has or whether
        // the date exists.
        for (const char* sign : {"+", "-"})
            if (fits(text, std::string("%d-%d-%dT%d:%d:%d.%d") + sign + "%d" + std::string(rest)))
                return true;
        return false;
    // An unknown letter fits nothing, so a mistyped pattern fails its test instead of passing
    // unnoticed.
    default:
        return false;
    }
}

/// Runs olkctl and sends it `signal` each time its standard error shows the next of `cues`.
ProgramResult runSignalled(const std::vector<std::string>& args, const TempFolder& dir,
                           const std::vector<std::string>& cues, int signal, std::chrono::seconds limit) {
    olk::test::RunSetup setup;
    setup.sayAbnormalEnd = true;
    // With two cues the second signal waits for text that the first one brings about, so the two
    // cannot arrive together.
    return olk::test::runProgram(kOlkctl, args, dir, limit,
                                 {cues, [signal](pid_t pid) { ::kill(pid, signal); }}, setup);
}

class NodeCommandsTest : public ::testing::Test {
  protected:
    // Points the variable into the test's own folder, replacing a value already set, so that runs
    // do not share a settings file with the user or with other tests. It has to be set before
    // olkctl starts, as a program receives its environment then.
    void SetUp() override { ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1); }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }

    ProgramResult olkctl(const std::vector<std::string>& args,
                         std::chrono::seconds limit = std::chrono::seconds(60)) {
        return olk::test::runProgram(kOlkctl, args, dir, limit);
    }
    /// The carrier column of a short CSV radio test: the radio's state as the node reports it now.
    std::string carrierNow(const SimNodeProcess& sim) {
        // This is a run of its own on the same link, so call it only once the olkctl under test
        // has ended.
        const ProgramResult r = olkctl({"radio-test", "--port", sim.link(), "--seconds", "1", "--csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto all = lines(r.out);
        // Fewer than two lines means at most the header came. The text returned equals no carrier
        // state, so the caller's comparison fails and shows what was printed.
        if (all.size() < 2) return "no readings: " + r.out + r.err;
        // The carrier is the last column: from "...,500,1,network" this takes what follows the
        // last comma, "network".
        return all.back().substr(all.back().rfind(',') + 1);
    }

    // GoogleTest builds a new fixture for each test, so no settings or files carry over from one
    // test to the next.
    TempFolder dir;
};

TEST_F(NodeCommandsTest, radioTestCsvAndJson_oneRecordPerCycleWithEveryColumn) {
    SimNodeProcess sim({});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult csv = olkctl({"radio-test", "--port", sim.link(), "--seconds", "2", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = lines(csv.out);
    // The header and at least three readings in two seconds.
    ASSERT_GE(rows.size(), 4u) << csv.out;
    EXPECT_EQ(rows[0], "time,seconds,signal_dbm,channel,frequency_mhz,power_mw,pll,carrier");
    // Time, seconds and signal vary and are matched by shape; channel, frequency, power, PLL and
    // carrier must be exactly the values the simulated node starts with.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_TRUE(fits(rows[i], "%t,%d.%d,-%d,1,458.500000,500,1,network")) << rows[i];
    // Nothing keyed, nothing to put back; the last line says where the radio is.
    EXPECT_EQ(lines(csv.err).back(), "The node's radio is in network operation.");

    const ProgramResult json = olkctl({"radio-test", "--port", sim.link(), "--seconds", "1", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto records = lines(json.out);
    // With --json there is no header: each line is a complete JSON value, parsed on its own below.
    ASSERT_GE(records.size(), 2u);
    for (const std::string& r : records) {
        const auto j = nlohmann::json::parse(r);
        EXPECT_EQ(j["frequency_mhz"], 458.5);
        EXPECT_EQ(j["carrier"], "network");
        EXPECT_LT(j["signal_dbm"].get<int>(), -90);
        EXPECT_TRUE(j.contains("time") && j.contains("seconds") && j.contains("pll") &&
                    j.contains("power_mw"));
    }
}

TEST_F(NodeCommandsTest, localCarrier_keyedAndPutBackAtTheEndOnAnErrorAndOnEachSignal) {
    SimNodeProcess sim({});
    ASSERT_TRUE(sim.start()) << sim.log();
    {
        // To the end of --seconds: transmitting all along, then back in network operation.
        const ProgramResult r = olkctl(
            {"radio-test", "--port", sim.link(), "--seconds", "1", "--csv", "--local-carrier", "--tx"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = lines(r.out);
        ASSERT_GE(rows.size(), 2u);
        // Starts at the first reading after the header: no row may still say "network", so
        // readings begin only once the carrier is on.
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].substr(rows[i].rfind(',') + 1), "local TX") << rows[i];
        EXPECT_EQ(lines(r.err).back(), "The node's radio is back in network operation.") << r.err;
        EXPECT_EQ(carrierNow(sim), "network");
    }
    {
        // An error: the reader of the readings goes away while the carrier is on.
        const std::string command = "'" + kOlkctl + "' radio-test --port '" + sim.link() +
                                    "' --seconds 20 --local-carrier 2>'" + dir.file("pipe.err") +
                                    "' | head -n 2 >/dev/null";
        // head leaves after two lines, and olkctl's later writes find no reader. The status of a
        // pipeline is that of its last command, so 0 here speaks for head only; olkctl is judged
        // by what it wrote to pipe.err. The 20 seconds asked for are there so that the closed
        // pipe, not the time limit, ends the test.
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string err = olk::test::readWhole(dir.file("pipe.err"));
        EXPECT_NE(err.find("standard output: the readings could not be written\n"), std::string::npos) << err;
        EXPECT_EQ(lines(err).back(), "The node's radio is back in network operation.") << err;
        EXPECT_EQ(carrierNow(sim), "network");
    }
    // No --seconds is given, so it is the signal that ends the run. It is sent once olkctl reports
    // the carrier as on, because an earlier one would leave nothing to put back.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Interrupted while the carrier is on: the radio goes back before the program ends.
        const ProgramResult r =
            runSignalled({"radio-test", "--port", sim.link(), "--csv", "--local-carrier"}, dir,
                         {"in a local carrier test, receiving"}, signal, std::chrono::seconds(30));
        // The shell's convention for a program ended by a signal: 130 for SIGINT (2), 143 for
        // SIGTERM (15).
        EXPECT_EQ(r.status, 128 + signal) << r.err;
        EXPECT_NE(r.err.find("Interrupted: putting the node's radio back in network operation"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(lines(r.err).back(), "The node's radio is back in network operation.") << r.err;
        EXPECT_EQ(carrierNow(sim), "network");
    }
}

TEST_F(NodeCommandsTest, secondInterruptWhileTheNodeIsSilent_saysWhatTheRadioIsLeftIn) {
    // The node falls silent at the first test command: the carrier asked for is never confirmed.
    SimNodeProcess sim({"--silent-from-command", "69"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const auto start = Clock::now();
    // The first interrupt goes out while the carrier is being keyed. The message it causes is the
    // second cue, so the second interrupt lands while olkctl is still waiting for the silent node
    // to confirm.
    const ProgramResult r =
        runSignalled({"radio-test", "--port", sim.link(), "--local-carrier"}, dir,
                     {"Keying a local carrier", "Interrupted: putting"}, SIGINT, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 130) << r.err;
    // Two facts are kept apart: the last state the node reported, which dates from before the
    // command, and the command that went unanswered and may have taken effect. The message also
    // gives the command that finds out.
    EXPECT_NE(
        r.err.find("Interrupted again: stopped at once. The node's radio is left in network operation as it "
                   "last reported it; the local carrier test asked for may still be running. 'olkctl "
                   "radio-test --port " +
                   sim.link() + " --seconds 1'"),
        std::string::npos)
        << r.err;
    // Well below the 30 seconds allowed, which shows that the second interrupt cuts the wait
    // short.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

TEST_F(NodeCommandsTest, nodeFallingSilent_failsSayingWhatTheRadioLastReported) {
    {
        // Silent from the first reading on and still silent at the end: no claim about its radio.
        SimNodeProcess sim({});
        ASSERT_TRUE(sim.start()) << sim.log();
        // The action ignores olkctl's process id and signals the simulator instead. A CSV reading
        // ends in "network\n" while the header ends in "carrier\n", so the node has reported its
        // radio at least once before it goes silent, and there is a last report to quote.
        const olk::test::Cues offLine{{"network\n"}, [&sim](pid_t) { sim.signal(SIGUSR1); }, true};
        const ProgramResult r =
            olk::test::runProgram(kOlkctl, {"radio-test", "--port", sim.link(), "--seconds", "5", "--csv"},
                                  dir, std::chrono::seconds(30), offLine);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(sim.link() + ": no status from the node; waiting\n"), std::string::npos)
            << r.err;
        // No carrier was asked for here, so the closing line only quotes the last report; the case
        // below has to add that a test may be running.
        EXPECT_EQ(lines(r.err).back(), sim.link() + ": no status from the node at the end; its radio last "
                                                    "reported that it is in network operation")
            << r.err;
    }
    {
        // Silent from the first test command: the carrier asked for is never confirmed, nor its end.
        SimNodeProcess sim({"--silent-from-command", "69"});
        ASSERT_TRUE(sim.start()) << sim.log();
        const ProgramResult r =
            olkctl({"radio-test", "--port", sim.link(), "--seconds", "2", "--local-carrier"});
        EXPECT_EQ(r.status, 1) << r.err;
        // Said when the start goes unconfirmed. olkctl must still try to end the test afterwards,
        // since the node may have obeyed without answering, and the last line tells how that went.
        EXPECT_NE(r.err.find(sim.link() + ": the node did not start the local carrier test\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(lines(r.err).back(), sim.link() +
                                           ": the node did not confirm network operation; its radio last "
                                           "reported that it is in network operation, but the local "
                                           "carrier test asked for may be running")
            << r.err;
    }
}

TEST_F(NodeCommandsTest, remoteCarrier_checkedAsTheViewChecksItThenRequested) {
    SimNodeProcess sim({"--unsolicited", "--channels", "16"});
    ASSERT_TRUE(sim.start()) << sim.log();
    // The simulator is started with 16 channels, so 17 is the first one out of range. Status 2
    // marks a refused request, as against 1 for a node that fails to answer.
    const ProgramResult refused =
        olkctl({"radio-test", "--port", sim.link(), "--remote", "7", "--channel", "17", "--power", "500"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("olkctl radio-test: Remote Channel is out of range (1..16)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(
        olkctl({"radio-test", "--port", sim.link(), "--remote", "255", "--channel", "1", "--power", "5"})
            .status,
        2);
    const ProgramResult r = olkctl({"radio-test", "--port", sim.link(), "--seconds", "1", "--remote", "7",
                                    "--channel", "3", "--power", "250"});
    // What is checked is that the request was accepted and announced with its node, channel and
    // power; whether node 7 transmits is not.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Remote carrier requested from node 7 on channel 3 at 250 mW"), std::string::npos)
        << r.err;
}

TEST_F(NodeCommandsTest, outputs_setAndSeenAsTheNodesOwnMessages) {
    SimNodeProcess sim({"--unsolicited"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult r = olkctl({"output", "--port", sim.link(), "D1.1=on", "A2.1=4.5mA", "P3.1=10"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The "sent" lines are olkctl's own, the indented ones are the node's messages about its
    // outputs. "D1: 0001" after D1.1=on shows that channel 1 is the rightmost digit. Each text is
    // looked for by itself, so the order in which they arrive does not matter.
    for (const char* text :
         {"D1.1=on: sent\n", "A2.1=4.5mA: sent\n", "P3.1=10: sent\n", "  Digital outputs D1: 0001\n",
          "  Analog output A2.1 set to 921\n", "  Pulse output P3.1: 10 pulses\n"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

TEST_F(NodeCommandsTest, refusedValues_theViewsTextsAndNothingSent) {
    SimNodeProcess sim({"--unsolicited"});
    ASSERT_TRUE(sim.start()) << sim.log();
    // The first change is valid and the other four are not. All have to be checked before the
    // first is sent, or D1.1 would already be on when D1.17 is refused.
    const ProgramResult r =
        olkctl({"output", "--port", sim.link(), "D1.1=on", "D1.17=on", "A2.1=5.001V", "7D1.2=off", "P1.1=x"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing is sent when one change is refused";
    // Compared as a whole: one line for each refused change, in the order given, and nothing about
    // the valid one.
    EXPECT_EQ(r.err, "olkctl output: D1.17: the channel must be 1 to 16\n"
                     "olkctl output: 5.001 V is above the full scale of 5 V\n"
                     "olkctl output: 7D1.2 names a node: outputs are set on the connected node only\n"
                     "olkctl output: 'x' is not a pulse count (0 to 65535)\n");
    // The digit f is valid in hexadecimal but not with --dec, while g below is valid in neither,
    // hence the two different texts.
    const ProgramResult memory = olkctl({"memory", "--port", sim.link(), "1f", "--dec"});
    EXPECT_EQ(memory.status, 2);
    EXPECT_EQ(memory.err,
              "olkctl memory: Address Field contains hexadecimal digits, but decimal has been selected\n");
    EXPECT_EQ(olkctl({"memory", "--port", sim.link(), "1g"}).err,
              "olkctl memory: Address Field contains invalid digits\n");
}

TEST_F(NodeCommandsTest, memoryAlarmMessagesAndNodeValues_asTheEngineeringViewShowsThem) {
    SimNodeProcess sim({"--demo", "--unsolicited"});
    ASSERT_TRUE(sim.start()) << sim.log();
    // The address is hexadecimal unless --dec is given, and the line begins at or below it: 1234F
    // is shown in the line that starts at 012340.
    const ProgramResult memory = olkctl({"memory", "--port", sim.link(), "1234F"});
    ASSERT_EQ(memory.status, 0) << memory.err;
    std::string memoryLine = "012340  ";
    // The line holds 64 bytes, each a blank and two upper-case hexadecimal digits.
    for (int i = 0; i < 64; ++i)
        memoryLine += " %x%x";
    EXPECT_TRUE(fits(memory.out, memoryLine + "\n")) << memory.out;
    const ProgramResult dec = olkctl({"memory", "--port", sim.link(), "74560", "--dec"}); // 0x12340
    // 74560 is 0x12340, the start of the same line. --dec changes how the address is read, not how
    // the bytes are shown, so both outputs are equal.
    EXPECT_EQ(dec.out, memory.out);

    const ProgramResult alarm = olkctl({"alarm", "--port", sim.link(), "--set"});
    EXPECT_EQ(alarm.status, 0) << alarm.err;
    // A search backwards from position 0 can only match at the start, so this tests for a prefix;
    // the node's number after it is left open.
    EXPECT_EQ(alarm.out.rfind("Alarm set on node ", 0), 0u) << alarm.out;
    // Without --set the command does not say what to do with the alarm and is refused with status
    // 2.
    EXPECT_EQ(olkctl({"alarm", "--port", sim.link()}).status, 2);

    const ProgramResult messages = olkctl({"messages", "--port", sim.link(), "--seconds", "2"});
    EXPECT_EQ(messages.status, 0) << messages.err;
    ASSERT_FALSE(messages.out.empty());
    for (const std::string& line : lines(messages.out))
        EXPECT_TRUE(fits(line, "%t  %w%*")) << line;

    const ProgramResult values = olkctl({"node-values", "--port", sim.link()});
    ASSERT_EQ(values.status, 0) << values.err;
    ASSERT_FALSE(values.out.empty()) << values.err;
    // A tab follows the colon, and after it comes either ALARM or a number of seconds.
    for (const std::string& line : lines(values.out))
        EXPECT_TRUE(fits(line, "Node %d:\tALARM") || fits(line, "Node %d:\t%d s")) << line;
}

TEST_F(NodeCommandsTest, messages_eachWithItsTime) {
    // The plain simulated node's inputs change now and then, and it says so.
    SimNodeProcess sim({"--unsolicited"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult messages = olkctl({"messages", "--port", sim.link(), "--seconds", "3"});
    EXPECT_EQ(messages.status, 0) << messages.err;
    ASSERT_FALSE(messages.out.empty());
    // %w takes no blanks, so the input's name must be a single word between "Input" and its state.
    for (const std::string& line : lines(messages.out))
        EXPECT_TRUE(fits(line, "%t  Input %w on") || fits(line, "%t  Input %w off")) << line;
    // --follow ends with an interrupt, as its normal end.
    const ProgramResult follow = runSignalled({"messages", "--port", sim.link(), "--follow"}, dir,
                                              {"Following"}, SIGINT, std::chrono::seconds(20));
    // 0 here, where an interrupted radio test gives 128 plus the signal.
    EXPECT_EQ(follow.status, 0) << follow.err << follow.out;
}

TEST_F(NodeCommandsTest, monitorRecordsAndAnEndpointTheCatalogueLacks) {
    SimNodeProcess sim({});
    ASSERT_TRUE(sim.start()) << sim.log();
    const auto start = Clock::now();
    const ProgramResult missing = olkctl({"monitor", "--port", sim.link(), "a9.9"});
    EXPECT_EQ(missing.status, 1);
    // Status 1 rather than 2: the text is a well-formed endpoint, and it is the connected node
    // that lacks it. The message lists what the node does have of that kind.
    EXPECT_EQ(missing.err, "a9.9: the connected node has no such endpoint (its Analog Inputs: a2.1-4)\n");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5))
        << "refused at once, not after the reading's timeout";
    // The case of the letter matters: a small a names analog inputs above, a capital D digital
    // outputs here.
    EXPECT_EQ(olkctl({"monitor", "--port", sim.link(), "D1.9"}).err,
              "D1.9: the connected node has no such endpoint (its Digital Outputs: D1.1-8)\n");

    const ProgramResult csv = olkctl({"monitor", "--port", sim.link(), "a2.1", "--count", "3", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = lines(csv.out);
    // The header and the three readings asked for.
    ASSERT_EQ(rows.size(), 4u) << csv.out;
    EXPECT_EQ(rows[0], "time,endpoint,value,raw,description");
    // The %* at the end leaves room for whatever the description adds after the endpoint's name.
    EXPECT_TRUE(fits(rows[1], "%t,a2.1,%d.%d,%d,Analog Input (V)  A2.1%*")) << rows[1];

    const ProgramResult json = olkctl({"monitor", "--port", sim.link(), "D1.1-8", "--count", "2", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto records = lines(json.out);
    // A range counts as one endpoint: two readings of D1.1-8 give two records, not sixteen, and
    // each value has eight characters, one for each channel.
    ASSERT_EQ(records.size(), 2u);
    for (const std::string& r : records) {
        const auto j = nlohmann::json::parse(r);
        EXPECT_EQ(j["endpoint"], "D1.1-8");
        EXPECT_EQ(j["value"].get<std::string>().size(), 8u);
        EXPECT_TRUE(j.contains("time") && j.contains("raw") && j.contains("description"));
    }
}

TEST_F(NodeCommandsTest, transfers_endWithOneSummaryLineUnlessQuiet) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    // The three transfers share this file and depend on their order: receive writes it, send puts
    // it back on the node, and apply then finds that the node already holds it.
    const std::string file = dir.file("node.olc");
    const ProgramResult receive = olkctl({"receive", "--port", sim.link(), "-o", file});
    ASSERT_EQ(receive.status, 0) << receive.err;
    // The link and the file name become part of the pattern, so neither may contain a %. Only the
    // last line is matched; progress may be reported before it.
    EXPECT_TRUE(fits(lines(receive.err).back(), "Received the configuration of node %d of network %w on " +
                                                    sim.link() + " into " + file + " in %d.%d s"))
        << receive.err;

    const ProgramResult send = olkctl({"send", "--port", sim.link(), file});
    ASSERT_EQ(send.status, 0) << send.err;
    EXPECT_TRUE(fits(lines(send.err).back(), "Sent, committed and verified " + file +
                                                 " to node %d of network %w on " + sim.link() +
                                                 " in %d.%d s"))
        << send.err;

    const ProgramResult apply = olkctl({"apply", file, "--port", sim.link()});
    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_TRUE(fits(lines(apply.err).back(), "Nothing to apply: node %d of network %w on " + sim.link() +
                                                  " holds " + file + " in %d.%d s"))
        << apply.err;

    // --quiet leaves the summary out, and only the summary.
    for (const std::vector<std::string>& quietly :
         {std::vector<std::string>{"receive", "--quiet", "--port", sim.link(), "-o", file},
          {"send", "--quiet", "--port", sim.link(), file},
          {"apply", file, "--quiet", "--port", sim.link()}}) {
        const ProgramResult quiet = olkctl(quietly);
        ASSERT_EQ(quiet.status, 0) << quiet.err;
        // " in " stands before the duration in each of the summaries above, so this also catches
        // one that is worded differently. In turn, nothing else that a quiet run writes to
        // standard error may contain it.
        for (const char* summary : {"Received", "Sent", "Nothing to apply", " in "})
            EXPECT_EQ(quiet.err.find(summary), std::string::npos) << quietly[0] << ": " << quiet.err;
    }

    // visit is given a folder instead of a file name, and its closing line is checked only by how
    // it begins.
    const ProgramResult visit = olkctl({"visit", "--port", sim.link(), "-o", dir.path()});
    ASSERT_EQ(visit.status, 0) << visit.err;
    EXPECT_EQ(lines(visit.err).back().rfind("Visit to node ", 0), 0u) << visit.err;
}

} // namespace
