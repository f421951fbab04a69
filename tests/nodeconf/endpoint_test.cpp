// Endpoint notation: reading numbers, parsing endpoint text with and without ranges, and display forms.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nodeconf/Endpoint.h"

using namespace olk::nodeconf;

namespace {

// The position goes in by reference and ends on the first character that is not a digit. Without a
// digit at the start the result is -1 and the position stays, as for "5" read from 1. Fourteen
// nines overflow an int, so the value stops at INT_MAX, yet the position still moves past them to
// 14.
TEST(ReadNumberTest, digitRuns_areReadAndPassed) {
    struct Case {
        std::string text;
        std::size_t start;
        int value;
        std::size_t end;
    };
    const std::vector<Case> cases = {
        {"123abc", 0, 123, 3},
        {"D12.3", 1, 12, 3},
        {"x1", 0, -1, 0},
        {"", 0, -1, 0},
        {"007", 0, 7, 3},
        {"5", 1, -1, 1},
        {"99999999999999", 0, INT_MAX, 14},
    };
    for (const auto& c : cases) {
        std::size_t pos = c.start;
        EXPECT_EQ(readNumber(c.text, pos), c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}

struct ParseCase {
    std::string text;
    int rangeIn; // -1: no range count passed
    int rc;
    // -1 means the text names no node.
    int node;
    char letter;
    int card;
    int channel;
    int rangeOut;
};

// A range is accepted when a count above 1 comes in: "D1.2-5" with 16 gives 5 - 2 + 1 = 4, while a
// null pointer or a count of 1 gives -102. The incoming 16 is no upper limit, as the INT_MAX row
// shows.
TEST(ParseEndpointTest, texts_giveEndpointOrTheFailingStep) {
    const std::vector<ParseCase> cases = {
        {" d1.2", -1, 0, -1, 'd', 1, 2, 0},
        {"\t\r\n d1.2", -1, 0, -1, 'd', 1, 2, 0},
        {"12D3.4", -1, 0, 12, 'D', 3, 4, 0},
        {"12:D3.4", -1, 0, 12, 'D', 3, 4, 0},
        {"12-D3.4", -1, 0, 12, 'D', 3, 4, 0},
        {"a0.0", -1, 0, -1, 'a', 0, 0, 0},
        {"S255.255", -1, 0, -1, 'S', 255, 255, 0},
        {"P1-5", -1, 0, -1, 'P', 1, 5, 0}, // any punctuation separates card and channel
        {"p1/:;7", -1, 0, -1, 'p', 1, 7, 0},
        {"D1.2", 16, 0, -1, 'D', 1, 2, 1}, // no range given: count 1
        {"D1.2-5", 16, 0, -1, 'D', 1, 2, 4},
        {"D1.2-2", 16, 0, -1, 'D', 1, 2, 1},
        {"D1-2-5", 16, 0, -1, 'D', 1, 2, 4},
        {"D1.0-99999999999", 16, 0, -1, 'D', 1, 0, INT_MAX}, // a huge range saturates, never wraps
        {"300D999.1000", -1, 0, 300, 'D', 999, 1000, 0},     // ranges are the callers' checks
        {"12 D3.4", -1, -3, 12, 0, 0, 0, 0},
        {"", -1, -2, -1, 0, 0, 0, 0},
        {"   ", -1, -2, -1, 0, 0, 0, 0},
        {"12", -1, -2, 12, 0, 0, 0, 0},
        {"X1.2", -1, -3, -1, 0, 0, 0, 0},
        {"D.1", -1, -4, -1, 'D', 0, 0, 0},
        {"D1", -1, -5, -1, 'D', 1, 0, 0},
        {"D1.", -1, -5, -1, 'D', 1, 0, 0},
        {"D1.x", -1, -6, -1, 'D', 1, 0, 0},
        {"D1 2", -1, -6, -1, 'D', 1, 0, 0},
        {"D1.2 ", -1, -101, -1, 'D', 1, 2, 0}, // trailing space is not accepted
        {"D1.2x", 16, -101, -1, 'D', 1, 2, 0},
        {"D1.2-5", -1, -102, -1, 'D', 1, 2, 0},
        {"D1.2-5", 1, -102, -1, 'D', 1, 2, 0},
        {"D1.2-", 16, -103, -1, 'D', 1, 2, 0},
        {"D1.2-1", 16, -104, -1, 'D', 1, 2, 0},
        {"D1.2-5x", 16, -105, -1, 'D', 1, 2, 0},
        {"D1.2-5 ", 16, -105, -1, 'D', 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.text + '"');
        Endpoint e;
        int range = c.rangeIn;
        const int rc = parseEndpoint(c.text, e, c.rangeIn < 0 ? nullptr : &range);
        ASSERT_EQ(rc, c.rc);
        // The node is compared on failure too: "12" ends with -2 but has already stored node 12.
        EXPECT_EQ(e.node, c.node);
        if (c.letter != 0) {
            EXPECT_EQ(e.letter, c.letter);
        }
        // Card and channel in the failing rows are not compared, so changing them there tests
        // nothing.
        if (rc != 0) continue;
        EXPECT_EQ(e.card, c.card);
        EXPECT_EQ(e.channel, c.channel);
        if (c.rangeIn >= 0) {
            EXPECT_EQ(range, c.rangeOut);
        }
    }
}

// The end 1 lies below the start 2, which gives -104, and the caller's 8 must survive.
TEST(ParseEndpointTest, failure_leavesRangeCountAlone) {
    int range = 8;
    int node = 0, card = 0, channel = 0;
    char letter = 0;
    EXPECT_EQ(parseEndpoint("D1.2-1", node, letter, card, channel, &range), -104);
    EXPECT_EQ(range, 8);
}

TEST(FormatEndpointTest, displayForms_showLettersInUpperCase) {
    EXPECT_EQ(formatEndpoint('d', 1, 2), "D1.2");
    EXPECT_EQ(formatEndpoint('S', 0, 255), "S0.255");
    EXPECT_EQ(formatEndpoint(7, 'a', 1, 2), "7A1.2");
    EXPECT_EQ(formatCardRange('d', 1, 8), "D1.1-8");
    // Node 0 and node -1 both print without a prefix, so the text cannot tell them apart.
    EXPECT_EQ(formatEndpoint(Endpoint{0, 'p', 3, 4}), "P3.4");
    EXPECT_EQ(formatEndpoint(Endpoint{-1, 'p', 3, 4}), "P3.4");
    EXPECT_EQ(formatEndpoint(Endpoint{12, 'D', 3, 4}), "12D3.4");
}

// The samples use upper case letters and -1 for no node, because formatting raises the letter and
// a missing prefix parses as -1. A sample with 'd' or node 0 would not compare equal.
TEST(FormatEndpointTest, formattedText_parsesBack) {
    for (const Endpoint& e :
         {Endpoint{12, 'D', 3, 4}, Endpoint{-1, 'A', 0, 0}, Endpoint{254, 'P', 255, 255}}) {
        Endpoint back;
        ASSERT_EQ(parseEndpoint(formatEndpoint(e), back), 0) << formatEndpoint(e);
        EXPECT_EQ(back, e);
    }
    int range = 64, node = 0, card = 0, channel = 0;
    char letter = 0;
    // The text is "D2.1-16": a card range starts at channel 1, so the count is 16 - 1 + 1 = 16 and
    // replaces the 64.
    ASSERT_EQ(parseEndpoint(formatCardRange('d', 2, 16), node, letter, card, channel, &range), 0);
    EXPECT_EQ(card, 2);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(range, 16);
}

} // namespace
