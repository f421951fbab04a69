#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/Framing.h"
#include "sim/FaultOptions.h"
#include "sim/LinkCounters.h"
#include "sim/LinkPhase.h"
#include "sim/SimNode.h"

namespace olk::sim {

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
    /// Whether the node has gone silent (--silent-after): it then sends nothing at all.
    bool silent() const {
        return gone_ || unplugged_ ||
               (faults_.silentAfter >= 0 &&
                total.repliesMade >= static_cast<std::uint64_t>(faults_.silentAfter));
    }
    void resetReceiver() { receiver_.reset(); }
    /// The node taken off the line (silent, acting on nothing) or put back; put back, it starts
    /// afresh from its flash, as a node that lost its power does.
    void setUnplugged(bool unplugged);
    bool unplugged() const { return unplugged_; }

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
    std::uint64_t pushed_ = 0;            // bytes fed in since the start
    std::uint64_t pushedBeforeFrame_ = 0; // of those, the ones before the current frame began
    std::vector<LinkPhase> phases_;
    bool replyInPhase_ = false;

    std::uint64_t requests_ = 0;
    bool gone_ = false;
    bool unplugged_ = false;
    std::vector<int> queriesSeen_ = std::vector<int>(256, 0);
    std::vector<int> queriesHandled_ = std::vector<int>(256, 0);
    std::vector<int> commandsHandled_ = std::vector<int>(256, 0);

    void notePhase(const std::uint8_t* payload, int n);
    /// Whether the fault script loses this request on its way to the node.
    bool requestLost(const std::uint8_t* payload, int n);
    /// Whether the fault script loses the reply to this request, which the node has handled.
    bool replyLost(const std::uint8_t* payload, int n);
};

} // namespace olk::sim
