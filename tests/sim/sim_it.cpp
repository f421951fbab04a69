// The olknode-sim program on a real pseudo-terminal: link lifetime, persistence, pacing, stats and faults.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "support/SimProcess.h"

namespace olk::sim::test {
namespace {

using namespace std::chrono_literals;

// lstat looks at the link itself instead of following it, so a symbolic link whose target is gone
// still counts as existing. A link left behind after the program exits would therefore be noticed.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A missing file leaves the stream failed, and parse throws on that as it does on malformed text,
// so the calling test fails instead of comparing against empty JSON.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(SimProgram, linkServesQueries_reopensAndSigtermRemovesLink) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({"--demo", "--firmware", "2.03.0041"})) << sim.errorOutput();
    {
        SerialPort port(sim.linkPath());
        ASSERT_TRUE(port.isOpen());
        EXPECT_EQ(port.query(SimQuery::SoftwareVersion), textBytes("2.03.0041"));
        EXPECT_EQ(port.query(SimQuery::NetworkName), textBytes("RIVER"));
        // The command carries the number in two bytes, while the query further down answers it in
        // one.
        EXPECT_EQ(port.command(SimCommand::NodeNumber, be16(9)), 1);
    }
    {
        // The exclusive open of the first program must not lock out the next one.
        SerialPort again(sim.linkPath());
        ASSERT_TRUE(again.isOpen());
        // The 9 was set through the first opening, so this also shows that closing the port
        // neither ends the program nor resets its working values.
        EXPECT_EQ(again.query(SimQuery::NodeNumber), Bytes{9});
    }
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_FALSE(exists(sim.linkPath()));
}

TEST(SimProgram, stateFile_keepsCommittedConfigOnlyAcrossRuns) {
    olk::test::SimNodeProgram first;
    const std::string state = first.file("node.json");
    // With --flash-busy 1 the commit below answers 9, meaning the write is still going on; the
    // first status poll then reads 3 and the second reads 1, done.
    ASSERT_TRUE(first.start({"--demo", "--state", state, "--flash-busy", "1"})) << first.errorOutput();
    {
        SerialPort port(first.linkPath());
        ASSERT_EQ(port.command(SimCommand::NetworkName, textBytes("LAKE")), 1);
        ASSERT_EQ(port.command(SimCommand::CommitNetwork), 9);
        EXPECT_EQ(port.query(SimQuery::FlashStatus), Bytes{3});
        EXPECT_EQ(port.query(SimQuery::FlashStatus), Bytes{1});
        ASSERT_EQ(port.command(SimCommand::NodeNumber, be16(42)), 1); // never committed
    }
    ASSERT_EQ(first.stop(), 0);
    ASSERT_TRUE(exists(state));
    // The commit has to reach the file under "flash"; the node number 42 set afterwards lives in
    // the working copy alone.
    EXPECT_EQ(readJson(state)["flash"]["networkName"], "LAKE");

    olk::test::SimNodeProgram second;
    ASSERT_TRUE(second.start({"--demo", "--state", state})) << second.errorOutput();
    SerialPort port(second.linkPath());
    EXPECT_EQ(port.query(SimQuery::NetworkName), textBytes("LAKE")) << "the state file wins over --demo";
    // 5 is the demo's node number. The network commit saved it before 42 was set, so the restart
    // brings it back.
    EXPECT_EQ(port.query(SimQuery::NodeNumber), Bytes{5}) << "uncommitted changes are gone after a restart";
    EXPECT_EQ(second.stop(), 0);
}

TEST(SimProgram, existingLink_staleSymlinkReplacedRegularFileKept) {
    olk::test::SimNodeProgram sim;
    // The link is planted dangling before the start, so the program has to replace a leftover
    // whose target does not exist.
    ASSERT_EQ(::symlink("/nonexistent/device", sim.linkPath().c_str()), 0);
    ASSERT_TRUE(sim.start({})) << sim.errorOutput();
    EXPECT_EQ(sim.stop(), 0);

    olk::test::SimNodeProgram blocked;
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // text is on disk before the program starts.
    std::ofstream(blocked.linkPath()) << "keep me";
    EXPECT_FALSE(blocked.start({}));
    EXPECT_NE(blocked.errorOutput().find("not a symbolic link"), std::string::npos) << blocked.errorOutput();
    // Reading the text back shows that the refusal neither truncated nor replaced the file.
    std::ifstream in(blocked.linkPath());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
}

TEST(SimProgram, badStartingInput_refusedWithoutTouchingTheStateFile) {
    olk::test::SimNodeProgram sim;
    const std::string state = sim.file("node.json");
    // 999 does not fit the single byte in which the node number is answered. The refusal has to
    // name the field, leave no link and keep the file's text as it was.
    std::ofstream(state) << R"({"flash": {"nodeNumber": 999}})";
    EXPECT_FALSE(sim.start({"--state", state}));
    EXPECT_NE(sim.errorOutput().find("nodeNumber"), std::string::npos) << sim.errorOutput();
    EXPECT_FALSE(exists(sim.linkPath()));
    std::ifstream in(state);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, R"({"flash": {"nodeNumber": 999}})");

