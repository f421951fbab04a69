#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "link/FrameObserver.h"
#include "link/Framing.h"
#include "link/NodeCodes.h"
#include "platform/SerialDevice.h"

namespace olk::link {

/// The thread that owns the serial port: it feeds received bytes to the frame receiver, writes the
/// one queued frame, captures unsolicited messages and opens or switches the port on request.
/// Public operations may be called from any thread; each holds the port lock only for a copy.
class PortWorker {
  public:
    using DeviceFactory = std::function<std::unique_ptr<platform::SerialDevice>()>;

    /// Stable device names (/dev/serial/by-id/...) are often longer than 64 characters; the
    /// system's path limit is the bound.
    static constexpr int kMaxPortName = 4095;
    static constexpr int kSlotBytes = 256;
    static constexpr int kReadChunk = 10;
    static constexpr int kMaxQueuedPayload = 98;
    static constexpr int kTransmitBufferTooLong = code(LinkResult::TransmitBufferTooLong);
    static constexpr std::uint8_t kUnsolicitedType = 14;
    static constexpr int kUnsolicitedMinPayload = 6;
    static constexpr int kUnsolicitedTextOffset = 5;

    /// Upper bound of one read on the fixed-tick timing.
    static constexpr int kReadTimeoutMs = 10;
    /// Upper bound of one wait for bytes or a queued frame while a port is open; either ends it.
    static constexpr int kIdleWaitMs = 250;
    /// One byte on the line at 9600 baud, 8 data bits, 2 stop bits (11 bit times).
    static constexpr std::chrono::microseconds kLineByteTime{1146};
    /// The most bytes of a frame one wait asks the line for; with the slack below this bounds how
    /// long a garbled length can hold back a real reply (about 40 ms).
    static constexpr int kMaxAwaitedBytes = 32;
    /// Time beyond the line rate that a wait for a frame's bytes allows for late bytes.
    static constexpr std::chrono::microseconds kAwaitSlack{3000};
    /// How often a requested port that would not open is tried again.
    static constexpr int kReopenIntervalMs = 250;

    /// Without a factory the worker opens real tty devices.
    explicit PortWorker(DeviceFactory factory = {});
    /// Stops and joins the thread (the program's own worker lives until the process ends).
    ~PortWorker();
    PortWorker(const PortWorker&) = delete;
    PortWorker& operator=(const PortWorker&) = delete;

    /// Starts the port thread; later calls do nothing.
    void start();

    /// Names longer than kMaxPortName are ignored; an empty name closes the port.
    void requestPort(std::string_view name);
    /// 1 queued, 0 the pending slot is taken, -9453 payload over 98 bytes.
    int queueFrame(const std::uint8_t* payload, int length);
    /// Takes the completed frame, if any: its payload length or a negative decoding code (the frame
    /// is consumed either way); -1 when no frame is complete. `out` holds 256 bytes.
    int takeReceivedFrame(std::uint8_t* out);
    /// As takeReceivedFrame, but waits up to `timeoutMs` for a frame to complete; it returns as soon
    /// as one does. -1 when none came in time.
    int waitReceivedFrame(std::uint8_t* out, int timeoutMs);
    /// Copies the waiting unsolicited text, cut to `maxLength` characters and zero-terminated (out
    /// holds maxLength + 1 bytes), and empties the slot: 1; 0 (empty text) when none waits.
    int readUnsolicitedMessage(char* out, int maxLength);

    /// Every frame queued or taken from now on is shown to `observer` (null: none). The observer
    /// must outlive its use; set it before the link starts and clear it after the link has stopped.
    void setFrameObserver(FrameObserver* observer) { observer_.store(observer); }

    /// The name the current port was opened under; empty when none is open.
    std::string openPortName() const;
    bool portOpen() const;
    /// How many times the thread has tried to open a device (successful or not).
    int openAttempts() const;
    /// The errno that refused the last attempt to open the requested port (ENOTTY: not a
    /// terminal); 0 while it is open, none is requested or no attempt has failed yet.
    int openError() const;
    /// How many times an open port went away (hang-up, end of file, a failing line). The thread
    /// then closes it and opens the same path again, as for a port that is missing.
    int portLosses() const;
    /// The name of the port that went away last; empty before the first loss.
    std::string lostPortName() const;

  private:
    void run();
    void wake();
    void cycle();
    /// The earliest time the frame being received can be complete, reckoned from the line rate
    /// after the last request was written (a reply cannot overtake its request); the clock's
    /// epoch when that says nothing.
    std::chrono::steady_clock::time_point frameEarliestEnd(std::chrono::steady_clock::time_point now) const;
    /// Sleeps for `span` unless a queued frame wakes the thread first.
    void sleepOnWakeEvent(std::chrono::nanoseconds span);
    /// Closes, opens or switches the port to match the requested name. Called under the lock.
    void switchPortLocked();
    /// The open port has gone away: closes it and retries the same path later. Under the lock.
    void portGoneLocked();

    DeviceFactory factory_;
    std::unique_ptr<platform::SerialDevice> device_; // port thread only
    int wakeFd_ = -1;

    mutable std::mutex lock_;
    std::condition_variable frameReady_;
    std::string requestedName_;
    std::string openName_;
    bool portOpen_ = false;
    int openAttempts_ = 0;
    int openError_ = 0;
    std::string failedName_; // the name whose last open failed; retried after a pause
    int portLosses_ = 0;
    std::string lostName_;
    std::int64_t nextRetryMs_ = 0;
    FrameReceiver receiver_;
    std::uint8_t pending_[kSlotBytes] = {};
    int pendingLength_ = 0;
    char unsolicited_[kSlotBytes] = {};

    // Port thread only.
    std::uint8_t staged_[kSlotBytes] = {};
    int stagedLength_ = 0;
    std::uint8_t readBuffer_[kReadChunk] = {};
    int readCount_ = 0;
    int expected_ = 0;   // bytes the frame being received still needs (at least)
    int frameBytes_ = 0; // bytes it has so far
    std::chrono::steady_clock::time_point frameBegan_{}; // when its first byte was read
    std::chrono::steady_clock::time_point writeStarted_{};
    std::chrono::steady_clock::time_point lineFreeAt_{}; // when the last write can have left the line
    bool lineGone_ = false;                              // the last wait or read found the line gone

    std::atomic<bool> stop_{false};
    std::atomic<FrameObserver*> observer_{nullptr};
    std::thread thread_;
};

// The program's one port worker, for the GUI and the command-line tool.

/// Creates the default worker and empties its unsolicited slot; true on success. Call once, first.
bool initPortWorker();
/// The default worker (created on first use if initPortWorker was not called).
PortWorker& defaultPortWorker();
/// Starts the default worker's thread.
void startPortWorker();
void requestPort(std::string_view name);
int queueFrame(const std::uint8_t* payload, int length);
int takeReceivedFrame(std::uint8_t* out);

} // namespace olk::link
