// Table entries of a configuration: connection, route, alert and dialup records, their builders,
// setters and orders, their byte layouts and node byte order, and the record's derived counts.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nodeconf/AlertOps.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/RouteOps.h"

using namespace olk::nodeconf;

namespace {

// Copying through memcpy gives the object's bytes without breaking aliasing rules, but T must be
// trivially copyable. Padding bytes, if a type has them, are copied as well.
template <class T> std::vector<unsigned char> bytesOf(const T& v) {
    std::vector<unsigned char> out(sizeof(T));
    std::memcpy(out.data(), &v, sizeof(T));
    return out;
}

// Looks at the whole object, reserved bytes included, so a leftover in a field without a getter is
// found too.
template <class T> bool allZero(const T& v) {
    for (unsigned char b : bytesOf(v))
        if (b != 0) return false;
    return true;
}

// ---- layouts --------------------------------------------------------------------------------

TEST(EntryLayoutTest, fields_sitAtTheirWireOffsets) {
    // Builders and getters would still agree with each other after a member was moved or resized,
    // so the round trips below would not notice it. These offsets do.
    EXPECT_EQ(offsetof(ConnectionEntry, originType), 4u);
    EXPECT_EQ(offsetof(ConnectionEntry, destType), 8u);
    EXPECT_EQ(offsetof(ConnectionEntry, auxValue), 18u);
    EXPECT_EQ(offsetof(ConnectionEntry, threshold), 22u);
    EXPECT_EQ(offsetof(ConnectionEntry, mode), 26u);
    EXPECT_EQ(offsetof(AlertEntry, limit), 4u);
    EXPECT_EQ(offsetof(AlertEntry, hysteresis), 6u);
    EXPECT_EQ(offsetof(AlertEntry, unit), 12u);
    EXPECT_EQ(offsetof(AlertEntry, messagePage), 13u);
    EXPECT_EQ(offsetof(AlertEntry, numberPage), 14u);
    // The stored order differs from makeDialup's argument order: the number is passed before the
    // destination but sits at 16, behind the destination letter at 13, and the destination node
    // comes after it at 17.
    EXPECT_EQ(offsetof(DialupConnection, dialThreshold), 4u);
    EXPECT_EQ(offsetof(DialupConnection, dialInterval), 6u);
    EXPECT_EQ(offsetof(DialupConnection, dialPulseRate), 8u);
    EXPECT_EQ(offsetof(DialupConnection, dialOriginType), 10u);
    EXPECT_EQ(offsetof(DialupConnection, dialDestType), 13u);
    EXPECT_EQ(offsetof(DialupConnection, dialNumber), 16u);
    EXPECT_EQ(offsetof(DialupConnection, dialDestNode), 17u);
}

// ---- connections ----------------------------------------------------------------------------

struct MakeCase {
    // The columns stand in makeConnection's argument order, so a row reads like the call it makes.
    int on;
    char ol;
    int oc, och, dn;
    char dl;
    int dc, dch;
    int rc;
};

// The checks run origin node, card, channel, letter, then the same four for the destination, with
// codes -1 to -8. Nodes go up to 254, cards and channels from 0 to 255. The last row has a bad
// letter and card 999 and gives -2, because the card is checked before the letter.
TEST(ConnectionEntryTest, makeConnection_checksEachValueInOrder) {
    const std::vector<MakeCase> cases = {
        {0, 'd', 1, 2, 7, 'D', 1, 2, 0},
        {254, 's', 255, 255, 254, 'P', 255, 255, 0},
        {255, 'd', 1, 2, 7, 'D', 1, 2, -1},
        {-1, 'd', 1, 2, 7, 'D', 1, 2, -1},
        {0, 'd', 256, 2, 7, 'D', 1, 2, -2},
        {0, 'd', 1, -1, 7, 'D', 1, 2, -3},
        {0, 'D', 1, 2, 7, 'D', 1, 2, -4}, // an output cannot be an origin
        {0, 'x', 1, 2, 7, 'D', 1, 2, -4},
        {0, 0, 1, 2, 7, 'D', 1, 2, -4},
        {0, 'd', 1, 2, 255, 'D', 1, 2, -5},
        {0, 'd', 1, 2, 7, 'D', 300, 2, -6},
        {0, 'd', 1, 2, 7, 'D', 1, 256, -7},
        {0, 'd', 1, 2, 7, 'S', 1, 2, -8}, // a status point is never a destination
        {0, 'd', 1, 2, 7, 'd', 1, 2, -8},
        {0, 'd', 1, 2, 7, 0, 1, 2, -8},
        {0, 'X', 999, 2, 7, 'D', 1, 2, -2}, // the first failing step counts
    };
    for (const auto& c : cases) {
        ConnectionEntry e;
        std::memset(static_cast<void*>(&e), 0x5A, sizeof e); // leftovers from an earlier use must not survive
        const int rc = makeConnection(e, c.on, c.ol, c.oc, c.och, c.dn, c.dl, c.dc, c.dch);
        // A zero letter is shown as '0', so that no NUL byte gets into the trace text.
        SCOPED_TRACE(std::string(1, c.ol ? c.ol : '0') + std::to_string(c.oc) + " rc " +
                     std::to_string(c.rc));
        ASSERT_EQ(rc, c.rc);
        if (rc != 0) {
            // A refused call has to clear the entry, not just return early: the 0x5A bytes would
            // otherwise still be there and could pass for a filled entry.
            EXPECT_TRUE(allZero(e));
            EXPECT_FALSE(isValid(e));
            continue;
        }
        // Comparing the whole flag word shows that a new connection starts with no condition bit
        // set.
        EXPECT_EQ(e.flags, Valid);
        EXPECT_EQ(originNode(e), c.on);
        EXPECT_EQ(originType(e), c.ol);
        EXPECT_EQ(originCard(e), c.oc);
        EXPECT_EQ(originChannel(e), c.och);
        EXPECT_EQ(destNode(e), c.dn);
        EXPECT_EQ(destType(e), c.dl);
        EXPECT_EQ(destCard(e), c.dc);
        EXPECT_EQ(destChannel(e), c.dch);
        EXPECT_EQ(auxValue(e), 0u);
        EXPECT_EQ(threshold(e), 0u);
        EXPECT_EQ(mode(e), 0);
        for (auto b : e.reserved)
            EXPECT_EQ(b, 0);
    }
}

TEST(ConnectionEntryTest, conditionSetters_touchOnlyTheirBit) {
    ConnectionEntry e;
    ASSERT_EQ(makeConnection(e, 0, 'a', 1, 1, 3, 'A', 1, 1), 0);
    setStateChange(e, true);
    setOnInterval(e, true);
    EXPECT_EQ(e.flags, Valid | StateChange | OnInterval);
    setStateChange(e, false);
    EXPECT_EQ(e.flags, Valid | OnInterval);
    EXPECT_TRUE(hasOnInterval(e));
    EXPECT_FALSE(hasStateChange(e));

    // The Valid bit comes from makeConnection, so an entry that was merely zeroed and then given
    // conditions still counts as empty.
    ConnectionEntry invalid{};
    setStateChange(invalid, true);
    EXPECT_FALSE(isValid(invalid)); // setting a condition does not make an entry valid

    // The three setters run before the first read, so a write that spills into a neighbour shows
    // up. The aux value fills the four bytes from 18 up to the threshold at 22, and 0xDEADBEEF
    // uses each of them.
    setThreshold(e, 6000);
    setMode(e, ModePulseRateOffset);
    setAuxValue(e, 0xDEADBEEF);
    EXPECT_EQ(threshold(e), 6000u);
    EXPECT_EQ(mode(e), 65);
    EXPECT_EQ(auxValue(e), 0xDEADBEEFu);
}

// Node 0 as the origin stands for this node. The first row meets the three conditions, and each
// later row breaks one of them: card 1, letter 's', letter 'a', node 5.
TEST(ConnectionEntryTest, isLocalDigitalCard0_onlyForThisNodesDigitalInputsOnCard0) {
    struct Case {
        int node;
        char letter;
        int card;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{0, 'd', 0, true},
                                           {0, 'd', 1, false},
                                           {0, 's', 0, false},
                                           {0, 'a', 0, false},
                                           {5, 'd', 0, false}}) {
        ConnectionEntry e;
        ASSERT_EQ(makeConnection(e, c.node, c.letter, c.card, 4, 1, 'D', 0, 1), 0);
        EXPECT_EQ(isLocalDigitalCard0(e), c.expected) << c.node << c.letter << c.card;
    }
}

