/*
 * Keeps named text values in one name=value file and works out which file that is. A read loads
 * and parses the file afresh, so nothing is cached; writes and deletes go through modifyStore,
 * which takes a lock, reads the file again, edits the parsed lines and replaces the file as a
 * whole. Writing does not create the store: ensureSettingsKey has to have made the file, otherwise
 * writes and deletes do nothing. The path override is the only state shared between threads, and a
 * mutex guards it.
 */
#include "platform/Settings.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/SettingsLocation.h"

namespace olk::platform {

namespace {

/// A value longer than this reads as empty: every reader works with texts of at most 255 characters.
constexpr std::size_t kMaxValueChars = 255;
/// A settings file larger than this is not ours; it is neither read nor rewritten.
constexpr off_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// Guards gPathOverride. settingsPath copies the string out under this lock, so a caller's path
// stays valid while another thread sets a new one.
std::mutex gPathMutex;
std::string gPathOverride;

// ---- file names -----------------------------------------------------------------------------

std::string parentOf(const std::string& path) {
    // "/a/b" gives "/a", "/a" gives "/" and "a" gives ".". Both "/" and "." are their own parent,
    // which is how folderCreatable and makeFolders know that they can climb no further.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    // False for a dangling link too, and whenever stat fails for another reason, such as a parent
    // folder that may not be searched.
    return ::stat(path.c_str(), &st) == 0;
}

bool folderWritable(const std::string& dir) {
    // Making or renaming an entry in a folder needs search permission as well as write permission.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// Could the folder be made: the nearest existing ancestor is a writable folder.
bool folderCreatable(std::string dir) {
    // With only /a present, /a/b/c climbs over c and b and stops at /a, whose permissions then
    // decide.
    while (!exists(dir)) {
        const std::string up = parentOf(dir);
        // At "/" or "." the climb has nowhere left to go; without this test the loop would not
        // end.
        if (up == dir) return false;
        dir = up;
    }
    return isDirectory(dir) && folderWritable(dir);
}

// mkdir -p; true when the folder exists afterwards.
bool makeFolders(const std::string& dir) {
    if (isDirectory(dir)) return true;
    // Something that is not a folder already has this name, so mkdir could not succeed.
    if (exists(dir)) return false;
    const std::string up = parentOf(dir);
    if (up != dir && !makeFolders(up)) return false;
    // Another process may make the folder between the check above and this call; EEXIST is then a
    // success, provided that what appeared is a folder.
    return ::mkdir(dir.c_str(), 0777) == 0 || (errno == EEXIST && isDirectory(dir));
}

// Writes go to the file a symbolic link points at, so that the link survives the rename.
std::string writeTarget(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath fails for a file that does not exist yet, and the path is then used as given. An
    // empty path also comes back empty, which modifyStore tests for.
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path;
}

// ---- text encoding --------------------------------------------------------------------------

bool namesEqual(std::string_view a, std::string_view b) {
    // Value names are case-insensitive.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded and other bytes must match exactly, so the result does not depend
        // on the locale.
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Keeps an entry on one physical line and its separator unambiguous. parseLines splits at the
// first unescaped '=', so only names need theirs escaped: the name a=b with the value c=d is
// written as a\=b=c=d.
std::string escape(std::string_view text, bool isName) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '=':
            if (isName)
                out += "\\=";
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char n = text[++i];
        switch (n) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        case '=':
            out += '=';
            break;
        default:
            // An unknown escape keeps both characters, so a hand-typed C:\temp reads as typed. The
            // next rewrite stores it as C:\\temp, which reads back the same.
            out += '\\';
            out += n;
        }
    }
    return out;
}

// Number of characters of valid UTF-8, or nullopt when the text is not valid UTF-8.
std::optional<std::size_t> utf8Length(std::string_view s) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len;
        std::uint32_t cp;
        if (b < 0x80) {
            len = 1;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            // A continuation byte in the lead position, or a lead byte of 0xF8 and above.
            return std::nullopt;
        }
        // The sequence is cut off by the end of the text; this check also keeps the loop below
        // within bounds.
        if (i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::array<std::uint32_t, 5> kMinForLength{0, 0, 0x80, 0x800, 0x10000};
        // Refuses code points written with more bytes than they need (C0 80 decodes to 0, below
        // the 0x80 required of two bytes), surrogates, and values beyond the Unicode range.
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        i += len;
        ++chars;
    }
    return chars;
}

// ---- the file ---------------------------------------------------------------------------------

struct Line {
    std::string raw; // kept verbatim when the line is not name=value
    // When true, formatLines builds the line from name and value, which are held unescaped, and
    // ignores raw.
    bool isValue = false;
    std::string name;
    std::string value;
};

