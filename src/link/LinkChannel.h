#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "link/NodeCodes.h"

namespace olk::link {

/// The query and command layers as the link worker, the upload, the download and the identity read
/// use them. The real implementation goes through the port worker; tests substitute a scripted node.
/// Only the link worker thread calls it.
class LinkChannel {
  public:
    /// What the link is waiting for, so that a long wait can be shown while it runs.
    enum class WaitKind : int {
        None = 0,
        Answer = 1,     ///< requests go unanswered, since `sinceMs`
        FlashWrite = 2, ///< the node has said it is writing its flash, since `sinceMs`
    };
    struct Wait {
        WaitKind kind = WaitKind::None;
        std::int64_t sinceMs = 0; ///< monotonic milliseconds
    };

    static constexpr int kReplyBufferSize = 256;
    /// Default wait of a command: 18 units of 16 polls of 5 ms.
    static constexpr int kDefaultWaitUnits = 18;
    static constexpr int kDefaultAttempts = 10;
    static constexpr int kDefaultFlashFailureLimit = 4;

    static constexpr int kCommandTimeout = code(LinkResult::CommandTimeout);
    static constexpr int kQueryTimeout = code(LinkResult::QueryTimeout);
    static constexpr int kStringTooLong = code(LinkResult::StringTooLong);
    static constexpr int kStatusAccepted = code(NodeStatus::Accepted);
    static constexpr int kStatusFlashWriting = code(NodeStatus::FlashWriting);
    static constexpr int kFlashStillWriting = code(NodeStatus::FlashStillWriting);

    virtual ~LinkChannel() = default;

    /// Number of data bytes (0..256) copied to `out` (256 bytes), -1 when it cannot be queued,
    /// -2 when no matching reply came in time.
    virtual int nipQuery(int command, int a, int b, std::uint8_t* out) = 0;
    /// Status byte 0..255, or a negative failure (-9451, -9453, -7651). waitUnits -1 = default.
    virtual int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) = 0;

    int nipQuery(Query query, int a, int b, std::uint8_t* out) { return nipQuery(code(query), a, b, out); }
    int ncpCommand(Command command, const std::uint8_t* data, int length, int waitUnits) {
        return ncpCommand(code(command), data, length, waitUnits);
    }

    /// ncpCommand until a non-negative status or `attempts` calls (-1 = 10).
    int ncpCommandRetry(Command command, const std::uint8_t* data, int length, int attempts = -1,
                        int waitUnits = -1);
    /// A command that makes the node write its flash: waits out status 9 by polling query 121.
    /// Returns the final status, -1 (command failed) or -2 (too many failed status reads).
    virtual int flashCommand(Command command, const std::uint8_t* data, int length, int failureLimit = -1);

    // Typed readers (results as the query layer defines them).
    int readByte(Query query, int a, int b, int& value);
    int readU16(Query query, int a, int b, int& value);
    int readS16(Query query, int a, int b, int& value);
    int readU32(Query query, int a, int b, std::uint32_t& value);
    /// 1: no such entry (empty reply), 0: value read, negative: failure.
    int readU32OrEnd(Query query, int a, int b, std::uint32_t& value);
    /// Text of min..max bytes; returns its length or -1.
    int readText(Query query, int a, int b, int minLength, int maxLength, std::string& text);
    /// Counted text: declared length (-1 for no entry) and the text cut to max; returns the
    /// number of text bytes or -1.
    int readCountedText(Query query, int a, int b, int maxLength, std::string& text, int& declared);
    /// Up to 30 attempts; false unless 4 bytes with a value at most 0x7FFFFFFF came.
    bool readCountWithRetries(Query query, int a, int b, std::int32_t& value);
    /// Up to 31 attempts; the whole reply as text, cut to maxLength. Returns its length or the
    /// last failure.
    int readTextWithRetries(Query query, int a, int b, int maxLength, std::string& text);
    /// Prefixed form: a 32-bit number from bytes 0..3 and the text from byte 4 (n - 5 bytes).
    int readPrefixedTextWithRetries(Query query, int a, int b, int maxLength, std::uint32_t& number,
                                    std::string& text);
    /// Fixed record of `size` bytes copied raw: 0 no entry, 1 read, -1 wrong length, or the failure.
    int readRecord(Query query, int a, int b, std::uint8_t* record, int size);

