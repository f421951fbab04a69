// A node told to keep a different value than it acknowledged: the command still answers
// "accepted", and the next query reads the changed value.
#include <gtest/gtest.h>

#include "sim/LinkSession.h"
#include "sim/SimNode.h"
#include "sim/SimOptions.h"
#include "support/SimWire.h"

namespace olk::sim {
namespace {

using test::be16;
using test::Bytes;
using test::cat;
using test::textBytes;

// Holds a node with one store fault and the wire to talk to it. Session is built from node and
// wire from session, so the declaration order below must stay.
struct FaultyNode {
    explicit FaultyNode(StoreFault fault)
        : node(options(fault), NodeTables::demo()), session(node, {}), wire(session) {
        // A clock fixed at 0 keeps real time out of the results.
        node.setClock([] { return 0.0; });
    }
    // Static because it runs in the initialiser list, before any member exists.
    static NodeOptions options(StoreFault fault) {
        NodeOptions o;
        o.storeFault = fault;
        return o;
    }
    SimNode node;
    LinkSession session;
    test::SimWire wire;
};

// d1.2 -> 3D1.2, threshold 40 (low byte first on the wire).
const Bytes kConnection = {0x81, 0, 1, 2, 'd', 3, 1, 2, 'D', 0, 0, 0, 0, 40, 0, 0};

TEST(SimStoreFault, acceptedValue_isKeptChanged) {
    // Each faulty row differs from the None row in one column, by one step: 250 to 249, LAKE to
    // LAKF, 40 to 41. The other columns show that a fault leaves the remaining values alone.
    struct Case {
        StoreFault fault;
        Bytes powerRead, nameRead;
        std::uint32_t threshold;
    } cases[] = {
        {StoreFault::None, be16(250), textBytes("LAKE"), 40},
        {StoreFault::Power, be16(249), textBytes("LAKE"), 40},
        {StoreFault::Name, be16(250), textBytes("LAKF"), 40},
        {StoreFault::Threshold, be16(250), textBytes("LAKE"), 41},
    };
    for (const Case& c : cases) {
        FaultyNode n(c.fault);
        EXPECT_EQ(n.wire.command(SimCommand::TransmitPower, be16(250)), 1);
        EXPECT_EQ(n.wire.command(SimCommand::NetworkName, textBytes("LAKE")), 1);
        EXPECT_EQ(n.wire.command(SimCommand::Connection), 1);
        // The Connection command without data empties the table, so index 0 is the next free one
        // here. The index goes out high byte first, ahead of the 16 bytes of the entry.
        EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(0), kConnection})), 1);
        EXPECT_EQ(n.wire.query(SimQuery::TransmitPower), c.powerRead);
        EXPECT_EQ(n.wire.query(SimQuery::NetworkName), c.nameRead);
        // The threshold is read from the node's working tables directly, not through a query.
        EXPECT_EQ(n.node.working().connections.at(0).threshold, c.threshold);
    }
}

TEST(SimStoreFault, refusedCommand_changesNothing) {
    FaultyNode n(StoreFault::Threshold);
    // Index 5 of an empty table is refused: no entry, nothing to change.
    EXPECT_EQ(n.wire.command(SimCommand::Connection), 1);
    // The answer is 2 for refused, against 1 for accepted. The demo tables hold five connections,
    // so without the clearing command 5 would be the next index in line and not a gap.
    EXPECT_EQ(n.wire.command(SimCommand::Connection, cat({be16(5), kConnection})), 2);
    EXPECT_TRUE(n.node.working().connections.empty());
}

TEST(SimStoreFault, option_namesTheFault) {
    SimOptions o;
    EXPECT_EQ(SimOptions::parse({"--link", "x", "--corrupt-store", "threshold"}, o), "");
    EXPECT_EQ(o.node.storeFault, StoreFault::Threshold);
    // An unknown fault name and an option with no value behind it must both give an error text.
    EXPECT_NE(SimOptions::parse({"--link", "x", "--corrupt-store", "everything"}, o), "");
    EXPECT_NE(SimOptions::parse({"--link", "x", "--corrupt-store"}, o), "");
}

} // namespace
} // namespace olk::sim
