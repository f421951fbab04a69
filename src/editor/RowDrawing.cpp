/*
 * Draws icons and texts into a list row at an x the caller gives, centred vertically. Both icon
 * functions take their images from one cache function, which loads a name once and keeps the
 * image. The functions that draw from x return the width used, so a caller can add it to x for the
 * next piece.
 */
#include "editor/RowDrawing.h"

#include <map>

#include <QPainter>

#include "controls/DrawGlyphIcon.h"
#include "controls/IconLibrary.h"

namespace olk::editor::rowdraw {

namespace {

// Icons are loaded by name once, as the list boxes did with their resources.
const QImage& cached(const QString& name, bool glyph) {
    // The maps have no lock, so calls must stay on one thread. A std::map keeps its elements in
    // place on insertion, so a returned reference outlasts later loads. Null images are kept too
    // and not loaded again.
    static std::map<QString, QImage> glyphs;
    static std::map<QString, QImage> icons;
    auto& cache = glyph ? glyphs : icons;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache
                 .emplace(name, glyph ? controls::IconLibrary::glyph(name)
                                      : controls::IconLibrary::image(name, controls::kGlyphSize))
                 .first;
    return it->second;
}

int baseline(QPainter& painter, const QRect& row) {
    const QFontMetrics fm = painter.fontMetrics();
    // drawText() wants the baseline, not the top: row top 0, height 20, font height 16 and ascent
    // 13 give 2 + 13 = 15.
    return row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
}

} // namespace

int glyph(QPainter& painter, const QRect& row, int x, const QString& name) {
    const QImage& img = cached(name, true);
    // A null image takes no width, so the next piece moves into its place.
    if (img.isNull()) return 0;
    const int y = row.top() + (row.height() - img.height()) / 2;
    controls::drawGlyphIcon(painter, x, y, img.width(), img.height(), img);
    return img.width();
}

int colourIcon(QPainter& painter, const QRect& row, int x, const QString& name) {
    const QImage& img = cached(name, false);
    if (img.isNull()) return 0;
    painter.drawImage(x, row.top() + (row.height() - img.height()) / 2, img);
    return img.width();
}

int text(QPainter& painter, const QRect& row, int x, const QString& s) {
    painter.drawText(x, baseline(painter, row), s);
    return painter.fontMetrics().horizontalAdvance(s);
}

void textRight(QPainter& painter, const QRect& row, int right, const QString& s) {
    painter.drawText(right - painter.fontMetrics().horizontalAdvance(s), baseline(painter, row), s);
}

void textCentred(QPainter& painter, const QRect& row, int middle, const QString& s) {
    painter.drawText(middle - painter.fontMetrics().horizontalAdvance(s) / 2, baseline(painter, row), s);
}

} // namespace olk::editor::rowdraw
