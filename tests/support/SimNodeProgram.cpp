/*
 * Runs the simulator as a child process and follows it through its process id. Starting forks and
 * then polls until the link is usable; stopping sends SIGTERM and polls for the exit. The id is
 * positive only while a child is still to be reaped, and the other calls rely on that to tell
 * whether there is a process to signal or wait for.
 */
#include "support/SimNodeProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace olk::test {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(5);
constexpr auto kStopLimit = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(10);

} // namespace

SimNodeProgram::SimNodeProgram() = default;

SimNodeProgram::~SimNodeProgram() {
    // A polite stop first: the simulator writes its statistics and state as it ends.
    if (pid_ > 0 && stop() < 0 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool SimNodeProgram::start(const std::vector<std::string>& args) {
    const std::string program = OLK_BINARY_DIR "/src/sim/olknode-sim";
    std::vector<std::string> argv{program, "--link", linkPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string err = file("stderr.txt");
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        std::vector<char*> raw;
        // execv takes mutable char pointers, so these point into `argv`, which must stay unchanged
        // until the call.
        for (auto& a : argv)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(program.c_str(), raw.data());
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < until) {
        struct stat st {};
        // lstat checks that the path itself is a symbolic link, stat that its target exists too; a
        // dangling link keeps the loop waiting.
        if (::lstat(linkPath().c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
            ::stat(linkPath().c_str(), &st) == 0)
            return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped here, so its id is dropped: the system may give it to another
            // process.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    // On a timeout the id is kept, so the destructor still ends the child.
    return false;
}

// Returns -1 for no child, an end by signal and a timeout alike; after a timeout alone pid_ stays
// positive, which is how the destructor knows to send SIGKILL.
int SimNodeProgram::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return -1;
}

int SimNodeProgram::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    return wait(std::chrono::duration_cast<std::chrono::milliseconds>(kStopLimit));
}

std::string SimNodeProgram::errorOutput() const {
    std::ifstream in(file("stderr.txt"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void SimNodeProgram::removeLink() {
    ::unlink(linkPath().c_str());
}

bool SimNodeProgram::signal(int signal) {
    // The check matters because kill() with -1 would signal every process the caller may signal.
    return pid_ > 0 && ::kill(pid_, signal) == 0;
}

} // namespace olk::test
