#pragma once

#include <string>

#include "nodeconf/NodeConfig.h"
#include "nodeconf/NodeFeatures.h"

namespace olk::link {

class LinkChannel;
class LinkProgress;

inline constexpr const char* kTableSizesVersion = "2.03.0041";
inline constexpr const char* kSchedulerVersion = "2.08.0050";

inline constexpr const char* kReceiveStoppedText = "Receiving from the Node was stopped.";

/// Reads the connected node's whole configuration into `config` (filled from scratch).
/// Returns 0 with `report` empty, or -1000 with the one failure message in `report` (also when
/// `progress` asked it to stop). `features` (optional) says what the node has.
/// Link worker thread only.
int uploadConfig(LinkChannel& link, nodeconf::NodeConfig& config, std::string& report, LinkProgress& progress,
                 nodeconf::NodeFeatures* features = nullptr);

} // namespace olk::link
