// The node's state file and starting configurations, and the simulator's command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/SimOptions.h"
#include "sim/StateFile.h"
#include "support/TempFolder.h"

namespace olk::sim {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct TempDir {
    std::string file(const char* name) const { return folder.file(name); }
    test::TempFolder folder{"olk-sim-state"};
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path path{folder.path()};
};

// The stream is a temporary that is destroyed at the end of the statement, which flushes and
// closes the file, so a read on the next line sees the whole text.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(SimStateFile, demoTables_surviveAFileRoundTrip) {
    const NodeTables demo = NodeTables::demo();
    TempDir dir;
    const std::string path = dir.file("node.json");
    StateFile::write(path, demo);
    EXPECT_EQ(StateFile::read(path), demo);
    // The distance from a directory iterator to the default-constructed end iterator is the number
    // of entries; 1 means node.json stands alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1)
        << "no temporary file left behind";
    // These sizes make sure the comparison above covered filled tables; two empty sets would
    // compare equal and prove little.
    EXPECT_EQ(demo.connections.size(), 5u);
    EXPECT_EQ(demo.secondaryRoutes.size(), 1u);
    EXPECT_EQ(demo.smsMessages.size(), 2u);
}

// The second set of tables is far smaller than the first, so bytes or entries surviving from the
// demo write would break the JSON or the comparison.
TEST(SimStateFile, rewrite_replacesWholeFile) {
    TempDir dir;
    const std::string path = dir.file("node.json");
    StateFile::write(path, NodeTables::demo());
    NodeTables small;
    small.networkName = "A";
    StateFile::write(path, small);
    EXPECT_EQ(StateFile::read(path), small);
}

// The write is made to fail in two ways: the target name is held by a folder that has content, and
// the parent folder does not exist. Both have to surface as std::runtime_error.
TEST(SimStateFile, failedWrite_throwsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string busy = dir.file("taken");
    fs::create_directory(busy);
    fs::create_directory(busy + "/inside"); // a non-empty folder cannot be replaced by a rename
    EXPECT_THROW(StateFile::write(busy, NodeTables::demo()), std::runtime_error);
    EXPECT_THROW(StateFile::write(dir.file("missing/node.json"), NodeTables::demo()), std::runtime_error);
    // Names are compared instead of a count, so a failure prints what was left over. The listing
    // does not descend, so "inside" does not appear in it.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"taken"});
}

// The JSON pairs fixed tables with a count. connectionCount 1 takes the first of two connections
// and drops the {"flags": 0} filler, while three empty smsNumbers with a count of 0 give an empty
// list.
TEST(SimStateFile, recordStyleCounts_selectUsedEntries) {
    const json j = json::parse(R"({
        "networkName": "HILL", "nodeNumber": 9, "channel": -1, "maxRetries": -1,
        "highwayEncoding": "R", "highwayDataBits": 7,
        "connectionCount": 1,
        "connections": [ {"flags": 129, "originType": "d", "originCard": 1, "originChannel": 2,
                          "destNode": 4, "destType": "D", "destCard": 1, "destChannel": 1, "threshold": 255},
                         {"flags": 0} ],
        "lastSmsNumber": 0, "smsNumbers": ["", "", ""],
        "primaryRoutes": [459008],
        "secondaryRoutes": [{"routeDestNode": 10, "routeLastNode": 10, "routeVia": 3, "routeMetric": 0,
                             "lineRoute": true}],
        "licensed": 0
    })");
    const NodeTables t = StateFile::fromJson(j);
    EXPECT_EQ(t.networkName, "HILL");
    EXPECT_EQ(t.nodeNumber, 9);
    EXPECT_EQ(t.channel, -1);
    // The same -1 in the JSON stays -1 in channel but reads as all 32 bits set here, because
    // maxRetries compares as an unsigned value.
    EXPECT_EQ(t.maxRetries, 0xFFFFFFFFu);
    EXPECT_EQ(t.highway[0], 'R');
    EXPECT_EQ(t.highway[2], 'S') << "fields not given keep their defaults";
    // ASSERT stops the test when the size is wrong, since the next lines index element 0.
    ASSERT_EQ(t.connections.size(), 1u);
    EXPECT_EQ(t.connections[0].originChannel, 2);
    EXPECT_EQ(t.connections[0].destType, 'D');
    EXPECT_TRUE(t.smsNumbers.empty());
    // 459008 is 7 * 65536 + 256, that is 0x00070100: a plain number is taken as the packed route
    // itself.
    EXPECT_EQ(t.primaryRoutes, std::vector<nodeconf::RouteEntry>{0x00070100});
    // Via 3 is the low byte, the two nodes numbered 10 are the 0A bytes, and lineRoute sets the
    // top bit. As both nodes are 10, this value does not show which of them comes first.
    EXPECT_EQ(t.secondaryRoutes, std::vector<nodeconf::RouteEntry>{0x800A0A03})
        << "a route given by its parts";
}

