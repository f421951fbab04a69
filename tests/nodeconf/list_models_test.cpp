// The editor's table list models: row texts and read-back, sorted insertion with replacement,
// the selection after removals, counting and removal by kind, and moving alerts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nodeconf/AlertList.h"
#include "nodeconf/AlertOps.h"
#include "nodeconf/ConnectionList.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupList.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/RouteOps.h"
#include "nodeconf/RoutingList.h"

namespace olk::nodeconf {
namespace {

ConnectionEntry conn(char origin, int card, int channel, int node, char dest, int destCard, int destChannel,
                     bool interval = true, bool stateChange = false, unsigned thresholdValue = 255,
                     std::uint8_t modeValue = 0) {
    // The checks here are EXPECT because ASSERT can't be used in a function that returns a value.
    // A failed build is reported, but the entry still goes back to the test. The default threshold
    // 255 and mode 0 are the last and first fields of most expected rows below.
    ConnectionEntry e{};
    EXPECT_EQ(makeConnection(e, 0, origin, card, channel, node, dest, destCard, destChannel), 0);
    setOnInterval(e, interval);
    setStateChange(e, stateChange);
    setThreshold(e, thresholdValue);
    setMode(e, modeValue);
    return e;
}

// The strings are copies, so a snapshot taken before an operation can be compared with the list
// after it.
std::vector<std::string> texts(const ListModel& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.rowText(i));
    return out;
}

// ---- connection list ----

TEST(ConnectionList, rowTexts_followTheRowFormatAndReadBackToTheSameEntry) {
    struct Case {
        ConnectionEntry entry;
        const char* text;
    };
    // The tab-separated fields are mode, origin point, "a", node, destination point, interval
    // mark, state change mark and threshold. The origin letter is printed in upper case, so
    // reading back has to restore the lower case that marks it as an input. State change shows as
    // f for a digital origin on card 0 and as d for the others here. The pulse case shows its mode
    // as 65.
    const Case cases[] = {
        {conn('d', 1, 2, 7, 'D', 1, 1), "0\tD1.2\ta\t7\tD1.1\tc\t-\t255"},
        {conn('d', 0, 4, 0, 'P', 3, 9, false, true), "0\tD0.4\ta\t0\tP3.9\t-\tf\t255"},
        {conn('a', 2, 1, 12, 'A', 2, 3, true, true, 5), "0\tA2.1\ta\t12\tA2.3\tc\td\t5"},
        {conn('p', 1, 1, 3, 'A', 1, 1, true, false, 600, ModePulseRateOffset),
         "65\tP1.1\ta\t3\tA1.1\tc\t-\t600"},
        {conn('s', 255, 255, 254, 'D', 255, 255, false, true), "0\tS255.255\ta\t254\tD255.255\t-\td\t255"},
    };
    for (const Case& c : cases) {
        // A fresh list per case keeps the row at index 0 whatever the sort order.
        ConnectionList list;
        ASSERT_EQ(list.addConnection(c.entry), 0);
        EXPECT_EQ(list.rowText(0), c.text);
        ConnectionEntry back{};
        EXPECT_EQ(list.connectionAt(0, back), 0);
        EXPECT_EQ(back, c.entry) << c.text;
    }
}

// The row text is all that connectionAt has to rebuild an entry from, and no field of it carries
// this value. It therefore reads back as 0, not as 1234.
TEST(ConnectionList, auxValue_isNotKeptByTheRow) {
    ConnectionEntry e = conn('d', 1, 1, 2, 'D', 1, 1);
    setAuxValue(e, 1234);
    ConnectionList list;
    list.addConnection(e);
    ConnectionEntry back{};
    ASSERT_EQ(list.connectionAt(0, back), 0);
    EXPECT_EQ(back.auxValue, 0u);
}

TEST(ConnectionList, entriesTheTableCannotHold_areRefusedWithTheirCode) {
    // Each of the three entries starts as an acceptable one and has a single field changed, so the
    // code returned can be tied to that field: an origin node other than 0, an upper-case origin
    // letter or a lower-case destination letter.
    ConnectionEntry remote = conn('d', 1, 1, 2, 'D', 1, 1);
    remote.originNode = 3;
    ConnectionEntry output = conn('d', 1, 1, 2, 'D', 1, 1);
    output.originType = 'D';
    ConnectionEntry input = conn('d', 1, 1, 2, 'D', 1, 1);
    input.destType = 'd';
    ConnectionList list;
    EXPECT_EQ(list.addConnection(ConnectionEntry{}), -101);
    EXPECT_EQ(list.addConnection(remote), -102);
    EXPECT_EQ(list.addConnection(output), -103);
    EXPECT_EQ(list.addConnection(input), -104);
    // A refused entry must not leave a row behind.
    EXPECT_EQ(list.count(), 0);
}

TEST(ConnectionList, rows_stayInConnectionOrderWhateverTheOrderOfAdding) {
    ConnectionList list;
    list.addConnection(conn('d', 1, 3, 2, 'D', 1, 1));
    list.addConnection(conn('s', 0, 1, 1, 'D', 1, 1));
    list.addConnection(conn('d', 1, 2, 9, 'D', 1, 1));
    list.addConnection(conn('a', 5, 5, 1, 'D', 1, 1));
    // This entry shares D1.3 with the first one, so node 1 against node 2 places it between D1.2
    // and the older D1.3 row.
    EXPECT_EQ(list.addConnection(conn('d', 1, 3, 1, 'D', 1, 1)), 2) << "the index of the new, selected row";
    EXPECT_EQ(list.selectedIndex(), 2);

    EXPECT_EQ(texts(list), (std::vector<std::string>{
                               "0\tA5.5\ta\t1\tD1.1\tc\t-\t255",
                               "0\tD1.2\ta\t9\tD1.1\tc\t-\t255",
                               "0\tD1.3\ta\t1\tD1.1\tc\t-\t255",
                               "0\tD1.3\ta\t2\tD1.1\tc\t-\t255",
                               "0\tS0.1\ta\t1\tD1.1\tc\t-\t255",
                           }));
}

TEST(ConnectionList, sameEndpointsAgain_replaceTheRowWithTheNewConditions) {
    ConnectionList list;
    list.addConnection(conn('d', 1, 1, 7, 'D', 1, 1));
    list.addConnection(conn('d', 1, 2, 7, 'D', 1, 1, true, false));
    list.addConnection(conn('d', 1, 3, 7, 'D', 1, 1));
    // Origin, node and destination identify a connection, while interval and state change do not.
    // The old row had c and no state change; the new one has the reverse, so the conditions are
    // replaced and not merged.
    EXPECT_EQ(list.addConnection(conn('d', 1, 2, 7, 'D', 1, 1, false, true)), 1);

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.rowText(1), "0\tD1.2\ta\t7\tD1.1\t-\td\t255");
    EXPECT_EQ(list.selectedIndex(), 1);
    // The third row was selected by the previous insertion and must lose its selection when the
    // replaced row gains one.
    EXPECT_EQ(list.selectedCount(), 1);
}

