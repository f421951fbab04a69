#pragma once

#include "nodeconf/RouteEntry.h"

namespace olk::nodeconf {

inline constexpr int RouteRadio = 1;
inline constexpr int RouteTelephone = 2;
inline constexpr int RouteLeasedLine = 3;
/// routeVia of a radio route that the node marked as failed.
inline constexpr unsigned kFailedRouteVia = 255;

/// 1 radio, 2 telephone (LineRoute with a number page), 3 leased line (LineRoute, via 0).
int routeKind(RouteEntry entry);

/// A radio route to node `destNode` (0..254, 0 any) through repeater `via` (0 direct, 1..254,
/// 255 failed). Returns 0, -1 for the destination or -2 for the repeater out of range (entry then 0).
int makeRadioRoute(RouteEntry& entry, int destNode, int via);
/// A modem route: `numberPage` 1..255 a dialup telephone number page, 0 the leased line.
int makeLineRoute(RouteEntry& entry, int destNode, int numberPage);

/// Metric as the node meant it (routeMetric - 1), -1 when the entry carries none.
int routeMetricValue(RouteEntry entry);
bool isFailedRoute(RouteEntry entry);

} // namespace olk::nodeconf
