// The conversion between a record's texts (bytes in the node's code page, Windows-1252) and UTF-8:
// every byte survives a round trip, the printable characters at 0x80-0x9F are the code page's, and
// a character the code page cannot hold is refused.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "nodeconf/CodePage.h"

using namespace olk::nodeconf;

TEST(CodePage, everyByte_roundTripsThroughUtf8ToItself) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = recordTextToUtf8(all);
    std::string back;
    ASSERT_TRUE(utf8ToRecordText(text, back));
    EXPECT_EQ(back, all);
    // Distinct characters, and never the replacement character.
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b)
        seen.insert(codePageCharacter(static_cast<unsigned char>(b)));
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(seen.count(0xFFFD), 0u);
}

TEST(CodePage, characters_mapToTheCodePagesBytes) {
    struct Case {
        const char* utf8;
        unsigned char byte;
    } cases[] = {
        {"A", 0x41},
        {"\xE2\x82\xAC", 0x80} /* € */,
        {"\xC5\xA0", 0x8A} /* Š */,
        {"\xE2\x84\xA2", 0x99} /* ™ */,
        {"\xC5\xB8", 0x9F} /* Ÿ */,
        {"\xC2\xA0", 0xA0} /* no-break space */,
        {"\xC2\xB0", 0xB0} /* ° */,
        {"\xC3\xA8", 0xE8} /* è */,
        {"\xC3\xBF", 0xFF} /* ÿ */,
        // The five bytes the code page leaves undefined stand for the control characters of their numbers.
        {"\xC2\x81", 0x81},
        {"\xC2\x8D", 0x8D},
        {"\xC2\x8F", 0x8F},
        {"\xC2\x90", 0x90},
        {"\xC2\x9D", 0x9D},
    };
    for (const Case& c : cases) {
        std::string bytes;
        ASSERT_TRUE(utf8ToRecordText(c.utf8, bytes)) << c.utf8;
        EXPECT_EQ(bytes, std::string(1, static_cast<char>(c.byte))) << c.utf8;
        EXPECT_EQ(recordTextToUtf8(bytes), c.utf8);
    }
    std::string bytes;
    ASSERT_TRUE(utf8ToRecordText("Arr\xC3\xAAt \xC3\xA0 5\xC2\xB0"
                                 "C \xE2\x82\xAC",
                                 bytes));
    EXPECT_EQ(bytes, "Arr\xEAt \xE0 5\xB0"
                     "C \x80");
}

TEST(CodePage, charactersOutsideTheCodePage_areRefusedNamingTheCharacter) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string refused;
        std::string before;
    } cases[] = {
        {"Greek omega", "5 \xCE\xA9 ohm", "\xCE\xA9", "5 "},
        {"C1 control 0x80 (0x80 is the euro sign)", "\xC2\x80", "\xC2\x80", ""},
        {"C1 control 0x9E (0x9E is z with caron)", "a\xC2\x9E", "\xC2\x9E", "a"},
        {"emoji", "ok \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "ok "},
        {"broken sequence", "x\xC3", "", "x"},
        {"a byte that is no UTF-8 lead", "\xE9t\xE9", "", ""},
        {"overlong form", "\xC0\xA0", "", ""},
    };
    for (const Case& c : cases) {
        std::string bytes, refused = "unset";
        EXPECT_FALSE(utf8ToRecordText(c.utf8, bytes, &refused)) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
        EXPECT_EQ(bytes, c.before) << c.what;
        EXPECT_FALSE(fitsCodePage(c.utf8)) << c.what;
    }
    EXPECT_TRUE(fitsCodePage(""));
}

TEST(CodePage, controlBytes_areC0DelAndTheFiveUndefined) {
    int controls = 0;
    for (int b = 0; b < 256; ++b)
        controls += isControlByte(static_cast<unsigned char>(b)) ? 1 : 0;
    EXPECT_EQ(controls, 32 + 1 + 5);
    EXPECT_TRUE(isControlByte(0x9D));
    EXPECT_FALSE(isControlByte(0x80));
    EXPECT_FALSE(isControlByte(0xA0));
}
