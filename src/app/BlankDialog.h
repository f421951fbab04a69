#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace olk::app {

/// The client shown while no configuration is open. A single configuration file dropped on it
/// is remembered and announced with the drop command. UI thread only.
class BlankDialog : public QWidget {
    Q_OBJECT
  public:
    enum ControlId { EmptyText = 3050 };
    static constexpr int kMaxDroppedName = 256;
    /// The size of every client dialog (360 x 190 dialog units at the classic 6 x 13 base units).
    static QSize clientSize();

    explicit BlankDialog(QWidget* parent = nullptr);

    /// Command emitted with commandPosted after a drop; 0 (the start) posts nothing.
    void setDropTarget(int commandId) { dropNotifyCommand_ = commandId; }
    int dropNotifyCommand() const { return dropNotifyCommand_; }
    const QString& droppedFileName() const { return droppedFileName_; }

    /// The drop rules: exactly one local file, 1..256 characters, a symbolic link taken as its
    /// target. Returns whether the drop was taken.
    bool takeDrop(const QList<QUrl>& urls);

    QSize sizeHint() const override;

  signals:
    void commandPosted(int commandId);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void applyWindowColour();

    QLabel* text_ = nullptr;
    int dropNotifyCommand_ = 0;
    QString droppedFileName_;
};

} // namespace olk::app
