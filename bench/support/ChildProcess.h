#pragma once

// What the benchmarks share for running the programs they measure: starting one with its output
// in a file, waiting for it with its CPU time and peak memory, and waiting for a simulated node's
// link to appear.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace olk::bench {

using Clock = std::chrono::steady_clock;

/// How a finished program ran.
struct RunResult {
    int status = -1; ///< exit status, or 128 + signal
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long maxRssKb = 0;
};

/// Prints "BENCH: text" on standard error and ends the benchmark with status 1.
[[noreturn]] void fail(const std::string& text);

/// Starts args[0] (a path) with args, standard output and error into `output`.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& output);
/// Waits for a started program; `started` is when it was started.
RunResult finish(pid_t pid, Clock::time_point started);
/// spawn and finish.
RunResult run(const std::vector<std::string>& args, const std::filesystem::path& output);

/// Waits until `link` exists; fails with `what` (and the log's text, when given) after `timeout`,
/// or at once when `pid` (when not 0) has ended.
void waitForLink(const std::filesystem::path& link, pid_t pid, std::chrono::milliseconds timeout,
                 const std::filesystem::path& log = {});

/// A whole file's text (empty when it cannot be read).
std::string slurp(const std::filesystem::path& path);

} // namespace olk::bench
