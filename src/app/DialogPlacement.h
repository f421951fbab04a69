#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace olk::app {

/// Top-left corner that centres a dialog over its owner (truncated toward zero).
QPoint centredOver(const QRect& owner, const QSize& dialog);
/// Error dialog position: centred horizontally, its bottom edge at four fifths of the owner's height.
QPoint errorDialogPosition(const QRect& owner, const QSize& dialog);

} // namespace olk::app
