// The Connections page's rules: the tree and row picks, and Connect with its checks, codes, ranges and
// the full list.
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/ConnectionOps.h"
#include "nodeconf/ErrorCode.h"
#include "rules/ConnectionRules.h"

using olk::nodeconf::ConnectionEntry;
using olk::nodeconf::ConnectionList;
using olk::rules::ConnectionFields;

namespace {

// Builds the tree's number for one endpoint: a flag in the top bit, the letter in bits 16 to 23,
// the card in bits 8 to 15 and the channel in the low byte. For ('d', 2, 3) that is 0x80640203, as
// 'd' is 0x64. The parts are added, not masked, so a card or channel above 255 would carry into
// its neighbour.
constexpr std::uint32_t endpointNode(char letter, int card, int channel) {
    return 0x80000000u + static_cast<std::uint32_t>(letter) * 65536u +
           static_cast<std::uint32_t>(card) * 256u + static_cast<std::uint32_t>(channel);
}
// Same layout as endpointNode, but with the two top bits set and a channel count in the low byte
// instead of a channel. ('d', 2, 8) becomes 0xC0640208, which the pick reads as channels 1 to 8.
constexpr std::uint32_t groupNode(char letter, int card, int count) {
    return 0xC0000000u + static_cast<std::uint32_t>(letter) * 65536u +
           static_cast<std::uint32_t>(card) * 256u + static_cast<std::uint32_t>(count);
}

// The defaults describe a plain connection: no state change, no threshold, no Max. PPM and no
// offset. A pulse to analog case has to pass maxPpm itself, because an empty one is refused there.
ConnectionFields fields(const char* input, const char* output, bool stateChange = false,
                        const char* threshold = "", const char* maxPpm = "", bool offset = false) {
    ConnectionFields f;
    f.input = input;
    f.output = output;
    f.stateChange = stateChange;
    f.threshold = threshold;
    f.maxPpm = maxPpm;
    f.offset = offset;
    return f;
}

// Gives both ends of a row as "origin>destination", such as "D2.1>5D1.1". The result of
// connectionAt is not looked at, so a caller must first make sure that the row exists.
std::string rowOrigin(const ConnectionList& list, int row) {
    ConnectionEntry e;
    list.connectionAt(row, e);
    return olk::nodeconf::formatEndpoint(olk::nodeconf::originEndpoint(e)) + ">" +
           olk::nodeconf::formatEndpoint(olk::nodeconf::destEndpoint(e));
}

} // namespace

// The case of the letter tells the direction: lower case is an input and gives a text, upper case
// is an output and gives nullopt. The text itself is written in upper case.
TEST(ConnectionRules, treePick_inputsGiveTheInputField) {
    EXPECT_EQ(olk::rules::connectionTreePick(endpointNode('d', 2, 3)), "D2.3");
    // A group turns into a range that starts at channel 1 and ends at the count, in the form that
    // connect takes as an origin.
    EXPECT_EQ(olk::rules::connectionTreePick(groupNode('d', 2, 8)), "D2.1-8");
    EXPECT_EQ(olk::rules::connectionTreePick(groupNode('a', 1, 4)), "A1.1-4");
    EXPECT_EQ(olk::rules::connectionTreePick(endpointNode('D', 2, 3)), std::nullopt); // an output
    EXPECT_EQ(olk::rules::connectionTreePick(groupNode('A', 1, 4)), std::nullopt);
    EXPECT_EQ(olk::rules::connectionTreePick(0), std::nullopt); // a card
}

