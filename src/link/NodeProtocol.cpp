#include "link/NodeProtocol.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "link/LinkTiming.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

namespace olk::link {

namespace {

constexpr const char* kQueryTimeoutSetting = "NIPQueryTimeout(ms)";
constexpr const char* kFlashTimeoutSetting = "NCPWriteFlashTimeout(ms)";
/// Refused before anything is built: data this long can never be one command.
constexpr int kMaxCommandBuffer = 128;

std::atomic<int> gFlashBusyLinks{0};

void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

bool nodeFlashBusy() {
    return gFlashBusyLinks.load() > 0;
}

NodeProtocol::NodeProtocol(PortWorker& port) : port_(port) {}

int NodeProtocol::queryPolls() {
    if (queryPolls_ < 0) {
        const long ms = platform::settingNumber(kQueryTimeoutSetting);
        queryPolls_ = ms > 0 ? static_cast<int>(std::min<long>(ms / kPollIntervalMs, 1 << 24)) : 0;
    }
    return queryPolls_;
}

int NodeProtocol::awaitFrame(int timeoutMs) {
    if (!linkFixedTicks()) return port_.waitReceivedFrame(reply_, timeoutMs);
    sleepMs(std::min(timeoutMs, kPollIntervalMs));
    return port_.takeReceivedFrame(reply_);
}

int NodeProtocol::nipQuery(int command, int a, int b, std::uint8_t* out) {
    std::uint8_t packet[kQueryPacketSize];
    buildQueryPacket(packet, command, a, b);
    bool queued = false;
    for (int attempt = 0; attempt < kQueueAttempts && !queued; ++attempt) {
        if (port_.queueFrame(packet, kQueryPacketSize) > 0)
            queued = true;
        else
            sleepMs(kQueueRetryMs);
    }
    if (!queued) return kQueryQueueFailed;

    // The reply may take (polls - 1) poll intervals; wait that long in all, but take each frame as
    // soon as it completes instead of looking every 5 ms.
    const int polls = queryPolls();
    if (polls <= 1) return kQueryTimeout;
    const std::int64_t deadline = platform::monotonicMs() + std::int64_t(polls - 1) * kPollIntervalMs;
    for (;;) {
        const std::int64_t left = deadline - platform::monotonicMs();
        if (left <= 0) break;
        const int n = awaitFrame(static_cast<int>(left));
        if (n < 0) continue; // nothing yet, or a frame that did not decode (consumed)
        const int data = matchQueryReply(reply_, n, command, a, b);
        if (data >= 0) {
            if (out != nullptr && data > 0)
                std::memcpy(out, reply_ + kQueryPacketSize, static_cast<std::size_t>(data));
            return data;
        }
    }
    return kQueryTimeout;
}

int NodeProtocol::ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) {
    if (length >= kMaxCommandBuffer) return kBufferTooLong;
    if (length < 0 || (data == nullptr && length > 0)) return -1;
    if (waitUnits < 0) waitUnits = kDefaultWaitUnits;
    sequence_ = nextSequence(sequence_);
    const int sequence = sequence_;

    std::uint8_t packet[kCommandHeaderSize + kMaxCommandBuffer];
    const int n = buildCommandPacket(packet, sequence, command, data, length);
    const int queued = port_.queueFrame(packet, n);
    if (queued < 0) return queued;
    // A busy slot (0) is not an error here: the wait below simply runs out.

    const std::int64_t deadline =
        platform::monotonicMs() + std::int64_t(waitUnits) * kPollsPerWaitUnit * kPollIntervalMs;
    for (;;) {
        const std::int64_t left = deadline - platform::monotonicMs();
        if (left <= 0) break;
        const int r = awaitFrame(static_cast<int>(left));
        if (r < 0) continue;
        const int status = matchCommandReply(reply_, r, sequence);
        if (status >= 0) return status;
    }
    return kCommandTimeout;
}

int NodeProtocol::ncpCommandRetry(int command, const std::uint8_t* data, int length, int attempts,
                                  int waitUnits) {
    if (attempts < 0) attempts = kDefaultAttempts;
    int result = kCommandTimeout;
    for (int i = 0; i < attempts; ++i) {
        result = ncpCommand(command, data, length, waitUnits);
        if (result >= 0) break;
    }
    return result;
}

void NodeProtocol::setFlashBusy(bool busy) {
    if (flashBusy_.exchange(busy) != busy) gFlashBusyLinks.fetch_add(busy ? 1 : -1);
}

int NodeProtocol::flashCommand(int command, const std::uint8_t* data, int length, int failureLimit) {
    if (failureLimit == -1) failureLimit = kDefaultFlashFailureLimit;
    const long timeoutMs = platform::settingNumber(kFlashTimeoutSetting);
    const int waitUnits = timeoutMs > 0 ? static_cast<int>(std::min<long>(timeoutMs / 5, 1 << 20)) : 0;

    int result = -1;
    for (int attempt = 0; attempt < kFlashAttempts; ++attempt) {
        if (attempt > 0) sleepMs(kFlashRetryMs);
        result = ncpCommand(command, data, length, waitUnits);
        if (result > 0) break;
    }
    if (result < 0) {
        setFlashBusy(false);
        return -1;
    }
    if (result != kStatusFlashWriting) return result;

    int status = kFlashStillWriting;
    int failures = 0;
    do {
        setFlashBusy(true);
        int value = 0;
        const int r = readByte(kFlashStatusQuery, 0, 0, value);
        // A reply of the wrong size tells nothing about the flash; it counts as a failed read
        // rather than leaving a stale status in place.
        if (r != 0) {
            status = kFlashStillWriting;
            if (++failures > failureLimit) {
                setFlashBusy(false);
                return -2;
            }
        } else {
            status = value;
            failures = 0;
        }
    } while (status == kFlashStillWriting);
    setFlashBusy(false);
    return status;
}

// ---- readers

int NodeProtocol::readByte(int command, int a, int b, int& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n == 1) {
        value = buf[0];
        return 0;
    }
    return n;
}