// Stepping changes the entry in place. From 254 the origin goes to 255, the last channel, and the
// next step returns -2 instead of wrapping to 0.
TEST(ConnectionEntryTest, nextChannel_stepsValidEntriesUpTo255) {
    ConnectionEntry e;
    ASSERT_EQ(makeConnection(e, 0, 'd', 1, 254, 2, 'D', 1, 7), 0);
    EXPECT_EQ(nextOriginChannel(e), 0);
    EXPECT_EQ(originChannel(e), 255);
    // The copy is taken at channel 255, so the comparison covers the whole entry and not just the
    // channel.
    const ConnectionEntry before = e;
    EXPECT_EQ(nextOriginChannel(e), -2);
    EXPECT_EQ(e, before);
    // The destination has its own limit: it still steps from 7 to 8 although the origin is already
    // at its end.
    EXPECT_EQ(nextDestChannel(e), 0);
    EXPECT_EQ(destChannel(e), 8);

    // Without the Valid bit the result is -1 and no byte changes, so a loop over channels cannot
    // turn an empty slot into a used one.
    ConnectionEntry invalid{};
    EXPECT_EQ(nextOriginChannel(invalid), -1);
    EXPECT_EQ(nextDestChannel(invalid), -1);
    EXPECT_TRUE(allZero(invalid));
}

