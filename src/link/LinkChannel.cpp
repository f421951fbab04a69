/*
 * Turns typed reads and writes into queries and commands for the node, adds retries, and records
 * what the link is waiting for. The read helpers fetch a reply through nipQuery into a local
 * buffer and unpack it; the write helpers pack their data and pass it to ncpCommand, directly or
 * through ncpCommandRetry. flashCommand goes further and polls the node until its flash write ends
 * or is given up. The current wait lives in the atomics waitKind_ and waitSinceMs_, which
 * currentWait reads as a snapshot.
 */
#include "link/LinkChannel.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "link/WireFormat.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

namespace olk::link {

namespace {

constexpr int kCountAttempts = 30;
constexpr int kTextAttempts = 31;
constexpr int kFlashSendAttempts = 4;
constexpr int kFlashRetryPauseMs = 1;
constexpr int kPollIntervalMs = 5;
constexpr int kMaxIndexText = 128;
/// Keeps a huge setting from overflowing the wait arithmetic.
constexpr long kMaxFlashWaitUnits = 1L << 20;
constexpr int kPollsPerWaitUnit = 16;
/// Between two "still writing" answers: a node that answers at once would otherwise be asked
/// hundreds of times a second.
constexpr int kFlashBusyPollPauseMs = 10;

} // namespace

int LinkChannel::flashWaitUnits() {
    // The setting is divided into 5 ms units, rounding down: 3000 gives 600, while 4 gives 0 and
    // so no wait.
    const long ms = platform::settingNumber("NCPWriteFlashTimeout(ms)");
    // A missing or negative value means no wait at all, never the default one.
    return ms > 0 ? static_cast<int>(std::min<long>(ms / kPollIntervalMs, kMaxFlashWaitUnits)) : 0;
}

void LinkChannel::pauseMs(int ms) {
    // An abort skips the pause, but a sleep that has already begun runs to its end.
    if (requestsAborted()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

LinkChannel::Wait LinkChannel::currentWait() const {
    Wait wait;
    // The kind is loaded first because writers store the start time before the kind; a reader that
    // sees a newly set kind therefore does not pick up the start of the preceding wait.
    wait.kind = static_cast<WaitKind>(waitKind_.load());
    wait.sinceMs = waitSinceMs_.load();
    return wait;
}

void LinkChannel::noteAnswered() {
    // A flash write is waited out by flashCommand, whose status reads are answered.
    if (waitKind_.load() == static_cast<int>(WaitKind::Answer)) waitKind_ = static_cast<int>(WaitKind::None);
}

void LinkChannel::noteUnanswered(std::int64_t requestStartMs) {
    int none = static_cast<int>(WaitKind::None);
    // The wait began with the first request of the run that went unanswered.
    if (waitKind_.load() == none) {
        waitSinceMs_ = requestStartMs;
        // The exchange succeeds only while the kind is still None, so a wait that was set in the
        // meantime is not overwritten.
        waitKind_.compare_exchange_strong(none, static_cast<int>(WaitKind::Answer));
    }
}

int LinkChannel::ncpCommandRetry(Command command, const std::uint8_t* data, int length, int attempts,
                                 int waitUnits) {
    // With 0 attempts nothing is sent and the result stays -1.
    if (attempts == -1) attempts = kDefaultAttempts;
    int result = -1;
    for (int i = 0; i < attempts; ++i) {
        result = ncpCommand(command, data, length, waitUnits);
        // Zero counts as success here, whereas flashCommand sends again on it. If every attempt
        // fails, the caller gets the code of the last one.
        if (result >= 0) break;
    }
    return result;
}

int LinkChannel::flashCommand(Command command, const std::uint8_t* data, int length, int failureLimit) {
    if (failureLimit == -1) failureLimit = kDefaultFlashFailureLimit;
    const int units = flashWaitUnits();
    int result = 0;
    for (int attempt = 0; attempt < kFlashSendAttempts; ++attempt) {
        if (attempt > 0) pauseMs(kFlashRetryPauseMs);
        result = ncpCommand(command, data, length, units);
        // A zero is sent again just like an error, up to four times in all with a 1 ms pause
        // between; only a positive status ends the loop early.
        if (result > 0) break;
    }
    if (result < 0) {
        // The detailed error code is dropped: -1 means the command could not be sent, while -2
        // below means the wait for the flash was given up.
        setFlashBusy(false);
        return -1;
    }
    if (result != kStatusFlashWriting) return result;
    // A node may keep saying "still writing" for ever; it gets as long as the flash command itself
    // may take, and then the write counts as failed.
    const std::int64_t started = platform::monotonicMs();
    // 600 units allow 600 * 16 * 5 = 48000 ms. With 0 units the first "still writing" answer
    // already ends the wait.
    const std::int64_t giveUp = started + std::int64_t(units) * kPollsPerWaitUnit * kPollIntervalMs;
    waitSinceMs_ = started;
    waitKind_ = static_cast<int>(WaitKind::FlashWrite);
    int status = kFlashStillWriting;
    int failures = 0;
    do {
        setFlashBusy(true);
        int value = 0;
        // A reply of the wrong size tells nothing about the flash; it counts as a failed read
        // rather than leaving a stale status in place.
        if (readByte(Query::FlashStatus, 0, 0, value) != 0) {
            status = kFlashStillWriting;
            // Only consecutive failures count, since a good read resets the counter. A limit of 3
            // tolerates three and gives up on the fourth.
            if (++failures > failureLimit) {
                status = -2;
                break;
            }
        } else {
            failures = 0;
            status = value;
            if (status == kFlashStillWriting) {
                if (platform::monotonicMs() >= giveUp) {
                    status = -2;
                    break;
                }
                pauseMs(kFlashBusyPollPauseMs);
            }
        }
    } while (status == kFlashStillWriting);
    // Every way out of the loop passes here, so the wait and the busy flag are also cleared after
    // giving up.
    waitKind_ = static_cast<int>(WaitKind::None);
    setFlashBusy(false);
    return status;
}

int LinkChannel::readByte(Query query, int a, int b, int& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n != 1) return n;
    value = buf[0];
    return 0;
}

int LinkChannel::readU16(Query query, int a, int b, int& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    // A negative link result was passed on unchanged above; a reply of the wrong size becomes -1.
    // In both cases value is left as it was.
    if (n != 2) return -1;
    value = getBigEndian16(buf);
    return 0;
}

int LinkChannel::readS16(Query query, int a, int b, int& value) {
    const int r = readU16(query, a, b, value);
    // Values from 0x8000 up are negative in two's complement: 0xFFFE becomes 65534 - 65536 = -2.
    if (r == 0 && value >= 0x8000) value -= 0x10000;
    return r;
}

int LinkChannel::readU32(Query query, int a, int b, std::uint32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    if (n != 4) return -1;
    value = getBigEndian32(buf);
    return 0;
}

int LinkChannel::readU32OrEnd(Query query, int a, int b, std::uint32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    // An empty reply marks the end, reported as 1 to tell it from a value read (0) and an error
    // (negative).
    if (n == 0) return 1;
    if (n != 4) return -1;
    value = getBigEndian32(buf);
    return 0;
}

int LinkChannel::readText(Query query, int a, int b, int minLength, int maxLength, std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    // A length out of range is refused rather than cut, and text keeps its old content.
    if (n < minLength || n > maxLength || n > 255) return -1;
    text.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return n;
}

int LinkChannel::readCountedText(Query query, int a, int b, int maxLength, std::string& text, int& declared) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    if (n == 0) {
        text.clear();
        // Sets an empty reply apart from one that declares a count of 0.
        declared = -1;
        return 0;
    }
    if (n < 4) return -1;
    declared = static_cast<int>(getBigEndian32(buf));
    // The reply is a four-byte number, the text and one last byte that is left out: 12 bytes give
    // 12 - 5 = 7 characters. A bare four-byte reply would give -1, hence the clamp to 0. The
    // declared number is handed on without being compared with this length.
    const int length = std::min(std::max(n - 5, 0), maxLength);
    text.assign(reinterpret_cast<const char*>(buf + 4), static_cast<std::size_t>(length));
    return length;
}

bool LinkChannel::readCountWithRetries(Query query, int a, int b, std::int32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    // Starting at -1 lets the loop run; only negative results are asked again, so a reply of the
    // wrong size ends it and fails without further attempts.
    int n = -1;
    for (int i = 0; i < kCountAttempts && n < 0; ++i)
        n = nipQuery(query, a, b, buf);
    if (n != 4) return false;
    const std::uint32_t v = getBigEndian32(buf);
    // A larger number would not fit the signed result, so it is refused and value stays untouched.
    if (v > 0x7FFFFFFFu) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

int LinkChannel::readTextWithRetries(Query query, int a, int b, int maxLength, std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kTextAttempts && n < 0; ++i)
        n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    // An overlong reply is cut to maxLength here, where readText would refuse it.
    const int length = std::min(n, maxLength);
    text.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(length));
    return length;
}

