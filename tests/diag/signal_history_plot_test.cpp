// The signal strength history of the radio test: readings and gaps reach the strip beside the gauge
// and the chart in the view's middle from the status polls, another node starts them afresh, the
// chart labels its bands and minutes, and it saves as CSV.
#include <cstdint>
#include <cstring>

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "controls/MultiGauge.h"
#include "diag/SignalHistoryPlot.h"
#include "diag/TestDialog.h"
#include "support/DiagFixture.h"

using olk::diag::SignalHistoryPlot;
using olk::diag::TestDialog;

namespace {

// Shared by every call of strength(), so a returned pointer holds its reading only until the next
// call; each test hands it on at once.
std::uint8_t block[64];

// Builds a status block for a signal level: the level without its sign in bytes 0 and 1, high byte
// first, so -100 becomes 00 64 in hexadecimal. `dbm` must be zero or below, as the sign is dropped
// by negation.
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

TEST_F(History, statusPolls_fillTheHistoryAndEmptyCyclesLeaveAGap) {
    TestDialog dialog(*worker);
    SignalHistoryPlot* plot = dialog.historyPlot();
    ASSERT_NE(plot, nullptr);
    dialog.showStatus(strength(-100));
    dialog.showStatus(strength(-95));
    dialog.clearStatus();
    dialog.showStatus(strength(-120));
    // The cycle without a status lands between the readings as an entry of its own, so three polls
    // and one clear make four entries.
    const auto& r = plot->history().readings();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].dbm, -100);
    EXPECT_EQ(r[1].dbm, -95);
    EXPECT_TRUE(r[2].gap);
    EXPECT_EQ(r[3].dbm, -120);

    olk::catalogue::NodeStaticData other{};
    std::strcpy(other.serialNumber, "OLK-0000002");
    dialog.setStaticData(other);
    EXPECT_TRUE(plot->history().readings().empty()) << "another node's readings start afresh";
}

TEST_F(History, plot_sitsInTheGaugesRowAtTheGaugesHeight) {
    TestDialog dialog(*worker);
    dialog.resize(dialog.sizeHint());
    // Positions and sizes come from the layout, so the dialog gets its size and is shown before
    // they are compared.
    dialog.show();
    auto* gauge = static_cast<olk::controls::MultiGauge*>(dialog.control(TestDialog::StrengthGauge));
    SignalHistoryPlot* plot = dialog.historyPlot();
    EXPECT_EQ(plot->height(), gauge->height());
    EXPECT_EQ(plot->y(), gauge->y());
    EXPECT_GT(plot->x(), gauge->x() + gauge->width() - 1) << "beside the gauge, to its right";
}

TEST_F(History, strongReadings_areDrawnNearTheTop) {
    SignalHistoryPlot plot(nullptr, TestDialog::kGaugeMinimum, TestDialog::kGaugeMaximum,
                           TestDialog::kGaugeLow, TestDialog::kGaugeHigh);
    plot.resize(140, 40);
    // Well inside the green band, which is the top of the plot.
    const int strong = (TestDialog::kGaugeHigh + TestDialog::kGaugeMaximum) / 2;
    for (int s = 0; s < 60; ++s)
        plot.add(s, strong);
    const QImage image = plot.grab().toImage();
    const QColor line = plot.palette().color(QPalette::WindowText);
    int top = 0, bottom = 0;
    // Counts pixels about as dark as the line colour: a grey level less than 60 above it, which
    // also takes in softened edges but not the paler band colours. The outermost pixels are
    // skipped so that a border is not counted. Dark pixels in the lower half would mean that
    // strong readings are drawn too low.
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = image.width() / 2; x < image.width() - 2; ++x)
            if (qGray(image.pixel(x, y)) < qGray(line.rgb()) + 60) (y < image.height() / 2 ? top : bottom)++;
    EXPECT_GT(top, 0);
    EXPECT_EQ(bottom, 0);
}

