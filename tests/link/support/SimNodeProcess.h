#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/SimNodeProgram.h"

extern char** environ;

namespace olk::test {

/// A scratch folder that goes away with the object.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "olk-it-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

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

/// Runs `program` with `args`, stdout and stderr to files in `dir`; kills it after `limit`.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const ScratchDir& dir,
                                std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string outPath = dir.file("run.out"), errPath = dir.file("run.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ProgramResult result;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.status = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    result.out = readWhole(outPath);
    result.err = readWhole(errPath);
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
    std::string link() const { return program_.linkPath(); }
    std::string log() const { return program_.errorOutput(); }

  private:
    std::vector<std::string> options_;
    SimNodeProgram program_;
};

} // namespace olk::test
