/*
 * Walks the user's languages in order and stops at English or at the first one whose file exists
 * and loads. The translators go to the application, and the same texts reach the Qt-free libraries
 * through a hook. One function-local list remembers what was put in, and removal walks it.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include "controls/UiText.h"
#include "platform/UiText.h"

namespace olk::app {

namespace {
// What installTranslations put in, for removeTranslations.
std::vector<QTranslator*>& installed() {
    static std::vector<QTranslator*> translators;
    return translators;
}
} // namespace

QString installTranslations(const std::vector<std::string>& languages) {
    for (const std::string& name : languages) {
        const QString language = QString::fromStdString(name);
        // Stops the search, not just this entry: the list en_GB, de installs nothing even where a
        // German file exists.
        if (language == QLatin1String("en") || language.startsWith(QLatin1String("en_"))) return {};
        const QString file =
            QStringLiteral("%1/olkmgr_%2.qm").arg(QLatin1String(kTranslationsFolder), language);
        if (!QFile::exists(file)) continue;
        auto* own = new QTranslator(QCoreApplication::instance());
        if (!own->load(file)) {
            delete own;
            continue;
        }
        // Qt's own texts (Yes, No, Cancel, the file dialog) where the system has them.
        auto* qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            installed().push_back(qt);
        } else {
            delete qt;
        }
        // Qt asks the translator installed last first, so the program's own text wins over Qt's
        // where both have one.
        QCoreApplication::installTranslator(own);
        installed().push_back(own);
        platform::setTextTranslator(&controls::translatedMessage);
        return language;
    }
    return {};
}

void removeTranslations() {
    platform::setTextTranslator(nullptr);
    for (QTranslator* translator : installed()) {
        QCoreApplication::removeTranslator(translator);
        // The application is the translators' parent and deletes them with itself, so removal has
        // to run while it still exists.
        delete translator;
    }
    installed().clear();
}

} // namespace olk::app
