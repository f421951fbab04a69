#include "cli/EngineeringCommands.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandReport.h"
#include "cli/InterruptGuard.h"
#include "cli/NodeSession.h"
#include "diagcore/MemoryView.h"
#include "diagcore/MessageLog.h"
#include "diagcore/RawCommands.h"
#include "link/LinkWorker.h"

namespace olk::cli {
namespace {

using link::LinkWorker;
using Clock = std::chrono::steady_clock;

// The view reads the node's messages on every 50 ms tick; so does the command line.
constexpr auto kMessagePollInterval = std::chrono::milliseconds(50);
// After the last change, how long the node's own messages about it are waited for.
constexpr auto kOutputEchoWait = std::chrono::milliseconds(1500);
constexpr long kDefaultListenSeconds = 10;
constexpr long kMaxListenSeconds = 7L * 24 * 3600;
// A poll cycle takes a few hundred milliseconds; a request is taken within one or two.
constexpr auto kRequestTimeout = std::chrono::milliseconds(10000);
// A full pass of the per-node values takes one query per poll cycle.
constexpr auto kNodeValuesTimeout = std::chrono::seconds(120);
constexpr int kMemoryAddressRadixHex = 16;
constexpr int kMemoryAddressRadixDec = 10;

/// Waits for `cycles` more status poll cycles: a request deposited before is then sent.
bool waitCycles(NodeSession& session, int cycles) {
    const auto deadline = Clock::now() + kRequestTimeout;
    while (cycles > 0) {
        if (InterruptGuard::interrupted() || Clock::now() > deadline) return false;
        if (session.notifier().take(link::kStatusPollCycle, kMessagePollInterval)) --cycles;
    }
    return true;
}

/// Prints each waiting unsolicited message with its time, as the view's list shows it.
void printMessages(NodeSession& session, diagcore::MessageLog& log, std::ostream& out) {
    for (;;) {
        const link::PollSnapshot poll = session.worker().takePollSnapshot();
        if (poll.messages.empty()) return;
        for (const link::UnsolicitedMessage& message : poll.messages) {
            log.add(message.text);
            out << timestampText(message.time) << "  " << log.lines().back() << "\n" << std::flush;
        }
    }
}

/// Watches for messages for `span` (or until interrupted).
void listen(NodeSession& session, diagcore::MessageLog& log, std::ostream& out, Clock::duration span) {
    const auto end = span == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + span;
    while (Clock::now() < end && !InterruptGuard::interrupted()) {
        printMessages(session, log, out);
        session.notifier().take(link::kStatusPollCycle, kMessagePollInterval);
    }
    printMessages(session, log, out);
}

int interruptedStatus(std::ostream& err) {
    err << "Interrupted.\n";
    return InterruptGuard::exitStatus();
}

// ---- output ----

struct Change {
    std::string text; // as given: D1.1=on
    diagcore::RawCommand command;
};

bool endsWithUnit(const std::string& value, const std::string& unit, std::string& number) {
    if (value.size() <= unit.size()) return false;
    const std::string tail = value.substr(value.size() - unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(unit[i])))
            return false;
    number = value.substr(0, value.size() - unit.size());
    return true;
}

/// The view's check of one ENDPOINT=VALUE; the refusal text when it sends nothing.
diagcore::OutputCommand checkChange(const std::string& word) {
    diagcore::OutputCommand r;
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) {
        r.refusal = "'" + word + "' is not a change: give ENDPOINT=VALUE (such as D1.1=on)";
        return r;
    }
    const std::string endpoint = word.substr(0, eq);
    const std::string value = word.substr(eq + 1);
    // The type letter decides the action, as the view's four rows do.
    char type = 0;
    for (const char c : endpoint)
        if (std::isalpha(static_cast<unsigned char>(c))) {
            type = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
    std::string number;
    switch (type) {
    case 'D':
        if (value == "on" || value == "off") return diagcore::checkDigitalOutput(endpoint, value == "on");
        r.refusal = word + ": a digital output is switched on or off";
        return r;
    case 'A':
        if (endsWithUnit(value, "mA", number))
            return diagcore::checkAnalogOutput(endpoint, number, diagcore::AnalogUnit::MilliAmps);
        if (endsWithUnit(value, "V", number))
            return diagcore::checkAnalogOutput(endpoint, number, diagcore::AnalogUnit::Volts);
        r.refusal = word + ": give the value with its unit, mA or V (such as " + endpoint + "=4.5mA)";
        return r;
    case 'P':
        return diagcore::checkPulses(endpoint, value);
    default:
        r.refusal = "'" + endpoint + "' is not an output endpoint (D, A or P, such as D1.1)";
        return r;
    }
}

int runOutput(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "output", err)) return kExitUsage;
    std::vector<Change> changes;
    bool refused = false;
    for (const std::string& word : call.args) {
        const diagcore::OutputCommand c = checkChange(word);
        if (!c.command) {
            err << "olkctl output: " << c.refusal << "\n";
            refused = true;
            continue;
        }
        changes.push_back({word, *c.command});
    }
    // Nothing is sent unless every change is sound.
    if (refused) return kExitUsage;
    const std::string port = call.value("--port");
    NodeSession session;
    const InterruptGuard interrupts;
    if (!session.open(port, err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    diagcore::MessageLog log;
    LinkWorker& worker = session.worker();
    for (const Change& c : changes) {
        const auto deadline = Clock::now() + kRequestTimeout;
        // One raw command at a time: the next waits until the worker has taken the previous one.
        while (worker.queueRawCommand(c.command) != 0) {
            if (InterruptGuard::interrupted()) return interruptedStatus(err);
            if (Clock::now() > deadline) {
                printFailure(err, port, "the node link did not take " + c.text);
                return kExitFailure;
            }
            session.notifier().take(link::kStatusPollCycle, kMessagePollInterval);
            printMessages(session, log, out);
        }
        if (!waitCycles(session, 2)) {
            if (InterruptGuard::interrupted()) return interruptedStatus(err);
            printFailure(err, port, "no status from the node after " + c.text);
            return kExitFailure;
        }
        out << c.text << ": sent\n" << std::flush;
        printMessages(session, log, out);
    }
    // The node tells of its outputs in its own messages, when it does; show those that follow.
    listen(session, log, out, kOutputEchoWait);
    return InterruptGuard::interrupted() ? interruptedStatus(err) : kExitSuccess;
}

// ---- memory ----

int runMemory(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "memory", err)) return kExitUsage;
    const diagcore::AddressCheck check = diagcore::checkMemoryAddress(
        call.args[0], call.has("--dec") ? kMemoryAddressRadixDec : kMemoryAddressRadixHex);
    if (check.address < 0) {
        err << "olkctl memory: " << check.message << "\n";
        return kExitUsage;
    }
    const std::string port = call.value("--port");
    NodeSession session;
    const InterruptGuard interrupts;
    if (!session.open(port, err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    LinkWorker& worker = session.worker();
    worker.takePollSnapshot(); // nothing of an earlier read counts
    worker.requestMemoryBlock(static_cast<int>(check.address));
    const auto deadline = Clock::now() + kRequestTimeout;
    for (;;) {
        if (InterruptGuard::interrupted()) return interruptedStatus(err);
        if (Clock::now() > deadline) {
            printFailure(err, port, "the node did not answer the memory read");
            return kExitFailure;
        }
        if (!session.notifier().take(link::kStatusPollCycle, kMessagePollInterval)) continue;
        const link::MemoryBlock memory = worker.takePollSnapshot().memory;
        const int result = memory.result;
        if (result == link::MemoryBlock::kNone) continue;
        if (const auto line = diagcore::memoryLine(result, memory.address, memory.bytes.data())) {
            out << *line << "\n";
            return kExitSuccess;
        }
        printFailure(err, port,
                     result < 0 ? "the node did not answer the memory read"
                                : "the node answered the memory read with " + std::to_string(result) +
                                      " bytes instead of 64");
        return kExitFailure;
    }
}

// ---- messages ----

int runMessages(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "messages", err)) return kExitUsage;
    long seconds = kDefaultListenSeconds;
    if (call.has("--seconds")) {
        if (call.has("--follow")) {
            err << "olkctl messages: --seconds and --follow cannot be combined\n";
            return kExitUsage;
        }
        const std::string text = call.value("--seconds");
        char* end = nullptr;
        seconds = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != 0 || seconds < 1 || seconds > kMaxListenSeconds) {
            err << "olkctl messages: --seconds takes a number of seconds, 1 to " << kMaxListenSeconds << "\n";
            return kExitUsage;
        }
    }
    NodeSession session;
    const InterruptGuard interrupts;
    if (!session.open(call.value("--port"), err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    diagcore::MessageLog log;
    const bool follow = call.has("--follow");
    if (follow)
        err << "Following the node's messages on " << session.device() << " (interrupt to stop)\n"
            << std::flush;
    listen(session, log, out,
           follow ? Clock::duration::max() : Clock::duration(std::chrono::seconds(seconds)));
    // Following ends only by an interrupt: that is its normal end.
    if (InterruptGuard::interrupted() && !follow) return interruptedStatus(err);
    return kExitSuccess;
}

// ---- alarm ----

int runAlarm(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "alarm", err)) return kExitUsage;
    if (call.has("--set") == call.has("--clear")) {
        err << "olkctl alarm: give one of --set and --clear\n";
        return kExitUsage;
    }
    const bool set = call.has("--set");
    const std::string port = call.value("--port");
    NodeSession session;
    const InterruptGuard interrupts;
    if (!session.open(port, err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    session.worker().setAlarmRequest(set ? 1 : 0);
    if (!waitCycles(session, 2)) {
        if (InterruptGuard::interrupted()) return interruptedStatus(err);
        printFailure(err, port, "no status from the node after the alarm request");
        return kExitFailure;
    }
    out << (set ? "Alarm set on " : "Alarm cleared on ") << connectedNodeText(session.worker()) << "\n";
    diagcore::MessageLog log;
    listen(session, log, out, kOutputEchoWait);
    return kExitSuccess;
}

// ---- node values ----

int runNodeValues(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "node-values", err)) return kExitUsage;
    const std::string port = call.value("--port");
    NodeSession session;
    const InterruptGuard interrupts;
    if (!session.open(port, err))
        return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
    LinkWorker& worker = session.worker();
    // A pass begun before polling started may be partial: start afresh.
    worker.requestPolling(&session.notifier(), link::kStatusPollCycle);
    const auto deadline = Clock::now() + kNodeValuesTimeout;
    while (worker.pollSnapshot().nodeValues.state != link::NodeValuesState::New) {
        if (InterruptGuard::interrupted()) return interruptedStatus(err);
        if (Clock::now() > deadline) {
            printFailure(err, port, "the node did not finish listing its per-node values");
            return kExitFailure;
        }
        session.notifier().take(link::kStatusPollCycle, kMessagePollInterval);
    }
    const link::NodeValues values = worker.takePollSnapshot().nodeValues;
    const std::vector<std::string> lines =
        diagcore::nodeValueLines(values.values.data(), link::kNodeValueCount);
    for (const std::string& line : lines)
        out << line << "\n";
    if (lines.empty()) err << "The node keeps no per-node values.\n";
    return kExitSuccess;
}

