#include "link/PortWorker.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "link/LinkTiming.h"
#include "platform/Clock.h"
#include "platform/TermiosSerialDevice.h"

namespace olk::link {

namespace {

void waitOnFd(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    (void)::poll(&p, fd >= 0 ? 1 : 0, timeoutMs);
}

void drainFd(int fd) {
    std::uint64_t v = 0;
    (void)!::read(fd, &v, sizeof v);
}

/// How long a wait for `bytes` more bytes of a frame lasts before it looks at what has come.
int awaitMs(int bytes) {
    const auto t = PortWorker::kLineByteTime * bytes + PortWorker::kAwaitSlack;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(t).count());
}

} // namespace

PortWorker::PortWorker(DeviceFactory factory)
    : factory_(std::move(factory)), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (!factory_) factory_ = [] { return std::make_unique<platform::TermiosSerialDevice>(); };
}

PortWorker::~PortWorker() {
    stop_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    if (device_) device_->close();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void PortWorker::start() {
    std::lock_guard<std::mutex> lk(lock_);
    if (!thread_.joinable()) thread_ = std::thread(&PortWorker::run, this);
}

void PortWorker::wake() {
    const std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
}

void PortWorker::requestPort(std::string_view name) {
    if (name.size() > static_cast<std::size_t>(kMaxPortName)) return;
    {
        std::lock_guard<std::mutex> lk(lock_);
        if (name != requestedName_) openError_ = 0;
        requestedName_.assign(name);
    }
    wake();
}

int PortWorker::queueFrame(const std::uint8_t* payload, int length) {
    if (length > kMaxQueuedPayload) return kTransmitBufferTooLong;
    // Encoded before the lock is taken so that the lock only covers the copy.
    std::uint8_t frame[kSlotBytes];
    const int n = encodeFrame(frame, payload, length);
    if (n < 0) return n;
    {
        std::lock_guard<std::mutex> lk(lock_);
        if (pendingLength_ > 0) return 0;
        std::memcpy(pending_, frame, static_cast<std::size_t>(n));
        pendingLength_ = n;
    }
    if (FrameObserver* o = observer_.load()) o->frameSent(payload, length);
    wake();
    return 1;
}

int PortWorker::takeReceivedFrame(std::uint8_t* out) {
    int n = FrameReceiver::kNoFrame;
    {
        std::lock_guard<std::mutex> lk(lock_);
        if (!receiver_.hasFrame()) return FrameReceiver::kNoFrame;
        n = receiver_.takeFrame(out);
    }
    if (FrameObserver* o = observer_.load()) o->frameReceived(out, n);
    return n;
}

int PortWorker::waitReceivedFrame(std::uint8_t* out, int timeoutMs) {
    int n = FrameReceiver::kNoFrame;
    {
        std::unique_lock<std::mutex> lk(lock_);
        // A port that goes away ends the wait too: no reply can come any more.
        const int losses = portLosses_;
        if (!receiver_.hasFrame() && timeoutMs > 0)
            frameReady_.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                                 [&] { return receiver_.hasFrame() || portLosses_ != losses; });
        if (!receiver_.hasFrame()) return FrameReceiver::kNoFrame;
        n = receiver_.takeFrame(out);
    }
    if (FrameObserver* o = observer_.load()) o->frameReceived(out, n);
    return n;
}

int PortWorker::readUnsolicitedMessage(char* out, int maxLength) {
    if (out == nullptr) return 0;
    out[0] = 0;
    std::lock_guard<std::mutex> lk(lock_);
    if (unsolicited_[0] == 0) return 0;
    const std::size_t len = std::min(::strnlen(unsolicited_, sizeof unsolicited_),
                                     static_cast<std::size_t>(std::max(maxLength, 0)));
    std::memcpy(out, unsolicited_, len);
    out[len] = 0;
    std::memset(unsolicited_, 0, sizeof unsolicited_);
    return 1;
}

std::string PortWorker::openPortName() const {
    std::lock_guard<std::mutex> lk(lock_);
    return openName_;
}

bool PortWorker::portOpen() const {
    std::lock_guard<std::mutex> lk(lock_);
    return portOpen_;
}

int PortWorker::openAttempts() const {
    std::lock_guard<std::mutex> lk(lock_);
    return openAttempts_;
}

int PortWorker::openError() const {
    std::lock_guard<std::mutex> lk(lock_);
    return openError_;
}

int PortWorker::portLosses() const {
    std::lock_guard<std::mutex> lk(lock_);
    return portLosses_;
}

