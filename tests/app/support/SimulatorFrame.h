#pragma once

#include <string>

#include "app/PortAccess.h"
#include "link/LinkWorker.h"

namespace olk::test {

/// The program's port and link workers, started once per process as olkmgr does.
link::LinkWorker& startedWorker();

/// Settings for a frame on the simulator, written before the workers first read them: the simulated
/// node answers within milliseconds, so a short wait for a reply lets a silent node be noticed in
/// seconds instead of half a minute.
void writeSimulatorSettings();

/// Port access that lists only the simulator's `linkPath` and reaches it through the real port worker.
app::PortAccess simulatorPorts(const std::string& linkPath);

} // namespace olk::test
