/*
 * Writes one traffic phase out as JSON, with its duration worked out from its two times.
 */
#include "sim/LinkPhase.h"

#include <nlohmann/json.hpp>

namespace olk::sim {

// A phase still without a reply has lastTx at -1, and its wire_seconds is 0.
nlohmann::json LinkPhase::toJson() const {
    return {{"kind", kind == Kind::Upload ? "upload" : "download"},
            {"first_rx", firstRx},
            {"last_tx", lastTx},
            {"requests", requests},
            {"bytes", bytes},
            {"replies", replies},
            {"bytes_before", bytesAtStart},
            {"replies_before", repliesAtStart},
            {"wire_seconds", lastTx >= firstRx ? lastTx - firstRx : 0.0}};
}

} // namespace olk::sim
