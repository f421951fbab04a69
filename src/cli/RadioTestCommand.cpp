/*
 * Logs a node's radio status line by line and can key a carrier test for the duration of the log.
 * Options are checked before the port is opened; the run then reads the radio's state, makes the
 * requests asked for, and prints one line per fresh status block. Time running out, an interrupt,
 * a silent node and a failed write are noticed in the main loop, and its endings go through a
 * common step that checks or restores network operation and settles the exit status. Readings go
 * to standard output, and messages go to standard error, so a redirected log holds nothing but
 * data.
 */
#include "cli/RadioTestCommand.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/CommandReport.h"
#include "cli/InterruptGuard.h"
#include "cli/NodeSession.h"
#include "diagcore/RadioReadings.h"
#include "diagcore/RadioTest.h"
#include "link/LinkWorker.h"
#include "platform/Settings.h"
#include "visit/RadioSnapshot.h"

namespace olk::cli {
namespace {

using link::LinkWorker;
using Clock = std::chrono::steady_clock;

// 604800 seconds; the L suffix makes the product a long from the first factor on.
constexpr long kMaxTestSeconds = 7L * 24 * 3600;
// A poll cycle takes a few hundred milliseconds; longer without one is a silent node.
constexpr auto kPollWait = std::chrono::milliseconds(3000);
// How long the node has to report the radio state asked for before the request is made again,
// and in all before it counts as refused.
constexpr auto kStateRetryInterval = std::chrono::milliseconds(2000);
// With a retry every 2 seconds, this leaves room for up to four requests, at about 0, 2, 4 and 6
// seconds.
constexpr auto kStateTimeout = std::chrono::milliseconds(8000);
// The wait handed to each notifier call: short, so that the loops get back to their interrupt and
// deadline checks many times a second.
constexpr auto kCycleSlice = std::chrono::milliseconds(50);

enum class Format { Table, Csv, Json };

/// While the carrier may be keyed, a reader that goes away (`| head`) must not end the process
/// before the radio is put back: the write fails instead, and the test ends as on an error.
class BrokenPipeAsError {
  public:
    // Sets SIGPIPE to ignored for the whole process and keeps the former setting for the
    // destructor. A write to a closed pipe then fails with an error that shows in the stream's
    // state, which the main loop tests after each line.
    BrokenPipeAsError() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeAsError() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    // A copy would put the former signal setting back a second time, possibly while the original
    // still needs SIGPIPE ignored.
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;

