/*
 * Finds serial ports and decides which to offer. Candidate names, from the device folders or from
 * the caller, are merged into one entry per resolved device, sorted, then probed and split into
 * listed and unavailable. Extras are added last without a probe. The resolved target is the
 * identity throughout, while the name is what gets opened and shown. The other scan and discover
 * functions are thin layers over the four-argument scanSerialPorts.
 */
#include "platform/SerialPortDiscovery.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "platform/PortOpenError.h"
#include "platform/TermiosSerialDevice.h"

namespace olk::platform {

namespace {

// Device families in the order the Port menu lists them.
struct Family {
    const char* dir;
    const char* prefix;
};
// The position in this table is the sort rank that familyOf returns, so reordering it reorders the
// menu. The empty prefix accepts any name in its folder.
constexpr Family kFamilies[] = {
    {"/dev", "ttyS"},
    {"/dev", "ttyUSB"},
    {"/dev", "ttyACM"},
    {"/dev/serial/by-id", ""},
};

// A path that fits no family gets the rank after the last one and sorts behind the rest:
// "/dev/pts/3" leaves "pts/3" after the folder, and the slash rules it out.
int familyOf(const std::string& path) {
    int index = 0;
    for (const Family& f : kFamilies) {
        const std::string dir = std::string(f.dir) + "/";
        if (path.rfind(dir, 0) == 0) {
            const std::string rest = path.substr(dir.size());
            if (rest.find('/') == std::string::npos && rest.rfind(f.prefix, 0) == 0) return index;
        }
        ++index;
    }
    return index;
}

// Natural order: ttyS2 before ttyS10.
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9')
                ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9')
                ++ej;
            const std::string na = a.substr(i, ei - i);
            const std::string nb = b.substr(j, ej - j);
            // For a run of zeros find_first_not_of returns npos; the cap turns that into an empty
            // string instead of an exception, and empty sorts before any other number.
            const std::string ta = na.substr(std::min(na.find_first_not_of('0'), na.size()));
            const std::string tb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare correctly as text. So "2" comes before "10", and no run is too long, as
            // nothing is converted to an integer.
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name has run out, so the one with less left comes first: "ttyS" before "ttyS0".
    return a.size() - i < b.size() - j;
}

std::string resolved(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr) return path;
    return buf;
}

// A ttyS node exists for every UART the driver could have; sysfs says whether one is there
// (type 0 is "unknown": nothing behind it). Without the file the port is kept.
bool uartAbsent(const std::string& name) {
    std::ifstream type("/sys/class/tty/" + name + "/type");
    int value = -1;
    // The read must succeed before the value counts, because a failed number conversion can itself
    // store 0.
    return type >> value && value == 0;
}

std::vector<std::string> scanDevices(const std::string& byIdFolder) {
    std::vector<std::string> names;
    for (const Family& f : kFamilies) {
        const bool byId = std::string_view(f.dir) == kSerialByIdFolder;
        const std::string dir = byId ? byIdFolder : std::string(f.dir);
        std::error_code ec;
        // With the error code overloads a missing or unreadable folder just ends this family's
        // scan, and the remaining families are still read.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Something must follow the prefix, so a bare "ttyS" is skipped.
            if (name.rfind(f.prefix, 0) != 0 || name.size() <= std::char_traits<char>::length(f.prefix))
                continue;
            if (!byId && std::string_view(f.prefix) == "ttyS" && uartAbsent(name)) continue;
            names.push_back(it->path().string());
        }
    }
    return names;
}

bool insideFolder(const std::string& name, const std::string& folder) {
    if (folder.empty()) return false;
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    // Compares the paths as text only: a by-id link counts by the folder it lies in, not by where
    // it points.
    return parent.lexically_normal() == std::filesystem::path(folder).lexically_normal();
}

std::string shortDevice(const std::string& target) {
    constexpr std::string_view kDev = "/dev/";
    // Keeps subfolders below /dev, so "/dev/pts/3" becomes "pts/3"; a target elsewhere is cut to
    // its last element.
    if (target.rfind(kDev, 0) == 0 && target.size() > kDev.size()) return target.substr(kDev.size());
    return std::filesystem::path(target).filename().string();
}

} // namespace

