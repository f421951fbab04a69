#pragma once

#include <cstdint>
#include <string>

namespace olk::visit {

/// One line of a radio test snapshot from a status block: the time into the snapshot, signal
/// strength, radio state, channel, frequency, transmit power and PLL state, as the radio test
/// shows them.
std::string radioSnapshotLine(double seconds, const std::uint8_t* statusBlock);

/// The heading above the lines.
std::string radioSnapshotHeading();

} // namespace olk::visit
