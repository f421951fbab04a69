/*
 * Lists the machine's serial ports as aligned text or as a JSON array. A scan takes in the port
 * saved in the settings, drops what the settings hide, and yields two lists: ports that open and
 * ports that do not. Both renderers work from that one scan value and go through the openable
 * ports first, so the two outputs agree in content and order. The renderers neither scan nor open
 * anything themselves.
 */
#include "cli/PortCommands.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/PortOpenError.h"
#include "platform/Settings.h"

namespace olk::cli {

namespace {

// The menu's own filters: the saved port is offered whether or not it opens, and
// "DisallowPorts" hides ports.
platform::SerialPortScan scanAsMenu(const std::string& byIdFolder) {
    // A saved "ttyUSB0:" becomes "ttyUSB0" before it is offered to the scan; the empty check comes
    // first because back() on an empty string is undefined.
    std::string saved = platform::readSetting("Port");
    if (!saved.empty() && saved.back() == ':') saved.pop_back();
    const std::string disallowed = platform::readSetting("DisallowPorts");
    std::vector<std::string> extra;
    if (!saved.empty()) extra.push_back(saved);
    platform::SerialPortScan scan = platform::scanSerialPorts(extra, byIdFolder);
    const auto hidden = [&](const platform::SerialPort& p) {
        return platform::portDisallowed(p.name, disallowed);
    };
    // The filter runs after the scan and on both lists, so a hidden port shows up neither as
    // available nor as failing, even when it is the saved one.
    std::erase_if(scan.listed, hidden);
    std::erase_if(scan.unavailable, hidden);
    return scan;
}

// Finding no port, or none that opens, still counts as success; the exit status says nothing about
// the ports.
int runPorts(const Invocation& call, std::ostream& out, std::ostream&) {
    const std::string byId = call.value("--by-id", platform::serialByIdFolder());
    const platform::SerialPortScan scan = scanAsMenu(byId);
    out << (call.has("--json") ? portsJson(scan) : portsText(scan));
    return kExitSuccess;
}

// Either error number means the system denied access, as opposed to a port that is busy or gone.
bool permissionRefused(const platform::SerialPort& p) {
    return p.openError == EACCES || p.openError == EPERM;
}

} // namespace

// Gives code outside this file the same filtered scan that the command uses.
platform::SerialPortScan scanPortsAsMenu(const std::string& byIdFolder) {
    return scanAsMenu(byIdFolder);
}

std::string portsText(const platform::SerialPortScan& scan) {
    // Text output gets a sentence for an empty scan, whereas portsJson prints an empty array,
    // which a script can still parse.
    if (scan.listed.empty() && scan.unavailable.empty()) return "No serial ports found.\n";
    std::size_t nameWidth = 0;
    std::size_t deviceWidth = 0;
    // Widths are taken over both lists, so the columns line up across them and the unsigned
    // subtractions in the padding cannot wrap. With a longest name of 12, a name of 7 gets 12 - 7
    // + 2 = 7 spaces.
    for (const auto* list : {&scan.listed, &scan.unavailable})
        for (const platform::SerialPort& p : *list) {
            nameWidth = std::max(nameWidth, p.name.size());
            deviceWidth = std::max(deviceWidth, p.device.size());
        }
    std::ostringstream s;
    const auto line = [&](const platform::SerialPort& p, const std::string& state) {
        s << p.name << std::string(nameWidth - p.name.size() + 2, ' ') << p.device
          << std::string(deviceWidth - p.device.size() + 2, ' ') << state << "\n";
    };
    for (const platform::SerialPort& p : scan.listed)
        line(p, "available");
    const platform::SerialPort* refused = nullptr;
    for (const platform::SerialPort& p : scan.unavailable) {
        line(p, "cannot be opened: " + platform::serialOpenReason(p.openError));
        // The first refused port is enough: the hint is printed once, after the list, however many
        // ports were refused.
        if (refused == nullptr && permissionRefused(p)) refused = &p;
    }
    if (refused != nullptr) s << "\n" << platform::serialPermissionHint(refused->name) << "\n";
    return s.str();
}

std::string portsJson(const platform::SerialPortScan& scan) {
    nlohmann::ordered_json ports = nlohmann::ordered_json::array();
    const auto entry = [&ports](const platform::SerialPort& p, bool openable) {
        nlohmann::ordered_json j;
        // The name shown: the stable name's last element where there is one, else the device's.
        j["name"] = std::filesystem::path(p.name).filename().string();
        j["device"] = "/dev/" + p.device;
        j["port"] = p.name;
        j["openable"] = openable;
        // An openable port gets an empty reason, so each object has the same five keys.
        j["reason"] = openable ? std::string() : platform::serialOpenReason(p.openError);
        ports.push_back(std::move(j));
    };
    for (const platform::SerialPort& p : scan.listed)
        entry(p, true);
    for (const platform::SerialPort& p : scan.unavailable)
        entry(p, false);
    return ports.dump(2) + "\n";
}

Command portsCommand() {
    Command c;
    c.name = "ports";
    c.synopsis = "ports [--json] [--by-id DIR]";
    c.summary = "list the serial ports as the GUI's Port menu offers them";
    c.description = "Each port is shown by the name that is opened and saved (the stable\n"
                    "/dev/serial/by-id name where the device has one), its short device name and\n"
                    "whether it can be opened now. Ports that exist but cannot be opened (no\n"
                    "permission, in use by another program) follow with the reason. With --json each\n"
                    "port is an object: name (the name shown: the stable name where there is one),\n"
                    "device (the kernel's device path), port (what to give to --port), openable and\n"
                    "reason.";
    c.options = {
        {"--json", "", "", "the list as JSON"},
        {"--by-id", "", "DIR",
         "the folder of stable names to scan (default $OLKMGR_SERIAL_BY_ID or /dev/serial/by-id)"},
    };
    c.minArgs = 0;
    c.maxArgs = 0;
    c.run = &runPorts;
    return c;
}

} // namespace olk::cli
