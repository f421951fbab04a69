#pragma once

#include <vector>

#include <QStyledItemDelegate>

namespace olk::diag {

/// Draws a list's rows with their tab-separated fields at fixed tab stops, given in dialog units
/// of the list's font (a quarter of its average character width across), so that the columns line
/// up whatever the first field's width. A field past the last stop follows the one before it.
/// UI thread only.
class TabStopDelegate : public QStyledItemDelegate {
  public:
    TabStopDelegate(std::vector<int> stopsInDialogUnits, QObject* parent);

    /// Pixels of `dialogUnits` horizontal dialog units for this font.
    static int dialogUnitsToPixels(const QFont& font, int dialogUnits);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    std::vector<int> stops_;
};

} // namespace olk::diag