// Field 6 of a row is the state change mark. Low power turns d into z and leaves f and a dash
// alone.
TEST(ConnectionList, markLowPower_switchesOnlyTheUndetectableStateChangeRows) {
    ConnectionList list;
    list.addConnection(conn('a', 1, 1, 2, 'A', 1, 1, false, true, 10)); // d
    list.addConnection(conn('d', 0, 1, 2, 'D', 1, 1, false, true));     // f: a low-power node sees it
    list.addConnection(conn('d', 1, 1, 2, 'D', 1, 1, true, false));     // no state change
    // The selection is moved off the first row so that the later check can tell whether marking
    // disturbs it.
    list.select(2);

    list.markLowPower(true);
    EXPECT_EQ(list.rowFields(0)[6], "z");
    EXPECT_EQ(list.rowFields(1)[6], "f");
    EXPECT_EQ(list.rowFields(2)[6], "-");
    EXPECT_EQ(list.selectedIndex(), 2);
    ConnectionEntry back{};
    // Reading back must accept z as well as d, otherwise saving a list in low-power mode would
    // lose the state change condition.
    ASSERT_EQ(list.connectionAt(0, back), 0);
    EXPECT_TRUE(hasStateChange(back)) << "the marking is only for the eye";

    // Rows added while low power is on carry the mark at once, without another markLowPower.
    list.addConnection(conn('p', 2, 1, 2, 'D', 1, 1, false, true, 3));
    // Sorted insertion decides where the new row lands, so the test finds it through the selection
    // instead of a fixed index.
    EXPECT_EQ(list.rowFields(list.selectedIndex())[6], "z");
    list.addConnection(conn('d', 0, 2, 2, 'D', 1, 1, false, true));
    EXPECT_EQ(list.rowFields(list.selectedIndex())[6], "f");

    // Switching off has to restore the existing marks and also reset the mode that later
    // insertions use, which the A3.1 row below checks.
    list.markLowPower(false);
    EXPECT_EQ(list.rowFields(0)[6], "d");
    list.addConnection(conn('a', 3, 1, 2, 'A', 1, 1, false, true, 10));
    EXPECT_EQ(list.rowFields(list.selectedIndex())[6], "d");
}

