/*
 * Appends the default extension only when the last path element has no dot, so "a.b/site" becomes
 * "a.b/site.olc" but "site." stays unchanged.
 */
#include "app/FileDialogSettings.h"

#include <QFileInfo>

namespace olk::app {

QString withDefaultExtension(const QString& path, int filterIndex) {
    if (filterIndex != 0 || path.isEmpty()) return path;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
    return path + QStringLiteral(".olc");
}

} // namespace olk::app
