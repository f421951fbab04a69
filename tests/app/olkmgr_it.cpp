// The olkmgr program from start to end: the settings it writes at start and at exit, and the
// port named on its command line, with a simulated node on the link.
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "nodeconf/ConfigFile.h"
#include "platform/Settings.h"
#include "support/SimNodeProgram.h"
#include "support/TestConfigs.h"

namespace {

// Runs the olkmgr program as a child process against a simulated node, with the test and the child
// working on one settings file. The test seeds that file, starts the child, polls the file until a
// default value turns up, ends the child with SIGTERM and then reads what was left behind. The
// order matters: the seeds must be written before the start, and the port and the recent files are
// read after terminate() has collected the child.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kExitLimit = std::chrono::seconds(20);

/// olkmgr started offscreen with the given arguments.
class Program {
  public:
    explicit Program(const std::vector<std::string>& args) {
        const std::string program = OLK_BINARY_DIR "/src/app/olkmgr";
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            // execv wants a null-terminated array of writable char pointers. These point into the
            // strings of argv, which stay alive until the new program replaces the process image.
            std::vector<char*> raw;
            for (std::string& a : argv)
                raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(program.c_str(), raw.data());
            ::_exit(127);
        }
    }
    ~Program() {
        // After terminate() has collected the child pid_ is -1, and kill(-1, ...) would signal
        // every process the user may signal, hence the test for a positive pid.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    /// Sends SIGTERM and returns the exit status, -1 when it did not end in time.
    int terminate() {
        ::kill(pid_, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + kExitLimit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            // WNOHANG makes waitpid return 0 while the child still runs, so the loop can keep its
            // time limit.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A child that died from a signal also gives -1, so an expected 0 means that the
                // program left through a normal exit.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
};

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The condition is tested before the clock, so one that already holds succeeds without a sleep.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

TEST(Olkmgr, startAndEnd_writeDefaultsPortAndRecentFiles) {
    olk::test::SimNodeProgram sim;
    ASSERT_TRUE(sim.start({"--demo"}));
    const std::string settings = sim.file("settings");
    olk::platform::setSettingsPath(settings);
    olk::platform::ensureSettingsKey();
    olk::platform::writeSetting("AllowUserToSetRoutingMetric", "1");
    olk::platform::writeSetting("MRUF#1", sim.file("gone.olc"));
    // There is no MRUF#2, which makes the gap: entry 1 must survive the exit and entry 3 must not.
    olk::platform::writeSetting("MRUF#3", sim.file("three.olc"));
    const std::string config = sim.file("start.olc");
    ASSERT_EQ(olk::nodeconf::saveConfigFile(config, olk::test::maximalConfig()), 0);

    Program program({"-unknown", "--settings", settings, "--port", sim.linkPath(), config});
    // None of the settings written above is this one, so its appearance shows that the child has
    // written its defaults.
    ASSERT_TRUE(waitUntil([&] { return olk::platform::readSetting("NIPQueryTimeout(ms)") == "800"; },
                          std::chrono::duration_cast<std::chrono::milliseconds>(kStartLimit)))
        << fileText(settings);
    EXPECT_EQ(olk::platform::readSetting("AllowUserToSetRoutingMetric"), "") << "deleted at every start";
    // Give the window time to come up before asking it to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(program.terminate(), 0);

    // The port is stored with a colon after the path given on the command line.
    EXPECT_EQ(olk::platform::readSetting("Port"), sim.linkPath() + ":");
    EXPECT_EQ(olk::platform::readSetting("DisplayVersionInCaption"), "1");
    EXPECT_EQ(olk::platform::readSetting("ShowFullPathInCaption"), "1");
    EXPECT_EQ(olk::platform::readSetting("MRUF#1"), sim.file("gone.olc"))
        << "the command-line file is not added";
    EXPECT_EQ(olk::platform::readSetting("MRUF#3"), "") << "entries after a gap are dropped at exit";
    olk::platform::setSettingsPath({});
}