int NodeProtocol::readU16(int command, int a, int b, int& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n != 2) return -1;
    value = getBigEndian16(buf);
    return 0;
}

int NodeProtocol::readS16(int command, int a, int b, int& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n != 2) return -1;
    value = static_cast<std::int16_t>(getBigEndian16(buf));
    return 0;
}

int NodeProtocol::readU32(int command, int a, int b, std::uint32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n != 4) return -1;
    value = getBigEndian32(buf);
    return 0;
}

int NodeProtocol::readU32OrEnd(int command, int a, int b, std::uint32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n == 0) return 1;
    if (n != 4) return -1;
    value = getBigEndian32(buf);
    return 0;
}

int NodeProtocol::readText(int command, int a, int b, int minLength, int maxLength, std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0 || n < minLength || n > maxLength || n > 255) return -1;
    text.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    return n;
}

int NodeProtocol::readCountedText(int command, int a, int b, int maxLength, std::string& text,
                                  int& declared) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return -1;
    if (n == 0) {
        text.clear();
        declared = -1;
        return 0;
    }
    if (n < 4) return -1;
    declared = static_cast<int>(getBigEndian32(buf));
    const int len = std::clamp(n - 5, 0, std::max(maxLength, 0));
    text.assign(reinterpret_cast<const char*>(buf + 4), static_cast<std::size_t>(len));
    return len;
}

bool NodeProtocol::readCountWithRetries(int command, int a, int b, std::int32_t& value) {
    std::uint8_t buf[kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kCountAttempts && n < 0; ++i)
        n = nipQuery(command, a, b, buf);
    if (n != 4) return false;
    const std::uint32_t v = getBigEndian32(buf);
    if (v > 0x7FFFFFFFu) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

int NodeProtocol::readTextWithRetries(int command, int a, int b, int maxLength, std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kTextAttempts && n < 0; ++i)
        n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    const int len = std::min(n, std::max(maxLength, 0));
    text.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(len));
    return len;
}

int NodeProtocol::readPrefixedTextWithRetries(int command, int a, int b, int maxLength, std::uint32_t& number,
                                              std::string& text) {
    std::uint8_t buf[kReplyBufferSize];
    int n = -1;
    for (int i = 0; i < kTextAttempts && n < 0; ++i)
        n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n < 4) return -1;
    number = getBigEndian32(buf);
    const int len = std::clamp(n - 5, 0, std::max(maxLength, 0));
    text.assign(reinterpret_cast<const char*>(buf + 4), static_cast<std::size_t>(len));
    return len;
}

int NodeProtocol::readRecord(int command, int a, int b, std::uint8_t* record, int size) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(command, a, b, buf);
    if (n < 0) return n;
    if (n == 0) return 0;
    if (n != size) return -1;
    std::memcpy(record, buf, static_cast<std::size_t>(size));
    return 1;
}

