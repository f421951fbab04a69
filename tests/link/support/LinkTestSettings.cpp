#include "LinkTestSettings.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/Settings.h"

namespace olk::test {

void useTestSettings() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("olk-link-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings";
    std::filesystem::remove(file);
    platform::setSettingsPath(file.string());
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
}

} // namespace olk::test
