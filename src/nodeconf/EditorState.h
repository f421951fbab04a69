#pragma once

#include <map>
#include <string>

#include "nodeconf/AlertList.h"
#include "nodeconf/ConnectionList.h"
#include "nodeconf/DialupList.h"
#include "nodeconf/NodeConfig.h"
#include "nodeconf/PagedStore.h"
#include "nodeconf/PanelControlId.h"
#include "nodeconf/RoutingList.h"

namespace olk::nodeconf {

/// The live copy of a configuration while it is edited, without any widget: the texts of the
/// edit fields (and of the combo boxes' edits), the combo selections, the check and radio states
/// keyed by control id, the table lists and the paged text stores. A control that was never set
/// reads as empty, unchecked, or without selection.
class EditorState {
  public:
    EditorState();

    std::string text(PanelControlId id) const;
    void setText(PanelControlId id, std::string text);
    bool isChecked(PanelControlId id) const;
    void setChecked(PanelControlId id, bool checked);
    /// Index of the chosen item of a combo box, -1 for none.
    int selection(PanelControlId id) const;
    void setSelection(PanelControlId id, int index);

    const std::map<PanelControlId, std::string>& texts() const { return texts_; }
    const std::map<PanelControlId, bool>& checks() const { return checks_; }
    const std::map<PanelControlId, int>& selections() const { return selections_; }

    /// The empty configuration of a new document: every table and page empty, the interface
    /// boxes unchecked, ASCII, eight bits, even parity with the parity checked, Licenced, Primary
    /// and Repeater Node chosen, the network and redial fields empty.
    void reset();

    ConnectionList connections;
    RoutingList primaryRoutes;
    RoutingList secondaryRoutes;
    AlertList alerts{kMaxAlerts};
    DialupList dialups;
    PagedStore smsMessages{kSmsMessageCount, kSmsMessageLength};
    PagedStore smsNumbers{kSmsNumberCount, kSmsNumberLength};
    PagedStore dialupNumbers{kDialupNumberCount, kDialupNumberLength};

  private:
    std::map<PanelControlId, std::string> texts_;
    std::map<PanelControlId, bool> checks_;
    std::map<PanelControlId, int> selections_;
};

} // namespace olk::nodeconf
