// Field-by-field comparison of two configurations, as `olkctl diff`, the read-back after a send
// and the program's differences view use it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nodeconf/ConfigCompare.h"
#include "support/TestConfigs.h"

namespace olk::nodeconf {
namespace {

// Formats each difference in the order the comparison gives them, so a test that compares the
// whole vector also fails on an extra, missing or reordered line.
std::vector<std::string> lines(const NodeConfig& a, const NodeConfig& b, const CompareOptions& o = {}) {
    std::vector<std::string> out;
    for (const ConfigDifference& d : compareConfigs(a, b, o))
        out.push_back(formatDifference(d));
    return out;
}

// The second pair is all zeros, so its entry counts are 0: empty lists must compare equal too.
TEST(ConfigCompare, equalRecords_haveNoDifferences) {
    EXPECT_TRUE(compareConfigs(test::maximalConfig(), test::maximalConfig()).empty());
    EXPECT_TRUE(compareConfigs(NodeConfig{}, NodeConfig{}).empty());
}

TEST(ConfigCompare, changes_areListedOneLinePerFieldWithTheEditorsValues) {
    const NodeConfig base = test::typicalConfig();
    // `edit` changes a copy of the typical record and `expected` is the complete list of lines.
    // Array indexes print from 1, so `secondaryRoutes[0]` shows as `secondaryRoutes[1]`. One field
    // can give two lines: setting both interface flags reports the modem and the licence
    // separately. Values print as the editor shows them, so an interval of 90 reads 1m30s.
    struct Case {
        const char* what;
        void (*edit)(NodeConfig&);
        std::vector<std::string> expected;
    } cases[] = {
        // In the connection list's order the a2.1 connection is the first.
        {"threshold",
         [](NodeConfig& c) { c.connections[0].threshold = 7; },
         {"connections[1].threshold: 5 -> 7"}},
        {"name and node",
         [](NodeConfig& c) {
             std::strcpy(c.networkName, "SOUTH");
             c.nodeNumber = 13;
         },
         {"networkName: \"NORTH\" -> \"SOUTH\"", "nodeNumber: 12 -> 13"}},
        {"endpoint",
         [](NodeConfig& c) { c.connections[0].destNode = 5; },
         {"connections[1].dest: 3A2.1 -> 5A2.1"}},
        {"route",
         [](NodeConfig& c) { c.secondaryRoutes[0] = 0x00030305; },
         {"secondaryRoutes[1].routeVia: Repeater Node 4 -> Repeater Node 5"}},
        {"telephone route",
         [](NodeConfig& c) { c.primaryRoutes[3] = 0x80090900; },
         {"primaryRoutes[4].routeVia: Telephone 1 -> Leased Line"}},
        {"message text",
         [](NodeConfig& c) { std::strcpy(c.smsMessages[31], "Last\n"); },
         {"smsMessages[32]: \"\" -> \"Last\\n\""}},
        {"alert removed",
         [](NodeConfig& c) {
             // Lowering the count and clearing the entry are reported separately: one line for the
             // count, one for the entry, whose missing side reads "(none)".
             c.alertCount = 3;
             c.alerts[3] = {};
         },
         {"alertCount: 4 -> 3", "alerts[4]: If s0.3 changes state, send message 1 to number 1 -> (none)"}},
        {"flags split as the check boxes",
         [](NodeConfig& c) { c.interfaceFlags |= NoModem | Unlicensed; },
         {"interfaceFlags: Dialup / GSM Modem -> none", "interfaceFlags: Licenced -> Unlicenced"}},
        {"intervals as typed",
         [](NodeConfig& c) { c.transmitInterval = 90; },
         {"transmitInterval: 10 minutes -> 1m30s"}},
        {"empty value", [](NodeConfig& c) { c.redialAttempts = -1; }, {"redialAttempts: 3 -> (empty)"}},
        {"highway", [](NodeConfig& c) { c.highwayEncoding = 'C'; }, {"highwayEncoding: ASCII -> 'C'"}},
    };
    // Each case starts from a fresh copy of the base, so an edit cannot leak into the next case's
    // expected lines.
    for (const Case& k : cases) {
        NodeConfig changed = base;
        k.edit(changed);
        EXPECT_EQ(lines(base, changed), k.expected) << k.what;
    }
}

TEST(ConfigCompare, byPage_namesFieldsAsThePagesLabelThemInTabOrder) {
    const NodeConfig base = test::typicalConfig();
    NodeConfig changed = base;
    // The edits are made out of page order, Dialup first and Network third, so the order checked
    // below must come from the comparison and not from the order of editing.
    std::strcpy(changed.dialupNumbers[1], "01632 960009");
    changed.connections[0].threshold = 7;
    changed.channel = 2;
    changed.alerts[0].numberPage = 2;
    const std::vector<ConfigDifference> d = compareConfigs(base, changed);
    // Must be an ASSERT: `d[0]` and `d[3]` are read next, and a shorter result would be indexed
    // past its end.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].page, ConfigPage::Network);
    EXPECT_EQ(d[3].page, ConfigPage::Dialup);
    EXPECT_EQ(formatDifferencesByPage(d),
              "Network\n"
              "  Channel: 4 -> 2\n"
              "Connections\n"
              "  Connection 1, Threshold: 5 -> 7\n"
              "SMS\n"
              "  Alert 1, Telephone Number: 1 -> 2\n"
              "Dialup\n"
              "  Dialup Telephone Number 2, Telephone Number: \"01632 960002\" -> "
              "\"01632 960009\"\n");
}

TEST(ConfigCompare, connections_compareInTheListsOrder) {
    const NodeConfig base = test::typicalConfig();
    NodeConfig shuffled = base;
    // Reverses only the entries in use. Going over the whole array would bring unused slots to the
    // front, inside the count, and push real entries out of it.
    std::reverse(shuffled.connections, shuffled.connections + shuffled.connectionCount);
    EXPECT_TRUE(compareConfigs(base, shuffled).empty());
    // Routes keep their order: the same entries reversed differ.
    NodeConfig routes = base;
    std::reverse(routes.primaryRoutes, routes.primaryRoutes + routes.primaryRouteCount);
    EXPECT_FALSE(compareConfigs(base, routes).empty());
}

TEST(ConfigCompare, everyByteOfAnEntry_counts) {
    // convert relies on this to refuse a record an .olc file would not give back.
    const NodeConfig base = test::maximalConfig();
    // Counts the flips that were noticed, at most one for each flip however many lines it
    // produces. A total that falls short tells how many bytes or bits went unnoticed, not which
    // ones.
    std::size_t changes = 0;
    // Gives a reference into the entry itself, so the `^=` below alters the record. `i` must stay
    // below the size of the entry.
    const auto byte = [](auto& entry, std::size_t i) -> std::uint8_t& {
        return reinterpret_cast<std::uint8_t*>(&entry)[i];
    };
    // Flips one bit in one byte of a fresh copy each time, so flips never add up or cancel out.
    // The loop runs over `sizeof`, so a field added to the entry later is covered without touching
    // the test, and fails it if the comparison ignores that field.
    for (std::size_t i = 0; i < sizeof(ConnectionEntry); ++i) {
        NodeConfig c = base;
        byte(c.connections[0], i) ^= 0x40;
        changes += !compareConfigs(base, c).empty();
    }
    for (std::size_t i = 0; i < sizeof(AlertEntry); ++i) {
        NodeConfig c = base;
        byte(c.alerts[0], i) ^= 0x40;
        changes += !compareConfigs(base, c).empty();
    }
    for (std::size_t i = 0; i < sizeof(DialupConnection); ++i) {
        NodeConfig c = base;
        byte(c.dialups[0], i) ^= 0x40;
        changes += !compareConfigs(base, c).empty();
    }
    // A route is a single 32-bit word, so every bit is tried, not one per byte. The unsigned `1u`
    // keeps the shift by 31 well defined.
    for (std::size_t bit = 0; bit < 32; ++bit) {
        NodeConfig c = base;
        c.primaryRoutes[0] ^= 1u << bit;
        changes += !compareConfigs(base, c).empty();
    }
    EXPECT_EQ(changes, sizeof(ConnectionEntry) + sizeof(AlertEntry) + sizeof(DialupConnection) + 32);
}

TEST(ConfigCompare, options_leaveOutWhatAFileOrANodeCannotCarry) {
    const NodeConfig sent = test::typicalConfig();
    NodeConfig readBack = sent;
    // Four fields are zeroed here; with `licensed` and one aux value that makes the six
    // differences expected below when no option is set. Each field must be nonzero in the typical
    // record for the count to hold.
    readBack.lastSmsNumber = readBack.lastSmsMessage = readBack.smsMessageBytes = readBack.lastDialupNumber =
        0;
    readBack.licensed = 0;
    readBack.connections[2].auxValue = 99;
    EXPECT_EQ(compareConfigs(sent, readBack).size(), 6u);
    EXPECT_TRUE(
        compareConfigs(sent, readBack, {.ignoreDerivedFields = true, .ignoreAuxValue = true}).empty());
    // A real change must still show with both options on. Only the threshold is listed, although
    // the aux value of the same entry differs as well.
    readBack.connections[2].threshold = 1;
    EXPECT_EQ(lines(sent, readBack, {true, true}),
              std::vector<std::string>{"connections[3].threshold: 255 -> 1"});
}

// The read-back comparison is not a plain equality: with a modem fitted it expects 'C' in place of
// the ASCII highway that was sent, and it ignores aux values, here 7.
TEST(ConfigCompare, readBack_allowsTheHighwayCOnlyWithAModem) {
    const NodeConfig sent = test::typicalConfig(); // dialup modem fitted, ASCII highway
    NodeConfig node = sent;
    node.highwayEncoding = 'C';
    node.connections[0].auxValue = 7;
    EXPECT_TRUE(compareReadBack(sent, node).empty());
    // A node that kept the sent byte where it should have 'C' differs.
    EXPECT_EQ(compareReadBack(sent, sent).size(), 1u);
    NodeConfig noModem = sent;
    noModem.interfaceFlags |= NoModem;
    // Copied after the flag is set, so both sides have no modem and the highway is the only
    // difference. Without a modem no 'C' is expected, and one that comes back is reported.
    NodeConfig noModemBack = noModem;
    noModemBack.highwayEncoding = 'C';
    ASSERT_EQ(compareReadBack(noModem, noModemBack).size(), 1u);
    EXPECT_EQ(formatDifference(compareReadBack(noModem, noModemBack)[0]), "highwayEncoding: ASCII -> 'C'");
    // The default highway stays the default.
    NodeConfig plain = sent;
    // The modem is still fitted here, yet 'C' is not expected: these four values together form the
    // default highway, which is exempt from the substitution.
    plain.highwayEncoding = 0;
    plain.highwayDataBits = 8;
    plain.highwayParity = 'S';
    plain.highwayCheckParity = 0;
    EXPECT_TRUE(compareReadBack(plain, plain).empty());
}

} // namespace
} // namespace olk::nodeconf

