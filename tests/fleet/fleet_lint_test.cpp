// The checks of a set of configurations as one network: the example fleet, clean and with one
// planted fault per copy, and the routing walk on small hand-made sets.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "fleet/FleetLint.h"
#include "fleet/NetworkGraph.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/RouteOps.h"

namespace olk::fleet {
namespace {

namespace fs = std::filesystem;
using nodeconf::NodeConfig;

// Built from the source directory given by the build, so the examples are found whatever directory
// the tests run from.
const fs::path kFleet = fs::path(OLK_SOURCE_DIR) / "examples" / "fleet";

// A file that fails to load is reported but does not stop the test. The node keeps the bare file
// name without its directory, which is what the findings print and what withFault compares.
FleetNode load(const fs::path& path) {
    FleetNode n;
    n.file = path.filename().string();
    EXPECT_EQ(nodeconf::loadConfigFile(path.string(), n.config), 0) << path;
    return n;
}

std::vector<FleetNode> cleanFleet() {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(kFleet / "clean"))
        paths.push_back(e.path());
    // Directory iteration has no fixed order. Sorting makes the order of the findings repeatable
    // and puts river1 at index 0, which the dialup test relies on.
    std::sort(paths.begin(), paths.end());
    std::vector<FleetNode> nodes;
    for (const fs::path& p : paths)
        nodes.push_back(load(p));
    return nodes;
}

// A fault copy "riverN.what.olc" takes the place of riverN.olc, or joins the set when there is none.
std::vector<FleetNode> withFault(const std::string& faultFile) {
    std::vector<FleetNode> nodes = cleanFleet();
    // Everything up to the first dot names the node: "river2.network-name.olc" gives "river2.olc".
    const std::string original = faultFile.substr(0, faultFile.find('.')) + ".olc";
    const FleetNode fault = load(kFleet / "faults" / faultFile);
    auto it =
        std::find_if(nodes.begin(), nodes.end(), [&](const FleetNode& n) { return n.file == original; });
    // Replacing in place keeps the sorted order. "river5.duplicate-node.olc" has no river5.olc
    // among the four clean files, so it is added as a fifth node.
    if (it != nodes.end())
        *it = fault;
    else
        nodes.push_back(fault);
    return nodes;
}

using Found = std::tuple<std::string, std::string, FindingKind>; // file, field, kind

// Leaves the message out, so that the table of faults does not depend on wording; the messages
// have a test of their own.
std::vector<Found> found(const std::vector<FleetFinding>& findings) {
    std::vector<Found> out;
    for (const FleetFinding& f : findings)
        out.emplace_back(f.file, f.field, f.kind);
    return out;
}

TEST(FleetLint, cleanExampleFleet_hasNoFindings) {
    const std::vector<FleetNode> nodes = cleanFleet();
    ASSERT_EQ(nodes.size(), 4u);
    // Reports each finding separately, so a failure names the file and field instead of only a
    // count.
    for (const FleetFinding& f : lintFleet(nodes))
        ADD_FAILURE() << f.file << ": " << f.field << ": " << f.message;
}

// Whole lists are compared, so an additional finding, a missing one or a different order fails the
// case. Indexes in field names count from 1, unlike the arrays of the configuration.
TEST(FleetLint, everyPlantedFault_isFoundAndNothingElse) {
    struct Case {
        const char* file;
        std::vector<Found> expected;
    } cases[] = {
        {"river5.duplicate-node.olc",
         {{"river4.olc", "nodeNumber", FindingKind::DuplicateNode},
          {"river5.duplicate-node.olc", "nodeNumber", FindingKind::DuplicateNode}}},
        {"river2.network-name.olc",
         {{"river2.network-name.olc", "networkName", FindingKind::NetworkMismatch}}},
        {"river3.channel.olc", {{"river3.channel.olc", "channel", FindingKind::ChannelMismatch}}},
        {"river1.unknown-destination.olc",
         {{"river1.unknown-destination.olc", "connections[4].destNode", FindingKind::UnknownDestination}}},
        {"river2.unknown-route.olc",
         {{"river2.unknown-route.olc", "primaryRoutes[4].routeDestNode", FindingKind::UnknownRoute}}},
        {"river3.unknown-repeater.olc",
         {{"river3.unknown-repeater.olc", "primaryRoutes[2].routeVia", FindingKind::UnknownRepeater}}},
        // Node 1 sends to 4 through 2, and the faulty node 2 through 1: both entries are named.
        {"river2.routing-loop.olc",
         {{"river1.olc", "primaryRoutes[3]", FindingKind::RoutingLoop},
          {"river2.routing-loop.olc", "primaryRoutes[3]", FindingKind::RoutingLoop}}},
        {"river1.empty-message.olc",
         {{"river1.empty-message.olc", "alerts[1].messagePage", FindingKind::EmptyPage}}},
        {"river1.empty-number.olc",
         {{"river1.empty-number.olc", "alerts[1].numberPage", FindingKind::EmptyPage}}},
    };
    // Each comparison adds 0 or 1, which counts the .olc files. A fault file put in the directory
    // without a case in the table above then fails the test.
    std::size_t faultFiles = 0;
    for (const auto& e : fs::directory_iterator(kFleet / "faults"))
        faultFiles += e.path().extension() == ".olc";
    EXPECT_EQ(faultFiles, std::size(cases)) << "every fault copy has its case";
    for (const Case& c : cases)
        EXPECT_EQ(found(lintFleet(withFault(c.file))), c.expected) << c.file;
}

TEST(FleetLint, findings_sayWhatIsWrongInTheirOwnWords) {
    const std::vector<FleetFinding> loop = lintFleet(withFault("river2.routing-loop.olc"));
    ASSERT_FALSE(loop.empty());
    // The path repeats its starting node at the end to show where the loop closes.
    EXPECT_EQ(loop[0].message, "Primary routes to node 4 go round in a loop: 1 -> 2 -> 1");
    const std::vector<FleetFinding> dup = lintFleet(withFault("river5.duplicate-node.olc"));
    ASSERT_FALSE(dup.empty());
    // The first finding belongs to river4.olc and names the other file, so the reader learns both
    // places from one line.
    EXPECT_EQ(dup[0].message, "Node number 4 is also the node number of river5.duplicate-node.olc");
}

// Hand-made sets for the routing walk.
NodeConfig radioNode(int number, std::vector<std::pair<int, int>> primary,
                     std::vector<std::pair<int, int>> secondary = {}) {
    // Clearing the whole configuration starts both route counts at 0, which the loops below use as
    // the next free index. In each pair a destination of 0 covers any node, a via of 0 sends
    // directly and 255 is a failed route.
    NodeConfig c{};
    // All nodes made here share the network name and channel, so neither can add a mismatch to the
    // routing findings.
    std::strcpy(c.networkName, "TEST");
    c.nodeNumber = number;
    c.channel = 1;
    for (auto [dest, via] : primary)
        nodeconf::makeRadioRoute(c.primaryRoutes[c.primaryRouteCount++], dest, via);
    for (auto [dest, via] : secondary)
        nodeconf::makeRadioRoute(c.secondaryRoutes[c.secondaryRouteCount++], dest, via);
    return c;
}

// Files are named after the node number, such as "n1". Findings of kind InvalidConfig are left out
// because these configurations are filled in only as far as routing needs.
std::vector<FleetFinding> routingFindings(const std::vector<NodeConfig>& configs) {
    std::vector<FleetNode> nodes;
    for (const NodeConfig& c : configs)
        nodes.push_back({"n" + std::to_string(c.nodeNumber), c});
    std::vector<FleetFinding> out;
    for (const FleetFinding& f : lintFleet(nodes))
        if (f.kind != FindingKind::InvalidConfig) out.push_back(f);
    return out;
}

TEST(FleetLint, loopThroughThreeSecondaryTables_isOneLoopNamedAtEachMember) {
    // 1 -> 2 -> 3 -> 1 on the way to 4; the primary tables send directly.
    const auto findings = routingFindings({radioNode(1, {{4, 0}}, {{4, 2}}), radioNode(2, {{4, 0}}, {{4, 3}}),
                                           radioNode(3, {{4, 0}}, {{4, 1}}), radioNode(4, {})});
    // One loop gives a finding at each of its three members, and all three carry the same text
    // starting at node 1, whichever node's entry is named.
    ASSERT_EQ(findings.size(), 3u);
    for (const FleetFinding& f : findings) {
        EXPECT_EQ(f.kind, FindingKind::RoutingLoop);
        EXPECT_EQ(f.field, "secondaryRoutes[1]");
        EXPECT_EQ(f.message, "Secondary routes to node 4 go round in a loop: 1 -> 2 -> 3 -> 1");
    }
}

// The expected number counts findings, not loops: nodes 1 and 2 sending to each other form one
// loop but give 2, one for each entry. In the case of the earlier direct entry, node 2 reaches 3
// by its first entry, so its second, which leads back to 1, is not followed.
TEST(FleetLint, routingWalk_followsTheFirstCoveringEntry) {
    struct Case {
        const char* what;
        std::vector<NodeConfig> nodes;
        std::size_t loops;
    } cases[] = {
        {"a chain that arrives", {radioNode(1, {{3, 2}}), radioNode(2, {{3, 0}}), radioNode(3, {})}, 0},
        {"any-destination entries loop",
         {radioNode(1, {{0, 2}}), radioNode(2, {{0, 1}}), radioNode(3, {})},
         2},
        {"an earlier direct entry wins over a later loop",
         {radioNode(1, {{3, 2}}), radioNode(2, {{3, 0}, {0, 1}}), radioNode(3, {})},
         0},
        {"a failed route ends the walk",
         {radioNode(1, {{3, 2}}), radioNode(2, {{3, 255}}), radioNode(3, {})},
         0},
        {"a node without a route ends the walk",
         {radioNode(1, {{3, 2}}), radioNode(2, {}), radioNode(3, {})},
         0},
    };
    for (const Case& c : cases) {
        const auto findings = routingFindings(c.nodes);
        // Only loop findings are counted, so a case may raise findings of another kind without
        // failing.
        const auto loops = std::count_if(findings.begin(), findings.end(), [](const FleetFinding& f) {
            return f.kind == FindingKind::RoutingLoop;
        });
        EXPECT_EQ(static_cast<std::size_t>(loops), c.loops) << c.what;
    }
}

TEST(FleetLint, routeRanges_needOneNodeOfTheSetAndTelephoneRoutesANumber) {
    NodeConfig a = radioNode(1, {});
    // 2..9 holds node 2 of the set; 20..30 holds none.
    a.primaryRoutes[0] = (20u << 16) | (30u << 8);
    // The range is packed by hand, first node from bit 16 and last node from bit 8, so 2..9
    // becomes 0x020900. The lowest byte stays 0, as in a direct route.
    a.primaryRoutes[1] = (2u << 16) | (9u << 8);
    nodeconf::makeLineRoute(a.primaryRoutes[2], 2, 5); // telephone page 5, empty
    // Entries written by index do not raise the count, so it is set here; without it none of the
    // three would be looked at.
    a.primaryRouteCount = 3;
    const auto findings = routingFindings({a, radioNode(2, {})});
    ASSERT_EQ(findings.size(), 2u);
    // Array index 0 is reported as entry 1 and index 2 as entry 3. The range 2..9 at index 1 gives
    // no finding, since one member in the set is enough.
    EXPECT_EQ(findings[0].field, "primaryRoutes[1].routeDestNode");
    EXPECT_EQ(findings[0].message, "Primary route 1 leads to nodes 20..30, none of which is in the set");
    EXPECT_EQ(findings[1].field, "primaryRoutes[3].routeVia");
    EXPECT_EQ(findings[1].kind, FindingKind::EmptyPage);
}

TEST(FleetLint, dialupConnections_areCheckedLikeConnections) {
    std::vector<FleetNode> nodes = cleanFleet();
    // A reference into the list, so the changes below reach the set that is checked.
    NodeConfig& c = nodes[0].config;
    c.dialupCount = 1;
    c.dialups[0].dialDestNode = 12;
    c.dialups[0].dialNumber = 2; // no dialup telephone numbers in the fleet
    const auto findings = found(lintFleet(nodes));
    // Searches for the two expected findings instead of comparing the whole list, because the
    // half-filled dialup entry may raise others as well.
    EXPECT_NE(std::find(findings.begin(), findings.end(),
                        Found{"river1.olc", "dialups[1].dialDestNode", FindingKind::UnknownDestination}),
              findings.end());
    EXPECT_NE(std::find(findings.begin(), findings.end(),
                        Found{"river1.olc", "dialups[1].dialNumber", FindingKind::EmptyPage}),
              findings.end());
}

TEST(NetworkGraph, findingsAreRedAndMissingNodesDashed) {
    const std::vector<FleetNode> nodes = withFault("river3.unknown-repeater.olc");
    // The graph takes its red marks from the findings passed in, so they must come from the same
    // nodes.
    const std::string dot = networkDot(nodes, lintFleet(nodes));
    // Searching backwards from position 0 can match only at the start, so this checks what the
    // text begins with.
    EXPECT_EQ(dot.rfind("digraph network {\n", 0), 0u);
    EXPECT_NE(
        dot.find("n6 [label=\"Node 6 (repeater)\\nnot in the set\", style=\"rounded,dashed\", color=red"),
        std::string::npos)
        << dot;
    EXPECT_NE(dot.find("n3 -> n6 [label=\"primary to 4\", color=red, fontcolor=red];"), std::string::npos)
        << dot;
    // The entries without findings keep their colours: node 1 reaches 4 through 2 in blue.
    EXPECT_NE(dot.find("n1 -> n2 [label=\"primary to 2, 4\", color=blue, fontcolor=blue];"),
              std::string::npos)
        << dot;
    EXPECT_NE(dot.find("n4 -> n3 [label=\"secondary to 1\", style=dashed, color=darkgreen"),
              std::string::npos)
        << dot;
    // A repeater that has a file gets a double outline and its file name in place of the dashed
    // box.
    EXPECT_NE(dot.find("n2 [label=\"Node 2 (repeater)\\nriver2.olc\", peripheries=2];"), std::string::npos)
        << dot;
}

TEST(NetworkGraph, labels_areQuotedSafely) {
    // The file name is a"b\c.olc. In the label the quote gains a backslash and the backslash is
    // doubled, while the \n between the two lines stays a single escape for the graph language.
    FleetNode n{"a\"b\\c.olc", radioNode(1, {})};
    const std::string dot = networkDot({n}, {});
    EXPECT_NE(dot.find("\"Node 1\\na\\\"b\\\\c.olc\""), std::string::npos) << dot;
}

} // namespace
} // namespace olk::fleet
