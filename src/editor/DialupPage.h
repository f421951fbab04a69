#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Dialup / Leased Line page: the module tree, the fields of a new dialup connection and the dialup list.
/// UI thread only.
class DialupPage {
  public:
    DialupPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// Which fields of a new dialup connection apply, and the telephone group.
    void pageRules();

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
