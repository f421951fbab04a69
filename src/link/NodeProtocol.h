#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "link/PortWorker.h"
#include "link/WireFormat.h"
#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/RouteEntry.h"

namespace olk::link {

/// The query (NIP) and command (NCP) layers over one port worker, with the typed readers and
/// writers. Requests are synchronous; only one thread (the link worker) may use an instance.
class NodeProtocol {
  public:
    static constexpr int kReplyBufferSize = 256;
    static constexpr int kDefaultWaitUnits = 18;
    static constexpr int kPollsPerWaitUnit = 16;
    static constexpr int kPollIntervalMs = 5;
    static constexpr int kQueueAttempts = 4;
    static constexpr int kQueueRetryMs = 60;
    static constexpr int kDefaultAttempts = 10;
    static constexpr int kFlashAttempts = 4;
    static constexpr int kFlashRetryMs = 1;
    static constexpr int kDefaultFlashFailureLimit = 4;
    static constexpr int kCountAttempts = 30;
    static constexpr int kTextAttempts = 31;
    static constexpr int kMaxIndexedText = 128;

    static constexpr int kQueryQueueFailed = -1;
    static constexpr int kQueryTimeout = -2;
    static constexpr int kCommandTimeout = -7651;
    static constexpr int kBufferTooLong = -9451;
    static constexpr int kStringTooLong = -9452;
    static constexpr int kStatusAccepted = 1;
    static constexpr int kStatusFlashWriting = 9;
    static constexpr int kFlashStillWriting = 3;
    static constexpr int kFlashStatusQuery = 121;

    explicit NodeProtocol(PortWorker& port);

    /// Data bytes copied to `out` (256 bytes), -1 cannot be queued, -2 no matching reply in time.
    int nipQuery(int command, int a, int b, std::uint8_t* out);
    /// Status 0..255; -9451 data of 128 bytes or more; a negative queuing result; -7651 timeout.
    /// A wait unit is 16 polls of 5 ms; -1 means 18 units.
    int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits = -1);
    /// ncpCommand until a non-negative status or `attempts` calls (-1 = 10); the last result.
    int ncpCommandRetry(int command, const std::uint8_t* data, int length, int attempts = -1,
                        int waitUnits = -1);
    /// A command that makes the node write its flash; waits out status 9 by polling query 121.
    /// The final status, -1 (the command failed) or -2 (too many failed status reads in a row).
    int flashCommand(int command, const std::uint8_t* data, int length, int failureLimit = -1);

    // Typed readers.
    /// Exactly 1 byte: value, result 0. Another non-negative length is returned as is, value untouched.
    int readByte(int command, int a, int b, int& value);
    int readU16(int command, int a, int b, int& value);
    int readS16(int command, int a, int b, int& value);
    int readU32(int command, int a, int b, std::uint32_t& value);
    /// 1: no such entry (empty reply), 0: value read, negative: failure.
    int readU32OrEnd(int command, int a, int b, std::uint32_t& value);
    /// A reply of minLength..maxLength (and at most 255) bytes as text; its length or -1.
    int readText(int command, int a, int b, int minLength, int maxLength, std::string& text);
    /// Counted text: declared length (-1 for no entry) and the text cut to maxLength; the number of
    /// text bytes or -1.
    int readCountedText(int command, int a, int b, int maxLength, std::string& text, int& declared);
    /// Up to 30 attempts; false unless 4 bytes with a value at most 0x7FFFFFFF came.
    bool readCountWithRetries(int command, int a, int b, std::int32_t& value);
    /// Up to 31 attempts; the whole reply as text cut to maxLength: its length or the last failure.
    int readTextWithRetries(int command, int a, int b, int maxLength, std::string& text);
    /// Up to 31 attempts; a 32-bit number from bytes 0..3 and the text from byte 4 (n - 5 bytes)
    /// cut to maxLength: the text length, -1 for a reply too short to hold the number, or the
    /// last failure.
    int readPrefixedTextWithRetries(int command, int a, int b, int maxLength, std::uint32_t& number,
                                    std::string& text);
    /// Record of exactly `size` bytes copied raw: 1 read, 0 no entry, -1 wrong length, or the failure.
    int readRecord(int command, int a, int b, std::uint8_t* record, int size);
    /// Query 116: 1 read, 0 no entry, -1 a reply shorter than 16 bytes, or the failure.
    int readConnection(int index, nodeconf::ConnectionEntry& entry);
    /// Query 112 (number 1..): 1 read, 0 no entry, -1 wrong length, or the failure.
    int readDialup(int number, nodeconf::DialupConnection& entry);
    /// Query 106 (number 1..): 1 read, 0 no entry, -1 wrong length, or the failure.
    int readAlert(int number, nodeconf::AlertEntry& entry);
    /// Query 117 (table 0 primary / 1 secondary, entry 1..): 1 end of table, 0 read, negative failure.
    int readRoute(int table, int entryNumber, nodeconf::RouteEntry& route);

    // Typed writers through ncpCommand with the default wait; `retry` uses 10 attempts.
    int writeByte(int command, std::uint8_t value, int waitUnits = -1);
    /// Values above 0xFFFF are refused with -1 before anything is sent.
    int writeU16(int command, std::uint32_t value, bool retry = false);
    int writeU32(int command, std::uint32_t value, bool retry = false);
    int writeIndexU32(int command, int index, std::uint32_t value, bool retry = false);
    int writeText(int command, const std::string& text, bool retry = false);
    /// Texts over 128 characters are refused with -9452.
    int writeIndexText(int command, int index, const std::string& text, bool retry = false);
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
    /// The sequence number of the last command (0 before the first).
    int lastSequence() const { return sequence_; }
    /// True while flashCommand waits for this link's node to finish writing.
    bool flashBusy() const { return flashBusy_.load(); }

  private:
    /// The next completed frame within `timeoutMs` (a negative result when none).
    int awaitFrame(int timeoutMs);
    int send(int command, const std::uint8_t* data, int length, bool retry, int waitUnits = -1);
    void setFlashBusy(bool busy);

    PortWorker& port_;
    int sequence_ = 0;
    int queryPolls_ = -1;
    std::atomic<bool> flashBusy_{false};
    std::uint8_t reply_[kReplyBufferSize] = {};
};

/// Whether any link is waiting for a node's flash write (the link activity display reads this).
bool nodeFlashBusy();

/// The program's protocol instance over defaultPortWorker().
NodeProtocol& defaultNodeProtocol();
int nipQuery(int command, int a, int b, std::uint8_t* out);
int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits = -1);
int ncpCommandRetry(int command, const std::uint8_t* data, int length, int attempts = -1, int waitUnits = -1);
int flashCommand(int command, const std::uint8_t* data, int length, int failureLimit = -1);

} // namespace olk::link
