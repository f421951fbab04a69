#pragma once

#include <QRect>

#include "editor/ListBoxView.h"
#include "nodeconf/RoutingList.h"

namespace olk::editor {

/// A routing table (lists 9001 and 9002) in three columns, Destination, Routing and Metric;
/// the metric column is there only while some row carries a metric.
class RoutingListBox : public ListBoxView {
    Q_OBJECT

  public:
    enum Column { DestinationColumn = 0, RoutingColumn = 1, MetricColumn = 2 };

    RoutingListBox(QWidget* parent, int controlId, nodeconf::RoutingList& list);
    nodeconf::RoutingList& list() const { return list_; }
    void paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const override;

    /// Left edge and width of a column in this widget's coordinates (for the column headings).
    QRect columnRect(Column column) const;
    /// The same for a row of the given width, with or without the metric column.
    static QRect columnSpan(Column column, int left, int width, bool withMetric);

  private:
    nodeconf::RoutingList& list_;
};

} // namespace olk::editor
