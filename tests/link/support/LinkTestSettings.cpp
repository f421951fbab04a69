#include "LinkTestSettings.h"

#include <filesystem>
#include <string>

#include "platform/Settings.h"
#include "support/TempFolder.h"

namespace olk::test {

void useTestSettings() {
    // One folder for the test program, removed as the program ends.
    static const TempFolder folder("olk-link-settings");
    const std::string file = folder.file("settings");
    std::filesystem::remove(file);
    platform::setSettingsPath(file);
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
}

} // namespace olk::test
