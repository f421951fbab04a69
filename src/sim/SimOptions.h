#pragma once

#include <string>
#include <vector>

#include "sim/LinkSession.h"
#include "sim/NodeOptions.h"

namespace olk::sim {

/// Everything the olknode-sim command line sets.
struct SimOptions {
    std::string linkPath;
    std::string statePath;
    std::string configJsonPath;
    std::string statsPath;
    bool demo = false;
    bool help = false;
    bool version = false;
    int nodeNumber = -1;     // -1: keep the starting configuration's
    std::string networkName; // empty: keep the starting configuration's
    NodeOptions node;
    FaultOptions faults;
    bool pace = false;
    int turnaroundMs = -1; // -1: 2 with pacing, 0 without
    int delayMs = 0;
    int jitterMs = 0; // each sent byte handed over up to this late, at random
    int burstMs = 0;  // sent bytes handed over together on this period
    bool statsResetOnCommit = false;
    bool unsolicited = false;

    int effectiveTurnaroundMs() const { return turnaroundMs >= 0 ? turnaroundMs : (pace ? 2 : 0); }

    /// Parses argv (without the program name). Returns an empty text on success, else what was wrong.
    static std::string parse(const std::vector<std::string>& args, SimOptions& out);
    static std::string helpText();
};

} // namespace olk::sim