// After a removal the selection keeps its index if a row moved up into it, otherwise it steps back
// by one. An emptied list reports -1, so repeated calls delete row after row without a new
// selection.
TEST(ConnectionList, removeSelected_selectsTheRowThatTookItsPlaceOrTheNewLast) {
    ConnectionList list;
    for (int ch = 1; ch <= 3; ++ch)
        list.addConnection(conn('d', 1, ch, 2, 'D', 1, 1));
    list.select(1);
    list.removeSelected();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(list.rowFields(1)[1], "D1.3");

    list.removeSelected();
    EXPECT_EQ(list.selectedIndex(), 0) << "the last row went: the new last row is selected";
    list.removeSelected();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);

    list.removeSelected(); // nothing selected, nothing happens
    EXPECT_EQ(list.count(), 0);
}

// The two codes tell a negative index from one past the end; with a single row, 1 is already past
// the end. Neither failure may leave something in the output that passes for a valid entry.
TEST(ConnectionList, connectionAtOutsideTheRows_fails) {
    ConnectionList list;
    list.addConnection(conn('d', 1, 1, 2, 'D', 1, 1));
    ConnectionEntry e{};
    EXPECT_EQ(list.connectionAt(-1, e), -1);
    EXPECT_EQ(list.connectionAt(1, e), -2);
    EXPECT_FALSE(isValid(e));
}

// An insertion may notify more than once, for instance for the row and for its selection, so the
// checks ask for an increase and not for an exact count.
TEST(ConnectionList, changes_moveTheVersionAndCallTheView) {
    ConnectionList list;
    int calls = 0;
    list.setChangeCallback([&] { ++calls; });
    const auto before = list.version();
    list.addConnection(conn('d', 1, 1, 2, 'D', 1, 1));
    EXPECT_GT(list.version(), before);
    EXPECT_GT(calls, 0);
}

// ---- routing list ----

TEST(RoutingList, rowTexts_showDestinationRangeRoutingAndMetric) {
    struct Case {
        RouteEntry entry;
        std::string text;
    };
    // Unused fields still contribute their tabs. A plain destination and a range both have eight
    // tabs between the first node number and the routing text, so the columns line up.
    const std::string noRange = "\t\t\t\t";
    const std::string noMetric = "\t\t\t\t";
    // Reading the hex digits in pairs from the left, the second and third pairs are the first and
    // last destination node: 14 and 19 are 20 and 25. Two equal nodes print as one, and two zeros
    // as [Any]. The last pair is the route: without the top bit, 00 is [Direct], FF is [FAIL] and
    // 17 is node 23. With the top bit, 00 prints !E and 03 prints !T with 3. A first pair of 03
    // shows metric 2.
    const Case cases[] = {
        {0x00070700, "\t\t7\t" + noRange + "\t\t\t[Direct]\t" + noMetric},
        {0x00141900, "\t\t20\t\t..\t\t25\t\t\t\t[Direct]\t" + noMetric},
        {0x03050500, "\t\t5\t" + noRange + "\t\t\t[Direct]\t\t\t\t2\t"},
        {0x800A0A03, "\t\t10\t" + noRange + "\t\t!T\t3\t" + noMetric},
        {0x80000000, "\t\t[Any]\t" + noRange + "\t\t!E\t\t" + noMetric},
        {0x000000FF, "\t\t[Any]\t" + noRange + "\t\t\t[FAIL]\t" + noMetric},
        {0x00090917, "\t\t9\t" + noRange + "\t\t!N\t23\t" + noMetric},
    };
    for (const Case& c : cases) {
        RoutingList list;
        ASSERT_EQ(list.addRoute(c.entry), 0);
        EXPECT_EQ(list.rowText(0), c.text) << std::hex << c.entry;
        RouteEntry back = 0;
        EXPECT_EQ(list.routeAt(0, back), 0);
        EXPECT_EQ(back, c.entry);
        // With a single row in the list, hasMetric must agree with that row's own metric.
        EXPECT_EQ(list.hasMetric(), routeMetric(c.entry) != 0);
    }
}

