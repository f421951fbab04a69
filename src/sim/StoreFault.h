#pragma once

#include <cstdint>
#include <string>

#include "sim/NodeTables.h"

namespace olk::sim {

/// A node that acknowledges a value and keeps another: what a read-back after a send must catch.
enum class StoreFault {
    None,
    Power,     ///< the transmit power is kept one milliwatt lower
    Threshold, ///< every connection is kept with its threshold one higher
    Name,      ///< the network name is kept with its last letter changed
};

/// "power", "threshold" or "name"; false for any other text.
bool parseStoreFault(const std::string& text, StoreFault& fault);

/// Changes what an accepted command `code` (with its data) just stored in `tables`.
void applyStoreFault(StoreFault fault, std::uint8_t code, const std::uint8_t* data, int n,
                     NodeTables& tables);

} // namespace olk::sim
