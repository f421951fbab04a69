// The one printf-style helper: short and long texts whole, and the conversions the callers use.
#include <string>

#include <gtest/gtest.h>

#include "platform/TextFormat.h"

namespace olk::platform {
namespace {

TEST(FormatText, conversions_formatAsPrintfDoes) {
    EXPECT_EQ(formatText("Unable to upload Connection # %d", 7), "Unable to upload Connection # 7");
    EXPECT_EQ(formatText("%c%d.%d", 'D', 1, 2), "D1.2");
    EXPECT_EQ(formatText(", up to %u PPM%s", 6000u, "!"), ", up to 6000 PPM!");
    EXPECT_EQ(formatText("%02X", 10), "0A");
    EXPECT_EQ(formatText("%s", ""), "");
}

TEST(FormatText, textsLongerThanALine_comeWhole) {
    for (const std::size_t n : {254u, 255u, 256u, 257u, 5000u}) {
        const std::string long_(n, 'x');
        const std::string text = formatText("<%s>", long_.c_str());
        EXPECT_EQ(text.size(), n + 2) << n;
        EXPECT_EQ(text, "<" + long_ + ">") << n;
    }
}

} // namespace
} // namespace olk::platform
