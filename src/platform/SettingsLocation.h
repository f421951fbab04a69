#pragma once

#include <string>
#include <string_view>

namespace olk::platform {

/// The store shared by every user of the machine.
inline constexpr std::string_view kMachineSettingsFile = "/var/lib/olkmgr/settings";

/// The default settings file when neither --settings nor OLKMGR_SETTINGS names one:
/// `machineWideFile` when its folder exists and is writable (or can be created in a writable
/// parent) and the file, if it exists, is writable; else `<xdgConfigHome>/olkmgr/settings` when
/// that variable is an absolute path, else `<home>/.config/olkmgr/settings`. Null or empty
/// variables count as unset. Creates nothing.
std::string chooseSettingsPath(std::string_view machineWideFile, const char* xdgConfigHome, const char* home);

} // namespace olk::platform
