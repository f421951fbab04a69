#pragma once

#include "catalogue/NodeStaticData.h"

namespace olk::link {

class LinkChannel;

/// Fills `data` from the node over `link`: labels, card names, the module catalogue, firmware,
/// serial number, channel layout and radio channels. 0, or the failing step's negative result with
/// `data` cleared.
int readStaticData(LinkChannel& link, catalogue::NodeStaticData& data);

} // namespace olk::link
