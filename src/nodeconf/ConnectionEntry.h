#pragma once

#include <cstdint>

namespace olk::nodeconf {

/// One row of a node's connection table: 27 bytes, packed, the layout the file and the node link use.
struct __attribute__((packed)) ConnectionEntry {
    std::uint8_t flags = 0;
    std::uint8_t originNode = 0;
    std::uint8_t originCard = 0;
    std::uint8_t originChannel = 0;
    char originType = 0;
    std::uint8_t destNode = 0;
    std::uint8_t destCard = 0;
    std::uint8_t destChannel = 0;
    char destType = 0;
    std::uint8_t reserved[9] = {};
    std::uint32_t auxValue = 0;
    std::uint32_t threshold = 0;
    std::uint8_t mode = 0;

    bool operator==(const ConnectionEntry&) const = default;
};
static_assert(sizeof(ConnectionEntry) == 27);

// flags
inline constexpr std::uint8_t StateChange = 0x01;
inline constexpr std::uint8_t OnInterval = 0x02;
inline constexpr std::uint8_t Valid = 0x80;
// mode
inline constexpr std::uint8_t ModePulseRate = 64;
inline constexpr std::uint8_t ModePulseRateOffset = 65;

} // namespace olk::nodeconf
