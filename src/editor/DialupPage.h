#pragma once

#include <cstdint>

#include "nodeconf/PanelControlId.h"
#include "rules/DialupRules.h"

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

    /// A node of the module tree was picked (its item data).
    void treePicked(std::uint32_t itemData);
    /// A row of the connection list was picked.
    void rowPicked();
    /// "+" (26020): checks the typed connection and inserts it.
    void addEntry();
    /// Remove (26025): the selected connection, unless secondary connections still follow it.
    void removeEntry();

  private:
    rules::DialupFields readFields() const;
    void showFields(const rules::DialupFields& fields);
    void select(nodeconf::PanelControlId combo, const char* item);

    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
