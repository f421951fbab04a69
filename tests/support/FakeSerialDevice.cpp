/*
 * Simulates a serial port in memory, with the test on one side and the code that uses a
 * SerialDevice on the other. Fed bytes queue in rx_ until the port side reads them, and its writes
 * collect in written_, optionally passed to a responder that can feed an answer. One mutex guards
 * the shared state. The event descriptor wakes readers waiting in poll(), while the condition
 * variable wakes blocked writers and waiting tests. A port must be added before it can be opened.
 */
#include "support/FakeSerialDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace olk::test {

// Lets several device objects share one fake, of which at most one holds the port. Calls through a
// handle that does not hold it fail or do nothing, and the shared pointer keeps the fake alive as
// long as a handle exists.
class FakeSerialDevice::Handle : public platform::SerialDevice {
  public:
    explicit Handle(std::shared_ptr<FakeSerialDevice> fake) : fake_(std::move(fake)) {}
    ~Handle() override { close(); }
    bool open(const std::string& path) override {
        // Gives up this handle's own claim first; otherwise reopening would be refused because the
        // port is still open.
        close();
        owns_ = fake_->open(path);
        return owns_;
    }
    void close() override {
        // Without the ownership test, destroying a handle whose open was refused would close the
        // port under another handle.
        if (owns_) fake_->close();
        owns_ = false;
    }
    bool isOpen() const override { return owns_; }
    int waitReadable(int timeoutMs, int wakeFd) override {
        return owns_ ? fake_->waitReadable(timeoutMs, wakeFd) : -1;
    }
    void setReadMinimum(int count) override {
        if (owns_) fake_->setReadMinimum(count);
    }
    int read(std::uint8_t* buf, int n, int timeoutMs) override {
        return owns_ ? fake_->read(buf, n, timeoutMs) : -1;
    }
    bool writeAll(const std::uint8_t* data, int n) override { return owns_ && fake_->writeAll(data, n); }

  private:
    std::shared_ptr<FakeSerialDevice> fake_;
    bool owns_ = false;
};

std::shared_ptr<FakeSerialDevice> FakeSerialDevice::create() {
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr, because handle() calls shared_from_this().
    return std::shared_ptr<FakeSerialDevice>(new FakeSerialDevice());
}

FakeSerialDevice::FakeSerialDevice() : eventFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

FakeSerialDevice::~FakeSerialDevice() {
    if (eventFd_ >= 0) ::close(eventFd_);
}

std::unique_ptr<platform::SerialDevice> FakeSerialDevice::handle() {
    return std::make_unique<Handle>(shared_from_this());
}

void FakeSerialDevice::addPort(const std::string& name) {
    std::lock_guard<std::mutex> lk(mutex_);
    ports_.insert(name);
}

// Affects later opens only; a port that is open under this name stays open.
void FakeSerialDevice::removePort(const std::string& name) {
    std::lock_guard<std::mutex> lk(mutex_);
    ports_.erase(name);
}

void FakeSerialDevice::refuseOpen(bool refuse) {
    std::lock_guard<std::mutex> lk(mutex_);
    refuse_ = refuse;
}

bool FakeSerialDevice::open(const std::string& name) {
    std::lock_guard<std::mutex> lk(mutex_);
    // Counts attempts, including refused ones, whereas closes_ counts only closes of an open port.
    ++opens_;
    if (refuse_ || open_ || ports_.count(name) == 0) return false;
    open_ = true;
    openName_ = name;
    return true;
}

void FakeSerialDevice::close() {
    std::lock_guard<std::mutex> lk(mutex_);
    if (open_) ++closes_;
    open_ = false;
    openName_.clear();
    // Wakes a writer held by stall(), which then sees the closed port and returns false. Unread
    // bytes in rx_ survive the close.
    changed_.notify_all();
}

void FakeSerialDevice::signalLocked() {
    const std::uint64_t one = 1;
    (void)!::write(eventFd_, &one, sizeof one);
}

// One read resets the event counter to zero however many signals were added. The descriptor is
// non-blocking, so draining an empty counter returns at once.
void FakeSerialDevice::drainLocked() {
    std::uint64_t v = 0;
    (void)!::read(eventFd_, &v, sizeof v);
}

void FakeSerialDevice::feed(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lk(mutex_);
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
    // Bytes fed during a stall are queued without a signal; stall(false) sends it later.
    if (!rx_.empty() && !stalled_) signalLocked();
}

void FakeSerialDevice::feed(const std::string& bytes) {
    feed(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> FakeSerialDevice::takeWritten() {
    std::lock_guard<std::mutex> lk(mutex_);
    std::vector<std::uint8_t> out;
    out.swap(written_);
    return out;
}

bool FakeSerialDevice::waitWritten(std::size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lk(mutex_);
    return changed_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return written_.size() >= n; });
}

void FakeSerialDevice::stall(bool stalled) {
    std::lock_guard<std::mutex> lk(mutex_);
    stalled_ = stalled;
    if (!stalled_ && !rx_.empty()) signalLocked();
    changed_.notify_all();
}

