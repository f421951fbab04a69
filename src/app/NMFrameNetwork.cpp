/*
 * Opens the network picture for the folder that holds the editor's current file; without a file
 * name the command does nothing, and the dialog is created on first use and then reused.
 */
#include <QFileInfo>

#include "app/NMFrame.h"
#include "app/NetworkPictureDialog.h"
#include "editor/NodePanelDialog.h"
#include "fleet/FolderPicture.h"

namespace olk::app {

bool NMFrame::canShowNetworkPicture() const {
    return !editor_.fileName().isEmpty();
}

void NMFrame::cmdNetworkPicture() {
    if (!canShowNetworkPicture()) return;
    const QString folder = QFileInfo(editor_.fileName()).absolutePath();
    if (networkPicture_ == nullptr) networkPicture_ = new NetworkPictureDialog(this);
    networkPicture_->showPicture(folder, fleet::folderPicture(folder.toStdString()));
}

} // namespace olk::app
