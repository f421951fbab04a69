/*
 * Talks to a node over a serial device from the host's side. A payload is framed and written, then
 * bytes are read back until one frame is complete or the time limit ends. Queries and commands
 * build their packets on top of that exchange and accept a reply only if its header matches the
 * request. A port that could not be opened does not throw: writing gives up, poll ignores the
 * negative descriptor, and the caller sees a timeout.
 */
#include "support/SimProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "link/Framing.h"

namespace olk::sim::test {

namespace {

constexpr auto kReplyLimit = std::chrono::milliseconds(1500);

} // namespace

SerialPort::SerialPort(const std::string& path) {
    // O_NONBLOCK lets the read loop in receive() end when the input is drained, and O_CLOEXEC
    // keeps the descriptor out of programs started later.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCEXCL);
    termios tio{};
    ::tcgetattr(fd_, &tio);
    ::cfmakeraw(&tio);
    // Raw mode already gives 8 data bits without parity; this adds the second stop bit and ignores
    // the modem lines.
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    ::tcsetattr(fd_, TCSANOW, &tio);
}

SerialPort::~SerialPort() {
    if (fd_ >= 0) ::close(fd_);
}

void SerialPort::send(const Bytes& payload) {
    const Bytes frame = frameOf(payload);
    std::size_t done = 0;
    while (done < frame.size()) {
        // A write may take only part of the frame, so done marks where the next one starts. A full
        // buffer (EAGAIN) or a signal is simply retried.
        const ssize_t n = ::write(fd_, frame.data() + done, frame.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

std::optional<Bytes> SerialPort::receive(std::chrono::milliseconds limit) {
    link::FrameReceiver rx;
    byteTimes_.clear();
    // One deadline covers the whole frame, so slowly arriving bytes do not extend the wait.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        std::uint8_t b = 0;
        // One byte at a time, so that the bytes behind a frame stay for the next call.
        while (::read(fd_, &b, 1) == 1) {
            byteTimes_.push_back(std::chrono::steady_clock::now());
            // Checked before pushByte changes the state: bytes ahead of a frame's first SYN are
            // dropped from the times.
            if (rx.state() == 0 && b != link::kSyn) byteTimes_.clear();
            rx.pushByte(b);
            if (rx.hasFrame()) {
                std::uint8_t buf[link::kReceiverChars];
                const int n = rx.takeFrame(buf);
                // A frame the receiver rejects ends the wait at once and looks the same to the
                // caller as a timeout.
                if (n < 0) return std::nullopt;
                return Bytes(buf, buf + n);
            }
        }
    }
}

std::optional<Bytes> SerialPort::exchange(const Bytes& payload, std::chrono::milliseconds limit) {
    send(payload);
    return receive(limit);
}

std::optional<Bytes> SerialPort::query(SimQuery query, std::uint8_t a, std::uint8_t b) {
    const std::uint8_t code = sim::code(query);
    auto reply = exchange({1, 0, code, a, b}, kReplyLimit);
    if (!reply || reply->size() < 5 || (*reply)[0] != 1 || (*reply)[1] != 1 || (*reply)[2] != code)
        return std::nullopt;
    // The data follows a five-byte header. A reply of just the header gives an empty value, which
    // is different from nullopt.
    return Bytes(reply->begin() + 5, reply->end());
}

int SerialPort::command(SimCommand command, const Bytes& data) {
    const std::uint8_t code = sim::code(command);
    ++sequence_;
    // The vector starts zeroed, so byte 3 goes out as 0.
    Bytes packet(5 + data.size());
    packet[0] = 2;
    packet[1] = static_cast<std::uint8_t>(sequence_ >> 8);
    packet[2] = static_cast<std::uint8_t>(sequence_);
    packet[4] = code;
    std::copy(data.begin(), data.end(), packet.begin() + 5);
    auto reply = exchange(packet, kReplyLimit);
    // The reply must carry this command's sequence number, so a late answer to an earlier command
    // counts as no answer.
    if (!reply || reply->size() != 4 || (*reply)[0] != 2 || readBe16(*reply, 1) != sequence_) return -1;
    return (*reply)[3];
}

} // namespace olk::sim::test
