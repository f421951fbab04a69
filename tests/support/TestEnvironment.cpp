// Every test program starts in the same environment, whether ctest runs it or a developer does:
// windows go to the offscreen platform, and the settings go to a file in the build folder instead
// of the machine's own store. A test that needs its own settings file still sets one itself. Qt's
// runtime folder goes to the build folder too, so that no test leaves one in the temporary folder.
#include <cstdlib>

#include <sys/stat.h>

namespace {

const bool kEnvironmentReady = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("OLKMGR_SETTINGS", OLK_BINARY_DIR "/test-settings", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        ::mkdir(OLK_BINARY_DIR "/test-runtime", 0700);
        setenv("XDG_RUNTIME_DIR", OLK_BINARY_DIR "/test-runtime", 0);
    }
    return true;
}();

} // namespace
