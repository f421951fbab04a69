// The signal strength history beside the radio test's gauge: readings and gaps reach it from the
// status polls, it is drawn inside the gauge's row, and another node starts it afresh.
#include <cstdint>
#include <cstring>

#include <QImage>

#include <gtest/gtest.h>

#include "controls/MultiGauge.h"
#include "diag/SignalHistoryPlot.h"
#include "diag/TestDialog.h"
#include "support/DiagFixture.h"

using olk::diag::SignalHistoryPlot;
using olk::diag::TestDialog;

namespace {

// One buffer serves each call of strength(), so a returned pointer holds its reading only until
// the next call.
std::uint8_t block[64];

// Builds a status block with just a signal strength. The strength travels as a magnitude without
// its sign, high byte first: -100 dBm becomes 0x00, 0x64. The argument must therefore be zero or
// negative.
const std::uint8_t* strength(int dbm) {
    std::memset(block, 0, sizeof block);
    const int raw = -dbm;
    block[0] = std::uint8_t(raw >> 8);
    block[1] = std::uint8_t(raw);
    block[4] = 1;
    return block;
}

class History : public olk::test::ViewFixture {};

} // namespace

// Each status block adds one reading, and clearStatus() adds a gap in its place, so three blocks
// and one empty cycle make four entries in the order they came.
TEST_F(History, statusPolls_fillTheHistoryAndEmptyCyclesLeaveAGap) {
    TestDialog dialog(*worker);
    SignalHistoryPlot* plot = dialog.historyPlot();
    ASSERT_NE(plot, nullptr);
    dialog.showStatus(strength(-100));
    dialog.showStatus(strength(-95));
    dialog.clearStatus();
    dialog.showStatus(strength(-120));
    const auto& r = plot->history().readings();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].dbm, -100);
    EXPECT_EQ(r[1].dbm, -95);
    EXPECT_TRUE(r[2].gap);
    EXPECT_EQ(r[3].dbm, -120);

    olk::link::NodeStaticData other{};
    std::strcpy(other.serialNumber, "OLK-0000002");
    dialog.setStaticData(other);
    EXPECT_TRUE(plot->history().readings().empty()) << "another node's readings start afresh";
}

TEST_F(History, plot_sitsInTheGaugesRowAtTheGaugesHeight) {
    TestDialog dialog(*worker);
    // The size is set before show() so that the layout has placed both widgets by the time their
    // geometry is compared.
    dialog.resize(dialog.sizeHint());
    dialog.show();
    auto* gauge = static_cast<olk::controls::MultiGauge*>(dialog.control(TestDialog::StrengthGauge));
    SignalHistoryPlot* plot = dialog.historyPlot();
    EXPECT_EQ(plot->height(), gauge->height());
    EXPECT_EQ(plot->y(), gauge->y());
    // The right side is the gauge's last pixel column, so the plot may start directly after it but
    // may not overlap it.
    EXPECT_GT(plot->x(), gauge->x() + gauge->width() - 1) << "beside the gauge, to its right";
}

TEST_F(History, strongReadings_areDrawnNearTheTop) {
    SignalHistoryPlot plot(nullptr, TestDialog::kGaugeMinimum, TestDialog::kGaugeMaximum,
                           TestDialog::kGaugeLow, TestDialog::kGaugeHigh);
    plot.resize(140, 40);
    // Well inside the green band, which is the top of the plot.
    const int strong = (TestDialog::kGaugeHigh + TestDialog::kGaugeMaximum) / 2;
    // Sixty equal readings draw a level line, so its height in the image depends on the value
    // alone.
    for (int s = 0; s < 60; ++s)
        plot.add(s, strong);
    // grab() renders the widget without showing it.
    const QImage image = plot.grab().toImage();
    const QColor line = plot.palette().color(QPalette::WindowText);
    int top = 0, bottom = 0;
    // Counts line pixels in the right half of the plot, leaving out the outermost rows and the
    // last columns so that a border isn't counted. The margin of 60 grey levels also catches
    // pixels softened by antialiasing: with a black line colour, greys below 60 count.
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = image.width() / 2; x < image.width() - 2; ++x)
            if (qGray(image.pixel(x, y)) < qGray(line.rgb()) + 60) (y < image.height() / 2 ? top : bottom)++;
    EXPECT_GT(top, 0);
    EXPECT_EQ(bottom, 0);
}
