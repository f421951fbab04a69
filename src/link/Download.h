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

inline constexpr const char* kSendStoppedText =
    "Sending to the Node was stopped before its flash was written.\nThe node's stored configuration is "
    "unchanged, but it may run with part of the new one until it restarts: send the configuration again.";

/// Sends `config` (as the editor collected it) to the connected node and commits it to flash.
/// Returns 0 with `report` empty; -1000 with the message in `report`; or another negative code
/// (an ErrorCode with its own text, -9902..-9904, or a failed link step's result). A failure that
/// leaves more to say than the code (the stored configuration incomplete, the scheduler not
/// restored) is -1000 with the code's text and that in `report`. `progress` may ask it to stop.
/// Link worker thread only.
int downloadConfig(LinkChannel& link, const nodeconf::NodeConfig& config, std::string& report,
                   LinkProgress& progress);

} // namespace olk::link
