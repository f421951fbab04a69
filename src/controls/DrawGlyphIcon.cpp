#include "controls/DrawGlyphIcon.h"

#include <QPainter>

namespace olk::controls {

void drawGlyphIcon(QPainter& painter, int x, int y, int width, int height, const QImage& icon) {
    if (width <= 0 || height <= 0 || icon.isNull()) return;
    // M: the icon at its own size on a white image of the area's size.
    QImage m(width, height, QImage::Format_RGB32);
    m.fill(Qt::white);
    {
        QPainter mp(&m);
        mp.drawImage(0, 0, icon.convertToFormat(QImage::Format_RGB32));
    }
    // T: the text colour OR M.
    QImage t(width, height, QImage::Format_RGB32);
    t.fill(painter.pen().color().rgb());
    {
        QPainter tp(&t);
        tp.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        tp.drawImage(0, 0, m);
    }
    painter.save();
    painter.setClipRect(QRect(x, y, width, height), Qt::IntersectClip);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination);
    painter.drawImage(x, y, m);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(x, y, t);
    painter.restore();
}

} // namespace olk::controls
