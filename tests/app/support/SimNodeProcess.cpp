/*
 * Runs the simulator as a child process and ties it to the life of an object. start forks,
 * executes the program and polls until the link appears, the child exits or the limit passes; stop
 * asks the child to end and kills it if it lingers. Both work through pid_, where -1 means there
 * is no child to signal or reap.
 */
#include "support/SimNodeProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace olk::test {

namespace {
constexpr auto kStartLimit = std::chrono::seconds(5);
constexpr auto kPollInterval = std::chrono::milliseconds(10);
} // namespace

SimNodeProcess::SimNodeProcess() {
    char pattern[] = "/tmp/olk-app-it-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    dir_ = made ? made : "/tmp";
}

SimNodeProcess::~SimNodeProcess() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool SimNodeProcess::start(const std::vector<std::string>& args) {
    const std::string program = OLK_BINARY_DIR "/src/sim/olknode-sim";
    std::vector<std::string> argv{program, "--link", linkPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string errors = file("stderr.txt");
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        // The pointers refer into argv, which stays alive until execv replaces the process; the
        // list must end in a null pointer.
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(program.c_str(), raw.data());
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < until) {
        struct stat st {};
        if (::stat(linkPath().c_str(), &st) == 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so stop must not signal this number, which the system
            // may reuse.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // pid_ stays set after a timeout, so stop can still end the slow child.
    return false;
}

void SimNodeProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // 500 polls of 10 ms give the child about 5 s to end before SIGKILL.
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

} // namespace olk::test
