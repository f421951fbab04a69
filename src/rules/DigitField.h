#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace olk::rules {

/// The largest value a digit field reads as: a longer run of digits stays here instead of wrapping
/// around into a value that looks valid, so every range check refuses it.
inline constexpr std::uint32_t kDigitFieldSaturation = 0xFFFFFFFFu;

/// A field of decimal digits only, read saturating at kDigitFieldSaturation; nothing when the text is
/// empty or holds anything but the digits 0-9.
std::optional<std::uint32_t> readDigits(std::string_view text);

} // namespace olk::rules