  private:
    struct sigaction previous_ {};
};

struct Options {
    long seconds = -1; // -1: until interrupted
    Format format = Format::Table;
    bool local = false;
    bool tx = false;
    bool remote = false;
    // Kept as typed and filled with --remote alone; diagcore::remoteRequest takes the texts and
    // judges them.
    std::string node, channel, power;
};

// Returns a fragment that fits after "the radio is". The default covers kTestUnknown as well as
// any value without a case of its own.
std::string stateText(int state) {
    switch (state) {
    case diagcore::kTestNetwork:
        return "in network operation";
    case diagcore::kTestLocalReceive:
        return "in a local carrier test, receiving";
    case diagcore::kTestLocalTransmit:
        return "in a local carrier test, transmitting";
    default:
        return "in a state it has not reported";
    }
}

// Stops at the first mistake with one message on `err` and returns false. Channel and power are
// merely required here; their ranges are checked in run(), once the node's channel count may be
// known.
bool parseOptions(const Invocation& call, Options& o, std::ostream& err) {
    const auto usage = [&err](const std::string& text) {
        err << "olkctl radio-test: " << text << "\n";
        return false;
    };
    if (call.has("--seconds")) {
        const std::string text = call.value("--seconds");
        char* end = nullptr;
        o.seconds = std::strtol(text.c_str(), &end, 10);
        // Text after the digits, as in "12x", leaves `end` short of the terminator and is refused.
        // A number too large for long comes back as the largest long and fails the upper limit.
        // Zero and negative numbers are refused too, which keeps -1 free to mean no time limit.
        if (text.empty() || *end != 0 || o.seconds < 1 || o.seconds > kMaxTestSeconds)
            return usage("--seconds takes a number of seconds, 1 to " + std::to_string(kMaxTestSeconds));
    }
    if (call.has("--csv") && call.has("--json")) return usage("--csv and --json cannot be combined");
    if (call.has("--csv")) o.format = Format::Csv;
    if (call.has("--json")) o.format = Format::Json;
    o.local = call.has("--local-carrier");
    o.tx = call.has("--tx");
    o.remote = call.has("--remote");
    // These checks let the run rely on --tx implying a local test and on local and remote never
    // being set together.
    if (o.tx && !o.local) return usage("--tx needs --local-carrier");
    if (o.local && o.remote) return usage("--local-carrier and --remote cannot be combined");
    if ((call.has("--channel") || call.has("--power")) && !o.remote)
        return usage("--channel and --power go with --remote");
    if (o.remote) {
        if (!call.has("--channel") || !call.has("--power"))
            return usage("--remote needs --channel C and --power P");
        o.node = call.value("--remote");
        o.channel = call.value("--channel");
        o.power = call.value("--power");
        // The view sends nothing for a node outside 1..254; here that is a mistake worth a word.
        const int node = diagcore::leadingValue(o.node);
        if (node < 1 || node > 254) return usage("--remote takes a node number, 1 to 254");
    }
    return true;
}

// One run of the command, from opening the port to the exit status. It keeps references to the
// options and both streams, so these must outlive it. `state_` holds the last state the node
// reported, `keyed_` whether this run asked for a local test, and `silent_` whether the latest
// wait brought no status; together they decide what restore() does and says.
class RadioTestRun {
  public:
    RadioTestRun(const Options& o, const std::string& port, std::ostream& out, std::ostream& err)
        : o_(o), port_(port), out_(out), err_(err) {}

    int run() {
        // Created before the port is opened, so an interrupt during opening is also seen and sets
        // the exit status.
        const InterruptGuard interrupts;
        if (!session_.open(port_, err_))
            return InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
        // Lives until run() returns, so SIGPIPE stays ignored while restore() is still talking to
        // the node.
        const BrokenPipeAsError pipe;
        LinkWorker& worker = session_.worker();
        // Where the radio stands before anything is asked of it.
        nextBlock(Clock::now() + kPollWait);
        if (o_.remote) {
            catalogue::NodeStaticData data;
            std::string why;
            // The channel check needs the node's channel count; without it the view's default holds.
            if (!readIdentity(session_, data, why)) printFailure(err_, port_, why);
            worker.requestPolling(&session_.notifier(), link::kStatusPollCycle);
            const int channels = static_cast<int>(platform::leadingNumber(data.channels));
            const diagcore::RemoteRequest r =
                diagcore::remoteRequest(o_.node, o_.channel, o_.power, channels);
            // A refused request ends the run as a usage error before any carrier is asked for.
            if (!r.send) {
                err_ << "olkctl radio-test: " << r.message << "\n";
                return kExitUsage;
            }
            // `keyed_` stays false on this path, so at the end the last state reported by the node
            // on this port decides whether a request for network operation is sent.
            worker.setTestParameters(diagcore::remoteCarrierRequest(r));
            err_ << "Remote carrier requested from node " << r.node << " on channel " << r.channel << " at "
                 << r.power << " mW\n";
        }
        if (o_.local) {
            err_ << "Keying a local carrier on " << port_ << "\n";
            // Set before the first request, not after the node confirms it: a request may take
            // effect without being reported, and from here on restore() must ask for network
            // operation whatever `state_` says.
            keyed_ = true;
            // Receiving must be reached before transmitting, because request() sends the toggle
            // from the receiving state alone.
            if (!reachState(diagcore::kTestLocalReceive, false) ||
                (o_.tx && !reachState(diagcore::kTestLocalTransmit, false))) {
                if (InterruptGuard::interrupted()) return restore(InterruptGuard::exitStatus(), "");
                return restore(kExitFailure, "the node did not start the local carrier test");
            }
            err_ << "The node's radio is " << stateText(state_) << "\n";
        }
        // Printed after the carrier is keyed, so the time column starts with the logging and not
        // with the set-up.
        heading();
        // Without --seconds the end lies at the clock's maximum. nextBlock() takes the earlier of
        // this and its own limit, so nothing is ever added to that maximum.
        const auto end =
            o_.seconds > 0 ? Clock::now() + std::chrono::seconds(o_.seconds) : Clock::time_point::max();
        while (Clock::now() < end && !InterruptGuard::interrupted()) {
            if (!nextBlock(end)) {
                // A false from nextBlock() can mean an interrupt, the end of the run or a silent
                // node; the first two are ruled out here before silence is reported.
                if (InterruptGuard::interrupted() || Clock::now() >= end) break;
                // Reported once per silent spell; the run goes on waiting, since the node may come
                // back.
                if (!silent_) printFailure(err_, port_, "no status from the node; waiting");
                silent_ = true;
                continue;
            }
            if (silent_) err_ << port_ << ": the node answers again\n";
            silent_ = false;
            line();
            // line() has just flushed, so a closed pipe or full disk is noticed with the reading
            // that failed, and the radio is still put back.
            if (!out_) return restore(kExitFailure, "", "standard output: the readings could not be written");
        }
        if (InterruptGuard::interrupted()) return restore(InterruptGuard::exitStatus(), "");
        return restore(kExitSuccess, "");
    }

