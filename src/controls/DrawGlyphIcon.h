#pragma once

#include <QImage>

class QPainter;

namespace olk::controls {

/// Paints a black-on-white icon into the area (x, y, width, height) of a raster surface in the
/// painter's pen colour: per pixel ((NOT destination) AND icon) XOR (text colour OR icon), so
/// black icon pixels come out in the text colour and white ones leave the destination as it was.
/// The icon is drawn at its own size from the area's top-left corner and cut off at the area.
void drawGlyphIcon(QPainter& painter, int x, int y, int width, int height, const QImage& icon);

} // namespace olk::controls