// Builds an entry for the order tests. It uses EXPECT because ASSERT needs a function returning
// void, so after a bad argument the zeroed entry is still returned and the test goes on.
ConnectionEntry conn(int on, char ol, int oc, int och, int dn, char dl, int dc, int dch) {
    ConnectionEntry e;
    EXPECT_EQ(makeConnection(e, on, ol, oc, och, dn, dl, dc, dch), 0);
    return e;
}

// In the first pair node 0 comes before node 1 although its later fields are larger, so letting a
// later field decide would fail. Letters sort alphabetically here, 'a' before 'd', unlike in
// dialupOrder. The last pair needs unsigned bytes: as a signed char 200 would be -56 and sort
// before 127.
TEST(ConnectionEntryTest, connectionLess_ordersByEndpointsInFieldOrder) {
    // Each pair: first sorts strictly before second.
    const std::vector<std::pair<ConnectionEntry, ConnectionEntry>> ordered = {
        {conn(0, 'd', 9, 9, 9, 'P', 9, 9), conn(1, 'a', 0, 0, 0, 'A', 0, 0)}, // origin node first
        {conn(0, 'a', 9, 9, 9, 'P', 9, 9), conn(0, 'd', 0, 0, 0, 'A', 0, 0)}, // then origin letter
        {conn(0, 'p', 9, 9, 9, 'P', 9, 9), conn(0, 's', 0, 0, 0, 'A', 0, 0)},
        {conn(0, 'd', 1, 9, 9, 'P', 9, 9), conn(0, 'd', 2, 0, 0, 'A', 0, 0)},
        {conn(0, 'd', 1, 2, 9, 'D', 1, 1), conn(0, 'd', 1, 3, 1, 'D', 1, 1)}, // d1.2 -> 9 before d1.3 -> 1
        {conn(0, 'd', 1, 3, 1, 'D', 1, 1), conn(0, 'd', 1, 3, 2, 'D', 1, 1)},
        {conn(0, 'd', 1, 3, 2, 'A', 9, 9), conn(0, 'd', 1, 3, 2, 'D', 0, 0)},
        {conn(0, 'd', 1, 3, 2, 'D', 0, 9), conn(0, 'd', 1, 3, 2, 'D', 1, 0)},
        {conn(0, 'd', 1, 3, 2, 'D', 1, 0), conn(0, 'd', 1, 3, 2, 'D', 1, 1)},
        {conn(0, 'd', 1, 127, 2, 'D', 1, 0), conn(0, 'd', 1, 200, 2, 'D', 1, 1)}, // unsigned compare
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        EXPECT_TRUE(connectionLess(ordered[i].first, ordered[i].second)) << i;
        // The reverse must be false as well, since standard sorting needs a strict order and
        // misbehaves when both directions are true.
        EXPECT_FALSE(connectionLess(ordered[i].second, ordered[i].first)) << i;
    }

    ConnectionEntry a = conn(0, 'p', 1, 1, 3, 'A', 1, 1);
    ConnectionEntry b = a;
    setThreshold(a, 6000);
    setMode(b, ModePulseRate);
    setStateChange(b, true);
    setAuxValue(a, 42);
    // Threshold, mode, aux value and condition bits take no part in the order. Neither entry being
    // less therefore means the same endpoints, not equal entries.
    EXPECT_FALSE(connectionLess(a, b));
    EXPECT_FALSE(connectionLess(b, a));
}

// ---- routes ---------------------------------------------------------------------------------

TEST(RouteEntryTest, rawEntries_decodeToKindAndFields) {
    struct Case {
        RouteEntry raw;
        int kind;
        unsigned dest, last, via;
        bool failed;
    };
    // From the top, the bytes are metric, destination, last node and via: 0x05030907 covers nodes
    // 3 to 9 via 7. The top bit marks a line route, which is a leased line when via is 0 and a
    // telephone route otherwise. Via 255 means failure on a radio route alone.
    const std::vector<Case> cases = {
        {0x00070700u, RouteRadio, 7, 7, 0, false},       {0x800A0A03u, RouteTelephone, 10, 10, 3, false},
        {0x80000000u, RouteLeasedLine, 0, 0, 0, false},  {0x000000FFu, RouteRadio, 0, 0, 255, true},
        {0x800000FFu, RouteTelephone, 0, 0, 255, false}, // a number page, not a failure
        {0x05030907u, RouteRadio, 3, 9, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.raw));
        EXPECT_EQ(routeKind(c.raw), c.kind);
        EXPECT_EQ(routeDestNode(c.raw), c.dest);
        EXPECT_EQ(routeLastNode(c.raw), c.last);
        EXPECT_EQ(routeVia(c.raw), c.via);
        EXPECT_EQ(isFailedRoute(c.raw), c.failed);
    }
    // The metric is the top byte less one: 0x05 gives 4, and 0x00 gives -1 for a route without a
    // metric.
    EXPECT_EQ(routeMetricValue(0x05030907u), 4);
    EXPECT_EQ(routeMetricValue(0x00070700u), -1);
}

