// When the simulator's sent bytes reach the other end: on time, late at random, or in bursts as a
// USB adapter's latency timer hands them over; and the options that choose it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "sim/DeliverySchedule.h"
#include "sim/SimOptions.h"

namespace olk::sim {
namespace {

// One byte takes 11/9600 s, about 1.146 ms.
constexpr double kByte = 11.0 / 9600.0;

/// Delivery times of `n` bytes due one byte time apart from `start`.
std::vector<double> deliver(DeliverySchedule::Timing timing, double start, int n) {
    // One schedule serves the whole run, because keeping bytes in order depends on what earlier
    // calls returned.
    DeliverySchedule schedule(timing);
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(schedule.deliveryTime(start + i * kByte));
    return out;
}

TEST(DeliverySchedule, everyTiming_neverEarlyNeverOutOfOrderAtMostItsLatenessLate) {
    struct Case {
        DeliverySchedule::Timing timing;
        double mostLate; // seconds
    };
    // Each timing is jitter and then burst period, in milliseconds. The two delays can add up, so
    // {2, 16} may be 18 ms late.
    const Case cases[] = {
        {{0, 0}, 0.0}, {{2, 0}, 0.002}, {{0, 16}, 0.016}, {{0, 1}, 0.001}, {{2, 16}, 0.018}};
    for (const Case& c : cases) {
        const double start = 1000.0003;
        const auto t = deliver(c.timing, start, 400);
        for (int i = 0; i < 400; ++i) {
            const double due = start + i * kByte;
            EXPECT_GE(t[i], due) << "byte " << i << " early";
            // The small allowance absorbs floating-point rounding. The check for early bytes has
            // none, since a byte must not arrive before it is due.
            EXPECT_LE(t[i], due + c.mostLate + 1e-9) << "byte " << i;
            if (i > 0) {
                EXPECT_GE(t[i], t[i - 1]) << "byte " << i << " overtook the one ahead";
            }
        }
    }
}

TEST(DeliverySchedule, jitter_latenessVariesAndLateBytesTakeTheNextAlong) {
    // Jitter of up to 2 ms exceeds the byte time of 1.146 ms, so a late byte can hold up the one
    // after it.
    const auto t = deliver({2, 0}, 50.0, 400);
    int onTime = 0, together = 0;
    double mostLate = 0;
    for (int i = 0; i < 400; ++i) {
        const double late = t[i] - (50.0 + i * kByte);
        mostLate = std::max(mostLate, late);
        onTime += late < 0.0002;
        // Exact equality is intended: a byte that was held up takes over the very time of the byte
        // ahead.
        together += i > 0 && t[i] == t[i - 1];
    }
    EXPECT_GT(mostLate, 0.0015);
    EXPECT_GT(onTime, 0) << "some bytes are (nearly) on time";
    EXPECT_GT(together, 0) << "a byte held up by a later one ahead of it goes with it";
}

TEST(DeliverySchedule, burst_handsBytesOverTogetherOnThePeriod) {
    const auto t = deliver({0, 16}, 7.0001, 100); // about 115 ms of bytes
    int groups = 1;
    for (int i = 1; i < 100; ++i) {
        if (t[i] != t[i - 1]) ++groups;
        // Ticks are counted from time zero, not from the first byte, so the start at 7.0001 does
        // not shift them.
        const double ticks = t[i] / 0.016;
        EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << "byte " << i << " not on a tick";
    }
    // About 115 ms divided by 16 ms is a little over 7 periods; the range allows for partly filled
    // ones at both ends.
    EXPECT_GE(groups, 7);
    EXPECT_LE(groups, 9);
}

TEST(DeliverySchedule, options_parsedInRangeAndRefusedOutside) {
    SimOptions o;
    ASSERT_EQ(SimOptions::parse({"--link", "l", "--pace", "--jitter", "2", "--burst", "16"}, o), "");
    EXPECT_EQ(o.jitterMs, 2);
    EXPECT_EQ(o.burstMs, 16);
    for (const char* bad : {"-1", "1001", "x"}) {
        SimOptions b;
        // parse returns an empty string on success and otherwise a message, which has to name the
        // option at fault.
        EXPECT_NE(SimOptions::parse({"--link", "l", "--burst", bad}, b).find("--burst"), std::string::npos);
        EXPECT_NE(SimOptions::parse({"--link", "l", "--jitter", bad}, b).find("--jitter"), std::string::npos);
    }
}

} // namespace
} // namespace olk::sim
