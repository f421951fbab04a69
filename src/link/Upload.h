#pragma once

#include <string>

#include "nodeconf/NodeConfig.h"

namespace olk::link {

class LinkChannel;
class LinkProgress;

inline constexpr const char* kTableSizesVersion = "2.03.0041";
inline constexpr const char* kSchedulerVersion = "2.08.0050";

/// Reads the connected node's whole configuration into `config` (filled from scratch).
/// Returns 0 with `report` empty, or -1000 with the one failure message in `report`.
/// Link worker thread only.
int uploadConfig(LinkChannel& link, nodeconf::NodeConfig& config, std::string& report,
                 LinkProgress& progress);

} // namespace olk::link