SerialPortScan scanSerialPorts(const std::vector<std::string>& candidates,
                               const std::vector<std::string>& extra, const PortProbe& probe,
                               const std::string& byIdFolder) {
    // One entry per device: its stable name where it has one, else the name it was found under.
    struct Candidate {
        std::string name;
        std::string target;
    };
    std::vector<Candidate> devices;
    for (const std::string& name : candidates) {
        if (name.empty() || name.size() > kMaxPortNameLength) continue;
        const std::string target = resolved(name);
        auto same = std::find_if(devices.begin(), devices.end(),
                                 [&](const Candidate& c) { return c.target == target; });
        if (same == devices.end()) {
            devices.push_back({name, target});
            continue;
        }
        const bool stable = insideFolder(name, byIdFolder);
        const bool keptStable = insideFolder(same->name, byIdFolder);
        // A stable name beats any other, and between two of equal standing the naturally smaller
        // one wins. A by-id link found after "/dev/ttyUSB0" therefore takes over the entry, whose
        // target stays the same.
        if ((stable && !keptStable) || (stable == keptStable && naturalLess(name, same->name)))
            same->name = name;
    }
    std::stable_sort(devices.begin(), devices.end(), [](const Candidate& a, const Candidate& b) {
        // Sorting goes by the target, so a port shown under its by-id name still takes the place
        // of its ttyUSB number.
        const int fa = familyOf(a.target);
        const int fb = familyOf(b.target);
        return fa != fb ? fa < fb : naturalLess(a.target, b.target);
    });

    SerialPortScan scan;
    std::set<std::string> listedTargets;
    for (const Candidate& c : devices) {
        // Probing comes after the merge, so a device reachable under several names is probed once.
        // Without a probe every device counts as openable.
        const int error = probe ? probe(c.name) : 0;
        SerialPort port{c.name, shortDevice(c.target), error};
        if (error == 0) {
            listedTargets.insert(c.target);
            scan.listed.push_back(std::move(port));
        } else if (userCanFix(error)) {
            scan.unavailable.push_back(std::move(port));
        }
    }
    for (const std::string& name : extra) {
        if (name.empty() || name.size() > kMaxPortNameLength) continue;
        const std::string target = resolved(name);
        // The insert both tests and records the device, so two extras leading to the same one add
        // a single entry.
        if (!listedTargets.insert(target).second) continue;
        scan.listed.push_back({name, shortDevice(target), 0});
        // The extra now lists this device, so its refused entry goes. Targets are compared because
        // the two names may differ.
        std::erase_if(scan.unavailable, [&](const SerialPort& p) { return resolved(p.name) == target; });
    }
    return scan;
}

std::string serialByIdFolder() {
    const char* folder = std::getenv("OLKMGR_SERIAL_BY_ID");
    // A variable that is set but empty counts as unset.
    return folder != nullptr && *folder != 0 ? std::string(folder) : std::string(kSerialByIdFolder);
}

SerialPortScan scanSerialPorts(const std::vector<std::string>& extra, const std::string& byIdFolder) {
    return scanSerialPorts(scanDevices(byIdFolder), extra, &probeSerialDevice, byIdFolder);
}

SerialPortScan scanSerialPorts(const std::vector<std::string>& extra) {
    return scanSerialPorts(extra, serialByIdFolder());
}

std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& candidates,
                                             const std::vector<std::string>& extra,
                                             bool (*probe)(const std::string&)) {
    const PortProbe asError = [probe](const std::string& name) {
        // A yes/no probe cannot give a reason. EIO is an error userCanFix rejects, so refused
        // candidates land in neither list.
        return probe == nullptr || probe(name) ? 0 : EIO;
    };
    std::vector<std::string> names;
    // Binding the loop to the member keeps the temporary scan alive, so its names can be moved
    // out.
    for (SerialPort& p : scanSerialPorts(candidates, extra, asError, serialByIdFolder()).listed)
        names.push_back(std::move(p.name));
    return names;
}

std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& extra) {
    std::vector<std::string> names;
    for (SerialPort& p : scanSerialPorts(extra).listed)
        names.push_back(std::move(p.name));
    return names;
}

std::string resolvedPortDevice(const std::string& name) {
    return resolved(name);
}

std::string portLabel(const SerialPort& port, const std::string& byIdFolder) {
    if (!insideFolder(port.name, byIdFolder)) return port.name;
    return std::filesystem::path(port.name).filename().string() + " (" + port.device + ")";
}

bool portDisallowed(std::string_view portName, std::string_view disallowList) {
    if (portName.empty()) return false;
    // The colon marks the end of the name, so "ttyS1" does not match an entry "ttyS10:".
    const std::string full = std::string(portName) + ":";
    if (disallowList.find(full) != std::string_view::npos) return true;
    const std::size_t slash = portName.rfind('/');
    // Without a slash the whole name was already tested. After a trailing slash the last element
    // would be empty, and a lone colon would match nearly any list.
    if (slash == std::string_view::npos || slash + 1 >= portName.size()) return false;
    const std::string last = std::string(portName.substr(slash + 1)) + ":";
    return disallowList.find(last) != std::string_view::npos;
}

} // namespace olk::platform
