#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace olk::platform {

/// Longest port name accepted: the system's path limit (stable by-id names are often longer
/// than 64 characters).
inline constexpr std::size_t kMaxPortNameLength = 4095;

/// Where the kernel's stable names of serial devices live; $OLKMGR_SERIAL_BY_ID names another
/// folder (for tests).
inline constexpr std::string_view kSerialByIdFolder = "/dev/serial/by-id";

/// One port as the Port menu and `olkctl ports` show it.
struct SerialPort {
    std::string name;   ///< what is opened and saved: the stable by-id link where the device has one
    std::string device; ///< the short device name it stands for ("ttyUSB0", "pts/3")
    int openError = 0;  ///< 0 when it opened at the scan (or was not probed); else the errno
};

/// The result of a scan: the ports to offer, in a stable order (by device family, then by the
/// number in the name) followed by each extra (saved port, --port) whose device is not already
/// listed, probed or not; then the ports that exist but were refused for a reason the user can
/// fix (permission, in use), in the same order.
struct SerialPortScan {
    std::vector<SerialPort> listed;
    std::vector<SerialPort> unavailable;
};

/// 0 when the port can be opened now, else the errno that refused it.
using PortProbe = std::function<int(const std::string&)>;

/// The by-id folder in force: $OLKMGR_SERIAL_BY_ID when set and not empty, else kSerialByIdFolder.
std::string serialByIdFolder();

/// Scans /dev (ttyS*, ttyUSB*, ttyACM*; ttyS ports without a UART behind them are left out) and
/// `byIdFolder` and probes each device by an exclusive open.
SerialPortScan scanSerialPorts(const std::vector<std::string>& extra, const std::string& byIdFolder);
SerialPortScan scanSerialPorts(const std::vector<std::string>& extra = {});

/// Lower-level form for tests: candidates are the given names instead of the /dev scan; a name
/// inside `byIdFolder` is a stable name and stands in for the device it links to.
SerialPortScan scanSerialPorts(const std::vector<std::string>& candidates,
                               const std::vector<std::string>& extra, const PortProbe& probe,
                               const std::string& byIdFolder);

/// The names of scanSerialPorts(...).listed.
std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& extra = {});
/// The same for given candidates; `probe` says whether one of them can be opened.
std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& candidates,
                                             const std::vector<std::string>& extra,
                                             bool (*probe)(const std::string&));

/// The device a name resolves to (symbolic links followed); the name itself when it does not
/// resolve.
std::string resolvedPortDevice(const std::string& name);

/// What a menu shows for a port: a stable name as its last path element with the short device
/// name in brackets ("usb-Acme_Radio-if00 (ttyUSB0)"), any other name as it is.
std::string portLabel(const SerialPort& port, const std::string& byIdFolder);

/// True when the port's name followed by a colon occurs anywhere in the "DisallowPorts" text, as
/// the whole device path ("/dev/ttyS1:") or as its last path element ("ttyS1:"). Case matters; a
/// name without its colon disallows nothing.
bool portDisallowed(std::string_view portName, std::string_view disallowList);

} // namespace olk::platform