std::string PortWorker::lostPortName() const {
    std::lock_guard<std::mutex> lk(lock_);
    return lostName_;
}

void PortWorker::run() {
    while (!stop_)
        cycle();
}

void PortWorker::cycle() {
    // Reading and writing happen outside the lock; the port stays the port thread's own.
    const int lastRead = readCount_; // what the previous cycle's read returned
    readCount_ = 0;
    lineGone_ = false;
    const bool open = device_ && device_->isOpen();
    if (!open) {
        std::int64_t waitMs = kReopenIntervalMs;
        if (!failedName_.empty())
            waitMs = std::clamp<std::int64_t>(nextRetryMs_ - platform::monotonicMs(), 0, kReopenIntervalMs);
        waitOnFd(wakeFd_, static_cast<int>(waitMs));
        drainFd(wakeFd_);
    } else {
        if (stagedLength_ > 0) {
            const auto started = std::chrono::steady_clock::now();
            (void)device_->writeAll(staged_, stagedLength_);
            writeStarted_ = started;
            lineFreeAt_ = started + kLineByteTime * stagedLength_;
            stagedLength_ = 0;
        }
        if (linkFixedTicks()) {
            // A read that always takes its whole timeout, as a tick-driven port would.
            waitOnFd(-1, kReadTimeoutMs);
            const int r = device_->read(readBuffer_, kReadChunk, 0);
            readCount_ = r > 0 ? r : 0;
            lineGone_ = r < 0;
        } else {
            // A full chunk may leave more bytes waiting: read again at once. Otherwise wait, in
            // one of two ways, both ended by a queued frame (the wake event):
            // - A reply cannot be complete before its bytes can have crossed the line after the
            //   request that asked for it. Until then the thread sleeps without looking at the
            //   line, so that it is not woken for every byte. Adapters that deliver late or in
            //   bursts only ever deliver later, so this never makes a reply wait.
            // - After that, the line itself counts the frame's missing bytes and the wait ends the
            //   moment they are all there, however they are handed over.
            // A garbled length must not hold back a real reply, so either wait covers at most
            // kMaxAwaitedBytes on the line (plus some slack for the second); then whatever came
            // is read and the wait renewed. The wake event is emptied only when it may have ended
            // a wait: a wait that ended on bytes leaves it set, so the next wait returns at once
            // and empties it; never a spin.
            int w = 1;
            bool saidReadable = false; // the device itself said bytes are there
            if (lastRead != kReadChunk) {
                const auto now = std::chrono::steady_clock::now();
                const auto earliest = frameEarliestEnd(now);
                if (earliest - now > kLineByteTime) {
                    sleepOnWakeEvent(
                        std::min<std::chrono::nanoseconds>(earliest - now, kLineByteTime * kMaxAwaitedBytes));
                } else {
                    const int awaited = std::clamp(expected_, 1, kMaxAwaitedBytes);
                    device_->setReadMinimum(awaited);
                    w = device_->waitReadable(awaited > 1 ? awaitMs(awaited) : kIdleWaitMs, wakeFd_);
                    saidReadable = w > 0;
                    if (w == 0) {
                        drainFd(wakeFd_);
                        if (awaited > 1) w = 1; // the frame runs late or stalls: take what has come
                    }
                }
            }
            if (w > 0) {
                const int r = device_->read(readBuffer_, kReadChunk, 0);
                readCount_ = r > 0 ? r : 0;
                // Readable but nothing to read is the end of the file: the other side hung up.
                lineGone_ = r < 0 || (saidReadable && r == 0);
            } else if (w < 0) {
                // Hung up, unplugged or failing: the device is gone.
                lineGone_ = true;
            }
        }
    }

    const auto readAt =
        readCount_ > 0 ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    bool frameWaiting = false;
    {
        std::lock_guard<std::mutex> lk(lock_);
        for (int i = 0; i < readCount_; ++i) {
            if (receiver_.state() == 0) {
                frameBytes_ = 0;
                frameBegan_ = readAt;
            }
            receiver_.pushByte(readBuffer_[i]);
            if (receiver_.state() != 0) ++frameBytes_;
        }
        expected_ = receiver_.bytesStillExpected();

        if (receiver_.hasFrame()) {
            std::uint8_t payload[kSlotBytes];
            const int n = receiver_.peekFrame(payload);
            if (n >= kUnsolicitedMinPayload && n <= kSlotBytes && payload[0] == kUnsolicitedType) {
                receiver_.takeFrame(nullptr);
                if (unsolicited_[0] == 0) {
                    std::memset(unsolicited_, 0, sizeof unsolicited_);
                    std::memcpy(unsolicited_, payload + kUnsolicitedTextOffset,
                                static_cast<std::size_t>(n - kUnsolicitedTextOffset));
                }
            }
        }

        if (pendingLength_ > 0) {
            std::memcpy(staged_, pending_, static_cast<std::size_t>(pendingLength_));
            stagedLength_ = pendingLength_;
            pendingLength_ = 0;
        }

        if (lineGone_) portGoneLocked();
        switchPortLocked();
        frameWaiting = receiver_.hasFrame();
    }
    if (frameWaiting) frameReady_.notify_all();
}

