#pragma once

#include <csignal>

namespace olk::cli {

/// While a transfer runs, SIGINT and SIGTERM do not end the process at once: they are counted, and
/// the waiting command stops the transfer where the node is left sound; only a second one forces
/// the end. The previous handling is restored when the guard goes. One guard at a time.
class InterruptGuard {
  public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    /// How many interrupts came since the guard was made (none without a guard).
    static int count();
    static bool interrupted() { return count() > 0; }
    /// The exit status of a command ended by the last interrupt, as the shell reports one.
    static int exitStatus();

  private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    sigset_t previousMask_{};
};

} // namespace olk::cli
