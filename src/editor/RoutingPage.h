#pragma once

#include "nodeconf/RoutingList.h"

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Routing page: the primary and secondary routing lists and the fields of a new routing entry; the
/// decisions are the rules' (rules/RoutingRules.h).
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

    /// A row of the shown list was picked: its destination and routing back into the fields.
    void rowPicked();
    /// Add (4009): the typed entry at the end of the checked table.
    void addEntry();
    /// Remove (4013): the selected row of the checked table.
    void removeEntry();

  private:
    nodeconf::RoutingList& checkedList() const;

    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
