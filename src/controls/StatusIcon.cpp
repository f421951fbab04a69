/*
 * Shows one of two library icons, centred on a button-coloured background. setState picks the icon
 * and schedules a paint; paintEvent gets the square from iconRectFor and asks IconLibrary for an
 * image of exactly that size.
 */
#include "controls/StatusIcon.h"

#include <array>

#include <QPainter>

#include "controls/ControlTag.h"
#include "controls/IconLibrary.h"

namespace olk::controls {

namespace {
// Must stay in descending order, because iconSizeFor takes the first size that fits.
constexpr std::array<int, 7> kStandardSizes = {64, 48, 40, 32, 24, 16, 8};
constexpr int kSmallestSize = 8;
} // namespace

StatusIcon::StatusIcon(QWidget* parent, int controlId, int icon0, int icon1)
    : QWidget(parent), icon0_(icon0), icon1_(icon1) {
    setControlId(this, controlId);
    setAutoFillBackground(false);
}

void StatusIcon::setState(int state) {
    if (state != kFirstIcon && state != kSecondIcon) state = kHidden;
    if (state == state_) return;
    state_ = state;
    update();
}

int StatusIcon::iconSizeFor(const QSize& client) {
    for (const int size : kStandardSizes)
        if (size <= client.width() && size <= client.height()) return size;
    return kSmallestSize;
}

QRect StatusIcon::iconRectFor(const QSize& client) {
    // A 50 by 30 area gets size 24 at (13, 3). A 5 by 5 area gets size 8 at (-1, -1), so the icon
    // is cut off on all sides.
    const int size = iconSizeFor(client);
    // Integer division truncates toward zero, also for a control smaller than the icon.
    return QRect((client.width() - size) / 2, (client.height() - size) / 2, size, size);
}

void StatusIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (state_ == -1) return;
    const int number = state_ == kSecondIcon ? icon1_ : icon0_;
    // An icon number of zero or less leaves just the background for that state.
    if (number <= 0) return;
    const QRect target = iconRectFor(size());
    const QImage img = IconLibrary::image(number, target.width());
    if (!img.isNull()) p.drawImage(target.topLeft(), img);
}

} // namespace olk::controls
