/*
 * Holds one SMS alert in a fixed 24-byte layout that is copied to and from the wire as a block, so
 * field order and widths must stay.
 */
#pragma once

#include <cstdint>

namespace olk::nodeconf {

/// An SMS alert: 24 bytes, 16-bit fields little-endian in memory.
struct __attribute__((packed)) AlertEntry {
    char pointType = 0;
    std::uint8_t pointCard = 0;
    std::uint8_t pointChannel = 0;
    std::uint8_t condition = 0;
    // 0xFFFF means none, so the zero default reads as an amount of 0.
    std::uint16_t limit = 0;
    std::uint16_t hysteresis = 0;
    std::uint16_t reserved1[2] = {};
    std::uint8_t unit = 0;
    std::uint8_t messagePage = 0;
    std::uint8_t numberPage = 0;
    std::uint8_t reserved2[9] = {};

    bool operator==(const AlertEntry&) const = default;
};
static_assert(sizeof(AlertEntry) == 24);

} // namespace olk::nodeconf
