/*
 * Plays the node's side of the link from memory: a test scripts replies and statuses per command
 * code, the transfer code calls nipQuery and ncpCommand, and the test then reads back what was
 * asked and sent. One mutex guards the scripts, the logs and the hold state, and one condition
 * variable serves both held queries and waits for sent commands. Handlers are copied under the
 * mutex but run after it is dropped. Scripting a code again replaces its earlier handler, so
 * minimalNode goes first and a test's own replies after it.
 */
#include "FakeLink.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace olk::test {

FakeLink::Bytes be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Keeps the low 16 bits, high byte first: 500 becomes 01 F4, and -1 and 0xFFFF both become FF FF.
FakeLink::Bytes be16(int v) {
    return {std::uint8_t(v >> 8), std::uint8_t(v)};
}

FakeLink::Bytes textBytes(const std::string& text) {
    return FakeLink::Bytes(text.begin(), text.end());
}

int FakeLink::nipQuery(int command, int a, int b, std::uint8_t* out) {
    QueryHandler handler;
    {
        std::unique_lock<std::mutex> lock(m_);
        // Logged before the hold and the loss check, so asked() and queryCount() include queries
        // that then time out.
        asked_.push_back({command, a, b});
        if (holding_ && held_ == command) {
            isHeld_ = true;
            cv_.notify_all();
            // Waiting gives up the mutex, without which neither waitHeld() nor release() could get
            // in.
            cv_.wait(lock, [this] { return !holding_; });
            isHeld_ = false;
        }
        if (auto lost = lose_.find(command); lost != lose_.end() && lost->second > 0) {
            --lost->second;
            return link::LinkChannel::kQueryTimeout;
        }
        auto it = queries_.find(command);
        if (it == queries_.end()) return link::LinkChannel::kQueryTimeout;
        // The handler runs on a copy after the lock ends, because one that used this object would
        // otherwise deadlock on m_.
        handler = it->second;
    }
    int fail = 0;
    const Bytes reply = handler(a, b, fail);
    // A negative `fail` wins over any bytes returned with it; zero or a positive value is ignored.
    if (fail < 0) return fail;
    const std::size_t n = std::min<std::size_t>(reply.size(), kReplyBufferSize);
    if (n > 0) std::memcpy(out, reply.data(), n);
    return static_cast<int>(n);
}

int FakeLink::ncpCommand(int command, const std::uint8_t* data, int length, int) {
    CommandHandler handler;
    Bytes bytes(data, data + (length > 0 ? length : 0));
    {
        std::lock_guard<std::mutex> lock(m_);
        // Recorded before the status is known, so refused and unanswered commands show up in
        // sent(), one entry per attempt.
        sent_.push_back({command, bytes});
        cv_.notify_all();
        auto it = commands_.find(command);
        if (it == commands_.end()) return kStatusAccepted;
        handler = it->second;
    }
    return handler(bytes);
}

void FakeLink::answer(int command, Bytes reply) {
    onQuery(command, [reply](int, int, int&) { return reply; });
}

void FakeLink::answerText(int command, const std::string& text) {
    answer(command, textBytes(text));
}
void FakeLink::answerU32(int command, std::uint32_t value) {
    answer(command, be32(value));
}
void FakeLink::answerU16(int command, int value) {
    answer(command, be16(value));
}

void FakeLink::onQuery(int command, QueryHandler handler) {
    std::lock_guard<std::mutex> lock(m_);
    queries_[command] = std::move(handler);
}

void FakeLink::onCommand(int command, CommandHandler handler) {
    std::lock_guard<std::mutex> lock(m_);
    commands_[command] = std::move(handler);
}

void FakeLink::loseNext(int command, int count) {
    std::lock_guard<std::mutex> lock(m_);
    // Sets the count and does not add to what is left of an earlier one.
    lose_[command] = count;
}

void FakeLink::silence(int command) {
    std::lock_guard<std::mutex> lock(m_);
    queries_.erase(command);
}

void FakeLink::minimalNode(const std::string& version) {
    answerText(86, version);
    answer(88, Bytes(64, 0));
    answerText(77, "NET1");
    answer(68, {5});
    answerU16(67, 3);
    answerU16(73, 500);
    answerU32(89, 3);
    answerU32(87, 60);
    answerU32(90, 10);
    // An empty reply returns length 0, which the caller can tell from the timeout of an unscripted
    // code.
    answer(116, {});
    answer(117, {});
    answer(66, {64});
    answerU32(114, 0x00085300);
    answerU32(109, 0);
    answerU32(110, 0);
    answerU32(50, 0);
    for (int q : {51, 52, 53, 54})
        answerU32(q, 0);
    // Node catalogue: one card with digital inputs.
    answer(72, {1});
    answerText(78, "DIO");
    onQuery(99, [](int a, int, int&) { return a == 1 ? Bytes{0, 'd', 1, 8} : Bytes{}; });
    answerText(69, "SN1");
    answerText(75, "1-64");
}

void FakeLink::holdQuery(int command) {
    std::lock_guard<std::mutex> lock(m_);
    held_ = command;
    holding_ = true;
}

void FakeLink::release() {
    std::lock_guard<std::mutex> lock(m_);
    holding_ = false;
    cv_.notify_all();
}

bool FakeLink::waitHeld(int command) {
    std::unique_lock<std::mutex> lock(m_);
    // held_ is set before any query arrives, so isHeld_ is needed to know that one is really
    // waiting.
    return cv_.wait_for(lock, std::chrono::seconds(2), [&] { return isHeld_ && held_ == command; });
}

std::vector<FakeLink::Sent> FakeLink::sent() const {
    std::lock_guard<std::mutex> lock(m_);
    return sent_;
}

std::vector<FakeLink::Sent> FakeLink::sent(int command) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Sent> out;
    for (const Sent& s : sent_)
        if (s.command == command) out.push_back(s);
    return out;
}

std::vector<FakeLink::Asked> FakeLink::asked(int command) const {
    std::lock_guard<std::mutex> lock(m_);
    std::vector<Asked> out;
    for (const Asked& q : asked_)
        if (q.command == command) out.push_back(q);
    return out;
}

int FakeLink::queryCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return static_cast<int>(asked_.size());
}

bool FakeLink::waitSent(int command, std::size_t count, int ms) const {
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        // Counts the whole log, so commands sent before this call count too.
        return static_cast<std::size_t>(std::count_if(
                   sent_.begin(), sent_.end(), [&](const Sent& s) { return s.command == command; })) >= count;
    });
}

} // namespace olk::test
