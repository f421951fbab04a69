#pragma once

#include <QString>

class QWidget;

namespace olk::controls {

/// Lets screen readers read the seven-segment displays and gauges: each is an indicator whose value
/// is the text it shows (its accessible name says what it shows). Installed once, by the first display.
void installDisplayAccessibility();
/// Gives each drop-down list under `root` (its popup list and, where it is editable, its text field)
/// the name of the list itself, so that a screen reader names what opens.
void nameDropDownParts(QWidget* root);
/// Tells a screen reader that a display now shows `value`.
void announceDisplayValue(QWidget* display, const QString& value);

} // namespace olk::controls
