#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/SimNodeProgram.h"
#include "support/TempFolder.h"

extern char** environ;

namespace olk::test {

/// Output and exit status of a finished program.
struct ProgramResult {
    int status = -1; ///< exit status, or -1 when it was killed (timeout or signal)
    std::string out;
    std::string err;
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A failure as olkctl writes it: every line of `text` after "NAME: " (empty lines stay empty).
inline std::string namedLines(const std::string& name, const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        out += (line.empty() ? line : name + ": " + line) + (end < text.size() ? "\n" : "");
        at = end + 1;
    }
    return out;
}

/// What runProgram watches for while the program runs: each time its standard error (with
/// `inOutputToo`, its error and output) shows the next of `texts`, `act` is called with its process id.
struct Cues {
    std::vector<std::string> texts;
    std::function<void(pid_t)> act;
    bool inOutputToo = false;
};

/// How runProgram starts the program and reports its end.
struct RunSetup {
    std::string stem = "run";      ///< its output goes to dir/stem.out and dir/stem.err
    bool interruptIgnored = false; ///< started with SIGINT ignored, as a script's background job is
    bool sayAbnormalEnd = false;   ///< a failed start or a death by a signal heads the error text
};

/// Runs `program` with `args`, stdout and stderr to files in `dir`; kills it after `limit`.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const TempFolder& dir,
                                std::chrono::milliseconds limit = std::chrono::seconds(60),
                                const Cues& cues = {}, const RunSetup& setup = {}) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string outPath = dir.file(setup.stem + ".out"), errPath = dir.file(setup.stem + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The test's own threads may block the signals; the program must not inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    ProgramResult result;
    // An ignored signal stays ignored across exec.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    if (setup.interruptIgnored) ::sigaction(SIGINT, &ignore, &previous);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    if (setup.interruptIgnored) ::sigaction(SIGINT, &previous, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        if (setup.sayAbnormalEnd) result.err = "cannot start " + program + ": " + std::to_string(spawned);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t next = 0, searchFrom = 0;
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        if (next < cues.texts.size()) {
            const std::string seen =
                readWhole(errPath) + (cues.inOutputToo ? readWhole(outPath) : std::string());
            const std::size_t at = seen.find(cues.texts[next], searchFrom);
            if (at != std::string::npos) {
                if (cues.act) cues.act(pid);
                searchFrom = at + cues.texts[next].size();
                ++next;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.status = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    if (setup.sayAbnormalEnd && status != -1 && WIFSIGNALED(status))
        result.err = "killed by signal " + std::to_string(WTERMSIG(status)) + "\n";
    result.out = readWhole(outPath);
    result.err += readWhole(errPath);
    return result;
}

/// The real olknode-sim on a pseudo-terminal, for as long as the object lives, with its options
/// fixed when it is made.
class SimNodeProcess {
  public:
    /// `options` are passed after --link PATH (for instance --firmware 2.03.0041 --no-sms).
    explicit SimNodeProcess(std::vector<std::string> options) : options_(std::move(options)) {}

    /// Starts the simulator and waits until its link exists.
    bool start() { return program_.start(options_); }
    void stop() { program_.stop(); }
    bool signal(int signal) { return program_.signal(signal); }
    std::string link() const { return program_.linkPath(); }
    std::string log() const { return program_.errorOutput(); }

  private:
    std::vector<std::string> options_;
    SimNodeProgram program_;
};

} // namespace olk::test
