#pragma once

#include <cstdint>

#include "rules/ConnectionRules.h"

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

    /// A node of the module tree was picked (its item data).
    void treePicked(std::uint32_t itemData);
    /// A row of the connection list was picked.
    void rowPicked();
    /// Connect (4017): checks the typed entry and inserts it, one row per channel of a range.
    void connectEntry();
    /// Remove (4016): the selected row.
    void removeEntry();

  private:
    rules::ConnectionFields readFields() const;
    void showFields(const rules::ConnectionFields& fields);

    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
