#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/SerialDevice.h"

namespace olk::test {

/// An in-memory serial line: the test feeds what the device "receives" and reads back what was
/// written to it. Several named ports can exist; opens of others fail. Thread-safe.
class FakeSerialDevice : public std::enable_shared_from_this<FakeSerialDevice> {
  public:
    /// Called (without the fake's lock) with each block the port side writes.
    using Responder = std::function<void(const std::uint8_t* data, int n)>;

    static std::shared_ptr<FakeSerialDevice> create();
    ~FakeSerialDevice();

    /// A device object that forwards to this fake, as a port worker's factory hands out.
    std::unique_ptr<platform::SerialDevice> handle();

    void addPort(const std::string& name);
    void removePort(const std::string& name);
    /// While set, every open fails even for existing ports.
    void refuseOpen(bool refuse);

    /// Bytes that arrive on the line, read by the port side in order.
    void feed(const std::vector<std::uint8_t>& bytes);
    void feed(const std::string& bytes);
    /// Everything written so far (and clears it).
    std::vector<std::uint8_t> takeWritten();
    /// Waits until at least `n` bytes have been written since the last takeWritten.
    bool waitWritten(std::size_t n, int timeoutMs);
    /// Bytes fed but not yet read by the port side.
    std::size_t unread() const;
    /// The read minimum the port side set last (1 = any byte).
    int readMinimum() const;
    /// While stalled, nothing is delivered to reads and writes block.
    void stall(bool stalled);
    /// The next wait or read reports a device error; the next write fails.
    void injectError();
    /// Called with every write, outside the device lock; replacing it waits for a call under way.
    void setResponder(Responder responder);

    bool isOpen() const;
    std::string openName() const;
    int openCount() const;
    int closeCount() const;
    int writeCalls() const;
    /// True while a write is blocked by stall().
    bool writeBlocked() const;

  private:
    class Handle;
    FakeSerialDevice();

    bool open(const std::string& name);
    void close();
    int waitReadable(int timeoutMs, int wakeFd);
    void setReadMinimum(int count);
    /// Whether a wait for bytes would end now (as a tty with VMIN says).
    bool readableLocked() const;
    int read(std::uint8_t* buf, int n, int timeoutMs);
    bool writeAll(const std::uint8_t* data, int n);
    void signalLocked();
    void drainLocked();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int eventFd_ = -1;
    std::set<std::string> ports_;
    bool refuse_ = false;
    std::string openName_;
    bool open_ = false;
    int opens_ = 0;
    int closes_ = 0;
    int writeCalls_ = 0;
    bool stalled_ = false;
    bool writeBlocked_ = false;
    int readMinimum_ = 1;
    bool errorPending_ = false;
    bool writeErrorPending_ = false;
    std::deque<std::uint8_t> rx_;
    std::vector<std::uint8_t> written_;
    Responder responder_;
    int responding_ = 0; // calls of the responder under way (outside the lock)
};

} // namespace olk::test