// Unlike connections, routes are not sorted, so their order is the user's to decide. addRoute
// returns 0 on success and not an index, which is why the position is checked through the
// selection.
TEST(RoutingList, rows_keepTheOrderOfAddingAndAPositionInsertsThere) {
    RoutingList list;
    list.addRoute(0x00090900);
    list.addRoute(0x00010100);
    EXPECT_EQ(list.addRoute(0x00050500, 1), 0);
    EXPECT_EQ(list.selectedIndex(), 1);
    // With three rows, position 4 would leave a gap. Both refused positions must leave the count
    // at three.
    EXPECT_EQ(list.addRoute(0x00060600, 4), -51);
    EXPECT_EQ(list.addRoute(0x00060600, -2), -51);
    const RouteEntry expected[] = {0x00090900, 0x00050500, 0x00010100};
    ASSERT_EQ(list.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.itemData(i), expected[i]);
    RouteEntry e = 0;
    EXPECT_EQ(list.routeAt(-1, e), -1);
    EXPECT_EQ(list.routeAt(3, e), -2);
}

TEST(RoutingList, countAndRemoveByKind_touchOnlyThatKind) {
    RoutingList list;
    // The top bit and the last byte decide the kind. Without the bit a route is radio; with it, a
    // nonzero last byte means telephone and zero means leased line. The six rows hold two of each,
    // interleaved so that a removal has to skip over rows it keeps.
    const RouteEntry rows[] = {0x00010100, 0x80020203, 0x80030300, 0x00040405, 0x80050501, 0x80060600};
    for (RouteEntry r : rows)
        list.addRoute(r);
    EXPECT_EQ(list.countRoutes(0), 6);
    EXPECT_EQ(list.countRoutes(RouteRadio), 2);
    EXPECT_EQ(list.countRoutes(RouteTelephone), 2);
    EXPECT_EQ(list.countRoutes(RouteLeasedLine), 2);

    // The return value is the number of rows removed. Neighbouring rows shift up during the
    // removal, so the survivors and their order are compared one by one.
    EXPECT_EQ(list.removeRoutes(RouteTelephone), 2);
    const RouteEntry left[] = {0x00010100, 0x80030300, 0x00040405, 0x80060600};
    ASSERT_EQ(list.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.itemData(i), left[i]);
    // Kind 0 stands for all routes, here as in countRoutes.
    EXPECT_EQ(list.removeRoutes(0), 4);
    EXPECT_EQ(list.count(), 0);
}

TEST(RoutingList, selectedRoute_onlyWithExactlyOneRowSelected) {
    RoutingList list;
    list.addRoute(0x00010100);
    list.addRoute(0x00020200);
    RouteEntry e = 0;
    // Adding a route selects it alone, so the second route is the selected one.
    EXPECT_TRUE(list.selectedRoute(e));
    EXPECT_EQ(e, 0x00020200u);
    // This adds a second selected row instead of moving the selection, and two selected rows are
    // as useless to selectedRoute as none.
    list.setRowSelected(0, true);
    EXPECT_FALSE(list.selectedRoute(e));
    list.clearSelection();
    EXPECT_FALSE(list.selectedRoute(e));
}

// ---- alert list ----

AlertEntry digitalAlert(char letter, int card, int channel, int condition, int message, int number) {
    // The entry starts zeroed and is built in three steps: point, condition, pages. Each step
    // reports 0 when it accepts its values.
    AlertEntry e{};
    EXPECT_EQ(setAlertPoint(e, letter, card, channel), 0);
    EXPECT_EQ(setDigitalCondition(e, condition), 0);
    EXPECT_EQ(setAlertPages(e, message, number), 0);
    return e;
}

AlertEntry analogAlert(char letter, int condition, int limit, int hysteresis, int unit) {
    AlertEntry e{};
    EXPECT_EQ(setAlertPoint(e, letter, 1, 2), 0);
    // A negative hysteresis picks the overload without one. Zero could not serve as that signal,
    // because it is a possible hysteresis value.
    const int built = hysteresis < 0 ? setAnalogCondition(e, condition, limit, unit)
                                     : setAnalogCondition(e, condition, limit, hysteresis, unit);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(setAlertPages(e, 3, 4), 0);
    return e;
}

