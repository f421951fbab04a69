/*
 * Talks to a node over a serial port to read, send, identify and monitor. A handler checks its
 * arguments and any local file first, then opens a NodeSession; the session's worker carries out
 * requests on its own thread and signals through the notifier, and the handler waits for that
 * signal before asking the worker for the outcome. The session is local to the handler, so the
 * port and the thread end with it. Both transfer handlers hold an InterruptGuard, whose static
 * state decides between an interrupt status and a plain failure. The functions after the handlers
 * turn link codes into text and build the Commands.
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

#include "cli/ConfigFiles.h"
#include "cli/InterruptGuard.h"
#include "cli/NodeSession.h"
#include "diagcore/MonitorReading.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/ModuleTree.h"
#include "link/NodeCodes.h"
#include "link/NodeProtocol.h"
#include "link/Notifier.h"
#include "link/PortWorker.h"
#include "link/TransferRecovery.h"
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

// Everything that can be refused without the node (port option, output name, format, writability)
// is settled before the session opens, so a long transfer is not spent on a file that cannot be
// saved.
int runReceive(const Invocation& call, std::ostream&, std::ostream& err) {
    if (!hasPort(call, "receive", err)) return kExitUsage;
    const std::string path = call.value("--output");
    if (path.empty()) {
        err << "olkctl receive: -o FILE is required\n";
        return kExitUsage;
    }
    if (formatOfPath(path) == ConfigFormat::Unknown) {
        err << "olkctl receive: cannot tell the format of '" << path << "' (use .olc or .json)\n";
        return kExitUsage;
    }
    // A file that cannot be written is found out before the node is asked for anything.
    std::string message;
    if (!checkOutputFile(path, message)) {
        err << path << ": " << message << "\n";
        return kExitFailure;
    }
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return kExitFailure;
    nodeconf::NodeConfig config{};
    // Taken after open(), so it covers the transfer and the writing of the file. Being declared
    // after `session`, it is also destroyed before it.
    const InterruptGuard interrupts;
    // The reason is already on `err`; what remains is the status. After Ctrl-C (signal 2) that is
    // 128 + 2 = 130, otherwise kExitFailure.
    if (!receiveConfig(session, config, err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    if (InterruptGuard::interrupted()) {
        // It finished before it reached a point where it could stop: nothing is lost by keeping it.
        err << "Interrupted, but the configuration had been received.\n";
    }
    if (!writeConfigFile(path, config, message)) {
        err << path << ": " << message << "\n";
        return kExitFailure;
    }
    return kExitSuccess;
}

// The file goes through the editor's check, the download, the commit and a read-back that is
// compared with what was sent. An invalid file returns before the port is opened.
int runSend(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "send", err)) return kExitUsage;
    const std::string& path = call.args[0];
    nodeconf::NodeConfig loaded{};
    std::string message;
    if (!readConfigFile(path, loaded, message)) {
        err << path << ": " << message << "\n";
        return kExitFailure;
    }
    // The same verdict as verify; the collected record carries the counts the download relies on.
    nodeconf::NodeConfig config{};
    // From here on `config`, the collected record, is what gets sent and compared; `loaded` has
    // served its purpose. As `config` is declared before `session`, it also outlives the worker.
    const nodeconf::ErrorCode verdict = nodeconf::collectConfig(nodeconf::showConfig(loaded), config);
    if (verdict != 0) {
        err << path << ": " << nodeconf::errorText(verdict) << "\n";
        return kExitFailure;
    }

    NodeSession session;
    if (!session.open(call.value("--port"), err)) return kExitFailure;
    LinkWorker& worker = session.worker();
    const InterruptGuard interrupts;
    // A negative return means no download was started, so leaving here avoids waiting for a
    // notification about it.
    if (worker.requestDownload(config, &session.notifier(), link::kDownloadFinished) < 0) {
        err << "Unable to start downloading\n";
        return kExitFailure;
    }
    if (!session.wait(link::kDownloadFinished, err, true)) return kExitFailure;
    // wait() returning true says that the operation has ended, not that it went well; the outcome
    // is taken from the worker.
    const int result = worker.downloadResult();
    // Chosen before the outcome is tested, so that a transfer stopped by a signal reports the
    // signal's status and not an ordinary failure.
    const int failed = InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    // Both must hold for success: the state has to be kSucceeded and the result must not be
    // negative.
    if (worker.downloadState() != LinkWorker::kSucceeded || result < 0) {
        err << transferFailureText(result, worker.report()) << "\n";
        return failed;
    }
    // The download succeeded although a signal arrived. The status still shows the interrupt,
    // because the verification that normally follows is skipped.
    if (InterruptGuard::interrupted()) {
        err << "Interrupted: the configuration was sent and committed to the node's flash; it was not read "
               "back.\n";
        return InterruptGuard::exitStatus();
    }
    if (call.has("--no-readback")) return kExitSuccess;

    nodeconf::NodeConfig received{};
    // The upload's own text alone would read as if the send had failed.
    if (!receiveConfig(session, received, err,
                       "The configuration was sent and committed, but reading it back failed:\n"))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    // Compares with the collected record, not the file as loaded. The features are asked for after
    // receiveConfig, since they belong to the upload it has just done.
    const std::vector<nodeconf::ConfigDifference> differences =
        nodeconf::compareReadBack(config, received, worker.uploadedFeatures());
    if (differences.empty()) {
        out << "Verified: the node holds the sent configuration.\n";
        return kExitSuccess;
    }
    out << "The node's configuration differs from the one sent:\n";
    for (const nodeconf::ConfigDifference& d : differences)
        out << nodeconf::formatDifference(d) << "\n";
    // The commit has already happened at this point; the failure status reports the mismatch and
    // undoes nothing.
    return kExitFailure;
}

// Prints parents before their children, two spaces per level: an item at depth 2 is indented by 4.
// The cast is there because std::string takes an unsigned length; depth starts at 0 and only
// grows.
void printTree(const std::vector<link::ModuleTreeItem>& items, int depth, std::ostream& out) {
    for (const link::ModuleTreeItem& item : items) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << item.label << "\n";
        printTree(item.children, depth + 1, out);
    }
}

// Mirrors the nesting of printTree as JSON. ordered_json keeps the keys in the order they are set,
// and starting from array() makes an empty list come out as [] and not null.
nlohmann::ordered_json treeJson(const std::vector<link::ModuleTreeItem>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const link::ModuleTreeItem& item : items) {
        nlohmann::ordered_json node;
        node["label"] = item.label;
        // Items that are neither group nor endpoint get just their label and any children.
        if (link::isModuleGroup(item.data) || link::isModuleEndpoint(item.data)) {
            // Wrapped in a string because the JSON library would store a bare char as a number.
            node["type"] = std::string(1, link::moduleLetter(item.data));
            node["card"] = link::moduleCard(item.data);
            // The same accessor feeds both keys; a reader tells a group from an endpoint by
            // "channels" or "channel".
            node[link::isModuleGroup(item.data) ? "channels" : "channel"] = link::moduleChannel(item.data);
        }
        if (!item.children.empty()) node["children"] = treeJson(item.children);
        list.push_back(std::move(node));
    }
    return list;
}

// Both output forms are built from the same data and the same unfiltered module tree, so a new
// field has to be added to each branch.
int runIdentity(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "identity", err)) return kExitUsage;
    NodeSession session;
    if (!session.open(call.value("--port"), err)) return kExitFailure;
    link::NodeStaticData data;
    std::string why;
    // `why` comes without a newline, so it is added here.
    if (!readIdentity(session, data, why)) {
        err << why << "\n";
        return kExitFailure;
    }
    const auto tree = link::buildModuleTree(data, link::kModuleFilterAll);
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

// The match is exact and case-sensitive: "mA" is accepted, "ma" is not. On false `scale` is left
// as it was.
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

// Scale, count and endpoint are checked before the port is opened, so a typing mistake is a usage
// error. The loop then prints readings until the count is reached or readings stop coming while
// the port is there.
int runMonitor(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "monitor", err)) return kExitUsage;
    MonitorScale scale = MonitorScale::Volts;
    if (call.has("--scale") && !parseScale(call.value("--scale"), scale)) {
        err << "olkctl monitor: --scale takes mA, V, % or raw\n";
        return kExitUsage;
    }
    // A negative count stands for no limit; the loop condition tests for it.
    long count = -1;
    if (call.has("--count")) {
        const std::string text = call.value("--count");
        char* end = nullptr;
        count = std::strtol(text.c_str(), &end, 10);
        // strtol leaves `end` at the first character it did not use, so "5x" is refused because of
        // the x. "0" and "-3" parse fully but fail the lower bound.
        if (text.empty() || *end != 0 || count < 1) {
            err << "olkctl monitor: --count takes a number of readings, 1 or more\n";
            return kExitUsage;
        }
    }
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

    NodeSession session;
    if (!session.open(call.value("--port"), err)) return kExitFailure;
    link::NodeStaticData data;
    // Labels are a nicety; the monitor works without them.
    if (std::string why; !readIdentity(session, data, why)) err << why << " (channel labels are not shown)\n";
    LinkWorker& worker = session.worker();
    // The endpoint is set before the monitor is requested, so that the request already has its
    // target.
    worker.setMonitorEndpoint(letter, card, channel);
    // Busy only while the identity read above is still finishing; the monitor then follows it.
    worker.requestMonitor(&session.notifier(), link::kMonitorReading);
    const long wait = diagcore::monitorTimeoutMs(platform::readSetting("EndpointMonitorTimeout(ms)"));
    // The first reading needs the node to switch to the endpoint: allow a few monitor cycles.
    const auto firstWait = std::chrono::milliseconds(3 * wait + 3000);
    // A port that goes away is opened again by itself when it returns: wait for it, however long.
    int lossesSeen = session.port().portLosses();
    bool away = false;
    // `n` rises only when a line is printed, so cleared or empty readings do not use up --count.
    for (long n = 0; count < 0 || n < count;) {
        if (!session.notifier().take(link::kMonitorReading,
                                     n == 0 ? firstWait : std::chrono::milliseconds(3 * wait))) {
            const int losses = session.port().portLosses();
            // A timeout is forgiven in two cases: a loss not seen before, or a port already known
            // to be away with the worker still not connected. When the losses go from 0 to 1 the
            // message appears once; further timeouts while disconnected pass silently. Once the
            // worker is connected again, a timeout without a new loss ends the command.
            if (losses != lossesSeen || (away && !worker.isConnected())) {
                if (!away)
                    err << "The serial port '" << session.port().lostPortName()
                        << "' has gone away; waiting for it to come back\n";
                away = true;
                // Without this the same loss would look new at every timeout, and the failure
                // below would not be reached.
                lossesSeen = losses;
                // `n` is unchanged, so a port lost before the first line gets the longer first
                // wait again.
                continue;
            }
            err << "No reading from the node for " << endpoint << "\n";
            return kExitFailure;
        }
        // A notification arriving while away shows that the monitor is running again, so the
        // return is announced before the reading is looked at.
        if (away) {
            err << "The serial port '" << session.port().lostPortName() << "' is back\n";
            away = false;
        }
        std::uint8_t reading[LinkWorker::kMonitorReadingSize];
        // A later cycle may have cleared the reading (the node switched endpoints) before it was
        // copied out; such a notification is no reading.
        if (worker.readMonitorReading(reading) != 0) continue;
        char labelText[65] = {};
        std::string label;
        // The lookup uses the endpoint bytes of the reading itself, not the requested endpoint.
        // Unless findLabel returns 1, `label` stays empty and is passed on like that.
        if (data.findLabel(static_cast<char>(reading[5]), reading[6], reading[7], labelText,
                           sizeof labelText) == 1)
            label = labelText;
        const MonitorText text =
            diagcore::formatMonitorReading(reading, scale, range, kMonitorLineDigits, label);
        // A reading without a value text is neither printed nor counted.
        if (text.value.empty()) continue;
        // Flushed line by line, so that a reader at the other end of a pipe sees each value as it
        // arrives.
        out << text.value << "  " << text.description << "\n" << std::flush;
        ++n;
    }
    return kExitSuccess;
}

} // namespace

// The space is added only when there is a value, so a label on its own has no trailing blank.
std::string progressText(std::uint32_t word) {
    const link::ProgressText text = link::describeProgress(word);
    return text.value.empty() ? text.label : text.label + " " + text.value;
}

// The `link::` qualifier is essential: without it the name would resolve to this function and call
// itself.
std::string transferFailureText(int code, const std::string& report) {
    return link::transferFailureText(code, report);
}

// Two link results get an explanation; any other code returns the general sentence alone, without
// the number.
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

// Decodes the word with the same describeProgress as progressText, so percentage and text agree
// for a given word.
int progressPercent(std::uint32_t word) {
    return link::describeProgress(word).percent;
}

// FILE is an option here, not a positional argument, hence the counts of 0. runReceive asks for it
// by the long name "--output", also when the user typed -o.
Command receiveCommand() {
    return {"receive",
            "receive --port DEV -o FILE",
            "read the configuration of a connected node into a file",
            "Reads the whole configuration of the node on serial port DEV and saves it to FILE (.olc,\n"
            "or .json by extension). Progress is shown on standard error. Exit status 1 with the\n"
            "node link's message when the node does not answer or the transfer fails. An interrupt\n"
            "(Ctrl-C, SIGTERM) stops at the next exchange; exit status 128 + the signal's number.",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--output", "-o", "FILE", "the file to write"}},
            0,
            0,
            &runReceive};
}

// The one positional argument is the file, read as args[0]. The interrupt behaviour described in
// the help depends on runSend passing `true` for `sending` to wait().
Command sendCommand() {
    return {"send",
            "send --port DEV FILE [--no-readback]",
            "send a configuration file to a node and commit it",
            "Checks FILE as verify does and refuses an invalid one before anything is sent; then sends\n"
            "it to the node on DEV, has the node commit it to flash, reads the configuration back and\n"
            "compares it field by field. Exit status 0 when the node holds the sent configuration.\n"
            "An interrupt (Ctrl-C, SIGTERM) before the node's flash is wiped stops at the next exchange;\n"
            "from the wipe on the commits are finished first. A second interrupt stops at once and says\n"
            "what state the node is left in. Exit status 128 + the signal's number after an interrupt.",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--no-readback", "", "", "do not read the configuration back after the commit"}},
            1,
            1,
            &runSend};
}

// Takes no positional arguments; the port comes from --port, which runIdentity tests through
// hasPort.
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

// The values of --count and --scale are checked in runMonitor, so a new scale needs an entry in
// parseScale as well as a change to this text.
Command monitorCommand() {
    return {"monitor",
            "monitor --port DEV ENDPOINT [--count N] [--scale mA|V|%|raw]",
            "show the live value of one input or output",
            "Monitors ENDPOINT of the node on DEV (lower case for an input, upper case for an output,\n"
            "such as a1.2 or D1.1-8) and prints one line per reading: the value as the monitor shows it\n"
            "and its description. Analog values are scaled to 0..20 mA, 0..5 V (the default), 0..100 %\n"
            "or shown raw. Stops after N readings when --count is given.",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--count", "", "N", "stop after N readings"},
             {"--scale", "", "SCALE", "analog scale: mA, V, % or raw"}},
            1,
            1,
            &runMonitor};
}

} // namespace olk::cli
