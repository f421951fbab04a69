#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Routing page: the primary and secondary routing lists and the fields of a new routing entry.
/// UI thread only.
class RoutingPage {
  public:
    RoutingPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// Shows the primary or the secondary list, as chosen, while the page is shown.
    void listChoice();
    /// Column headings over the shown list, the repeater field, the telephone group.
    void pageRules();

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