// A single node is written as a range of one, in both the destination and the last node byte: 7
// gives 0x00070700. A line route adds the top bit, so node 10 with 3 gives 0x800A0A03.
TEST(RouteEntryTest, builders_makeSingleNodeRoutesAndRefuseRanges) {
    RouteEntry e = 1;
    EXPECT_EQ(makeRadioRoute(e, 7, 0), 0);
    EXPECT_EQ(e, 0x00070700u);
    EXPECT_EQ(makeLineRoute(e, 10, 3), 0);
    EXPECT_EQ(e, 0x800A0A03u);
    EXPECT_EQ(makeLineRoute(e, 0, 0), 0);
    EXPECT_EQ(e, 0x80000000u);
    // Node 255 is past the last node, 254. The refusal sets the entry to 0 and does not keep the
    // line route built just before, so a caller who needs the old route must save it first.
    EXPECT_EQ(makeRadioRoute(e, 255, 1), -1);
    EXPECT_EQ(e, 0u);
    EXPECT_EQ(makeRadioRoute(e, 1, 256), -2);
    EXPECT_EQ(makeLineRoute(e, -1, 1), -1);
    EXPECT_EQ(e, 0u);
}

// ---- alerts ---------------------------------------------------------------------------------

TEST(AlertEntryTest, pointAndPages_checkTheirRanges) {
    struct Case {
        int card, channel, rc;
    };
    // Alert channels start at 1: channel 0 gives -3, although a connection accepts it. Card 0 is
    // allowed in both.
    for (const Case& c :
         std::vector<Case>{{0, 1, 0}, {255, 255, 0}, {256, 1, -2}, {-1, 1, -2}, {0, 0, -3}, {0, 256, -3}}) {
        AlertEntry e{};
        EXPECT_EQ(setAlertPoint(e, 'd', c.card, c.channel), c.rc) << c.card << "." << c.channel;
        if (c.rc != 0) {
            // The entry starts as zero, so this shows that no part of a refused point was stored,
            // not even the letter or the card that passed.
            EXPECT_TRUE(allZero(e));
        }
    }
    AlertEntry e{};
    EXPECT_EQ(setAlertPages(e, 1, 32), 0);
    EXPECT_EQ(alertMessagePage(e), 1);
    EXPECT_EQ(alertNumberPage(e), 32);
    // Pages run from 1 to 32, and -1 does not tell which of the two was wrong. Both are checked
    // before either is stored, so the good 5 must not get in.
    EXPECT_EQ(setAlertPages(e, 0, 5), -1);
    EXPECT_EQ(setAlertPages(e, 5, 33), -1);
    EXPECT_EQ(alertNumberPage(e), 32); // a refused call leaves the pages alone
}

TEST(AlertEntryTest, conditionSetters_acceptOnlyTheirPointKinds) {
    struct Case {
        char letter;
        bool digital, analog;
    };
    // Letter case makes no difference, so inputs and outputs behave alike. Digital and status
    // points take digital conditions, analog points take analog ones, and pulse points take
    // neither.
    for (const Case& c : std::vector<Case>{{'d', true, false},
                                           {'D', true, false},
                                           {'s', true, false},
                                           {'S', true, false},
                                           {'a', false, true},
                                           {'A', false, true},
                                           {'p', false, false},
                                           {'P', false, false}}) {
        SCOPED_TRACE(std::string(1, c.letter));
        AlertEntry e{};
        ASSERT_EQ(setAlertPoint(e, c.letter, 1, 1), 0);
        // Comparing "== 0" with the flag tests acceptance and refusal in one line, but leaves the
        // exact refusal code open.
        EXPECT_EQ(setDigitalCondition(e, AlertTurnsOn) == 0, c.digital);
        // Each setter gets a fresh entry, so that a condition stored by an earlier one cannot
        // affect the result.
        AlertEntry f{};
        ASSERT_EQ(setAlertPoint(f, c.letter, 1, 1), 0);
        EXPECT_EQ(setAnalogCondition(f, AlertChangesBy, 10, AlertUnitPercent) == 0, c.analog);
        AlertEntry g{};
        ASSERT_EQ(setAlertPoint(g, c.letter, 1, 1), 0);
        EXPECT_EQ(setAnalogCondition(g, AlertGoesOver, 10, 5, AlertUnitVolts) == 0, c.analog);
    }
}

