#pragma once

#include "editor/ListBoxView.h"
#include "nodeconf/DialupList.h"

namespace olk::editor {

/// The dialup or leased-line connections (list 26019): local endpoint, remote node and endpoint,
/// telephone number or leased line, interval and state change; secondary rows indented.
class DUCListBox : public ListBoxView {
    Q_OBJECT

  public:
    DUCListBox(QWidget* parent, int controlId, nodeconf::DialupList& list);
    nodeconf::DialupList& list() const { return list_; }
    void paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const override;

    /// "%dh%02d", "%dh" or "%dmn" for an interval in minutes; the minutes' unit in the user's language.
    static QString intervalText(int minutes);

  private:
    nodeconf::DialupList& list_;
};

} // namespace olk::editor
