// Field-by-field comparison of two configurations, as `olkctl diff` and the read-back after a
// send use it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/ConfigDiff.h"
#include "support/ExampleConfigs.h"
#include "support/MaxConfig.h"

namespace olk::cli {
namespace {

using nodeconf::NodeConfig;

// Compares and formats in one step. With the default options the derived fields and auxValue are
// compared too.
std::vector<std::string> lines(const NodeConfig& a, const NodeConfig& b, const DiffOptions& o = {}) {
    std::vector<std::string> out;
    for (const FieldDifference& d : diffConfigs(a, b, o))
        out.push_back(formatDifference(d));
    return out;
}

TEST(ConfigDiff, equalRecords_haveNoDifferences) {
    EXPECT_TRUE(diffConfigs(test::maximalConfig(), test::maximalConfig()).empty());
    EXPECT_TRUE(diffConfigs(NodeConfig{}, NodeConfig{}).empty());
}

// Values appear here much as the record stores them: a route by repeater 5 prints as 5, and a
// redial count of -1 prints as -1. Array indexes count from 1, so smsMessages[31] is reported as
// smsMessages[32].
TEST(ConfigDiff, changes_areListedOneLinePerField) {
    const NodeConfig base = test::typicalConfig();
    struct Case {
        const char* what;
        void (*edit)(NodeConfig&);
        std::vector<std::string> expected;
    } cases[] = {
        {"threshold",
         [](NodeConfig& c) { c.connections[0].threshold = 7; },
         {"connections[1].threshold: 5 -> 7"}},
        {"name and node",
         [](NodeConfig& c) {
             std::strcpy(c.networkName, "SOUTH");
             c.nodeNumber = 13;
         },
         {"networkName: \"NORTH\" -> \"SOUTH\"", "nodeNumber: 12 -> 13"}},
        {"route",
         [](NodeConfig& c) { c.secondaryRoutes[0] = 0x00030305; },
         {"secondaryRoutes[1].routeVia: 4 -> 5"}},
        {"message text",
         [](NodeConfig& c) { std::strcpy(c.smsMessages[31], "Last"); },
         {"smsMessages[32]: \"\" -> \"Last\""}},
        {"alert removed",
         [](NodeConfig& c) {
             // The count and the slot change together. The entry that is gone prints as JSON on
             // the left and as (none) on the right.
             c.alertCount = 3;
             c.alerts[3] = {};
         },
         {"alertCount: 4 -> 3",
          "alerts[4]: "
          "{\"pointType\":\"s\",\"pointCard\":0,\"pointChannel\":3,\"condition\":3,\"limit\":65535,"
          "\"hysteresis\":65535,\"unit\":0,\"messagePage\":1,\"numberPage\":1} -> (none)"}},
        {"redial", [](NodeConfig& c) { c.redialAttempts = -1; }, {"redialAttempts: 3 -> -1"}},
    };
    for (const Case& k : cases) {
        // Starts from base again, so a case sees only its own edit.
        NodeConfig changed = base;
        k.edit(changed);
        EXPECT_EQ(lines(base, changed), k.expected) << k.what;
    }
}

TEST(ConfigDiff, connections_compareInTheListsOrder) {
    const NodeConfig base = test::typicalConfig();
    NodeConfig shuffled = base;
    // Reverses only the part in use, up to connectionCount; unused slots moved to the front would
    // make it a different list.
    std::reverse(shuffled.connections, shuffled.connections + shuffled.connectionCount);
    EXPECT_TRUE(diffConfigs(base, shuffled).empty());
    // Routes keep their order: the same entries reversed differ.
    NodeConfig routes = base;
    std::reverse(routes.primaryRoutes, routes.primaryRoutes + routes.primaryRouteCount);
    EXPECT_FALSE(diffConfigs(base, routes).empty());
}

TEST(ConfigDiff, options_leaveOutWhatAFileOrANodeCannotCarry) {
    const NodeConfig sent = test::typicalConfig();
    NodeConfig readBack = sent;
    readBack.lastSmsNumber = readBack.lastSmsMessage = readBack.smsMessageBytes = readBack.lastDialupNumber =
        0;
    readBack.licensed = 0;
    readBack.connections[2].auxValue = 99;
    // Six in all: the four fields set to 0 in one statement, licensed and auxValue.
    EXPECT_EQ(diffConfigs(sent, readBack).size(), 6u);
    // ignoreDerivedFields covers the first five and ignoreAuxValue the last, so together they
    // leave nothing.
    EXPECT_TRUE(diffConfigs(sent, readBack, {.ignoreDerivedFields = true, .ignoreAuxValue = true}).empty());
    readBack.connections[2].threshold = 1;
    // The options are given by position here, derived fields first. The threshold belongs to
    // neither group and must still be listed.
    EXPECT_EQ(lines(sent, readBack, {true, true}),
              std::vector<std::string>{"connections[3].threshold: 255 -> 1"});
}

} // namespace
} // namespace olk::cli
