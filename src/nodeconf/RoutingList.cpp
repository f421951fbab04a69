/*
 * Keeps packed route entries as list rows: the item data holds the entry, and the row text is
 * built from it once, on insertion. Counting, removing and reading back work from the item data,
 * so the text format can change without affecting them.
 */
#include "nodeconf/RoutingList.h"

#include <string>

#include "nodeconf/RouteOps.h"

namespace olk::nodeconf {

std::string RoutingList::formatRow(RouteEntry e) {
    const unsigned dest = routeDestNode(e);
    const unsigned last = routeLastNode(e);
    const unsigned via = routeVia(e);
    std::string text = "\t";
    text += dest == 0 ? std::string("\t[Any]\t") : "\t" + std::to_string(dest) + "\t";
    // Both branches emit four tabs, as the routing and metric columns below also do, so later
    // columns stay aligned. Destination 5 with last node 9 gives "\t..\t\t9\t".
    text += dest != 0 && last != dest ? "\t..\t\t" + std::to_string(last) + "\t" : std::string("\t\t\t\t");
    if (!isLineRoute(e)) {
        if (via == 0)
            text += "\t\t\t[Direct]\t";
        else if (via == 255)
            text += "\t\t\t[FAIL]\t";
        else
            text += "\t\t!N\t" + std::to_string(via) + "\t";
    } else {
        text += via != 0 ? "\t\t!T\t" + std::to_string(via) + "\t" : std::string("\t\t!E\t\t");
    }
    text +=
        routeMetric(e) != 0 ? "\t\t\t" + std::to_string(routeMetric(e) - 1) + "\t" : std::string("\t\t\t\t");
    return text;
}

int RoutingList::addRoute(RouteEntry entry, int position) {
    if (position == -1) position = count();
    // A position equal to the count appends: with three rows, 0 to 3 are accepted, 4 and -2 are
    // refused.
    if (position < 0 || position > count()) return -51;
    Row row;
    row.text = formatRow(entry);
    row.itemData = entry;
    insertRow(position, std::move(row));
    select(position);
    return 0;
}

int RoutingList::routeAt(int index, RouteEntry& entry) const {
    if (index < 0) return -1;
    if (index >= count()) return -2;
    entry = row(index).itemData;
    return 0;
}

int RoutingList::countRoutes(int kind) const {
    int n = 0;
    for (int i = 0; i < count(); ++i)
        if (kind == 0 || routeKind(row(i).itemData) == kind) ++n;
    return n;
}

int RoutingList::removeRoutes(int kind) {
    int removed = 0;
    // Runs backwards because erasing a row shifts those after it, which have already been checked.
    for (int i = count() - 1; i >= 0; --i) {
        if (kind == 0 || routeKind(row(i).itemData) == kind) {
            rows_.erase(rows_.begin() + i);
            ++removed;
        }
    }
    // The rows were erased directly from rows_, so touch() is called once for the whole batch.
    if (removed) touch();
    return removed;
}

void RoutingList::removeSelected() {
    eraseRowKeepingPlace(selectedIndex());
}

bool RoutingList::selectedRoute(RouteEntry& entry) const {
    if (selectedCount() != 1) return false;
    return routeAt(selectedIndex(), entry) == 0;
}

bool RoutingList::hasMetric() const {
    for (int i = 0; i < count(); ++i)
        if (routeMetric(row(i).itemData) != 0) return true;
    return false;
}

} // namespace olk::nodeconf
