#pragma once

#include <string>
#include <vector>

#include <QString>

namespace olk::app {

/// Folder of the program's own translations in its resources.
inline constexpr const char* kTranslationsFolder = ":/i18n";

/// Installs the GUI's translation for the first of these languages that has one (and Qt's own for
/// the standard buttons and file dialogs), and gives the Qt-free libraries the same translation.
/// English, the texts' own language, ends the search. Returns the language used ("de"), empty for
/// English. Call once, after the QApplication is made and before any window.
QString installTranslations(const std::vector<std::string>& languages);
/// Takes out what installTranslations installed: every text is English again.
void removeTranslations();

} // namespace olk::app