TEST(AlertEntryTest, conditions_storeLimitHysteresisAndUnit) {
    AlertEntry d{};
    ASSERT_EQ(setAlertPoint(d, 's', 0, 3), 0);
    ASSERT_EQ(setDigitalCondition(d, AlertChangesState), 0);
    EXPECT_EQ(alertCondition(d), 3);
    // A digital condition has no limit or hysteresis. Both fields are then stored as 0xFFFF, which
    // the getters report as -1.
    EXPECT_EQ(alertLimit(d), -1);
    EXPECT_EQ(alertHysteresis(d), -1);
    EXPECT_EQ(d.limit, 0xFFFF);
    EXPECT_EQ(alertUnit(d), 0);
    // Code 4 is outside the digital codes 1 to 3.
    EXPECT_EQ(setDigitalCondition(d, 4), -2);

    AlertEntry over{};
    ASSERT_EQ(setAlertPoint(over, 'a', 2, 1), 0);
    ASSERT_EQ(setAnalogCondition(over, AlertGoesOver, 500, 450, AlertUnitVolts), 0);
    EXPECT_EQ(alertCondition(over), 'Q');
    EXPECT_EQ(alertLimit(over), 500);
    EXPECT_EQ(alertHysteresis(over), 450);
    EXPECT_EQ(alertUnit(over), 2);

    AlertEntry by{};
    ASSERT_EQ(setAlertPoint(by, 'A', 2, 1), 0);
    // A limit of 0 is a real value and reads back as 0, not as none. The overload without a
    // hysteresis leaves that field marked unused, hence -1.
    ASSERT_EQ(setAnalogCondition(by, AlertDecreasesBy, 0, AlertUnitMilliamps), 0);
    EXPECT_EQ(alertLimit(by), 0);
    EXPECT_EQ(alertHysteresis(by), -1);

    // Wrong overload for the code, and values that would read back as "none" or a wrong unit.
    AlertEntry bad{};
    ASSERT_EQ(setAlertPoint(bad, 'a', 2, 1), 0);
    // The overload must fit the code: "goes over" and "goes under" need a hysteresis, the "by"
    // conditions must not have one. A mismatch in either direction gives -2.
    EXPECT_EQ(setAnalogCondition(bad, AlertGoesUnder, 5, AlertUnitVolts), -2);
    EXPECT_EQ(setAnalogCondition(bad, AlertChangesBy, 5, 1, AlertUnitVolts), -2);
    // 0xFFFF is the mark for an unused field, so as a limit it would read back as none. -1 becomes
    // the same bits in a 16-bit field and is refused with the same -4; a hysteresis of 0xFFFF
    // gives -5.
    EXPECT_EQ(setAnalogCondition(bad, AlertChangesBy, 0xFFFF, AlertUnitVolts), -4);
    EXPECT_EQ(setAnalogCondition(bad, AlertChangesBy, -1, AlertUnitVolts), -4);
    EXPECT_EQ(setAnalogCondition(bad, AlertGoesUnder, 5, 0xFFFF, AlertUnitVolts), -5);
    // The last argument of this overload is the unit, so the second 5 is the bad value here, not
    // the limit.
    EXPECT_EQ(setAnalogCondition(bad, AlertChangesBy, 5, 5), -6);
    // The condition is still 0 after the refused calls, so a caller can try again on the same
    // entry without resetting it.
    EXPECT_EQ(alertCondition(bad), 0);
}

TEST(AlertEntryTest, conditionNames_symbolsAndTextsMatchTheirCodes) {
    struct Case {
        int code;
        char symbol;
        const char* text;
    };
    const std::vector<Case> cases = {
        {3, '*', "changes state"}, {1, '1', "turns ON"},       {2, '0', "turns OFF"},
        {'C', '#', "changes by"},  {'A', '+', "increases by"}, {'B', '-', "decreases by"},
        {'Q', '>', "goes over"},   {'R', '<', "goes under"},
    };
    // Each code is checked in both directions, to its symbol and text and back. A new condition
    // needs its place in the four lookups and a row here.
    for (const auto& c : cases) {
        EXPECT_EQ(alertSymbol(c.code), c.symbol);
        EXPECT_EQ(alertConditionOfSymbol(c.symbol), c.code);
        EXPECT_EQ(alertConditionText(c.code), c.text);
        EXPECT_EQ(alertConditionOfText(c.text), c.code);
    }
    // Code 0 is what an entry holds before a condition is set, so it is displayed as '?'. Unknown
    // input gives a marker value, -1 or an empty text, and a caller has to check for it.
    EXPECT_EQ(alertSymbol(0), '?');
    EXPECT_EQ(alertConditionOfSymbol('x'), -1);
    EXPECT_EQ(alertConditionText(99), "");
}

