/*
 * Runs the commands that talk to a node over a serial port: reading its configuration, sending
 * one, showing its identity and monitoring an endpoint. The command line and files are checked
 * first; then an InterruptGuard is set up, a NodeSession is opened and the work is requested from
 * the session's LinkWorker, whose notification is awaited before its result is read. sendToNode
 * holds the transfer part of a send and needs a session that is already open. An interrupt that
 * stops the work decides the exit status in place of plain failure.
 */
#include "cli/OnlineCommands.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "catalogue/ModuleTree.h"
#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "cli/FleetTransfer.h"
#include "cli/InterruptGuard.h"
#include "cli/MonitorRecords.h"
#include "cli/NodeSession.h"
#include "diagcore/CatalogueCheck.h"
#include "diagcore/MonitorReading.h"
#include "link/Download.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/NodeCodes.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/ErrorCode.h"
#include "platform/Clock.h"
#include "platform/PortOpenError.h"
#include "platform/Settings.h"

namespace olk::cli {

namespace {

using diagcore::MonitorRange;
using diagcore::MonitorScale;
using diagcore::MonitorText;
using link::LinkWorker;

/// The exit status after an interrupt, else `status`.
int interruptedOr(int status) {
    // An open or a read cut short by an interrupt returns false just as a failed one does; asking
    // the guard here keeps the two apart in the exit status.
    return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : status;
}

// How soon a wait for the next reading notices an interrupt.
constexpr auto kInterruptCheck = std::chrono::milliseconds(50);

// Settles everything that depends on the command line before the port is opened, so a wrong option
// costs no traffic. The summary holds a failure text from the moment the node is known and is
// changed to success just before a good return, so an early return in between leaves the failure
// wording in place.
int runReceive(const Invocation& call, std::ostream& out, std::ostream& err) {
    // Asked first, because the form for several ports may come with --all-ports and no --port,
    // which hasPort would refuse.
    if (isSeveralPortsReceive(call)) return runReceiveSeveral(call, out, err);
    if (!hasPort(call, "receive", err)) return kExitUsage;
    const std::string path = call.value("--output");
    if (path.empty()) {
        err << "olkctl receive: -o FILE is required\n";
        return kExitUsage;
    }
    const bool toStandardOutput = path == kStandardOutputName;
    // --json counts for standard output alone; for a file the extension decides. `-o -` gives
    // .olc, `-o - --json` gives JSON, and `-o a.json` gives JSON with or without the option.
    const ConfigFormat format =
        toStandardOutput ? (call.has("--json") ? ConfigFormat::Json : ConfigFormat::Olc) : formatOfPath(path);
    if (format == ConfigFormat::Unknown) {
        err << "olkctl receive: cannot tell the format of '" << path << "' (use .olc or .json)\n";
        return kExitUsage;
    }
    // A file that cannot be written is found out before the node is asked for anything.
    std::string message;
    if (!toStandardOutput && !checkOutputFile(path, message)) {
        printFailure(err, path, message);
        return kExitFailure;
    }
    SummaryLine summary(call.has(kQuietOption), err);
    // Declared before the session and so destroyed after it: the guard is in place from before the
    // port is opened until the session has been torn down.
    const InterruptGuard interrupts;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return interruptedOr(kExitFailure);
    LinkWorker& worker = session.worker();
    const std::string node = connectedNodeText(worker);
    summary.failure("Receiving from " + node + " on " + session.device() + " failed");
    nodeconf::NodeConfig config{};
    if (!receiveConfig(session, config, err)) {
        // receiveConfig has already put its message on `err`, so just the status and the summary's
        // wording are left to settle.
        if (!InterruptGuard::interrupted()) return kExitFailure;
        summary.failure("Receiving from " + node + " on " + session.device() + " was interrupted");
        return InterruptGuard::exitStatus();
    }
    if (InterruptGuard::interrupted()) {
        // It finished before it reached a point where it could stop: nothing is lost by keeping it.
        err << "Interrupted, but the configuration had been received.\n";
    }
    // Names the parts taken as missing because the node kept silent, so that their absence from
    // the result is not read as the node's own answer.
    for (const std::string& line : link::silenceNotices(worker.uploadedFeatures()))
        err << session.device() << ": " << line << "\n";
    if (toStandardOutput) {
        const std::string text = configText(config, format);
        // Without this test a record that does not fit .olc would give empty output and a success
        // status.
        if (text.empty()) {
            printFailure(err, "olkctl receive", "an .olc file cannot hold this configuration");
            return kExitFailure;
        }
        out << text << std::flush;
        // The flush before this brings a write error into the stream state, so a failed write
        // keeps the failure summary.
        if (!out) return kExitFailure;
        summary.success("Received the configuration of " + node + " on " + session.device() +
                        " onto standard output");
        return kExitSuccess;
    }
    if (!writeConfigFile(path, config, message)) {
        printFailure(err, path, message);
        return kExitFailure;
    }
    summary.success("Received the configuration of " + node + " on " + session.device() + " into " + path);
    return kExitSuccess;
}

// Reads and checks the file before the port is opened, so an unusable file ends the command
// without any traffic. From the open session on, sendToNode does the work and chooses the exit
// status.
int runSend(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (isSeveralPortsSend(call)) return runSendSeveral(call, out, err);
    if (!hasPort(call, "send", err)) return kExitUsage;
    const std::string& path = call.args[0];
    // Two records of one file: `config` is what goes to the node, while `loaded` is asked later
    // whether the file held values that were not sent.
    nodeconf::NodeConfig loaded{};
    nodeconf::NodeConfig config{};
    std::string message;
    if (!readConfigToSend(path, loaded, config, message)) {
        printFailure(err, path, message);
        return kExitFailure;
    }

    SummaryLine summary(call.has(kQuietOption), err);
    const InterruptGuard interrupts;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return interruptedOr(kExitFailure);
    // The last field says whether to read back, hence the negation: --no-readback makes it false.
    return sendToNode(session, {path, loaded, config, !call.has("--no-readback")}, summary, out, err);
}

// Prints an item before its children, two spaces further in per level, so an item at depth 2
// starts after four spaces. The recursion ends at an item without children, where the loop has
// nothing to go through.
void printTree(const std::vector<catalogue::ModuleTreeItem>& items, int depth, std::ostream& out) {
    for (const catalogue::ModuleTreeItem& item : items) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << item.label << "\n";
        printTree(item.children, depth + 1, out);
    }
}

// Builds the same tree as printTree, as nested arrays. The ordered type keeps the keys in the
// order they are set here. `type`, `card` and the channel key appear for groups and endpoints
// alone, so a reader of the output must treat them as optional.
nlohmann::ordered_json treeJson(const std::vector<catalogue::ModuleTreeItem>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const catalogue::ModuleTreeItem& item : items) {
        nlohmann::ordered_json node;
        node["label"] = item.label;
        if (catalogue::isModuleGroup(item.data) || catalogue::isModuleEndpoint(item.data)) {
            node["type"] = std::string(1, catalogue::moduleLetter(item.data));
            node["card"] = catalogue::moduleCard(item.data);
            // The value goes under `channels` for a group and `channel` for an endpoint, so that a
            // reader can tell the two meanings apart.
            node[catalogue::isModuleGroup(item.data) ? "channels" : "channel"] =
                catalogue::moduleChannel(item.data);
        }
        // An item without children gets no `children` key rather than an empty array.
        if (!item.children.empty()) node["children"] = treeJson(item.children);
        list.push_back(std::move(node));
    }
    return list;
}

