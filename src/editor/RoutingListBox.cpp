/*
 * Paints the rows of a routing table in percentage-based columns and reports where those columns
 * lie. The column arithmetic sits in columnSpan alone: paintRow feeds it the row's rectangle and
 * columnRect the viewport's width, so headings placed from columnRect line up with the painted
 * rows. Both ask the list whether it has a metric, which switches between the two-column and the
 * three-column layout. paintRow splits the row's tab-separated text and looks up each field's
 * place by its index.
 */
#include "editor/RoutingListBox.h"

#include <QPainter>
#include <QStringList>

#include "controls/IconLibrary.h"
#include "controls/UiText.h"
#include "editor/RowDrawing.h"
#include "nodeconf/CodePage.h"

namespace olk::editor {

namespace {
constexpr int kPad = 4;
// Column starts (per cent) with and without the metric column.
constexpr int kRoutingAtWithMetric = 40;
constexpr int kMetricAtWithMetric = 75;
constexpr int kRoutingAtWithout = 45;

// The row text's fields, by index: 2 destination, 4 "..", 6 range end, 9 icon, 10 routing
// value or [Direct]/[FAIL], 14 metric. Each field has its place inside its column.
struct FieldPlace {
    RoutingListBox::Column column;
    int percentOfColumn;
};
// The index here is the field's index in the row text, so the order must follow rowText. Fields 0
// to 6 go to the destination column, 7 to 10 to routing and 11 to 15 to metric; fields beyond the
// table are not drawn.
constexpr FieldPlace kPlaces[] = {
    {RoutingListBox::DestinationColumn, 0},  {RoutingListBox::DestinationColumn, 0},
    {RoutingListBox::DestinationColumn, 0},  {RoutingListBox::DestinationColumn, 30},
    {RoutingListBox::DestinationColumn, 30}, {RoutingListBox::DestinationColumn, 50},
    {RoutingListBox::DestinationColumn, 50}, {RoutingListBox::RoutingColumn, 0},
    {RoutingListBox::RoutingColumn, 0},      {RoutingListBox::RoutingColumn, 0},
    {RoutingListBox::RoutingColumn, 0},      {RoutingListBox::MetricColumn, 0},
    {RoutingListBox::MetricColumn, 0},       {RoutingListBox::MetricColumn, 0},
    {RoutingListBox::MetricColumn, 0},       {RoutingListBox::MetricColumn, 0},
};
} // namespace

// list_ is a reference, so the list has to outlive this box.
RoutingListBox::RoutingListBox(QWidget* parent, int controlId, nodeconf::RoutingList& list)
    : ListBoxView(parent, controlId, list), list_(list) {}

// Each column ends where the next begins, so rounding leaves no gaps. With left 0 and width 400,
// the metric layout gives starts 0, 160 and 300; without it routing starts at 180 and runs to 400,
// and the metric column gets width 0. Top and height stay 0 because callers use only the
// horizontal part.
QRect RoutingListBox::columnSpan(Column column, int left, int width, bool withMetric) {
    const int routingAt = left + width * (withMetric ? kRoutingAtWithMetric : kRoutingAtWithout) / 100;
    const int metricAt = withMetric ? left + width * kMetricAtWithMetric / 100 : left + width;
    switch (column) {
    case DestinationColumn:
        return QRect(left, 0, routingAt - left, 0);
    case RoutingColumn:
        return QRect(routingAt, 0, metricAt - routingAt, 0);
    case MetricColumn:
        return QRect(metricAt, 0, left + width - metricAt, 0);
    }
    return {};
}

QRect RoutingListBox::columnRect(Column column) const {
    const QRect span = columnSpan(column, 0, viewport()->width(), list_.hasMetric());
    // Rows are laid out inside the viewport, but headings need this widget's coordinates, which
    // differ by the frame.
    const QPoint origin = viewport()->mapTo(this, QPoint(span.left(), 0));
    return QRect(origin.x(), 0, span.width(), height());
}

void RoutingListBox::paintRow(QPainter& painter, const QRect& rect, int row, bool) const {
    const QStringList fields =
        QString::fromStdString(nodeconf::recordTextToUtf8(list_.rowText(row))).split(QLatin1Char('\t'));
    const bool withMetric = list_.hasMetric();
    bool iconBefore = false;
    for (int i = 0; i < fields.size() && i < static_cast<int>(std::size(kPlaces)); ++i) {
        const QString& field = fields[i];
        if (field.isEmpty()) continue;
        const QRect span = columnSpan(kPlaces[i].column, rect.left(), rect.width(), withMetric);
        // Drops metric fields when the metric column has no width.
        if (span.width() <= 0) continue;
        // In a destination column 160 wide starting at 0, the ".." field at 30 per cent lands at 0
        // + 4 + 48 = 52.
        int x = span.left() + kPad + span.width() * kPlaces[i].percentOfColumn / 100;
        if (field.startsWith(QLatin1Char('!'))) {
            const QString name = field == QLatin1String("!N")   ? QStringLiteral("RoutingRepeaterIcon")
                                 : field == QLatin1String("!E") ? QStringLiteral("RoutingLeasedLineIcon")
                                                                : QStringLiteral("RoutingTelephoneIcon");
            rowdraw::glyph(painter, rect, x, name);
            iconBefore = true;
            continue;
        }
        // The icon field has a lower index than the value, so the flag is already set and the
        // value moves clear of the icon.
        if (kPlaces[i].column == RoutingColumn && iconBefore) x += controls::kGlyphSize + kPad;
        // "[Any]", "[Direct]", "[FAIL]" are words of the list (the Messages texts the differences
        // view shows too); the rest are numbers.
        rowdraw::text(painter, rect, x,
                      field.startsWith(QLatin1Char('[')) ? controls::messageText(field.toStdString())
                                                         : field);
    }
}

} // namespace olk::editor
