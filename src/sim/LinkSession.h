#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "link/Framing.h"
#include "sim/SimNode.h"

namespace olk::sim {

/// Scripted link faults, applied to the node's replies in the order they are made (the first reply is 1).
struct FaultOptions {
    int dropEvery = 0;    // 0: never; N: replies N, 2N, ... are not sent (the command still takes effect)
    int corruptEvery = 0; // 0: never; N: replies N, 2N, ... go out with a wrong check sum
    int silentAfter = -1; // -1: never; N: replies after the Nth are not sent
};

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
    std::uint64_t unsolicitedSent = 0;
    double firstRx = -1;
    double lastRx = -1;
    double firstTx = -1;
    double lastTx = -1;

    void received(std::size_t n, double now);
    void sent(std::size_t n, double firstByte, double lastByte);
    nlohmann::json toJson() const;
};

/// A stretch of one kind of traffic: reading a node's tables, or writing and committing them.
struct LinkPhase {
    enum class Kind { Upload, Download };
    Kind kind = Kind::Upload;
    double firstRx = -1; // first byte of the phase's first request
    double lastTx = -1;  // last byte of its last reply
    std::uint64_t requests = 0;
    nlohmann::json toJson() const;
};

/// Bytes in, frames out: picks request frames out of the received bytes, lets the node answer them and
/// applies the fault script. No I/O; the server moves the bytes and keeps the time.
class LinkSession {
public:
    using Bytes = std::vector<std::uint8_t>;

    LinkSession(SimNode& node, FaultOptions faults);

    /// Feeds one received byte; returns the encoded reply frame when the byte completed a request that the
    /// node answers and the fault script lets through.
    /// `now` is when the byte arrived (monotonic seconds); it dates the phases.
    std::optional<Bytes> pushByte(std::uint8_t b, double now = 0);
    /// An unsolicited message frame (first payload byte 14) carrying `text`, cut to fit one frame.
    static Bytes unsolicitedFrame(const std::string& text);
    /// Whether a request is partly received.
    bool receiving() const { return receiver_.state() != 0; }
    void resetReceiver() { receiver_.reset(); }

    /// Counters since the start, and since the last `resetCurrent`.
    LinkCounters total;
    LinkCounters current;
    void countReceived(std::size_t n, double now);
    void countSent(std::size_t n, double firstByte, double lastByte);
    void countUnsolicited();
    void resetCurrent() { current = LinkCounters{}; }
    /// Upload and download phases told apart by the requests (a phase starts at its first table request).
    const std::vector<LinkPhase>& phases() const { return phases_; }

    SimNode& node() { return node_; }

private:
    SimNode& node_;
    FaultOptions faults_;
    link::FrameReceiver receiver_;
    double frameStart_ = 0;
    std::vector<LinkPhase> phases_;
    bool replyInPhase_ = false;

    void notePhase(const std::uint8_t* payload, int n);
};

} // namespace olk::sim
