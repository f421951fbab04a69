#pragma once

#include <memory>
#include <string>

#include <QString>

namespace olk::editor {
class NodePanelDialog;
}
namespace olk::link {
class LinkWorker;
}
namespace olk::diag {
class EngineeringDialog;
class MonitorDialog;
class TestDialog;
} // namespace olk::diag

namespace olk::app {

class BlankDialog;
class NMFrame;
class QtPrompts;

/// The application object: creates the five client dialogs and the frame once and keeps them for the
/// whole run. Needs a QApplication.
class NodePanelEXE {
  public:
    NodePanelEXE(link::LinkWorker& worker, std::string forcedPort);
    ~NodePanelEXE();

    /// The main-window step: builds the windows, starts the frame with the command-line file and
    /// runs the message loop; returns its result.
    int run(const QString& commandLineFile);

    NMFrame* frame() const { return frame_.get(); }

  private:
    link::LinkWorker& worker_;
    std::string forcedPort_;
    std::unique_ptr<QtPrompts> prompts_;
    std::unique_ptr<editor::NodePanelDialog> editor_;
    std::unique_ptr<BlankDialog> blank_;
    std::unique_ptr<diag::TestDialog> test_;
    std::unique_ptr<diag::MonitorDialog> monitor_;
    std::unique_ptr<diag::EngineeringDialog> engineering_;
    std::unique_ptr<NMFrame> frame_;
};

} // namespace olk::app
