// The network page's field checks and the cross checks between them.
#include <gtest/gtest.h>

#include "nodeconf/NetworkFields.h"

namespace olk::nodeconf {
namespace {

// Pins the result codes of the network page's checks: 0 accepts, a negative number names the rule
// that failed. The field checks turn text into a number handed back through v, with -1 for a field
// that does not apply; the cross checks take such numbers and compare them with one another, so -1
// must keep its meaning there. One v serves many calls, so an expectation on it belongs to the
// call just above.
TEST(NetworkFields, simpleFields_checkInOrder) {
    EXPECT_EQ(checkNetworkName(""), -1601);
    EXPECT_EQ(checkNetworkName("ABCDEF"), -1602);
    EXPECT_EQ(checkNetworkName("AB-C"), -1603);
    EXPECT_EQ(checkNetworkName("ab"), -1603);
    // Ä takes two bytes, so the text has six bytes but five characters; counting bytes would give
    // -1602, as for ABCDEF. The literal is split because B to E are hex digits and would join the
    // \x84 escape.
    EXPECT_EQ(checkNetworkName("\xC3\x84"
                               "BCDE"),
              -1603); // five characters, one not allowed
    EXPECT_EQ(checkNetworkName("NET 1"), 0);

    std::int32_t v = 0;
    EXPECT_EQ(checkNodeNumber("", v), -1001);
    EXPECT_EQ(checkNodeNumber("12345", v), -1002);
    EXPECT_EQ(checkNodeNumber("1a", v), -1003);
    EXPECT_EQ(checkNodeNumber("0", v), -1004);
    EXPECT_EQ(checkNodeNumber("255", v), -1004);
    // Leading zeros are read as decimal and count toward the length: four digits pass, five fail
    // with -1002.
    EXPECT_EQ(checkNodeNumber("0254", v), 0);
    EXPECT_EQ(v, 254);

    EXPECT_EQ(checkChannel("", true, v), -1101);
    EXPECT_EQ(checkChannel("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkChannel("1234", true, v), -1102);
    EXPECT_EQ(checkChannel("6x", true, v), -1103);
    EXPECT_EQ(checkChannel("65", true, v), -1104);
    EXPECT_EQ(checkChannel("64", true, v), 0);

    EXPECT_EQ(checkTransmitPower("", true, v), -1201);
    EXPECT_EQ(checkTransmitPower("1000", true, v), -1202);
    EXPECT_EQ(checkTransmitPower("5W", true, v), -1203);
    EXPECT_EQ(checkTransmitPower("0", true, v), -1204);
    EXPECT_EQ(checkTransmitPower("999", true, v), 0);
    EXPECT_EQ(v, 999);

    EXPECT_EQ(checkMaxRetries("", true, v), -1501);
    EXPECT_EQ(checkMaxRetries("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkMaxRetries("x", true, v), -1503);
    EXPECT_EQ(checkMaxRetries("10", true, v), -1504);
    EXPECT_EQ(checkMaxRetries("9", true, v), 0);

    EXPECT_EQ(checkPreTransmitOnTime("", true, v), -1901);
    EXPECT_EQ(checkPreTransmitOnTime("x", true, v), -1903);
    EXPECT_EQ(checkPreTransmitOnTime("000000", true, v), -1902);
    EXPECT_EQ(checkPreTransmitOnTime("61", true, v), -1904);
    // With the flag false the text is not judged, yet v is still overwritten with -1.
    EXPECT_EQ(checkPreTransmitOnTime("anything", false, v), 0);
    EXPECT_EQ(v, -1);
}

TEST(NetworkFields, intervals_rangeAndMapping) {
    std::int32_t v = 0;
    EXPECT_EQ(checkTransmitInterval("19s", true, v), -1302);
    EXPECT_EQ(checkTransmitInterval("24h", true, v), 0);
    EXPECT_EQ(v, 86400);
    // 24h is 86400 seconds and the largest value accepted; one second more is refused.
    EXPECT_EQ(checkTransmitInterval("24h1s", true, v), -1302);
    EXPECT_EQ(checkTransmitInterval("169h", true, v), -1302);
    EXPECT_EQ(checkTransmitInterval("", true, v), -1301);
    EXPECT_EQ(checkTransmitInterval("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkTransmitInterval("1h1h", true, v), -4391);
    EXPECT_EQ(checkTransmitInterval("1h2s3", true, v), -4401);

    EXPECT_EQ(checkAlarmDelay("90s", true, v), -1407);
    EXPECT_EQ(checkAlarmDelay("48h", true, v), 0);
    EXPECT_EQ(checkAlarmDelay("48h1m", true, v), -1406);
    EXPECT_EQ(checkAlarmDelay("169h", true, v), -1406);
    EXPECT_EQ(checkAlarmDelay("", true, v), -1401);
    EXPECT_EQ(checkAlarmDelay("m", true, v), -4427);
    EXPECT_EQ(checkAlarmDelay("0", true, v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(checkAlarmDelay("junk", false, v), 0);
    EXPECT_EQ(v, -1);
}

TEST(NetworkFields, crossChecks_unsignedComparisons) {
    // Alarm delay 0 skips the twice-the-interval rule.
    EXPECT_EQ(checkAlarmDelayCross(0, 600, 1), 0);
    // The delay must reach 2 * 600 = 1200: 1140 falls short, 1200 passes.
    EXPECT_EQ(checkAlarmDelayCross(1140, 600, 1), -1404);
    EXPECT_EQ(checkAlarmDelayCross(1200, 600, 1), 0);
    // No transmit interval counts as the largest value.
    EXPECT_EQ(checkAlarmDelayCross(1200, -1, -1), -1404);
    EXPECT_EQ(checkAlarmDelayCross(-1, 20, 9), 0);

    EXPECT_EQ(retriesLimit(300), 6u);
    EXPECT_EQ(retriesLimit(480), 9u);
    // An interval of -1 counts as the largest value and still gives 9, the most checkMaxRetries
    // accepts.
    EXPECT_EQ(retriesLimit(-1), 9u);
    // Delay 0 skips the interval rule but not the retries rule: 7 exceeds the 6 allowed at 300.
    EXPECT_EQ(checkAlarmDelayCross(0, 300, 7), -1505);
    EXPECT_EQ(checkAlarmDelayCross(0, 300, 6), 0);
    EXPECT_EQ(checkAlarmDelayCross(0, 300, -1), 0);

    EXPECT_EQ(checkPreTransmitCross(0, -1), 0);
    EXPECT_EQ(checkPreTransmitCross(5, -1), -1905);
    // The time must be strictly shorter than the interval.
    EXPECT_EQ(checkPreTransmitCross(60, 60), -1906);
    EXPECT_EQ(checkPreTransmitCross(59, 60), 0);
    EXPECT_EQ(checkPreTransmitCross(-1, 20), 0);

    EXPECT_EQ(lowPowerConnectionCode(0), 0);
    EXPECT_EQ(lowPowerConnectionCode(1), -1702);
    EXPECT_EQ(lowPowerConnectionCode(2), -1703);
}

} // namespace
} // namespace olk::nodeconf
