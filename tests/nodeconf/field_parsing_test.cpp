// Interval notation, telephone numbers, decimal values, alert limits and the small text operations.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/FieldParsing.h"

namespace olk::nodeconf {
namespace {

// The seconds field counts only when result is 1; the failing rows carry 0 as a filler.
struct IntervalCase {
    const char* text;
    int result;
    std::int32_t seconds;
};

// A number without a unit means minutes at the start and the next smaller unit after h or m. So
// "1h30" is 3600 + 30 * 60 = 5400 and "1M30" is 60 + 30 = 90. Units must run from h down to s
// without repeats, though minutes may be skipped as in "2h30s". The upper limit is inclusive: 168h
// is 604800 seconds and passes, one second more gives -310.
TEST(ParseInterval, notationExamples_giveSecondsOrParserCode) {
    const IntervalCase cases[] = {
        {"5", 1, 300},      {"5m", 1, 300},
        {"1h30", 1, 5400},  {"1M30", 1, 90},
        {"1h2m3", 1, 3723}, {"2h30s", 1, 7230},
        {"45s", 1, 45},     {"2h5m10s", 1, 7510},
        {"0", 1, 0},        {"168h", 1, 604800},
        {"1h2s3", -51, 0},  {"1h 30m", -2, 0},
        {"m5", -307, 0},    {"5m1h", -302, 0},
        {"10s5m", -306, 0}, {"168h1s", -310, 0},
        {"", -311, 0},      {"1h1h", -301, 0},
        {"1s1h", -303, 0},  {"h", -304, 0},
        {"1m1m", -305, 0},  {"1s1s", -308, 0},
        {"s", -309, 0},     {"-5", -2, 0},
        {"1.5", -2, 0},     {"99999999999999999999h", -310, 0},
    };
    for (const auto& c : cases) {
        // The output starts at a value no case expects, so a parse that reports success without
        // storing its result is caught.
        std::int32_t seconds = -7;
        EXPECT_EQ(parseInterval(c.text, seconds), c.result) << c.text;
        if (c.result == 1) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

TEST(ParseInterval, withMaps_translatesEveryResultIncludingUnlisted) {
    std::int32_t s = 0;
    EXPECT_EQ(parseInterval("", s, &kTransmitIntervalMap), kTransmitIntervalEmpty);
    EXPECT_EQ(parseInterval("", s, &kAlarmDelayMap), kAlarmDelayEmpty);
    EXPECT_EQ(parseInterval("1h2s3", s, &kTransmitIntervalMap), kTransmitIntervalUnparsable);
    EXPECT_EQ(parseInterval("1h2s3", s, &kAlarmDelayMap), kAlarmDelayUnparsable);
    EXPECT_EQ(parseInterval("x", s, &kAlarmDelayMap), kAlarmDelayUnparsable);
    EXPECT_EQ(parseInterval("5m1h", s, &kTransmitIntervalMap), kTransmitIntervalHoursAfterMinutes);
    EXPECT_EQ(parseInterval("168h1s", s, &kAlarmDelayMap), kAlarmDelayTooGreat);
    EXPECT_EQ(parseInterval("5", s, &kAlarmDelayMap), 1);
}

// Whole minutes drop their unit, so 300 prints as "5", and minutes after hours do too, so 5400
// prints as "1h30". As soon as seconds are present each unit is written out, and a zero minute
// part stays between hours and seconds, as in "1h0m5s". A negative value prints as empty text.
TEST(FormatInterval, eachShape_printsShortestForm) {
    EXPECT_EQ(formatInterval(-1), "");
    EXPECT_EQ(formatInterval(0), "0");
    EXPECT_EQ(formatInterval(45), "45s");
    EXPECT_EQ(formatInterval(300), "5");
    EXPECT_EQ(formatInterval(90), "1m30s");
    EXPECT_EQ(formatInterval(3600), "1h");
    EXPECT_EQ(formatInterval(5400), "1h30");
    EXPECT_EQ(formatInterval(3605), "1h0m5s");
    EXPECT_EQ(formatInterval(3661), "1h1m1s");
}

// formatInterval and parseInterval have to change together: whatever the first shortens, the
// second must expand to the same number.
TEST(FormatInterval, randomSeconds_parseBackToSameValue) {
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(12345);
    // The range ends at 604800 because that is the largest interval the parser accepts.
    std::uniform_int_distribution<std::int32_t> pick(0, 604800);
    for (int i = 0; i < 20000; ++i) {
        const std::int32_t seconds = pick(random);
        std::int32_t back = -1;
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(parseInterval(formatInterval(seconds), back), 1) << seconds;
        ASSERT_EQ(back, seconds) << formatInterval(seconds);
    }
}

TEST(CheckTelephoneNumber, rules_giveTheirCodes) {
    const std::string digits33(33, '1');
    const std::string digits32(32, '1');
    const struct {
        std::string text;
        int code;
    } cases[] = {
        {"+44 1234-567.890", 0},
        {"0044--1", kTelephoneNumberDoublePunctuation},
        {"12a3", kTelephoneNumberBadCharacter},
        {"123-", kTelephoneNumberBadEnd},
        {"+", kTelephoneNumberNonDigitAfterPlus},
        {digits33, kTelephoneNumberTooLong},
        {" " + digits33, kTelephoneNumberTooLongTrimmed},
        {digits32, 0},
        {"", kTelephoneNumberEmpty},
        {"  \t", kTelephoneNumberBlank},
        {"#123", kTelephoneNumberBadStart},
        {"+-1", kTelephoneNumberNonDigitAfterPlus},
        {"1 - 2", 0},
        {"1-/2", kTelephoneNumberDoublePunctuation},
        {" 0123 ", 0},
        {"1.2/3-4", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkTelephoneNumber(c.text, 32, 32), c.code) << '"' << c.text << '"';
    EXPECT_EQ(checkTelephoneNumber("1-2-3-4", 32, 3), kTelephoneNumberTooManyDigits);
}

// The value holds the digits without their point, and decimals tells how many followed it: "12.50"
// becomes 1250 with 2, keeping the trailing zero. A bad first character gives -2 and a later one
// -3, which is also what a sign behind a digit gets. A sign alone counts as zero.
TEST(ParseDecimal, signsPointsAndBadCharacters) {
    const struct {
        const char* text;
        int result;
        long value;
        int decimals;
    } cases[] = {
        {"", -1, 0, 0},      {"x1", -2, 0, 0}, {"1x", -3, 0, 0},  {"1.2.3", -4, 0, 0}, {"12.50", 0, 1250, 2},
        {"-1.5", 0, -15, 1}, {"+7", 0, 7, 0},  {".25", 0, 25, 2}, {"-", 0, 0, 0},      {"1-", -3, 0, 0},
    };
    for (const auto& c : cases) {
        // Both outputs start at 99, so a success that leaves either one unwritten shows up.
        long value = 99;
        int decimals = 99;
        EXPECT_EQ(parseDecimal(c.text, value, decimals), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(decimals, c.decimals) << c.text;
        }
    }
}

// The second argument is the number of decimal places to keep. "1.2345" with 2 places is cut to
// 123, and "7" with 3 is filled up to 7000. Leading blanks are skipped, and each failure,
// including a number too large for 32 bits, comes back as -1.
TEST(ScaleDecimal, shiftsAndTruncates) {
    EXPECT_EQ(scaleDecimal("1.2345", 2), 123);
    EXPECT_EQ(scaleDecimal("7", 3), 7000);
    EXPECT_EQ(scaleDecimal("  12", 0), 12);
    EXPECT_EQ(scaleDecimal("1.2.3", 2), -1);
    EXPECT_EQ(scaleDecimal("", 2), -1);
    EXPECT_EQ(scaleDecimal(".", 2), -1);
    EXPECT_EQ(scaleDecimal("12345678901", 0), -1);
    EXPECT_EQ(scaleDecimal("1a", 0), -1);
}

TEST(CompareVersions, numericPerPart) {
    EXPECT_EQ(compareVersions("2.03.0041", "2.03.0041"), 0);
    EXPECT_EQ(compareVersions("2.03.0041", "2.03.0000"), 1);
    EXPECT_EQ(compareVersions("2.02.9999", "2.03.0000"), -1);
    // Compared as text, "10" would sort before "9"; as numbers it is the greater part.
    EXPECT_EQ(compareVersions("2.10.0000", "2.9.0000"), 1);
    // The first differing part decides, so the missing parts of "3" do not matter.
    EXPECT_EQ(compareVersions("3", "2.99.99"), 1);
}

TEST(CheckAlertLimits, orderOfChecksPerUnit) {
    using U = AlertUnit;
    using D = LimitDirection;
    const struct {
        const char* limit;
        const char* hysteresis;
        U unit;
        D direction;
        ErrorCode code;
        std::int32_t scaledLimit, scaledHysteresis;
    } cases[] = {
        {"1.5", "", U::Milliamps, D::None, 0, 150, -1},
        {"12.50", "12", U::Milliamps, D::Over, 0, 1250, 1200},
        {"abc", "", U::Milliamps, D::None, kLimitInvalid, 0, 0},
        {"1.234", "", U::Volts, D::None, kLimitVoltDecimals, 0, 0},
        {"1.5", "", U::Raw, D::None, kLimitDecimals, 0, 0},
        {"10", "x", U::Percent, D::Over, kHysteresisInvalid, 0, 0},
        {"10", "1.001", U::Percent, D::Over, kHysteresisPercentDecimals, 0, 0},
        {"10", "-1", U::Percent, D::Over, kHysteresisNegative, 0, 0},
        {"10", "11", U::Percent, D::Over, kHysteresisAboveThreshold, 0, 0},
        {"10", "9", U::Percent, D::Under, kHysteresisBelowThreshold, 0, 0},
        {"-1", "", U::Milliamps, D::None, kLimitNegative, 0, 0},
        {"20.01", "", U::Milliamps, D::None, kLimitMilliampTooLarge, 0, 0},
        {"4096", "", U::Raw, D::None, kLimitTooLarge, 0, 0},
        {"5", "6", U::Volts, D::Under, kHysteresisVoltTooLarge, 0, 0},
        {"4095", "4095", U::Raw, D::Over, 0, 4095, 4095},
    };
    for (const auto& c : cases) {
        std::int32_t limit = 0, hysteresis = 0;
        EXPECT_EQ(checkAlertLimits(c.limit, c.hysteresis, c.unit, c.direction, limit, hysteresis), c.code)
            << c.limit << " / " << c.hysteresis;
        if (c.code == 0) {
            EXPECT_EQ(limit, c.scaledLimit);
            EXPECT_EQ(hysteresis, c.scaledHysteresis);
        }
    }
}

TEST(TextOperations, wordsTrimsHexAndPaths) {
    // Words count from 1 and the result is the position just behind the word: "cd" occupies 4 and
    // 5, so its end is 6. Runs of blanks separate like a single one, and a word number that does
    // not exist gives -1.
    EXPECT_EQ(wordEnd("ab  cd e", 1), 2);
    EXPECT_EQ(wordEnd("ab  cd e", 2), 6);
    EXPECT_EQ(wordEnd("ab  cd e", 3), 8);
    EXPECT_EQ(wordEnd("ab  cd e", 4), -1);
    EXPECT_EQ(wordEnd("ab cd", 0), -1);
    // The optional last argument limits how much of the text is seen. With 4 characters the second
    // word is just "c" and ends at 4.
    EXPECT_EQ(wordEnd("ab cd", 2, 4), 4);
    EXPECT_EQ(wordCount("ab  cd e"), 3);
    EXPECT_EQ(wordCount("  "), 0);
    EXPECT_EQ(wordCount("ab cd", 3), 1);

    // Tabs are trimmed like blanks, and the blank between x and y must survive.
    std::string text = " \t x y  ";
    trimLeft(text);
    EXPECT_EQ(text, "x y  ");
    trimRight(text);
    EXPECT_EQ(text, "x y");
    std::string blank = "   ";
    trimLeft(blank);
    EXPECT_EQ(blank, "");

    // Empty text passes both digit checks, so a caller that needs at least one digit has to test
    // for that itself.
    EXPECT_TRUE(isHexDigits(""));
    EXPECT_TRUE(isHexDigits("09afAF"));
    EXPECT_FALSE(isHexDigits("0g"));
    EXPECT_TRUE(isAllDigits(""));
    EXPECT_FALSE(isAllDigits("1 2"));

    EXPECT_EQ(skipPathElement("C:rest"), "rest");
    EXPECT_EQ(skipPathElement("//server/share"), "server/share");
    // After C++ escaping the text has two backslashes behind a, and the whole run is skipped as
    // one separator.
    EXPECT_EQ(skipPathElement("a\\\\b\\c"), "b\\c");
    EXPECT_EQ(skipPathElement("/x"), "x");
    // Without a separator the element is the entire text, so nothing is left.
    EXPECT_EQ(skipPathElement("plain"), "");
}

} // namespace
} // namespace olk::nodeconf
