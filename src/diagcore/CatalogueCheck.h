#pragma once

#include <string>

#include "catalogue/NodeStaticData.h"

namespace olk::diagcore {

/// Why the connected node's catalogue has no such endpoint, or empty when it has it. `letter` is
/// the type letter as the link gets it (lower case an input, upper case an output); the channels
/// `first` to `last` must all be on one element of that card. `shown` names the endpoint as typed.
std::string catalogueRefusal(const catalogue::NodeStaticData& data, const std::string& shown, char letter,
                             int card, int first, int last);

} // namespace olk::diagcore
