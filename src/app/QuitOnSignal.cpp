/*
 * Carries a signal into the event loop through a pipe: the handler writes one byte, and a socket
 * notifier on the read end quits the application from normal code.
 */
#include "app/QuitOnSignal.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace olk::app {

namespace {
// Global because a signal handler receives no object pointer; -1 marks an end that is not open.
int gSignalPipe[2] = {-1, -1};

extern "C" void onQuitSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here; the loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}
} // namespace

QuitOnSignal::QuitOnSignal(QObject* parent) : QObject(parent) {
    // Non-blocking on both ends: a full pipe cannot stall the handler, and the draining loop below
    // ends when the pipe is empty. If the pipe cannot be made, the signals keep their previous
    // handling.
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char buffer[16];
        while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// The order matters: the default actions come back before the pipe closes, so the handler cannot
// write to a closed descriptor, and the notifier goes before the descriptor it watches.
QuitOnSignal::~QuitOnSignal() {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : gSignalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

} // namespace olk::app
