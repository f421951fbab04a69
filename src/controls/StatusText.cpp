/*
 * Wraps a message into lines with one routine that both measures and draws. setText runs it
 * without a painter to find the height, and paintEvent runs it again with one, so both passes
 * break the lines alike for the same font and width.
 */
#include "controls/StatusText.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/ControlTag.h"

namespace olk::controls {

StatusText::StatusText(QWidget* parent, int controlId) : QWidget(parent) {
    setControlId(this, controlId);
}

int StatusText::layoutText(const QString& text, const QFontMetrics& metrics, int width, QPainter* painter) {
    const int lineHeight = metrics.height() + metrics.leading();
    const qsizetype length = text.size();
    qsizetype pos = 0;
    int y = 0;
    // The body runs at least once, which gives an empty text its one line.
    do {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), pos);
        if (lineEnd < 0) lineEnd = length;
        qsizetype n = lineEnd - pos;
        int w = metrics.horizontalAdvance(text.mid(pos, n));
        while (w > width) {
            // Steps back to the previous blank and measures again until the part before it fits. A
            // blank at index 0 does not count, as breaking there would give an empty line.
            qsizetype i = n - 1;
            while (i >= 1 && text.at(pos + i) != QLatin1Char(' '))
                --i;
            if (i < 1) {
                // No blank to break at: the line is drawn whole and clipped.
                n = lineEnd - pos;
                break;
            }
            n = i;
            w = metrics.horizontalAdvance(text.mid(pos, n));
        }
        if (painter) painter->drawText(QPoint(0, y + metrics.ascent()), text.mid(pos, n));
        y += lineHeight;
        pos += n;
        // For "ab\ncd" pos goes from 2 to 3, past the line feed. A line feed at the very end adds
        // no further line.
        if (pos < length) ++pos; // the blank or line feed at the break
    } while (pos < length);
    return y;
}

void StatusText::setText(const QString& text) {
    text_ = text.left(kMaxLength);
    const int needed = layoutText(text_, fontMetrics(), width(), nullptr);
    if (needed < height()) resize(width(), needed);
    update();
}

void StatusText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setClipRect(rect());
    p.setPen(palette().color(QPalette::WindowText));
    p.setBackgroundMode(Qt::TransparentMode);
    layoutText(text_, fontMetrics(), width(), &p);
}

} // namespace olk::controls