  private:
    // Waits for the next poll cycle with a status block, up to kPollWait (or `until`); false when
    // none came or an interrupt arrived.
    bool nextBlock(Clock::time_point until) {
        // The limit never passes `until`, so a run of 1 second ends on time although a poll wait
        // may last 3.
        const auto limit = std::min(until, Clock::now() + kPollWait);
        // Compares counts instead of asking whether an interrupt ever came, so one that arrived
        // before this call does not end the wait.
        const int interruptsBefore = InterruptGuard::count();
        while (Clock::now() < limit) {
            if (InterruptGuard::count() != interruptsBefore) return false;
            // A finished cycle is not yet a reading: takeStatus() must also find a new block in
            // it, or the wait goes on.
            if (!session_.notifier().take(link::kStatusPollCycle, kCycleSlice)) continue;
            if (!takeStatus()) continue;
            state_ = diagcore::statusView(block_).testState;
            return true;
        }
        return false;
    }

    // Asks for `state` (again every kStateRetryInterval) until the node reports it; false on
    // timeout. `restoring`: a second interrupt ends at once, saying where the radio is left.
    bool reachState(int state, bool restoring) {
        // The state known on entry does not count: success needs a status block taken inside this
        // loop, so even a radio already in `state` has to report it afresh.
        const auto deadline = Clock::now() + kStateTimeout;
        auto nextRequest = Clock::now();
        while (Clock::now() < deadline) {
            // The first interrupt is normally what led to the restoring, so it must not cut it
            // short; the second one does.
            if (restoring && InterruptGuard::count() > 1) {
                err_
                    << "Interrupted again: stopped at once. The node's radio is left " << stateText(state_)
                    << (keyed_
                            ? " as it last reported it; the local carrier test asked for may still be running"
                            : "")
                    << ". 'olkctl radio-test --port " << port_
                    << " --seconds 1' or the Test view's Network button puts it back in network operation.\n"
                    << std::flush;
                // Ends the process without running destructors or flushing streams, so closing the
                // session cannot hold it up. The message above therefore has to be flushed by
                // hand.
                std::_Exit(InterruptGuard::exitStatus());
            }
            // While a test is being started, the first interrupt is enough; run() then turns to
            // restore().
            if (!restoring && InterruptGuard::interrupted()) return false;
            if (Clock::now() >= nextRequest) {
                request(state);
                nextRequest = Clock::now() + kStateRetryInterval;
            }
            if (!session_.notifier().take(link::kStatusPollCycle, kCycleSlice)) continue;
            if (!takeStatus()) continue;
            state_ = diagcore::statusView(block_).testState;
            if (state_ == state) return true;
        }
        return false;
    }

