#include "platform/SerialPortDiscovery.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/TermiosSerialDevice.h"

namespace olk::platform {

namespace {

// Device families in the order the Port menu lists them.
struct Family {
    const char* dir;
    const char* prefix;
};
constexpr Family kFamilies[] = {
    {"/dev", "ttyS"},
    {"/dev", "ttyUSB"},
    {"/dev", "ttyACM"},
    {"/dev/serial/by-id", ""},
};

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
            const std::string ta = na.substr(std::min(na.find_first_not_of('0'), na.size()));
            const std::string tb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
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
    return a.size() - i < b.size() - j;
}

std::string resolved(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr) return path;
    return buf;
}

std::vector<std::string> scanDevices() {
    std::vector<std::string> names;
    for (const Family& f : kFamilies) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(f.dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(f.prefix, 0) == 0 && name.size() > std::char_traits<char>::length(f.prefix))
                names.push_back(it->path().string());
        }
    }
    return names;
}

} // namespace

std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& candidates,
                                             const std::vector<std::string>& extra,
                                             bool (*probe)(const std::string&)) {
    std::vector<std::string> sorted = candidates;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        const int fa = familyOf(a);
        const int fb = familyOf(b);
        return fa != fb ? fa < fb : naturalLess(a, b);
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    std::vector<std::string> result;
    std::set<std::string> devices; // resolved targets already listed
    for (const std::string& name : sorted) {
        // A by-id link to a device listed under its own name would show the same port twice.
        if (name.size() > kMaxPortNameLength) continue;
        const std::string target = resolved(name);
        if (devices.count(target) != 0) continue;
        if (probe != nullptr && !probe(name)) continue;
        devices.insert(target);
        result.push_back(name);
    }
    for (const std::string& name : extra) {
        if (name.empty() || name.size() > kMaxPortNameLength ||
            std::find(result.begin(), result.end(), name) != result.end())
            continue;
        result.push_back(name);
    }
    return result;
}

std::vector<std::string> discoverSerialPorts(const std::vector<std::string>& extra) {
    return discoverSerialPorts(scanDevices(), extra, &canOpenSerialDevice);
}

bool portDisallowed(std::string_view portName, std::string_view disallowList) {
    if (portName.empty()) return false;
    const std::string full = std::string(portName) + ":";
    if (disallowList.find(full) != std::string_view::npos) return true;
    const std::size_t slash = portName.rfind('/');
    if (slash == std::string_view::npos || slash + 1 >= portName.size()) return false;
    const std::string last = std::string(portName.substr(slash + 1)) + ":";
    return disallowList.find(last) != std::string_view::npos;
}

} // namespace olk::platform
