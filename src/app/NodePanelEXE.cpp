/*
 * Builds the program's windows in dependency order and runs the Qt event loop until the last
 * window closes. The frame receives references to the dialogs, the worker and the prompts, so
 * these must exist before it and outlive it.
 */
#include "app/NodePanelEXE.h"

#include <QApplication>

#include "app/BlankDialog.h"
#include "app/NMFrame.h"
#include "app/PortAccess.h"
#include "app/QtPrompts.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "editor/NodePanelDialog.h"

namespace olk::app {

NodePanelEXE::NodePanelEXE(link::LinkWorker& worker, std::string forcedPort)
    : worker_(worker), forcedPort_(std::move(forcedPort)), prompts_(std::make_unique<QtPrompts>()) {}

NodePanelEXE::~NodePanelEXE() {
    // The frame writes its settings as it goes and hands the clients back first.
    frame_.reset();
}

int NodePanelEXE::run(const QString& commandLineFile) {
    // The dialogs come first because the frame's constructor is given references to them.
    editor_ = std::make_unique<editor::NodePanelDialog>();
    blank_ = std::make_unique<BlankDialog>();
    test_ = std::make_unique<diag::TestDialog>(worker_);
    monitor_ = std::make_unique<diag::MonitorDialog>(worker_);
    engineering_ = std::make_unique<diag::EngineeringDialog>(worker_);
    frame_ = std::make_unique<NMFrame>(*editor_, *blank_, DiagnosticViews{*monitor_, *test_, *engineering_},
                                       worker_, PortAccess::system(), *prompts_, forcedPort_);
    QApplication::setQuitOnLastWindowClosed(true);
    // Runs before the event loop, so calls queued during the start are delivered once exec()
    // begins.
    frame_->start(commandLineFile);
    return QApplication::exec();
}

} // namespace olk::app
