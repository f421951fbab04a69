/*
 * Paints alert rows from tab-separated records. paintRow splits a record into fields and draws
 * them from left to right, using conditionIcon to pick the picture for the condition symbol and
 * valueText to format both the limit and the hysteresis. The main columns start from fixed shares
 * of the row, so long text in one does not push the next along.
 */
#include "editor/AlertListBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStringList>

#include "editor/RowDrawing.h"
#include "nodeconf/CodePage.h"
#include "rules/AlertRules.h"

namespace olk::editor {

namespace {
// The message and number positions are centres for centred text; the other percentages are left
// edges. kGap is not a percentage but is added directly to painter coordinates.
constexpr int kPointIconAt = 1; // per cent
constexpr int kConditionAt = 24;
constexpr int kHysteresisAt = 52;
constexpr int kMessageAt = 74;
constexpr int kToIconAt = 80;
constexpr int kNumberAt = 92;
constexpr int kGap = 3;

QString conditionIcon(QChar symbol) {
    switch (symbol.unicode()) {
    case '*':
        return QStringLiteral("AlertChangesStateIcon");
    case '#':
        return QStringLiteral("AlertChangesByIcon");
    case '+':
        return QStringLiteral("AlertIncreasesIcon");
    case '-':
        return QStringLiteral("AlertDecreasesIcon");
    // Both states share one icon; paintRow tells them apart with the words ON and OFF.
    case '0':
    case '1':
        return QStringLiteral("AlertChangesToIcon");
    case '<':
        return QStringLiteral("AlertGoesBelowIcon");
    case '>':
        return QStringLiteral("AlertGoesAboveIcon");
    default:
        return {};
    }
}
} // namespace

AlertListBox::AlertListBox(QWidget* parent, int controlId, nodeconf::AlertList& list)
    : ListBoxView(parent, controlId, list), list_(list) {}

// The unit must match exactly, case included, to select hundredths; any other unit, or an empty
// one, passes false.
QString AlertListBox::valueText(const QString& stored, const QString& unit) {
    // The page shows a picked alert's values with the same formatter.
    const bool hundredths =
        unit == QLatin1String("mA") || unit == QLatin1String("V") || unit == QLatin1String("%");
    return QString::fromStdString(rules::alertValueText(stored.toStdString(), hundredths));
}

void AlertListBox::paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const {
    // Fields: 0 letter, 1 card with ".", 2 channel, 3 symbol, 4 limit, 5 unit, 6 "|", 7 hysteresis,
    // 8 message page, 9 "!", 10 number page.
    const QStringList f =
        QString::fromStdString(nodeconf::recordTextToUtf8(list_.rowText(row))).split(QLatin1Char('\t'));
    // Short records are shown as plain text. This test also keeps every index up to f[10] below
    // within the list.
    if (f.size() < 11) {
        rowdraw::text(painter, rect, rect.left() + 2, f.join(QLatin1Char(' ')));
        return;
    }
    // The letter's case carries the direction: upper case picks the output icon, anything else the
    // input icon, including the "?" that replaces an empty field. The letter itself is drawn in
    // upper case either way, so the icon is what shows the difference.
    const QChar letter = f[0].isEmpty() ? QChar(QLatin1Char('?')) : f[0].at(0);
    int x = rowdraw::at(rect, kPointIconAt);
    x += rowdraw::colourIcon(painter, rect, x,
                             letter.isUpper() ? QStringLiteral("AlertOutputIcon")
                                              : QStringLiteral("AlertInputIcon"));
    // A cell as wide as "W" is reserved whatever the letter, so the card and channel columns line
    // up between rows.
    const int letterWidth = painter.fontMetrics().horizontalAdvance(QLatin1Char('W'));
    rowdraw::textCentred(painter, rect, x + kGap + letterWidth / 2, QString(letter.toUpper()));
    x += kGap + letterWidth;
    // A three-digit card keeps a gap from the letter.
    const int cardRight = x + kGap + painter.fontMetrics().horizontalAdvance(QStringLiteral("000."));
    rowdraw::textRight(painter, rect, cardRight, f[1]);
    // Right-aligning at a fixed distance from the card keeps channels of one to three digits in
    // line.
    rowdraw::textRight(painter, rect,
                       cardRight + painter.fontMetrics().horizontalAdvance(QStringLiteral(" 000")), f[2]);

    // An empty field gives a null character, which matches no condition and so yields an empty
    // icon name.
    const QChar symbol = f[3].isEmpty() ? QChar() : f[3].at(0);
    x = rowdraw::at(rect, kConditionAt);
    x += rowdraw::colourIcon(painter, rect, x, conditionIcon(symbol)) + kGap;
    // For these two symbols the word replaces the limit, even if field 4 has text. Trimming the
    // other values removes the space left by an empty unit.
    if (symbol == QLatin1Char('1'))
        rowdraw::text(painter, rect, x, QCoreApplication::translate("NodePanel", "ON"));
    else if (symbol == QLatin1Char('0'))
        rowdraw::text(painter, rect, x, QCoreApplication::translate("NodePanel", "OFF"));
    else if (!f[4].isEmpty())
        rowdraw::text(painter, rect, x, (valueText(f[4], f[5]) + QLatin1Char(' ') + f[5]).trimmed());

    // The record has a single unit field, so the hysteresis is formatted and labelled with the
    // limit's unit.
    if (f[6] == QLatin1String("|")) {
        x = rowdraw::at(rect, kHysteresisAt);
        x += rowdraw::colourIcon(painter, rect, x, QStringLiteral("AlertHysteresisIcon")) + kGap;
        rowdraw::text(painter, rect, x, (valueText(f[7], f[5]) + QLatin1Char(' ') + f[5]).trimmed());
    }
    rowdraw::textCentred(painter, rect, rowdraw::at(rect, kMessageAt), f[8]);
    if (f[9] == QLatin1String("!"))
        rowdraw::colourIcon(painter, rect, rowdraw::at(rect, kToIconAt),
                            QStringLiteral("AlertChangesToIcon"));
    rowdraw::textCentred(painter, rect, rowdraw::at(rect, kNumberAt), f[10]);

    // The frame is drawn last so that it lies over the row's contents. It is one pixel smaller
    // because drawRect with a one-pixel pen reaches past the rectangle's right and bottom edges.
    // Saving and restoring keeps the empty brush from carrying over to later drawing.
    if (selected) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

} // namespace olk::editor
