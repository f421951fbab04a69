#pragma once

#include <string>

namespace olk::fleet {

/// What a fleet check found.
enum class FindingKind {
    Unreadable,         ///< the file cannot be read
    InvalidConfig,      ///< the file fails the editor's complete check
    DuplicateNode,      ///< two files give the same node number
    NetworkMismatch,    ///< a network name other than the rest of the set's
    ChannelMismatch,    ///< a radio channel other than the rest of the set's
    UnknownDestination, ///< a connection to a node that is not in the set
    UnknownRoute,       ///< a route to nodes none of which is in the set
    UnknownRepeater,    ///< a route through a repeater that is not in the set
    RoutingLoop,        ///< following the routes to a node comes back to a node already passed
    EmptyPage,          ///< an alert, dialup connection or route names an empty telephone or message page
};

/// One finding: the file, the field in the JSON form's names ("connections[2].destNode", entries
/// numbered from 1; empty for the file as a whole) and a message a person can act on.
struct FleetFinding {
    std::string file;
    std::string field;
    FindingKind kind = FindingKind::Unreadable;
    std::string message;

    bool operator==(const FleetFinding&) const = default;
};

/// The kind's short name, as `olkctl lint --json` gives it: "duplicate-node", ...
const char* findingKindName(FindingKind kind);

} // namespace olk::fleet