int NodeProtocol::readConnection(int index, nodeconf::ConnectionEntry& entry) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(116, (index >> 8) & 0xFF, index & 0xFF, buf);
    if (n < 0) return n;
    if (n == 0) return 0;
    if (n < kConnectionWireSize) return -1;
    entry = connectionFromWire(buf);
    return 1;
}

int NodeProtocol::readDialup(int number, nodeconf::DialupConnection& entry) {
    std::uint8_t raw[kDialupWireSize];
    const int r = readRecord(112, number, 0, raw, kDialupWireSize);
    if (r == 1) entry = dialupFromWire(raw);
    return r;
}

int NodeProtocol::readAlert(int number, nodeconf::AlertEntry& entry) {
    std::uint8_t raw[kAlertWireSize];
    const int r = readRecord(106, (number >> 8) & 0xFF, number & 0xFF, raw, kAlertWireSize);
    if (r == 1) entry = alertFromWire(raw);
    return r;
}

int NodeProtocol::readRoute(int table, int entryNumber, nodeconf::RouteEntry& route) {
    std::uint32_t v = 0;
    const int r = readU32OrEnd(117, table, entryNumber, v);
    if (r == 0) route = v;
    return r;
}

// ---- writers

int NodeProtocol::send(int command, const std::uint8_t* data, int length, bool retry, int waitUnits) {
    return retry ? ncpCommandRetry(command, data, length, kDefaultAttempts, waitUnits)
                 : ncpCommand(command, data, length, waitUnits);
}

int NodeProtocol::writeByte(int command, std::uint8_t value, int waitUnits) {
    return ncpCommand(command, &value, 1, waitUnits);
}

int NodeProtocol::writeU16(int command, std::uint32_t value, bool retry) {
    if (value > 0xFFFFu) return -1;
    std::uint8_t d[2];
    putBigEndian16(d, value);
    return send(command, d, 2, retry);
}

int NodeProtocol::writeU32(int command, std::uint32_t value, bool retry) {
    std::uint8_t d[4];
    putBigEndian32(d, value);
    return send(command, d, 4, retry);
}

int NodeProtocol::writeIndexU32(int command, int index, std::uint32_t value, bool retry) {
    std::uint8_t d[6];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    putBigEndian32(d + 2, value);
    return send(command, d, 6, retry);
}

int NodeProtocol::writeText(int command, const std::string& text, bool retry) {
    if (text.size() >= static_cast<std::size_t>(kMaxCommandBuffer)) return kBufferTooLong;
    return send(command, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()),
                retry);
}

int NodeProtocol::writeIndexText(int command, int index, const std::string& text, bool retry) {
    if (text.size() > static_cast<std::size_t>(kMaxIndexedText)) return kStringTooLong;
    std::uint8_t d[2 + kMaxIndexedText];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    std::memcpy(d + 2, text.data(), text.size());
    return send(command, d, 2 + static_cast<int>(text.size()), retry);
}

int NodeProtocol::writeConnection(int index, const nodeconf::ConnectionEntry& entry) {
    std::uint8_t d[2 + kConnectionWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    connectionToWire(entry, d + 2);
    return send(116, d, sizeof d, true);
}

int NodeProtocol::writeDialup(int index, const nodeconf::DialupConnection& entry) {
    std::uint8_t d[2 + kDialupWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    dialupToWire(entry, d + 2);
    return send(72, d, sizeof d, true);
}

int NodeProtocol::writeAlert(int index, const nodeconf::AlertEntry& entry) {
    std::uint8_t d[2 + kAlertWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    alertToWire(entry, d + 2);
    return send(106, d, sizeof d, true);
}

int NodeProtocol::writeRoute(int index, nodeconf::RouteEntry route) {
    return writeIndexU32(117, index, route, false);
}

// ---- the program's instance

NodeProtocol& defaultNodeProtocol() {
    static NodeProtocol protocol(defaultPortWorker());
    return protocol;
}

int nipQuery(int command, int a, int b, std::uint8_t* out) {
    return defaultNodeProtocol().nipQuery(command, a, b, out);
}

int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) {
    return defaultNodeProtocol().ncpCommand(command, data, length, waitUnits);
}

int ncpCommandRetry(int command, const std::uint8_t* data, int length, int attempts, int waitUnits) {
    return defaultNodeProtocol().ncpCommandRetry(command, data, length, attempts, waitUnits);
}

int flashCommand(int command, const std::uint8_t* data, int length, int failureLimit) {
    return defaultNodeProtocol().flashCommand(command, data, length, failureLimit);
}

} // namespace olk::link
