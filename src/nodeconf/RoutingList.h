#pragma once

#include <string>

#include "nodeconf/ListModel.h"
#include "nodeconf/RouteEntry.h"

namespace olk::nodeconf {

/// One routing table as the Routing page lists it: the RouteEntry is the row's item data and the
/// text is built from it. Rows stay in the order in which they were added.
class RoutingList : public ListModel {
  public:
    /// Inserts the row at `position` (-1 = at the end) and selects it. 0, or -51 for a position
    /// outside the list.
    int addRoute(RouteEntry entry, int position = -1);
    /// 0, or -1 (index negative), -2 (index not below the count).
    int routeAt(int index, RouteEntry& entry) const;
    /// Rows whose routeKind is `kind`; 0 counts every row.
    int countRoutes(int kind) const;
    /// Removes the rows that countRoutes(kind) counts; returns how many went.
    int removeRoutes(int kind);
    /// Deletes the selected row (nothing without a selection).
    void removeSelected();
    /// The selected entry when exactly one row is selected.
    bool selectedRoute(RouteEntry& entry) const;
    /// True when any row carries a metric: the view then shows its metric column.
    bool hasMetric() const;
    void clear() { clearRows(); }

    /// The row text: tab-separated columns of destination, range end, routing and metric; a
    /// field starting with '!' names an icon (!N repeater, !T telephone, !E leased line).
    static std::string formatRow(RouteEntry entry);
};

} // namespace olk::nodeconf
