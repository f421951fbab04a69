#include "diag/SignalHistoryPlot.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace olk::diag {
namespace {

constexpr int kPreferredWidth = 140;
constexpr int kPreferredHeight = 22;
constexpr double kShortestWindowSeconds = 30.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr int kAxisGap = 4; // between a label and the plot
constexpr int kTickLength = 3;
// The bands a little paler than the gauge's, so that the line stands out on them.
const QColor kRedBand(0xF2, 0xB8, 0xB8);
const QColor kYellowBand(0xF2, 0xE6, 0xA6);
const QColor kGreenBand(0xB8, 0xE0, 0xB8);

} // namespace

SignalHistoryPlot::SignalHistoryPlot(QWidget* parent, int minimum, int maximum, int low, int high)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), low_(low), high_(high) {
    setToolTip(tr("Received signal strength over the last %1 minutes")
                   .arg(diagcore::SignalHistory::kSpanSeconds / 60.0));
}

void SignalHistoryPlot::add(double seconds, int dbm) {
    history_.add(seconds, dbm);
    update();
}

void SignalHistoryPlot::addGap(double seconds) {
    history_.addGap(seconds);
    update();
}

void SignalHistoryPlot::clear() {
    history_.clear();
    update();
}

void SignalHistoryPlot::setAxes(bool axes) {
    axes_ = axes;
    updateGeometry();
    update();
}

QRectF SignalHistoryPlot::plotArea() const {
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!axes_) return r;
    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance(QString::number(minimum_)) + kAxisGap + kTickLength;
    const int bottom = fm.height() + kAxisGap + kTickLength;
    // Half a label's height above, so that the top label is not cut.
    return r.adjusted(left, fm.height() / 2.0, -fm.horizontalAdvance(tr("now")) / 2.0, -bottom);
}

QSize SignalHistoryPlot::sizeHint() const {
    return {kPreferredWidth, kPreferredHeight};
}

void SignalHistoryPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = plotArea();
    const double span = maximum_ - minimum_;
    const auto yOf = [&](int dbm) {
        const int v = std::clamp(dbm, minimum_, maximum_);
        return r.bottom() - (v - minimum_) / span * r.height();
    };
    // Bands from the bottom (weak) to the top (strong), as the gauge runs from left to right.
    p.fillRect(QRectF(r.left(), yOf(low_), r.width(), r.bottom() - yOf(low_)), kRedBand);
    p.fillRect(QRectF(r.left(), yOf(high_), r.width(), yOf(low_) - yOf(high_)), kYellowBand);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), yOf(high_) - r.top()), kGreenBand);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);

    const auto& readings = history_.readings();
    const double newest = history_.latest();
    // Until the span has filled, the small plot widens as readings come, so that the first minute
    // is not squeezed into the right edge; the chart keeps its minutes where they are.
    const double window = axes_ || readings.empty()
                              ? diagcore::SignalHistory::kSpanSeconds
                              : std::clamp(newest - readings.front().seconds, kShortestWindowSeconds,
                                           diagcore::SignalHistory::kSpanSeconds);
    if (axes_) {
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        // The bands' limits, as the gauge's marks; a label that would touch the one above is left
        // out (on a low chart the range's end, close to the low threshold).
        double lastLabel = -1e9;
        for (const int dbm : {maximum_, high_, low_, minimum_}) {
            const double y = yOf(dbm);
            p.drawLine(QPointF(r.left() - kTickLength, y), QPointF(r.left(), y));
            if (y - lastLabel < fm.height() + kAxisGap) continue;
            lastLabel = y;
            const QString text = QString::number(dbm);
            p.drawText(QPointF(r.left() - kTickLength - kAxisGap - fm.horizontalAdvance(text),
                               y + fm.ascent() / 2.0 - 1),
                       text);
        }
        // Whole minutes back from the newest reading.
        for (int minute = 0; minute * kSecondsPerMinute <= window + 0.001; ++minute) {
            const double x = r.right() - minute * kSecondsPerMinute / window * r.width();
            p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + kTickLength));
            const QString text = minute == 0 ? tr("now")
                                 : minute * kSecondsPerMinute + kSecondsPerMinute > window
                                     ? tr("-%1 min").arg(minute)
                                     : QStringLiteral("-%1").arg(minute);
            const double w = fm.horizontalAdvance(text);
            const double textX = std::clamp(x - w / 2, 0.0, width() - w);
            p.drawText(QPointF(textX, r.bottom() + kTickLength + kAxisGap + fm.ascent()), text);
        }
    }
    if (readings.empty()) return;
    const auto xOf = [&](double seconds) { return r.right() - (newest - seconds) / window * r.width(); };
    QPainterPath path;
    bool drawing = false;
    for (const auto& reading : readings) {
        if (reading.gap) {
            drawing = false;
            continue;
        }
        const QPointF point(xOf(reading.seconds), yOf(reading.dbm));
        if (drawing)
            path.lineTo(point);
        else
            path.moveTo(point);
        drawing = true;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    p.drawPath(path);
    // The newest reading as a dot, so that a steady signal still shows where it is.
    if (!readings.back().gap) {
        p.setBrush(palette().color(QPalette::WindowText));
        p.drawEllipse(QPointF(xOf(newest), yOf(readings.back().dbm)), 1.5, 1.5);
    }
}

} // namespace olk::diag
