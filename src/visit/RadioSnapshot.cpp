#include "visit/RadioSnapshot.h"

#include <cstdio>

#include "diagcore/RadioReadings.h"
#include "diagcore/RadioTest.h"

namespace olk::visit {

std::string radioSnapshotHeading() {
    return "Seconds  Signal (dBm)  State     Channel  Frequency (MHz)  Power (mW)  PLL\n";
}

std::string radioSnapshotLine(double seconds, const std::uint8_t* block) {
    const diagcore::StatusView v = diagcore::statusView(block);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%7.3f  %12d  %-8s  %7s  %15s  %10s  %3d\n", seconds, v.signalStrength,
                  diagcore::testStateName(v.testState), v.channelText.c_str(), v.frequency.c_str(),
                  v.power.c_str(), v.pll);
    return buf;
}

} // namespace olk::visit
