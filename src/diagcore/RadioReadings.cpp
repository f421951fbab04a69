/*
 * Turns radio measurements into CSV text: a status block through statusView into one line, or a
 * whole SignalHistory in one pass. radioCsvHeading and radioCsvLine are tied only by their column
 * order, so a column changed in one must change in the other.
 */
#include "diagcore/RadioReadings.h"

#include <cstdio>
#include <cstdlib>

#include "diagcore/RadioTest.h"

namespace olk::diagcore {

const char* testStateName(int testState) {
    switch (testState) {
    case kTestNetwork:
        return "network";
    case kTestLocalReceive:
        return "local RX";
    case kTestLocalTransmit:
        return "local TX";
    default:
        return "unknown";
    }
}

std::string radioCsvHeading() {
    return "time,seconds,signal_dbm,channel,frequency_mhz,power_mw,pll,carrier\n";
}

std::string radioCsvLine(std::string_view time, double seconds, const std::uint8_t* block) {
    const StatusView v = statusView(block);
    char buf[128];
    // The power text is zero-padded, so atoi turns "050" into 50.
    std::snprintf(buf, sizeof buf, ",%.3f,%d,%d,%s,%d,%d,%s\n", seconds, v.signalStrength, v.channel,
                  v.frequency.c_str(), std::atoi(v.power.c_str()), v.pll, testStateName(v.testState));
    return std::string(time) + buf;
}

std::string signalHistoryCsv(const SignalHistory& history) {
    std::string text = "seconds,signal_dbm\n";
    const auto& readings = history.readings();
    if (readings.empty()) return text;
    // Readings at 200.5 and 201.5 come out as 0.000 and 1.000.
    const double first = readings.front().seconds;
    char buf[64];
    for (const SignalHistory::Reading& r : readings) {
        if (r.gap)
            std::snprintf(buf, sizeof buf, "%.3f,\n", r.seconds - first);
        else
            std::snprintf(buf, sizeof buf, "%.3f,%d\n", r.seconds - first, r.dbm);
        text += buf;
    }
    return text;
}

} // namespace olk::diagcore
