#pragma once

#include <QAbstractButton>
#include <QString>

#include "editor/NodePanelDialog.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"

namespace olk::test {

/// The button with this id of the dialog (nullptr when the control is not a button).
QAbstractButton* buttonOf(const editor::NodePanelDialog& dialog, int id);
/// Clicks like the user: the control's own click handling runs.
void click(const editor::NodePanelDialog& dialog, int id);
bool isChecked(const editor::NodePanelDialog& dialog, int id);
/// Shown when the dialog is shown (the dialog itself need not be on screen).
bool isShown(const editor::NodePanelDialog& dialog, int id);

nodeconf::ConnectionEntry connection(char originLetter, int card, int channel, int destNode, char destLetter,
                                     int destCard, int destChannel, bool interval, bool stateChange);
/// A valid primary dialup connection d1.channel -> 5D1.channel with a 30-minute interval.
nodeconf::DialupConnection dialup(int number, int channel);

} // namespace olk::test
