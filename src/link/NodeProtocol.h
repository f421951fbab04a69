#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "link/LinkChannel.h"
#include "link/PortWorker.h"
#include "link/WireFormat.h"
#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/RouteEntry.h"

namespace olk::link {

/// The query (NIP) and command (NCP) layers over one port worker: the link channel the link worker
/// talks through, with the typed readers and writers of LinkChannel and the table entries' own.
/// Requests are synchronous; only one thread (the link worker) may use an instance.
class NodeProtocol : public LinkChannel {
  public:
    static constexpr int kPollsPerWaitUnit = 16;
    static constexpr int kPollIntervalMs = 5;
    static constexpr int kQueueAttempts = 4;
    static constexpr int kQueueRetryMs = 60;

    static constexpr int kQueryQueueFailed = code(LinkResult::QueueFailed);
    static constexpr int kBufferTooLong = code(LinkResult::BufferTooLong);

    explicit NodeProtocol(PortWorker& port);

    /// Data bytes copied to `out` (256 bytes), -1 cannot be queued, -2 no matching reply in time.
    int nipQuery(int command, int a, int b, std::uint8_t* out) override;
    /// Status 0..255; -9451 data of 128 bytes or more; a negative queuing result; -7651 timeout.
    /// A wait unit is 16 polls of 5 ms; -1 means 18 units.
    int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits = -1) override;

    // Table entries in their wire encodings.
    /// Query 116: 1 read, 0 no entry, -1 a reply shorter than 16 bytes, or the failure.
    int readConnection(int index, nodeconf::ConnectionEntry& entry);
    /// Query 112 (number 1..): 1 read, 0 no entry, -1 wrong length, or the failure.
    int readDialup(int number, nodeconf::DialupConnection& entry);
    /// Query 106 (number 1..): 1 read, 0 no entry, -1 wrong length, or the failure.
    int readAlert(int number, nodeconf::AlertEntry& entry);
    /// Query 117 (table 0 primary / 1 secondary, entry 1..): 1 end of table, 0 read, negative failure.
    int readRoute(int table, int entryNumber, nodeconf::RouteEntry& route);

    /// Command 116 with the 0-based position and the 16-byte entry (retried).
    int writeConnection(int index, const nodeconf::ConnectionEntry& entry);
    /// Command 72 with the 1-based index and the 20-byte record (retried).
    int writeDialup(int index, const nodeconf::DialupConnection& entry);
    /// Command 106 with the 1-based index and the 24-byte record (retried).
    int writeAlert(int index, const nodeconf::AlertEntry& entry);
    /// Command 117 with a 2-byte index and the route.
    int writeRoute(int index, nodeconf::RouteEntry route);

    /// Reply polls of a query: "NIPQueryTimeout(ms)" / 5, read once on first use.
    int queryPolls();
    int portLosses() const override { return port_.portLosses(); }
    std::string lostPortName() const override { return port_.lostPortName(); }
    int takeUnsolicitedMessage(char* out, int maxLength) override {
        return port_.readUnsolicitedMessage(out, maxLength);
    }
    /// The sequence number of the last command (0 before the first).
    int lastSequence() const { return sequence_; }

  private:
    /// The next completed frame within `timeoutMs` (a negative result when none).
    int awaitFrame(int timeoutMs);
    /// Also keeps the program-wide indicator that the link activity display reads.
    void setFlashBusy(bool busy) override;

    PortWorker& port_;
    int sequence_ = 0;
    int queryPolls_ = -1;
    std::atomic<bool> sharedFlashBusy_{false};
    std::uint8_t reply_[kReplyBufferSize] = {};
};

/// Whether any link is waiting for a node's flash write (the link activity display reads this).
bool nodeFlashBusy();

/// The program's protocol instance over defaultPortWorker().
NodeProtocol& defaultNodeProtocol();
int nipQuery(int command, int a, int b, std::uint8_t* out);
int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits = -1);
int ncpCommandRetry(Command command, const std::uint8_t* data, int length, int attempts = -1,
                    int waitUnits = -1);
int flashCommand(Command command, const std::uint8_t* data, int length, int failureLimit = -1);

} // namespace olk::link
