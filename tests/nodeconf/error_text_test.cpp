// Message texts of error codes, their index formatting, the dialog icon rule and the shared buffer.
#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "nodeconf/ErrorCode.h"

namespace olk::nodeconf {
namespace {

TEST(ErrorText, codesAndIndexes_formatAsTheUserSeesThem) {
    EXPECT_EQ(errorText(0), "No Errors Found");
    EXPECT_EQ(errorText(-200811), "Telephone Number 3 is too long");
    EXPECT_EQ(errorText(makeIndexedCode(3, 4203)), "Telephone Number 3 is too long");
    EXPECT_EQ(errorText(kTelephoneNumberTooLong), "Telephone Number 0 is too long");
    EXPECT_EQ(errorText(makeIndexedCode(5, 9302)),
              "(Internal Error)\nUnable to Load Message Destination during Transfer");
    EXPECT_EQ(errorText(-1), "Unknown Error: -1");
    EXPECT_EQ(errorText(kAlertListUnreadable), "Unknown Error: -9401");
    EXPECT_EQ(errorText(kTooManyConnections), "More than 192 Connections");
    EXPECT_EQ(errorText(kTooManySecondaryRoutes), "More than 256 Entries in Secondary Routing Table");
    EXPECT_EQ(errorText(kLicensedChannelTooHigh), "Channel Number cannot be greater than 4");
    EXPECT_EQ(errorText(makeIndexedCode(32, 4251)),
              "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of 32");
    EXPECT_NE(errorText(kLimitMilliampTooLarge).find("milliamp\xC3\xA8res"), std::string::npos);
    EXPECT_EQ(errorText(1601), "Unknown Error: 1601");
    EXPECT_EQ(errorText(INT32_MIN), "Unknown Error: -2147483648");
}

TEST(ErrorText, codeParts_splitIndexAndBaseForEveryCode) {
    EXPECT_EQ(codeBase(makeIndexedCode(3, 4203)), 4203);
    EXPECT_EQ(codeIndex(makeIndexedCode(3, 4203)), 3);
    EXPECT_EQ(codeBase(kStateChangeMissedByLowPower), 1702);
    EXPECT_EQ(codeIndex(kStateChangeMissedByLowPower), 0);
    // The most negative code has no positive counterpart; splitting it must still be exact.
    volatile std::int32_t lowest = INT32_MIN;
    EXPECT_EQ(codeBase(lowest), 0);
    EXPECT_EQ(codeIndex(lowest), 32768);
}

TEST(ErrorText, messageBuffer_holdsFreeTextUpToItsSize) {
    setMessageBuffer("Error 7 whilst loading .OLC file.");
    EXPECT_EQ(errorText(kMessageBufferCode), "Error 7 whilst loading .OLC file.");
    // Longer text is cut, not refused, and one position of the buffer size stays unused by the
    // text.
    setMessageBuffer(std::string(5000, 'x'));
    EXPECT_EQ(messageBuffer().size(), static_cast<std::size_t>(kMessageBufferSize - 1));
}

TEST(ErrorIcon, wholeCodeDecides) {
    EXPECT_EQ(errorIcon(0), 12013);
    EXPECT_EQ(errorIcon(kStateChangeMissedByLowPower), 12006);
    EXPECT_EQ(errorIcon(kStateChangesMissedByLowPower), 12006);
    EXPECT_EQ(errorIcon(makeIndexedCode(1, 1702)), 12018);
    EXPECT_EQ(errorIcon(kNodeNumberEmpty), 12018);
}

TEST(ConnectionErrorText, ownTable_unknownCodesShowNumber) {
    EXPECT_EQ(connectionErrorText(kInvalidOrigin), "Invalid Origin Endpoint");
    EXPECT_EQ(connectionErrorText(kInvalidMaxPpm), "Invalid Maximum PPM");
    // Connect's own unknown code keeps its number and says what is wrong on a second line.
    EXPECT_EQ(connectionErrorText(kConnectionNumberTooLarge)
                  .rfind("Unknown Error: -2999\nA node, card or channel number", 0),
              0u);
    EXPECT_EQ(connectionErrorText(kNodeNumberEmpty), "Unknown Error: -1001");
}

TEST(ConnectionErrorText, caption_namesTheConnectStepOnlyForItsOwnCodes) {
    // The special caption covers -2999 to -2000 inclusive, and both neighbours are tested. The
    // indexed code is -(65536 + 2001) = -67537, which lies outside that range although its base
    // lies inside.
    const std::pair<ErrorCode, const char*> cases[] = {
        {-2000, "Add Connection"},           {-2001, "Add Connection"},
        {-2999, "Add Connection"},           {-1999, "Node Configuration Error"},
        {-3000, "Node Configuration Error"}, {-1001, "Node Configuration Error"},
        {0, "Node Configuration Error"},     {makeIndexedCode(1, 2001), "Node Configuration Error"},
    };
    for (const auto& [code, caption] : cases)
        EXPECT_EQ(connectionErrorCaption(code), caption) << code;
}

} // namespace
} // namespace olk::nodeconf
