#pragma once

#include "editor/ListBoxView.h"
#include "nodeconf/AlertList.h"

namespace olk::editor {

/// The SMS alerts (list 9005) drawn as sentences of icons and values: the point, the condition,
/// limit and hysteresis, then message page and telephone page.
class AlertListBox : public ListBoxView {
    Q_OBJECT

  public:
    AlertListBox(QWidget* parent, int controlId, nodeconf::AlertList& list);
    nodeconf::AlertList& list() const { return list_; }
    void paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const override;

    /// A limit or hysteresis as shown: two decimals for the units mA, V and %, else whole.
    static QString valueText(const QString& stored, const QString& unit);

  private:
    nodeconf::AlertList& list_;
};

} // namespace olk::editor
