/*
 * Binds the port functions to the serial port scan and the process-wide port worker, so the frame
 * depends only on a set of replaceable functions.
 */
#include "app/PortAccess.h"

#include "link/PortWorker.h"
#include "platform/SerialPortDiscovery.h"

namespace olk::app {

PortAccess PortAccess::system() {
    PortAccess access;
    access.discover = [](const std::vector<std::string>& extra) { return platform::scanSerialPorts(extra); };
    access.requestPort = [](const std::string& device) { link::requestPort(device); };
    access.openError = [] { return link::defaultPortWorker().openError(); };
    access.startPortThread = [] { link::startPortWorker(); };
    // Passes on a bare pointer, so callers withdraw their observer with null.
    access.observeFrames = [](link::FrameObserver* observer) {
        link::defaultPortWorker().setFrameObserver(observer);
    };
    return access;
}

} // namespace olk::app
