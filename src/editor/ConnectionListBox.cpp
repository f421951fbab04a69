/*
 * Paints connection rows from the tab-separated text that the list model supplies. paintRow splits
 * a row into fields and places them at percentages of the row width; mark fields go through
 * drawMarks, which turns letters into icons, and thresholdText decides whether a threshold
 * appears. Both rely on the field order: 0 mode, 1 origin, 2 arrow, 3 and 4 destination, 5
 * interval, 6 state change, 7 threshold.
 */
#include "editor/ConnectionListBox.h"

#include <QPainter>
#include <QStringList>

#include "editor/RowDrawing.h"
#include "nodeconf/CodePage.h"

namespace olk::editor {

namespace {
// Column starts as per cent of the row width.
constexpr int kOriginAt = 2;
constexpr int kArrowAt = 15;
constexpr int kDestNodeAt = 23;
constexpr int kDestAt = 33;
constexpr int kIntervalAt = 50;
constexpr int kStateChangeAt = 59;
constexpr int kThresholdAt = 68;
constexpr int kModePulseRate = 64;
constexpr int kModePulseRateOffset = 65;

// Returns the x after the last icon. Letters without an icon are skipped and take no width, so
// "axc" draws the arrow and the clock next to each other.
int drawMarks(QPainter& painter, const QRect& rect, int x, const QString& marks) {
    // Each character of a mark field gets its own icon, side by side.
    for (const QChar c : marks) {
        QString name;
        switch (c.unicode()) {
        case 'a':
            name = QStringLiteral("CONNLBIconArrow");
            break;
        case 'c':
            name = QStringLiteral("CONNLBIconClock");
            break;
        case 'f':
        case 'd':
            name = QStringLiteral("CONNLBIconDelta");
            break;
        case 'z':
            name = QStringLiteral("CONNLBIconDeltaX");
            break;
        default:
            break;
        }
        if (!name.isEmpty()) x += rowdraw::glyph(painter, rect, x, name);
    }
    return x;
}
} // namespace

ConnectionListBox::ConnectionListBox(QWidget* parent, int controlId, nodeconf::ConnectionList& list)
    : ListBoxView(parent, controlId, list), list_(list) {}

// A threshold shows for both pulse-rate modes, or when field 6 has a d, f or z mark and the origin
// starts with A or P. Origin "A1.1" with mark "d" and value "5" gives "5%" in an ordinary mode;
// origin "P1.1" in mode 65 with value "20" gives "20(OS)".
QString ConnectionListBox::thresholdText(const QStringList& fields) {
    if (fields.size() < 8) return {};
    const int mode = fields[0].toInt();
    const QString origin = fields[1];
    const QChar kind = origin.isEmpty() ? QChar() : origin.at(0).toUpper();
    const bool deltaShown = fields[6].contains(QLatin1Char('d')) || fields[6].contains(QLatin1Char('f')) ||
                            fields[6].contains(QLatin1Char('z'));
    const bool pulseRate = mode == kModePulseRate || mode == kModePulseRateOffset;
    if (!pulseRate && !(deltaShown && (kind == QLatin1Char('A') || kind == QLatin1Char('P')))) return {};
    QString text = fields[7];
    if (kind == QLatin1Char('A')) text += QLatin1Char('%');
    if (mode == kModePulseRateOffset) text += QStringLiteral("(OS)");
    return text;
}

void ConnectionListBox::paintRow(QPainter& painter, const QRect& rect, int row, bool) const {
    const QStringList fields =
        QString::fromStdString(nodeconf::recordTextToUtf8(list_.rowText(row))).split(QLatin1Char('\t'));
    // A row with fewer than eight fields cannot be placed in columns, so its text is drawn plain
    // instead of indexing past the end.
    if (fields.size() < 8) {
        rowdraw::text(painter, rect, rect.left() + 2, fields.join(QLatin1Char(' ')));
        return;
    }
    rowdraw::text(painter, rect, rowdraw::at(rect, kOriginAt), fields[1]);
    drawMarks(painter, rect, rowdraw::at(rect, kArrowAt), fields[2]);
    rowdraw::text(painter, rect, rowdraw::at(rect, kDestNodeAt), fields[3]);
    rowdraw::text(painter, rect, rowdraw::at(rect, kDestAt), fields[4]);
    drawMarks(painter, rect, rowdraw::at(rect, kIntervalAt), fields[5]);
    drawMarks(painter, rect, rowdraw::at(rect, kStateChangeAt), fields[6]);
    rowdraw::text(painter, rect, rowdraw::at(rect, kThresholdAt), thresholdText(fields));
}

} // namespace olk::editor
