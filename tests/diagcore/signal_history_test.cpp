// The signal strength history of the radio test: the span it keeps, gaps for cycles without a
// reading, and a clock that goes back.
#include <gtest/gtest.h>

#include "diagcore/SignalHistory.h"

namespace olk::diagcore {
namespace {

TEST(SignalHistory, readingsOlderThanTheSpan_areDropped) {
    SignalHistory h;
    for (int s = 0; s <= 240; s += 10)
        h.add(s, -100 - s / 10);
    ASSERT_FALSE(h.readings().empty());
    EXPECT_EQ(h.readings().front().seconds, 240 - SignalHistory::kSpanSeconds);
    EXPECT_EQ(h.readings().back().dbm, -124);
    int weakest = 0, strongest = 0;
    ASSERT_TRUE(h.range(weakest, strongest));
    EXPECT_EQ(weakest, -124);
    EXPECT_EQ(strongest, -106);
}

TEST(SignalHistory, emptyCycles_leaveOneGapBetweenReadings) {
    SignalHistory h;
    h.addGap(1); // nothing to separate yet
    h.add(2, -110);
    h.addGap(3);
    h.addGap(4);
    h.add(5, -111);
    ASSERT_EQ(h.readings().size(), 3u);
    EXPECT_TRUE(h.readings()[1].gap);
    int weakest = 0, strongest = 0;
    ASSERT_TRUE(h.range(weakest, strongest));
    EXPECT_EQ(weakest, -111);
    EXPECT_EQ(strongest, -110);
    // A gap that reaches the front of the span goes with the readings before it.
    h.add(5 + SignalHistory::kSpanSeconds + 1, -100);
    ASSERT_EQ(h.readings().size(), 1u);
    EXPECT_FALSE(h.readings().front().gap);
}

TEST(SignalHistory, clockGoingBack_startsAfresh) {
    SignalHistory h;
    h.add(100, -110);
    h.add(101, -109);
    h.add(5, -120);
    ASSERT_EQ(h.readings().size(), 1u);
    EXPECT_EQ(h.readings().front().dbm, -120);
    SignalHistory empty;
    int w = 0, s = 0;
    EXPECT_FALSE(empty.range(w, s));
}

} // namespace
} // namespace olk::diagcore
