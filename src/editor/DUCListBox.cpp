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
constexpr int kLeasedLineNumber = 255;

QString endpoint(char type, int card, int channel)
{
    return QStringLiteral("%1%2.%3").arg(QChar(QLatin1Char(type)).toUpper()).arg(card).arg(channel);
}
} // namespace

DUCListBox::DUCListBox(QWidget* parent, int controlId, nodeconf::DialupList& list)
    : ListBoxView(parent, controlId, list), list_(list)
{
}

QString DUCListBox::intervalText(int minutes)
{
    if (minutes >= 60 && minutes % 60 != 0)
        return QStringLiteral("%1h%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    if (minutes >= 60)
        return QStringLiteral("%1h").arg(minutes / 60);
    return QStringLiteral("%1mn").arg(minutes);
}

void DUCListBox::paintRow(QPainter& painter, const QRect& rect, int row, bool) const
{
    nodeconf::DialupConnection e;
    list_.dialupAt(row, e);
    if (!(e.dialFlags & nodeconf::DialValid)) {
        rowdraw::text(painter, rect, rect.left() + 2, QStringLiteral("-- Invalid --"));
        return;
    }
    // A secondary row is indented; a primary row ends short of the right edge by the same amount.
    QRect r = rect;
    if (e.dialFlags & nodeconf::Secondary)
        r.setLeft(rect.left() + rect.width() * kIndentPercent / 100);
    else
        r.setRight(rect.right() - rect.width() * kIndentPercent / 100);

    const bool output = e.dialOriginType >= 'A' && e.dialOriginType <= 'Z';
    int x = r.left();
    x += rowdraw::glyph(painter, r, x, output ? QStringLiteral("DUCLBIconOutput") : QStringLiteral("DUCLBIconInput"));
    rowdraw::text(painter, r, x + kGap, endpoint(e.dialOriginType, e.dialOriginCard, e.dialOriginChannel));

    x = rowdraw::at(r, kArrowAt);
    x += rowdraw::glyph(painter, r, x, QStringLiteral("DUCLBIconArrow"));
    if (e.dialDestNode != 0)
        x += kGap + rowdraw::text(painter, r, x + kGap, QString::number(e.dialDestNode));

    QString dest = endpoint(e.dialDestType, e.dialDestCard, e.dialDestChannel);
    if (e.dialFlags & nodeconf::PulseRate)
        dest += QStringLiteral(" (%1)%2")
                    .arg(e.dialPulseRate)
                    .arg((e.dialFlags & nodeconf::Offset4mA) ? QStringLiteral("+") : QString());
    // The destination keeps clear of a long node number in a narrow list.
    rowdraw::text(painter, r, std::max(rowdraw::at(r, kDestAt), x + 2 * kGap), dest);

    x = rowdraw::at(r, kNumberAt);
    if (e.dialNumber == kLeasedLineNumber) {
        rowdraw::glyph(painter, r, x, QStringLiteral("DUCLBIconLeasedLine"));
    } else if (e.dialNumber != 0) {
        x += rowdraw::glyph(painter, r, x, QStringLiteral("DUCLBIconTelephone"));
        rowdraw::text(painter, r, x + kGap, QString::number(e.dialNumber));
    }

    if (e.dialInterval != 0) {
        x = rowdraw::at(r, kIntervalAt);
        x += rowdraw::glyph(painter, r, x, QStringLiteral("DUCLBIconClock"));
        rowdraw::text(painter, r, x + kGap, intervalText(e.dialInterval));
    }
    if (e.dialFlags & nodeconf::OnStateChange) {
        x = rowdraw::at(r, kStateAt);
        x += rowdraw::glyph(painter, r, x, QStringLiteral("DUCLBIconDelta"));
        if (e.dialThreshold != 0)
            rowdraw::text(painter, r, x + kGap,
                          QStringLiteral("%1%2").arg(e.dialThreshold).arg((e.dialFlags & nodeconf::InPercent)
                                                                                ? QStringLiteral("%")
                                                                                : QString()));
    }
}

} // namespace olk::editor
