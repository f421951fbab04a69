// The option tables shared by the command-line programs: finding an option by either name, and the
// help lines (padding to the column, two spaces past a long name, continued lines, short name place).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/OptionTable.h"

namespace {

using olk::platform::CommandOption;
using olk::platform::findOption;
using olk::platform::optionLines;
using olk::platform::ShortName;

const CommandOption kOptions[] = {
    {"--json", "", "", "print JSON"},
    {"--out", "-o", "FILE", "write FILE"},
    {"--a-very-long-name", "", "VALUE", "first line\nsecond line"},
};

TEST(OptionTableTest, findOption_byLongOrShortNameOnly) {
    EXPECT_EQ(findOption(kOptions, "--json"), &kOptions[0]);
    EXPECT_EQ(findOption(kOptions, "-o"), &kOptions[1]);
    EXPECT_EQ(findOption(kOptions, "--out"), &kOptions[1]);
    EXPECT_EQ(findOption(kOptions, ""), nullptr) << "an empty short name names nothing";
    EXPECT_EQ(findOption(kOptions, "--jso"), nullptr);
    EXPECT_EQ(findOption(kOptions, "FILE"), nullptr);
}

TEST(OptionTableTest, optionLines_padToTheColumnOrTwoSpacesPast) {
    struct Case {
        const char* label;
        std::size_t column;
        ShortName shortName;
        std::string lines;
    };
    const Case cases[] = {
        {"short name first", 16, ShortName::First,
         "  --json        print JSON\n"
         "  -o, --out FILE  write FILE\n"
         "  --a-very-long-name VALUE  first line\n"
         "                second line\n"},
        {"short name after", 20, ShortName::After,
         "  --json            print JSON\n"
         "  --out, -o FILE    write FILE\n"
         "  --a-very-long-name VALUE  first line\n"
         "                    second line\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionLines(kOptions, c.column, c.shortName), c.lines) << c.label;
    EXPECT_EQ(optionLines(std::span<const CommandOption>(kOptions, 1), 6), "  --json  print JSON\n")
        << "a name that ends at the column gets two spaces";
}

} // namespace
