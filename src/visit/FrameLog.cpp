#include "visit/FrameLog.h"

#include <cstdio>

namespace olk::visit {

FrameLog::FrameLog() : start_(std::chrono::steady_clock::now()) {}

void FrameLog::frameSent(const std::uint8_t* payload, int length) {
    add(true, payload, length);
}

void FrameLog::frameReceived(const std::uint8_t* payload, int length) {
    add(false, payload, length);
}

void FrameLog::add(bool sent, const std::uint8_t* payload, int length) {
    Entry e;
    e.sent = sent;
    e.length = length;
    if (length > 0 && payload) e.bytes.assign(payload, payload + length);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(m_);
    // The reply to a request sent before the log began (a poll in flight) would stand alone:
    // the log starts with a request.
    if (!sent && entries_.empty()) return;
    e.at = now - start_;
    entries_.push_back(std::move(e));
}

void FrameLog::clear() {
    std::lock_guard<std::mutex> lock(m_);
    entries_.clear();
    start_ = std::chrono::steady_clock::now();
}

std::size_t FrameLog::frames() const {
    std::lock_guard<std::mutex> lock(m_);
    return entries_.size();
}

std::string FrameLog::text() const {
    std::lock_guard<std::mutex> lock(m_);
    std::string out;
    char buf[64];
    for (const Entry& e : entries_) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(e.at).count();
        // 1005000 microseconds print as +1.005000; the zero padding keeps the fraction's digits in
        // place.
        std::snprintf(buf, sizeof buf, "+%lld.%06lld %s", static_cast<long long>(us / 1000000),
                      static_cast<long long>(us % 1000000), e.sent ? "TX" : "RX");
        out += buf;
        if (e.length < 0) {
            std::snprintf(buf, sizeof buf, " (undecodable frame, code %d)", e.length);
            out += buf;
        }
        for (const std::uint8_t b : e.bytes) {
            std::snprintf(buf, sizeof buf, " %02X", b);
            out += buf;
        }
        out += '\n';
    }
    return out;
}

} // namespace olk::visit
