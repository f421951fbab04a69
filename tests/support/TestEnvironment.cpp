// Every test program starts in the same environment, whether ctest runs it or a developer does:
// windows go to the offscreen platform, and the settings go to a file in the build folder instead
// of the machine's own store. A test that needs its own settings file still sets one itself.
#include <cstdlib>

namespace {

const bool kEnvironmentReady = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("OLKMGR_SETTINGS", OLK_BINARY_DIR "/test-settings", 0);
    return true;
}();

} // namespace