TEST(AlertEntryTest, toNodeOrder_swapsTheSixteenBitFieldsOnly) {
    AlertEntry e{};
    ASSERT_EQ(setAlertPoint(e, 'a', 7, 9), 0);
    ASSERT_EQ(setAnalogCondition(e, AlertGoesUnder, 0x01F4, 0x0102, AlertUnitPercent), 0);
    ASSERT_EQ(setAlertPages(e, 4, 5), 0);
    const auto mem = bytesOf(e);
    // The limit 0x01F4 lies in memory low byte first, so this expectation holds on a little-endian
    // host.
    EXPECT_EQ(mem[4], 0xF4);
    EXPECT_EQ(mem[5], 0x01);

    // The swapped copy is meant for the byte stream. Read as a number on this host, its limit
    // would be 0xF401 instead of 0x01F4.
    const AlertEntry wire = toNodeOrder(e);
    const auto w = bytesOf(wire);
    // The limit at 4 and the hysteresis at 6 now have their high byte first. Letter, card,
    // channel, condition, unit and pages are single bytes and stay as they were.
    const std::vector<unsigned char> expected = {'a', 7, 9, 'R', 0x01, 0xF4, 0x01, 0x02, 0, 0, 0, 0,
                                                 3,   4, 5, 0,   0,    0,    0,    0,    0, 0, 0, 0};
    EXPECT_EQ(w, expected);
    // The swap undoes itself, so one function serves both directions. Calling it once too often
    // silently brings back the host order.
    EXPECT_EQ(toNodeOrder(wire), e);
}

// ---- dialups --------------------------------------------------------------------------------

DialupConnection dial(char ol, int oc, int och, int number, int dn, char dl, int dc, int dch) {
    DialupConnection e;
    // makeDialup checks numbers, not letters: the order test below builds entries with 'x' and 'Q'
    // through this helper and expects 0 for them too.
    EXPECT_EQ(makeDialup(e, ol, oc, och, number, dn, dl, dc, dch), 0);
    return e;
}

TEST(DialupConnectionTest, makeDialup_storesCheckedFieldsOrLeavesAZeroEntry) {
    const DialupConnection ok = dial('a', 1, 2, 3, 254, 'D', 4, 5);
    EXPECT_EQ(ok.dialFlags, DialValid);
    EXPECT_EQ(ok.dialOriginType, 'a');
    EXPECT_EQ(ok.dialOriginCard, 1);
    EXPECT_EQ(ok.dialOriginChannel, 2);
    EXPECT_EQ(ok.dialNumber, 3);
    EXPECT_EQ(ok.dialDestNode, 254);
    EXPECT_EQ(ok.dialDestType, 'D');
    EXPECT_EQ(ok.dialDestCard, 4);
    EXPECT_EQ(ok.dialDestChannel, 5);

    struct Case {
        int oc, och, number, dn, dc, dch, rc;
    };
    // Each row has one value out of range, so its code names the check that caught it: origin
    // card, origin channel, number, destination node, card, channel. Node 255 is refused here as
    // it is for connections.
    for (const Case& c : std::vector<Case>{{256, 0, 1, 1, 0, 0, -1},
                                           {0, -1, 1, 1, 0, 0, -2},
                                           {0, 0, 256, 1, 0, 0, -3},
                                           {0, 0, 1, 255, 0, 0, -4},
                                           {0, 0, 1, 1, 256, 0, -5},
                                           {0, 0, 1, 1, 0, 256, -6}}) {
        DialupConnection e;
        // Filling the entry with 0x77 first proves that a refused call clears it; a zeroed entry
        // would pass even if nothing was written.
        std::memset(static_cast<void*>(&e), 0x77, sizeof e);
        EXPECT_EQ(makeDialup(e, 'd', c.oc, c.och, c.number, c.dn, 'D', c.dc, c.dch), c.rc);
        EXPECT_TRUE(allZero(e)) << c.rc;
    }
}