int LinkChannel::readPrefixedTextWithRetries(Query query, int a, int b, int maxLength, std::uint32_t& number,
                                             std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kTextAttempts && n < 0; ++i)
        n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    // Unlike in readCountedText, an empty reply is an error here, because it carries no number to
    // return.
    if (n < 4) return -1;
    number = getBigEndian32(buf);
    const int length = std::min(std::max(n - 5, 0), maxLength);
    text.assign(reinterpret_cast<const char*>(buf + 4), static_cast<std::size_t>(length));
    return length;
}

int LinkChannel::readRecord(Query query, int a, int b, std::uint8_t* record, int size) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(query, a, b, buf);
    if (n < 0) return n;
    if (n == 0) return 0;
    // The exact match also bounds the copy: record needs room for size bytes and is written only
    // when 1 is returned.
    if (n != size) return -1;
    std::memcpy(record, buf, static_cast<std::size_t>(size));
    return 1;
}

int LinkChannel::writeByte(Command command, std::uint8_t value, int waitUnits) {
    return ncpCommand(command, &value, 1, waitUnits);
}

int LinkChannel::writeU16(Command command, std::uint32_t value, bool retry) {
    // The parameter is wider than the field so that 65536 and above are caught here, before
    // anything is sent.
    if (value > 0xFFFFu) return -1;
    std::uint8_t data[2];
    putBigEndian16(data, value);
    // Retrying uses the default number of attempts; without it the first failure goes straight to
    // the caller. The flag works the same way in the write helpers below.
    return retry ? ncpCommandRetry(command, data, 2) : ncpCommand(command, data, 2, -1);
}

