#include "cli/ConfigFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/ConfigJson.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/EditorTransfer.h"
#include "platform/AtomicFile.h"

namespace olk::cli {
namespace {

// A JSON configuration is small; anything far larger is not one (and must not fill the memory).
constexpr std::uintmax_t kMaxJsonBytes = 16u * 1024 * 1024;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

ConfigFormat formatOfPath(const std::string& path) {
    const std::string ext = lower(std::filesystem::path(path).extension().string());
    if (ext == ".olc") return ConfigFormat::Olc;
    if (ext == ".json") return ConfigFormat::Json;
    return ConfigFormat::Unknown;
}

bool readConfigFile(const std::string& path, nodeconf::NodeConfig& config, std::string& message) {
    if (formatOfPath(path) == ConfigFormat::Json) {
        std::error_code ec;
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open() || std::filesystem::is_directory(path, ec)) {
            message = nodeconf::errorText(-2101);
            return false;
        }
        std::string text;
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) {
            text.append(buf, static_cast<std::size_t>(in.gcount()));
            if (text.size() > kMaxJsonBytes) {
                message = "not a configuration: the file is too large";
                return false;
            }
        }
        if (in.bad()) {
            message = nodeconf::errorText(-2101);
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
    const nodeconf::ErrorCode code = nodeconf::loadConfigFile(path, config);
    if (code == 0) return true;
    message = nodeconf::errorText(code);
    return false;
}

bool writeConfigFile(const std::string& path, const nodeconf::NodeConfig& config, std::string& message) {
    if (formatOfPath(path) == ConfigFormat::Json) {
        if (platform::replaceFileAtomically(path, configToJsonText(config))) return true;
        message = nodeconf::errorText(-2102);
        return false;
    }
    const nodeconf::ErrorCode code = nodeconf::saveConfigFile(path, config);
    if (code == 0) return true;
    message = nodeconf::errorText(code);
    return false;
}

nodeconf::ErrorCode verifyConfig(const nodeconf::NodeConfig& config) {
    nodeconf::NodeConfig collected{};
    return nodeconf::collectConfig(nodeconf::showConfig(config), collected);
}

} // namespace olk::cli
