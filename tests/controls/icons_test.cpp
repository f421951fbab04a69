// Icon library: every numbered and named icon has a picture that is not blank, glyphs are pure black on
// white.
#include <set>

#include <QImage>

#include <gtest/gtest.h>

#include "controls/IconLibrary.h"

using olk::controls::IconLibrary;

namespace {

// Checks the icon pictures by counting pixels that satisfy a predicate, so no reference images are
// needed. The counter walks the whole image and takes a plain function pointer, which the small
// predicates and a captureless lambda both fit. The tests use these counts to bound how much of a
// square an icon covers and to show that glyphs hold two colours. Lookups by number, by name and
// by glyph name are tested separately, including their null results.
int countPixels(const QImage& img, bool (*pred)(QRgb)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Alpha 129 to 255 counts as covered; 128 and below does not, so faint edge pixels are left out.
bool opaque(QRgb c) {
    return qAlpha(c) > 128;
}
// The mask drops the alpha byte that QRgb keeps on top, so opaque black, 0xFF000000, still
// compares equal to 0.
bool black(QRgb c) {
    return (c & 0xFFFFFF) == 0;
}

} // namespace

TEST(IconLibrary, everyNumberedIcon_isDrawnAndNotBlank) {
    const std::set<int> expected = {12001, 12005, 12006, 12008, 12009, 12010, 12011,
                                    12012, 12013, 12014, 12015, 12016, 12017, 12018};
    const auto numbers = IconLibrary::numbers();
    // Comparing as sets ignores the order of numbers() and would not notice a duplicate.
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), expected);
    for (const int number : numbers) {
        for (const int size : {8, 16, 32, 64}) {
            const QImage img = IconLibrary::image(number, size);
            ASSERT_FALSE(img.isNull()) << number << " at " << size;
            EXPECT_EQ(img.size(), QSize(size, size));
            const int covered = countPixels(img, opaque);
            // Integer division sets the floor: at size 8, 64 / 20 is 3, so at least 4 pixels must
            // be covered; at size 64 it is 204, so at least 205.
            EXPECT_GT(covered, size * size / 20) << number << " at " << size;
            EXPECT_LT(covered, size * size) << number << " fills its whole square";
        }
        EXPECT_FALSE(IconLibrary::icon(number).isNull()) << number;
    }
}

TEST(IconLibrary, numberedIcons_differFromEachOther) {
    const auto numbers = IconLibrary::numbers();
    // Starting j at i + 1 compares each pair once and never an icon with itself.
    for (size_t i = 0; i < numbers.size(); ++i)
        for (size_t j = i + 1; j < numbers.size(); ++j)
            EXPECT_NE(IconLibrary::image(numbers[i], 32), IconLibrary::image(numbers[j], 32))
                << numbers[i] << " and " << numbers[j];
}

TEST(IconLibrary, everyName_isDrawn) {
    const QStringList names = IconLibrary::names();
    for (const char* name :
         {"CONNLBIconArrow",       "CONNLBIconClock",       "CONNLBIconDelta",      "CONNLBIconDeltaX",
          "RoutingRepeaterIcon",   "RoutingLeasedLineIcon", "RoutingTelephoneIcon", "DUCLBIconInput",
          "DUCLBIconOutput",       "DUCLBIconArrow",        "DUCLBIconDelta",       "DUCLBIconClock",
          "DUCLBIconTelephone",    "DUCLBIconLeasedLine",   "AlertOutputIcon",      "AlertInputIcon",
          "AlertChangesStateIcon", "AlertChangesToIcon",    "AlertChangesByIcon",   "AlertIncreasesIcon",
          "AlertDecreasesIcon",    "AlertGoesBelowIcon",    "AlertGoesAboveIcon",   "AlertHysteresisIcon"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(IconLibrary::image(QString::fromLatin1(name), 16).isNull()) << name;
    }
}

TEST(IconLibrary, glyphs_areBlackOnWhiteOnly) {
    for (const QString& name : IconLibrary::glyphNames()) {
        const QImage g = IconLibrary::glyph(name);
        ASSERT_EQ(g.size(), QSize(olk::controls::kGlyphSize, olk::controls::kGlyphSize))
            << name.toStdString();
        const int blackPixels = countPixels(g, black);
        const int whitePixels = countPixels(g, [](QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; });
        // Any third colour, such as a grey from smoothing, would make the two counts fall short of
        // the area.
        EXPECT_EQ(blackPixels + whitePixels, g.width() * g.height()) << name.toStdString();
        EXPECT_GT(blackPixels, 10) << name.toStdString();
    }
}

TEST(IconLibrary, unknownNumberOrName_givesNullImage) {
    EXPECT_TRUE(IconLibrary::image(12002, 16).isNull());
    EXPECT_TRUE(IconLibrary::image(QStringLiteral("NoSuchIcon"), 16).isNull());
    // This name does have an icon picture, as tested above, but it is not a glyph, so the glyph
    // lookup must give null.
    EXPECT_TRUE(IconLibrary::glyph(QStringLiteral("AlertInputIcon")).isNull());
}
