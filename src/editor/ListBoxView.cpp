/*
 * Shows a list model in a Qt list view and keeps rows and selection in step both ways. A change in
 * the list calls refresh, which resets the adapter and copies the list's selection into the view;
 * a pick in the view goes through takeSelectionFromView into the list and then out as
 * selectionPicked. The flag syncing_ stops either direction from setting off the other. Row
 * contents come from paintRow, which serves the screen, the accessible text and renderRows alike.
 */
#include "editor/ListBoxView.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "controls/ControlTag.h"
#include "controls/IconLibrary.h"
#include "editor/RowDrawing.h"
#include "nodeconf/CodePage.h"

namespace olk::editor {

// Presents the list as a flat Qt model without copying rows: each request reads the list directly,
// so the list must outlive the adapter.
class ListBoxView::Adapter : public QAbstractListModel {
  public:
    Adapter(nodeconf::ListModel& rows, ListBoxView* view)
        : QAbstractListModel(view), rows_(rows), view_(view) {}
    // A valid parent means a row, and rows have no children; returning the count there would
    // describe a tree.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_.count(); }
    QVariant data(const QModelIndex& index, int role) const override {
        // The list can shrink before the reset reaches the view, so an index may briefly point
        // past the last row.
        if (!index.isValid() || index.row() >= rows_.count()) return {};
        if (role == Qt::DisplayRole)
            return QString::fromStdString(nodeconf::recordTextToUtf8(rows_.rowText(index.row())));
        if (role == Qt::AccessibleTextRole) return view_->spokenRow(index.row());
        if (role == Qt::UserRole) return static_cast<quint32>(rows_.itemData(index.row()));
        return {};
    }
    // The list does not say which rows changed, so the whole model is reset; this drops the view's
    // selection, which refresh then restores.
    void reset() {
        beginResetModel();
        endResetModel();
    }

  private:
    nodeconf::ListModel& rows_;
    ListBoxView* view_;
};

// Fills the background and sets pen and clip before handing over to paintRow, so a subclass draws
// just its contents in the right colours. Save and restore keep its painter changes from reaching
// the next row.
class ListBoxView::Delegate : public QStyledItemDelegate {
  public:
    explicit Delegate(ListBoxView* view) : QStyledItemDelegate(view), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(option.rect);
        view_->paintRow(*painter, option.rect, index.row(), selected);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(view_->viewport()->width(), view_->rowHeight());
    }

  private:
    ListBoxView* view_;
};

ListBoxView::ListBoxView(QWidget* parent, int controlId, nodeconf::ListModel& rows)
    : QListView(parent), rows_(rows), adapter_(new Adapter(rows, this)) {
    controls::setControlId(this, controlId);
    setModel(adapter_);
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The callback holds this view's address, so the destructor has to remove it while the list
    // still exists. The list must therefore outlive the view.
    rows_.setChangeCallback([this] { refresh(); });
    // This has to follow setModel, which gives the view a new selection model; an earlier
    // connection would watch the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBoxView::takeSelectionFromView);
}

ListBoxView::~ListBoxView() {
    rows_.setChangeCallback({});
}

// Fits whichever is taller, the text or an icon, with two pixels to spare.
int ListBoxView::rowHeight() const {
    return std::max(fontMetrics().height() + 2, controls::kGlyphSize + 2);
}

// The scroll position is read before the reset and set again at the end, because a reset would
// otherwise move the view away from where the user was.
void ListBoxView::refresh() {
    if (syncing_) return;
    syncing_ = true;
    const int scroll = verticalScrollBar()->value();
    adapter_->reset();
    // The reset replaced the selection model's contents; take the list's selection again.
    QItemSelection selection;
    for (int i = 0; i < rows_.count(); ++i)
        if (rows_.isSelected(i)) selection.select(adapter_->index(i), adapter_->index(i));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The current index is moved with NoUpdate so that keyboard movement starts from the right row
    // without altering the selection just restored.
    const int current = rows_.selectedIndex();
    if (current >= 0)
        selectionModel()->setCurrentIndex(adapter_->index(current), QItemSelectionModel::NoUpdate);
    verticalScrollBar()->setValue(scroll);
    viewport()->update();
    syncing_ = false;
}

// Passes the user's pick to the list; an emptied selection clears the list's too. A change
// callback raised meanwhile returns early from refresh.
void ListBoxView::takeSelectionFromView() {
    if (syncing_) return;
    syncing_ = true;
    const QModelIndexList chosen = selectionModel()->selectedRows();
    if (chosen.isEmpty())
        rows_.clearSelection();
    else
        rows_.select(chosen.first().row());
    syncing_ = false;
    // Emitted after syncing_ is cleared, so a handler that changes the list gets a normal refresh.
    // It is also emitted when the selection becomes empty.
    emit selectionPicked();
}

void ListBoxView::ensureVisible(int row) {
    if (row >= 0 && row < rows_.count()) scrollTo(adapter_->index(row), QAbstractItemView::EnsureVisible);
}

QString ListBoxView::spokenRow(int row) const {
    if (row < 0 || row >= rows_.count()) return {};
    // The row is read as it is drawn: its texts and what its icons mean, left to right.
    QImage img(std::max(1, viewport()->width()), rowHeight(), QImage::Format_RGB32);
    QPainter p(&img);
    p.setFont(font());
    // Must exist before paintRow runs, since it gathers what the drawing helpers put out during
    // its lifetime.
    const rowdraw::RowReading reading;
    paintRow(p, img.rect(), row, false);
    return reading.text();
}

QImage ListBoxView::renderRows() const {
    QImage img(viewport()->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(palette().color(QPalette::Base));
    QPainter p(&img);
    const int h = rowHeight();
    // The scroll bar counts in rows, so its value is the first visible row. With value 3, row
    // height 20 and image height 100, rows 3 to 7 are drawn at y 0 to 80.
    const int first = std::max(0, verticalScrollBar()->value());
    for (int i = first, y = 0; i < rows_.count() && y < img.height(); ++i, y += h) {
        const QRect r(0, y, img.width(), h);
        const bool selected = rows_.isSelected(i);
        p.save();
        p.fillRect(r, palette().color(selected ? QPalette::Highlight : QPalette::Base));
        p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        p.setClipRect(r);
        paintRow(p, r, i, selected);
        p.restore();
    }
    return img;
}

} // namespace olk::editor