// Both output forms are made from one catalogue and one tree, so they show the same data. A failed
// identity read ends this command, whereas runMonitor carries on without it.
int runIdentity(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "identity", err)) return kExitUsage;
    const InterruptGuard interrupts;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return interruptedOr(kExitFailure);
    catalogue::NodeStaticData data;
    std::string why;
    if (!readIdentity(session, data, why)) {
        printFailure(err, session.device(), why);
        return interruptedOr(kExitFailure);
    }
    const auto tree = catalogue::buildModuleTree(data, catalogue::kModuleFilterAll);
    if (call.has("--json")) {
        nlohmann::ordered_json j;
        j["serialNumber"] = data.serialNumber;
        j["firmwareVersion"] = data.firmwareVersion;
        j["channels"] = data.channels;
        j["channelLayout"] = data.channelLayout;
        j["cards"] = treeJson(tree);
        out << j.dump(2) << "\n";
        return kExitSuccess;
    }
    out << "Serial number: " << data.serialNumber << "\n";
    out << "Firmware: " << data.firmwareVersion << "\n";
    out << "Channels: " << data.channels << "\n";
    out << "Channel layout: " << data.channelLayout << "\n";
    printTree(tree, 0, out);
    return kExitSuccess;
}

// The match is exact and case-sensitive: `V` is accepted, `v` is not. Without a match `scale` is
// left untouched and the caller reports a usage error.
bool parseScale(const std::string& text, MonitorScale& scale) {
    static const std::pair<const char*, MonitorScale> scales[] = {{"mA", MonitorScale::MilliAmps},
                                                                  {"V", MonitorScale::Volts},
                                                                  {"%", MonitorScale::Percent},
                                                                  {"raw", MonitorScale::Raw}};
    for (const auto& [name, value] : scales) {
        if (text == name) {
            scale = value;
            return true;
        }
    }
    return false;
}

