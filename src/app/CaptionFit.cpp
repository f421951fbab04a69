#include "app/CaptionFit.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace olk::app {

namespace {
// Icon, close box and the title's own padding in a typical window manager's frame; window
// managers draw titles in bold more often than not.
constexpr int kTitleDecorationWidth = 120;
} // namespace

Qt::WindowFlags fixedDialogFlags(bool closeButton) {
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeButton) flags |= Qt::WindowCloseButtonHint;
    return flags;
}

int widthForCaption(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleDecorationWidth;
}

} // namespace olk::app
