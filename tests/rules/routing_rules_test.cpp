// The Routing page's rules: Add with its codes and the box text, and a row pick back into the fields.
#include <gtest/gtest.h>

#include "nodeconf/NodeConfig.h"
#include "nodeconf/RouteOps.h"
#include "rules/RoutingRules.h"

using olk::nodeconf::RoutingList;
using olk::rules::RouteFields;

namespace {

// Leaves telephone at its default, which these cases rely on being off. As a repeater, "0" stands
// for a direct route and "255" for a failing one.
RouteFields radio(const char* destination, const char* repeater) {
    RouteFields f;
    f.destination = destination;
    f.repeater = repeater;
    return f;
}

// page picks the telephone number, and 0 means that none is chosen. With leasedLine set the row
// shows "!E" and no page, even when a page is given.
RouteFields telephone(const char* destination, int page, bool leasedLine) {
    RouteFields f;
    f.destination = destination;
    f.telephone = true;
    f.numberPage = page;
    f.leasedLine = leasedLine;
    f.repeater = "junk that a telephone route never reads";
    return f;
}

} // namespace

TEST(RoutingRules, add_buildsTheEntryOrNamesBothCodes) {
    struct Case {
        RouteFields f;
        int build;
        const char* rowText; // nullptr: refused
    };
    // The rows contain the exact tabs, because the column positions are part of the text. 255 is
    // refused as a destination but accepted as a repeater, where 256 is the first value refused.
    // Six digits are reported as too long before the value counts. 4294967303 is 2^32 + 7 and
    // would wrap to the valid node 7 in 32 bits.
    const Case cases[] = {
        {radio("0", "0"), 0, "\t\t[Any]\t\t\t\t\t\t\t\t[Direct]\t\t\t\t\t"},
        {radio("0", "255"), 0, "\t\t[Any]\t\t\t\t\t\t\t\t[FAIL]\t\t\t\t\t"},
        {radio("7", "12"), 0, "\t\t7\t\t\t\t\t\t\t!N\t12\t\t\t\t\t"},
        {telephone("7", 3, false), 0, "\t\t7\t\t\t\t\t\t\t!T\t3\t\t\t\t\t"},
        {telephone("7", 3, true), 0, "\t\t7\t\t\t\t\t\t\t!E\t\t\t\t\t\t"},
        {radio("255", "0"), -10, nullptr},
        {radio("", "0"), -2, nullptr},
        {radio("123456", "0"), -1, nullptr},
        {radio("7", ""), -6, nullptr},
        {radio("7", "123456"), -5, nullptr},
        {radio("7", "256"), -12, nullptr},
        // Far too many digits stay too long rather than wrapping around into a valid node.
        {radio("4294967303", "0"), -1, nullptr},
        {telephone("7", 0, false), -51, nullptr},
    };
    for (const Case& c : cases) {
        RoutingList list;
        const auto r = olk::rules::addRoute(c.f, list);
        EXPECT_EQ(r.buildCode, c.build) << c.f.destination << " " << c.f.repeater;
        // The list code is 0 even for the refused rows: a failed build ends the Add before the
        // list can report anything.
        EXPECT_EQ(r.listCode, 0);
        if (c.rowText) {
            ASSERT_EQ(list.count(), 1) << c.f.destination;
            EXPECT_EQ(list.rowText(0), c.rowText);
            // A successful Add also selects the row it put in.
            EXPECT_EQ(list.selectedIndex(), 0);
        } else {
            EXPECT_EQ(list.count(), 0);
        }
    }
}

TEST(RoutingRules, errorText_keepsTheCodesAndSaysInWordsWhatIsWrong) {
    // The pairs are the build code and then the list code, and the position matters: -51 in the
    // first place means that no telephone number is chosen, in the second that the list refused
    // the row.
    const std::pair<olk::rules::RouteAddResult, const char*> cases[] = {
        {{-1, 0}, "Error -1 0 on parsing Routing Instruction\nThe Destination has more than 5 digits."},
        {{-2, 0}, "Error -2 0 on parsing Routing Instruction\nThe Destination is empty."},
        {{-5, 0}, "Error -5 0 on parsing Routing Instruction\nThe Repeater has more than 5 digits."},
        {{-6, 0}, "Error -6 0 on parsing Routing Instruction\nThe Repeater is empty."},
        {{-10, 0}, "Error -10 0 on parsing Routing Instruction\nThe Destination is greater than 254."},
        {{-12, 0}, "Error -12 0 on parsing Routing Instruction\nThe Repeater is greater than 255."},
        {{-51, 0}, "Error -51 0 on parsing Routing Instruction\nNo Telephone Number is chosen."},
        {{0, -51},
         "Error 0 -51 on parsing Routing Instruction\nThe Routing Table is full, or the row cannot go "
         "there."},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(olk::rules::routeErrorText(result), text);
    // What the Add of destination 999 says.
    RoutingList list;
    // 999 has few enough digits to pass the length check and fails on its value, hence -10 and not
    // -1.
    EXPECT_EQ(olk::rules::routeErrorText(olk::rules::addRoute(radio("999", "2"), list)),
              "Error -10 0 on parsing Routing Instruction\nThe Destination is greater than 254.");
}

TEST(RoutingRules, fullTable_refusesTheRowWithTheListCode) {
    RoutingList list;
    // The same route is added again and again. Unlike connections, equal routes do not replace
    // each other, so they fill the table up.
    for (int k = 0; k < olk::nodeconf::kMaxRoutes; ++k)
        ASSERT_TRUE(olk::rules::addRoute(radio("1", "2"), list).added());
    const auto r = olk::rules::addRoute(radio("1", "2"), list);
    // The entry itself was built without fault, so the refusal shows in the list code alone.
    EXPECT_EQ(r.buildCode, 0);
    EXPECT_EQ(r.listCode, -51);
    EXPECT_EQ(list.count(), olk::nodeconf::kMaxRoutes);
    // rfind with position 0 tests whether the text begins with this line, whatever the explanation
    // after it says.
    EXPECT_EQ(olk::rules::routeErrorText(r).rfind("Error 0 -51 on parsing Routing Instruction\n", 0), 0u);
}

TEST(RoutingRules, rowPick_givesDestinationAndRouting) {
    olk::nodeconf::RouteEntry e = 0;
    olk::nodeconf::makeLineRoute(e, 7, 3);
    auto pick = olk::rules::routeRowPick(e);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->destination, 7);
    EXPECT_TRUE(pick->telephone);
    // value depends on telephone: it is the page of the number for a telephone route and the
    // repeater for a radio route, as with the 12 below.
    EXPECT_EQ(pick->value, 3);

    olk::nodeconf::makeRadioRoute(e, 9, 12);
    pick = olk::rules::routeRowPick(e);
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick->telephone);
    EXPECT_EQ(pick->value, 12);

    // A telephone page beyond the 32 numbers turns to the last one; a leased line to the first.
    pick = olk::rules::routeRowPick(0x800A0A64u);
    // The low byte of this entry is 0x64, or 100, which is brought down to 32 to give a number
    // that can be chosen.
    EXPECT_EQ(pick->value, 32);
    pick = olk::rules::routeRowPick(0x80070700u);
    // Here the low byte is 0, below the first page, and is raised to 1.
    EXPECT_EQ(pick->value, 1);
    // A range of destinations (from a node) leaves both fields empty.
    EXPECT_FALSE(olk::rules::routeRowPick(0x000A0C00u));
}