std::chrono::steady_clock::time_point
PortWorker::frameEarliestEnd(std::chrono::steady_clock::time_point now) const {
    // Only for a frame that began after the last request was written (one that was already
    // arriving is no reply to it), and only while its bytes come no faster than the line could
    // carry them: a pseudo-terminal without pacing has them there at once.
    if (expected_ <= 0 || frameBegan_ < writeStarted_ ||
        lineFreeAt_ + kLineByteTime * (frameBytes_ - 1) > now)
        return {};
    return lineFreeAt_ + kLineByteTime * (frameBytes_ + expected_ - 1);
}

void PortWorker::sleepOnWakeEvent(std::chrono::nanoseconds span) {
    const auto ns = span.count();
    const timespec limit{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    pollfd p{wakeFd_, POLLIN, 0};
    if (::ppoll(&p, 1, &limit, nullptr) > 0 && (p.revents & POLLIN)) drainFd(wakeFd_);
}

void PortWorker::portGoneLocked() {
    device_->close();
    portOpen_ = false;
    lostName_ = openName_;
    ++portLosses_;
    // As for a port that would not open: the same path is tried again after a pause, so the
    // device is found again when it comes back, and the closed port is never spun on.
    openName_.clear();
    failedName_ = requestedName_;
    nextRetryMs_ = platform::monotonicMs() + kReopenIntervalMs;
    // What was on its way belongs to the line that went.
    receiver_.reset();
    expected_ = 0;
    frameBytes_ = 0;
    stagedLength_ = 0;
    // Whoever waits for a reply learns at once.
    frameReady_.notify_all();
}

void PortWorker::switchPortLocked() {
    // With no port asked for there is nothing to retry; a stale retry time would make the idle
    // wait zero and the thread spin.
    if (requestedName_.empty()) failedName_.clear();
    if (requestedName_ == openName_) return;
    if (device_) device_->close();
    portOpen_ = false;
    if (requestedName_.empty()) {
        openName_.clear();
        failedName_.clear();
        openError_ = 0;
        return;
    }
    const std::int64_t now = platform::monotonicMs();
    if (requestedName_ == failedName_ && now < nextRetryMs_) {
        openName_.clear();
        return;
    }
    ++openAttempts_;
    if (!device_) device_ = factory_();
    if (device_ && device_->open(requestedName_)) {
        openName_ = requestedName_;
        portOpen_ = true;
        failedName_.clear();
        openError_ = 0;
    } else {
        // Forget the previous name too: a port that could not be switched to leaves nothing open,
        // and asking again for the old one must reopen it.
        openName_.clear();
        failedName_ = requestedName_;
        openError_ = device_ ? device_->openError() : 0;
        nextRetryMs_ = now + kReopenIntervalMs;
    }
}

namespace {

std::unique_ptr<PortWorker>& defaultSlot() {
    static std::unique_ptr<PortWorker> worker;
    return worker;
}

std::mutex& defaultMutex() {
    static std::mutex m;
    return m;
}

} // namespace

bool initPortWorker() {
    PortWorker& w = defaultPortWorker();
    char discard[PortWorker::kSlotBytes];
    w.readUnsolicitedMessage(discard, PortWorker::kSlotBytes - 1);
    return true;
}

PortWorker& defaultPortWorker() {
    std::lock_guard<std::mutex> lk(defaultMutex());
    auto& slot = defaultSlot();
    if (!slot) slot = std::make_unique<PortWorker>();
    return *slot;
}

void startPortWorker() {
    defaultPortWorker().start();
}
void requestPort(std::string_view name) {
    defaultPortWorker().requestPort(name);
}
int queueFrame(const std::uint8_t* payload, int length) {
    return defaultPortWorker().queueFrame(payload, length);
}
int takeReceivedFrame(std::uint8_t* out) {
    return defaultPortWorker().takeReceivedFrame(out);
}

} // namespace olk::link
