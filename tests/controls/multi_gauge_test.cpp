// MultiGauge: the three bands cut at the value, clamping with the ">max" and "<min" texts, the
// text's place at the end of the fill, and the cleared state, read back by pixels.
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include "controls/MultiGauge.h"

using olk::controls::MultiGauge;

namespace {

const QColor kRed(192, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

struct Gauge {
    // The radio test's signal strength gauge at 140 pixels.
    Gauge() : g(nullptr, 16001, -125, -90, -120, -114) { g.resize(140, 40); }
    QImage image() { return g.grab().toImage(); }
    QColor buttonFace() const { return g.palette().color(QPalette::Button); }
    MultiGauge g;
};

/// The colour runs along the top row (the text never reaches it).
void expectRuns(const QImage& img, const std::vector<std::pair<int, QColor>>& runs) {
    int x = 0;
    for (const auto& [end, colour] : runs) {
        for (; x < end; ++x)
            ASSERT_EQ(img.pixelColor(x, 0), colour) << "x = " << x;
    }
}

/// Columns of the text rows that are not the band colour at the top of that column.
std::pair<int, int> inkSpan(const QImage& img) {
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 1; y < img.height() - 1; ++y)
            if (img.pixelColor(x, y) != img.pixelColor(x, 0)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

TEST(MultiGauge, valueInRange_fillsTheBandsUpToIt) {
    Gauge gauge;
    gauge.g.setValue(-100);
    const QImage img = gauge.image();
    expectRuns(img, {{20, kRed}, {44, kYellow}, {100, kGreen}, {140, gauge.buttonFace()}});
    EXPECT_EQ(gauge.g.valueText(), QStringLiteral("-100"));
    // The text ends two pixels left of the end of the fill.
    const auto [first, last] = inkSpan(img);
    ASSERT_GE(first, 0);
    EXPECT_LE(last, 97);
    EXPECT_GE(first, 100 - 2 - QFontMetrics(gauge.g.font()).horizontalAdvance(QStringLiteral("-100")));
}

TEST(MultiGauge, valueBelowTheRange_showsAnEmptyBarAndTheMinimum) {
    Gauge gauge;
    gauge.g.setValue(-130);
    const QImage img = gauge.image();
    expectRuns(img, {{140, gauge.buttonFace()}});
    EXPECT_EQ(gauge.g.valueText(), QStringLiteral("<-125"));
    EXPECT_GE(inkSpan(img).first, 2);
    EXPECT_LE(inkSpan(img).first, 4);
}

TEST(MultiGauge, valueAboveTheRange_fillsTheWholeBarAndShowsTheMaximum) {
    Gauge gauge;
    gauge.g.setValue(-80);
    const QImage img = gauge.image();
    expectRuns(img, {{20, kRed}, {44, kYellow}, {140, kGreen}});
    EXPECT_EQ(gauge.g.valueText(), QStringLiteral(">-90"));
    EXPECT_LE(inkSpan(img).second, 137);
}

TEST(MultiGauge, cleared_showsNoFillAndNoTextWhateverTheValue) {
    Gauge gauge;
    EXPECT_FALSE(gauge.g.valid()) << "cleared from the start";
    gauge.g.setValue(-100);
    gauge.g.clearValue();
    const QImage img = gauge.image();
    expectRuns(img, {{140, gauge.buttonFace()}});
    EXPECT_EQ(inkSpan(img).first, -1);
    EXPECT_EQ(gauge.g.value(), -100);
    EXPECT_TRUE(gauge.g.valueText().isEmpty());
}
