/*
 * Opens a pseudo-terminal, switches it to raw mode and moves bytes through its non-blocking master
 * end. The constructor sets master_ only once the slave's name is known, so an earlier failure
 * leaves it at -1 and ok() false. write and read use poll to wait, since the master itself never
 * blocks.
 */
#include "support/PtyPair.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace olk::test {

PtyPair::PtyPair() {
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) return;
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0) {
        ::close(m);
        return;
    }
    char name[128];
    if (::ptsname_r(m, name, sizeof name) != 0) {
        ::close(m);
        return;
    }
    // Raw mode stops the terminal layer from echoing bytes or translating line ends, which would
    // corrupt binary frames.
    termios tio{};
    if (::tcgetattr(m, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m, TCSANOW, &tio);
    }
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    master_ = m;
    slavePath_ = name;
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ >= 0 && ::tcgetattr(slaveKeep_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slaveKeep_, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair() {
    if (slaveKeep_ >= 0) ::close(slaveKeep_);
    if (master_ >= 0) ::close(master_);
}

bool PtyPair::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t r = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (r > 0) {
            done += static_cast<std::size_t>(r);
        } else if (r < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Waits in steps of 100 ms with no overall limit, so a large write lasts until the
            // slave side has drained enough.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

std::string PtyPair::read(std::size_t atLeast, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string out;
    // May return more than atLeast, as one read takes up to 256 bytes, or less when time runs out.
    while (out.size() < atLeast) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{master_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, so signals do not
        // shorten the wait.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[256];
        const ssize_t r = ::read(master_, buf, sizeof buf);
        if (r > 0)
            out.append(buf, static_cast<std::size_t>(r));
        else if (r < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else if (r == 0 || (p.revents & POLLHUP))
            ::poll(nullptr, 0, 5); // the slave is not open yet; wait for it
    }
    return out;
}

} // namespace olk::test