// The expected record depends on three things: what was sent, what came back and which features
// the node has. Each step below changes one input and checks the redial values or the highway.
TEST(ReadBackTest, partsTheNodeLacks_expectedAsSuchANodeReportsThem) {
    olk::nodeconf::NodeConfig sent{};
    sent.redialAttempts = -1;
    sent.redialInterval = -1;
    sent.highwayEncoding = 'A';
    sent.highwayDataBits = 8;
    sent.highwayParity = 'S';
    sent.interfaceFlags = 0; // a modem is fitted
    olk::nodeconf::NodeConfig received{};
    received.highwayDataBits = 8;
    received.highwayParity = 'S';

    // A default `NodeFeatures` has no feature set. With no dialup entries in `sent`, the -1 redial
    // values are expected back as 0, and the encoding 'A' as the 0 that `received` holds.
    olk::nodeconf::NodeFeatures none;
    auto e = olk::nodeconf::expectedReadBack(sent, received, none);
    EXPECT_EQ(e.redialAttempts, 0) << "no modem: nowhere to keep the redial values";
    EXPECT_EQ(e.redialInterval, 0);
    EXPECT_EQ(e.highwayEncoding, 0) << "no highway: the node's preset";

    // One dialup entry is enough to keep -1 expected, so a node that returns 0 then shows a
    // difference instead of hiding the lost entries.
    olk::nodeconf::NodeConfig withDialup = sent;
    withDialup.dialupCount = 1;
    e = olk::nodeconf::expectedReadBack(withDialup, received, none);
    EXPECT_EQ(e.redialAttempts, -1) << "entries were sent: their loss must show";

    olk::nodeconf::NodeFeatures all{true, true, true, true};
    e = olk::nodeconf::expectedReadBack(sent, received, all);
    EXPECT_EQ(e.redialAttempts, -1);
    EXPECT_EQ(e.highwayEncoding, 'C') << "with a modem the node keeps the 'C' it was sent";
    // Same node and same features, only the modem flag differs: the expected encoding goes from
    // 'C' back to the 'A' that was sent.
    sent.interfaceFlags = olk::nodeconf::NoModem;
    EXPECT_EQ(olk::nodeconf::expectedReadBack(sent, received, all).highwayEncoding, 'A');
}
