// olkmgr: the configuration and diagnostics program for Orvalink nodes.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>

#include "app/NodePanelEXE.h"
#include "app/QuitOnSignal.h"
#include "app/Translations.h"
#include "link/LinkWorker.h"
#include "link/PortWorker.h"
#include "platform/ProgramVersion.h"
#include "platform/Settings.h"
#include "platform/StartOptions.h"
#include "platform/UserLanguage.h"

namespace {
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    // Help and version need no window, so they come before the display is looked for.
    {
        const olk::platform::StartOptions early = olk::platform::parseStartOptions(argc, argv);
        if (early.help) {
            std::fputs(olk::platform::startHelpText().c_str(), stdout);
            return 0;
        }
        if (early.version) {
            std::printf("olkmgr %s\n", std::string(olk::platform::kProgramVersion).c_str());
            return 0;
        }
    }
    // Without a display Qt would abort with little explanation.
    if (!hasDisplay()) {
        std::fputs(
            "olkmgr: no display ($DISPLAY and $WAYLAND_DISPLAY are empty). Run it in a desktop session,\n"
            "under xvfb-run, or with QT_QPA_PLATFORM=offscreen.\n",
            stderr);
        return 1;
    }
    // Qt takes its own options (-platform, ...) out of the argument list first.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("olkmgr"));
    // Ties the windows to the installed desktop entry (its name and icon in docks and task lists).
    QGuiApplication::setDesktopFileName(QStringLiteral("olkmgr"));
    // The windows speak the user's language where a translation is installed, else English.
    olk::app::installTranslations(olk::platform::messageLanguages());

    const olk::platform::StartOptions options = olk::platform::parseStartOptions(argc, argv);
    if (!options.settings.empty()) olk::platform::setSettingsPath(options.settings);
    olk::platform::ensureSettingsKey();
    olk::platform::writeDefaultSettings();

    // The workers run for the whole process; without them there is nothing to do.
    if (!olk::link::initPortWorker()) return -1;
    if (!olk::link::startLinkWorker()) return -1;

    const olk::app::QuitOnSignal quitOnSignal;
    int result = 0;
    {
        olk::app::NodePanelEXE exe(olk::link::defaultLinkWorker(), options.port);
        result = exe.run(QFile::decodeName(options.file.c_str()));
    }
    return result;
}
