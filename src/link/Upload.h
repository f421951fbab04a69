#pragma once

#include <string>
#include <vector>

#include "link/DownloadPlan.h"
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

/// The read-back after a send of only `parts`: reads those parts, the table sizes, and every table
/// whose size is not the one `config` holds, into `config`, which holds what the node had before
/// the send and keeps the rest. `features` holds what the node has and is updated with what the
/// reads find out. Returns as uploadConfig. Link worker thread only.
int uploadParts(LinkChannel& link, const DownloadPlan& parts, nodeconf::NodeConfig& config,
                std::string& report, LinkProgress& progress, nodeconf::NodeFeatures& features);

/// One line for each optional part that a successful receive took as missing because the node did
/// not answer its probe even when asked again ("The node did not answer the dialup probe: it is
/// taken as having no Dialup Connections"); none when the node has every part.
std::vector<std::string> silenceNotices(const nodeconf::NodeFeatures& features);

} // namespace olk::link