    // Sends one request without waiting for its effect; reachState() watches for the result and
    // calls again if it does not come. A state without a case sends nothing.
    void request(int state) {
        LinkWorker& worker = session_.worker();
        switch (state) {
        case diagcore::kTestNetwork:
            worker.setTestParameters(diagcore::networkOperationRequest());
            break;
        case diagcore::kTestLocalReceive:
            worker.setTestParameters(diagcore::localCarrierRequest());
            break;
        case diagcore::kTestLocalTransmit:
            // The toggle goes to transmitting from receiving only.
            if (state_ == diagcore::kTestLocalReceive) worker.toggleTest();
            break;
        default:
            break;
        }
    }

    // Puts the radio back in network operation (always, so that a test left running by anyone
    // ends too), says so, and returns the exit status.
    int restore(int status, const std::string& failure, const std::string& otherFailure = "") {
        if (!failure.empty()) printFailure(err_, port_, failure);
        if (!otherFailure.empty()) err_ << otherFailure << "\n";
        if (InterruptGuard::interrupted())
            err_
                << "Interrupted: putting the node's radio back in network operation (interrupt again to stop "
                   "at once).\n";
        // If this run keyed nothing and the last report was network operation, no request is sent.
        // A state never reported does not qualify and takes the longer path below.
        if (!keyed_ && state_ == diagcore::kTestNetwork) {
            // A node that fell silent may be in any state by now: what it last said is all there is.
            if (silent_) {
                printFailure(err_, port_, "no status from the node at the end; " + lastReportedText());
                // Silence turns a success into a failure but leaves an interrupt's status or an
                // earlier failure as it is.
                return status == kExitSuccess ? kExitFailure : status;
            }
            err_ << "The node's radio is in network operation.\n";
            return status;
        }
        // Asks and waits for up to kStateTimeout; on confirmation the caller's status stands, so
        // an interrupted run still ends with its signal's status.
        if (reachState(diagcore::kTestNetwork, true)) {
            err_ << "The node's radio is back in network operation.\n";
            return status;
        }
        printFailure(err_, port_, "the node did not confirm network operation; " + lastReportedText());
        // Overrides even an interrupt's status: a run stopped by Ctrl-C would end with 130, but
        // ends with kExitFailure if the radio is not confirmed back.
        return kExitFailure;
    }

    // What is known of the radio when the node no longer confirms it: its last report, and the
    // carrier that may be on although the node never reported it.
    std::string lastReportedText() const {
        if (state_ == diagcore::kTestUnknown) return "its radio has not reported its state";
        std::string text = "its radio last reported that it is " + stateText(state_);
        // A last report of network operation does not settle the matter once a test was asked for,
        // so the text adds the doubt.
        if (keyed_ && state_ == diagcore::kTestNetwork)
            text += ", but the local carrier test asked for may be running";
        return text;
    }

    // Also sets the zero point for the elapsed times, so it must run before the first line(). JSON
    // has no heading, as each of its lines names its own fields.
    void heading() {
        start_ = Clock::now();
        switch (o_.format) {
        case Format::Table:
            out_ << visit::radioSnapshotHeading();
            break;
        case Format::Csv:
            out_ << diagcore::radioCsvHeading();
            break;
        case Format::Json:
            break;
        }
        out_ << std::flush;
    }

    // Prints the block that nextBlock() has just stored. The elapsed time is taken when the line
    // is written, not when the node measured.
    void line() {
        const double t = std::chrono::duration<double>(Clock::now() - start_).count();
        switch (o_.format) {
        case Format::Table:
            out_ << visit::radioSnapshotLine(t, block_);
            break;
        case Format::Csv:
            out_ << diagcore::radioCsvLine(timestampText(), t, block_);
            break;
        case Format::Json: {
            const diagcore::StatusView v = diagcore::statusView(block_);
            nlohmann::ordered_json j;
            j["time"] = timestampText();
            // Cuts the time to whole milliseconds without rounding: 1.23456 becomes 1234 and then
            // 1.234.
            j["seconds"] = static_cast<double>(static_cast<long long>(t * 1000)) / 1000;
            j["signal_dbm"] = v.signalStrength;
            j["channel"] = v.channel;
            // The view holds frequency and power as text; they are converted so that JSON readers
            // get numbers.
            j["frequency_mhz"] = std::stod(v.frequency);
            j["power_mw"] = std::atoi(v.power.c_str());
            j["pll"] = v.pll;
            j["carrier"] = diagcore::testStateName(v.testState);
            out_ << j.dump() << "\n";
            break;
        }
        }
        // Flushed per line so that a program reading the pipe sees each reading at once, and so
        // that run() can test the stream straight after.
        out_ << std::flush;
    }

