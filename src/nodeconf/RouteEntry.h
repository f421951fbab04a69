#pragma once

#include <cstdint>

namespace olk::nodeconf {

/// A routing table entry: one 32-bit value (via, last node, destination node, metric + 1, LineRoute).
using RouteEntry = std::uint32_t;
static_assert(sizeof(RouteEntry) == 4);

inline constexpr RouteEntry LineRoute = 0x80000000u;

constexpr unsigned routeVia(RouteEntry e) {
    return e & 0xFFu;
}
constexpr unsigned routeLastNode(RouteEntry e) {
    return (e >> 8) & 0xFFu;
}
constexpr unsigned routeDestNode(RouteEntry e) {
    return (e >> 16) & 0xFFu;
}
constexpr unsigned routeMetric(RouteEntry e) {
    return (e >> 24) & 0x7Fu;
}
constexpr bool isLineRoute(RouteEntry e) {
    return (e & LineRoute) != 0;
}

} // namespace olk::nodeconf
