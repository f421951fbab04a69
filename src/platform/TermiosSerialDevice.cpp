#include "platform/TermiosSerialDevice.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace olk::platform {

namespace {

bool applyLineSettings(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return false;
    // Raw binary line: no translation, no echo, no signals, no software flow control.
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                          IXOFF | IXANY | INPCK | IGNPAR);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CRTSCTS);
    tio.c_cflag |= static_cast<tcflag_t>(CS8 | CSTOPB | CLOCAL | CREAD);
    // Reads are paced by poll(), so the driver never waits on its own. With VTIME 0, poll() takes
    // VMIN as the number of bytes to wait for (setReadMinimum); reads are non-blocking anyway.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, B9600) != 0 || ::cfsetospeed(&tio, B9600) != 0) return false;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

void setModemLines(int fd) {
    // Pseudo-terminals have no modem lines; the ioctls fail there and that is fine.
    int dtr = TIOCM_DTR;
    int rts = TIOCM_RTS;
    (void)::ioctl(fd, TIOCMBIC, &dtr);
    (void)::ioctl(fd, TIOCMBIS, &rts);
}

} // namespace

TermiosSerialDevice::~TermiosSerialDevice() {
    close();
}

bool TermiosSerialDevice::open(const std::string& path) {
    close();
    openError_ = 0;
    const auto refuse = [this](int fd, int error) {
        if (fd >= 0) ::close(fd);
        openError_ = error;
        return false;
    };
    char resolved[PATH_MAX];
    if (path.empty()) return refuse(-1, ENOENT);
    if (::realpath(path.c_str(), resolved) == nullptr) return refuse(-1, errno);
    const int fd = ::open(resolved, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(-1, errno);
    if (!::isatty(fd)) return refuse(fd, ENOTTY);
    // TIOCEXCL keeps out other opens of the tty (not root's); the flock also covers root and
    // other programs that honour advisory locks.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(fd, errno == EWOULDBLOCK ? EBUSY : errno);
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL) return refuse(fd, errno);
    if (!applyLineSettings(fd)) return refuse(fd, errno != 0 ? errno : EIO);
    setModemLines(fd);
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    readMinimum_ = 0;
    resolved_ = resolved;
    return true;
}

void TermiosSerialDevice::close() {
    if (fd_ >= 0) {
        (void)::ioctl(fd_, TIOCNXCL);
        ::close(fd_); // also releases the flock
        fd_ = -1;
    }
    resolved_.clear();
}

int TermiosSerialDevice::waitReadable(int timeoutMs, int wakeFd) {
    if (fd_ < 0) return -1;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const nfds_t n = wakeFd >= 0 ? 2 : 1;
    int r;
    do {
        r = ::poll(fds, n, timeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return -1;
    if (fds[0].revents & POLLIN) return 1;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return -1;
    return 0;
}

void TermiosSerialDevice::setReadMinimum(int count) {
    const int vmin = std::clamp(count, 1, 255) == 1 ? 0 : std::clamp(count, 1, 255);
    if (fd_ < 0 || vmin == readMinimum_) return;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return;
    tio.c_cc[VMIN] = static_cast<cc_t>(vmin);
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &tio) == 0) readMinimum_ = vmin;
}

int TermiosSerialDevice::read(std::uint8_t* buf, int n, int timeoutMs) {
    if (fd_ < 0 || buf == nullptr || n <= 0) return -1;
    // Without a timeout the non-blocking read itself says whether bytes are there.
    if (timeoutMs > 0) {
        const int w = waitReadable(timeoutMs, -1);
        if (w <= 0) return w;
    }
    ssize_t r;
    do {
        r = ::read(fd_, buf, static_cast<std::size_t>(n));
    } while (r < 0 && errno == EINTR);
    if (r < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    if (r == 0) {
        // With VMIN 0 a read that finds nothing returns 0, and so does one on a hung-up tty: only
        // the hang-up makes it an error (the device has gone).
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return -1;
    }
    return static_cast<int>(r);
}

bool TermiosSerialDevice::writeAll(const std::uint8_t* data, int n) {
    if (fd_ < 0 || (data == nullptr && n > 0)) return false;
    int done = 0;
    while (done < n) {
        const ssize_t r = ::write(fd_, data + done, static_cast<std::size_t>(n - done));
        if (r > 0) {
            done += static_cast<int>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The descriptor is non-blocking for the reads; wait for room to keep writes blocking.
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
            continue;
        }
        return false;
    }
    return true;
}

int probeSerialDevice(const std::string& path) {
    // Opened and closed again without touching the line settings: probing must not disturb a port
    // that nobody is using.
    char resolved[PATH_MAX];
    if (path.empty()) return ENOENT;
    if (::realpath(path.c_str(), resolved) == nullptr) return errno;
    const int fd = ::open(resolved, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    termios tio{};
    int error = 0;
    if (!::isatty(fd))
        error = ENOTTY;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::tcgetattr(fd, &tio) != 0)
        error = errno;
    ::close(fd);
    return error;
}

bool canOpenSerialDevice(const std::string& path) {
    return probeSerialDevice(path) == 0;
}

} // namespace olk::platform
