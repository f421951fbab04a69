#pragma once

#include "editor/ListBoxView.h"
#include "nodeconf/ConnectionList.h"

namespace olk::editor {

/// The connection table (list 9003): origin, arrow, destination, then the interval and
/// state-change marks as icons and the threshold where it means something.
class ConnectionListBox : public ListBoxView {
    Q_OBJECT

  public:
    ConnectionListBox(QWidget* parent, int controlId, nodeconf::ConnectionList& list);
    nodeconf::ConnectionList& list() const { return list_; }
    void paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const override;

    /// The threshold text of a row's fields, empty when the row does not show one.
    static QString thresholdText(const QStringList& fields);

  private:
    nodeconf::ConnectionList& list_;
};

} // namespace olk::editor