const CommandOption kPortOption{"--port", "", "DEV", "the serial port of the node"};

} // namespace

Command outputCommand() {
    return {"output",
            "output --port DEV CHANGE...",
            "switch digital outputs, set analog outputs, fire pulses",
            "Each CHANGE is ENDPOINT=VALUE: D1.1=on or D1.1=off switches a digital output, A2.1=4.5mA\n"
            "or A2.2=2.5V sets an analog output (0 to 20 mA with 2 decimals, 0 to 5 V with 3; further\n"
            "decimals are dropped), P3.1=10 fires 10 pulses (0 to 65535). Every change is checked as the\n"
            "engineering view checks it before anything is sent; one that it refuses is named with the\n"
            "reason and nothing is sent (exit status 2). The changes are sent in the order given; the\n"
            "node's own messages that follow within a moment are shown with their times.",
            {kPortOption},
            1,
            -1,
            &runOutput};
}

Command memoryCommand() {
    return {"memory",
            "memory --port DEV ADDR [--dec]",
            "read 64 bytes of the node's memory",
            "Reads the 16-byte-aligned block holding ADDR (hexadecimal, or decimal with --dec) and shows\n"
            "the engineering view's memory line: the block's address and 64 bytes in hexadecimal. An\n"
            "address the view refuses is refused with its text (exit status 2).",
            {kPortOption, {"--dec", "", "", "ADDR is decimal"}},
            1,
            1,
            &runMemory};
}