    const Options& o_;
    // A copy, unlike the other constructor arguments, so the port name does not depend on the
    // caller's string.
    const std::string port_;
    std::ostream& out_;
    std::ostream& err_;
    NodeSession session_;
    /// The status block of a cycle that read one: a cycle the node left unanswered still shows the
    /// block before it, which is no new reading.
    bool takeStatus() {
        const link::PollSnapshot poll = session_.worker().pollSnapshot();
        // Nothing is copied when the snapshot has no new status, so `block_` keeps the last real
        // reading.
        if (!statusReadings_.takeNew(poll)) return false;
        // The polled status must hold no more than kStatusBlockBytes bytes, the size of `block_`.
        std::copy(poll.status.begin(), poll.status.end(), block_);
        return true;
    }

    std::uint8_t block_[link::kStatusBlockBytes] = {};
    link::StatusReadings statusReadings_;
    // Unknown until the first status arrives; if none ever does, restore() still asks for network
    // operation.
    int state_ = diagcore::kTestUnknown;
    // Never cleared during a run, so the messages keep mentioning a test that may still be on.
    bool keyed_ = false;
    /// No status came in the last poll wait of the run.
    bool silent_ = false;
    Clock::time_point start_;
};

// Port and options are checked first, so a usage error never touches the serial port. `o` outlives
// the temporary run object that refers to it.
int runRadioTest(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (!hasPort(call, "radio-test", err)) return kExitUsage;
    Options o;
    if (!parseOptions(call, o, err)) return kExitUsage;
    return RadioTestRun(o, call.value("--port"), out, err).run();
}

} // namespace

// The initialiser goes by position, so its entries must keep the order of Command's members. The
// option names must match the strings that parseOptions() and runRadioTest() look up.
Command radioTestCommand() {
    return {"radio-test",
            "radio-test --port DEV [--seconds N] [--csv|--json] [--local-carrier [--tx]] [--remote NODE "
            "--channel C --power P]",
            "log signal strength, channel, frequency, power and carrier state; key test carriers",
            "Shows the Test view's readings of the node on serial port DEV, one line per status\n"
            "cycle: the time, the received signal strength (dBm), channel, frequency (MHz), transmit\n"
            "power (mW), the PLL state and the radio's carrier state; as a table, as CSV (--csv, for a\n"
            "spreadsheet or a plot) or as one JSON object a line (--json). Runs for N seconds, or until\n"
            "interrupted (Ctrl-C, SIGTERM).\n"
            "--local-carrier keys a local carrier test as the view's Local button does, receiving, or\n"
            "transmitting with --tx; --remote asks node NODE to key a carrier on channel C at P mW as\n"
            "the view's Request button does, with its range checks. Whatever ends the run (its time, an\n"
            "interrupt, an error), the node's radio is put back in network operation first and the\n"
            "last line on standard error says so; a second interrupt stops at once and says what state\n"
            "the radio is left in. Exit status 128 + the signal's number after an interrupt; exit status\n"
            "1 when the node gives no status at the end or does not confirm network operation, with\n"
            "what its radio last reported.",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--seconds", "", "N", "stop after N seconds"},
             {"--csv", "", "", "readings as CSV with a heading line"},
             {"--json", "", "", "readings as JSON, one object a line"},
             {"--local-carrier", "", "", "key a local carrier test (receiving)"},
             {"--tx", "", "", "with --local-carrier: transmit"},
             {"--remote", "", "NODE", "ask node NODE (1 to 254) for a remote carrier"},
             {"--channel", "", "C", "the remote carrier's channel"},
             {"--power", "", "P", "the remote carrier's power in mW (1 to 999)"}},
            0,
            0,
            &runRadioTest};
}

} // namespace olk::cli
