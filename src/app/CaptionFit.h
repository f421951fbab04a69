#pragma once

#include <QString>
#include <Qt>

namespace olk::app {

/// The window flags of the program's error, question and message boxes: a title and a close box
/// only (no minimise or maximise box that would do nothing), fixed size.
Qt::WindowFlags fixedDialogFlags(bool closeButton);

/// The narrowest width at which a window manager shows `caption` whole: the text in the title
/// font plus room for the window's icon and buttons.
int widthForCaption(const QString& caption);

} // namespace olk::app
