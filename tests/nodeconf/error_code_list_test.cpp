// The one list of error codes: names and codes unique, every code with a text, the documented
// codes with their documented values and texts, and errorText filling each row as its line says.
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"

namespace olk::nodeconf {
namespace {

struct Documented {
    ErrorCode named;
    ErrorCode value;
    const char* text; // in English, %d unfilled
};

// The message table as documented (the -1000 row is the buffer, checked below).
constexpr Documented kDocumented[] = {
    {kNoError, 0, "No Errors Found"},
    {kNodeNumberEmpty, -1001, "Node Number field is empty"},
    {kNodeNumberTooLong, -1002, "Node Number field is too long"},
    {kNodeNumberNotDigits, -1003, "Node Number field contains non-digits"},
    {kNodeNumberOutOfRange, -1004, "Node Number outside the range 1..254"},
    {kChannelEmpty, -1101, "Channel field is empty"},
    {kChannelTooLong, -1102, "Channel field is too long"},
    {kChannelNotDigits, -1103, "Channel field contains non-digits"},
    {kChannelOutOfRange, -1104, "Channel outside the range 1..64"},
    {kTransmitPowerEmpty, -1201, "Transmit Power field is empty"},
    {kTransmitPowerTooLong, -1202, "Transmit Power field is too long"},
    {kTransmitPowerNotDigits, -1203, "Transmit Power field contains non-digits"},
    {kTransmitPowerOutOfRange, -1204, "Transmit Power is out of range"},
    {kTransmitIntervalEmpty, -1301, "Transmit Interval field is empty"},
    {kTransmitIntervalOutOfRange, -1302, "Transmit Interval is outside the range of 20 seconds to one day"},
    {kAlarmDelayEmpty, -1401, "Alarm Delay field is empty"},
    {kAlarmDelayUnderTwiceInterval, -1404, "Alarm Delay is less than twice the Transmit Interval"},
    {kAlarmDelayZero, -1405, "Alarm Delay is zero"},
    {kAlarmDelayOverTwoDays, -1406, "Alarm Delay is greater than two days"},
    {kAlarmDelayNotWholeMinutes, -1407, "Alarm Delay is not a whole number of minutes"},
    {kMaxRetriesEmpty, -1501, "Maximum Retries field is empty"},
    {kMaxRetriesTooLong, -1502, "Maximum Retries field is too long"},
    {kMaxRetriesNotDigits, -1503, "Maximum Retries field contains non-digits"},
    {kMaxRetriesOutOfRange, -1504, "Maximum Retries is outside the range 0..9"},
    {kMaxRetriesTooGreatForInterval, -1505, "The Maximum Retries is too great for the Transmit Interval"},
    {kNetworkNameEmpty, -1601, "Network Name field is empty"},
    {kNetworkNameTooLong, -1602, "Network Name field is too long"},
    {kNetworkNameInvalidCharacters, -1603,
     "Network Name field contains invalid characters.\nValid characters are A..Z  0..9 and SPACE."},
    {kTooManyConnections, -1701, "More than %d Connections"},
    {kStateChangeMissedByLowPower, -1702,
     "There is a Connection set to Transmit-On-State-Change,\nbut the state change will not be detected, as "
     "Low Power\noperation has been selected.\n\nThe Connection in question is marked with an Icon\nas "
     "below.\n"},
    {kStateChangesMissedByLowPower, -1703,
     "There are Connections set to Transmit-On-State-Change,\nbut the state change will not be detected, as "
     "Low Power\noperation has been selected.\n\nThe Connections in question are marked with an Icon\nas "
     "below.\n"},
    {kTooManyPrimaryRoutes, -1801, "More than %d Entries in Primary Routing Table"},
    {kTooManySecondaryRoutes, -1802, "More than %d Entries in Secondary Routing Table"},
    {kPreTransmitOnTimeEmpty, -1901, "Pre-Transmit On-Time field is empty"},
    {kPreTransmitOnTimeTooLong, -1902, "Pre-Transmit On-Time field is too long"},
    {kPreTransmitOnTimeNotDigits, -1903, "Pre-Transmit On-Time field contains non-digits"},
    {kPreTransmitOnTimeOutOfRange, -1904, "Pre-Transmit On-Time field is outside the range 0..60 seconds"},
    {kPreTransmitOnTimeWithoutInterval, -1905, "There is a Pre-Transmit On-Time,\nbut no Transmit Interval"},
    {kPreTransmitOnTimeNotUnderInterval, -1906,
     "The Pre-Transmit On-Time is not less than the Transmit Interval"},
    {kFileReadFailed, -2101, "Unable to read Configuration from File"},
    {kFileWriteFailed, -2102, "Unable to write Configuration to File"},
    {kMissingSignature, -2151, "Missing Signature: Not a valid Configuration File"},
    {kIncorrectSignature, -2152, "Incorrect Signature: Not a valid Configuration File"},
    {kIncompleteFile, -2153, "Header indicates Configuration File is incomplete"},
    {kUnexpectedParameter, -2161, "Unexpected Parameter found in Configuration File"},
    {kUnexpectedEndOfFile, -2171, "Unexpected End-of-File"},
    {kChannelNotSupported, -3001, "Channel Number not Supported by Target Node"},
    {kLicensedChannelTooHigh, -3002, "Channel Number cannot be greater than %d"},
    {kHighwayNotSupported, -4001, "Serial Data Highway Parameters not Supported by Target Node"},
    {kLowPowerNotSupported, -4002, "Low-power Parameters not Supported by Target Node"},
    {kSmsMessagesRefused, -4003, "Unable to download SMS Messages"},
    {kSmsNumbersRefused, -4004, "Unable to download SMS Telephone Numbers"},
    {kSmsConnectionsRefused, -4005, "Unable to download SMS Connections"},
    {kUploadFailed, -4051, "The Upload Failed"},
    {kDownloadFailed, -4052, "The Download Failed"},
    {kFlashRoutingTables, -4101, "Target Node unable to write to internal Flash Memory\n(Routing Tables)"},
    {kFlashRadioParameters, -4102,
     "Target Node unable to write to internal Flash Memory\n(Radio Parameters)"},
    {kFlashNetworkParameters, -4103,
     "Target Node unable to write to internal Flash Memory\n(Network Parameters)"},
    {kFlashConnectionTable, -4104,
     "Target Node unable to write to internal Flash Memory\n(Connection Table)"},
    {kFlashLowPowerParameters, -4105,
     "Target Node unable to write to internal Flash Memory\n(Low-Power Parameters)"},
    {kFlashHighwayParameters, -4106,
     "Target Node unable to write to internal Flash Memory\n(Serial Data Highway Parameters)"},
    {kFlashSmsMessages, -4107, "Target Node unable to write to internal Flash Memory\n(SMS Messages)"},
    {kFlashSmsNumbers, -4108,
     "Target Node unable to write to internal Flash Memory\n(SMS Telephone Numbers)"},
    {kFlashSmsConnections, -4109, "Target Node unable to write to internal Flash Memory\n(SMS Connections)"},
    {kTelephoneNumberEmpty, -4201, "Telephone Number %d is empty"},
    {kTelephoneNumberBlank, -4202, "Telephone Number %d is empty\n(except for surrounding spaces)"},
    {kTelephoneNumberTooLong, -4203, "Telephone Number %d is too long"},
    {kTelephoneNumberTooLongTrimmed, -4204,
     "Telephone Number %d is too long\n(even after removing surrounding spaces)"},
    {kTelephoneNumberBadStart, -4205, "Telephone Number %d does not begin with a\ndigit or a '+' symbol"},
    {kTelephoneNumberBadCharacter, -4206,
     "Telephone Number %d contains a character that is\nneither a digit, space, or valid punctuation mark"},
    {kTelephoneNumberDoublePunctuation, -4207,
     "Telephone Number %d contains two consecutive\npunctuation marks"},
    {kTelephoneNumberTooManyDigits, -4208, "Telephone Number %d contains too many digits"},
    {kTelephoneNumberBadEnd, -4209, "Telephone Number %d ends with a non-digit"},
    {kTelephoneNumberNoDigits, -4210, "Telephone Number %d has no digits"},
    {kTelephoneNumberNonDigitAfterPlus, -4211,
     "Telephone Number %d has a non-digit\nfollowing the '+' symbol"},
    {kAlertListFull, -4251,
     "Unable to add new SMS Connections.\nThe ListBox already contains the maximum of %d"},
    {kAlertEndpointHasNode, -4301, "The Endpoint has a Node Number.\nThis is invalid for an SMS Connection"},
    {kAlertEndpointInvalid, -4302, "The Endpoint is invalid"},
    {kLimitInvalid, -4303, "Invalid Limit Value"},
    {kLimitMilliampDecimals, -4304, "The limit value (in milliampères) has too many decimal places"},
    {kLimitVoltDecimals, -4305, "The limit value (in volts) has too many decimal places"},
    {kLimitPercentDecimals, -4306, "The limit value (in percent) has too many decimal places"},
    {kLimitDecimals, -4307, "The limit value has too many decimal places"},
    {kLimitNegative, -4308, "The limit value is negative"},
    {kLimitMilliampTooLarge, -4309, "The limit value (in milliampères) is too large"},
    {kLimitVoltTooLarge, -4310, "The limit value (in volts) is too large"},
    {kLimitPercentTooLarge, -4311, "The limit value (in percent) is too large"},
    {kLimitTooLarge, -4312, "The limit value is too large"},
    {kHysteresisInvalid, -4343, "Invalid Hysteresis Value"},
    {kHysteresisMilliampDecimals, -4344,
     "The hysteresis value (in milliampères) has too many decimal places"},
    {kHysteresisVoltDecimals, -4345, "The hysteresis value (in volts) has too many decimal places"},
    {kHysteresisPercentDecimals, -4346, "The hysteresis value (in percent) has too many decimal places"},
    {kHysteresisDecimals, -4347, "The hysteresis value has too many decimal places"},
    {kHysteresisNegative, -4348, "The hysteresis value is negative"},
    {kHysteresisMilliampTooLarge, -4349, "The hysteresis value (in milliampères) is too large"},
    {kHysteresisVoltTooLarge, -4350, "The hysteresis value (in volts) is too large"},
    {kHysteresisPercentTooLarge, -4351, "The hysteresis value (in percent) is too large"},
    {kHysteresisTooLarge, -4352, "The hysteresis value is too large"},
    {kHysteresisBelowThreshold, -4381,
     "The hysteresis value is below the corresponding threshhold.\nFor under-limit detection, the hysteresis "
     "needs to be equal to\nor greater than the threshhold\n"},
    {kHysteresisAboveThreshold, -4382,
     "The hysteresis value is above the corresponding threshhold.\nFor over-limit detection, the hysteresis "
     "needs to be equal to\nor less than the threshhold\n"},
    {kTransmitIntervalHoursTwice, -4391, "Transmit Interval has the HOURS symbol twice"},
    {kTransmitIntervalHoursAfterMinutes, -4392,
     "Transmit Interval has the HOURS symbol after a MINUTES symbol"},
    {kTransmitIntervalHoursAfterSeconds, -4393,
     "Transmit Interval has the HOURS symbol after a SECONDS symbol"},
    {kTransmitIntervalHoursWithoutDigits, -4394,
     "Transmit Interval has an HOURS symbol, but no digits before it"},
    {kTransmitIntervalMinutesTwice, -4395, "Transmit Interval has the MINUTES symbol twice"},
    {kTransmitIntervalMinutesAfterSeconds, -4396,
     "Transmit Interval has the MINUTES symbol after a SECONDS symbol"},
    {kTransmitIntervalMinutesWithoutDigits, -4397,
     "Transmit Interval has a MINUTES symbol, but no digits before it"},
    {kTransmitIntervalSecondsTwice, -4398, "Transmit Interval has the SECONDS symbol twice"},
    {kTransmitIntervalSecondsWithoutDigits, -4399,
     "Transmit Interval has a SECONDS symbol, but no digits before it"},
    {kTransmitIntervalTooGreat, -4400, "Transmit Interval is out of range"},
    {kTransmitIntervalUnparsable, -4401, "Unable to parse Transmit Interval"},
    {kAlarmDelayHoursTwice, -4421, "Alarm Delay has the HOURS symbol twice"},
    {kAlarmDelayHoursAfterMinutes, -4422, "Alarm Delay has the HOURS symbol after a MINUTES symbol"},
    {kAlarmDelayHoursAfterSeconds, -4423, "Alarm Delay has the HOURS symbol after a SECONDS symbol"},
    {kAlarmDelayHoursWithoutDigits, -4424, "Alarm Delay has an HOURS symbol, but no digits before it"},
    {kAlarmDelayMinutesTwice, -4425, "Alarm Delay has the MINUTES symbol twice"},
    {kAlarmDelayMinutesAfterSeconds, -4426, "Alarm Delay has the MINUTES symbol after a SECONDS symbol"},
    {kAlarmDelayMinutesWithoutDigits, -4427, "Alarm Delay has a MINUTES symbol, but no digits before it"},
    {kAlarmDelaySecondsTwice, -4428, "Alarm Delay has the SECONDS symbol twice"},
    {kAlarmDelaySecondsWithoutDigits, -4429, "Alarm Delay has a SECONDS symbol, but no digits before it"},
    {kAlarmDelayTooGreat, -4430, "Alarm Delay is out of range"},
    {kAlarmDelayUnparsable, -4431, "Unable to parse Alarm Delay"},
    {kConnectionCountNegative, -9001, "(Internal Error)\nNumber of Connections < 0!"},
    {kConnectionListUnreadable, -9002, "(Internal Error)\nUnable to read Connection ListBox"},
    {kPrimaryRouteCountNegative, -9101, "(Internal Error)\nNumber of Entries in Primary Routing Table < 0!"},
    {kPrimaryRouteUnreadable, -9102, "(Internal Error)\nUnable to read Primary Route"},
    {kSecondaryRouteCountNegative, -9151,
     "(Internal Error)\nNumber of Entries in Secondary Routing Table < 0!"},
    {kSecondaryRouteUnreadable, -9152, "(Internal Error)\nUnable to read Secondary Route"},
    {kMessageTextCountWrong, -9201, "(Internal Error)\nIncorrect number of Message Texts during Transfer"},
    {kMessageTextPageUnreadable, -9202, "(Internal Error)\nUnable to Load Message Text Page during Transfer"},
    {kMessageTextPageTooLong, -9203, "(Internal Error)\nMessage Text Page too long"},
    {kMessageNumberCountWrong, -9301,
     "(Internal Error)\nIncorrect number of Message Destinations during Transfer"},
    {kMessageNumberPageUnreadable, -9302,
     "(Internal Error)\nUnable to Load Message Destination during Transfer"},
    {kMessageNumberPageTooLong, -9303, "(Internal Error)\nMessage Destination Page too long"},
    {kNcpBufferTooLong, -9451, "(Internal Error)\nNCP Buffer too long"},
    {kNcpStringTooLong, -9452, "(Internal Error)\nNCP String too long"},
    {kOhpTransmitBufferTooLong, -9453, "(Internal Error)\nOHP Transmit buffer too long"},
};

constexpr Documented kDocumentedConnection[] = {
    {kInvalidOrigin, -2001, "Invalid Origin Endpoint"},
    {kOriginNotLocal, -2002, "Origin Endpoint is not local"},
    {kInvalidDestination, -2003, "Invalid Destination Endpoint"},
    {kUnableToAddConnection, -2004, "Unable to add Connection"},
    {kPulseWithoutConditions, -2005,
     "Pulse Connection has no Transmit Conditions.\nIt should be set for Transmit-on-Interval."},
    {kPulseOnStateChange, -2006,
     "Pulse Connection is set for Transmit-on-State-Change.\nIt should be set for Transmit-on-Interval."},
    {kPulseOnStateChangeOnly, -2007,
     "Pulse Connection is set for Transmit-on-State-Change.\nIt should be set for Transmit-on-Interval "
     "only."},
    {kInvalidPulseChange, -2008, "Invalid value for pulse count change threshhold (delta)"},
    {kNoTransmitConditions, -2009, "Connection has no Transmit Conditions set."},
    {kInvalidPercentage, -2010, "Invalid Percentage"},
    {kBadlyTerminatedOrigin, -2011, "Badly terminated Origin Endpoint"},
    {kInvalidOriginRange, -2012, "Invalid Origin Endpoint Range"},
    {kInvertedOriginRange, -2013, "Inverted Origin Endpoint Range"},
    {kInvalidMaxPpm, -2014, "Invalid Maximum PPM"},
};

const ErrorCodeRow* find(std::span<const ErrorCodeRow> rows, ErrorCode code) {
    for (const ErrorCodeRow& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

std::string filled(const char* text, int number) {
    std::string s = text;
    const std::size_t at = s.find("%d");
    if (at != std::string::npos) s.replace(at, 2, std::to_string(number));
    return s;
}

TEST(ErrorCodeList, namesAndCodes_areUniqueAcrossBothTables) {
    std::set<std::string_view> names;
    std::set<ErrorCode> codes;
    for (auto rows : {errorCodeRows(), connectionErrorRows()})
        for (const ErrorCodeRow& row : rows) {
            EXPECT_TRUE(names.insert(row.name).second) << row.name;
            EXPECT_TRUE(codes.insert(row.code).second) << row.code;
            EXPECT_LE(row.code, 0) << row.name;
            EXPECT_LT(codeMagnitude(row.code), 65536) << row.name << ": a base code has no index";
        }
}

TEST(ErrorCodeList, everyCodeWithARow_hasAText_andOnlyTheBufferAndUnlistedHaveNone) {
    for (auto rows : {errorCodeRows(), connectionErrorRows()})
        for (const ErrorCodeRow& row : rows) {
            if (row.fill == TextFill::FromBuffer || row.fill == TextFill::NoRow) {
                EXPECT_EQ(row.text, nullptr) << row.name;
                continue;
            }
            ASSERT_NE(row.text, nullptr) << row.name;
            EXPECT_FALSE(std::string_view(row.text).empty()) << row.name;
            // A %d exactly where the row fills one.
            const bool hasNumber = std::string_view(row.text).find("%d") != std::string_view::npos;
            EXPECT_EQ(hasNumber, row.fill == TextFill::Indexed || row.fill == TextFill::Fixed) << row.name;
        }
}

TEST(ErrorCodeList, documentedCodes_keepTheirValuesAndTexts) {
    for (const Documented& d : kDocumented) {
        EXPECT_EQ(d.named, d.value) << d.text;
        const ErrorCodeRow* row = find(errorCodeRows(), d.value);
        ASSERT_NE(row, nullptr) << d.value;
        EXPECT_STREQ(row->text, d.text) << row->name;
    }
    for (const Documented& d : kDocumentedConnection) {
        EXPECT_EQ(d.named, d.value) << d.text;
        const ErrorCodeRow* row = find(connectionErrorRows(), d.value);
        ASSERT_NE(row, nullptr) << d.value;
        EXPECT_STREQ(row->text, d.text) << row->name;
        EXPECT_EQ(connectionErrorText(d.value), d.text) << row->name;
    }
    EXPECT_EQ(kMessageBufferCode, -1000);
    // The transfer's unreadable alert list has a name but no row; Connect's -2999 its own text.
    EXPECT_EQ(kAlertListUnreadable, -9401);
    EXPECT_EQ(kConnectionNumberTooLarge, -2999);
}

TEST(ErrorCodeList, errorText_fillsEachRowAsItsLineSays) {
    setMessageBuffer("free text");
    for (const ErrorCodeRow& row : errorCodeRows()) {
        switch (row.fill) {
        case TextFill::Plain:
            EXPECT_EQ(errorText(row.code), row.text) << row.name;
            break;
        case TextFill::Indexed:
            EXPECT_EQ(errorText(row.code), filled(row.text, 0)) << row.name;
            EXPECT_EQ(errorText(withIndex(row.code, 7)), filled(row.text, 7)) << row.name;
            break;
        case TextFill::Fixed:
            EXPECT_EQ(errorText(row.code), filled(row.text, row.number)) << row.name;
            EXPECT_EQ(errorText(withIndex(row.code, 7)), filled(row.text, row.number)) << row.name;
            break;
        case TextFill::FromBuffer:
            EXPECT_EQ(errorText(row.code), "free text") << row.name;
            break;
        case TextFill::NoRow:
            EXPECT_EQ(errorText(row.code), "Unknown Error: " + std::to_string(row.code)) << row.name;
            break;
        }
    }
    EXPECT_EQ(find(errorCodeRows(), kTooManyConnections)->number, kMaxConnections);
    EXPECT_EQ(find(errorCodeRows(), kTooManySecondaryRoutes)->number, kMaxRoutes);
    EXPECT_EQ(find(errorCodeRows(), kLicensedChannelTooHigh)->number, 4);
}

} // namespace
} // namespace olk::nodeconf
