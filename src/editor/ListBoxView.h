#pragma once

#include <QListView>

#include "nodeconf/ListModel.h"

namespace olk::editor {

/// A list box over one of the editor's Qt-free table lists: the list owns the rows and the
/// selection, this view shows them with fixed-height owner-drawn rows and writes the user's
/// selection back. Subclasses draw a row. UI thread only.
class ListBoxView : public QListView {
    Q_OBJECT

  public:
    ListBoxView(QWidget* parent, int controlId, nodeconf::ListModel& rows);
    ~ListBoxView() override;

    nodeconf::ListModel& rows() const { return rows_; }
    /// Re-reads the rows and the selection from the list (the list's change callback calls it).
    void refresh();
    /// Scrolls the least distance that makes the row visible.
    void ensureVisible(int row);
    int rowHeight() const;
    /// The row as a screen reader reads it: what it shows, in words.
    QString spokenRow(int row) const;
    /// Draws the rows into an image of the view's viewport size (for previews and checks).
    QImage renderRows() const;

    /// Draws one row into rect; the painter's pen is the row's text colour, its background is filled.
    virtual void paintRow(QPainter& painter, const QRect& rect, int row, bool selected) const = 0;

  signals:
    /// The user changed the selection (not emitted for changes made through the list).
    void selectionPicked();

  private:
    class Adapter;
    class Delegate;

    void takeSelectionFromView();

    nodeconf::ListModel& rows_;
    Adapter* adapter_;
    bool syncing_ = false;
};

} // namespace olk::editor
