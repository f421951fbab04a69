#pragma once

#include <optional>
#include <string>

#include "nodeconf/RouteEntry.h"
#include "nodeconf/RoutingList.h"

namespace olk::rules {

/// The Routing page's entry fields as Add reads them.
struct RouteFields {
    std::string destination; // 8014
    std::string repeater;    // 8016
    bool telephone = false;  // 6016 chosen instead of Repeater Node
    bool leasedLine = false; // Leased Line Modem checked on the Network page
    int numberPage = 1;      // page shown in the dialup telephone numbers
};

/// The outcome of Add: the build's code (0, -1, -2, -5, -6, -10, -12, -51) and the list's (0 or -51).
struct RouteAddResult {
    int buildCode = 0;
    int listCode = 0;

    bool added() const { return buildCode == 0 && listCode == 0; }
};

/// Add: builds the entry from the fields and appends it to the list (selected). A full table (256 rows)
/// refuses the row as the list does a bad position.
RouteAddResult addRoute(const RouteFields& fields, nodeconf::RoutingList& list);
/// "Error %d %d on parsing Routing Instruction", and on a second line what is wrong in words.
std::string routeErrorText(const RouteAddResult& result);

/// What a row pick writes back: the destination, and either the telephone number page (a telephone route)
/// or the repeater. Nothing (both fields emptied) for a range of destinations.
struct RoutePick {
    int destination = 0;
    bool telephone = false;
    int value = 0; // repeater node, or the telephone number page brought into 1..32
};
std::optional<RoutePick> routeRowPick(nodeconf::RouteEntry entry);

} // namespace olk::rules
