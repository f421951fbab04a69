#include "cli/ConfigFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/ConfigJson.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/NetworkFields.h"
#include "platform/AtomicFile.h"

namespace olk::cli {
namespace {

// A JSON configuration is small; anything far larger is not one (and must not fill the memory).
constexpr std::uintmax_t kMaxJsonBytes = 16u * 1024 * 1024;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F can be in a plain char.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

ConfigFormat formatOfPath(const std::string& path) {
    // Only the last extension counts, so "node.olc.JSON" is JSON. A file named just ".json" has no
    // extension for std::filesystem and is Unknown.
    const std::string ext = lower(std::filesystem::path(path).extension().string());
    if (ext == ".olc") return ConfigFormat::Olc;
    if (ext == ".json") return ConfigFormat::Json;
    return ConfigFormat::Unknown;
}

bool readConfigFile(const std::string& path, nodeconf::NodeConfig& config, std::string& message) {
    if (formatOfPath(path) == ConfigFormat::Json) {
        // Not blocking on the open: a named pipe without a writer reads as an empty file instead.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st {};
        const int error = fd < 0 ? errno : (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) ? EISDIR : 0;
        if (error != 0) {
            if (fd >= 0) ::close(fd);
            message = nodeconf::errorText(nodeconf::kFileReadFailed, error);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        std::string text;
        char buf[65536];
        int readError = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) readError = errno;
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
            if (text.size() > kMaxJsonBytes) {
                ::close(fd);
                message = "not a configuration: the file is too large";
                return false;
            }
        }
        ::close(fd);
        if (readError != 0) {
            message = nodeconf::errorText(nodeconf::kFileReadFailed, readError);
            return false;
        }
        try {
            config = configFromJsonText(text);
            return true;
        } catch (const ConfigJsonError& e) {
            message = e.what();
            return false;
        }
    }
    int error = 0;
    const nodeconf::ErrorCode code = nodeconf::loadConfigFile(path, config, &error);
    if (code == 0) return true;
    message = nodeconf::errorText(code, error);
    return false;
}

namespace {

/// The code's text and, on a second line, why `path` could not be written.
std::string writeFailureText(nodeconf::ErrorCode code, int error, const std::string& path) {
    std::string text = nodeconf::errorText(code);
    // Each line is shown after the file's name, so the reason does not name it again.
    if (error != 0) text += "\n" + platform::fileErrorText(error, path, "");
    return text;
}

} // namespace

bool writeConfigFile(const std::string& path, const nodeconf::NodeConfig& config, std::string& message) {
    if (formatOfPath(path) == ConfigFormat::Json) {
        if (platform::replaceFileAtomically(path, configToJsonText(config))) return true;
        message = writeFailureText(nodeconf::kFileWriteFailed, errno, path);
        return false;
    }
    int error = 0;
    const nodeconf::ErrorCode code = nodeconf::saveConfigFile(path, config, &error);
    if (code == 0) return true;
    message = writeFailureText(code, error, path);
    return false;
}

bool checkOutputFile(const std::string& path, std::string& message) {
    const int error = platform::checkReplaceable(path);
    if (error == 0) return true;
    message = writeFailureText(nodeconf::kFileWriteFailed, error, path);
    return false;
}

std::string configText(const nodeconf::NodeConfig& config, ConfigFormat format) {
    return format == ConfigFormat::Json ? configToJsonText(config) : nodeconf::configFileText(config);
}

bool readConfigToSend(const std::string& path, nodeconf::NodeConfig& loaded, nodeconf::NodeConfig& collected,
                      std::string& message) {
    if (!readConfigFile(path, loaded, message)) return false;
    const nodeconf::ErrorCode verdict = collectAsVerify(loaded, collected);
    if (verdict == 0) return true;
    message = nodeconf::errorText(verdict);
    return false;
}

nodeconf::ErrorCode collectAsVerify(const nodeconf::NodeConfig& config, nodeconf::NodeConfig& collected) {
    // The Network page shows the name cut to its length, so the editor's checks alone would pass a
    // longer one (a .json file can hold it) that neither a node nor an .olc file holds.
    const std::string_view name(config.networkName, nodeconf::fieldLength(config.networkName));
    if (nodeconf::checkNetworkName(name) == nodeconf::kNetworkNameTooLong)
        return nodeconf::kNetworkNameTooLong;
    return nodeconf::collectConfig(nodeconf::showConfig(config), collected);
}

nodeconf::ErrorCode verifyConfig(const nodeconf::NodeConfig& config) {
    nodeconf::NodeConfig collected{};
    return collectAsVerify(config, collected);
}

} // namespace olk::cli
