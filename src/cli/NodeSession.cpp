#include "cli/NodeSession.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>
#include <unistd.h>

#include "cli/CommandReport.h"
#include "cli/InterruptGuard.h"
#include "cli/OnlineCommands.h"
#include "link/LinkProgress.h"
#include "link/TransferRecovery.h"
#include "platform/Clock.h"
#include "platform/PortOpenError.h"
#include "platform/Settings.h"

namespace olk::cli {
namespace {

using link::LinkWorker;

constexpr auto kPortOpenTimeout = std::chrono::milliseconds(2000);
// A node that answers is connected after its first status poll; a silent one costs a poll cycle
// of three query timeouts (2.4 s with the default 800 ms), so this allows more than a cycle.
constexpr auto kConnectTimeout = std::chrono::milliseconds(4000);
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
// The one scheduler restore of a forced stop waits about a second for its acknowledgement; this
// allows for the request in flight to end first.
constexpr auto kFinalRestoreLimit = std::chrono::milliseconds(1500);
// Every step of a transfer has its own timeout; this only guards against a worker that never ends.
constexpr auto kOperationLimit = std::chrono::minutes(30);
constexpr int kBarWidth = 30;
/// A non-terminal gets a line about a long wait this often.
constexpr std::int64_t kWaitLineEveryMs = 10000;

} // namespace

NodeSession::NodeSession(link::FrameObserver* observer) : protocol_(port_), worker_(protocol_) {
    port_.setFrameObserver(observer);
}

bool NodeSession::open(const std::string& device, std::ostream& err) {
    // The layers read their timeouts from the settings; make sure the defaults are there.
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
    device_ = device;
    std::error_code ec;
    if (device.empty() || !std::filesystem::exists(device, ec)) {
        err << "No serial port '" << device << "'\n";
        return false;
    }
    port_.requestPort(device);
    port_.start();
    const auto deadline = std::chrono::steady_clock::now() + kPortOpenTimeout;
    while (!port_.portOpen()) {
        if (InterruptGuard::interrupted()) {
            err << "Interrupted: nothing was asked of the node.\n";
            return false;
        }
        // A port held by another program may be let go; a missing permission or a file that
        // is not a terminal will not change by waiting.
        const int error = port_.openError();
        const bool final = error != 0 && error != EBUSY && error != ENOENT;
        if (final || std::chrono::steady_clock::now() > deadline) {
            err << "Unable to open serial port '" << device << "' (it may be in use)\n";
            if (error != 0) printFailure(err, device, platform::serialOpenExplanation(device, error));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!worker_.startLinkWorker()) {
        printFailure(err, device, "Unable to start the link worker");
        return false;
    }
    worker_.requestPolling(&notifier_, link::kStatusPollCycle);
    const auto connectDeadline = std::chrono::steady_clock::now() + kConnectTimeout;
    while (!worker_.isConnected()) {
        if (InterruptGuard::interrupted()) {
            err << "Interrupted: nothing was asked of the node.\n";
            return false;
        }
        if (std::chrono::steady_clock::now() > connectDeadline) {
            err << "No node answers on '" << device << "'\n";
            return false;
        }
        notifier_.take(link::kStatusPollCycle, std::chrono::milliseconds(50));
    }
    return true;
}

bool NodeSession::wait(int commandId, std::ostream& err, bool sending) {
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto deadline = std::chrono::steady_clock::now() + kOperationLimit;
    std::string lastShown;
    std::size_t drawn = 0;
    int interruptsSeen = 0;
    const auto endLine = [&] {
        if (drawn > 0) err << "\n";
        drawn = 0;
    };
    for (;;) {
        const bool done = notifier_.take(commandId, kProgressInterval);
        const std::uint32_t word = worker_.readProgress();
        const int interrupts = InterruptGuard::count();
        if (!listener_ && interrupts > interruptsSeen) {
            endLine();
            if (interruptsSeen == 0 && interrupts == 1) {
                worker_.requestStop();
                const auto phase = static_cast<link::ProgressPhase>(word >> 16);
                if (sending && (phase == link::ProgressPhase::Wipe || phase == link::ProgressPhase::Flash))
                    err << "Interrupted: finishing the flash commit first, so that the node's stored "
                           "configuration is complete (interrupt again to stop at once).\n";
                else
                    err << "Interrupted: stopping at the next exchange with the node (interrupt again to "
                           "stop at once).\n";
            } else {
                err << "Interrupted again: stopped at once. " << stopAtOnce(word, sending) << "\n"
                    << std::flush;
                std::_Exit(InterruptGuard::exitStatus());
            }
            interruptsSeen = interrupts;
        }
        std::string text = progressText(word);
        const std::int64_t now = platform::monotonicMs();
        const link::LinkChannel::Wait waiting = worker_.readWait();
        const std::string wait = link::describeWait(waiting, now);
        if (!text.empty() || !wait.empty()) {
            if (!wait.empty()) text += (text.empty() ? "" : ": ") + wait;
            if (listener_) {
                listener_(text, progressPercent(word));
            } else if (terminal) {
                const int percent = progressPercent(word);
                std::string bar(kBarWidth, ' ');
                if (percent >= 0)
                    bar.replace(0, static_cast<std::size_t>(percent * kBarWidth / 100),
                                static_cast<std::size_t>(percent * kBarWidth / 100), '#');
                const std::string line = "[" + bar + "] " + text;
                err << "\r" << line << std::string(drawn > line.size() ? drawn - line.size() : 0, ' ')
                    << std::flush;
                drawn = line.size();
            } else {
                // Plain lines: a new phase, every tenth of the way, and now and then during a long wait.
                const int percent = progressPercent(word);
                std::string key =
                    percent >= 0 ? text.substr(0, text.find(' ')) + std::to_string(percent / 10) : text;
                if (!wait.empty())
                    key = progressText(word) + "/" + std::to_string(static_cast<int>(waiting.kind)) + "/" +
                          std::to_string((now - waiting.sinceMs) / kWaitLineEveryMs);
                if (key != lastShown) {
                    err << text << "\n";
                    lastShown = key;
                }
            }
        }
        if (done) break;
        if (std::chrono::steady_clock::now() > deadline) {
            endLine();
            worker_.abortLink();
            printFailure(err, device_, "The node did not finish in time");
            return false;
        }
    }
    if (drawn > 0) err << "\r" << std::string(drawn, ' ') << "\r" << std::flush;
    return true;
}

std::string NodeSession::stopAtOnce(std::uint32_t word, bool sending) {
    // A node that was answering still gets the one scheduler restore; a silent one would only keep
    // the user waiting.
    const link::LinkChannel::Wait waited = worker_.readWait();
    const bool answering = waited.kind != link::LinkChannel::WaitKind::Answer ||
                           platform::monotonicMs() - waited.sinceMs < link::kLongWaitMs;
    link::LinkChannel::FinalRestore restore = link::LinkChannel::FinalRestore::None;
    if (answering)
        restore = worker_.abortLinkRestoringScheduler(kFinalRestoreLimit);
    else
        worker_.abortLink();
    return link::interruptedStateText(word, sending, restore);
}

/// Reads the node's configuration; false with `failurePrefix` and the message on `err`.
bool receiveConfig(NodeSession& session, nodeconf::NodeConfig& config, std::ostream& err,
                   const char* failurePrefix) {
    LinkWorker& worker = session.worker();
    const int request = worker.requestUpload(&session.notifier(), link::kUploadFinished);
    if (request < 0) {
        printFailure(err, session.device(), std::string(failurePrefix) + "Unable to start uploading");
        return false;
    }
    if (!session.wait(link::kUploadFinished, err)) return false;
    if (worker.takeUploadedConfig(config) != 1) {
        // A read-back stopped by the user is no failure of the send before it.
        if (InterruptGuard::interrupted()) failurePrefix = "";
        const std::string report = worker.report();
        printFailure(err, session.device(),
                     failurePrefix +
                         (report.empty() ? std::string("Unable to upload the configuration") : report));
        return false;
    }
    return true;
}

/// Reads the node's catalogue; false and the reason (no newline) in `why`.
bool readIdentity(NodeSession& session, catalogue::NodeStaticData& data, std::string& why) {
    LinkWorker& worker = session.worker();
    if (worker.requestIdentity(&session.notifier(), link::kIdentityFinished) < 0) {
        why = "Unable to read the node's identity: the link is busy";
        return false;
    }
    // A failed read ends without a notification; the state tells.
    const auto deadline = std::chrono::steady_clock::now() + kOperationLimit;
    while (!session.notifier().take(link::kIdentityFinished, std::chrono::milliseconds(50))) {
        if (InterruptGuard::interrupted()) {
            worker.requestStop();
            why = "Interrupted: the node's identity was not read";
            return false;
        }
        if (worker.identityState() == LinkWorker::kFailed) {
            why = identityFailureText(worker.identityResult());
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            why = "Unable to read the node's identity: the node did not finish in time";
            return false;
        }
    }
    if (worker.takeStaticData(data) == 1) return true;
    why = identityFailureText(worker.identityResult());
    return false;
}

bool hasPort(const Invocation& call, std::string_view command, std::ostream& err) {
    if (call.has("--port") && !call.value("--port").empty()) return true;
    err << "olkctl " << command << ": --port DEV is required\n";
    return false;
}

} // namespace olk::cli
