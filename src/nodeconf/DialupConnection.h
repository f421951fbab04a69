#pragma once

#include <cstdint>

namespace olk::nodeconf {

/// A dialup connection: 20 bytes, little-endian fields in memory.
struct __attribute__((packed)) DialupConnection {
    std::uint32_t dialFlags = 0;
    std::uint16_t dialThreshold = 0;
    std::uint16_t dialInterval = 0;
    std::uint16_t dialPulseRate = 0;
    char dialOriginType = 0;
    std::uint8_t dialOriginCard = 0;
    std::uint8_t dialOriginChannel = 0;
    char dialDestType = 0;
    std::uint8_t dialDestCard = 0;
    std::uint8_t dialDestChannel = 0;
    std::uint8_t dialNumber = 0;
    std::uint8_t dialDestNode = 0;
    std::uint8_t reserved[2] = {}; // bytes 18..19: the record is 20 bytes on the wire and in the file

    bool operator==(const DialupConnection&) const = default;
};
static_assert(sizeof(DialupConnection) == 20);

// dialFlags
inline constexpr std::uint32_t Secondary = 1u << 0;
inline constexpr std::uint32_t OnStateChange = 1u << 1;
inline constexpr std::uint32_t InPercent = 1u << 2;
inline constexpr std::uint32_t PulseRate = 1u << 3;
inline constexpr std::uint32_t Offset4mA = 1u << 4;
inline constexpr std::uint32_t DialValid = 1u << 31;

} // namespace olk::nodeconf
