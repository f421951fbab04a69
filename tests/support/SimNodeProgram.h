#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/TempFolder.h"

namespace olk::test {

/// The olknode-sim program, started with a link in its own temporary folder; stopped (and the
/// folder removed) when the object goes.
class SimNodeProgram {
  public:
    SimNodeProgram();
    ~SimNodeProgram();
    SimNodeProgram(const SimNodeProgram&) = delete;
    SimNodeProgram& operator=(const SimNodeProgram&) = delete;

    /// Starts the program with `--link <folder>/link` and `args`; waits until the link appears.
    bool start(const std::vector<std::string>& args);
    /// Sends SIGTERM and returns the exit status (-1 when it did not end in time).
    int stop();
    /// Sends `signal` to the running program (SIGUSR1 unplugs or replugs the node, SIGUSR2 swaps it).
    bool signal(int signal);
    /// Waits for the program to end by itself; the exit status, or -1.
    int wait(std::chrono::milliseconds limit);

    std::string linkPath() const { return dir_.file("link"); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::string errorOutput() const;
    void removeLink();

  private:
    TempFolder dir_{"olk-sim-it"};
    pid_t pid_ = -1;
};

} // namespace olk::test
