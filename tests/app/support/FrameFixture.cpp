/*
 * Assembles the application frame from real dialogs and a link worker that is not started, with
 * port access replaced by functions that record requests in the fixture. The constructor makes the
 * parts and makeFrame the frame, so a test calls makeFrame before using any helper that goes
 * through the frame. Port states come from two static sets that the probe consults.
 */
#include "support/FrameFixture.h"

#include <cerrno>

#include <unistd.h>

#include <QAction>
#include <QCoreApplication>

#include "nodeconf/ConfigFile.h"
#include "platform/SerialPortDiscovery.h"
#include "platform/Settings.h"
#include "support/TestConfigs.h"

namespace olk::test {

FrameFixture::FrameFixture() {
    // The settings member is already constructed here, so the defaults land in its temporary file.
    platform::writeDefaultSettings();
    worker = std::make_unique<link::LinkWorker>(channel);
    editor = std::make_unique<editor::NodePanelDialog>();
    blank = std::make_unique<app::BlankDialog>();
    monitor = std::make_unique<diag::MonitorDialog>(*worker);
    test = std::make_unique<diag::TestDialog>(*worker);
    engineering = std::make_unique<diag::EngineeringDialog>(*worker);
}

FrameFixture::~FrameFixture() {
    // The frame's port functions use fixture members declared after it, which would be destroyed
    // before it. Resetting it here keeps those functions valid for as long as the frame exists.
    destroyFrame();
    // The sets are static and outlive the fixture; clearing them stops one test's ports from
    // affecting the next.
    heldPorts().clear();
    deniedPorts().clear();
}

std::set<std::string>& FrameFixture::heldPorts() {
    static std::set<std::string> held;
    return held;
}

std::set<std::string>& FrameFixture::deniedPorts() {
    static std::set<std::string> denied;
    return denied;
}

int FrameFixture::probe(const std::string& name) {
    // Held wins over denied when a name is in both sets. Other names are checked on the real file
    // system, where any access failure is reported as ENOENT.
    if (heldPorts().count(name) != 0) return EBUSY;
    if (deniedPorts().count(name) != 0) return EACCES;
    return ::access(name.c_str(), R_OK | W_OK) == 0 ? 0 : ENOENT;
}

void FrameFixture::makeFrame(std::vector<std::string> candidates, std::set<std::string> held,
                             const std::string& forcedPort) {
    // Replaces the held set of an earlier call, while deniedPorts stays as the test filled it.
    heldPorts() = std::move(held);
    app::PortAccess ports;
    // Captures the candidates by value because the frame may scan again after makeFrame has
    // returned.
    ports.discover = [candidates](const std::vector<std::string>& extra) {
        return platform::scanSerialPorts(candidates, extra, &FrameFixture::probe,
                                         platform::serialByIdFolder());
    };
    ports.requestPort = [this](const std::string& device) { requestedPorts.push_back(device); };
    ports.startPortThread = [this] { ++portThreadStarts; };
    ports.openError = [this] { return portOpenError; };
    frame =
        std::make_unique<app::NMFrame>(*editor, *blank, app::DiagnosticViews{*monitor, *test, *engineering},
                                       *worker, std::move(ports), prompts, forcedPort);
}

void FrameFixture::destroyFrame() {
    frame.reset();
}

void FrameFixture::settle() {
    // Several passes, so that events posted by handlers in one pass can arrive in a later one.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool FrameFixture::enabled(int id) const {
    QAction* a = frame->action(id);
    EXPECT_NE(a, nullptr) << id;
    // EXPECT_NE does not end the function, so a missing action still needs the null check.
    return a && a->isEnabled();
}

QString FrameFixture::validFile(const QString& name) const {
    const QString path = settings.file(name);
    EXPECT_EQ(nodeconf::saveConfigFile(path.toStdString(), maximalConfig()), 0);
    return path;
}

bool FrameFixture::editorUnlocked() const {
    QWidget* w = editor->control(8018);
    EXPECT_NE(w, nullptr);
    return w && w->isEnabled();
}

} // namespace olk::test
