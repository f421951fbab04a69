/*
 * Reads firmware versions from text and compares them as numbers.
 */
#include "sim/FirmwareVersion.h"

#include <cstdio>

namespace olk::sim {

std::optional<FirmwareVersion> FirmwareVersion::parse(const std::string& text) {
    FirmwareVersion v;
    // %d reads decimal despite leading zeros, so "0050" gives 50.
    if (std::sscanf(text.c_str(), "%d.%d.%d", &v.major, &v.minor, &v.build) != 3) return std::nullopt;
    // %d also accepts a minus sign.
    if (v.major < 0 || v.minor < 0 || v.build < 0) return std::nullopt;
    return v;
}

bool FirmwareVersion::atLeast(const FirmwareVersion& other) const {
    return *this >= other;
}

} // namespace olk::sim
