// SevenSegment: layout from the control's size, character patterns and decimal points, right
// alignment and truncation, and blanking of freed cells without erasing, read back by pixels.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "controls/SevenSegment.h"

using namespace olk::controls;

namespace {

// A point inside each segment, as (a, b) units from the cell's top right: a b c d e f g, point.
constexpr int kProbe[8][2] = {{7, 1}, {3, 5}, {3, 15}, {7, 19}, {11, 15}, {11, 5}, {7, 10}, {1, 19}};

/// The segments lit in cell `cell` (0 = rightmost) of the control's current picture.
unsigned litSegments(SevenSegment& s, int cell) {
    const QImage img = s.grab().toImage();
    const int u = s.unit();
    // Cells are counted from the right edge, and the probes' horizontal units run leftwards from
    // it. With width 150 and unit 3, cell 0 has its right edge at x = 149, so the probe of segment
    // g lies at 149 - 7 * 3 = 128.
    const int right = s.width() - 1 - cell * SevenSegment::kCellWidthUnits * u;
    unsigned bits = 0;
    for (int i = 0; i < 8; ++i) {
        const QColor c = img.pixelColor(right - kProbe[i][0] * u, s.originY() + kProbe[i][1] * u);
        // Bit i stands for probe i, so a is 0x01, g is 0x40 and the point is 0x80. Only an exact
        // match with the foreground counts as lit.
        if (c == s.foreground()) bits |= 1u << i;
    }
    return bits;
}

struct Display {
    // The default size gives unit 3, top margin 3 and four cells, which the tests below rely on.
    explicit Display(int w = 150, int h = 66) : s(nullptr, 3058) { s.resize(w, h); }
    SevenSegment s;
};

} // namespace

TEST(SevenSegment, layout_followsTheControlsHeightAndWidth) {
    // In each row the digits are 20 units high and centred: (66 - 20 * 3) / 2 = 3 and (100 - 20 *
    // 4) / 2 = 10. Height 25 against 26 is the edge where the unit drops from 1 to 0 and no digit
    // fits.
    struct Case {
        int w, h, unit, originY, digits;
    } cases[] = {
        {150, 66, 3, 3, 4}, {150, 25, 0, 12, 0}, {150, 26, 1, 3, 12}, {300, 100, 4, 10, 6}, {40, 66, 3, 3, 1},
    };
    for (const Case& c : cases) {
        Display d(c.w, c.h);
        EXPECT_EQ(d.s.unit(), c.unit) << c.w << "x" << c.h;
        EXPECT_EQ(d.s.originY(), c.originY) << c.w << "x" << c.h;
        EXPECT_EQ(d.s.digitCount(), c.digits) << c.w << "x" << c.h;
    }
}

TEST(SevenSegment, tooLowAControl_drawsNothing) {
    Display d(150, 25);
    d.s.setText(QStringLiteral("88"));
    const QImage img = d.s.grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixelColor(x, y), QColor(0, 0, 0)) << x << "," << y;
}

TEST(SevenSegment, characters_lightTheirPatterns) {
    Display d;
    struct Case {
        const char* text;
        // Bits follow the probe order from a upwards: 0x27 for "7" is a, b, c and f, and 0x5C for
        // "o" is c, d, e and g.
        unsigned bits;
    } cases[] = {{"0", 0x3F}, {"1", 0x06}, {"7", 0x27}, {"8", 0x7F},
                 {"-", 0x40}, {"A", 0x08}, {"o", 0x5C}, {"f", 0x71}};
    for (const Case& c : cases) {
        d.s.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(litSegments(d.s, 0), c.bits) << c.text;
    }
}

TEST(SevenSegment, decimalPoint_belongsToTheCharacterBeforeIt) {
    Display d;
    d.s.setText(QStringLiteral("12.5"));
    EXPECT_EQ(litSegments(d.s, 0), SevenSegment::pattern(QLatin1Char('5')));
    // The point takes no cell of its own; it adds bit 0x80 to the "2", so "12.5" fills three cells
    // and leaves the fourth dark.
    EXPECT_EQ(litSegments(d.s, 1), SevenSegment::pattern(QLatin1Char('2')) | 0x80u);
    EXPECT_EQ(litSegments(d.s, 2), SevenSegment::pattern(QLatin1Char('1')));
    EXPECT_EQ(litSegments(d.s, 3), 0u);
    // A leading point has no character before it, so it is lit nowhere and uses no cell.
    d.s.setText(QStringLiteral(".5"));
    EXPECT_EQ(litSegments(d.s, 0), SevenSegment::pattern(QLatin1Char('5')));
    EXPECT_EQ(litSegments(d.s, 1), 0u);
}

TEST(SevenSegment, textLongerThanTheDisplay_showsItsRightmostCharacters) {
    Display d;
    ASSERT_EQ(d.s.digitCount(), 4);
    d.s.setText(QStringLiteral("123456"));
    // Indexing the literal by cell gives the expected digit from the right: cell 0 shows 6 and
    // cell 3 shows 3, while 1 and 2 are cut off.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_EQ(litSegments(d.s, cell), SevenSegment::pattern(QLatin1Char("6543"[cell]))) << cell;
}

TEST(SevenSegment, shorterText_blanksTheFreedCellsWithoutErasing) {
    Display d;
    d.s.setText(QStringLiteral("1234"));
    EXPECT_EQ(litSegments(d.s, 3), SevenSegment::pattern(QLatin1Char('1')));
    d.s.setText(QStringLiteral("7"));
    EXPECT_EQ(litSegments(d.s, 0), SevenSegment::pattern(QLatin1Char('7')));
    for (int cell = 1; cell < 4; ++cell)
        EXPECT_EQ(litSegments(d.s, cell), 0u) << cell;
}

TEST(SevenSegment, twoChangesBeforeOnePaint_leaveNoStaleDigits) {
    Display d;
    d.s.setText(QStringLiteral("1234"));
    // This grab paints all four digits. The two changes that follow then share one paint, which
    // has to blank cells 1 to 3 and not just the cell freed by the last change.
    d.s.grab();
    d.s.setText(QStringLiteral("12"));
    d.s.setText(QStringLiteral("1"));
    EXPECT_EQ(litSegments(d.s, 0), SevenSegment::pattern(QLatin1Char('1')));
    for (int cell = 1; cell < 4; ++cell)
        EXPECT_EQ(litSegments(d.s, cell), 0u) << cell;
}

TEST(SevenSegment, newForeground_repaintsTheLitSegmentsInIt) {
    Display d;
    d.s.setText(QStringLiteral("8"));
    d.s.setForeground(QColor(255, 255, 0));
    EXPECT_EQ(litSegments(d.s, 0), 0x7Fu);
    // This is the probe of segment g in cell 0, worked out by hand for unit 3 and top margin 3: x
    // = 128, y = 33.
    EXPECT_EQ(d.s.grab().toImage().pixelColor(d.s.width() - 1 - 7 * 3, 3 + 10 * 3), QColor(255, 255, 0));
}

TEST(SevenSegment, resize_recomputesTheLayout) {
    Display d;
    d.s.setText(QStringLiteral("12"));
    d.s.resize(300, 100);
    EXPECT_EQ(d.s.unit(), 4);
    // litSegments asks for the unit and margin again, so its probes move with the new layout.
    EXPECT_EQ(litSegments(d.s, 1), SevenSegment::pattern(QLatin1Char('1')));
}
