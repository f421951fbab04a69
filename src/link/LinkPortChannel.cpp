#include "link/LinkPortChannel.h"

#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"

namespace olk::link {

int LinkPortChannel::nipQuery(int command, int a, int b, std::uint8_t* out) {
    return protocol_.nipQuery(command, a, b, out);
}

int LinkPortChannel::ncpCommand(int command, const std::uint8_t* data, int length, int waitUnits) {
    return protocol_.ncpCommand(command, data, length, waitUnits);
}

int LinkPortChannel::flashCommand(int command, const std::uint8_t* data, int length, int failureLimit) {
    return protocol_.flashCommand(command, data, length, failureLimit);
}

LinkWorker& defaultLinkWorker() {
    // Made after the default protocol and port worker, so it is destroyed (and its thread joined)
    // before them when the process ends: the thread never talks to a port worker that is gone.
    static LinkPortChannel channel(defaultNodeProtocol());
    static LinkWorker worker(channel);
    return worker;
}

bool startLinkWorker() {
    return defaultLinkWorker().startLinkWorker();
}

} // namespace olk::link
