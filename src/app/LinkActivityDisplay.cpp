/*
 * Keeps a composed image of the link picture and its texts, and paints from that image. show
 * compares new inputs with those drawn last and calls compose only on a change or when forced;
 * paintEvent composes again if the screen density has changed since. A left click released inside
 * the widget is reported through clicked.
 */
#include "app/LinkActivityDisplay.h"

#include <algorithm>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "app/LinkAnimation.h"

namespace olk::app {

LinkActivityDisplay::LinkActivityDisplay(QWidget* parent) : QWidget(parent) {
    setFixedSize(pictures_.pictureSize());
    setCursor(Qt::PointingHandCursor);
    // Shown until the first call of show; paintEvent leaves it as it is while drawnOnce_ is false.
    image_ = pictures_.picture(PictureNoNode);
}

QSize LinkActivityDisplay::sizeHint() const {
    return pictures_.pictureSize();
}

// This name hides QWidget::show, so making the widget visible through this type needs setVisible
// or a qualified call.
bool LinkActivityDisplay::show(const LinkDisplayInputs& inputs, bool force) {
    if (!force && drawnOnce_ && inputs == drawn_) return false;
    drawn_ = inputs;
    drawnOnce_ = true;
    compose();
    update();
    return true;
}

void LinkActivityDisplay::compose() {
    ++compositions_;
    const QSize size = pictures_.pictureSize();
    // Drawn at the screen's own density so that it stays sharp at 1.5x and 2x.
    const qreal scale = devicePixelRatioF();
    // Rounded up so that a fractional scale doesn't cut off the last row or column: 33 units at
    // 1.5 need 50 pixels, not 49.
    QImage image(qCeil(size.width() * scale), qCeil(size.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawImage(0, 0,
                scale == 1.0 ? pictures_.picture(drawn_.frameIndex)
                             : LinkPictures::draw(drawn_.frameIndex, scale));
    // With node number -1 the picture stands alone, without texts.
    if (drawn_.nodeNumber != -1) {
        const LinkTexts texts = linkTexts(drawn_.progress, drawn_.networkName, drawn_.nodeNumber);
        // Character height a quarter of the picture, average width a fourteenth.
        QFont font = this->font();
        font.setWeight(QFont::Normal);
        font.setPixelSize(size.height() / 4);
        const int wantedWidth = size.width() / 14;
        const int average = QFontMetrics(font).averageCharWidth();
        // Stretch is a percentage: a wanted width of 6 against an average of 8 gives 75. The clamp
        // keeps it within the range QFont accepts.
        if (average > 0 && wantedWidth > 0) font.setStretch(std::clamp(100 * wantedWidth / average, 1, 4000));
        p.setFont(font);
        p.setPen(palette().color(QPalette::WindowText));
        const int baseline = size.height() - 1;
        p.drawText(QPoint(0, baseline), QString::fromStdString(texts.left));
        const QString right = QString::fromStdString(texts.right);
        // Right-aligned by measuring with the stretched font, so this must follow the font setup.
        p.drawText(QPoint(size.width() - QFontMetrics(font).horizontalAdvance(right), baseline), right);
    }
    p.end();
    image_ = image;
}

void LinkActivityDisplay::paintEvent(QPaintEvent*) {
    // Moved to a screen of another density: draw afresh rather than scale.
    if (drawnOnce_ && image_.devicePixelRatio() != devicePixelRatioF()) compose();
    QPainter p(this);
    // The picture sits at the bottom right of the area.
    const QSizeF picture = image_.deviceIndependentSize();
    p.drawImage(QPointF(width() - picture.width(), height() - picture.height()), image_);
}

void LinkActivityDisplay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace olk::app