TEST(ConnectionRules, connectFailures_giveTheirCodeAndText) {
    struct Case {
        ConnectionFields f;
        olk::nodeconf::ErrorCode code;
        const char* text;
    };
    // Shared by the three cases with a number out of range. The text carries the bare code -2999
    // first and then the explanation.
    const char* const kTooLarge =
        "Unknown Error: -2999\nA node, card or channel number of the endpoints is too "
        "large for a Connection: nodes go up to 254, cards and channels up to 255.";
    // The cases run from origin faults through destination faults and number limits to Max. PPM
    // and the thresholds. Several sit one step outside a limit whose last good value the next test
    // accepts: PPM 0 and 6001 against 1 and 6000, percentage 101 against 100. The long numbers are
    // 2^32 + 1 and 2^32 + 100, which 32-bit arithmetic would turn into the valid 1 and 100. A
    // range such as "5D1.1-2" is refused as a destination.
    const Case cases[] = {
        {fields("3D1.1", "D1.1"), olk::nodeconf::kOriginNotLocal, "Origin Endpoint is not local"},
        {fields("D1.1-", "D1.1"), olk::nodeconf::kInvalidOriginRange, "Invalid Origin Endpoint Range"},
        {fields("D1.5-2", "D1.1"), olk::nodeconf::kInvertedOriginRange, "Inverted Origin Endpoint Range"},
        {fields("D1.1x", "D1.1"), olk::nodeconf::kBadlyTerminatedOrigin, "Badly terminated Origin Endpoint"},
        {fields("D1.1-3x", "D1.1"), olk::nodeconf::kBadlyTerminatedOrigin,
         "Badly terminated Origin Endpoint"},
        {fields("", "D1.1"), olk::nodeconf::kInvalidOrigin, "Invalid Origin Endpoint"},
        {fields("X1.1", "D1.1"), olk::nodeconf::kInvalidOrigin, "Invalid Origin Endpoint"},
        {fields("D1.1", "S1.1"), olk::nodeconf::kInvalidDestination, "Invalid Destination Endpoint"},
        {fields("D1.1", "5D1.1-2"), olk::nodeconf::kInvalidDestination, "Invalid Destination Endpoint"},
        {fields("D1.1", ""), olk::nodeconf::kInvalidDestination, "Invalid Destination Endpoint"},
        {fields("D1.1", "300D1.1"), olk::nodeconf::kConnectionNumberTooLarge, kTooLarge},
        {fields("D1.300", "D1.1"), olk::nodeconf::kConnectionNumberTooLarge, kTooLarge},
        {fields("D1.999", "3D1.1"), olk::nodeconf::kConnectionNumberTooLarge, kTooLarge},
        {fields("P1.1", "A1.1", false, "", "6001"), olk::nodeconf::kInvalidMaxPpm, "Invalid Maximum PPM"},
        {fields("P1.1", "A1.1", false, "", "0"), olk::nodeconf::kInvalidMaxPpm, "Invalid Maximum PPM"},
        {fields("P1.1", "A1.1", false, "", ""), olk::nodeconf::kInvalidMaxPpm, "Invalid Maximum PPM"},
        // Far too many digits must not wrap around into a small valid number.
        {fields("P1.1", "A1.1", false, "", "4294967297"), olk::nodeconf::kInvalidMaxPpm,
         "Invalid Maximum PPM"},
        {fields("A1.1", "D1.1", true, ""), olk::nodeconf::kInvalidPercentage, "Invalid Percentage"},
        {fields("A1.1", "D1.1", true, "101"), olk::nodeconf::kInvalidPercentage, "Invalid Percentage"},
        {fields("A1.1", "D1.1", true, "4294967396"), olk::nodeconf::kInvalidPercentage, "Invalid Percentage"},
        {fields("P1.1", "D1.1", true, ""), olk::nodeconf::kInvalidPulseChange,
         "Invalid value for pulse count change threshhold (delta)"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so that a count of 0 below speaks for this case alone.
        ConnectionList list;
        const auto r = olk::rules::connect(c.f, list);
        EXPECT_EQ(r.code, c.code) << c.f.input << " " << c.f.output;
        // The text is looked up from the code that connect returned, so this ties the code and its
        // wording together.
        EXPECT_EQ(olk::nodeconf::connectionErrorText(r.code), c.text) << c.f.input << " " << c.f.output;
        EXPECT_EQ(list.count(), 0) << c.f.input << " " << c.f.output;
        EXPECT_EQ(r.inserted, 0);
    }
    // The caption depends on the code as well: a failed add and a node number fault get different
    // titles.
    EXPECT_EQ(olk::nodeconf::connectionErrorCaption(olk::nodeconf::kUnableToAddConnection), "Add Connection");
    EXPECT_EQ(olk::nodeconf::connectionErrorCaption(olk::nodeconf::kNodeNumberEmpty),
              "Node Configuration Error");
}

// The kinds of origin and destination decide what the threshold means and whether the state change
// box counts, so the expected values differ from the typed ones in several cases.
TEST(ConnectionRules, connectAccepted_buildsTheEntryByOriginKind) {
    struct Case {
        ConnectionFields f;
        bool stateChange;
        std::uint32_t threshold;
        std::uint8_t mode;
    };
    // Pulse to analog stores Max. PPM as the threshold, takes its mode from the offset box and
    // drops the state change, even when it is ticked. An analog origin stores the percentage when
    // state change is on and 255 when it is off. Pulse to digital stores the typed count, or 0
    // when off. A digital origin stores 255 either way. Where the threshold does not apply, "junk"
    // is accepted because it is not checked.
    const Case cases[] = {
        {fields("P1.1", "A1.1", true, "", "6000", false), false, 6000, olk::nodeconf::ModePulseRate},
        {fields("P1.1", "A1.1", false, "", "1", true), false, 1, olk::nodeconf::ModePulseRateOffset},
        {fields("A1.1", "D1.1", true, "0"), true, 0, 0},
        {fields("A1.1", "D1.1", true, "100"), true, 100, 0},
        {fields("A1.1", "D1.1", false, "junk"), false, 255, 0},
        {fields("P1.1", "D1.1", true, "7"), true, 7, 0},
        {fields("P1.1", "D1.1", false, ""), false, 0, 0},
        {fields("D1.1", "5D1.1", true, "junk"), true, 255, 0},
        {fields("s1.1", "d1.1", false), false, 255, 0},
    };
    for (const Case& c : cases) {
        ConnectionList list;
        const auto r = olk::rules::connect(c.f, list);
        // These are ASSERTs because the checks below read an entry that exists only after a
        // successful connect. A failure here ends the whole test, not just this case.
        ASSERT_EQ(r.code, 0) << c.f.input;
        ASSERT_EQ(list.count(), 1);
        ConnectionEntry e;
        ASSERT_EQ(list.connectionAt(0, e), 0);
        EXPECT_EQ(olk::nodeconf::hasStateChange(e), c.stateChange) << c.f.input;
        // Expected for all the origin kinds in the table, although no case asks for it.
        EXPECT_TRUE(olk::nodeconf::hasOnInterval(e));
        EXPECT_EQ(e.threshold, c.threshold) << c.f.input;
        EXPECT_EQ(e.mode, c.mode) << c.f.input;
        // lastRow is a zero-based index, so the first row of an empty list is 0.
        EXPECT_EQ(r.lastRow, 0);
    }
}

TEST(ConnectionRules, connectARange_addsOneRowPerChannel) {
    ConnectionList list;
    // The tree's own text, "D2.1-8", is used as the input, so this also checks that connect
    // understands what a group pick writes.
    const std::string input = *olk::rules::connectionTreePick(groupNode('d', 2, 8));
    // The destination names just its first channel. It is raised in step with the origin, so the
    // eighth row is "D2.8>5D1.8".
    const auto r = olk::rules::connect(fields(input.c_str(), "5D1.1"), list);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.inserted, 8);
    // Must stop the test on a wrong count, since rowOrigin does not check that the row is there.
    ASSERT_EQ(list.count(), 8);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(rowOrigin(list, k), "D2." + std::to_string(k + 1) + ">5D1." + std::to_string(k + 1));
}