TEST(AlertList, rowTexts_followTheRowFormatAndReadBackToTheSameAlert) {
    struct Case {
        AlertEntry entry;
        const char* text;
    };
    // The fields are point letter, card with a trailing point, channel, condition symbol, limit,
    // unit, hysteresis mark, hysteresis, message page, separator and number page. Limits stay in
    // their scaled form, so 1250 is printed and not 12.50. Digital alerts leave the four fields
    // after the symbol empty, whereas an analog limit of zero is written as 0; that difference
    // must survive reading back.
    const Case cases[] = {
        {analogAlert('a', AlertChangesBy, 150, -1, 1), "a\t1.\t2\t#\t150\tmA\t\t\t3\t!\t4"},
        {analogAlert('A', AlertGoesOver, 1250, 1200, 1), "A\t1.\t2\t>\t1250\tmA\t|\t1200\t3\t!\t4"},
        {analogAlert('a', AlertGoesUnder, 0, 25, 2), "a\t1.\t2\t<\t0\tV\t|\t25\t3\t!\t4"},
        {analogAlert('a', AlertIncreasesBy, 10000, -1, 3), "a\t1.\t2\t+\t10000\t%\t\t\t3\t!\t4"},
        {analogAlert('A', AlertDecreasesBy, 4095, -1, 4), "A\t1.\t2\t-\t4095\t/4096\t\t\t3\t!\t4"},
        {digitalAlert('d', 0, 5, AlertTurnsOn, 1, 2), "d\t0.\t5\t1\t\t\t\t\t1\t!\t2"},
        {digitalAlert('S', 255, 255, AlertTurnsOff, 32, 32), "S\t255.\t255\t0\t\t\t\t\t32\t!\t32"},
        {digitalAlert('D', 3, 1, AlertChangesState, 7, 9), "D\t3.\t1\t*\t\t\t\t\t7\t!\t9"},
    };
    for (const Case& c : cases) {
        AlertList list;
        ASSERT_EQ(list.addAlert(c.entry), 0);
        EXPECT_EQ(list.rowText(0), c.text);
        AlertEntry back{};
        // alertAt counts alerts from 1, while rowText counts rows from 0, so both calls address
        // the same row.
        EXPECT_EQ(list.alertAt(1, back), 0) << c.text;
        EXPECT_EQ(back, c.entry) << c.text;
    }
}

TEST(AlertList, the33rdAlert_isRefusedWithTheCodeNamingTheMaximum) {
    AlertList list;
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(list.addAlert(digitalAlert('d', 1, 1 + i, AlertTurnsOn, 1, 1)), i);
    const ErrorCode full = list.addAlert(digitalAlert('d', 2, 1, AlertTurnsOn, 1, 1));
    // The maximum travels as the index part of the code: 32 * 65536 + 4251 = 2101403, negated.
    // That is how errorText can put the 32 into its message.
    EXPECT_EQ(full, -(32 * 65536 + 4251));
    EXPECT_EQ(errorText(full),
              "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of 32");
    EXPECT_EQ(list.count(), 32);
    EXPECT_EQ(list.selectedIndex(), 31);
}

// Rows as a damaged or hand-made list would hold them.
class RawAlertList : public AlertList {
  public:
    // The text goes in without the checks of addAlert, so alertAt has to cope with it alone.
    void addRaw(const std::string& text) { insertRow(count(), Row{text, 0, false}); }
};

