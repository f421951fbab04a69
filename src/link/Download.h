#pragma once

#include <string>

#include "nodeconf/NodeConfig.h"

namespace olk::link {

class LinkChannel;
class LinkProgress;

inline constexpr const char* kEmptyValuesVersion = "2.03.0000";
inline constexpr const char* kNetworkFlagsVersion = "2.03.0041";
/// Routing entries per table that the download's numbering can tell apart (primary j + 1,
/// secondary j + 129).
inline constexpr int kMaxRoutesSent = 128;

/// Sends `config` (as the editor collected it) to the connected node and commits it to flash.
/// Returns 0 with `report` empty; -1000 with the message in `report`; or another negative code
/// (an ErrorCode with its own text, -9902..-9904, or a failed link step's result).
/// Link worker thread only.
int downloadConfig(LinkChannel& link, const nodeconf::NodeConfig& config, std::string& report,
                   LinkProgress& progress);

} // namespace olk::link
