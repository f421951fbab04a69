/*
 * Draws text as seven-segment characters into an off-screen image that paintEvent copies to the
 * widget. Setters only store the change, mark it with dirty_ or erase_ and schedule a paint;
 * render then overdraws the cells. layoutCells derives the geometry from the widget's size and
 * must run before that geometry is used, which is why the getters, render and paintEvent all call
 * it.
 */
#include "controls/SevenSegment.h"

#include <QPainter>
#include <QPoint>
#include <QPolygon>

#include "controls/ControlTag.h"
#include "controls/DisplayAccessible.h"

namespace olk::controls {

namespace {
// Each segment's points as (a, b): the pixel X - a x unit, Y + b x unit from the cell's top right.
struct Point {
    int a, b;
};
struct Segment {
    int count;
    Point points[6];
};
// The index of an entry is its bit number in pattern(), so the order here must not change on its
// own. For example 0x06 for '1' sets bits 1 and 2, the two right-hand segments.
constexpr Segment kSegments[8] = {
    {4, {{2, 0}, {4, 2}, {10, 2}, {12, 0}}},                      // a top
    {4, {{2, 0}, {4, 2}, {4, 9}, {2, 10}}},                       // b upper right
    {4, {{2, 10}, {4, 11}, {4, 18}, {2, 20}}},                    // c lower right
    {4, {{2, 20}, {4, 18}, {10, 18}, {12, 20}}},                  // d bottom
    {4, {{12, 10}, {10, 11}, {10, 18}, {12, 20}}},                // e lower left
    {4, {{12, 0}, {10, 2}, {10, 9}, {12, 10}}},                   // f upper left
    {6, {{2, 10}, {4, 9}, {10, 9}, {12, 10}, {10, 11}, {4, 11}}}, // g middle
    {4, {{0, 18}, {2, 18}, {2, 20}, {0, 20}}},                    // decimal point
};
constexpr unsigned kPointBit = 0x80;
constexpr int kMinMargin = 3;
} // namespace

SevenSegment::SevenSegment(QWidget* parent, int controlId) : QWidget(parent) {
    setControlId(this, controlId);
    // The control paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    layoutCells();
    installDisplayAccessibility();
}

unsigned SevenSegment::pattern(QChar c) {
    switch (c.unicode()) {
    case '0':
        return 0x3F;
    case '1':
        return 0x06;
    case '2':
        return 0x5B;
    case '3':
        return 0x4F;
    case '4':
        return 0x66;
    case '5':
        return 0x6D;
    case '6':
        return 0x7D;
    case '7':
        return 0x27;
    case '8':
        return 0x7F;
    case '9':
        return 0x6F;
    case ' ':
        return 0x00;
    case '-':
        return 0x40;
    case 'o':
        return 0x5C;
    case 'f':
        return 0x71;
    default:
        // Any other character shows as the bottom segment alone, so it still takes up a cell.
        return 0x08;
    }
}

void SevenSegment::setText(const QString& text) {
    const QString next = text.left(kMaxText);
    // Compared after the cut to kMaxText, so a change beyond that length causes neither a repaint
    // nor an announcement.
    if (next == text_) return;
    text_ = next;
    dirty_ = true;
    update();
    announceDisplayValue(this, text_.trimmed());
}

void SevenSegment::setForeground(const QColor& colour) {
    foreground_ = colour;
    // erase_ makes render clear the whole canvas, so nothing in the old colour remains.
    erase_ = dirty_ = true;
    update();
}

int SevenSegment::digitCount() const {
    layoutCells();
    return digitCount_;
}

int SevenSegment::unit() const {
    layoutCells();
    return unit_;
}

int SevenSegment::originY() const {
    layoutCells();
    return originY_;
}

void SevenSegment::layoutCells() const {
    if (laidOut_ == size()) return;
    laidOut_ = size();
    const int h = height();
    const int w = width();
    // A unit is the whole number of pixels per grid step. At height 66 it is (66 - 6) / 20 = 3,
    // and originY_ becomes 3. Below height 26 not even one pixel per step fits, so the unit is 0.
    unit_ = h < kCellHeightUnits + 2 * kMinMargin ? 0 : (h - 2 * kMinMargin) / kCellHeightUnits;
    originY_ = (h - kCellHeightUnits * unit_) / 2;
    originX_ = w - 1;
    // Width 200 at unit 3 gives 198 / 12 = 16, then 16 / 3 = 5 cells. A unit of 0 gives no cells
    // and avoids dividing by zero.
    digitCount_ = unit_ == 0 ? 0 : ((w - 2) / kCellWidthUnits) / unit_;
    // At the screen's own density, so that scaled displays stay sharp.
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, because a painter cannot open on an empty image.
    canvas_ = QImage(size().expandedTo(QSize(1, 1)) * ratio, QImage::Format_RGB32);
    canvas_.setDevicePixelRatio(ratio);
    // The new image has undefined contents and must be filled before cells are drawn on it.
    erase_ = true;
}

void SevenSegment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCells();
}

void SevenSegment::drawCell(QPainter& p, int right, unsigned bits) {
    // The outline stays in the background colour for lit segments too, which leaves a thin gap
    // between neighbours.
    p.setPen(QPen(background_, 1));
    // Unlit segments first, in the background colour: that removes what an earlier text left.
    for (const bool lit : {false, true}) {
        p.setBrush(lit ? foreground_ : background_);
        for (int s = 0; s < 8; ++s) {
            if (((bits >> s) & 1u) != (lit ? 1u : 0u)) continue;
            QPolygon polygon;
            for (int i = 0; i < kSegments[s].count; ++i)
                polygon << QPoint(right - kSegments[s].points[i].a * unit_,
                                  originY_ + kSegments[s].points[i].b * unit_);
            p.drawPolygon(polygon);
        }
    }
}

void SevenSegment::render() {
    layoutCells();
    QPainter p(&canvas_);
    if (erase_) {
        canvas_.fill(background_);
        litCells_ = 0;
        erase_ = false;
    }
    int right = originX_;
    int drawn = 0;
    bool point = false;
    // Runs from the last character to the first, so text too long for the control loses its
    // leading characters.
    for (int i = static_cast<int>(text_.size()) - 1; i >= 0 && drawn < digitCount_; --i) {
        const QChar c = text_.at(i);
        if (c == QLatin1Char('.')) {
            // A point takes no cell of its own; it is held for the next character to the left. In
            // \"2.5\" the 5 is drawn plain, then the 2 as 0x5B | 0x80 = 0xDB.
            point = true;
            continue;
        }
        drawCell(p, right, pattern(c) | (point ? kPointBit : 0u));
        point = false;
        right -= kCellWidthUnits * unit_;
        ++drawn;
    }
    const int lit = drawn;
    // Blanks the cells left over from a longer text: after \"1234\", the text \"56\" draws two
    // cells and clears two.
    for (; drawn < litCells_ && drawn < digitCount_; ++drawn) {
        drawCell(p, right, 0);
        right -= kCellWidthUnits * unit_;
    }
    // Stores the count from before the blanking, since the blanked cells are no longer lit.
    litCells_ = lit;
    dirty_ = false;
}

void SevenSegment::paintEvent(QPaintEvent*) {
    layoutCells();
    if (dirty_ || erase_) render();
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

} // namespace olk::controls
