#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/ProgramVersion.h"
#include "sim/LinkSession.h"
#include "sim/PtyServer.h"
#include "sim/SimNode.h"
#include "sim/SimOptions.h"
#include "sim/StateFile.h"

namespace {

// The handler does nothing but store to this flag, as little else is allowed inside a signal
// handler.
volatile std::sig_atomic_t gStop = 0;

volatile std::sig_atomic_t gUnplugs = 0;
volatile std::sig_atomic_t gSwaps = 0;

void onSignal(int) {
    gStop = 1;
}
void onUnplug(int) {
    gUnplugs = gUnplugs + 1;
}
void onSwap(int) {
    gSwaps = gSwaps + 1;
}

/// The serial number of the node that takes the place of one with `serial`.
std::string otherSerial(const std::string& serial) {
    const std::string suffix = "-B";
    if (serial.size() > suffix.size() &&
        serial.compare(serial.size() - suffix.size(), suffix.size(), suffix) == 0)
        return serial.substr(0, serial.size() - suffix.size());
    return serial + suffix;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// An existing state file wins over every other option here, even the node number and network name,
// so a restarted node comes back with what it had stored.
olk::sim::NodeTables startingTables(const olk::sim::SimOptions& o) {
    using olk::sim::StateFile;
    if (!o.statePath.empty() && fileExists(o.statePath)) return StateFile::read(o.statePath);
    olk::sim::NodeTables t;
    if (o.demo)
        t = olk::sim::NodeTables::demo();
    else if (!o.configJsonPath.empty())
        t = StateFile::read(o.configJsonPath);
    else
        t.networkName = "NET01";
    // A negative number leaves the tables' own number in place, while 0 is applied like any other.
    if (o.nodeNumber >= 0) t.nodeNumber = static_cast<std::uint16_t>(o.nodeNumber);
    if (!o.networkName.empty()) t.networkName = o.networkName;
    return t;
}

void writeStats(const std::string& path, const olk::sim::LinkSession& session, int flashWrites) {
    // The totals appear twice, as top-level keys and again under "total".
    nlohmann::json j = session.total.toJson();
    j["total"] = session.total.toJson();
    j["current"] = session.current.toJson();
    j["flash_writes"] = flashWrites;
    j["phases"] = nlohmann::json::array();
    for (const auto& phase : session.phases())
        j["phases"].push_back(phase.toJson());
    olk::sim::StateFile::writeAtomically(path, j.dump(2) + "\n");
}

} // namespace

int main(int argc, char** argv) {
    using namespace olk::sim;
    SimOptions options;
    const std::string err = SimOptions::parse(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!err.empty()) {
        std::cerr << "olknode-sim: " << err << "\n(see olknode-sim --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << SimOptions::helpText();
        return 0;
    }
    if (options.version) {
        std::cout << "olknode-sim " << olk::platform::kProgramVersion << "\n";
        return 0;
    }

    try {
        SimNode node(options.node, startingTables(options));
        LinkSession session(node, options.faults);
        if (!options.statePath.empty()) {
            node.setFlashListener([&](const NodeTables& flash) {
                try {
                    StateFile::write(options.statePath, flash);
                    return true;
                } catch (const std::exception& e) {
                    std::cerr << "olknode-sim: " << e.what() << "\n";
                    return false;
                }
            });
        }
        PtyServer server(session, {options.pace,
                                   options.effectiveTurnaroundMs(),
                                   options.delayMs,
                                   options.unsolicited,
                                   {options.jitterMs, options.burstMs}});
        const auto stats = [&] {
            if (options.statsPath.empty()) return;
            try {
                writeStats(options.statsPath, session, node.flashWrites());
            } catch (const std::exception& e) {
                std::cerr << "olknode-sim: " << e.what() << "\n";
            }
        };
        server.setAfterFlashWrite([&] {
            stats();
            if (options.statsResetOnCommit) session.resetCurrent();
        });

        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
        sa.sa_handler = onUnplug;
        sigaction(SIGUSR1, &sa, nullptr);
        sa.sa_handler = onSwap;
        sigaction(SIGUSR2, &sa, nullptr);
        int unplugsSeen = 0, swapsSeen = 0;
        server.setBetweenRequests([&] {
            if (gUnplugs != unplugsSeen) {
                unplugsSeen = gUnplugs;
                session.setUnplugged(!session.unplugged());
                std::cerr << "olknode-sim: node " << (session.unplugged() ? "unplugged" : "plugged in again")
                          << "\n";
            }
            if (gSwaps != swapsSeen) {
                swapsSeen = gSwaps;
                node.replaceWith(otherSerial(node.options().serialNumber));
                std::cerr << "olknode-sim: another node, serial number " << node.options().serialNumber
                          << "\n";
            }
        });
        std::signal(SIGPIPE, SIG_IGN);

        server.open(options.linkPath);
        std::cerr << "olknode-sim: node " << (node.working().nodeNumber & 0xFF) << " of network \""
                  << node.working().networkName << "\", firmware " << options.node.firmware << ", on "
                  << server.deviceName() << " (" << options.linkPath << ")\n";
        server.run(gStop);
        server.close();
        stats();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "olknode-sim: " << e.what() << "\n";
        return 1;
    }
}
