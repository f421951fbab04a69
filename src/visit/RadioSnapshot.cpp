/*
 * Formats a status block as one row of a fixed-width table. diagcore::statusView() decodes the
 * block, and only the test state is turned into words here.
 */
#include "visit/RadioSnapshot.h"

#include <cstdio>

#include "diagcore/RadioTest.h"

namespace olk::visit {
namespace {

const char* stateText(int state) {
    switch (state) {
    case diagcore::kTestNetwork:
        return "network";
    case diagcore::kTestLocalReceive:
        return "local RX";
    case diagcore::kTestLocalTransmit:
        return "local TX";
    default:
        return "unknown";
    }
}

} // namespace

std::string radioSnapshotHeading() {
    return "Seconds  Signal (dBm)  State     Channel  Frequency (MHz)  Power (mW)  PLL\n";
}

std::string radioSnapshotLine(double seconds, const std::uint8_t* block) {
    const diagcore::StatusView v = diagcore::statusView(block);
    char buf[160];
    // The widths repeat those of the heading's columns, so change both together. snprintf cuts a
    // row beyond 159 characters, which would lose the newline.
    std::snprintf(buf, sizeof buf, "%7.3f  %12d  %-8s  %7s  %15s  %10s  %3d\n", seconds, v.signalStrength,
                  stateText(v.testState), v.channelText.c_str(), v.frequency.c_str(), v.power.c_str(), v.pll);
    return buf;
}

} // namespace olk::visit
