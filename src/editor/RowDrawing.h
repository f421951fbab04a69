#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace olk::editor {

/// Pieces the list boxes draw their rows with.
namespace rowdraw {

/// Paints the named black-on-white glyph in the pen colour, vertically centred in the row at x;
/// returns the width it took.
int glyph(QPainter& painter, const QRect& row, int x, const QString& name);
/// Paints the named colour icon, vertically centred at x; returns the width it took.
int colourIcon(QPainter& painter, const QRect& row, int x, const QString& name);
/// Text from x, vertically centred; returns the text's width.
int text(QPainter& painter, const QRect& row, int x, const QString& text);
/// Text right-aligned so that it ends at right.
void textRight(QPainter& painter, const QRect& row, int right, const QString& text);
/// Text centred on the middle x.
void textCentred(QPainter& painter, const QRect& row, int middle, const QString& text);
/// x at the given per cent of the row's width.
inline int at(const QRect& row, int percent) {
    return row.left() + row.width() * percent / 100;
}

} // namespace rowdraw
} // namespace olk::editor
