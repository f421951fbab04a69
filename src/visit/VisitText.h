#pragma once

#include <string>

#include "catalogue/NodeStaticData.h"

namespace olk::visit {

/// The node's identity for identity.txt: serial number, firmware, channels, channel layout, then
/// its cards with their inputs, outputs and labelled channels.
std::string identityText(const catalogue::NodeStaticData& data);

/// The local time now, "2026-12-25 14:05:09 +0000".
std::string localTimeText();

} // namespace olk::visit
