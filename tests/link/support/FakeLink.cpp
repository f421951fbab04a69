/*
 * Plays the part of a node for link code: handlers stored by numeric code answer queries and
 * commands, and requests that get through are logged for the test to inspect. A query passes the
 * abort check, the log, an optional hold and an optional loss before its handler runs; a command
 * goes from the log straight to its handler. One mutex guards the tables, logs and hold flags, and
 * one condition variable wakes both a held query and a waiting test. Scripting a code again
 * replaces its handler.
 */
#include "FakeLink.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace olk::test {

using link::Command;
using link::Query;

// Most significant byte first: 0x00085300 becomes 00 08 53 00.
FakeLink::Bytes be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Keeps the low 16 bits, high byte first: 500 becomes 01 F4, and both -1 and 0xFFFF become FF FF.
FakeLink::Bytes be16(int v) {
    return {std::uint8_t(v >> 8), std::uint8_t(v)};
}

FakeLink::Bytes textBytes(const std::string& text) {
    return FakeLink::Bytes(text.begin(), text.end());
}

int FakeLink::nipQuery(int command, int a, int b, std::uint8_t* out) {
    // As the real layer: aborted requests never reach the node.
    if (requestsAborted()) return link::LinkChannel::kQueryTimeout;
    QueryHandler handler;
    {
        std::unique_lock<std::mutex> lock(m_);
        // Logged before the hold and the loss, so a query that is held, lost or without a handler
        // still counts in asked().
        asked_.push_back({command, a, b});
        if (holding_ && held_ == command) {
            isHeld_ = true;
            cv_.notify_all();
            // Waiting gives up m_, so the test thread can inspect the log and call release() while
            // the query hangs here.
            cv_.wait(lock, [this] { return !holding_; });
            isHeld_ = false;
        }
        if (auto lost = lose_.find(command); lost != lose_.end() && lost->second > 0) {
            --lost->second;
            return link::LinkChannel::kQueryTimeout;
        }
        auto it = queries_.find(command);
        if (it == queries_.end()) return link::LinkChannel::kQueryTimeout;
        // The copy lets the handler run after m_ is unlocked: it may call this object's own
        // methods without deadlock, and the test may replace it meanwhile.
        handler = it->second;
    }
    int fail = 0;
    const Bytes reply = handler(a, b, fail);
    if (fail < 0) return fail;
    // A reply longer than the buffer is cut; an empty one returns 0, which differs from the
    // negative timeout of a silent query.
    const std::size_t n = std::min<std::size_t>(reply.size(), kReplyBufferSize);
    if (n > 0) std::memcpy(out, reply.data(), n);
    return static_cast<int>(n);
}

int FakeLink::ncpCommand(int command, const std::uint8_t* data, int length, int) {
    if (requestsAborted()) return link::LinkChannel::kCommandTimeout;
    CommandHandler handler;
    Bytes bytes(data, data + (length > 0 ? length : 0));
    {
        std::lock_guard<std::mutex> lock(m_);
        sent_.push_back({command, bytes});
        // Wakes waitSent() before the handler has run, so a test may see the command before its
        // status is returned.
        cv_.notify_all();
        auto it = commands_.find(command);
        if (it == commands_.end()) return kStatusAccepted;
        handler = it->second;
    }
    return handler(bytes);
}

void FakeLink::answer(link::Query query, Bytes reply) {
    onQuery(query, [reply](int, int, int&) { return reply; });
}

void FakeLink::answerText(link::Query query, const std::string& text) {
    answer(query, textBytes(text));
}
void FakeLink::answerU32(link::Query query, std::uint32_t value) {
    answer(query, be32(value));
}
void FakeLink::answerU16(link::Query query, int value) {
    answer(query, be16(value));
}

void FakeLink::onQuery(link::Query query, QueryHandler handler) {
    std::lock_guard<std::mutex> lock(m_);
    queries_[link::code(query)] = std::move(handler);
}

void FakeLink::onCommand(link::Command command, CommandHandler handler) {
    std::lock_guard<std::mutex> lock(m_);
    commands_[link::code(command)] = std::move(handler);
}

