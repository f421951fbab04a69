// Feeds arbitrary settings files to the settings store: whatever the file holds, writing one value
// must read back as written and leave every other value as it was, and deleting it must too. The
// first byte is the length of the value written (its bytes taken from the next ones, mapped to
// printable and awkward characters); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/Settings.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Memory-backed where the machine has it: every write is synced.
const std::string& storePath() {
    static const std::string path = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path(ec);
        std::string folder = (base / "olk-settings-fuzz-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) std::abort();
        static const std::string made = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return folder + "/settings";
    }();
    return path;
}

std::string awkwardText(const std::uint8_t* data, std::size_t n) {
    static constexpr char kAlphabet[] = "aZ09 =\\\n\r\t#;[]\"'.-_nr";
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += kAlphabet[data[i] % (sizeof kAlphabet - 1)];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace olk::platform;
    if (size == 0) return 0;
    const std::size_t valueLength = std::min<std::size_t>(data[0], size - 1);
    const std::string value = awkwardText(data + 1, valueLength);
    const std::string file(reinterpret_cast<const char*>(data + 1 + valueLength), size - 1 - valueLength);
    const std::string& path = storePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file << "\nKeepMe=sentinel\n";
    setSettingsPath(path);

    const char* others[] = {"KeepMe", "Port", "MRUF#1"};
    std::string before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = readSetting(others[i]);

    writeSetting("FuzzProbe", value);
    check(readSetting("FuzzProbe") == value);
    for (int i = 0; i < 3; ++i)
        check(readSetting(others[i]) == before[i]);

    deleteSetting("FuzzProbe");
    check(readSetting("FuzzProbe").empty());
    for (int i = 0; i < 3; ++i)
        check(readSetting(others[i]) == before[i]);
    return 0;
}
