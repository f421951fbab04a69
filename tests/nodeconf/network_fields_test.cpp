// The network page's field checks and the cross checks between them.
#include <gtest/gtest.h>

#include "nodeconf/NetworkFields.h"

namespace olk::nodeconf {
namespace {

TEST(NetworkFields, simpleFields_checkInOrder) {
    EXPECT_EQ(checkNetworkName(""), kNetworkNameEmpty);
    EXPECT_EQ(checkNetworkName("ABCDEF"), kNetworkNameTooLong);
    EXPECT_EQ(checkNetworkName("AB-C"), kNetworkNameInvalidCharacters);
    EXPECT_EQ(checkNetworkName("ab"), kNetworkNameInvalidCharacters);
    EXPECT_EQ(checkNetworkName("\xC4"
                               "BCDE"),
              kNetworkNameInvalidCharacters); // five characters in the code page, one not allowed
    EXPECT_EQ(checkNetworkName("NET 1"), 0);

    std::int32_t v = 0;
    EXPECT_EQ(checkNodeNumber("", v), kNodeNumberEmpty);
    EXPECT_EQ(checkNodeNumber("12345", v), kNodeNumberTooLong);
    EXPECT_EQ(checkNodeNumber("1a", v), kNodeNumberNotDigits);
    EXPECT_EQ(checkNodeNumber("0", v), kNodeNumberOutOfRange);
    EXPECT_EQ(checkNodeNumber("255", v), kNodeNumberOutOfRange);
    EXPECT_EQ(checkNodeNumber("0254", v), 0);
    EXPECT_EQ(v, 254);

    EXPECT_EQ(checkChannel("", true, v), kChannelEmpty);
    EXPECT_EQ(checkChannel("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkChannel("1234", true, v), kChannelTooLong);
    EXPECT_EQ(checkChannel("6x", true, v), kChannelNotDigits);
    EXPECT_EQ(checkChannel("65", true, v), kChannelOutOfRange);
    EXPECT_EQ(checkChannel("64", true, v), 0);

    EXPECT_EQ(checkTransmitPower("", true, v), kTransmitPowerEmpty);
    EXPECT_EQ(checkTransmitPower("1000", true, v), kTransmitPowerTooLong);
    EXPECT_EQ(checkTransmitPower("5W", true, v), kTransmitPowerNotDigits);
    EXPECT_EQ(checkTransmitPower("0", true, v), kTransmitPowerOutOfRange);
    EXPECT_EQ(checkTransmitPower("999", true, v), 0);
    EXPECT_EQ(v, 999);

    EXPECT_EQ(checkMaxRetries("", true, v), kMaxRetriesEmpty);
    EXPECT_EQ(checkMaxRetries("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkMaxRetries("x", true, v), kMaxRetriesNotDigits);
    EXPECT_EQ(checkMaxRetries("10", true, v), kMaxRetriesOutOfRange);
    EXPECT_EQ(checkMaxRetries("9", true, v), 0);

    EXPECT_EQ(checkPreTransmitOnTime("", true, v), kPreTransmitOnTimeEmpty);
    EXPECT_EQ(checkPreTransmitOnTime("x", true, v), kPreTransmitOnTimeNotDigits);
    EXPECT_EQ(checkPreTransmitOnTime("000000", true, v), kPreTransmitOnTimeTooLong);
    EXPECT_EQ(checkPreTransmitOnTime("61", true, v), kPreTransmitOnTimeOutOfRange);
    EXPECT_EQ(checkPreTransmitOnTime("anything", false, v), 0);
    EXPECT_EQ(v, -1);
}

TEST(NetworkFields, intervals_rangeAndMapping) {
    std::int32_t v = 0;
    EXPECT_EQ(checkTransmitInterval("19s", true, v), kTransmitIntervalOutOfRange);
    EXPECT_EQ(checkTransmitInterval("24h", true, v), 0);
    EXPECT_EQ(v, 86400);
    EXPECT_EQ(checkTransmitInterval("24h1s", true, v), kTransmitIntervalOutOfRange);
    EXPECT_EQ(checkTransmitInterval("169h", true, v), kTransmitIntervalOutOfRange);
    EXPECT_EQ(checkTransmitInterval("", true, v), kTransmitIntervalEmpty);
    EXPECT_EQ(checkTransmitInterval("", false, v), 0);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(checkTransmitInterval("1h1h", true, v), kTransmitIntervalHoursTwice);
    EXPECT_EQ(checkTransmitInterval("1h2s3", true, v), kTransmitIntervalUnparsable);

    EXPECT_EQ(checkAlarmDelay("90s", true, v), kAlarmDelayNotWholeMinutes);
    EXPECT_EQ(checkAlarmDelay("48h", true, v), 0);
    EXPECT_EQ(checkAlarmDelay("48h1m", true, v), kAlarmDelayOverTwoDays);
    EXPECT_EQ(checkAlarmDelay("169h", true, v), kAlarmDelayOverTwoDays);
    EXPECT_EQ(checkAlarmDelay("", true, v), kAlarmDelayEmpty);
    EXPECT_EQ(checkAlarmDelay("m", true, v), kAlarmDelayMinutesWithoutDigits);
    EXPECT_EQ(checkAlarmDelay("0", true, v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(checkAlarmDelay("junk", false, v), 0);
    EXPECT_EQ(v, -1);
}

TEST(NetworkFields, crossChecks_unsignedComparisons) {
    // Alarm delay 0 skips the twice-the-interval rule.
    EXPECT_EQ(checkAlarmDelayCross(0, 600, 1), 0);
    EXPECT_EQ(checkAlarmDelayCross(1140, 600, 1), kAlarmDelayUnderTwiceInterval);
    EXPECT_EQ(checkAlarmDelayCross(1200, 600, 1), 0);
    // No transmit interval counts as the largest value.
    EXPECT_EQ(checkAlarmDelayCross(1200, -1, -1), kAlarmDelayUnderTwiceInterval);
    EXPECT_EQ(checkAlarmDelayCross(-1, 20, 9), 0);

    EXPECT_EQ(retriesLimit(300), 6u);
    EXPECT_EQ(retriesLimit(480), 9u);
    EXPECT_EQ(retriesLimit(-1), 9u);
    EXPECT_EQ(checkAlarmDelayCross(0, 300, 7), kMaxRetriesTooGreatForInterval);
    EXPECT_EQ(checkAlarmDelayCross(0, 300, 6), 0);
    EXPECT_EQ(checkAlarmDelayCross(0, 300, -1), 0);

    EXPECT_EQ(checkPreTransmitCross(0, -1), 0);
    EXPECT_EQ(checkPreTransmitCross(5, -1), kPreTransmitOnTimeWithoutInterval);
    EXPECT_EQ(checkPreTransmitCross(60, 60), kPreTransmitOnTimeNotUnderInterval);
    EXPECT_EQ(checkPreTransmitCross(59, 60), 0);
    EXPECT_EQ(checkPreTransmitCross(-1, 20), 0);

    EXPECT_EQ(lowPowerConnectionCode(0), 0);
    EXPECT_EQ(lowPowerConnectionCode(1), kStateChangeMissedByLowPower);
    EXPECT_EQ(lowPowerConnectionCode(2), kStateChangesMissedByLowPower);
}

} // namespace
} // namespace olk::nodeconf