TEST(AlertList, unreadableRows_failAtTheirStep) {
    struct Case {
        const char* text;
        int code;
    };
    // The codes follow the order in which a row is taken apart, so changing the order of the
    // checks would change which code a doubly damaged row gets. Pages must be 1 to 32, and both
    // ends are tested from outside. Each row has one defect, which ties the code to its field. The
    // unit text fails in two ways: one code for the overlong word and another for the short but
    // unknown kV.
    const Case cases[] = {
        {"d\t1\t2\t1\t\t\t\t\t1\t!\t2", -5},         // card without its point
        {"d\t1.\t2\t1", -6},                         // no limit field
        {"a\t1.\t2\t#\tx\tmA\t\t\t1\t!\t2", -7},     // limit not a number
        {"a\t1.\t2\t#\t-5\tmA\t\t\t1\t!\t2", -8},    // negative limit
        {"a\t1.\t2\t#\t5\tmA", -9},                  // no hysteresis mark field
        {"a\t1.\t2\t>\t5\tmA\t||\t1\t1\t!\t2", -10}, // mark of two characters
        {"a\t1.\t2\t>\t5\tmA\t/\t1\t1\t!\t2", -11},  // wrong mark
        {"a\t1.\t2\t>\t5\tmA\t|\ty\t1\t!\t2", -13},  // hysteresis not a number
        {"a\t1.\t2\t>\t5\tmA\t|\t-1\t1\t!\t2", -14}, // negative hysteresis
        {"a\t1.\t2\t>\t\tmA\t|\t1\t1\t!\t2", -15},   // hysteresis without a limit
        {"a\t1.\t2\t#\t5\tmA\t\t\tm\t!\t2", -16},    // message page not a number
        {"a\t1.\t2\t#\t5\tmA\t\t\t1\t!", -17},       // number page missing
        {"a\t1.\t2\t#\t5\tmA\t\t\t1\t?\t2", -18},    // wrong separator
        {"a\t1.\t2\t#\t5\tmA\t\t\t0\t!\t2", -19},    // page 0
        {"a\t1.\t2\t#\t5\tmA\t\t\t33\t!\t2", -19},   // page beyond the tables
        {"a\t1.\t2\t#\t5\tmilliampere\t\t\t1\t!\t2", -21},
        {"a\t1.\t2\t#\t5\tkV\t\t\t1\t!\t2", -22},
        {"a\t1.\t2\t~\t5\tmA\t\t\t1\t!\t2", -23}, // unknown symbol
        {"p\t1.\t2\t1\t\t\t\t\t1\t!\t2", -23},    // pulse points carry no alerts
    };
    for (const Case& c : cases) {
        RawAlertList list;
        list.addRaw(c.text);
        AlertEntry e{};
        // The x is planted so that the comparison below proves the output was reset, not merely
        // left untouched.
        e.pointType = 'x';
        EXPECT_EQ(list.alertAt(1, e), c.code) << c.text;
        EXPECT_EQ(e, AlertEntry{}) << "a failed read leaves no half-built alert";
    }
    RawAlertList list;
    // This row has 129 characters and no tab, and it is refused with -3 instead of a code for a
    // missing field.
    list.addRaw(std::string(129, 'a'));
    AlertEntry e{};
    EXPECT_EQ(list.alertAt(1, e), -3);
    EXPECT_EQ(list.alertAt(0, e), -2);
    EXPECT_EQ(list.alertAt(2, e), -2);
}

TEST(AlertList, moving_keepsTheSelectionOnTheMovedAlertAndStopsAtTheEnds) {
    AlertList list;
    for (int i = 1; i <= 3; ++i)
        list.addAlert(digitalAlert('d', 1, i, AlertTurnsOn, i, i));
    const auto original = texts(list);

    list.select(0);
    // The first row can't go up and the last can't go down. Both calls must leave the order alone
    // and must not wrap around.
    list.moveAlertUp();
    EXPECT_EQ(texts(list), original);
    list.select(2);
    list.moveAlertDown();
    EXPECT_EQ(texts(list), original);

    // Row 2 trades places with row 1 and the selection follows it, so the next call moves the same
    // alert further up.
    list.moveAlertUp();
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(texts(list), (std::vector<std::string>{original[0], original[2], original[1]}));
    list.moveAlertUp();
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.rowText(0), original[2]);
    list.moveAlertDown();
    EXPECT_EQ(list.selectedIndex(), 1);

    // Without a selection there is no alert to move, and the call must change nothing.
    list.clearSelection();
    const auto before = texts(list);
    list.moveAlertDown();
    EXPECT_EQ(texts(list), before);
}

// ---- dialup list ----

DialupConnection dialup(char origin, int card, int channel, int number, int node, char dest, int destCard,
                        int destChannel, bool secondary = false) {
    // A secondary entry is marked as such and gets no interval, since having both makes it
    // invalid. A primary one gets an interval of 30.
    DialupConnection e{};
    EXPECT_EQ(makeDialup(e, origin, card, channel, number, node, dest, destCard, destChannel), 0);
    EXPECT_EQ(secondary ? setDialSecondary(e) : setDialInterval(e, 30), 0);
    return e;
}