// Checks the command line, opens the session, reads the identity for labels and for checking the
// endpoint, then prints one record per usable reading. The loop ends after `count` readings, on an
// interrupt, or when a reading fails to come in time and no lost port explains it.
int runMonitor(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "monitor", err)) return kExitUsage;
    MonitorScale scale = MonitorScale::Volts;
    if (call.has("--scale") && !parseScale(call.value("--scale"), scale)) {
        err << "olkctl monitor: --scale takes mA, V, % or raw\n";
        return kExitUsage;
    }
    // Stays at -1 for no limit, which the loop recognises by the sign. A given count therefore has
    // to be 1 or more.
    long count = -1;
    if (call.has("--count")) {
        const std::string text = call.value("--count");
        char* end = nullptr;
        count = std::strtol(text.c_str(), &end, 10);
        // `end` must have reached the end of the text: for `5x` it stops at the x, so that is
        // refused instead of being read as 5. `0` and `-3` are read completely but fail the lower
        // bound.
        if (text.empty() || *end != 0 || count < 1) {
            err << "olkctl monitor: --count takes a number of readings, 1 or more\n";
            return kExitUsage;
        }
    }
    if (call.has("--csv") && call.has("--json")) {
        err << "olkctl monitor: --csv and --json cannot be combined\n";
        return kExitUsage;
    }
    const MonitorRecords records(call.has("--csv")    ? MonitorRecords::Csv
                                 : call.has("--json") ? MonitorRecords::Json
                                                      : MonitorRecords::Lines);
    const std::string& endpoint = call.args[0];
    // The same reading of the endpoint as the monitor dialog's with neither button checked.
    const auto chosen = diagcore::monitorEndpoint(endpoint, diagcore::MonitorDirection::Unset);
    if (!chosen) {
        err << "olkctl monitor: '" << endpoint
            << "' is not an endpoint of the connected node (such as d1.2 or D1.1-8)\n";
        return kExitUsage;
    }
    const char letter = chosen->letter;
    const int card = chosen->card;
    const int channel = chosen->channel;
    const MonitorRange range = chosen->range;

    // Ended by an interrupt between readings, whatever handling of the signals it inherited.
    const InterruptGuard interrupts;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return interruptedOr(kExitFailure);
    catalogue::NodeStaticData data;
    // Labels are a nicety; the monitor works without them.
    if (std::string why; !readIdentity(session, data, why)) {
        err << call.value("--port") << ": " << why << " (channel labels are not shown)\n";
    } else if (const std::string refusal =
                   diagcore::catalogueRefusal(data, endpoint, letter, card, range.set ? range.first : channel,
                                              range.set ? range.last : channel);
               !refusal.empty()) {
        // The node would never report it: say so now rather than after the reading's timeout.
        err << refusal << "\n";
        return kExitFailure;
    }
    // Comes after the refusal, so that an endpoint the catalogue does not have leaves nothing on
    // `out`.
    records.begin(out);
    LinkWorker& worker = session.worker();
    // The endpoint has to be set before the request below starts the monitor on it.
    worker.setMonitorEndpoint(letter, card, channel);
    // Busy only while the identity read above is still finishing; the monitor then follows it.
    worker.requestMonitor(&session.notifier(), link::kMonitorReading);
    // If this comes out as 1000, the first reading gets 3 * 1000 + 3000 = 6000 ms and the later
    // ones get 3000 ms.
    const long wait = diagcore::monitorTimeoutMs(platform::readSetting("EndpointMonitorTimeout(ms)"));
    // The first reading needs the node to switch to the endpoint: allow a few monitor cycles.
    const auto firstWait = std::chrono::milliseconds(3 * wait + 3000);
    // A port that goes away is opened again by itself when it returns: wait for it, however long.
    int lossesSeen = session.port().portLosses();
    // True from the message about a lost port until the next notification, so that one absence is
    // announced once and `is back` is said only after `has gone away`.
    bool away = false;
    // A reading, or false after `limit` or an interrupt.
    const auto takeReading = [&](std::chrono::milliseconds limit) {
        // The limit is waited out in slices of kInterruptCheck, so an interrupt is noticed after
        // about 50 ms and not at the end of a limit of several seconds. The steady clock keeps a
        // change of the system time from stretching or cutting the wait.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!InterruptGuard::interrupted()) {
            if (session.notifier().take(link::kMonitorReading, kInterruptCheck)) return true;
            if (std::chrono::steady_clock::now() > until) return false;
        }
        return false;
    };
    // `n` counts the records written, not the turns of the loop: a cleared reading, an empty value
    // or a wait for the port does not use up --count. The longer first limit also applies until
    // one record is out.
    for (long n = 0; count < 0 || n < count;) {
        const bool got = takeReading(n == 0 ? firstWait : std::chrono::milliseconds(3 * wait));
        // Tested before `got`, because takeReading also returns false on an interrupt and that
        // must not pass for a timeout.
        if (InterruptGuard::interrupted()) {
            err << "Interrupted: the monitor was stopped.\n";
            return InterruptGuard::exitStatus();
        }
        if (!got) {
            const int losses = session.port().portLosses();
            // The count catches a port that went and came back within one wait, when the link may
            // already be up again. Say it rises from 0 to 1: the loss is announced and the loop
            // waits on. At the next timeout the count is unchanged, so the loop goes on quietly
            // while the link is down; once the link is up but still gives no reading, the timeout
            // counts as a failure.
            if (losses != lossesSeen || (away && !worker.isConnected())) {
                if (!away)
                    err << "The serial port '" << session.port().lostPortName()
                        << "' has gone away; waiting for it to come back\n";
                away = true;
                lossesSeen = losses;
                continue;
            }
            printFailure(err, session.device(), "No reading from the node for " + endpoint);
            return kExitFailure;
        }
        // A notification from the node, not the reopened port, is taken as the sign of return, so
        // the message means that the monitor is running again.
        if (away) {
            err << "The serial port '" << session.port().lostPortName() << "' is back\n";
            away = false;
        }
        std::uint8_t reading[LinkWorker::kMonitorReadingSize];
        // A later cycle may have cleared the reading (the node switched endpoints) before it was
        // copied out; such a notification is no reading.
        if (worker.readMonitorReading(reading) != 0) continue;
        // The label is looked up by bytes 5 to 7 of the reading itself, not by the endpoint asked
        // for, so it belongs to the value shown. `label` stays empty unless findLabel returns 1.
        char labelText[65] = {};
        std::string label;
        if (data.findLabel(static_cast<char>(reading[5]), reading[6], reading[7], labelText,
                           sizeof labelText) == 1)
            label = labelText;
        const MonitorText text =
            diagcore::formatMonitorReading(reading, scale, range, kMonitorLineDigits, label);
        // A reading that gives no text is neither printed nor counted; the loop waits for the next
        // one with a new limit.
        if (text.value.empty()) continue;
        records.write(out, endpoint, text, reading);
        ++n;
    }
    return kExitSuccess;
}

} // namespace