void FakeLink::loseNext(link::Query query, int count) {
    std::lock_guard<std::mutex> lock(m_);
    // Sets the number of losses still to come rather than adding to it.
    lose_[link::code(query)] = count;
}

void FakeLink::silence(link::Query query) {
    std::lock_guard<std::mutex> lock(m_);
    queries_.erase(link::code(query));
}

void FakeLink::minimalNode(const std::string& version) {
    answerText(Query::SoftwareVersion, version);
    answer(Query::StatusBlock, Bytes(64, 0));
    answerText(Query::NetworkName, "NET1");
    answer(Query::NodeNumber, {5});
    answerU16(Query::Channel, 3);
    answerU16(Query::TransmitPower, 500);
    answerU32(Query::RetryLimit, 3);
    answerU32(Query::TransmitInterval, 60);
    answerU32(Query::AlarmDelay, 10);
    answer(Query::Connection, {});
    answer(Query::Route, {});
    answer(Query::RadioChannels, {64});
    answerU32(Query::Highway, 0x00085300);
    answerU32(Query::LowPowerReceiver, 0);
    answerU32(Query::PreTransmitOnTime, 0);
    answerU32(Query::NetworkFlags, 0);
    for (link::Query q : {link::Query::RouteCount, link::Query::ConnectionCount, link::Query::DialupCount,
                          link::Query::DialupNumberCount})
        answerU32(q, 0);
    // Node catalogue: one card with digital inputs.
    answer(Query::CardCount, {1});
    answerText(Query::CardName, "DIO");
    // Cards other than 1 get an empty reply, which is still an answer and not a timeout.
    onQuery(Query::IoElement, [](int a, int, int&) { return a == 1 ? Bytes{0, 'd', 1, 8} : Bytes{}; });
    answerText(Query::SerialNumber, "SN1");
    answerText(Query::ChannelLayout, "1-64");
}

void FakeLink::holdQuery(link::Query query) {
    std::lock_guard<std::mutex> lock(m_);
    // One code can be held at a time; a second call replaces the first.
    held_ = link::code(query);
    holding_ = true;
}

void FakeLink::release() {
    std::lock_guard<std::mutex> lock(m_);
    holding_ = false;
    cv_.notify_all();
}

bool FakeLink::waitHeld(link::Query query) {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(2), [&] { return isHeld_ && held_ == link::code(query); });
}

std::vector<FakeLink::Sent> FakeLink::sent() const {
    std::lock_guard<std::mutex> lock(m_);
    return sent_;
}

std::vector<FakeLink::Sent> FakeLink::sent(link::Command command) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.command == link::code(command)) out.push_back(s);
    return out;
}

std::vector<FakeLink::Asked> FakeLink::asked(link::Query query) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Asked> out;
    for (const Asked& q : asked_)
        if (q.command == link::code(query)) out.push_back(q);
    return out;
}

int FakeLink::queryCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return static_cast<int>(asked_.size());
}

// Counts the whole log, so commands sent before the call count too, and it may return at once.
bool FakeLink::waitSent(link::Command command, std::size_t count, int ms) const {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        return static_cast<std::size_t>(std::count_if(sent_.begin(), sent_.end(), [&](const Sent& s) {
                   return s.command == link::code(command);
               })) >= count;
    });
}

void FakeLink::unsolicited(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_);
    unsolicited_ = text;
}

int FakeLink::takeUnsolicitedMessage(char* out, int maxLength) {
    std::lock_guard<std::mutex> lock(m_);
    out[0] = 0;
    if (unsolicited_.empty()) return 0;
    // Up to maxLength characters are copied and the terminator follows them, so out needs room for
    // maxLength + 1 bytes.
    const std::string m = unsolicited_.substr(0, static_cast<std::size_t>(maxLength));
    std::copy(m.begin(), m.end(), out);
    out[m.size()] = 0;
    unsolicited_.clear();
    return 1;
}

} // namespace olk::test
