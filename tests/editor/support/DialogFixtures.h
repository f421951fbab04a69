#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>

#include "editor/NodePanelDialog.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/PanelControlId.h"

namespace olk::nodeconf {
/// Test messages name a control by its number.
inline std::ostream& operator<<(std::ostream& out, PanelControlId id) {
    return out << controlNumber(id);
}
} // namespace olk::nodeconf

namespace olk::test {

using Id = nodeconf::PanelControlId;
/// The id's number, for the widgets and signals that carry a plain int.
constexpr int num(Id id) {
    return nodeconf::controlNumber(id);
}

/// The button with this id of the dialog (nullptr when the control is not a button).
QAbstractButton* buttonOf(const editor::NodePanelDialog& dialog, Id id);
/// Clicks like the user: the control's own click handling runs.
void click(const editor::NodePanelDialog& dialog, Id id);
bool isChecked(const editor::NodePanelDialog& dialog, Id id);
/// Shown when the dialog is shown (the dialog itself need not be on screen).
bool isShown(const editor::NodePanelDialog& dialog, Id id);
/// The edit field or combo box with this id (nullptr when the control is of another kind).
QLineEdit* edit(const editor::NodePanelDialog& dialog, Id id);
QComboBox* combo(const editor::NodePanelDialog& dialog, Id id);
/// Selects the combo box's item with this text, as the user would.
void choose(const editor::NodePanelDialog& dialog, Id id, const char* item);

/// A message the dialog showed through its error seam.
struct Shown {
    QString text, caption;
};
/// From now on, each message the dialog shows through its error seam is added to `shown`.
void collectErrors(editor::NodePanelDialog& dialog, std::vector<Shown>& shown);

/// Item data of a "Modules Available" tree's channel and group nodes, as the catalogue makes them.
std::uint32_t endpointNode(char letter, int card, int channel);
std::uint32_t groupNode(char letter, int card, int channelCount);
/// A top-level node of `tree` with this label and item data.
QTreeWidgetItem* addTreeNode(QTreeWidget* tree, const char* label, std::uint32_t data);

nodeconf::ConnectionEntry connection(char originLetter, int card, int channel, int destNode, char destLetter,
                                     int destCard, int destChannel, bool interval, bool stateChange);
/// A valid primary dialup connection d1.channel -> 5D1.channel with a 30-minute interval.
nodeconf::DialupConnection dialup(int number, int channel);

} // namespace olk::test