// Sends, checks the result, looks for parts that were left out and, if asked to, reads the
// configuration back and compares it. The summary's failure text is replaced as the stages are
// passed, so whichever return ends the run, it tells how far the send came. Success needs a
// complete send and, with a read-back, no differences.
int sendToNode(NodeSession& session, const SendFile& file, SummaryLine& summary, std::ostream& out,
               std::ostream& err) {
    const std::string& path = file.path;
    const nodeconf::NodeConfig& loaded = file.loaded;
    const nodeconf::NodeConfig& config = file.config;
    LinkWorker& worker = session.worker();
    const std::string node = connectedNodeText(worker);
    const std::string what = path + " to " + node + " on " + session.device();
    summary.failure("Sending " + what + " failed");
    // A negative return means the download was not started, so there is no notification to wait
    // for.
    if (worker.requestDownload(config, &session.notifier(), link::kDownloadFinished) < 0) {
        printFailure(err, session.device(), "Unable to start downloading");
        return kExitFailure;
    }
    // `true` marks the operation as a download, which matters when a forced stop has to say what
    // state the node is left in.
    if (!session.wait(link::kDownloadFinished, err, true)) return kExitFailure;
    const int result = worker.downloadResult();
    // A transfer stopped by an interrupt ends in the same branch below as one that broke down; the
    // status chosen here and the summary's wording tell them apart.
    const int failed = InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    if (worker.downloadState() != LinkWorker::kSucceeded || result < 0) {
        printFailure(err, session.device(), transferFailureText(result, worker.report()));
        if (InterruptGuard::interrupted()) summary.failure("Sending " + what + " was interrupted");
        return failed;
    }
    // Committing depends on the CommitToFlashOnDownload setting, so the messages from here on come
    // in two versions. A configuration held in working memory alone must not be reported as
    // committed.
    const bool committed = link::commitsToFlashOnDownload();
    const std::string sent = committed ? "Sent and committed " : "Sent (not committed to flash) ";
    summary.failure(sent + what + ", but it was not read back");
    // The send itself has succeeded by now, so the interrupt just skips the read-back. The status
    // is still the interrupt's, because the run did not do all it was asked to.
    if (InterruptGuard::interrupted()) {
        err << (committed
                    ? "Interrupted: the configuration was sent and committed to the node's flash; it was "
                      "not read back.\n"
                    : "Interrupted: the configuration was sent but not committed to the node's flash "
                      "(CommitToFlashOnDownload is 0); it was not read back.\n");
        return InterruptGuard::exitStatus();
    }
    // A part the node was taken not to have was not sent; where the file holds values for it the
    // node does not hold the file, whatever it gives back.
    const nodeconf::NodeFeatures sentParts = worker.sentFeatures();
    // `loaded` is asked and not `config`, since what counts is what the file holds. The flag does
    // not end the run: the read-back can still check the parts that were sent, but no success is
    // reported once it is set.
    bool partNotSent = false;
    if (!sentParts.highway && nodeconf::holdsHighwayValues(loaded)) {
        printFailure(err, path, kHighwayNotSentText);
        partNotSent = true;
    }
    // Without a read-back the summary claims no more than that the file was sent, and says so in
    // brackets. A part left out makes it a failure here too.
    if (!file.readBack) {
        if (!committed) out << link::kSentInWorkingMemoryText << "\n";
        if (partNotSent) {
            summary.failure(sent + what + " (not read back), but not all of it");
            return kExitFailure;
        }
        summary.success(sent + what + " (not read back)");
        return kExitSuccess;
    }
    // Set before the read-back begins, so that a failed or interrupted one leaves this text, which
    // still records that the send succeeded.
    summary.failure(sent + what + ", but the read-back failed");

    nodeconf::NodeConfig received{};
    // The upload's own text alone would read as if the send had failed.
    if (!receiveConfig(session, received, err,
                       committed ? "The configuration was sent and committed, but reading it back failed:\n"
                                 : "The configuration was sent but not committed to the node's flash "
                                   "(CommitToFlashOnDownload is 0), and reading it back failed:\n"))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    for (const std::string& line : link::silenceNotices(worker.uploadedFeatures()))
        err << session.device() << ": " << line << "\n";
    // What was not sent is compared as not held: a node that kept its own values there differs.
    const std::vector<nodeconf::ConfigDifference> differences = nodeconf::compareReadBack(
        nodeconf::withUnsentPartsAsNotHeld(config, sentParts), received, worker.uploadedFeatures());
    // Has to be tested before the plain empty case, which would otherwise call a partly sent file
    // verified.
    if (differences.empty() && partNotSent) {
        out << "Not verified: the node holds what was sent, but not all of the file was sent.\n";
        summary.failure(sent + what + ", but not all of it");
        return kExitFailure;
    }
    if (differences.empty()) {
        out << (committed ? "Verified: the node holds the sent configuration."
                          : link::kVerifiedInWorkingMemoryText)
            << "\n";
        summary.success(committed ? "Sent, committed and verified " + what
                                  : "Sent and verified " + what + ", not committed to flash");
        return kExitSuccess;
    }
    // Reached with at least one difference, including one in a part that was not sent and where
    // the node kept its own values. The list goes to `out` because it is the result of the
    // comparison.
    summary.failure(sent + what + ", but the node holds another configuration");
    out << "The node's configuration differs from the one sent:\n";
    for (const nodeconf::ConfigDifference& d : differences)
        out << nodeconf::formatDifference(d) << "\n";
    return kExitFailure;
}