TEST_F(History, chart_takesTheFreeMiddleBetweenTheDisplaysAndTheCarrierGroups) {
    TestDialog dialog(*worker);
    dialog.resize(dialog.sizeHint());
    dialog.show();
    SignalHistoryPlot* chart = dialog.historyChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->axes());
    const QWidget* gauge = dialog.control(TestDialog::StrengthGauge);
    const QWidget* local = dialog.control(TestDialog::LocalGroup);
    const QWidget* remote = dialog.control(TestDialog::RemoteGroup);
    EXPECT_GE(chart->y(), gauge->y() + gauge->height()) << "below the gauge";
    // y grows downwards, so the smaller y is the upper edge of whichever group begins higher.
    EXPECT_LE(chart->y() + chart->height(), std::min(local->y(), remote->y())) << "above the carrier groups";
    EXPECT_GE(chart->height(), 3 * gauge->height());
    EXPECT_GE(chart->width(), local->width() + remote->width());
    // The small strip stays beside the gauge, and both get every reading.
    dialog.showStatus(strength(-101));
    EXPECT_EQ(chart->history().readings().size(), 1u);
    EXPECT_EQ(dialog.historyPlot()->history().readings().size(), 1u);
}

TEST_F(History, chartLabels_bandLimitsInDbmAndTimeInMinutes) {
    SignalHistoryPlot chart(nullptr, TestDialog::kGaugeMinimum, TestDialog::kGaugeMaximum,
                            TestDialog::kGaugeLow, TestDialog::kGaugeHigh);
    // Axes are switched on before plotArea() is asked, as the area then leaves room for the
    // labels.
    chart.setAxes(true);
    chart.resize(400, 160);
    const QRectF area = chart.plotArea();
    const QFontMetrics fm(chart.font());
    // Room on the left for "-125" and below for the minutes: the plot is inset by both.
    EXPECT_GE(area.left(), fm.horizontalAdvance(QStringLiteral("-125")));
    EXPECT_LE(area.bottom(), chart.height() - fm.height());
    // Text is drawn left of the plot (the dBm labels) and below it (the minutes).
    const QImage image = chart.grab().toImage();
    const QRgb text = chart.palette().color(QPalette::WindowText).rgb();
    // Tells whether the rectangle holds text-coloured pixels; x1 and y1 lie just outside it. No
    // readings were added, so the ink comes from the axes and their labels, which are drawn for an
    // empty history too.
    const auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < qGray(text) + 60) return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 0, int(area.left()) - 4, int(area.bottom())));
    EXPECT_TRUE(inked(int(area.left()), int(area.bottom()) + 4, image.width(), image.height()));
}

TEST_F(History, saveHistory_writesTheReadingsAsCsvAndRefusesWhatIsNoFile) {
    TestDialog dialog(*worker);
    SignalHistoryPlot* chart = dialog.historyChart();
    // Readings go to the chart alone, so the file below is written from the chart's history. Times
    // are counted from the first reading, 10.0 becoming 0.000 and 10.5 becoming 0.500, and the gap
    // keeps its time with an empty value.
    chart->add(10.0, -100);
    chart->add(10.5, -98);
    chart->addGap(11.0);
    chart->add(12.0, -120);
    const QString path = settingsDir.filePath(QStringLiteral("history.csv"));
    EXPECT_EQ(dialog.saveHistory(path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              "seconds,signal_dbm\n0.000,-100\n0.500,-98\n1.000,\n2.000,-120\n");

    // Through the button and its file dialog: the message under the chart says where it went.
    const QString second = settingsDir.filePath(QStringLiteral("second.csv"));
    // Stands in for the file dialog, which would otherwise wait for a user. It refers to `second`,
    // which must outlive the click.
    dialog.setFileChooser([&] { return second; });
    static_cast<QPushButton*>(dialog.control(TestDialog::SaveHistoryButton))->click();
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(static_cast<QLabel*>(dialog.control(TestDialog::SaveHistoryMessage))->text(),
              QStringLiteral("Saved to ") + second);

    // A plain open for writing waits on a pipe that has no reader, so a save that did not look at
    // the file type first would hang here.
    const QString fifo = settingsDir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(dialog.saveHistory(fifo).startsWith(fifo + QStringLiteral(": not a regular file")));
    EXPECT_TRUE(dialog.saveHistory(settingsDir.filePath(QStringLiteral("no/such/folder.csv")))
                    .endsWith(QStringLiteral("No such file or directory")));
}
