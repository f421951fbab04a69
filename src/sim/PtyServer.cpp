#include "sim/PtyServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace olk::sim {

namespace {

// 9600 baud with 8 data bits, no parity and 2 stop bits: 11 bit times per byte.
constexpr double kByteSeconds = 11.0 / 9600.0;
constexpr int kPollIntervalMs = 20;
constexpr int kHangupPauseMs = 20; // no program has the device open
// Long enough for the tool to take its last reply, short enough to fit between the 50 ms poll cycles.
constexpr double kIdleBeforeUnsolicited = 0.02;
constexpr std::size_t kReadChunk = 256;
constexpr int kWriteStallMs = 200; // longest wait for a program that does not read

double monotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void sleepUntil(double when) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(when);
    ts.tv_nsec = static_cast<long>((when - static_cast<double>(ts.tv_sec)) * 1e9);
    if (ts.tv_nsec >= 1000000000L) {
        ++ts.tv_sec;
        ts.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

} // namespace

PtyServer::PtyServer(LinkSession& session, Wire wire)
    : session_(session), wire_(wire), schedule_(wire.delivery) {}

PtyServer::~PtyServer() {
    close();
}

void PtyServer::open(const std::string& linkPath) {
    struct stat st {};
    if (::lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        throw std::runtime_error(linkPath + " exists and is not a symbolic link; not replacing it");

    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) throw std::runtime_error(errnoText("cannot open a pseudo-terminal"));
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error(errnoText("cannot unlock the pseudo-terminal"));
    const char* name = ::ptsname(master_);
    if (name == nullptr) throw std::runtime_error(errnoText("cannot name the pseudo-terminal"));
    deviceName_ = name;

    // Raw from the start, so a program that opens the device without setting it up sees the bytes as sent.
    const int slave = ::open(deviceName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) throw std::runtime_error(errnoText("cannot open " + deviceName_));
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    // The device is not kept open here: an exclusive open by the tool must be released when it closes.
    ::close(slave);
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);

    // Point the link at the device through a temporary name and a rename, so it is never missing.
    const std::string tmp = linkPath + ".new." + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    if (::symlink(deviceName_.c_str(), tmp.c_str()) != 0)
        throw std::runtime_error(errnoText("cannot create " + tmp));
    if (::lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        ::unlink(tmp.c_str());
        throw std::runtime_error(linkPath + " exists and is not a symbolic link; not replacing it");
    }
    if (::rename(tmp.c_str(), linkPath.c_str()) != 0) {
        const std::string err = errnoText("cannot create " + linkPath);
        ::unlink(tmp.c_str());
        throw std::runtime_error(err);
    }
    linkPath_ = linkPath;
    lastActivity_ = monotonicNow();
}

// A serial line never holds the sender back: when the reading program stops taking bytes, the rest of
// the frame is lost on the line rather than stalling the node. After one stall the node stops waiting
// until the program reads again.
bool PtyServer::writeAll(const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(master_, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN && !stalled_) {
                pollfd p{master_, POLLOUT, 0};
                if (::poll(&p, 1, kWriteStallMs) > 0 && (p.revents & POLLOUT)) continue;
                stalled_ = true;
            }
            return false;
        }
        stalled_ = false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void PtyServer::close() {
    if (!linkPath_.empty()) {
        char target[4096];
        const ssize_t n = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
        if (n >= 0 && std::string(target, static_cast<std::size_t>(n)) == deviceName_)
            ::unlink(linkPath_.c_str());
        linkPath_.clear();
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyServer::run(const volatile std::sig_atomic_t& stop) {
    stop_ = &stop;
    std::uint8_t buf[kReadChunk];
    while (!stop) {
        if (betweenRequests_ && !session_.receiving()) betweenRequests_();
        pollfd p{master_, POLLIN, 0};
        const int r = ::poll(&p, 1, kPollIntervalMs);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(errnoText("poll"));
        }
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                serveBytes(buf, static_cast<std::size_t>(n), monotonicNow());
                continue;
            }
        }
        if (r > 0 && (p.revents & (POLLHUP | POLLERR)) && !(p.revents & POLLIN)) {
            // Nobody has the device open: forget any half-received request and wait for the next program.
            session_.resetReceiver();
            ::usleep(kHangupPauseMs * 1000);
            continue;
        }
        if (wire_.unsolicited && !session_.silent()) {
            session_.node().watchInputs();
            if (!session_.receiving() && monotonicNow() - lastActivity_ >= kIdleBeforeUnsolicited)
                sendUnsolicited();
        }
    }
}

void PtyServer::serveBytes(const std::uint8_t* data, std::size_t n, double readTime) {
    session_.countReceived(n, readTime);
    lastActivity_ = readTime;
    for (std::size_t i = 0; i < n && !(stop_ && *stop_); ++i) {
        // At the paced rate every byte, the first of a request too, takes its own byte time to arrive,
        // and cannot start before the one ahead of it has finished.
        rxDone_ = wire_.pace ? std::max(readTime, rxDone_) + kByteSeconds : readTime;
        auto frame = session_.pushByte(data[i], rxDone_);
        const int writes = session_.node().flashWrites();
        if (frame) {
            double start = rxDone_;
            start += (wire_.turnaroundMs + wire_.delayMs) / 1000.0;
            sleepUntil(start);
            sendFrame(*frame);
        }
        if (writes != flashWritesSeen_) {
            flashWritesSeen_ = writes;
            if (afterFlashWrite_) afterFlashWrite_();
        }
    }
}

void PtyServer::sendFrame(const LinkSession::Bytes& frame) {
    if (frame.empty()) return;
    double first = monotonicNow();
    if (!wire_.pace && schedule_.regular()) {
        writeAll(frame.data(), frame.size());
        const double last = monotonicNow();
        session_.countSent(frame.size(), first, last);
        lastActivity_ = last;
        return;
    }
    // Paced: one byte per byte time, on absolute deadlines so the rate does not drift with
    // scheduling delays. Unpaced, every byte is due at once.
    double slot = wire_.pace ? std::max(first, txFree_) : first;
    first = slot;
    std::vector<double> handover(frame.size());
    for (double& t : handover) {
        t = schedule_.deliveryTime(slot);
        if (wire_.pace) slot += kByteSeconds;
    }
    // Bytes whose time has come when the node gets to them go out together, as they would from
    // a late program or an adapter that collects them.
    for (std::size_t i = 0; i < frame.size();) {
        sleepUntil(handover[i]);
        const double now = monotonicNow();
        std::size_t end = i + 1;
        while (end < frame.size() && handover[end] <= now)
            ++end;
        writeAll(frame.data() + i, end - i);
        i = end;
    }
    if (wire_.pace) txFree_ = slot;
    // The last byte is on the wire once its own byte time has passed, and with the other end
    // once it has been handed over.
    const double last = std::max(slot, handover.back());
    sleepUntil(last);
    session_.countSent(frame.size(), first, last);
    lastActivity_ = last;
}

void PtyServer::sendUnsolicited() {
    auto text = session_.node().takeEvent();
    if (!text) return;
    sendFrame(LinkSession::unsolicitedFrame(*text));
    session_.countUnsolicited();
}

} // namespace olk::sim
