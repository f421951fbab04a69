#pragma once

#include <QDialog>
#include <QPixmap>

#include "fleet/FolderPicture.h"

class QLabel;
class QListWidget;
class QResizeEvent;
class QScrollArea;
class QSplitter;

namespace olk::app {

/// The network picture of the folder a configuration was opened from, with lint's findings listed
/// beside it.
class NetworkPictureDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NetworkPictureDialog(QWidget* parent = nullptr);

    /// Shows `picture` of `folder` (the picture, or why there is none, and the findings).
    void showPicture(const QString& folder, const fleet::FolderPicture& picture);

    /// For tests: the lines of the findings list and whether a picture is shown.
    QStringList findingLines() const;
    bool showsPicture() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    /// The picture scaled down to the view (never up), so that the whole network is seen at once.
    void fitPicture();

    QPixmap picture_;
    QSplitter* split_ = nullptr;
    QLabel* summary_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* image_ = nullptr;
    QListWidget* findings_ = nullptr;
};

} // namespace olk::app
