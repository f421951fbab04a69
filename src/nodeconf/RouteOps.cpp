/*
 * Classifies packed route entries and builds new ones. makeLineRoute relies on makeRadioRoute for
 * both range checks and packing, then adds the LineRoute bit.
 */
#include "nodeconf/RouteOps.h"

namespace olk::nodeconf {

int routeKind(RouteEntry entry) {
    if (!isLineRoute(entry)) return RouteRadio;
    return routeVia(entry) != 0 ? RouteTelephone : RouteLeasedLine;
}

int makeRadioRoute(RouteEntry& entry, int destNode, int via) {
    entry = 0;
    if (destNode < 0 || destNode > 254) return -1;
    if (via < 0 || via > 255) return -2;
    const auto d = static_cast<RouteEntry>(destNode);
    // The destination fills both node bytes, so the entry covers one node: destination 5 through 2
    // becomes 0x00050502, without a metric.
    entry = (d << 16) | (d << 8) | static_cast<RouteEntry>(via);
    return 0;
}

int makeLineRoute(RouteEntry& entry, int destNode, int numberPage) {
    const int rc = makeRadioRoute(entry, destNode, numberPage);
    if (rc == 0) entry |= LineRoute;
    return rc;
}

int routeMetricValue(RouteEntry entry) {
    return static_cast<int>(routeMetric(entry)) - 1;
}

bool isFailedRoute(RouteEntry entry) {
    return !isLineRoute(entry) && routeVia(entry) == kFailedRouteVia;
}

} // namespace olk::nodeconf
