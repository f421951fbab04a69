#pragma once

#include <string>
#include <string_view>

namespace olk::platform {

/// The settings file in use: the one set with setSettingsPath (from --settings), else
/// $OLKMGR_SETTINGS, else /var/lib/olkmgr/settings when that folder can be created and written,
/// else $XDG_CONFIG_HOME/olkmgr/settings (~/.config/olkmgr/settings).
std::string settingsPath();
/// Overrides the file for the rest of the process (empty: back to the environment and defaults).
void setSettingsPath(std::string path);

/// The value, or "" when missing, unreadable or longer than 255 characters. Reads the file afresh.
/// Any thread.
std::string readSetting(std::string_view name);
/// Stores the value atomically under an advisory lock; failures are silent. UI thread.
void writeSetting(std::string_view name, std::string_view value);
void deleteSetting(std::string_view name);
/// 0 when the store exists or could be made; -1/-2/-3 for the level that could not be made.
int ensureSettingsKey();
/// Writes the start-up defaults, in a fixed order, where a value reads as empty.
void writeDefaultSettings();

/// Flag reading: on only when the text is exactly "1".
bool settingFlag(std::string_view name);
/// Number reading: the leading decimal number (white space, sign, digits), 0 without digits.
long settingNumber(std::string_view name);
/// The leading-number rule on any text.
long leadingNumber(std::string_view text);

} // namespace olk::platform