// With a text count of 0, the list is cut after its last non-empty text instead. Blank entries
// before that one stay, so each text keeps its index: texts at 0 and 2 give size 3, and one at 31
// gives all 32.
TEST(SimStateFile, convertedRecordWithZeroTextCounts_takesTheTextsUpToTheLastOneInUse) {
    // As olkctl convert writes a file from the editor: the text counts are 0, the tables hold texts.
    json j = json::parse(R"({"lastSmsNumber": 0, "lastSmsMessage": 0, "smsMessageBytes": 0,
                             "lastDialupNumber": 0})");
    j["smsMessages"] = std::vector<std::string>(32);
    // Letters such as e and C are hex digits and would be swallowed by the escape in front of
    // them, so they are written as \x65 and \x43.
    j["smsMessages"][0] = "Pompe arr\xC3\xAAt\xC3\xA9\x65 \xC3\xA0 5 \xC2\xB0\x43 \xE2\x82\xAC";
    j["smsMessages"][2] = "third";
    j["smsNumbers"] = std::vector<std::string>(32);
    j["smsNumbers"][0] = "0123456";
    j["dialupNumbers"] = std::vector<std::string>(32);
    j["dialupNumbers"][31] = "999";
    j["networkName"] = "\xC3\x89T\xC3\x89";
    const NodeTables t = StateFile::fromJson(j);
    ASSERT_EQ(t.smsMessages.size(), 3u);
    // Each accented letter shrinks from two UTF-8 bytes to one, and the euro sign from E2 82 AC to
    // 80, as in Windows-1252.
    EXPECT_EQ(t.smsMessages[0], "Pompe arr\xEAt\xE9\x65 \xE0 5 \xB0\x43 \x80") << "code page bytes";
    EXPECT_EQ(t.smsMessages[1], "");
    EXPECT_EQ(t.smsMessages[2], "third");
    EXPECT_EQ(t.smsNumbers, std::vector<std::string>{"0123456"});
    ASSERT_EQ(t.dialupNumbers.size(), 32u);
    EXPECT_EQ(t.dialupNumbers[31], "999");
    // The conversion covers the name too: five UTF-8 bytes become three.
    EXPECT_EQ(t.networkName, "\xC9T\xC9");
    // Written back as UTF-8, and read again to the same bytes.
    EXPECT_EQ(StateFile::fromJson(json::parse(StateFile::toJson(t).dump())), t);
    // The dump above also relies on toJson having converted the texts, because nlohmann's dump
    // throws by default on bytes that are not valid UTF-8.
    EXPECT_EQ(StateFile::toJson(t)["smsMessages"][0].get<std::string>(),
              j["smsMessages"][0].get<std::string>());

    // CE A9 is the Greek capital omega, which has no byte in the code page. The error has to give
    // the index as well as the field, so that one text among 32 can be found.
    json foreign = j;
    foreign["smsMessages"][2] = "5 \xCE\xA9";
    try {
        StateFile::fromJson(foreign);
        ADD_FAILURE() << "a character outside the code page was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("smsMessages[2]"), std::string::npos) << e.what();
    }
}

