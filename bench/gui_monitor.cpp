// olkmgr with its monitor view open on one endpoint, for link_bench's CPU figure: the program's
// own frame, views, timer and workers, started as olkmgr starts them; ends on SIGTERM.
//
//     gui_monitor --port DEV --settings FILE [--endpoint EP]
#include <cstdio>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/NodePanelEXE.h"
#include "app/QuitOnSignal.h"
#include "diag/MonitorDialog.h"
#include "link/LinkWorker.h"
#include "link/PortWorker.h"
#include "platform/Settings.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::string port, settings, endpoint = "a2.1";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--port")
            port = argv[i + 1];
        else if (a == "--settings")
            settings = argv[i + 1];
        else if (a == "--endpoint")
            endpoint = argv[i + 1];
    }
    if (port.empty() || settings.empty()) {
        std::fputs("usage: gui_monitor --port DEV --settings FILE [--endpoint EP]\n", stderr);
        return 2;
    }
    olk::platform::setSettingsPath(settings);
    olk::platform::ensureSettingsKey();
    olk::platform::writeDefaultSettings();
    if (!olk::link::initPortWorker() || !olk::link::startLinkWorker()) return 1;

    const olk::app::QuitOnSignal quitOnSignal;
    olk::app::NodePanelEXE exe(olk::link::defaultLinkWorker(), port);
    // Once the frame runs: the user chooses "&Monitor!" and types the endpoint.
    QTimer::singleShot(0, [&exe, endpoint] {
        olk::app::NMFrame* frame = exe.frame();
        frame->command(olk::app::CmdMonitor);
        if (auto* edit = frame->client()->findChild<QLineEdit*>(
                QStringLiteral("ctl%1").arg(olk::diag::MonitorDialog::EndpointEdit)))
            edit->setText(QString::fromStdString(endpoint));
    });
    return exe.run(QString());
}