    // Typed writers through ncpCommand with the default wait; "Retry" forms use 10 attempts.
    int writeByte(Command command, std::uint8_t value, int waitUnits = -1);
    /// Values above 0xFFFF (compared as unsigned) are refused with -1 before sending.
    int writeU16(Command command, std::uint32_t value, bool retry = false);
    int writeU32(Command command, std::uint32_t value, bool retry = false);
    int writeIndexU32(Command command, int index, std::uint32_t value, bool retry = false);
    int writeText(Command command, const std::string& text, bool retry = false);
    /// Texts over 128 characters are refused with -9452.
    int writeIndexText(Command command, int index, const std::string& text, bool retry = false);

    /// True while flashCommand waits for the node to finish writing.
    bool flashBusy() const { return flashBusy_; }

    /// The wait in progress, if any. Any thread.
    Wait currentWait() const;
    /// Makes every later request fail at once and a running wait end soon, so that a worker stuck in
    /// a long sequence can be stopped. For good: the channel is not used again. Any thread.
    void abortRequests() { aborted_ = true; }
    bool requestsAborted() const { return aborted_.load(); }

    /// A forced end that still lets the transfer it cuts short send one scheduler restore, where it
    /// had switched the scheduler to favour the link: where that restore stands.
    enum class FinalRestore : int {
        None = 0,      ///< not asked for
        Asked = 1,     ///< asked for; the transfer has not reached its recovery yet
        Sending = 2,   ///< the one restore is on its way
        Took = 3,      ///< the node acknowledged it
        Failed = 4,    ///< no acknowledgement in time
        NotNeeded = 5, ///< the transfer ended without a scheduler to switch back
    };
    /// abortRequests, letting through the one restore of beginFinalRestore. Any thread.
    void abortWithFinalRestore() {
        finalRestore_ = static_cast<int>(FinalRestore::Asked);
        aborted_ = true;
    }
    /// For the recovery of an aborted transfer: true, with requests allowed again until
    /// endFinalRestore, when a final restore was asked for and not yet sent. Link worker thread.
    bool beginFinalRestore() {
        int asked = static_cast<int>(FinalRestore::Asked);
        if (!finalRestore_.compare_exchange_strong(asked, static_cast<int>(FinalRestore::Sending)))
            return false;
        aborted_ = false;
        return true;
    }
    void endFinalRestore(bool took) {
        aborted_ = true;
        finalRestore_ = static_cast<int>(took ? FinalRestore::Took : FinalRestore::Failed);
    }
    /// At the end of a transfer: a restore still only asked for was not needed.
    void settleFinalRestore() {
        int asked = static_cast<int>(FinalRestore::Asked);
        finalRestore_.compare_exchange_strong(asked, static_cast<int>(FinalRestore::NotNeeded));
    }
    FinalRestore finalRestore() const { return static_cast<FinalRestore>(finalRestore_.load()); }
    /// How many times the serial port went away while open, and the name it had the last time
    /// (none for a channel without a port). Any thread.
    virtual int portLosses() const { return 0; }
    virtual std::string lostPortName() const { return {}; }
    /// Longest unsolicited message text handed on (the port keeps one message of up to 255 bytes).
    static constexpr int kMaxUnsolicitedMessage = 256;
    /// The node's waiting unsolicited message, taken (cut to `maxLength` characters and terminated:
    /// `out` holds maxLength + 1): 1 when there was one, else 0. Any thread.
    virtual int takeUnsolicitedMessage(char* out, int maxLength) {
        if (out != nullptr) out[0] = 0;
        (void)maxLength;
        return 0;
    }

  protected:
    /// Implementations report whether each request got its reply, for currentWait.
    void noteAnswered();
    void noteUnanswered(std::int64_t requestStartMs);
    virtual void setFlashBusy(bool busy) { flashBusy_ = busy; }
    /// Wait units of a flash command ("NCPWriteFlashTimeout(ms)" / 5).
    virtual int flashWaitUnits();
    /// Pause between flash command attempts.
    virtual void pauseMs(int ms);

  private:
    bool flashBusy_ = false;
    std::atomic<bool> aborted_{false};
    std::atomic<int> finalRestore_{0};
    std::atomic<int> waitKind_{0};
    std::atomic<std::int64_t> waitSinceMs_{0};
};

} // namespace olk::link