std::vector<int> destNodes(const DialupList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i) {
        DialupConnection e{};
        // dialupAt reports success with 1, unlike connectionAt and routeAt, which return 0.
        EXPECT_EQ(list.dialupAt(i, e), 1);
        out.push_back(e.dialDestNode);
    }
    return out;
}

TEST(DialupList, primaryConnections_areKeptInDialupOrder) {
    // The three entries differ in their destination node alone, so that number decides the order:
    // 7, 3, 5 becomes 3, 5, 7.
    DialupList list;
    EXPECT_EQ(list.addDialup(dialup('d', 1, 1, 1, 7, 'D', 1, 1)), 1);
    EXPECT_EQ(list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1)), 1);
    EXPECT_EQ(list.addDialup(dialup('d', 1, 1, 1, 5, 'D', 1, 1)), 1);
    EXPECT_EQ(destNodes(list), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(list.selectedIndex(), 1);
    // Records keep the slot they were given while the rows are sorted. Node 7 took slot 0, node 3
    // slot 1 and node 5 slot 2, so the middle row reads 2. Anything that reorders rows has to move
    // this number with them.
    EXPECT_EQ(list.rowText(1), "2") << "the row holds the slot number of its record";
}

TEST(DialupList, aSecondaryConnection_joinsTheGroupOfTheSelectedPrimary) {
    DialupList list;
    list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1));
    list.addDialup(dialup('d', 1, 1, 2, 7, 'D', 1, 1));
    // The last insertion left the node 7 row selected, so without this line the secondary entry
    // would join the wrong group.
    list.select(0);
    EXPECT_EQ(list.addDialup(dialup('a', 2, 2, 0, 3, 'A', 1, 1, true)), 1);
    EXPECT_EQ(list.selectedIndex(), 1);
    // With the secondary row selected, the next one goes into the same group.
    EXPECT_EQ(list.addDialup(dialup('a', 2, 3, 0, 3, 'A', 1, 2, true)), 1);
    EXPECT_EQ(list.selectedIndex(), 2);

    DialupConnection e{};
    // Both secondary rows went in behind the first primary, pushing the other primary from row 1
    // to row 3.
    ASSERT_EQ(list.dialupAt(3, e), 1);
    EXPECT_EQ(e.dialDestNode, 7);
    EXPECT_FALSE(isDialSecondary(e));
    EXPECT_EQ(list.count(), 4);
}

TEST(DialupList, refusedEntries_leaveTheListUnchanged) {
    DialupList list;
    EXPECT_EQ(list.addDialup(dialup('a', 2, 2, 0, 3, 'A', 1, 1, true)), -21) << "no primary row to join";
    list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1));
    // Adding the primary selected it, so the selection must be cleared to show that a primary row
    // in the list is not enough.
    list.clearSelection();
    EXPECT_EQ(list.addDialup(dialup('a', 2, 2, 0, 3, 'A', 1, 1, true)), -21) << "nothing selected";
    EXPECT_EQ(list.addDialup(DialupConnection{}), -8);
    // The helper has already set an interval of 30, which remains when the secondary mark is
    // added.
    DialupConnection broken = dialup('d', 1, 1, 1, 3, 'D', 1, 1);
    setDialSecondary(broken); // a secondary with an interval breaks the entry
    EXPECT_EQ(list.addDialup(broken), -8);
    EXPECT_EQ(list.count(), 1);
}

TEST(DialupList, anEntryInTheSamePlace_replacesTheRowAndKeepsTheCount) {
    DialupList list;
    list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1));
    list.addDialup(dialup('d', 1, 1, 1, 5, 'D', 1, 1));
    DialupConnection changed = dialup('d', 1, 1, 1, 3, 'D', 1, 1);
    // The interval is not part of what places an entry, so the changed record meets the old node 3
    // row and takes over its position.
    setDialInterval(changed, 90);
    EXPECT_EQ(list.addDialup(changed), 1);
    EXPECT_EQ(list.count(), 2);
    DialupConnection e{};
    ASSERT_EQ(list.dialupAt(0, e), 1);
    EXPECT_EQ(e.dialInterval, 90);
    EXPECT_EQ(list.selectedIndex(), 0);
}

