/*
 * Draws a value as a bar with up to three coloured bands and an optional number. setValue and
 * clearValue change the state and schedule a repaint; fillEnd turns the value into pixels, and
 * paintEvent cuts the bands off there. Screen readers get the value through valueForReader.
 */
#include "controls/MultiGauge.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "controls/ControlTag.h"
#include "controls/DisplayAccessible.h"

namespace olk::controls {

namespace {
const QColor kRed(192, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
constexpr int kTextGap = 2;
} // namespace

// The initialisers force a usable range: the maximum ends up at least one above the minimum, so
// the span used as a divisor is not zero, and low_ must be set before high_, which is clamped
// against it. value_ starts midway between the thresholds but stays invalid until setValue.
MultiGauge::MultiGauge(QWidget* parent, int controlId, int minimum, int maximum, int lowThreshold,
                       int highThreshold)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(maximum, minimum + 1)),
      low_(std::clamp(lowThreshold, minimum_, maximum_)), high_(std::clamp(highThreshold, low_, maximum_)),
      value_((low_ + high_) / 2) {
    setControlId(this, controlId);
    // paintEvent covers the whole area, bands first and button colour for the rest, so Qt need not
    // erase it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installDisplayAccessibility();
}

void MultiGauge::setValue(int value) {
    // The value is stored unclamped: with a maximum of 100, a value of 130 fills the bar and reads
    // \">100\".
    value_ = value;
    valid_ = true;
    update();
    announceDisplayValue(this, valueForReader());
}

void MultiGauge::clearValue() {
    valid_ = false;
    update();
}

QString MultiGauge::valueText() const {
    if (!showValueText_ || !valid_) return {};
    if (value_ > maximum_) return QStringLiteral(">%1").arg(maximum_);
    if (value_ < minimum_) return QStringLiteral("<%1").arg(minimum_);
    return QString::number(value_);
}

QString MultiGauge::valueForReader() const {
    if (!valid_) return {};
    if (value_ > maximum_) return QStringLiteral(">%1").arg(maximum_);
    if (value_ < minimum_) return QStringLiteral("<%1").arg(minimum_);
    return QString::number(value_);
}

int MultiGauge::fillEnd() const {
    const int shown = valid_ ? std::clamp(value_, minimum_, maximum_) : minimum_;
    // Widened to 64 bits so that neither the difference nor the product with the width overflows
    // an int.
    const long long span = static_cast<long long>(maximum_) - minimum_;
    return static_cast<int>(width() * (static_cast<long long>(shown) - minimum_) / span);
}

void MultiGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const int w = r.width();
    const long long span = static_cast<long long>(maximum_) - minimum_;
    const int fill = fillEnd();
    const int redWidth = static_cast<int>(w * (static_cast<long long>(low_) - minimum_) / span);
    const int yellowWidth = static_cast<int>(w * (static_cast<long long>(high_) - low_) / span);
    const int l = r.left();
    // Each band cut off at the end of the fill; x values are relative to the left edge.
    const auto band = [&](int from, int to, const QColor& colour) {
        // With width 200, range 0 to 100, thresholds 20 and 60 and value 50, the fill ends at 100:
        // red covers 0 to 40, yellow 40 to 100 instead of 120, and green is skipped.
        to = std::min(to, fill);
        if (to > from) p.fillRect(QRect(l + from, r.top(), to - from, r.height()), colour);
    };
    band(0, redWidth, kRed);
    band(redWidth, redWidth + yellowWidth, kYellow);
    band(redWidth + yellowWidth, w, kGreen);
    if (fill < w)
        p.fillRect(QRect(l + fill, r.top(), w - fill, r.height()), palette().color(QPalette::Button));

    const QString text = valueText();
    if (text.isEmpty()) return;
    const QFontMetrics metrics(font());
    // The text ends just before the end of the fill; when the fill is too short for it, it starts
    // at the left edge and runs over the unfilled part.
    const int x = std::max(l + fill - (metrics.horizontalAdvance(text) + kTextGap), l + kTextGap);
    const int y = (r.height() - metrics.height()) / 2;
    p.setClipRect(r);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(x, y, w, metrics.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace olk::controls
