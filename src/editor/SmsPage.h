#pragma once

#include <cstdint>

#include "nodeconf/PanelControlId.h"
#include "rules/AlertRules.h"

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

    /// A node of the module tree was picked (its item data).
    void treePicked(std::uint32_t itemData);
    /// A row of the alert list was picked.
    void rowPicked();
    /// Add (4027): the alert of the sentence at the end of the list.
    void addEntry();

  private:
    rules::AlertFields readFields() const;
    void showFields(const rules::AlertFields& fields);
    /// Chooses the item with this text in a drop-down list (none when no item has it).
    void select(nodeconf::PanelControlId combo, const char* item);

    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