TEST(DialupList, aFullTable_refusesTheNextEntryAndFreedSlotsAreReused) {
    DialupList list;
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(list.addDialup(dialup('d', k / 64, 1 + k % 64, 1, 9, 'D', 1, 1)), 1) << k;
    EXPECT_EQ(list.addDialup(dialup('d', 3, 1, 1, 9, 'D', 1, 1)), -11);
    list.select(10);
    // An index of -1 means the selected row, here row 10.
    EXPECT_EQ(list.removeDialupAt(-1), 0);
    // The table was full a moment ago, so this succeeds only if the slot of the removed record is
    // found and used again.
    EXPECT_EQ(list.addDialup(dialup('d', 3, 1, 1, 9, 'D', 1, 1)), 1);
    EXPECT_EQ(list.count(), 128);
}

TEST(DialupList, kinds_followTheNumberAndSecondaryRowsTakeTheirPrimarysKind) {
    DialupList list;
    // Number 255 marks a leased line. It is listed before the telephone entry with number 4,
    // because destination node 3 against 8 decides before the numbers do.
    list.addDialup(dialup('d', 1, 1, 255, 3, 'D', 1, 1)); // leased line
    list.select(0);
    list.addDialup(dialup('a', 1, 1, 0, 3, 'A', 1, 1, true));
    list.addDialup(dialup('d', 1, 1, 4, 8, 'D', 1, 1)); // telephone
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.dialupKind(0), 3);
    // The secondary record has number 0, which says nothing about the kind, so the answer has to
    // come from the primary row above it.
    EXPECT_EQ(list.dialupKind(1), 3);
    EXPECT_EQ(list.dialupKind(2), 2);
    EXPECT_EQ(list.countDialups(2), 1);
    EXPECT_EQ(list.countDialups(3), 2);
    EXPECT_EQ(list.countDialups(0), 3);

    // Removing a kind takes the secondary rows along with their primary. If the primary went first
    // and the kind were then looked up again, its secondary would be left without a group.
    EXPECT_EQ(list.removeDialups(3), 2);
    EXPECT_EQ(destNodes(list), (std::vector<int>{8}));
    EXPECT_EQ(list.countDialups(3), 0);
}

TEST(DialupList, readingAndRemovingOutsideTheRows_fail) {
    DialupList list;
    list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1));
    DialupConnection e{};
    // The 77 makes sure that a failed read clears the output instead of leaving old data in it.
    e.dialDestNode = 77;
    EXPECT_EQ(list.dialupAt(1, e), -1);
    EXPECT_EQ(e, DialupConnection{});
    EXPECT_EQ(list.dialupAt(-1, e), -1);
    // An index of 128 exceeds what the table can ever hold and gets its own code, while an index
    // that is merely past the current rows gives -1.
    EXPECT_EQ(list.dialupAt(128, e), -2);
    EXPECT_EQ(list.removeDialupAt(5), -1);
    list.clearSelection();
    // Here -1 asks for the selected row again, and with nothing selected the removal fails and the
    // count stays.
    EXPECT_EQ(list.removeDialupAt(-1), -1);
    EXPECT_EQ(list.count(), 1);
}

// The rule is the same as for removeSelected of the connection list, but the row is named by its
// index.
TEST(DialupList, removeDialupAt_selectsTheRowThatTookItsPlaceOrTheNewLast) {
    DialupList list;
    for (int node : {1, 2, 3})
        list.addDialup(dialup('d', 1, 1, 1, node, 'D', 1, 1));
    EXPECT_EQ(list.removeDialupAt(0), 0);
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(destNodes(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.removeDialupAt(1), 0);
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.removeDialupAt(0), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
}

TEST(DialupList, aCopy_ownsItsRecords) {
    DialupList list;
    list.addDialup(dialup('d', 1, 1, 1, 3, 'D', 1, 1));
    DialupList copy;
    // The assignment must copy the records as well as the rows, because rows hold nothing but slot
    // numbers.
    copy = list;
    copy.clearDialups();
    // After clearing, the new record may take the very slot the original's record has. With shared
    // storage the first list would then read node 9 instead of 3.
    copy.addDialup(dialup('d', 1, 1, 1, 9, 'D', 1, 1));
    EXPECT_EQ(destNodes(list), (std::vector<int>{3}));
    EXPECT_EQ(destNodes(copy), (std::vector<int>{9}));
}

} // namespace
} // namespace olk::nodeconf
