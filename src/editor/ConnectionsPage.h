#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Connections page: the module tree, the origin and destination fields, their transmit conditions and
/// the connection list. UI thread only.
class ConnectionsPage {
  public:
    ConnectionsPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// Which transmit-condition controls the origin and destination kinds need.
    void fieldRules();

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
