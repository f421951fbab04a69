#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "nodeconf/AlertEntry.h"
#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/DialupConnection.h"
#include "nodeconf/RouteEntry.h"

namespace olk::nodeconf {

inline constexpr int kMaxConnections = 192;
inline constexpr int kMaxRoutes = 256;
/// The highest channel a licensed radio may use.
inline constexpr int kMaxLicensedChannel = 4;
inline constexpr int kMaxAlerts = 32;
inline constexpr int kSmsNumberCount = 32;
// Leaves out the terminator: the arrays add one byte, so 32 characters take 33 bytes.
inline constexpr int kSmsNumberLength = 32;
inline constexpr int kSmsMessageCount = 32;
inline constexpr int kSmsMessageLength = 160;
inline constexpr int kDialupNumberCount = 32;
inline constexpr int kDialupNumberLength = 32;
inline constexpr int kMaxDialups = 128;

// interfaceFlags
inline constexpr std::uint32_t NoRadio = 1u << 0;
// Each flag has its own bit, so they combine: LeasedLine | Unlicensed is 2 + 8 = 10.
inline constexpr std::uint32_t LeasedLine = 1u << 1;
inline constexpr std::uint32_t NoModem = 1u << 2;
inline constexpr std::uint32_t Unlicensed = 1u << 3;

/// The whole configuration of one node: flat, fixed-size, no pointers; copied whole.
/// A value-initialised record (NodeConfig{}) is all zero.
struct NodeConfig {
    char highwayEncoding = 0;
    std::uint8_t highwayDataBits = 0;
    char highwayParity = 0;
    std::uint8_t highwayCheckParity = 0;
    char networkName[16] = {};
    std::uint32_t interfaceFlags = 0;
    // The zero default is not the mark for an absent value; the network field checks use -1 for
    // that, and checkNodeNumber rejects 0.
    std::int32_t nodeNumber = 0;
    std::int32_t channel = 0;
    std::int32_t transmitPower = 0;
    std::int32_t maxRetries = 0;
    std::int32_t transmitInterval = 0;
    std::int32_t alarmDelay = 0;
    std::int32_t preTransmitOnTime = 0;
    std::int32_t lowPowerReceiver = 0;
    std::int32_t connectionCount = 0;
    std::int32_t primaryRouteCount = 0;
    std::int32_t secondaryRouteCount = 0;
    std::int32_t alertCount = 0;
    std::int32_t lastSmsNumber = 0;
    std::int32_t lastSmsMessage = 0;
    std::int32_t smsMessageBytes = 0;
    ConnectionEntry connections[kMaxConnections] = {};
    RouteEntry primaryRoutes[kMaxRoutes] = {};
    RouteEntry secondaryRoutes[kMaxRoutes] = {};
    AlertEntry alerts[kMaxAlerts] = {};
    // Equality compares these arrays byte by byte, including what follows a terminator, so
    // leftovers of a longer text make two records differ.
    char smsNumbers[kSmsNumberCount][kSmsNumberLength + 1] = {};
    char smsMessages[kSmsMessageCount][kSmsMessageLength + 1] = {};
    std::int32_t lastDialupNumber = 0;
    char dialupNumbers[kDialupNumberCount][kDialupNumberLength + 1] = {};
    std::int32_t dialupCount = 0;
    DialupConnection dialups[kMaxDialups] = {};
    std::int32_t redialAttempts = 0;
    std::int32_t redialInterval = 0;
    std::int32_t licensed = 0;

    bool operator==(const NodeConfig&) const = default;
};
// A member that manages its own memory, such as std::string, stops the build here.
static_assert(std::is_trivially_copyable_v<NodeConfig>, "records cross threads and files as whole copies");

/// Length of a zero-terminated text in a fixed field; a field without terminator counts whole.
template <std::size_t N> std::size_t fieldLength(const char (&field)[N]) {
    std::size_t n = 0;
    // The bound is tested before the byte is read, so a full field of 161 bytes without terminator
    // gives 161.
    while (n < N && field[n] != 0)
        ++n;
    return n;
}

} // namespace olk::nodeconf
