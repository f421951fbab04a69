/*
 * Draws one dialup connection per row as icons and short texts. paintRow reads the entry from the
 * list, sets the row's indent, and then draws origin, remote node, destination, number, interval
 * and state change from left to right. Its local helpers share the variable end, the right edge of
 * what was drawn last, so the drawing order matters: each column's start depends on the column
 * before it.
 */
#include "editor/DUCListBox.h"

#include <algorithm>

#include <QPainter>

#include "editor/RowDrawing.h"

namespace olk::editor {

namespace {
constexpr int kIndentPercent = 5;
constexpr int kArrowAt = 20;
constexpr int kDestAt = 25;
constexpr int kNumberAt = 55;
constexpr int kIntervalAt = 70;
constexpr int kStateAt = 90;
constexpr int kGap = 2;
// The first icon keeps clear of the list's border.
constexpr int kRowMargin = 2;
constexpr int kLeasedLineNumber = 255;

// The letter is shown in upper case whatever its stored case, so type 'a', card 1, channel 2 gives
// "A1.2".
QString endpoint(char type, int card, int channel) {
    return QStringLiteral("%1%2.%3").arg(QChar(QLatin1Char(type)).toUpper()).arg(card).arg(channel);
}
} // namespace

DUCListBox::DUCListBox(QWidget* parent, int controlId, nodeconf::DialupList& list)
    : ListBoxView(parent, controlId, list), list_(list) {}

// Minutes are padded to two digits after the h: 65 gives "1h05", 120 gives "2h" and 45 gives
// "45mn". The first test has to precede the second, which would drop the remaining minutes.
QString DUCListBox::intervalText(int minutes) {
    if (minutes >= 60 && minutes % 60 != 0)
        return QStringLiteral("%1h%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    if (minutes >= 60) return QStringLiteral("%1h").arg(minutes / 60);
    return tr("%1mn").arg(minutes);
}

void DUCListBox::paintRow(QPainter& painter, const QRect& rect, int row, bool) const {
    nodeconf::DialupConnection e;
    list_.dialupAt(row, e);
    // Without the valid flag the other members are not interpreted, and the row shows a notice in
    // their place.
    if (!(e.dialFlags & nodeconf::DialValid)) {
        rowdraw::text(painter, rect, rect.left() + 2, tr("-- Invalid --"));
        return;
    }
    // A secondary row is indented; a primary row ends short of the right edge by the same amount.
    QRect r = rect;
    // At a width of 400 the indent is 20 pixels, taken from the left of a secondary row or the
    // right of a primary one. The columns are then percentages of this narrower rectangle.
    if (e.dialFlags & nodeconf::Secondary)
        r.setLeft(rect.left() + rect.width() * kIndentPercent / 100);
    else
        r.setRight(rect.right() - rect.width() * kIndentPercent / 100);

    // The case of the origin letter carries the direction: upper case is an output, anything else
    // an input.
    const bool output = e.dialOriginType >= 'A' && e.dialOriginType <= 'Z';
    // Each column starts at its place, or after what the one before it drew when that runs long
    // (a three-digit node, card and channel with a pulse rate), so that nothing is drawn over.
    int end = r.left();
    // If the previous column ended at 120 and this one's place is 100, it starts at 124.
    auto column = [&](int percent) { return std::max(rowdraw::at(r, percent), end + 2 * kGap); };
    auto glyph = [&](int x, const QString& name) {
        end = x + rowdraw::glyph(painter, r, x, name);
        return end;
    };
    auto text = [&](int x, const QString& s) { end = x + rowdraw::text(painter, r, x, s); };

    text(glyph(r.left() + kRowMargin,
               output ? QStringLiteral("DUCLBIconOutput") : QStringLiteral("DUCLBIconInput")) +
             kGap,
         endpoint(e.dialOriginType, e.dialOriginCard, e.dialOriginChannel));

    glyph(column(kArrowAt), QStringLiteral("DUCLBIconArrow"));
    // Node 0 is not printed; the arrow then stands alone.
    if (e.dialDestNode != 0) text(end + kGap, QString::number(e.dialDestNode));

    // A pulse rate follows the endpoint in brackets, with a plus for the offset flag: "A1.2
    // (600)+".
    QString dest = endpoint(e.dialDestType, e.dialDestCard, e.dialDestChannel);
    if (e.dialFlags & nodeconf::PulseRate)
        dest += QStringLiteral(" (%1)%2")
                    .arg(e.dialPulseRate)
                    .arg((e.dialFlags & nodeconf::Offset4mA) ? QStringLiteral("+") : QString());
    text(column(kDestAt), dest);

    // The number field has two special values: 255 draws the leased-line icon without a number,
    // and 0 leaves the column empty.
    if (e.dialNumber == kLeasedLineNumber)
        glyph(column(kNumberAt), QStringLiteral("DUCLBIconLeasedLine"));
    else if (e.dialNumber != 0)
        text(glyph(column(kNumberAt), QStringLiteral("DUCLBIconTelephone")) + kGap,
             QString::number(e.dialNumber));

    if (e.dialInterval != 0)
        text(glyph(column(kIntervalAt), QStringLiteral("DUCLBIconClock")) + kGap,
             intervalText(e.dialInterval));
    if (e.dialFlags & nodeconf::OnStateChange) {
        const int x = glyph(column(kStateAt), QStringLiteral("DUCLBIconDelta"));
        // A zero threshold leaves the delta icon alone; otherwise the value follows, as "5%" or as
        // a plain "5" depending on the percent flag.
        if (e.dialThreshold != 0)
            text(x + kGap, QStringLiteral("%1%2")
                               .arg(e.dialThreshold)
                               .arg((e.dialFlags & nodeconf::InPercent) ? QStringLiteral("%") : QString()));
    }
}

} // namespace olk::editor