TEST(DialupConnectionTest, setters_clearValidWhenTheyBreakARuleButStoreAnyway) {
    struct Case {
        const char* name;
        char letter;
        int number;
        // A plain function pointer is enough because the lambdas capture nothing. Adding a capture
        // to one would stop it from converting.
        void (*apply)(DialupConnection&);
        bool valid;
    };
    // A secondary entry must have number 0, no interval and no state change. Limits include their
    // last value: 100 percent, 65534 pulses and an interval of 65535 are still valid, one more is
    // not.
    const std::vector<Case> cases = {
        {"secondary alone", 'd', 0, [](DialupConnection& e) { setDialSecondary(e); }, true},
        {"secondary with interval", 'd', 0,
         [](DialupConnection& e) {
             setDialInterval(e, 5);
             setDialSecondary(e);
         },
         false},
        {"secondary with number", 'd', 3, [](DialupConnection& e) { setDialSecondary(e); }, false},
        {"secondary with state change", 'd', 0,
         [](DialupConnection& e) {
             setDialDigitalStateChange(e);
             setDialSecondary(e);
         },
         false},
        {"interval on secondary", 'd', 0,
         [](DialupConnection& e) {
             // The same conflict as above in the opposite order: each setter has to check what is
             // already there, or the result would depend on which one ran last.
             setDialSecondary(e);
             setDialInterval(e, 5);
         },
         false},
        {"analog 100%", 'a', 1, [](DialupConnection& e) { setDialAnalogStateChange(e, 100); }, true},
        {"analog 101%", 'A', 1, [](DialupConnection& e) { setDialAnalogStateChange(e, 101); }, false},
        {"analog on digital", 'd', 1, [](DialupConnection& e) { setDialAnalogStateChange(e, 5); }, false},
        {"pulse 65534", 'p', 1, [](DialupConnection& e) { setDialPulseStateChange(e, 65534); }, true},
        {"pulse 65535", 'P', 1, [](DialupConnection& e) { setDialPulseStateChange(e, 65535); }, false},
        {"pulse on analog", 'a', 1, [](DialupConnection& e) { setDialPulseStateChange(e, 5); }, false},
        {"digital on status output", 'S', 1, [](DialupConnection& e) { setDialDigitalStateChange(e); }, true},
        {"digital on analog", 'a', 1, [](DialupConnection& e) { setDialDigitalStateChange(e); }, false},
        {"interval 65535", 'd', 1, [](DialupConnection& e) { setDialInterval(e, 65535); }, true},
        {"interval 65536", 'd', 1, [](DialupConnection& e) { setDialInterval(e, 65536); }, false},
        {"pulse rate", 'p', 1, [](DialupConnection& e) { setDialPulseRate(e, 6000, true); }, true},
        {"pulse rate after state change", 'p', 1,
         [](DialupConnection& e) {
             // Pulse rate and state change exclude each other, even though each is valid alone on
             // a pulse point.
             setDialPulseStateChange(e, 5);
             setDialPulseRate(e, 6000, false);
         },
         false},
        {"valid setter after a failed one", 'd', 1,
         [](DialupConnection& e) {
             // Losing validity is permanent for the setters: 70000 is above 65535 and clears it,
             // and the correct call that follows must not bring it back.
             setDialInterval(e, 70000);
             setDialDigitalStateChange(e);
         },
         false},
    };
    for (const auto& c : cases) {
        DialupConnection e = dial(c.letter, 1, 1, c.number, 5, 'D', 1, 1);
        c.apply(e);
        EXPECT_EQ(isDialValid(e), c.valid) << c.name;
    }
}

TEST(DialupConnectionTest, setters_storeTheirFlagsAndValues) {
    DialupConnection a = dial('a', 1, 1, 2, 5, 'A', 1, 1);
    EXPECT_EQ(setDialAnalogStateChange(a, 25), 0);
    EXPECT_EQ(a.dialThreshold, 25);
    EXPECT_TRUE(hasDialStateChange(a));
    EXPECT_TRUE(isDialInPercent(a));

    DialupConnection p = dial('p', 1, 1, 2, 5, 'D', 1, 1);
    setDialAnalogStateChange(p, 50); // breaks the entry, but the flags land all the same
    // The return value covers this call alone. It is 0 although the entry was already broken, so a
    // caller has to ask isDialValid at the end instead of adding up return codes.
    EXPECT_EQ(setDialPulseStateChange(p, 300), 0);
    EXPECT_EQ(p.dialThreshold, 300);
    // The pulse setter has to drop the percent mark left by the analog one, or 300 pulses would be
    // read as 300 percent.
    EXPECT_FALSE(isDialInPercent(p));
    EXPECT_FALSE(isDialValid(p));

    DialupConnection r = dial('p', 1, 1, 2, 5, 'A', 1, 1);
    EXPECT_EQ(setDialInterval(r, 90), 0);
    EXPECT_EQ(setDialPulseRate(r, 6000, true), 0);
    EXPECT_EQ(r.dialInterval, 90);
    EXPECT_EQ(r.dialPulseRate, 6000);
    EXPECT_TRUE(hasDialPulseRate(r));
    EXPECT_TRUE(hasDialOffset4mA(r));
    // Calling it again with false has to remove the offset flag, not just refrain from setting it.
    setDialPulseRate(r, 100, false);
    EXPECT_FALSE(hasDialOffset4mA(r));
    // The interval of 90 is stored by now but has no flag of its own: the flag word holds just
    // validity and pulse rate.
    EXPECT_EQ(r.dialFlags, DialValid | PulseRate);
}