int LinkChannel::writeU32(Command command, std::uint32_t value, bool retry) {
    std::uint8_t data[4];
    putBigEndian32(data, value);
    return retry ? ncpCommandRetry(command, data, 4) : ncpCommand(command, data, 4, -1);
}

int LinkChannel::writeIndexU32(Command command, int index, std::uint32_t value, bool retry) {
    std::uint8_t data[6];
    // The index takes two bytes and the value four, high byte first: index 3 with value 500 is
    // sent as 00 03 00 00 01 F4.
    putBigEndian16(data, static_cast<std::uint32_t>(index));
    putBigEndian32(data + 2, value);
    return retry ? ncpCommandRetry(command, data, 6) : ncpCommand(command, data, 6, -1);
}

int LinkChannel::writeText(Command command, const std::string& text, bool retry) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // The text goes out without terminator or length prefix, and no limit is checked here, unlike
    // in writeIndexText.
    const int length = static_cast<int>(text.size());
    return retry ? ncpCommandRetry(command, data, length) : ncpCommand(command, data, length, -1);
}

int LinkChannel::writeIndexText(Command command, int index, const std::string& text, bool retry) {
    // This check has to precede the copy: the local buffer holds two index bytes plus 128
    // characters, so a text of exactly 128 still fits.
    if (text.size() > static_cast<std::size_t>(kMaxIndexText)) return kStringTooLong;
    std::uint8_t data[2 + kMaxIndexText];
    putBigEndian16(data, static_cast<std::uint32_t>(index));
    std::memcpy(data + 2, text.data(), text.size());
    const int length = 2 + static_cast<int>(text.size());
    return retry ? ncpCommandRetry(command, data, length) : ncpCommand(command, data, length, -1);
}

} // namespace olk::link
