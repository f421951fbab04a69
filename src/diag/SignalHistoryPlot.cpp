#include "diag/SignalHistoryPlot.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace olk::diag {
namespace {

constexpr int kPreferredWidth = 140;
constexpr int kPreferredHeight = 22;
constexpr double kShortestWindowSeconds = 30.0;
// The bands a little paler than the gauge's, so that the line stands out on them.
const QColor kRedBand(0xF2, 0xB8, 0xB8);
const QColor kYellowBand(0xF2, 0xE6, 0xA6);
const QColor kGreenBand(0xB8, 0xE0, 0xB8);

} // namespace

SignalHistoryPlot::SignalHistoryPlot(QWidget* parent, int minimum, int maximum, int low, int high)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), low_(low), high_(high) {
    setToolTip(QStringLiteral("Received signal strength over the last %1 minutes")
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

QSize SignalHistoryPlot::sizeHint() const {
    return {kPreferredWidth, kPreferredHeight};
}

void SignalHistoryPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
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
    if (readings.empty()) return;
    const double newest = history_.latest();
    // Until the span has filled, the plot widens as readings come, so that the first minute is
    // not squeezed into the right edge.
    const double window = std::clamp(newest - readings.front().seconds, kShortestWindowSeconds,
                                     diagcore::SignalHistory::kSpanSeconds);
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
