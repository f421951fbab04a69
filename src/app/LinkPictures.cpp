/*
 * Paints the 31 activity pictures with QPainter from fixed coordinates. Constructing a
 * LinkPictures draws each index once at scale 1 and keeps the images, which picture() then hands
 * out by reference. draw() is static and can also be called alone for another scale; it lays down
 * cable, computer and node first and the mark of the index over them.
 */
#include "app/LinkPictures.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "app/LinkAnimation.h"

namespace olk::app {

namespace {
// Geometry of the artwork, in picture pixels. The lower quarter is left free for the texts.
constexpr int kCableY = 17;
constexpr int kCableLeft = 21;
constexpr int kCableRight = 49;
constexpr int kTravelSteps = 13;

void drawComputer(QPainter& p, bool grey) {
    const QColor body = grey ? QColor(150, 150, 150) : QColor(60, 60, 70);
    const QColor screen = grey ? QColor(200, 200, 200) : QColor(90, 160, 220);
    p.setPen(QPen(body, 1));
    p.setBrush(body);
    p.drawRect(QRect(2, 6, 18, 14)); // monitor casing
    p.setBrush(screen);
    p.drawRect(QRect(4, 8, 14, 10)); // screen
    p.setBrush(body);
    p.drawRect(QRect(9, 21, 4, 3));  // neck
    p.drawRect(QRect(5, 24, 12, 3)); // foot
}

void drawNode(QPainter& p, bool grey) {
    const QColor body = grey ? QColor(175, 175, 175) : QColor(40, 110, 60);
    const QColor edge = grey ? QColor(140, 140, 140) : QColor(20, 60, 30);
    p.setPen(QPen(edge, 1));
    p.setBrush(body);
    p.drawRect(QRect(50, 10, 17, 17)); // enclosure
    p.setPen(QPen(edge, 2));
    p.drawLine(QPoint(63, 10), QPoint(63, 2)); // antenna
    p.setPen(Qt::NoPen);
    p.setBrush(grey ? QColor(200, 200, 200) : QColor(120, 230, 120));
    p.drawEllipse(QRect(53, 13, 4, 4)); // status lamp
}

void drawCable(QPainter& p, bool grey) {
    QPen pen(grey ? QColor(170, 170, 170) : QColor(30, 30, 30), 2);
    if (grey) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(QPoint(kCableLeft, kCableY), QPoint(kCableRight, kCableY));
}

// Spreads steps 0 to 13 over the cable, from x 21 to x 49. Multiplying before dividing keeps the
// end exact: step 6 gives 21 + 168 / 13 = 33 and step 13 gives 49, whereas 28 / 13 taken first
// would be 2 and stop at 47.
int travelX(int step) {
    return kCableLeft + (kCableRight - kCableLeft) * step / kTravelSteps;
}
} // namespace

QImage LinkPictures::draw(int index, qreal scale) {
    // Written as a negation so that NaN falls back to 1.0 as well as zero and negative values.
    if (!(scale > 0)) scale = 1.0;
    // Rounded up so that a fractional size loses no edge: at 1.25 the width 87.5 becomes 88.
    QImage image(qCeil(kLinkPictureWidth * scale), qCeil(kLinkPictureHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so the drawing below keeps using picture pixels at
    // whatever scale.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Without a node only the cable and the node turn grey; the computer keeps its colours.
    const bool grey = index == PictureNoNode;
    drawCable(p, grey);
    drawComputer(p, false);
    drawNode(p, grey);

    if (index >= PictureSendFirst && index <= PictureSendLast) {
        const int x = travelX(index - PictureSendFirst);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        // Seven pixels wide with x in the middle, so the square covers x - 3 to x + 3.
        p.drawRect(QRect(x - 3, kCableY - 3, 7, 7));
    } else if (index >= PictureIdentityFirst && index <= PictureIdentityLast) {
        const int x = travelX(index - PictureIdentityFirst);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 230));
        p.drawEllipse(QPoint(x, kCableY), 3, 3);
    } else if (index == PictureFlash) {
        QFont font = p.font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(200, 20, 20));
        // The text box spans rows 1 to 14, which keeps the letter above the cable at row 17.
        p.drawText(QRect(kCableLeft, 1, kCableRight - kCableLeft, kCableY - 3), Qt::AlignCenter,
                   QStringLiteral("F"));
    }
    return image;
}

LinkPictures::LinkPictures() {
    pictures_.reserve(PictureCount);
    int width = 0;
    int height = 0;
    for (int i = 0; i < PictureCount; ++i) {
        pictures_.push_back(draw(i));
        width = std::max(width, pictures_.back().width());
        height = std::max(height, pictures_.back().height());
    }
    size_ = QSize(width, height);
    spacer_ = QImage(1, kLinkPictureHeight, QImage::Format_ARGB32_Premultiplied);
    spacer_.fill(Qt::transparent);
}

const QImage& LinkPictures::picture(int index) const {
    // An index out of range gives the nearest picture, so -1 shows picture 0 and 40 shows picture
    // 30. The reference lasts as long as this object.
    return pictures_.at(static_cast<std::size_t>(std::clamp(index, 0, PictureCount - 1)));
}

} // namespace olk::app