    olk::test::SimNodeProgram usage;
    // A word where a number belongs has to fail the start, with the option named in the message.
    EXPECT_FALSE(usage.start({"--drop-every", "often"}));
    EXPECT_NE(usage.errorOutput().find("--drop-every"), std::string::npos) << usage.errorOutput();
}

TEST(SimProgram, pace_repliesTakeTheirWireTime) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({"--pace", "--firmware", "2.09.0001"})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    const auto start = std::chrono::steady_clock::now();
    const auto reply = port.exchange({1, 0, 86, 0, 0}, 2s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(reply);
    // 22 request bytes and 40 reply bytes at 1.146 ms each, plus the 2 ms turnaround: about 73 ms.
    EXPECT_GT(elapsed, 55ms);
    // The upper limit is loose on purpose, because a loaded machine may add delay; the lower one
    // at 55 ms is what proves the pacing.
    EXPECT_LT(elapsed, 1500ms);
    ASSERT_EQ(port.byteTimes().size(), 40u);
    const auto spread = port.byteTimes().back() - port.byteTimes().front();
    // Forty bytes have 39 gaps of 1.146 ms, about 45 ms from first to last, so 35 ms leaves room
    // for timer jitter.
    EXPECT_GT(spread, 35ms) << "the reply's bytes arrive one by one, not in a burst";
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimProgram, burst_handsTheReplyOverInAFewGroups) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({"--pace", "--burst", "16", "--firmware", "2.09.0001"})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    ASSERT_TRUE(port.exchange({1, 0, 86, 0, 0}, 2s));
    const auto& times = port.byteTimes();
    ASSERT_EQ(times.size(), 40u);
    // 46 ms of bytes on the line, collected and handed over every 16 ms.
    int groups = 1;
    // A gap above 5 ms starts a new group: bytes handed over together arrive almost at once, while
    // hand-overs lie 16 ms apart. 46 ms of bytes gives about three groups, and the limits of 2 and
    // 5 allow for where the first one falls and for scheduling.
    for (std::size_t i = 1; i < times.size(); ++i)
        groups += times[i] - times[i - 1] > 5ms;
    EXPECT_GE(groups, 2);
    EXPECT_LE(groups, 5);
    EXPECT_GT(times.back() - times.front(), 16ms) << "still paced, not all at once";
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimProgram, stats_writtenAfterFlashWriteAndAtExit) {
    olk::test::SimNodeProgram sim;
    const std::string stats = sim.file("stats.json");
    ASSERT_TRUE(sim.start({"--stats", stats, "--flash-busy", "0"})) << sim.errorOutput();
    {
        SerialPort port(sim.linkPath());
        ASSERT_EQ(port.query(SimQuery::NodeNumber), Bytes{1});
        ASSERT_EQ(port.command(SimCommand::CommitRoutes), 1);
        // The reply can arrive before the program has written the file, so the test gives it time
        // before looking.
        std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(exists(stats));
        const auto j = readJson(stats);
        EXPECT_EQ(j["flash_writes"], 1);
        EXPECT_EQ(j["replies_made"], 2);
        // This query writes no flash. Its reply takes the count from 2 to 3, and the file read
        // after the stop has to include it.
        port.query(SimQuery::NodeNumber);
    }
    ASSERT_EQ(sim.stop(), 0);
    const auto j = readJson(stats);
    EXPECT_EQ(j["replies_made"], 3);
    EXPECT_EQ(j["bytes_received"], 22 + 22 + 22) << "two queries and one command without data";
    EXPECT_GT(j["last_tx"].get<double>(), j["first_rx"].get<double>());
}

