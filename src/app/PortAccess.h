#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/SerialPortDiscovery.h"
namespace olk::link {
class FrameObserver;
}

namespace olk::app {

/// How the frame reaches the serial ports: the list for its Port menu and the port worker.
struct PortAccess {
    /// The openable devices plus each of `extra` (saved port, --port) not already listed, and the
    /// ones that exist but were refused.
    std::function<platform::SerialPortScan(const std::vector<std::string>& extra)> discover;
    /// Hands the chosen device to the port worker; empty releases the port.
    std::function<void(const std::string& device)> requestPort;
    /// Why the requested port did not open (an errno; 0 when open or not known).
    std::function<int()> openError;
    /// Starts the port thread.
    std::function<void()> startPortThread;
    /// Shows every frame to `observer` from now on (null: to none); may be left empty.
    std::function<void(link::FrameObserver* observer)> observeFrames;

    /// The program's own: device discovery under /dev and the default port worker.
    static PortAccess system();
};

} // namespace olk::app
