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
    nlohmann::json toJson() const;
};

} // namespace olk::sim
