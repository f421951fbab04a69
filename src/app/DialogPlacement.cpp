/*
 * Computes top-left corners for dialogs from the owner's rectangle and the dialog's size; nothing
 * is clamped, so a large dialog can start outside its owner.
 */
#include "app/DialogPlacement.h"

namespace olk::app {

QPoint centredOver(const QRect& owner, const QSize& dialog) {
    return {owner.left() + (owner.width() - dialog.width()) / 2,
            owner.top() + (owner.height() - dialog.height()) / 2};
}

QPoint errorDialogPosition(const QRect& owner, const QSize& dialog) {
    return {owner.left() + (owner.width() - dialog.width()) / 2,
            owner.top() + (4 * owner.height()) / 5 - dialog.height()};
}

} // namespace olk::app
