/*
 * Paints a lamp as one filled rectangle. setState normalises and stores the state and schedules a
 * repaint; paintEvent then picks the lamp's own colour or the palette's button colour from it.
 */
#include "controls/ColoredPanel.h"

#include <QPainter>

#include "controls/ControlTag.h"

namespace olk::controls {

ColoredPanel::ColoredPanel(QWidget* parent, int controlId, const QColor& colour)
    : QWidget(parent), colour_(colour) {
    setControlId(this, controlId);
}

void ColoredPanel::setState(int state) {
    if (state != kOff && state != kOn) state = kUnset;
    if (state == state_) return;
    state_ = state;
    update();
}

void ColoredPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), state_ == kOn ? colour_ : palette().color(QPalette::Button));
}

} // namespace olk::controls
