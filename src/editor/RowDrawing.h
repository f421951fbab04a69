#pragma once

#include <utility>
#include <vector>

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
/// While one exists, what the row functions draw is also taken down as words (texts as they are,
/// icons by what they mean), in the order of their place in the row: what a screen reader reads.
/// UI thread only; one at a time.
class RowReading {
  public:
    RowReading();
    ~RowReading();
    RowReading(const RowReading&) = delete;
    RowReading& operator=(const RowReading&) = delete;
    /// The words taken down, left to right, separated by spaces.
    QString text() const;
    void add(int x, const QString& word);

  private:
    std::vector<std::pair<int, QString>> words_;
};

/// x at the given per cent of the row's width.
inline int at(const QRect& row, int percent) {
    return row.left() + row.width() * percent / 100;
}

} // namespace rowdraw
} // namespace olk::editor
