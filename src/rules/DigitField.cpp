/*
 * Reads a text of plain decimal digits into a 32-bit number and refuses signs and blanks.
 */
#include "rules/DigitField.h"

namespace olk::rules {

std::optional<std::uint32_t> readDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Clamping after each digit keeps the 64-bit product from overflowing, however long the
        // text.
        if (value > kDigitFieldSaturation) value = kDigitFieldSaturation;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace olk::rules