void FakeSerialDevice::injectError() {
    std::lock_guard<std::mutex> lk(mutex_);
    // Two separate flags: the first wait or read uses up one, the next write the other, in either
    // order.
    errorPending_ = true;
    writeErrorPending_ = true;
    signalLocked();
}

void FakeSerialDevice::setResponder(Responder responder) {
    // Must not be called from inside a responder: that call is itself counted in responding_, so
    // the wait would never end.
    std::unique_lock<std::mutex> lk(mutex_);
    // A call that has already taken the old responder finishes before it may go away.
    changed_.wait(lk, [&] { return responding_ == 0; });
    responder_ = std::move(responder);
}

bool FakeSerialDevice::readableLocked() const {
    return !stalled_ && !rx_.empty() && rx_.size() >= static_cast<std::size_t>(readMinimum_);
}

void FakeSerialDevice::setReadMinimum(int count) {
    std::lock_guard<std::mutex> lk(mutex_);
    // Kept at 1 or more, so a minimum of 0 still means waiting for a byte; 255 is the most that a
    // tty's one-byte VMIN can hold.
    readMinimum_ = std::clamp(count, 1, 255);
}

// Returns 1 when enough bytes are there, 0 on timeout or wake-up, and -1 on an injected error.
// With a minimum of 4, a feed of 2 bytes ends the poll, but the loop drains the signal and waits
// on for the rest of the time. A negative timeout acts like zero, not like an endless wait.
int FakeSerialDevice::waitReadable(int timeoutMs, int wakeFd) {
    // Like a tty's poll(): ready once the read minimum is there, woken by every feed to look again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lk(mutex_);
            if (errorPending_) {
                errorPending_ = false;
                drainLocked();
                return -1;
            }
            if (readableLocked()) return 1;
            // Too few bytes: the next feed signals again.
            drainLocked();
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fds[2] = {{eventFd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        int r;
        do {
            r = ::poll(fds, wakeFd >= 0 ? 2 : 1, static_cast<int>(std::max<long>(left.count(), 0)));
        } while (r < 0 && errno == EINTR);
        // The lock was free during poll(), so the state is looked at again. Error comes before
        // data, and data before wake-up or timeout, so bytes that arrive together with a wake-up
        // are still reported.
        std::lock_guard<std::mutex> lk(mutex_);
        if (errorPending_) {
            errorPending_ = false;
            drainLocked();
            return -1;
        }
        if (readableLocked()) return 1;
        if (r == 0 || (wakeFd >= 0 && (fds[1].revents & POLLIN)) || left.count() <= 0) {
            drainLocked();
            return 0;
        }
    }
}

int FakeSerialDevice::read(std::uint8_t* buf, int n, int timeoutMs) {
    if (buf == nullptr || n <= 0) return -1;
    // With a zero timeout the wait is skipped, and with it the read minimum: the call takes
    // whatever is queued, possibly nothing.
    if (timeoutMs > 0) {
        const int w = waitReadable(timeoutMs, -1);
        if (w <= 0) return w;
    }
    std::lock_guard<std::mutex> lk(mutex_);
    // Checked again because the lock was released after the wait, and because the zero-timeout
    // path has not looked yet.
    if (errorPending_) {
        errorPending_ = false;
        drainLocked();
        return -1;
    }
    if (stalled_) return 0;
    int count = 0;
    while (count < n && !rx_.empty()) {
        buf[count++] = rx_.front();
        rx_.pop_front();
    }
    if (rx_.empty()) drainLocked();
    return count;
}

bool FakeSerialDevice::writeAll(const std::uint8_t* data, int n) {
    Responder responder;
    {
        std::unique_lock<std::mutex> lk(mutex_);
        ++writeCalls_;
        if (writeErrorPending_) {
            writeErrorPending_ = false;
            return false;
        }
        writeBlocked_ = stalled_;
        // Releases the mutex while waiting, so the test can still feed, inspect or end the stall.
        // A close also ends the wait.
        changed_.wait(lk, [&] { return !stalled_ || !open_; });
        writeBlocked_ = false;
        if (!open_) return false;
        written_.insert(written_.end(), data, data + n);
        // Copied and counted under the same lock, so setResponder() cannot slip in between and
        // replace a responder that is about to run.
        responder = responder_;
        if (responder) ++responding_;
        changed_.notify_all();
    }
    if (responder) {
        // Runs without the mutex, because a responder that calls feed() would otherwise lock it a
        // second time and hang.
        responder(data, n);
        std::lock_guard<std::mutex> lk(mutex_);
        --responding_;
        changed_.notify_all();
    }
    return true;
}

std::size_t FakeSerialDevice::unread() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return rx_.size();
}

int FakeSerialDevice::readMinimum() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return readMinimum_;
}

bool FakeSerialDevice::isOpen() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return open_;
}

std::string FakeSerialDevice::openName() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return openName_;
}

int FakeSerialDevice::openCount() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return opens_;
}

int FakeSerialDevice::closeCount() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return closes_;
}

// Includes writes that failed through an injected error or a close.
int FakeSerialDevice::writeCalls() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return writeCalls_;
}

bool FakeSerialDevice::writeBlocked() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return writeBlocked_;
}

} // namespace olk::test
