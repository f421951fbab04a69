#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"
#include "platform/SerialPortDiscovery.h"

namespace olk::cli {

/// `ports [--json] [--by-id DIR]`: the serial ports as the GUI's Port menu offers them, then the
/// ones that exist but cannot be opened, with the reason.
Command portsCommand();

/// The ports as the Port menu offers them (the saved port added, "DisallowPorts" applied).
platform::SerialPortScan scanPortsAsMenu(const std::string& byIdFolder);

/// The listing of a scan: one line per port (name, short device, whether it opens and why not),
/// then the permission hint when a port was refused for lack of permission.
std::string portsText(const platform::SerialPortScan& scan);
/// The same as a JSON array of {"name", "device", "port", "openable", "reason"}: the name shown,
/// the kernel's device path and the path to open.
std::string portsJson(const platform::SerialPortScan& scan);

} // namespace olk::cli
