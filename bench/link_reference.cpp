// The plainest client the link benchmark compares olkctl with: one thread that writes a request
// and blocks in read() (100 ms timeout) until the reply's frame is complete. No port thread, no
// hold, no wake-up events. The upload and download sequences are olkctl's own, so both clients
// put the same requests on the line.
//
//   link_reference receive DEVICE OUT.olc
//   link_reference send DEVICE IN.olc
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "link/Download.h"
#include "link/Framing.h"
#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/Upload.h"
#include "link/WireFormat.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/EditorTransfer.h"
#include "platform/Settings.h"

namespace {

using namespace olk;
using Clock = std::chrono::steady_clock;

// Bounds the wait for one query's reply, counted from the moment the request has been written.
constexpr auto kQueryWait = std::chrono::milliseconds(800); // the default NIPQueryTimeout(ms)
constexpr auto kWaitUnit = std::chrono::milliseconds(80);   // a command's wait unit

// Carries the shared transfer sequences over a plain descriptor, one request at a time: each call
// writes its packet, then reads frames until one matches or the time is up. It borrows the
// descriptor; main() closes it.
class BlockingLine : public link::LinkChannel {
  public:
    explicit BlockingLine(int fd) : fd_(fd) {}

    // Returns the number of data bytes, or kQueryTimeout. `out` may be null if only the length
    // matters; otherwise it must have room for the whole reply.
    int nipQuery(int command, int a, int b, std::uint8_t* out) override {
        std::uint8_t packet[link::kQueryPacketSize];
        send(packet, link::buildQueryPacket(packet, command, a, b));
        const auto deadline = Clock::now() + kQueryWait;
        // Damaged frames and replies to another query are skipped without a new deadline, so stray
        // traffic cannot prolong the wait.
        for (int n; (n = receive(deadline)) != link::FrameReceiver::kNoFrame;) {
            const int data = n < 0 ? -1 : link::matchQueryReply(reply_, n, command, a, b);
            if (data < 0) continue;
            // The reply repeats the query packet's length in front, and the data starts behind it.
            if (out != nullptr)
                std::memcpy(out, reply_ + link::kQueryPacketSize, static_cast<std::size_t>(data));
            return data;
        }
        return kQueryTimeout;
    }

    int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) override {
        std::uint8_t packet[link::kCommandHeaderSize + 128];
        // Keeps the data within the packet buffer, 127 bytes at most, and refuses before a
        // sequence number is used up.
        if (length < 0 || length >= 128) return -1;
        // A fresh number for each command lets matchCommandReply tell this reply from a late one
        // to an earlier command.
        sequence_ = link::nextSequence(sequence_);
        send(packet, link::buildCommandPacket(packet, sequence_, command, data, length));
        // A negative count selects the default; 5 units wait 400 ms.
        const auto deadline = Clock::now() + kWaitUnit * (waitUnits < 0 ? kDefaultWaitUnits : waitUnits);
        for (int n; (n = receive(deadline)) != link::FrameReceiver::kNoFrame;) {
            const int status = n < 0 ? -1 : link::matchCommandReply(reply_, n, sequence_);
            if (status >= 0) return status;
        }
        return kCommandTimeout;
    }

  private:
    // A failed or short write is only reported; the caller learns of it when its wait for the
    // reply runs out.
    void send(const std::uint8_t* payload, int length) {
        std::uint8_t frame[link::encodedFrameBufferSize(link::kMaxEncodePayload)];
        const int n = link::encodeFrame(frame, payload, length);
        if (n > 0 && ::write(fd_, frame, static_cast<std::size_t>(n)) != n) std::perror("write");
    }

    /// The next complete frame's decoding result; kNoFrame when the deadline passed first.
    int receive(Clock::time_point deadline) {
        for (;;) {
            // Buffered bytes are used up before the clock is looked at, so a reply that has
            // already arrived still counts. Bytes behind a complete frame stay in buf_ for the
            // next call.
            while (next_ < have_) {
                receiver_.pushByte(buf_[next_++]);
                if (receiver_.hasFrame()) return receiver_.takeFrame(reply_);
            }
            if (Clock::now() >= deadline) return link::FrameReceiver::kNoFrame;
            // Returns after 100 ms at the latest when the line is silent, so a wait can overrun
            // its deadline by about that much: 800 ms may become 900.
            const ssize_t r = ::read(fd_, buf_, sizeof buf_); // VMIN 0, VTIME 1
            next_ = 0;
            // Silence and a read error both count as no bytes; the deadline ends the loop in
            // either case.
            have_ = r > 0 ? static_cast<int>(r) : 0;
        }
    }

    int fd_;
    int sequence_ = 0;
    link::FrameReceiver receiver_;
    std::uint8_t buf_[256] = {};
    int have_ = 0, next_ = 0;
    std::uint8_t reply_[kReplyBufferSize] = {};
};

// The transfers require a progress receiver; this one discards the reports so that no display work
// enters the measurement.
struct NoProgress : link::LinkProgress {
    void setProgress(std::uint32_t) override {}
};

// Returns the descriptor set to raw 9600 baud 8N2, or -1. O_NOCTTY keeps the device from becoming
// the controlling terminal.
int openLine(const char* path) {
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) return -1;
    ::cfmakeraw(&tio);
    // cfmakeraw has set 8 data bits without parity; CSTOPB adds the second stop bit, and CLOCAL
    // ignores the modem lines.
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    // With VMIN 0 and VTIME 1, read() returns as soon as any byte is there, or with 0 after a
    // tenth of a second.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 1;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0 ? fd : -1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc == 4 ? argv[1] : "";
    if (what != "receive" && what != "send") {
        std::fprintf(stderr, "usage: link_reference receive|send DEVICE FILE.olc\n");
        return 2;
    }
    // The flash commit's wait comes from the settings, as olkctl's does.
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
    const int fd = openLine(argv[2]);
    if (fd < 0) {
        std::perror(argv[2]);
        return 1;
    }
    BlockingLine line(fd);
    NoProgress progress;
    nodeconf::NodeConfig config{};
    std::string report;
    int result = 0;
    if (what == "receive") {
        result = link::uploadConfig(line, config, report, progress);
        // The file is written only after a complete upload, and a failure to save it counts as a
        // failed run.
        if (result == 0 && nodeconf::saveConfigFile(argv[3], config) != 0) result = -1;
    } else {
        nodeconf::NodeConfig loaded{};
        // The loaded record passes through the editor's form and back, and the collected result is
        // what gets sent. If either step fails, nothing goes out on the line.
        if (nodeconf::loadConfigFile(argv[3], loaded) != 0 ||
            nodeconf::collectConfig(nodeconf::showConfig(loaded), config) != 0)
            result = -1;
        else
            result = link::downloadConfig(line, config, report, progress);
    }
    ::close(fd);
    if (result != 0)
        std::fprintf(stderr, "link_reference %s failed (%d): %s\n", argv[1], result, report.c_str());
    // link_bench tests only for 0, so the transfer's own code goes to stderr, which ends up in the
    // run's log.
    return result == 0 ? 0 : 1;
}
