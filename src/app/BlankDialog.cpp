#include "app/BlankDialog.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QVBoxLayout>

namespace olk::app {

namespace {
// Classic dialog base units: a dialog unit is a quarter of 6 px across and an eighth of 13 px down.
constexpr int kClientWidthDlu = 360;
constexpr int kClientHeightDlu = 190;
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
} // namespace

QSize BlankDialog::clientSize() {
    return {kClientWidthDlu * kBaseUnitX / 4, kClientHeightDlu * kBaseUnitY / 8};
}

BlankDialog::BlankDialog(QWidget* parent) : QWidget(parent) {
    text_ = new QLabel(QString(), this);
    text_->setProperty("controlId", EmptyText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 0, Qt::AlignCenter);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("No configuration is open"));
    setAccessibleDescription(tr("Open a configuration file, receive one from the node, or drop a file here"));
    setAutoFillBackground(true);
    applyWindowColour();
}

QSize BlankDialog::sizeHint() const {
    return clientSize();
}

bool BlankDialog::takeDrop(const QList<QUrl>& urls) {
    if (urls.size() != 1 || !urls.front().isLocalFile()) return false;
    const QString name = urls.front().toLocalFile();
    if (name.isEmpty() || name.size() > kMaxDroppedName) return false;
    droppedFileName_ = name;

    // A link is opened as the file it points to; a dangling one keeps its own name so that the
    // open reports it.
    const QFileInfo info(name);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty() && target.size() <= kMaxDroppedName) droppedFileName_ = target;
    }
    if (dropNotifyCommand_ != 0) emit commandPosted(dropNotifyCommand_);
    return true;
}

void BlankDialog::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void BlankDialog::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void BlankDialog::dropEvent(QDropEvent* event) {
    if (takeDrop(event->mimeData()->urls())) event->acceptProposedAction();
}

void BlankDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape never close the client; everything else goes on to the frame.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BlankDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // setPalette below triggers another PaletteChange; only react when the colour differs.
        if (palette().color(QPalette::Window) != QApplication::palette().color(QPalette::Window))
            applyWindowColour();
    }
    QWidget::changeEvent(event);
}

void BlankDialog::applyWindowColour() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(p);
}

} // namespace olk::app
