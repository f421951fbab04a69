/*
 * Exchanges requests with the node over a port: a packet is queued, then received frames are
 * checked until one matches or the wait ends. The wait ends at a deadline, when requests are
 * aborted, or when the port's loss count changes. nipQuery yields the length of the reply data and
 * ncpCommand the node's status byte, both negative on failure, and the record readers and writers
 * below convert between those bytes and configuration entries. Both requests receive into the same
 * reply_ buffer, so calls on one instance must not overlap.
 */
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
/// Refused before anything is built: data this long can never be one command.
constexpr int kMaxCommandBuffer = 128;
/// Longest stretch a wait for a reply goes without looking whether the requests were aborted.
constexpr int kAbortCheckMs = 50;

// Number of protocol instances whose node is writing its flash, shared by all of them and atomic
// so that nodeFlashBusy needs no lock.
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
    // A negative queryPolls_ means the setting has not been read yet; afterwards the stored value
    // is used, so a later change of the setting has no effect on this instance. With a 5 ms
    // interval, 1000 ms becomes 200 polls. The upper bound keeps the value within an int, and a
    // setting of zero or less becomes 0.
    if (queryPolls_ < 0) {
        const long ms = platform::settingNumber(kQueryTimeoutSetting);
        queryPolls_ = ms > 0 ? static_cast<int>(std::min<long>(ms / kPollIntervalMs, 1 << 24)) : 0;
    }
    return queryPolls_;
}

// Waits for one slice of the remaining time and returns a negative value when no usable frame
// came. The slices are short so that the calling loops get back to their abort and port loss
// checks.
int NodeProtocol::awaitFrame(int timeoutMs) {
    if (!linkFixedTicks()) return port_.waitReceivedFrame(reply_, std::min(timeoutMs, kAbortCheckMs));
    // With fixed ticks the wait is a plain sleep of one poll interval, cut to the time left so
    // that it does not aim past the deadline.
    sleepMs(std::min(timeoutMs, kPollIntervalMs));
    return port_.takeReceivedFrame(reply_);
}

// Returns the number of data bytes in the reply, where 0 is a valid answer, or kQueryTimeout or
// kQueryQueueFailed. `out` may be null; otherwise it needs room for whatever the reply carries,
// since no size is passed.
int NodeProtocol::nipQuery(int command, int a, int b, std::uint8_t* out) {
    if (requestsAborted()) return kQueryTimeout;
    const std::int64_t started = platform::monotonicMs();
    // Without a port no reply can come: fail at once instead of waiting out the timeout.
    if (!port_.portOpen()) {
        noteUnanswered(started);
        return kQueryTimeout;
    }
    // Taken before the packet is queued, so that a loss at any later moment shows as a difference
    // and ends the wait.
    const int losses = port_.portLosses();
    std::uint8_t packet[kQueryPacketSize];
    buildQueryPacket(packet, command, a, b);
    bool queued = false;
    // Any result of 0 or less from the port is tried again after a pause, unlike in ncpCommand,
    // which queues once.
    for (int attempt = 0; attempt < kQueueAttempts && !queued; ++attempt) {
        if (port_.queueFrame(packet, kQueryPacketSize) > 0)
            queued = true;
        else
            sleepMs(kQueueRetryMs);
    }
    if (!queued) {
        noteUnanswered(started);
        return kQueryQueueFailed;
    }

    // The reply may take (polls - 1) poll intervals; wait that long in all, but take each frame as
    // soon as it completes instead of looking every 5 ms.
    const int polls = queryPolls();
    // One poll or none leaves no time to wait. The packet has already been queued by then, so the
    // query may still go out.
    if (polls <= 1) {
        noteUnanswered(started);
        return kQueryTimeout;
    }
    // With 200 polls of 5 ms the wait is 199 * 5 = 995 ms.
    const std::int64_t deadline = platform::monotonicMs() + std::int64_t(polls - 1) * kPollIntervalMs;
    for (;;) {
        const std::int64_t left = deadline - platform::monotonicMs();
        if (left <= 0 || requestsAborted() || port_.portLosses() != losses) break;
        const int n = awaitFrame(static_cast<int>(left));
        if (n < 0) continue; // nothing yet, or a frame that did not decode (consumed)
        // A negative result means the frame does not answer this query, such as a late reply to an
        // earlier one. It is dropped and the wait goes on towards the same deadline.
        const int data = matchQueryReply(reply_, n, command, a, b);
        if (data >= 0) {
            if (out != nullptr && data > 0)
                std::memcpy(out, reply_ + kQueryPacketSize, static_cast<std::size_t>(data));
            noteAnswered();
            return data;
        }
    }
    noteUnanswered(started);
    return kQueryTimeout;
}

