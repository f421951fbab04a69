/*
 * Updates the byte totals and times of a link and writes all counters out as JSON.
 */
#include "sim/LinkCounters.h"

#include <nlohmann/json.hpp>

namespace olk::sim {

// An empty read returns early, so it cannot set a time without a byte.
void LinkCounters::received(std::size_t n, double now) {
    if (n == 0) return;
    bytesReceived += n;
    if (firstRx < 0) firstRx = now;
    lastRx = now;
}

void LinkCounters::sent(std::size_t n, double firstByte, double lastByte) {
    if (n == 0) return;
    bytesSent += n;
    // Set by the first call only, while lastTx moves with each one.
    if (firstTx < 0) firstTx = firstByte;
    lastTx = lastByte;
}

// wire_seconds runs from the first byte received to the last sent: 10.0 and 12.5 give 2.5. It is 0
// while either is missing.
nlohmann::json LinkCounters::toJson() const {
    return {{"bytes_received", bytesReceived},
            {"bytes_sent", bytesSent},
            {"frames_received", framesReceived},
            {"bad_frames", badFrames},
            {"replies_made", repliesMade},
            {"replies_sent", repliesSent},
            {"replies_dropped", repliesDropped},
            {"replies_corrupted", repliesCorrupted},
            {"requests_lost", requestsLost},
            {"unsolicited_sent", unsolicitedSent},
            {"first_rx", firstRx},
            {"last_rx", lastRx},
            {"first_tx", firstTx},
            {"last_tx", lastTx},
            {"wire_seconds", firstRx >= 0 && lastTx >= firstRx ? lastTx - firstRx : 0.0}};
}

} // namespace olk::sim
