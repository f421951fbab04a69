// `olkctl visit` against the real simulator: the folder and its files, a read-back that finds what
// the node did not keep, and a second visit that leaves the first one alone.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/ConfigFiles.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigFile.h"
#include "support/TestConfigs.h"

namespace {

namespace fs = std::filesystem;
using olk::test::ProgramResult;
using olk::test::readWhole;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kTypical = OLK_SOURCE_DIR "/examples/typical.olc";

// Each test works in its own temporary folder, which holds the settings file and the visits
// folder. The usual path is to start a simulator, run the program on its link, then judge the exit
// status, the first line of output and the files written.
class VisitTest : public ::testing::Test {
  protected:
    // The last argument of 1 replaces a value that is already set. TearDown removes the variable
    // and does not put an earlier value back.
    void SetUp() override { ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1); }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }
    ProgramResult olkctl(const std::vector<std::string>& args) {
        return olk::test::runProgram(kOlkctl, args, dir, std::chrono::seconds(60));
    }
    // Sorted because directory iteration has no fixed order. The iterator throws if the visits
    // folder does not exist, so call this only after a visit has made it.
    std::vector<std::string> folders() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir.file("visits")))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    TempFolder dir;
};

TEST_F(VisitTest, visitWithSendAndRadioTest_recordsEveryStepAndTheNodesFault) {
    // With this fault the simulator holds a threshold of 6 where 5 was sent, which the read-back
    // below must report.
    SimNodeProcess sim({"--demo", "--corrupt-store", "threshold"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult r = olkctl(
        {"visit", "--port", sim.link(), "-o", dir.file("visits"), "--send", kTypical, "--radio-test", "1"});
    EXPECT_EQ(r.status, 1) << r.out << r.err; // the node did not keep the thresholds
    // The program prints the folder's path as its first line. With no newline, find gives npos and
    // the whole output is taken, so the directory check that follows fails and shows it.
    const std::string folder = r.out.substr(0, r.out.find('\n'));
    ASSERT_TRUE(fs::is_directory(folder)) << r.out << r.err;
    for (const char* name : {"identity.txt", "before.olc", "after.olc", "differences.txt", "readback.txt",
                             "radio-test.txt", "radio-test.csv", "frames.log", "visit.txt"})
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;

    olk::nodeconf::NodeConfig before{}, after{};
    EXPECT_EQ(olk::nodeconf::loadConfigFile(folder + "/before.olc", before), 0);
    EXPECT_EQ(olk::nodeconf::loadConfigFile(folder + "/after.olc", after), 0);
    EXPECT_EQ(after.nodeNumber, 12); // typical.olc's node
    // If both files held the same node number, the check for 12 could pass without the send having
    // changed anything.
    EXPECT_NE(before.nodeNumber, after.nodeNumber);

    const std::string readBack = readWhole(folder + "/readback.txt");
    // rfind from position 0 can match only at the start, so a result of 0 means "begins with". A
    // plain find would also accept the text further down.
    EXPECT_EQ(readBack.rfind("Connections\n  Connection 1, Threshold: 5 -> 6\n", 0), 0u) << readBack;
    EXPECT_NE(readWhole(folder + "/differences.txt").find("  Node Number: "), std::string::npos);
    EXPECT_NE(readWhole(folder + "/identity.txt").find("Serial number: OLK-0100245"), std::string::npos);

    const std::string radio = readWhole(folder + "/radio-test.txt");
    EXPECT_GE(std::count(radio.begin(), radio.end(), '\n'), 3) << radio; // heading and readings
    // The CSV holds the same readings, one a line after its heading, each with every column.
    const std::string csv = readWhole(folder + "/radio-test.csv");
    EXPECT_EQ(csv.rfind("time,seconds,signal_dbm,channel,frequency_mhz,power_mw,pll,carrier\n", 0), 0u)
        << csv;
    // Both files have one heading line, so equal newline counts mean equal numbers of readings.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(radio.begin(), radio.end(), '\n'));
    // The newline in the pattern ties it to the last four columns: frequency, power, pll and
    // carrier.
    EXPECT_NE(csv.find(",458.537500,250,1,network\n"), std::string::npos)
        << csv; // typical.olc: channel 4, 250 mW

    const std::string frames = readWhole(folder + "/frames.log");
    EXPECT_EQ(frames.rfind("+0.", 0), 0u) << frames.substr(0, 200);
    EXPECT_NE(frames.find(" TX "), std::string::npos);
    EXPECT_NE(frames.find(" RX "), std::string::npos);

    const std::string summary = readWhole(folder + "/visit.txt");
    EXPECT_NE(summary.find("Result:   NOT complete"), std::string::npos) << summary;
    // The count belongs to typical.olc together with this fault, so editing the example can change
    // it.
    EXPECT_NE(summary.find("FAILED: The node's configuration differs from the one sent in 7 fields"),
              std::string::npos)
        << summary;
}

TEST_F(VisitTest, secondVisit_makesANewFolderAndLeavesTheFirst) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult first =
        olkctl({"visit", "--port", sim.link(), "-o", dir.file("visits"), "--send", kTypical});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::string firstFolder = first.out.substr(0, first.out.find('\n'));
    // Kept in memory before the second visit, so that the comparison below notices any rewriting
    // of the file.
    const std::string firstSummary = readWhole(firstFolder + "/visit.txt");
    EXPECT_NE(firstSummary.find("Verified: the node holds the sent configuration."), std::string::npos)
        << firstSummary;

    const ProgramResult second = olkctl({"visit", "--port", sim.link(), "-o", dir.file("visits")});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(folders().size(), 2u);
    EXPECT_EQ(readWhole(firstFolder + "/visit.txt"), firstSummary);
    const std::string secondFolder = second.out.substr(0, second.out.find('\n'));
    EXPECT_NE(secondFolder, firstFolder);
    EXPECT_FALSE(fs::exists(secondFolder + "/after.olc")); // nothing was sent
}

TEST_F(VisitTest, nodeThatDoesNotAnswer_stillLeavesARecord) {
    // A pseudo-terminal nobody answers on: the simulator gone silent from the start.
    SimNodeProcess sim({"--silent-after", "0"});
    // The link has to exist even for a silent node, so that the visit fails on the missing answer
    // and not on opening the port.
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult r = olkctl({"visit", "--port", sim.link(), "-o", dir.file("visits")});
    EXPECT_EQ(r.status, 1);
    const std::string folder = r.out.substr(0, r.out.find('\n'));
    const std::string summary = readWhole(folder + "/visit.txt");
    EXPECT_NE(summary.find("FAILED: The node did not answer on"), std::string::npos) << summary;
    EXPECT_TRUE(fs::exists(folder + "/frames.log"));
}

TEST_F(VisitTest, badArguments_createNothing) {
    EXPECT_EQ(olkctl({"visit", "-o", dir.file("visits")}).status, 2);
    EXPECT_EQ(olkctl({"visit", "--port", "/dev/null", "-o", dir.file("visits"), "--radio-test", "0"}).status,
              2);
    // An unreadable configuration file gives 1, the status of a failed visit, while the wrong
    // arguments above give 2.
    EXPECT_EQ(
        olkctl({"visit", "--port", "/dev/null", "-o", dir.file("visits"), "--send", dir.file("none.olc")})
            .status,
        1);
    // The three runs share one folder, so a single check at the end covers them all.
    EXPECT_FALSE(fs::exists(dir.file("visits")));
}

} // namespace
