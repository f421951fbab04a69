#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/Command.h"
#include "cli/WaitingNotifier.h"
#include "link/FrameObserver.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "link/NodeStaticData.h"
#include "link/PortWorker.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// The port worker, the protocol layers and the link worker for one command, as the GUI runs them.
/// Used from the command's thread only.
class NodeSession {
  public:
    /// `observer`, when given, sees every frame; it must outlive the session.
    explicit NodeSession(link::FrameObserver* observer = nullptr);

    /// Opens the port, starts the link worker and waits until the node answers a status poll;
    /// false with the reason on `err`.
    bool open(const std::string& device, std::ostream& err);
    /// Waits for the operation's notification, drawing the progress word (and what a long wait
    /// waits for) on `err` meanwhile. Interrupts (see InterruptGuard) stop the transfer: the first
    /// politely, a second at once, ending the process with what state the node is left in.
    /// `sending`: the operation is a download.
    bool wait(int commandId, std::ostream& err, bool sending = false);

    link::LinkWorker& worker() { return worker_; }
    WaitingNotifier& notifier() { return notifier_; }
    link::PortWorker& port() { return port_; }

  private:
    link::PortWorker port_;
    link::NodeProtocol protocol_;
    WaitingNotifier notifier_;
    // Last, so that its thread ends before the layers it uses go.
    link::LinkWorker worker_;
};

/// Reads the node's configuration; false with `failurePrefix` and the message on `err`.
bool receiveConfig(NodeSession& session, nodeconf::NodeConfig& config, std::ostream& err,
                   const char* failurePrefix = "");
/// Reads the node's catalogue; false and the reason (no newline) in `why`.
bool readIdentity(NodeSession& session, link::NodeStaticData& data, std::string& why);
/// The online commands cannot guess the port: false with a usage message when --port is missing.
bool hasPort(const Invocation& call, std::string_view command, std::ostream& err);

} // namespace olk::cli