TEST(ConnectionRules, connectTheSamePairAgain_replacesTheRow) {
    ConnectionList list;
    ASSERT_EQ(olk::rules::connect(fields("A1.1", "5A1.1", true, "10"), list).code, 0);
    // The same two endpoints with another threshold. The pair identifies the row, so the second
    // call overwrites the entry instead of adding one.
    ASSERT_EQ(olk::rules::connect(fields("A1.1", "5A1.1", true, "20"), list).code, 0);
    ASSERT_EQ(list.count(), 1);
    ConnectionEntry e;
    list.connectionAt(0, e);
    EXPECT_EQ(e.threshold, 20u);
}

TEST(ConnectionRules, rangeThatMeetsAFullList_keepsTheRowsThatWentIn) {
    ConnectionList list;
    // Fills the list to one row below its 192. The destinations must all differ, because a
    // repeated pair would replace a row and the count would fall short. The node changes after 100
    // channels: k = 99 gives "1D1.99", k = 100 gives "2D1.0" and the last, k = 190, gives
    // "2D1.90".
    for (int k = 0; k < 191; ++k) {
        const std::string out = std::to_string(1 + k / 100) + "D1." + std::to_string(k % 100);
        ASSERT_EQ(olk::rules::connect(fields("D9.9", out.c_str()), list).code, 0) << out;
    }
    // Three channels for one free row: the first goes in, the second fails and ends the run. The
    // row that went in is not taken back, so a caller can see an error code together with inserted
    // above 0.
    const auto r = olk::rules::connect(fields("D1.1-3", "7D1.1"), list);
    EXPECT_EQ(r.code, olk::nodeconf::kUnableToAddConnection);
    EXPECT_EQ(olk::nodeconf::connectionErrorText(r.code), "Unable to add Connection");
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(list.count(), 192);

    ConnectionList edge;
    // Here the list has plenty of room and the channel limit stops the range instead, with the
    // same code. 254 and 255 go in, which makes two rows. The end value 256 is not refused
    // beforehand, unlike the single "D1.300" above.
    const auto top = olk::rules::connect(fields("D1.254-256", "D1.1"), edge);
    EXPECT_EQ(top.code, olk::nodeconf::kUnableToAddConnection); // channel 255 cannot be raised
    EXPECT_EQ(top.inserted, 2);
}

