#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BlankDialog.h"
#include "app/NMFrame.h"
#include "app/PortAccess.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkChannel.h"
#include "link/LinkWorker.h"
#include "support/AppTestSupport.h"

namespace olk::test {

/// A node link on which nothing ever answers.
class SilentChannel : public link::LinkChannel {
  public:
    int nipQuery(int, int, int, std::uint8_t*) override { return kQueryTimeout; }
    int ncpCommand(int, const std::uint8_t*, int, int) override { return kCommandTimeout; }
};

/// A frame over a fresh settings file, the real editor, blank and diagnostics clients, a link worker that is
/// never started (its requests change its state, nothing talks to a node) and scripted prompts.
class FrameFixture : public ::testing::Test {
  protected:
    FrameFixture();
    ~FrameFixture() override;

    /// Builds the frame; ports listed are the candidates, `held` ones fail the open probe.
    void makeFrame(std::vector<std::string> candidates = {}, std::set<std::string> held = {},
                   const std::string& forcedPort = {});
    void destroyFrame();
    /// Ports that the open probe of the next makeFrame refuses for lack of permission.
    static std::set<std::string>& deniedPorts();
    /// Lets queued notifications (change command, drops) arrive.
    static void settle();

    int command(int id) { return frame->command(id); }
    bool enabled(int id) const;
    QString caption() const { return frame->windowTitle(); }
    /// Puts a complete, valid configuration into a file.
    QString validFile(const QString& name) const;
    /// The editable controls are enabled (the editor is not locked).
    bool editorUnlocked() const;

    TempSettings settings;
    SilentChannel channel;
    std::unique_ptr<link::LinkWorker> worker;
    ScriptedPrompts prompts;
    std::unique_ptr<editor::NodePanelDialog> editor;
    std::unique_ptr<app::BlankDialog> blank;
    std::unique_ptr<diag::MonitorDialog> monitor;
    std::unique_ptr<diag::TestDialog> test;
    std::unique_ptr<diag::EngineeringDialog> engineering;
    std::unique_ptr<app::NMFrame> frame;
    std::vector<std::string> requestedPorts;
    /// What the port worker says about the requested port (an errno; 0 open or unknown).
    int portOpenError = 0;
    int portThreadStarts = 0;

  private:
    static std::set<std::string>& heldPorts();
    static int probe(const std::string& name);
};

} // namespace olk::test