// Without a value the label stands alone, so no space trails after it; otherwise one space joins
// the two.
std::string progressText(std::uint32_t word) {
    const link::ProgressText text = link::describeProgress(word);
    return text.value.empty() ? text.label : text.label + " " + text.value;
}

// The namespace is needed in the call: the bare name would find this function and recurse without
// end.
std::string transferFailureText(int code, const std::string& report) {
    return link::transferFailureText(code, report);
}

// Two codes get a reason added; any other gives the bare sentence. The text has neither port nor
// newline, which are left to the caller. The parameter hides the function `code`, so the case
// labels name it with its namespace.
std::string identityFailureText(int code) {
    std::string text = "Unable to read the node's identity";
    switch (code) {
    case link::code(link::LinkResult::QueryTimeout):
        return text + ": the node did not answer a query in time";
    case link::code(link::LinkResult::QueueFailed):
        return text + ": the node gave a reply the link cannot use, or more cards or I/O elements than can "
                      "be held";
    default:
        return text;
    }
}

// Taken from the same description as progressText, so number and text agree for the same word.
int progressPercent(std::uint32_t word) {
    return link::describeProgress(word).percent;
}

// Takes no plain arguments, as port and output come as options. That both are required for a
// single port is checked in runReceive and not here, because the form for several ports has other
// needs.
Command receiveCommand() {
    return {
        "receive",
        "receive --port DEV -o FILE [--json] [--quiet] | receive --port DEV... [--all-ports] -o DIR/",
        "read the configuration of a connected node into a file",
        "Reads the whole configuration of the node on serial port DEV and saves it to FILE (.olc,\n"
        "or .json by extension); with -o - it goes to standard output (.olc, or JSON with --json).\n"
        "FILE must be a regular file or a new name: a device, FIFO or socket is refused before the\n"
        "node is asked for anything. A probe the node leaves unanswered is asked again at the end;\n"
        "a part still taken as missing because the node kept silent is said on a line of its own.\n"
        "Progress is shown on standard error. Exit status 1 with the node link's message when the\n"
        "node does not answer or the transfer fails. An interrupt (Ctrl-C, SIGTERM) stops at the\n"
        "next exchange; exit status 128 + the signal's number. The last line on standard error sums\n"
        "up what was received from which node and how long it took (--quiet leaves it out).\n"
        "\n"
        "With --port given more than once, --all-ports (every port 'olkctl ports' lists as\n"
        "available) or -o DIR/ (ending in '/'), all ports are read at once into the folder, one file\n"
        "per node named by its network name and node number (NET1-005.olc); a second node of the\n"
        "same name and number is refused and the first one's file kept. One status line per port\n"
        "on standard error, each port's result on standard output, and a summary line; exit\n"
        "status 0 only when every port succeeded.",
        {{"--port", "", "DEV", "the serial port of the node (again for more ports)"},
         {"--all-ports", "", "", "every port that can be opened"},
         {"--by-id", "", "DIR", "with --all-ports: the folder of stable port names"},
         {"--output", "-o", "FILE", "the file to write, - for standard output (a folder for several ports)"},
         {"--json", "", "", "with -o -: write JSON instead of the .olc form"},
         {"--quiet", "", "", "no summary line at the end"}},
        0,
        0,
        &runReceive};
}