TEST(SimProgram, faultOptions_silenceAfterTheGivenReplies) {
    olk::test::SimNodeProgram sim;
    // Both faults count replies: the first is sound, the second is damaged, and after it the node
    // stays silent. Neither of the last two exchanges yields a message, so each waits out its 500
    // ms.
    ASSERT_TRUE(sim.start({"--silent-after", "2", "--corrupt-every", "2"})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    EXPECT_TRUE(port.query(SimQuery::NodeNumber));
    EXPECT_FALSE(port.exchange({1, 0, 68, 0, 0}, 500ms)) << "second reply has a bad check";
    EXPECT_FALSE(port.exchange({1, 0, 68, 0, 0}, 500ms)) << "silent after two replies";
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimProgram, configJson_fromCommandLineToolSeedsTheNode) {
    olk::test::SimNodeProgram sim;
    const std::string json = sim.file("typical.json");
    // The two directory macros have to be string literals, since they are joined to the
    // neighbouring literals at compile time.
    const std::string convert = std::string(OLK_BINARY_DIR "/src/cli/olkctl convert ") +
                                OLK_SOURCE_DIR "/examples/typical.olc " + json + " 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    // The converter's own output supplies the expected values, so the example can change without
    // edits here.
    const auto record = readJson(json);
    ASSERT_TRUE(sim.start({"--config-json", json})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    EXPECT_EQ(port.query(SimQuery::NetworkName), textBytes(record["networkName"].get<std::string>().c_str()));
    EXPECT_EQ(port.query(SimQuery::NodeNumber), Bytes{record["nodeNumber"].get<std::uint8_t>()});
    EXPECT_EQ(port.query(SimQuery::ConnectionCount), be32(record["connectionCount"].get<std::uint32_t>()));
    EXPECT_EQ(port.query(SimQuery::RouteCount, 1), be32(record["primaryRouteCount"].get<std::uint32_t>()));
    // Indexing a const JSON array is unchecked, so the table must be known to hold an entry before
    // connections[0] is taken.
    ASSERT_GE(record["connectionCount"].get<int>(), 1);
    const auto& c = record["connections"][0];
    const auto entry = port.query(SimQuery::Connection, 0, 0);
    ASSERT_TRUE(entry && entry->size() == 16u);
    EXPECT_EQ((*entry)[0], c["flags"].get<int>());
    EXPECT_EQ((*entry)[4], c["originType"].get<std::string>()[0]);
    EXPECT_EQ((*entry)[5], c["destNode"].get<int>());
    // The threshold travels low byte first: bytes 0x70 and 0x17 give 0x1770.
    EXPECT_EQ((*entry)[13] | (*entry)[14] << 8, c["threshold"].get<int>());
    const auto& r = record["primaryRoutes"][0];
    // Routes are asked for from index 1, connections from index 0, so both replies here are the
    // first entries of their tables.
    const auto route = port.query(SimQuery::Route, 0, 1);
    ASSERT_TRUE(route && route->size() == 4u);
    EXPECT_EQ((*route)[1], r["routeDestNode"].get<int>());
    EXPECT_EQ((*route)[3], r["routeVia"].get<int>());
    EXPECT_EQ(sim.stop(), 0);
}

TEST(SimProgram, programThatStopsReading_doesNotStallTheNode) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    // Far more status blocks than the terminal buffers hold, none of them read.
    for (int i = 0; i < 600; ++i)
        port.send({1, 0, 88, 0, 0});
    // The pause lets the replies pile up until the program can write no more; stopping must still
    // be quick in that state.
    std::this_thread::sleep_for(300ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(exists(sim.linkPath()));
}

TEST(SimProgram, unsolicited_eventSentWhenLineIsIdle) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({"--unsolicited"})) << sim.errorOutput();
    SerialPort port(sim.linkPath());
    ASSERT_EQ(port.command(SimCommand::Alarm, be32(1)), 1);
    // Input changes may come first; the alarm must follow within a second.
    const Bytes expected = cat({Bytes{14, 0, 0, 0, 0}, textBytes("Alarm set"), Bytes{0}});
    bool seen = false;
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (!seen && std::chrono::steady_clock::now() < until) {
        // Waiting in 200 ms slices lets the loop check its deadline again while the line stays
        // quiet.
        const auto message = port.receive(200ms);
        ASSERT_TRUE(!message || (!message->empty() && (*message)[0] == 14)) << "only unsolicited frames";
        // A timeout gives an empty optional, which never equals the expected bytes, so the loop
        // simply goes on.
        seen = message == expected;
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(sim.stop(), 0);
}

} // namespace
} // namespace olk::sim::test
