#pragma once

#include <chrono>
#include <cstdint>

namespace olk::platform {

/// Milliseconds on the monotonic clock; only differences mean anything.
inline std::int64_t monotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace olk::platform
