#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "catalogue/NodeStaticData.h"
#include "cli/Command.h"
#include "cli/WaitingNotifier.h"
#include "link/FrameObserver.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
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

    /// For a run on several ports at once: `wait` hands each progress text (with its per cent, or
    /// -1) to `listener` instead of drawing it, and leaves interrupts to the caller, which stops
    /// every port together. Before `open`.
    void setProgressListener(std::function<void(const std::string& text, int percent)> listener) {
        listener_ = std::move(listener);
    }

    /// A forced stop: ends the transfer at once (a node that was answering still gets the one
    /// scheduler restore) and says what state the node is left in, from the last progress `word`
    /// of a send (`sending`) or a receive. The link is unusable afterwards.
    std::string stopAtOnce(std::uint32_t word, bool sending);

    link::LinkWorker& worker() { return worker_; }
    WaitingNotifier& notifier() { return notifier_; }
    link::PortWorker& port() { return port_; }
    /// The serial port given to open(), for the messages about it.
    const std::string& device() const { return device_; }

  private:
    std::string device_;
    link::PortWorker port_;
    link::NodeProtocol protocol_;
    WaitingNotifier notifier_;
    std::function<void(const std::string&, int)> listener_;
    // Last, so that its thread ends before the layers it uses go.
    link::LinkWorker worker_;
};

/// Reads the node's configuration; false with `failurePrefix` and the message on `err`.
bool receiveConfig(NodeSession& session, nodeconf::NodeConfig& config, std::ostream& err,
                   const char* failurePrefix = "");
/// Reads the node's catalogue; false and the reason (no newline) in `why`.
bool readIdentity(NodeSession& session, catalogue::NodeStaticData& data, std::string& why);
/// The online commands cannot guess the port: false with a usage message when --port is missing.
bool hasPort(const Invocation& call, std::string_view command, std::ostream& err);

} // namespace olk::cli