// Every case is a single fault, paired with a piece of text the error must contain. For entries in
// a list that piece includes the index, as in alerts[0].limit.
TEST(SimStateFile, badContent_errorNamesTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The faults cover numbers out of range, wrong JSON types, texts that are too long, a count
    // above the entries given (2 against 1) and JSON that breaks off.
    const Case cases[] = {
        {R"({"nodeNumber": 300})", "nodeNumber"},
        {R"({"networkName": 5})", "networkName"},
        {R"({"networkName": "NINECHARS"})", "networkName"},
        {R"({"connections": [{"originType": "ab"}]})", "connections[0].originType"},
        {R"({"connections": {}})", "connections"},
        {R"({"connectionCount": 2, "connections": [{}]})", "connectionCount"},
        {R"({"alerts": [{"limit": 70000}]})", "alerts[0].limit"},
        {R"({"primaryRoutes": ["x"]})", "primaryRoutes[0]"},
        {R"({"flash": {"channel": "one"}})", "channel"},
        {R"({"nodeNumber": )", "not valid JSON"},
    };
    TempDir dir;
    const std::string path = dir.file("bad.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeText(path, c.text);
        // A catch block is used because the message is checked too. nlohmann's own exceptions do
        // not derive from std::runtime_error, so one that escaped read() untranslated would pass
        // this handler by and fail the test.
        try {
            StateFile::read(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // 161 characters is one more than the 160 allowed per message.
    const std::string longMessage = R"({"smsMessages": [")" + std::string(161, 'm') + R"("]})";
    EXPECT_THROW(StateFile::fromJson(json::parse(longMessage)), std::runtime_error);
    EXPECT_THROW(StateFile::read(dir.file("missing.json")), std::runtime_error);
}

// Options with a value and bare switches are mixed on purpose: a switch such as --pace that took
// the next word as its value would upset the options after it.
TEST(SimOptions, commandLine_parsesEveryOption) {
    SimOptions o;
    const std::string err = SimOptions::parse({"--link",
                                               "/tmp/x",
                                               "--state",
                                               "s.json",
                                               "--firmware",
                                               "2.03.0041",
                                               "--serial",
                                               "S1",
                                               "--node",
                                               "7",
                                               "--network",
                                               "LAKE",
                                               "--channels",
                                               "16/16 x 25 kHz",
                                               "--no-sms",
                                               "--no-dialup",
                                               "--no-lowpower",
                                               "--no-highway",
                                               "--pace",
                                               "--flash-busy",
                                               "5",
                                               "--drop-every",
                                               "3",
                                               "--corrupt-every",
                                               "4",
                                               "--delay",
                                               "10",
                                               "--silent-after",
                                               "20",
                                               "--stats",
                                               "st.json",
                                               "--stats-reset-on-commit",
                                               "--unsolicited",
                                               "--sms-limits",
                                               "4,5,6,700"},
                                              o);
    // An empty string means success; parse reports errors through its return value and fills the
    // options by reference.
    ASSERT_EQ(err, "");
    EXPECT_EQ(o.linkPath, "/tmp/x");
    EXPECT_EQ(o.node.firmware, "2.03.0041");
    EXPECT_EQ(o.nodeNumber, 7);
    // "16/16 x 25 kHz" is split at the slash: the count before it goes here and the text after it
    // to channelLayout.
    EXPECT_EQ(o.node.radioChannels, 16);
    EXPECT_EQ(o.node.channelLayout, "16 x 25 kHz");
    // The four flags are joined by ||, so a single one left on fails the check.
    EXPECT_FALSE(o.node.sms || o.node.dialup || o.node.lowPower || o.node.highway);
    EXPECT_EQ(o.effectiveTurnaroundMs(), 2) << "pacing brings a 2 ms turnaround";
    EXPECT_EQ(o.node.flashBusy, 5);
    EXPECT_EQ(o.faults.dropEvery, 3);
    EXPECT_EQ(o.faults.corruptEvery, 4);
    EXPECT_EQ(o.faults.silentAfter, 20);
    EXPECT_EQ(o.delayMs, 10);
    // 700 is the last of the four numbers in "4,5,6,700". The list does not set perMessage, which
    // stays at 160.
    EXPECT_EQ(o.node.smsLimits.totalText, 700);
    EXPECT_EQ(o.node.smsLimits.perMessage, 160);

    // The same fields without their options, to pin the defaults: no turnaround, and -1 for
    // silentAfter.
    SimOptions plain;
    ASSERT_EQ(SimOptions::parse({"--link", "l"}, plain), "");
    EXPECT_EQ(plain.effectiveTurnaroundMs(), 0);
    EXPECT_EQ(plain.faults.silentAfter, -1);
}

TEST(SimOptions, badCommandLines_sayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // "7x" shows that a number must use up the whole argument, "8/" that a slash needs a layout
    // behind it, and "1,2" that a short list of limits is refused.
    const Case cases[] = {
        {{}, "--link"},
        {{"--link"}, "needs a value"},
        {{"--link", "l", "--node", "255"}, "--node"},
        {{"--link", "l", "--node", "7x"}, "--node"},
        {{"--link", "l", "--firmware", "two"}, "--firmware"},
        {{"--link", "l", "--network", "SIXSIX"}, "--network"},
        {{"--link", "l", "--channels", "0"}, "--channels"},
        {{"--link", "l", "--channels", "8/"}, "--channels"},
        {{"--link", "l", "--drop-every", "-1"}, "--drop-every"},
        {{"--link", "l", "--sms-limits", "1,2"}, "--sms-limits"},
        {{"--link", "l", "--demo", "--config-json", "c.json"}, "cannot be combined"},
        {{"--link", "l", "--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        SimOptions o;
        const std::string err = SimOptions::parse(c.args, o);
        // Only a fragment is looked for, so the wording may change as long as the option or the
        // reason is still named.
        EXPECT_NE(err.find(c.mentions), std::string::npos) << "got: \"" << err << "\"";
    }
    SimOptions help;
    EXPECT_EQ(SimOptions::parse({"--help"}, help), "") << "help needs no link";
    EXPECT_TRUE(help.help);
}

} // namespace
} // namespace olk::sim