std::vector<Line> parseLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // A final newline does not produce an extra empty line, and a last line without a newline is
    // still taken. Empty content gives no lines.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string raw = content.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back(); // a file edited elsewhere
        start = end + 1;

        Line line;
        std::size_t eq = std::string::npos;
        // Finds the first '=' that is not behind a backslash by stepping over each escaped
        // character: a\=b=c splits at index 4.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\') {
                ++i;
            } else if (raw[i] == '=') {
                eq = i;
                break;
            }
        }
        // A line without a separator, or with nothing before it, is not an entry and survives a
        // rewrite as raw text.
        if (eq != std::string::npos && eq > 0) {
            line.isValue = true;
            // Name and value are copied out of raw here, before raw is moved into the line below.
            line.name = unescape(std::string_view(raw).substr(0, eq));
            line.value = unescape(std::string_view(raw).substr(eq + 1));
        }
        line.raw = std::move(raw);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Ends each line with '\n', the last one included, whatever line ends the file had before.
std::string formatLines(const std::vector<Line>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (l.isValue)
            out += escape(l.name, true) + "=" + escape(l.value, false);
        else
            out += l.raw;
        out += '\n';
    }
    return out;
}

// The file's content; nullopt when it cannot be opened or read (the key cannot be opened).
std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, so the answer is about the very file that is read below,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSettingsFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buf, static_cast<std::size_t>(n));
        // The file can grow after fstat, so the limit is enforced on what was really read as well.
        if (content.size() > static_cast<std::size_t>(kMaxSettingsFileBytes)) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