// The one argument is a file or a folder. runSend hands the several-port form on before it uses
// args[0], so from there on it is the path of a file.
Command sendCommand() {
    return {
        "send",
        "send --port DEV FILE [--no-readback] [--quiet] | send DIR --port DEV... [--all-ports] [--dry-run]",
        "send a configuration file to a node and commit it",
        "Checks FILE as verify does and refuses an invalid one before anything is sent; then sends\n"
        "it to the node on DEV, has the node commit it to flash, reads the configuration back and\n"
        "compares it field by field. Exit status 0 when the node holds the sent configuration.\n"
        "An interrupt (Ctrl-C, SIGTERM) before the node's flash is wiped stops at the next exchange;\n"
        "from the wipe on the commits are finished first. A second interrupt stops at once (a node\n"
        "that was answering still gets one scheduler restore) and says what state the node is left\n"
        "in. Exit status 128 + the signal's number after an interrupt. Exit status 1 also when the\n"
        "file holds highway values that were not sent because the node did not answer for them.\n"
        "The last line on standard error sums up what was sent to which node and how long it took\n"
        "(--quiet leaves it out).\n"
        "\n"
        "Given a folder (or several ports, --all-ports, --dry-run), reads the network name and node\n"
        "number of the node on each port, matches it to the folder's file of that name and number,\n"
        "and prints the plan: a node with no file or two, or one that answers on two ports, is\n"
        "refused; a file without a node is left. Then sends every matched file at once, one status\n"
        "line per port, and a summary line. --dry-run prints the plan only. An interrupt stops every\n"
        "port as it stops a single send.",
        {{"--port", "", "DEV", "the serial port of the node (again for more ports)"},
         {"--all-ports", "", "", "every port that can be opened"},
         {"--by-id", "", "DIR", "with --all-ports: the folder of stable port names"},
         {"--dry-run", "", "", "with a folder: show the plan, send nothing"},
         {"--no-readback", "", "", "do not read the configuration back after the commit"},
         {"--quiet", "", "", "no summary line at the end"}},
        1,
        1,
        &runSend};
}