TEST(DialupConnectionTest, dialupOrder_comparesInListOrder) {
    struct Case {
        const char* name;
        DialupConnection a, b;
        // Expected result of comparing a with b: -1, 0, 1, or kDialupUnordered when the two cannot
        // be ranked.
        int order;
    };
    // Built with number 0, because a secondary entry with a number would lose its validity and
    // test the wrong case.
    DialupConnection secondary = dial('d', 1, 1, 0, 3, 'D', 1, 1);
    setDialSecondary(secondary);
    DialupConnection secondary2 = dial('d', 1, 2, 0, 3, 'D', 1, 1);
    setDialSecondary(secondary2);
    DialupConnection invalid = dial('d', 1, 1, 1, 3, 'D', 1, 1);
    // 70000 does not fit the interval's range, which leaves a filled entry without its valid flag.
    setDialInterval(invalid, 70000);

    // The keys in order are destination node, input before output, origin letter as D, A, P, S,
    // origin card, channel, number, then destination letter, card and channel. The early rows give
    // the first entry larger later keys, so a key compared too soon fails. Number 255 must rank
    // above 2, which needs unsigned bytes. Secondaries rank among themselves but not against other
    // entries.
    const std::vector<Case> cases = {
        {"node first", dial('S', 9, 9, 9, 3, 'S', 9, 9), dial('d', 0, 0, 0, 7, 'D', 0, 0), -1},
        {"input before output", dial('d', 1, 1, 1, 3, 'D', 1, 1), dial('D', 1, 1, 1, 3, 'D', 1, 1), -1},
        {"input before output whatever the letter", dial('s', 9, 9, 9, 3, 'D', 1, 1),
         dial('D', 0, 0, 0, 3, 'D', 1, 1), -1},
        {"D before A", dial('d', 9, 9, 9, 3, 'D', 1, 1), dial('a', 0, 0, 0, 3, 'D', 1, 1), -1},
        {"A before P", dial('a', 9, 9, 9, 3, 'D', 1, 1), dial('p', 0, 0, 0, 3, 'D', 1, 1), -1},
        {"P before S", dial('P', 9, 9, 9, 3, 'D', 1, 1), dial('S', 0, 0, 0, 3, 'D', 1, 1), -1},
        {"origin card", dial('d', 2, 0, 0, 3, 'D', 1, 1), dial('d', 1, 9, 9, 3, 'D', 1, 1), 1},
        {"origin channel", dial('d', 1, 2, 0, 3, 'D', 1, 1), dial('d', 1, 3, 0, 3, 'D', 1, 1), -1},
        {"number", dial('d', 1, 1, 255, 3, 'D', 1, 1), dial('d', 1, 1, 2, 3, 'D', 1, 1), 1},
        {"dest letter", dial('d', 1, 1, 1, 3, 'A', 0, 0), dial('d', 1, 1, 1, 3, 'D', 9, 9), 1},
        {"dest card", dial('d', 1, 1, 1, 3, 'D', 0, 9), dial('d', 1, 1, 1, 3, 'D', 1, 0), -1},
        {"dest channel", dial('d', 1, 1, 1, 3, 'D', 1, 2), dial('d', 1, 1, 1, 3, 'D', 1, 1), 1},
        {"same place", dial('d', 1, 1, 1, 3, 'D', 1, 1), dial('d', 1, 1, 1, 3, 'D', 1, 1), 0},
        {"two secondaries", secondary, secondary2, -1},
        {"one secondary", dial('d', 1, 1, 1, 3, 'D', 1, 1), secondary, kDialupUnordered},
        {"invalid", invalid, dial('d', 1, 1, 1, 3, 'D', 1, 1), kDialupUnordered},
        {"zero entries", DialupConnection{}, DialupConnection{}, kDialupUnordered},
        {"unknown origin letter", dial('x', 1, 1, 1, 3, 'D', 1, 1), dial('d', 1, 1, 1, 3, 'D', 1, 1),
         kDialupUnordered},
        {"unknown dest letter", dial('d', 1, 1, 1, 3, 'Q', 1, 1), dial('d', 1, 1, 1, 3, 'D', 1, 1),
         kDialupUnordered},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialupOrder(c.a, c.b), c.order) << c.name;
        // Swapping the arguments flips the sign of a real order. Equal and unordered have no
        // direction, so they must come back unchanged.
        const int reverse = c.order == 0 || c.order == kDialupUnordered ? c.order : -c.order;
        EXPECT_EQ(dialupOrder(c.b, c.a), reverse) << c.name << " (reversed)";
    }
}

TEST(DialupConnectionTest, toNodeOrder_swapsFlagsAndSixteenBitFields) {
    DialupConnection e = dial('p', 1, 2, 3, 4, 'A', 5, 6);
    setDialInterval(e, 0x0102);
    // 0x1770 is 6000, with two different bytes so that a missing swap is seen; the same holds for
    // the interval 0x0102.
    setDialPulseRate(e, 0x1770, true);
    const auto w = bytesOf(toNodeOrder(e));
    // The flags are one 32-bit value, 0x80000018, sent high byte first. The unused threshold
    // follows as two zero bytes, then interval and rate, each high byte first. From the origin
    // letter on there are single bytes, which keep their places: number 3 at 16 and node 4 at 17.
    const std::vector<unsigned char> expected = {0x80, 0, 0, 0x18, 0, 0, 0x01, 0x02, 0x17, 0x70,
                                                 'p',  1, 2, 'A',  5, 6, 3,    4,    0,    0};
    EXPECT_EQ(w, expected);
    // Swapping twice must give the same entry back, so received entries can go through the same
    // function.
    EXPECT_EQ(toNodeOrder(toNodeOrder(e)), e);
}

} // namespace
