/*
 * Brings a node to the configuration in a file by sending what differs, then checks the result by
 * reading the node back. runApply checks the file and opens the session; applyToNode receives,
 * compares, plans, sends, reads back and compares again, and returns an exit status at whichever
 * stage ends the run. The session's worker keeps the result of each transfer for the next step, so
 * the order of the calls matters. The summary's failure text is renewed as the work advances, so
 * that an early return leaves one that fits the stage reached.
 */
#include "cli/ApplyCommand.h"

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "cli/FleetTransfer.h"
#include "cli/InterruptGuard.h"
#include "cli/NodeSession.h"
#include "cli/OnlineCommands.h"
#include "link/Download.h"
#include "link/DownloadPlan.h"
#include "link/LinkWorker.h"
#include "link/Upload.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/ErrorCode.h"

namespace olk::cli {

namespace {

using link::LinkWorker;

// An interrupt outranks the failure it may have caused, so the caller sees the guard's exit status
// and not the general one.
int interruptedOr(int status) {
    return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : status;
}

/// What the node would have to change to hold `target`, from the node's values to the file's, with
/// the allowances of a read-back (the highway 'C' a node with a modem keeps, the parts it lacks).
std::vector<nodeconf::ConfigDifference> changesFor(const nodeconf::NodeConfig& node,
                                                   const nodeconf::NodeConfig& target,
                                                   const nodeconf::NodeFeatures& features) {
    nodeconf::CompareOptions options;
    options.ignoreDerivedFields = true;
    options.ignoreAuxValue = true;
    // The target is first turned into what this node could give back. Compared with the plain
    // file, the node would show differences that no send could remove.
    return nodeconf::compareConfigs(node, nodeconf::expectedReadBack(target, node, features), options);
}

std::string changeCount(int n) {
    return n == 1 ? "1 change" : std::to_string(n) + " changes";
}

/// Whether one of `changes` is on `page`.
bool anyOnPage(const std::vector<nodeconf::ConfigDifference>& changes, nodeconf::ConfigPage page) {
    for (const nodeconf::ConfigDifference& d : changes)
        if (d.page == page) return true;
    return false;
}

int runApply(const Invocation& call, std::ostream& out, std::ostream& err) {
    // This comes before the port check and before the argument is read as a file, since the form
    // for several ports may name a folder.
    if (isSeveralPortsApply(call)) return runApplySeveral(call, out, err);
    if (!hasPort(call, "apply", err)) return kExitUsage;
    const std::string& path = call.args[0];
    // Both are needed later: target is what gets sent, while loaded tells whether the file itself
    // holds highway values.
    nodeconf::NodeConfig loaded{};
    nodeconf::NodeConfig target{};
    std::string message;
    if (!readConfigToSend(path, loaded, target, message)) {
        printFailure(err, path, message);
        return kExitFailure;
    }
    // Made before the session and so destroyed after it: the guard is still in force while the
    // session closes.
    const InterruptGuard interrupts;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return interruptedOr(kExitFailure);
    ApplyOptions options;
    options.dryRun = call.has("--dry-run");
    options.full = call.has("--full");
    options.quiet = call.has(kQuietOption);
    options.name = path;
    options.fileHoldsHighway = nodeconf::holdsHighwayValues(loaded);
    return applyToNode(session, target, options, out, err);
}

} // namespace

// The session must already be open. Success is returned in three cases: nothing needed sending, a
// dry run was asked for, or the read-back matched. A send that worked but could not be verified
// counts as a failure.
int applyToNode(NodeSession& session, const nodeconf::NodeConfig& target, const ApplyOptions& options,
                std::ostream& out, std::ostream& err) {
    LinkWorker& worker = session.worker();
    SummaryLine summary(options.quiet, err);
    const std::string node = connectedNodeText(worker);
    const std::string what = node + " on " + session.device();
    // The text for exits that set none of their own, such as a failed receive or a download that
    // does not start.
    summary.failure("Applying " + options.name + " to " + what + " failed");
    nodeconf::NodeConfig held{};
    if (!receiveConfig(session, held, err)) return interruptedOr(kExitFailure);
    // The interrupt may come when the receive has already succeeded. Up to here the node has only
    // been read, so the message can say that nothing was sent.
    if (InterruptGuard::interrupted()) {
        err << "Interrupted: nothing was sent.\n";
        summary.failure("Applying " + options.name + " to " + what + " was interrupted; nothing was sent");
        return InterruptGuard::exitStatus();
    }
    // The comparison, the plan and the highway check below all use this one answer about which
    // parts the node has.
    const nodeconf::NodeFeatures features = worker.uploadedFeatures();
    for (const std::string& line : link::silenceNotices(features))
        err << session.device() << ": " << line << "\n";
    // The changes are for the reader and leave out derived fields and aux values; the plan is what
    // would be sent. Either can be empty while the other is not, so both must be empty before the
    // node counts as holding the file.
    const std::vector<nodeconf::ConfigDifference> changes = changesFor(held, target, features);
    const link::DownloadPlan plan = link::planDownload(held, target, features);
    if (changes.empty() && plan.empty() && !options.full) {
        // A node silent to the highway query reads as one without a highway, which the file's
        // values would then seem to match: nothing says the node holds them.
        if (!features.highway && options.fileHoldsHighway) {
            printFailure(err, options.name, kHighwayNotSentText);
            summary.failure("Nothing sent to " + what + ", but it may not hold the highway settings of " +
                            options.name);
            return kExitFailure;
        }
        out << "No changes: the node holds this configuration.\n";
        summary.success("Nothing to apply: " + what + " holds " + options.name);
        return kExitSuccess;
    }
    if (changes.empty())
        out << "No field differs from the node's configuration.\n";
    else
        out << "Changes to the node's configuration:\n" << nodeconf::formatDifferencesByPage(changes);
    if (options.full)
        out << "To send: the whole configuration.\n";
    else
        out << "To send: " << changeCount(plan.count()) << " (" << link::planPartNames(plan) << ").\n";
    // The field comparison takes the connections in the list's order and leaves out their aux
    // values; the node keeps both, so its table can differ where no field was shown.
    if (!options.full && plan.sends(link::PlanPart::Connections) &&
        !anyOnPage(changes, nodeconf::ConfigPage::Connections))
        out << "Connections: no field differs, but the node holds its entries in another order or with "
               "other aux values; the table is sent whole.\n";
    // Placed after the changes and the plan are printed and before the first request that writes
    // to the node.
    if (options.dryRun) {
        out << "Dry run: nothing was sent.\n";
        summary.success("Compared " + options.name + " with " + what + " (dry run, nothing sent)");
        return kExitSuccess;
    }

    // The worker gets the complete target either way; the kind tells it whether to send all of it
    // or only the differences.
    const auto kind = options.full ? LinkWorker::SendKind::Whole : LinkWorker::SendKind::Changes;
    // A negative answer means the download did not start, so there is no end to wait for.
    if (worker.requestDownload(target, &session.notifier(), link::kDownloadFinished, kind) < 0) {
        printFailure(err, session.device(), "Unable to start downloading");
        return kExitFailure;
    }
    if (!session.wait(link::kDownloadFinished, err, true)) return kExitFailure;
    const int result = worker.downloadResult();
    // The end of the wait says only that the worker has finished, not how, so both the state and
    // the result are checked.
    if (worker.downloadState() != LinkWorker::kSucceeded || result < 0) {
        printFailure(err, session.device(), transferFailureText(result, worker.report()));
        if (InterruptGuard::interrupted())
            summary.failure("Applying " + options.name + " to " + what + " was interrupted");
        return interruptedOr(kExitFailure);
    }
    // Sending and committing are separate results: with CommitToFlashOnDownload at 0 a send
    // succeeds without reaching the flash. The messages from here on follow this flag.
    const link::DownloadOutcome outcome = worker.downloadOutcome();
    out << link::sendOutcomeText(outcome) << "\n";
    const std::string sent = outcome.committed ? "Sent and committed " : "Sent (not committed to flash) ";
    // The node has now been written to, so a run that stops before the read-back must say what was
    // sent and not just that applying failed.
    summary.failure(sent + options.name + " to " + what + ", but it was not read back");
    // The send was complete before this check, so the interrupt costs only the verification. The
    // message says how far the configuration got, and the guard's status is returned although the
    // transfer worked.
    if (InterruptGuard::interrupted()) {
        err << (outcome.committed
                    ? "Interrupted: the configuration was sent and committed to the node's flash; it was "
                      "not read back.\n"
                    : "Interrupted: the configuration was sent but not committed to the node's flash "
                      "(CommitToFlashOnDownload is 0); it was not read back.\n");
        return InterruptGuard::exitStatus();
    }

    // A part the node was taken not to have was not sent; where the file holds values for it the
    // node does not hold the file, whatever it gives back.
    const nodeconf::NodeFeatures sentParts = worker.sentFeatures();
    const bool partNotSent = !sentParts.highway && options.fileHoldsHighway;
    // Reported at once, but the read-back still goes on so that the parts that were sent get
    // checked. Whatever it finds, the exit status will be a failure.
    if (partNotSent) printFailure(err, options.name, kHighwayNotSentText);
    summary.failure(sent + options.name + " to " + what + ", but the read-back failed");
    nodeconf::NodeConfig received{};
    if (worker.requestReadBack(&session.notifier(), link::kUploadFinished) < 0) {
        printFailure(err, session.device(), "Unable to start uploading");
        return kExitFailure;
    }
    if (!session.wait(link::kUploadFinished, err)) return kExitFailure;
    // Only 1 means that a configuration was handed over; with anything else, received must not be
    // compared.
    if (worker.takeUploadedConfig(received) != 1) {
        const std::string report = worker.report();
        const std::string prefix =
            InterruptGuard::interrupted()
                ? ""
                : (outcome.committed
                       ? "The configuration was sent and committed, but reading it back failed:\n"
                       : "The configuration was sent but not committed to the node's flash "
                         "(CommitToFlashOnDownload is 0), and reading it back failed:\n");
        // An empty report is replaced by a general text, so the reader is never left with the
        // prefix alone.
        printFailure(err, session.device(),
                     prefix + (report.empty() ? std::string("Unable to upload the configuration") : report));
        return interruptedOr(kExitFailure);
    }
    for (const std::string& line : link::silenceNotices(worker.uploadedFeatures()))
        err << session.device() << ": " << line << "\n";
    // What was not sent is compared as not held: a node that kept its own values there differs.
    const std::vector<nodeconf::ConfigDifference> differences = nodeconf::compareReadBack(
        nodeconf::withUnsentPartsAsNotHeld(target, sentParts), received, worker.uploadedFeatures());
    // No difference here means only that the sent parts match. This case has to come before the
    // next one, which would report the whole file as verified and return success.
    if (differences.empty() && partNotSent) {
        out << "Not verified: the node holds what was sent, but not all of the file was sent.\n";
        summary.failure(sent + options.name + " to " + what + ", but not all of it");
        return kExitFailure;
    }
    // Without a commit the match is proved for the node's working memory only. That changes the
    // wording, but the exit status is still success.
    if (differences.empty()) {
        out << (outcome.committed ? "Verified: the node holds the sent configuration."
                                  : link::kVerifiedInWorkingMemoryText)
            << "\n";
        summary.success((outcome.committed ? "Applied, committed and verified " : "Applied and verified ") +
                        options.name + " on " + what + (outcome.committed ? "" : ", not committed to flash"));
        return kExitSuccess;
    }
    // What the node holds is not what it was sent: the next send must not build on it.
    worker.endBase();
    summary.failure(sent + options.name + " to " + what + ", but the node holds another configuration");
    out << "The node's configuration differs from the one sent:\n";
    for (const nodeconf::ConfigDifference& d : differences)
        out << nodeconf::formatDifference(d) << "\n";
    return kExitFailure;
}

// runApply looks up --port, --dry-run and --full by the same text as in this table, so a name
// changed here must be changed there too. Both forms of the command share the one handler, which
// tells them apart itself.
Command applyCommand() {
    return {"apply",
            "apply FILE --port DEV [--dry-run] [--full] [--quiet] | apply DIR --port DEV... [--all-ports]",
            "send only what differs from a node's configuration, commit and verify it",
            "Checks FILE as verify does; receives the configuration of the node on DEV and prints what\n"
            "would change, grouped by page as diff --by-page does, and what would be sent: each changed\n"
            "value on its own, each changed table whole. Then sends only that, has the node commit its\n"
            "whole configuration to flash as a full send does, and reads back what was sent. A node\n"
            "that is not the one received from (another serial number) gets the whole configuration.\n"
            "Exit status 0 when the node holds FILE afterwards (or nothing needed changing), 1\n"
            "otherwise; interrupts as for send. A summary line on standard error ends it (--quiet\n"
            "leaves it out).\n"
            "\n"
            "Given a folder (or several ports, or --all-ports), matches the node on each port to the\n"
            "folder's file of its network name and node number as send does, prints the plan, and\n"
            "applies every matched file at once; with --dry-run each port's changes are printed and\n"
            "nothing is sent.",
            {{"--port", "", "DEV", "the serial port of the node (again for more ports)"},
             {"--all-ports", "", "", "every port that can be opened"},
             {"--by-id", "", "DIR", "with --all-ports: the folder of stable port names"},
             {"--dry-run", "", "", "print what would change and stop"},
             {"--full", "", "", "send the whole configuration, as send does"},
             {"--quiet", "", "", "no summary line at the end"}},
            1,
            1,
            &runApply};
}

} // namespace olk::cli
