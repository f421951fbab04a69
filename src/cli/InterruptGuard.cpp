#include "cli/InterruptGuard.h"

#include <atomic>

#include <pthread.h>

namespace olk::cli {

namespace {

/// Exit status of a command ended by a signal: 128 + its number.
constexpr int kExitSignalBase = 128;

std::atomic<int> gInterrupts{0};
std::atomic<int> gInterruptSignal{0};

extern "C" void countInterrupt(int signal) {
    gInterruptSignal = signal;
    gInterrupts.fetch_add(1);
}

} // namespace

InterruptGuard::InterruptGuard() {
    gInterrupts = 0;
    gInterruptSignal = 0;
    struct sigaction action {};
    action.sa_handler = &countInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt_);
    ::sigaction(SIGTERM, &action, &previousTerm_);
    // A blocked signal would wait for ever; this thread takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    ::pthread_sigmask(SIG_UNBLOCK, &signals, &previousMask_);
}

InterruptGuard::~InterruptGuard() {
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

int InterruptGuard::count() {
    return gInterrupts.load();
}

int InterruptGuard::exitStatus() {
    return kExitSignalBase + gInterruptSignal.load();
}

} // namespace olk::cli
