/*
 * Holds the traffic totals of a link; received and sent keep the byte counts and times, while the
 * other counters are plain fields for the owner to raise.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace olk::sim {

/// Traffic counters; times are monotonic seconds, -1 until the first such byte.
struct LinkCounters {
    std::uint64_t bytesReceived = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t framesReceived = 0;
    std::uint64_t badFrames = 0;
    std::uint64_t repliesMade = 0;
    std::uint64_t repliesSent = 0;
    std::uint64_t repliesDropped = 0;
    std::uint64_t repliesCorrupted = 0;
    std::uint64_t requestsLost = 0;
    std::uint64_t unsolicitedSent = 0;
    // A negative value marks "not yet", so the clock passed in must not give negative times.
    double firstRx = -1;
    double lastRx = -1;
    double firstTx = -1;
    double lastTx = -1;

    void received(std::size_t n, double now);
    void sent(std::size_t n, double firstByte, double lastByte);
    nlohmann::json toJson() const;
};

} // namespace olk::sim
