#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "diagcore/SignalHistory.h"

namespace olk::diagcore {

/// The radio state as a word: "network", "local RX", "local TX" or "unknown".
const char* testStateName(int testState);

/// The heading of the radio test's CSV readings, one column per value the Test view shows.
std::string radioCsvHeading();
/// One status block as a CSV line: the wall-clock time text, seconds since the test began, signal
/// strength (dBm), channel, frequency (MHz), power (mW), PLL state and carrier (radio) state.
std::string radioCsvLine(std::string_view time, double seconds, const std::uint8_t* statusBlock);

/// The signal strength history as CSV ("seconds,signal_dbm"), seconds counted from the oldest
/// reading kept; a gap is a line with an empty strength, so that a plot does not join across it.
std::string signalHistoryCsv(const SignalHistory& history);

} // namespace olk::diagcore
