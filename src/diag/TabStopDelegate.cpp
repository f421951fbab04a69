/*
 * Draws item text that holds tab characters as columns, with the stops given in dialog units.
 * paint lets the style draw the item without its text and then places the fields itself, while
 * sizeHint widens the item for them. Both convert the stops for the item's own font, so the
 * columns scale with it.
 */
#include "diag/TabStopDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace olk::diag {

namespace {
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kAlphabetLetters = 52;
constexpr int kQuartersPerBaseUnit = 4;
// Room between a field's text and the next stop when a field is wider than its column.
constexpr int kFieldGap = 4;
} // namespace

TabStopDelegate::TabStopDelegate(std::vector<int> stopsInDialogUnits, QObject* parent)
    : QStyledItemDelegate(parent), stops_(std::move(stopsInDialogUnits)) {}

int TabStopDelegate::dialogUnitsToPixels(const QFont& font, int dialogUnits) {
    // The base unit across is the average width of the letters, rounded to whole pixels.
    const int letters = QFontMetrics(font).horizontalAdvance(QLatin1String(kAlphabet));
    // Adding half the letter count rounds to the nearest pixel: letters 400 pixels wide give (400
    // + 26) / 52 = 8, and 30 dialog units then become 30 * 8 / 4 = 60 pixels.
    const int baseUnit = (letters + kAlphabetLetters / 2) / kAlphabetLetters;
    return dialogUnits * baseUnit / kQuartersPerBaseUnit;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Otherwise the style would draw the whole text as well, underneath the fields.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QStringList fields = text.split(QLatin1Char('\t'));
    int x = area.left();
    for (int i = 0; i < fields.size(); ++i) {
        // Stop i is the earliest start of field i, the first field included. With a stop at 60 and
        // the previous field ending at 70, x is already 74 and the field starts there; fields
        // beyond the last stop simply follow on.
        if (i < static_cast<int>(stops_.size()))
            x = std::max(x, area.left() + dialogUnitsToPixels(opt.font, stops_[static_cast<std::size_t>(i)]));
        const QRect field(x, area.top(), std::max(0, area.right() - x + 1), area.height());
        painter->drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fields[i]);
        x += opt.fontMetrics.horizontalAdvance(fields[i]) + kFieldGap;
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QStringList fields = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
    if (!stops_.empty() && fields.size() > 1) {
        // Index of the last field with a stop of its own: 3 fields and 2 stops give 1, which is
        // valid in both lists.
        const int last = std::min<int>(static_cast<int>(fields.size()), static_cast<int>(stops_.size())) - 1;
        const QFontMetrics metrics(option.font);
        size.setWidth(
            std::max(size.width(), dialogUnitsToPixels(option.font, stops_[static_cast<std::size_t>(last)]) +
                                       metrics.horizontalAdvance(fields[last]) + kFieldGap));
    }
    return size;
}

} // namespace olk::diag