Command messagesCommand() {
    return {"messages",
            "messages --port DEV [--seconds N | --follow]",
            "show the node's unsolicited messages with their times",
            "Shows each message the node sends of its own accord (alarms, outputs, flash writes, input\n"
            "changes) after its local time, for 10 seconds or N, or with --follow until interrupted\n"
            "(Ctrl-C, SIGTERM; exit status 0).",
            {kPortOption,
             {"--seconds", "", "N", "listen for N seconds (default 10)"},
             {"--follow", "", "", "listen until interrupted"}},
            0,
            0,
            &runMessages};
}

Command alarmCommand() {
    return {"alarm",
            "alarm --port DEV --set|--clear",
            "set or clear the node's alarm",
            "Sets (--set) or clears (--clear) the alarm of the node on serial port DEV, as the\n"
            "engineering view's Set and Clear buttons do.",
            {kPortOption, {"--set", "", "", "set the alarm"}, {"--clear", "", "", "clear the alarm"}},
            0,
            0,
            &runAlarm};
}

Command nodeValuesCommand() {
    return {"node-values",
            "node-values --port DEV",
            "list the per-node alarm and timer values the node keeps",
            "Waits for the node to list its per-node values once and shows them as the engineering\n"
            "view does: \"Node N:<tab>ALARM\" or \"Node N:<tab>S s\".",
            {kPortOption},
            0,
            0,
            &runNodeValues};
}

} // namespace olk::cli
