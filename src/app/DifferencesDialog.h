#pragma once

#include <vector>

#include <QDialog>
#include <QString>

#include "nodeconf/ConfigDifference.h"

class QLabel;
class QTreeWidget;

namespace olk::app {

/// The one view of differences between two configurations, for Send and Verify and for Compare
/// with Node: a line that says what was found, then the differing fields grouped by page (as
/// the pages label them) with the two values side by side. Not modal: it may stay open while the
/// configuration is edited. UI thread only.
class DifferencesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DifferencesDialog(QWidget* parent = nullptr);

    /// Shows `differences` under `caption`; `oldHeading` and `newHeading` name the two value
    /// columns ("Sent", "Node"). With no differences only `sameText` is shown.
    void showDifferences(const QString& caption, const std::vector<nodeconf::ConfigDifference>& differences,
                         const QString& sameText, const QString& differText, const QString& oldHeading,
                         const QString& newHeading);

    /// While an operation runs: its caption and what it is doing, without a table.
    void showProgress(const QString& caption, const QString& text);
    /// The operation ended without a result to show here (it failed, and says so elsewhere): a view
    /// that shows its progress closes; one that shows a result stays.
    void endProgress();

    QString message() const;
    QTreeWidget* tree() const { return tree_; }
    /// Differing fields shown (page headings not counted).
    int fieldRows() const;

  private:
    QLabel* message_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    bool showingProgress_ = false;
};

} // namespace olk::app
