/*
 * Connects a frame to a simulated node through the real port and link workers. A test writes the
 * settings first, then starts the workers, then builds the port access.
 */
#include "support/SimulatorFrame.h"

#include <gtest/gtest.h>

#include "link/PortWorker.h"
#include "platform/Settings.h"

namespace olk::test {

namespace {
constexpr int kQueryTimeoutMs = 250;
} // namespace

link::LinkWorker& startedWorker() {
    // Initialised on the first call only; later calls reuse the result, so a failed start fails
    // each caller's expectation.
    static const bool started = link::initPortWorker() && link::startLinkWorker();
    EXPECT_TRUE(started);
    return link::defaultLinkWorker();
}

void writeSimulatorSettings() {
    platform::writeSetting("NIPQueryTimeout(ms)", std::to_string(kQueryTimeoutMs));
    platform::writeDefaultSettings();
}

app::PortAccess simulatorPorts(const std::string& linkPath) {
    app::PortAccess ports;
    ports.discover = [linkPath](const std::vector<std::string>&) {
        return platform::SerialPortScan{{{linkPath, linkPath, 0}}, {}};
    };
    ports.requestPort = [](const std::string& device) { link::requestPort(device); };
    ports.startPortThread = [] { link::startPortWorker(); };
    return ports;
}

} // namespace olk::test
