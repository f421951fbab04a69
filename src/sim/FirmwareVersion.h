#pragma once

#include <optional>
#include <string>

namespace olk::sim {

/// A node firmware version "major.minor.build" compared numerically, so 2.10.0001 is newer than 2.08.0050.
struct FirmwareVersion {
    int major = 0;
    int minor = 0;
    int build = 0;

    /// Reads the leading "%d.%d.%d" of a version text such as "2.03.0041" or "2.08.0050/XYZ".
    static std::optional<FirmwareVersion> parse(const std::string& text);

    bool atLeast(const FirmwareVersion& other) const;
    auto operator<=>(const FirmwareVersion&) const = default;
};

// Firmware releases that brought features the node side must honour.
inline constexpr FirmwareVersion kEmptyValuesVersion{2, 3, 0};
inline constexpr FirmwareVersion kTableSizesVersion{2, 3, 41};
inline constexpr FirmwareVersion kSchedulerVersion{2, 8, 50};

} // namespace olk::sim