// Returns the status byte of the node's reply, or a negative value if none was obtained. At most
// 127 data bytes are accepted, and null data only with length 0. A negative waitUnits selects the
// default, while 0 sends the command and gives up at once.
int NodeProtocol::ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) {
    if (length >= kMaxCommandBuffer) return kBufferTooLong;
    if (length < 0 || (data == nullptr && length > 0)) return -1;
    if (waitUnits < 0) waitUnits = kDefaultWaitUnits;
    if (requestsAborted()) return kCommandTimeout;
    const std::int64_t started = platform::monotonicMs();
    // Each command sent gets a new number, and replies are matched by it, so a late reply to the
    // previous command is not taken for this one.
    sequence_ = nextSequence(sequence_);
    if (!port_.portOpen()) {
        noteUnanswered(started);
        return kCommandTimeout;
    }
    const int losses = port_.portLosses();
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
        if (left <= 0 || requestsAborted() || port_.portLosses() != losses) break;
        const int r = awaitFrame(static_cast<int>(left));
        if (r < 0) continue;
        const int status = matchCommandReply(reply_, r, sequence);
        // Refusals are answers too and come back as they are, so callers must compare the status
        // with the accepted code instead of testing for a non-negative result.
        if (status >= 0) {
            noteAnswered();
            return status;
        }
    }
    noteUnanswered(started);
    return kCommandTimeout;
}

void NodeProtocol::setFlashBusy(bool busy) {
    LinkChannel::setFlashBusy(busy);
    // Only a change of state moves the shared count: setting busy twice adds one, and clearing it
    // once takes that one away again.
    if (sharedFlashBusy_.exchange(busy) != busy) gFlashBusyLinks.fetch_add(busy ? 1 : -1);
}

// Returns 1 with `entry` filled, 0 when the node answers without data, and a negative value for a
// failed query or a record that is too short. `entry` is left alone unless the result is 1. The
// index travels high byte first: 300 goes out as 1 and 44.
int NodeProtocol::readConnection(int index, nodeconf::ConnectionEntry& entry) {
    std::uint8_t buf[kReplyBufferSize];
    const int n = nipQuery(code(Query::Connection), (index >> 8) & 0xFF, index & 0xFF, buf);
    if (n < 0) return n;
    if (n == 0) return 0;
    if (n < kConnectionWireSize) return -1;
    entry = connectionFromWire(buf);
    return 1;
}

// Here the number goes out whole as the first parameter, not split into two bytes as for
// connections and alerts.
int NodeProtocol::readDialup(int number, nodeconf::DialupConnection& entry) {
    std::uint8_t raw[kDialupWireSize];
    const int r = readRecord(Query::Dialup, number, 0, raw, kDialupWireSize);
    if (r == 1) entry = dialupFromWire(raw);
    return r;
}

int NodeProtocol::readAlert(int number, nodeconf::AlertEntry& entry) {
    std::uint8_t raw[kAlertWireSize];
    const int r = readRecord(Query::SmsAlert, (number >> 8) & 0xFF, number & 0xFF, raw, kAlertWireSize);
    if (r == 1) entry = alertFromWire(raw);
    return r;
}

// Success is 0 here, not 1 as in the other readers, and `route` is written only then.
int NodeProtocol::readRoute(int table, int entryNumber, nodeconf::RouteEntry& route) {
    std::uint32_t v = 0;
    const int r = readU32OrEnd(Query::Route, table, entryNumber, v);
    if (r == 0) route = v;
    return r;
}

// ---- writers

int NodeProtocol::writeConnection(int index, const nodeconf::ConnectionEntry& entry) {
    // The payload is the index in two bytes, high byte first, followed by the record in wire form;
    // dialups and alerts are laid out the same way.
    std::uint8_t d[2 + kConnectionWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    connectionToWire(entry, d + 2);
    return ncpCommandRetry(Command::Connection, d, sizeof d);
}

int NodeProtocol::writeDialup(int index, const nodeconf::DialupConnection& entry) {
    std::uint8_t d[2 + kDialupWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    dialupToWire(entry, d + 2);
    return ncpCommandRetry(Command::Dialup, d, sizeof d);
}

int NodeProtocol::writeAlert(int index, const nodeconf::AlertEntry& entry) {
    std::uint8_t d[2 + kAlertWireSize];
    putBigEndian16(d, static_cast<std::uint32_t>(index));
    alertToWire(entry, d + 2);
    return ncpCommandRetry(Command::SmsAlert, d, sizeof d);
}

int NodeProtocol::writeRoute(int index, nodeconf::RouteEntry route) {
    return writeIndexU32(Command::Route, index, route, false);
}

// ---- the program's instance

NodeProtocol& defaultNodeProtocol() {
    // Built on the first call, and the language makes threads arriving together wait for that one
    // construction.
    static NodeProtocol protocol(defaultPortWorker());
    return protocol;
}

// This and the free functions below all go through the one default instance, so they share its
// sequence number and reply buffer.
int nipQuery(int command, int a, int b, std::uint8_t* out) {
    return defaultNodeProtocol().nipQuery(command, a, b, out);
}

int ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) {
    return defaultNodeProtocol().ncpCommand(command, data, length, waitUnits);
}

int ncpCommandRetry(Command command, const std::uint8_t* data, int length, int attempts, int waitUnits) {
    return defaultNodeProtocol().ncpCommandRetry(command, data, length, attempts, waitUnits);
}

int flashCommand(Command command, const std::uint8_t* data, int length, int failureLimit) {
    return defaultNodeProtocol().flashCommand(command, data, length, failureLimit);
}

} // namespace olk::link