// Serialises read-modify-write among processes: an advisory lock on a file next to the store.
class StoreLock {
  public:
    explicit StoreLock(const std::string& path) {
        // The lock sits on a separate file because the store itself is replaced by a rename: a
        // lock on the old store would not exclude a process that opens the new one.
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        // Waits for as long as another process holds the lock; a signal only restarts the wait.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    // The lock file stays on disk. Removing it could let two processes hold locks on different
    // files of the same name.
    ~StoreLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// Read-modify-write of the store under its lock. `change` edits the lines and says whether
// anything changed. A missing or unreadable store is left alone.
template <class Change> void modifyStore(Change&& change) {
    // The lock name is built from the resolved path, so processes that reach the store through
    // different links still share one lock.
    const std::string path = writeTarget(settingsPath());
    if (path.empty()) return;
    struct stat st {};
    // Without the store there is nothing to lock either; do not leave a lock file behind.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    StoreLock lock(path);
    if (!lock.held()) return;
    // Repeated because the store may have gone while this process waited for the lock.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    // Read only once the lock is held, so that the edit starts from the last finished write and
    // does not undo it.
    const auto content = readFile(path);
    if (!content) return;
    auto lines = parseLines(*content);
    // Without a change the file is not replaced at all.
    if (!change(lines)) return;
    replaceFileAtomically(path, formatLines(lines));
}

std::string_view upToTerminator(std::string_view text) {
    // The store keeps a text up to its terminator.
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

} // namespace

std::string chooseSettingsPath(std::string_view machineWideFile, const char* xdgConfigHome,
                               const char* home) {
    const std::string machine(machineWideFile);
    if (!machine.empty()) {
        const std::string dir = parentOf(machine);
        // The folder itself must be writable even if the file exists, because the lock file and
        // the replacement are created in it. A path component that exists but is not a folder
        // rules this choice out.
        const bool dirOk = isDirectory(dir) ? folderWritable(dir) : (!exists(dir) && folderCreatable(dir));
        const bool fileOk = !exists(machine) || ::access(machine.c_str(), R_OK | W_OK) == 0;
        if (dirOk && fileOk) return machine;
    }
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/olkmgr/settings";
    if (home != nullptr && home[0] != 0) return std::string(home) + "/.config/olkmgr/settings";
    // An empty path means that there is no store: reads give "", writes do nothing and
    // ensureSettingsKey returns -1.
    return {};
}

std::string settingsPath() {
    {
        // Held only for the copy; the environment and file system lookups below run without it.
        std::lock_guard<std::mutex> g(gPathMutex);
        if (!gPathOverride.empty()) return gPathOverride;
    }
    if (const char* env = std::getenv("OLKMGR_SETTINGS"); env != nullptr && env[0] != 0) return env;
    // Worked out again on each call, so the answer follows the current environment and folder
    // permissions.
    return chooseSettingsPath(kMachineSettingsFile, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

void setSettingsPath(std::string path) {
    std::lock_guard<std::mutex> g(gPathMutex);
    gPathOverride = std::move(path);
}

std::string readSetting(std::string_view name) {
    const std::string path = settingsPath();
    if (path.empty()) return {};
    const auto content = readFile(path);
    if (!content) return {};
    for (const auto& line : parseLines(*content)) {
        // The first matching line decides, as in writeSetting. If its value is refused below,
        // later duplicates are not tried.
        if (!line.isValue || !namesEqual(line.name, name)) continue;
        // The limit counts characters, not bytes: 255 two-byte letters take 510 bytes and still
        // fit.
        const auto chars = utf8Length(line.value);
        // Text that is not UTF-8 is not a string value; an over-long one does not fit the reader.
        if (!chars || *chars > kMaxValueChars) return {};
        return line.value;
    }
    return {};
}

void writeSetting(std::string_view name, std::string_view value) {
    const std::string_view n = upToTerminator(name);
    const std::string_view v = upToTerminator(value);
    // An empty name would be written as a line starting with '=', which parseLines does not take
    // as an entry.
    if (n.empty()) return;
    // Keeps the first entry of that name and drops the others: with A=1 and a=2 stored, writing 3
    // to "a" leaves A=3, in the first line's spelling.
    modifyStore([&](std::vector<Line>& lines) {
        bool found = false;
        bool changed = false;
        for (auto it = lines.begin(); it != lines.end();) {
            if (it->isValue && namesEqual(it->name, n)) {
                if (found) { // a duplicate left by hand-editing: the first one counts
                    // erase returns the following element, so the increment at the end of the loop
                    // has to be skipped.
                    it = lines.erase(it);
                    changed = true;
                    continue;
                }
                found = true;
                if (it->value != v) {
                    it->value = std::string(v);
                    changed = true;
                }
            }
            ++it;
        }
        // A new name goes to the end, leaving the order of the existing lines alone.
        if (!found) {
            Line line;
            line.isValue = true;
            line.name = std::string(n);
            line.value = std::string(v);
            lines.push_back(std::move(line));
            changed = true;
        }
        return changed;
    });
}

void deleteSetting(std::string_view name) {
    const std::string_view n = upToTerminator(name);
    if (n.empty()) return;
    modifyStore([&](std::vector<Line>& lines) {
        const auto before = lines.size();
        // Removes duplicates as well; taking out only the first would bring the next one into
        // effect.
        std::erase_if(lines, [&](const Line& l) { return l.isValue && namesEqual(l.name, n); });
        return lines.size() != before;
    });
}

int ensureSettingsKey() {
    const std::string path = settingsPath();
    if (path.empty()) return -1;
    // For /var/lib/olkmgr/settings the folder is /var/lib/olkmgr and the one above it is /var/lib.
    const std::string folder = parentOf(path);
    const std::string above = parentOf(folder);
    // Three levels: the folders above ours, our folder, the file itself.
    if (!makeFolders(above)) return -1;
    // The second isDirectory accepts a folder that another process made in the meantime.
    if (!isDirectory(folder) && ::mkdir(folder.c_str(), 0777) != 0 && !isDirectory(folder)) return -2;
    const std::string target = writeTarget(path);
    // Opening for writing proves that the file can be changed. There is no O_TRUNC, so existing
    // settings stay.
    const int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -3;
    ::close(fd);
    return 0;
}

void writeDefaultSettings() {
    struct Default {
        std::string_view name;
        std::optional<std::string_view> value; // nullopt: deleted at every start
    };
    static constexpr std::array<Default, 17> kDefaults{{
        {"AllowPortDeselection", "0"},
        {"AllowEngineeringDialog", "0"},
        {"DisallowPorts", ""},
        {"DisplayVersionInCaption", "1"},
        {"ShowFullPathInCaption", "1"},
        {"AllowUserToSetRoutingMetric", std::nullopt},
        {"AllowUserToReorderRoutingEntries", "0"},
        {"AllowUserToSetRoutesForRangesOfDestinations", "0"},
        {"NIPQueryTimeout(ms)", "800"},
        {"MonitorConnectedNodeIdentity", "1"},
        {"DisplayVersionNumbersAsTrinomials", "1"},
        {"EndpointMonitoringTimeout(ms)", std::nullopt},
        {"NCPFlashWriteTimeout(ms)", std::nullopt},
        {"AllowDeepDiagnostics", "0"},
        {"EndpointMonitorTimeout(ms)", "1500"},
        {"NCPWriteFlashTimeout(ms)", "1500"},
        {"CommitToFlashOnDownload", "1"},
    }};
    // A value that reads as non-empty is kept, "0" included. One that is over-long or not UTF-8
    // reads as empty and is replaced by its default. Each entry is a separate locked update, not
    // part of one transaction.
    for (const auto& d : kDefaults) {
        if (!d.value)
            deleteSetting(d.name);
        else if (readSetting(d.name).empty())
            writeSetting(d.name, *d.value);
    }
}

bool settingFlag(std::string_view name) {
    return readSetting(name) == "1";
}

// A missing setting gives 0, so callers cannot tell it from a stored 0.
long settingNumber(std::string_view name) {
    return leadingNumber(readSetting(name));
}

// Stops at the first character that does not fit: "  -12ms" gives -12 and "abc" gives 0.
long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    // Takes a single sign; "+-5" therefore has no digits after its sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate towards the sign so that LONG_MIN is reachable; saturate on overflow.
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int d = text[i] - '0';
        if (negative) {
            // Tests before multiplying, since signed overflow is undefined. With a 64-bit long and
            // value at -922337203685477580, a next digit of 8 lands exactly on LONG_MIN, while 9
            // saturates.
            if (value < (LONG_MIN + d) / 10) return LONG_MIN;
            value = value * 10 - d;
        } else {
            // The mirror case: at 922337203685477580 a next digit of 7 reaches LONG_MAX and 8
            // saturates.
            if (value > (LONG_MAX - d) / 10) return LONG_MAX;
            value = value * 10 + d;
        }
    }
    return value;
}

} // namespace olk::platform