// The table does not mark --port as required; hasPort in runIdentity refuses a call without it.
Command identityCommand() {
    return {"identity",
            "identity --port DEV [--json]",
            "show a node's identity, cards and channels",
            "Prints the serial number, firmware version, radio channels and channel layout of the node\n"
            "on DEV, then its cards with their inputs, outputs and labelled channels.",
            {{"--port", "", "DEV", "the serial port of the node"}, {"--json", "", "", "print as JSON"}},
            0,
            0,
            &runIdentity};
}

// The one argument is the endpoint, which runMonitor reads unchecked from args[0]. The values
// allowed for --count and --scale, and the rule that --csv and --json exclude each other, are
// enforced in runMonitor, so a change there needs the texts here to follow.
Command monitorCommand() {
    return {"monitor",
            "monitor --port DEV ENDPOINT [--count N] [--scale mA|V|%|raw] [--csv|--json]",
            "show the live value of one input or output",
            "Monitors ENDPOINT of the node on DEV (lower case for an input, upper case for an output,\n"
            "such as a1.2 or D1.1-8) and prints one line per reading: the value as the monitor shows it\n"
            "and its description. Analog values are scaled to 0..20 mA, 0..5 V (the default), 0..100 %\n"
            "or shown raw. Stops after N readings when --count is given. --csv and --json write one\n"
            "record per reading with its local time, the endpoint, the value shown, the raw value and\n"
            "the description (CSV with a heading line; JSON one object a line). An endpoint that the\n"
            "node's catalogue does not have is refused at once.",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--count", "", "N", "stop after N readings"},
             {"--scale", "", "SCALE", "analog scale: mA, V, % or raw"},
             {"--csv", "", "", "readings as CSV with a heading line"},
             {"--json", "", "", "readings as JSON, one object a line"}},
            1,
            1,
            &runMonitor};
}

} // namespace olk::cli
