#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace olk::sim {

/// A stretch of one kind of traffic: reading a node's tables, or writing and committing them.
struct LinkPhase {
    enum class Kind { Upload, Download };
    Kind kind = Kind::Upload;
    double firstRx = -1; // first byte of the phase's first request
    double lastTx = -1;  // last byte of its last reply
    std::uint64_t requests = 0;
    std::uint64_t bytes = 0;   // received and sent, first request to last reply
    std::uint64_t replies = 0; // replies sent in that time
    // The totals when the phase began (bytes and replies before it).
    std::uint64_t bytesAtStart = 0;
    std::uint64_t repliesAtStart = 0;
    nlohmann::json toJson() const;
};

} // namespace olk::sim
