#pragma once

#include <QString>
#include <QStringList>

namespace olk::app {

/// Longest path the file dialogs hand back; the document keeps names of at most this length.
inline constexpr int kMaxDialogPath = 256;

/// The one description that Open and Save As share, so the path chosen last is proposed next.
struct FileDialogSettings {
    QStringList filters{QStringLiteral("Orvalink Configuration Files (*.olc)"),
                        QStringLiteral("All Files (*.*)")};
    int selectedFilter = 0;
    QString fileName;
    QString openTitle = QStringLiteral("Open Existing Configuration");
    QString saveTitle = QStringLiteral("Save Configuration");
};

/// A name typed without extension while the configuration filter (index 0) is selected gets ".olc".
QString withDefaultExtension(const QString& path, int filterIndex);

} // namespace olk::app
