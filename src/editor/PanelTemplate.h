#pragma once

#include <array>
#include <utility>
#include <vector>

#include <QString>

#include "editor/PanelPage.h"
#include "nodeconf/PanelControlId.h"

namespace olk::editor {

/// What kind of widget a template control becomes.
enum class ControlKind {
    Label,
    Group,
    Edit,
    UpperEdit,
    LowerEdit,
    DigitsEdit,
    DigitsRightEdit,
    Check,
    CodeCheck,
    Radio,
    DropList,
    EditCombo,
    Button,
    HiddenButton,
    ValueText,
    Icon,
    Status,
    Spinner,
    Tree,
    Help,
};

/// One control of the node panel's template, at its place for the design font.
struct ControlSpec {
    nodeconf::PanelControlId id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    int icon0 = 0;
    int icon1 = 0;
};

/// A page's tab labels (plain and with Leased Line Modem checked) and the controls only it shows.
struct PageInfo {
    const char* label;
    const char* leasedLineLabel;
    std::vector<nodeconf::PanelControlId> controls;
};

/// The translation context of the template's texts.
inline constexpr const char* kPanelContext = "NodePanel";

const std::array<PageInfo, kPageCount>& pageTable();
/// A text of the template in the user's language.
QString panelText(const char* text);
/// The page's tab label in the user's language.
QString pageLabel(const PageInfo& page, bool leasedLine);
/// The page (1..6) whose label, in either variant, is this text; 0 for none.
int pageOfLabel(const char* label);
/// Every control of the six pages and of the telephone group. The list boxes, paged edits and
/// the explanatory panel are made by the dialog itself.
const std::vector<ControlSpec>& templateControls();
/// Labels whose mnemonic moves the focus to the control beside them.
const std::vector<std::pair<nodeconf::PanelControlId, nodeconf::PanelControlId>>& labelBuddies();
/// What a screen reader calls the controls that have no text and no label beside them, in the
/// template's English (context kPanelContext). A spinner's entry names its two arrows, "previous|next".
const std::vector<std::pair<nodeconf::PanelControlId, const char*>>& accessibleNames();
/// The telephone group's members, frame first.
const std::vector<nodeconf::PanelControlId>& telephoneGroup();
/// The members that the group state shows and enables together (without the two icons).
const std::vector<nodeconf::PanelControlId>& telephoneMembers();
/// Disabled while a link operation runs.
const std::vector<nodeconf::PanelControlId>& lockedControls();
bool isLockedControl(nodeconf::PanelControlId id);
/// The Network page's controls that need the UHF radio.
const std::vector<nodeconf::PanelControlId>& radioDependentControls();

} // namespace olk::editor