TEST(ConnectionRules, rowPick_fillsTheFieldsBack) {
    struct Case {
        ConnectionFields typed;
        ConnectionFields shown;
    };
    // The shown fields differ from the typed ones where the entry does not use a value. An analog
    // row without state change loses its typed 40, and the digital row shows an empty threshold
    // although 255 is stored.
    const Case cases[] = {
        {fields("D1.2", "5D1.3", true), fields("D1.2", "5D1.3", true, "")},
        {fields("A1.1", "A2.2", true, "40"), fields("A1.1", "A2.2", true, "40")},
        {fields("A1.1", "A2.2", false, "40"), fields("A1.1", "A2.2", false, "")},
        {fields("P1.1", "9A1.1", false, "", "120", true), fields("P1.1", "9A1.1", false, "", "120", true)},
        {fields("P1.1", "9A1.1", false, "", "120", false), fields("P1.1", "9A1.1", false, "", "120", false)},
    };
    for (const Case& c : cases) {
        ConnectionList list;
        const auto r = olk::rules::connect(c.typed, list);
        ASSERT_EQ(r.code, 0) << c.typed.input;
        ConnectionEntry e;
        list.connectionAt(0, e);
        // The fields start out wrong on purpose ("x", "y", "z" and the opposite state change), so
        // one that the pick fails to write is noticed. Max. PPM and Offset start with the expected
        // values, because a row that is not pulse to analog does not touch them.
        ConnectionFields back =
            fields("x", "y", !c.shown.stateChange, "z", c.shown.maxPpm.c_str(), c.shown.offset);
        olk::rules::connectionRowPick(e, back);
        EXPECT_EQ(back.input, c.shown.input);
        EXPECT_EQ(back.output, c.shown.output);
        EXPECT_EQ(back.stateChange, c.shown.stateChange);
        EXPECT_EQ(back.threshold, c.shown.threshold) << c.typed.input;
        EXPECT_EQ(back.maxPpm, c.shown.maxPpm);
        EXPECT_EQ(back.offset, c.shown.offset);
    }
    // A row that is not pulse-to-analog leaves Max. PPM and Offset as they were.
    ConnectionList list;
    olk::rules::connect(fields("D1.1", "D1.2"), list);
    ConnectionEntry e;
    list.connectionAt(0, e);
    // 77 and true cannot come from this digital row, so finding them afterwards shows that the
    // pick left them alone.
    ConnectionFields back = fields("", "", false, "", "77", true);
    olk::rules::connectionRowPick(e, back);
    EXPECT_EQ(back.maxPpm, "77");
    EXPECT_TRUE(back.offset);
}
