#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The SMS alerts page: the module tree, the alert sentence, the alert list and the two paged edits.
/// UI thread only.
class SmsPage {
  public:
    SmsPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// Which parts of the alert sentence the endpoint's kind and the condition need.
    void alertRules();
    /// The page numbers of the two paged edits and the messages' total length.
    void pageInfo();

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
