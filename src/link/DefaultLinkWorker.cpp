#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"

namespace olk::link {

LinkWorker& defaultLinkWorker() {
    // Made after the default protocol and port worker, so it is destroyed (and its thread joined)
    // before them when the process ends: the thread never talks to a port worker that is gone.
    static LinkWorker worker(defaultNodeProtocol());
    return worker;
}

bool startLinkWorker() {
    return defaultLinkWorker().startLinkWorker();
}

} // namespace olk::link
