/*
 * Moves configurations between files and the nodes on several serial ports at once, with one
 * thread per port. Receiving collects each node's configuration in the slot of its port and writes
 * the files only after the threads have ended. Sending and applying share one path: a first
 * threaded round asks each node for its network name and number, the calling thread matches these
 * with the files and prints a plan, and a second round works on the ports that got a file. During
 * a round the calling thread draws the progress and handles interrupts, while each port's thread
 * writes only to its own job and slot. Output and exit status are put together after the rounds,
 * in the order of the ports.
 */
#include "cli/FleetTransfer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/ApplyCommand.h"
#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "cli/ConfigJson.h"
#include "cli/InterruptGuard.h"
#include "cli/LintCommand.h"
#include "cli/NodeSession.h"
#include "cli/OnlineCommands.h"
#include "cli/PortCommands.h"
#include "link/LinkProgress.h"
#include "link/TransferRecovery.h"
#include "link/Upload.h"
#include "nodeconf/CodePage.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/EditorTransfer.h"
#include "platform/SerialPortDiscovery.h"
#include "platform/Settings.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;

// Also the pace at which interrupts and finished ports are noticed, so either may wait up to 100
// ms.
constexpr auto kDrawInterval = std::chrono::milliseconds(100);
// The identity is read with the first status poll; a node that answers gives it within a cycle.
constexpr auto kIdentityTimeout = std::chrono::milliseconds(5000);
constexpr auto kIdentityPollInterval = std::chrono::milliseconds(20);
// One mark stands for 5 percent, rounded down: 47 percent gives 47 * 20 / 100 = 9 marks.
constexpr int kBarWidth = 20;
// A minimum, not a limit: 7 is written as 007, while 1234 keeps its four digits.
constexpr int kNodeNumberDigits = 3;

/// One port of a run: its session, what its thread reports, and its outcome.
struct PortJob {
    std::string port;
    // Selects the job's slot in the vectors kept beside the jobs. The second round may run only
    // some of the ports, so a job's position on a board can differ from this value.
    std::size_t index = 0; // its place among the ports of the run
    std::unique_ptr<NodeSession> session = std::make_unique<NodeSession>();
    // Lets an interrupt tell a flash commit from other work, and is passed on when the session is
    // stopped at once.
    bool sending = false;

    std::mutex lock; // guards progress and percent, written by the port's thread
    std::string progress;
    // -1 means that there is no percentage: the bar stays empty and the text alone decides whether
    // a plain line is new.
    int percent = -1;
    // Set after the body has returned. Reading true therefore also makes the status and messages
    // written before it visible to the drawing thread, without the lock.
    std::atomic<bool> done{false};

    // Written by the port's thread, read once it has ended.
    std::ostringstream messages; // what went wrong, in the single-port command's words
    std::ostringstream results;  // what the single-port command prints on standard output
    int status = kExitSuccess;

    // Text and percentage change under one lock, so that a drawn line never pairs the text of one
    // phase with the percentage of another.
    void report(const std::string& text, int per) {
        std::lock_guard<std::mutex> guard(lock);
        progress = text;
        percent = per;
    }
};

// Only the end is trimmed; leading spaces and the line breaks inside the text stay.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

/// A port's lines, each after the port's name; nothing when there are none.
void printPortLines(std::ostream& to, const std::string& port, const std::string& text) {
    const std::string lines = trimmed(text);
    if (!lines.empty()) printFailure(to, port, lines);
}

/// Draws one status line per port while the ports' threads run, and stops every port on an
/// interrupt as a single transfer stops: the first at the next exchange (a flash commit first
/// finishes), a second at once, with what state each node is left in.
class PortBoard {
  public:
    // The width must reach the longest port name, because line() subtracts each name's length from
    // it in unsigned arithmetic.
    PortBoard(std::vector<PortJob*> jobs, std::ostream& err)
        : jobs_(std::move(jobs)), err_(err), terminal_(::isatty(STDERR_FILENO) == 1) {
        for (const PortJob* j : jobs_)
            width_ = std::max(width_, j->port.size());
    }

    // Blocks until every body has returned and its thread is joined, so the caller may then read
    // the jobs without locking. Each job's done flag must be false on entry, otherwise the port
    // counts as finished from the start.
    void run(const std::function<void(PortJob&)>& body) {
        std::vector<std::thread> threads;
        threads.reserve(jobs_.size());
        for (PortJob* j : jobs_)
            threads.emplace_back([j, &body] {
                body(*j);
                j->done = true;
            });
        for (;;) {
            // Taken before the drawing: a port that ends in between causes one more round, and the
            // last drawing is made only when every result is known.
            const bool all =
                std::all_of(jobs_.begin(), jobs_.end(), [](const PortJob* j) { return j->done.load(); });
            handleInterrupts();
            draw(all);
            if (all) break;
            std::this_thread::sleep_for(kDrawInterval);
        }
        for (std::thread& t : threads)
            t.join();
    }

  private:
    // Called once per drawing round, from the thread that draws, so messages and status lines
    // cannot mix. It acts on the number of interrupts since the last round: the first is
    // announced, a further one ends the process.
    void handleInterrupts() {
        const int interrupts = InterruptGuard::count();
        if (interrupts == 0) return;
        // Asked again on every round: a port still connecting asks for its transfer later, and
        // asking for one clears an earlier stop request.
        for (PortJob* j : jobs_)
            if (!j->done) j->session->worker().requestStop();
        // No new interrupt since the last round: the stop requests above were renewed, but the
        // message is not repeated.
        if (interrupts == seen_) return;
        clearDrawn();
        // Two interrupts within one round go from 0 to 2 and take the forced branch directly,
        // without the first message.
        if (seen_ == 0 && interrupts == 1) {
            std::vector<std::string> committing;
            std::size_t running = 0;
            for (PortJob* j : jobs_) {
                // The phase is held above the low 16 bits of the progress word.
                const auto phase =
                    static_cast<link::ProgressPhase>(j->session->worker().readProgress() >> 16);
                // Compared with the committing ports below: with three running and one committing,
                // the message adds that the others stop at the next exchange; with all of them
                // committing it does not.
                if (!j->done) ++running;
                if (!j->done && j->sending &&
                    (phase == link::ProgressPhase::Wipe || phase == link::ProgressPhase::Flash))
                    committing.push_back(j->port);
            }
            if (committing.empty()) {
                err_ << "Interrupted: stopping every port at the next exchange with its node (interrupt "
                        "again to stop at once).\n";
            } else {
                std::string list;
                for (const std::string& p : committing)
                    list += (list.empty() ? "" : ", ") + p;
                err_ << "Interrupted: finishing the flash commit first on " << list
                     << ", so that the node's stored configuration is complete"
                     << (committing.size() < running ? "; stopping the other ports at the next exchange" : "")
                     << " (interrupt again to stop at once).\n";
            }
        } else {
            // Every port at once: each forced stop may wait a moment for its node's scheduler.
            std::vector<std::string> states(jobs_.size());
            // Each stopping thread writes only its own element of states, which has its full size
            // beforehand, so no lock is needed. A port that was already done keeps an empty text
            // and is not mentioned.
            std::vector<std::thread> stops;
            for (std::size_t i = 0; i < jobs_.size(); ++i) {
                PortJob* j = jobs_[i];
                if (j->done) continue;
                // Read before the stop is asked for, so that the session judges the node's state
                // by what was under way at that moment.
                const std::uint32_t word = j->session->worker().readProgress();
                stops.emplace_back(
                    [j, word, &states, i] { states[i] = j->session->stopAtOnce(word, j->sending); });
            }
            for (std::thread& t : stops)
                t.join();
            for (std::size_t i = 0; i < jobs_.size(); ++i)
                if (!states[i].empty())
                    printFailure(err_, jobs_[i]->port, "Interrupted again: stopped at once. " + states[i]);
            // std::_Exit runs no destructors and does not wait for the port threads, which may
            // still be blocked, so the text has to be flushed first.
            err_ << std::flush;
            std::_Exit(InterruptGuard::exitStatus());
        }
        // Stores the count read at the start, not a fresh one: an interrupt that arrives while the
        // message is written is handled in the next round.
        seen_ = interrupts;
    }

    // Builds the status line of one port and reports through changed whether it is worth a new
    // plain line. It also stores the key it compared, so a second call in the same round would
    // report no change.
    std::string line(PortJob& j, bool& changed) {
        std::string text;
        int percent = -1;
        {
            std::lock_guard<std::mutex> guard(j.lock);
            text = j.progress;
            percent = j.percent;
        }
        if (j.done) {
            // The thread has ended: its messages are complete.
            const std::string why = trimmed(j.messages.str());
            // Only the first line of the messages fits here, because each port has one row on the
            // board; the whole text is printed after the run.
            if (j.status != kExitSuccess)
                text = "failed" + (why.empty() ? std::string() : ": " + why.substr(0, why.find('\n')));
            else if (text.empty())
                text = "done";
        }
        // Pads to the longest name plus two: with a width of 12, a name of 10 characters is
        // followed by 4 spaces.
        std::string shown = j.port + std::string(width_ - j.port.size() + 2, ' ');
        if (terminal_ && !j.done) {
            std::string bar(kBarWidth, ' ');
            if (percent >= 0)
                bar.replace(0, static_cast<std::size_t>(percent * kBarWidth / 100),
                            static_cast<std::size_t>(percent * kBarWidth / 100), '#');
            shown += "[" + bar + "] ";
        }
        shown += text.empty() ? "connecting" : text;
        // Plain lines: a new phase and every tenth of the way, as a single transfer shows them.
        const std::string key = j.done         ? "done"
                                : percent >= 0 ? text.substr(0, text.find(' ')) + std::to_string(percent / 10)
                                               : text;
        // The stored key starts empty, so a port that has reported nothing yet counts as unchanged
        // and prints no plain "connecting" line. With the same first word, 47 and 49 percent share
        // a key, and 50 percent starts a new one.
        auto& last = shownKeys_[j.port];
        changed = key != last;
        last = key;
        return shown;
    }

    void clearDrawn() {
        if (!terminal_ || drawnLines_ == 0) return;
        // Moves up to the first drawn row, empties each row on the way down and moves up again, so
        // that the message that follows starts where the board stood.
        err_ << "\x1b[" << drawnLines_ << "A";
        for (std::size_t i = 0; i < drawnLines_; ++i)
            err_ << "\r\x1b[K\n";
        err_ << "\x1b[" << drawnLines_ << "A" << std::flush;
        // The next drawing must start below the message instead of moving up over it.
        drawnLines_ = 0;
    }

    void draw(bool final) {
        if (terminal_) {
            // Goes back over the rows of the last drawing and rewrites them in place; each row is
            // erased first, so that a shorter text leaves no remainder of a longer one.
            if (drawnLines_ > 0) err_ << "\x1b[" << drawnLines_ << "A";
            for (PortJob* j : jobs_) {
                bool changed = false;
                err_ << "\r\x1b[K" << line(*j, changed) << "\n";
            }
            // The last drawing stays: each port's result in its own line.
            drawnLines_ = final ? 0 : jobs_.size();
            err_ << std::flush;
            return;
        }
        for (PortJob* j : jobs_) {
            bool changed = false;
            const std::string text = line(*j, changed);
            std::string& last = shownTexts_[j->port];
            // Both must differ: a new key whose text equals the last printed line does not print
            // that line twice.
            if (changed && text != last) err_ << text << "\n";
            if (changed) last = text;
        }
    }

    // Borrowed: the caller's jobs have to outlive the board.
    std::vector<PortJob*> jobs_;
    std::ostream& err_;
    const bool terminal_;
    std::size_t width_ = 0;
    std::size_t drawnLines_ = 0;
    // The number of interrupts already dealt with; each board starts again from 0.
    int seen_ = 0;
    std::map<std::string, std::string> shownKeys_;
    std::map<std::string, std::string> shownTexts_;
};

/// The ports of a run: every --port in order, or with --all-ports those that `olkctl ports` lists
/// as available. A port named twice is one port. False with the message when there are none.
bool portsOfCall(const Invocation& call, std::string_view command, std::vector<std::string>& ports,
                 std::ostream& err) {
    // Ports named with --port stay in the list when --all-ports is given too, ahead of the ones
    // found by the scan.
    std::vector<std::string> named = call.values("--port");
    if (call.has("--all-ports")) {
        const platform::SerialPortScan scan =
            scanPortsAsMenu(call.value("--by-id", platform::serialByIdFolder()));
        for (const platform::SerialPort& p : scan.listed)
            if (p.openError == 0) named.push_back(p.name);
        if (named.empty()) {
            err << "olkctl " << command << ": no serial port can be opened (see olkctl ports)\n";
            return false;
        }
    }
    for (const std::string& p : named) {
        if (p.empty()) continue;
        // Compared by the device behind the name, so a link and the device it leads to count as
        // one port; the spelling given first is kept.
        const std::string device = platform::resolvedPortDevice(p);
        const bool again = std::any_of(ports.begin(), ports.end(), [&](const std::string& q) {
            return q == p || platform::resolvedPortDevice(q) == device;
        });
        if (!again) ports.push_back(p);
    }
    if (ports.empty()) {
        err << "olkctl " << command << ": --port DEV (one or more) or --all-ports is required\n";
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<PortJob>> makeJobs(const std::vector<std::string>& ports, bool sending) {
    std::vector<std::unique_ptr<PortJob>> jobs;
    for (const std::string& p : ports) {
        auto job = std::make_unique<PortJob>();
        job->port = p;
        job->index = jobs.size();
        job->sending = sending;
        // The job lives on the heap, so this pointer stays valid while the vector of jobs grows or
        // is moved. The job owns the session that holds the listener.
        PortJob* raw = job.get();
        job->session->setProgressListener(
            [raw](const std::string& text, int percent) { raw->report(text, percent); });
        jobs.push_back(std::move(job));
    }
    return jobs;
}

std::vector<PortJob*> pointers(const std::vector<std::unique_ptr<PortJob>>& jobs) {
    std::vector<PortJob*> list;
    for (const auto& j : jobs)
        list.push_back(j.get());
    return list;
}

/// A port that was interrupted before its transfer began reports so instead of starting it.
bool stoppedBeforeStart(PortJob& job, const char* what) {
    // On true the job already has its message and exit status, and the caller has only to return.
    if (!InterruptGuard::interrupted()) return false;
    job.messages << "Interrupted before " << what << "\n";
    job.status = InterruptGuard::exitStatus();
    return true;
}

// The name is converted for display only; matching and file names use the bytes of the record.
std::string nodeLabel(std::string_view networkName, int nodeNumber) {
    return nodeconf::recordTextToUtf8(networkName) + " node " + std::to_string(nodeNumber);
}

// The name is cut at the length that fieldLength gives for its field, not read as a C string.
std::string recordName(const nodeconf::NodeConfig& config) {
    return std::string(config.networkName, nodeconf::fieldLength(config.networkName));
}

std::string portCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " port" : " ports");
}

// The highest status wins. Starting from worst lets a run fail for a reason outside its ports,
// such as a file that could not be read.
int exitOf(const std::vector<std::unique_ptr<PortJob>>& jobs, int worst) {
    for (const auto& j : jobs)
        if (j->status != kExitSuccess) worst = std::max(worst, j->status);
    return worst;
}

} // namespace

// "LAB 1" with node 7 becomes LAB_1-007.olc. A '/' is replaced too, so the name stays a single
// path component, and a leading dot becomes '_', so the file is not hidden. An empty network name
// gives _-007.olc.
std::string nodeFileName(std::string_view networkName, int nodeNumber) {
    std::string name;
    for (const char c : networkName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || (c == '.' && !name.empty());
        name += plain ? c : '_';
    }
    if (name.empty()) name = "_";
    char number[16];
    std::snprintf(number, sizeof number, "%0*d", kNodeNumberDigits, nodeNumber);
    return name + "-" + number + ".olc";
}

std::string nodeFileName(const nodeconf::NodeConfig& config) {
    return nodeFileName(recordName(config), config.nodeNumber);
}

bool isSeveralPortsReceive(const Invocation& call) {
    // A folder named without its '/' stays the single receive's refusal: a file is meant there.
    const std::string output = call.value("--output");
    return call.values("--port").size() > 1 || call.has("--all-ports") ||
           (!output.empty() && output.back() == '/');
}

// A dry run comes here even for one port and one file, since the plan is made here. A path that
// does not exist counts as no folder, because the error code keeps is_directory from throwing.
bool isSeveralPortsSend(const Invocation& call) {
    std::error_code ec;
    return call.values("--port").size() > 1 || call.has("--all-ports") || call.has("--dry-run") ||
           (!call.args.empty() && fs::is_directory(call.args[0], ec));
}

int runReceiveSeveral(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::string folder = call.value("--output");
    if (folder.empty()) {
        err << "olkctl receive: -o DIR/ is required\n";
        return kExitUsage;
    }
    std::vector<std::string> ports;
    if (!portsOfCall(call, "receive", ports, err)) return kExitUsage;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Makes only the last level of the path; the folder above it must exist.
        if (!fs::create_directory(folder, ec)) {
            err << folder << ": the folder cannot be made (" << ec.message() << ")\n";
            return kExitFailure;
        }
    }
    // A folder that cannot be written is found out before any node is asked for anything.
    std::string message;
    if (!checkOutputFile((fs::path(folder) / nodeFileName("NET", 0)).string(), message)) {
        err << folder << ": " << message << "\n";
        return kExitFailure;
    }
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();

    SummaryLine summary(call.has(kQuietOption), err);
    auto jobs = makeJobs(ports, false);
    // Sized before the threads start and never resized, so each thread can fill its own slot
    // without a lock.
    std::vector<nodeconf::NodeConfig> configs(jobs.size());
    {
        const InterruptGuard interrupts;
        PortBoard board(pointers(jobs), err);
        board.run([&](PortJob& job) {
            if (!job.session->open(job.port, job.messages)) {
                // An interrupt can make the opening fail as well, and is then reported with its
                // own exit status instead of a plain failure.
                job.status = InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
                return;
            }
            if (stoppedBeforeStart(job, "anything was received")) return;
            nodeconf::NodeConfig config{};
            if (!receiveConfig(*job.session, config, job.messages)) {
                job.status = InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
                return;
            }
            configs[job.index] = config;
            // These notices go to the messages of a successful port, so messages alone do not mean
            // failure; the status decides.
            for (const std::string& line : link::silenceNotices(job.session->worker().uploadedFeatures()))
                job.messages << line << "\n";
            job.report("received", -1);
        });
    }

    // Written in the order of the ports, so that a second node of a name and number is the same
    // one whichever finished first.
    std::map<std::string, std::string> savedBy; // file name -> port
    int saved = 0;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        PortJob& job = *jobs[k];
        printPortLines(err, job.port, job.messages.str());
        if (job.status != kExitSuccess) continue;
        const std::string name = nodeFileName(configs[k]);
        const std::string path = (fs::path(folder) / name).string();
        if (const auto it = savedBy.find(name); it != savedBy.end()) {
            printFailure(err, job.port,
                         nodeLabel(recordName(configs[k]), configs[k].nodeNumber) + " was received from " +
                             it->second + " too: not saved, " + path + " is kept");
            job.status = kExitFailure;
            continue;
        }
        if (!writeConfigFile(path, configs[k], message)) {
            printFailure(err, path, message);
            job.status = kExitFailure;
            continue;
        }
        // Entered only after the file was written: when writing fails, a later port with the same
        // node may still save it.
        savedBy[name] = job.port;
        ++saved;
        out << job.port << ": " << nodeLabel(recordName(configs[k]), configs[k].nodeNumber) << " saved to "
            << path << "\n";
    }
    const std::string done =
        "Received " + std::to_string(saved) + " of " + portCount(jobs.size()) + " into " + folder;
    const int status = exitOf(jobs, kExitSuccess);
    if (status == kExitSuccess)
        summary.success(done);
    else
        summary.failure(done);
    return status;
}

namespace {

/// What is done with each matched node: a send, or an apply of the changes only.
enum class MatchedWork { Send, Apply };

int runMatchedSeveral(const Invocation& call, MatchedWork work, std::ostream& out, std::ostream& err) {
    const bool applying = work == MatchedWork::Apply;
    const char* command = applying ? "apply" : "send";
    const std::string folder = call.args[0];
    std::vector<std::string> ports;
    if (!portsOfCall(call, command, ports, err)) return kExitUsage;

    std::vector<fleet::FleetNode> files;
    std::vector<fleet::FleetFinding> unreadable;
    // Files that cannot be read do not stop the run, but they make its exit status a failure even
    // when each port succeeds.
    loadFleet({folder}, files, unreadable);
    for (const fleet::FleetFinding& f : unreadable)
        err << f.file << ": " << f.message << "\n";
    if (files.empty()) {
        err << "olkctl " << command << ": no configuration files (.olc or .json) in " << folder << "\n";
        return kExitFailure;
    }
    // The files of each network name and node number.
    std::map<std::pair<std::string, int>, std::vector<const fleet::FleetNode*>> byNode;
    // Keeps pointers into files, as the plan does later, so that vector must not change from here
    // on.
    for (const fleet::FleetNode& f : files)
        byNode[{recordName(f.config), f.config.nodeNumber}].push_back(&f);

    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
    SummaryLine summary(call.has(kQuietOption), err);
    auto jobs = makeJobs(ports, true);
    struct Identity {
        std::string name;
        int number = -1; // -1: not read
    };
    std::vector<Identity> identities(jobs.size());
    // Stays in force over both rounds and the plan between them, so that an interrupt during the
    // plan is seen before a port starts to send.
    const InterruptGuard interrupts;
    {
        PortBoard board(pointers(jobs), err);
        board.run([&](PortJob& job) {
            // Asked for before the port is opened, so that the identity is already wanted when the
            // polling begins.
            job.session->worker().setIdentityMonitoring(true);
            if (!job.session->open(job.port, job.messages)) {
                job.status = InterruptGuard::interrupted() ? InterruptGuard::exitStatus() : kExitFailure;
                return;
            }
            job.report("reading the node's network name and number", -1);
            const auto deadline = std::chrono::steady_clock::now() + kIdentityTimeout;
            char name[16] = {};
            int number = -1;
            for (;;) {
                // The limit of 15 leaves the last of the 16 zeroed bytes as the terminator. Any
                // number from 0 up means that the identity has arrived.
                job.session->worker().readNodeIdentity(sizeof name - 1, name, number);
                if (number >= 0 || InterruptGuard::interrupted() ||
                    std::chrono::steady_clock::now() > deadline)
                    break;
                std::this_thread::sleep_for(kIdentityPollInterval);
            }
            // Checked before the missing number, so that an interrupted wait is not reported as a
            // node that could not be read.
            if (stoppedBeforeStart(job, "anything was sent")) return;
            if (number < 0) {
                job.messages << "Unable to read the node's network name and number\n";
                job.status = kExitFailure;
                return;
            }
            identities[job.index] = {name, number};
            job.report("ready", -1);
        });
    }

    // The plan: each port's node and its file, or why it is refused.
    std::vector<const fleet::FleetNode*> planned(jobs.size(), nullptr);
    std::vector<SendFile> collected(jobs.size());
    std::map<const fleet::FleetNode*, bool> used;
    out << "Plan:\n";
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        PortJob& job = *jobs[k];
        if (job.status != kExitSuccess) {
            out << "  " << job.port << ": not sent, the node could not be asked\n";
            continue;
        }
        const Identity& id = identities[k];
        const std::string label = nodeLabel(id.name, id.number);
        std::string twin;
        // Two ports that reach the same node name each other here, and both are refused rather
        // than one being picked.
        for (std::size_t q = 0; q < jobs.size(); ++q)
            if (q != k && identities[q].number >= 0 && identities[q].number == id.number &&
                identities[q].name == id.name)
                twin += (twin.empty() ? "" : ", ") + jobs[q]->port;
        const auto it = byNode.find({id.name, id.number});
        // Marked even if the port is refused below, so that the file is not also listed as having
        // no port.
        if (it != byNode.end())
            for (const fleet::FleetNode* f : it->second)
                used[f] = true;
        std::string refusal;
        if (!twin.empty()) {
            refusal = "the same node answers on " + twin;
        } else if (it == byNode.end()) {
            refusal = "no file for this node in " + folder;
        } else if (it->second.size() > 1) {
            refusal = "two files for this node:";
            for (const fleet::FleetNode* f : it->second)
                refusal += " " + f->file;
        } else {
            // The same verdict as verify; the collected record carries the counts the send relies on.
            SendFile& file = collected[k];
            file = {it->second.front()->file, it->second.front()->config, {}, !call.has("--no-readback")};
            const nodeconf::ErrorCode verdict = collectAsVerify(file.loaded, file.config);
            if (verdict != 0) refusal = it->second.front()->file + ": " + nodeconf::errorText(verdict);
        }
        if (!refusal.empty()) {
            out << "  " << job.port << ": " << label << ": refused, " << refusal << "\n";
            // A refusal leaves planned[k] null, which keeps the port out of the second round, and
            // makes the whole run fail even if the other ports are sent.
            job.status = kExitFailure;
            continue;
        }
        planned[k] = it->second.front();
        out << "  " << job.port << ": " << label << " <- " << planned[k]->file << "\n";
    }
    // Files without a port are only listed; they do not change the exit status.
    for (const fleet::FleetNode& f : files)
        if (!used[&f])
            out << "  " << f.file << ": not sent, no port has "
                << nodeLabel(recordName(f.config), f.config.nodeNumber) << "\n";
    // The plan must be out before the progress is drawn on the other stream, and a forced stop
    // would end the process without flushing it.
    out << std::flush;

    // The first round left these flags set; the second board would otherwise take every port as
    // finished and skip it on an interrupt.
    for (auto& job : jobs)
        job->done = false;
    // A dry run of send stops at the plan; apply's own dry run shows each node's changes.
    if (call.has("--dry-run") && !applying) {
        for (auto& job : jobs)
            printPortLines(err, job->port, job->messages.str());
        const int status = exitOf(jobs, unreadable.empty() ? kExitSuccess : kExitFailure);
        const std::string done = "Dry run: nothing was sent to " + portCount(jobs.size()) + " from " + folder;
        if (status == kExitSuccess)
            summary.success(done);
        else
            summary.failure(done);
        return status;
    }

    // The board gets only the planned ports, but each job keeps its index, which still finds its
    // entry in collected.
    std::vector<PortJob*> sending;
    for (std::size_t k = 0; k < jobs.size(); ++k)
        if (planned[k] != nullptr) sending.push_back(jobs[k].get());
    if (!sending.empty()) {
        PortBoard board(sending, err);
        board.run([&](PortJob& job) {
            if (stoppedBeforeStart(job, "anything was sent")) return;
            const SendFile& file = collected[job.index];
            if (applying) {
                ApplyOptions options;
                options.dryRun = call.has("--dry-run");
                options.full = call.has("--full");
                // The run's one summary line says it all; each port's own stays out.
                options.quiet = true;
                options.name = file.path;
                options.fileHoldsHighway = nodeconf::holdsHighwayValues(file.loaded);
                job.status = applyToNode(*job.session, file.config, options, job.results, job.messages);
                if (job.status == kExitSuccess) job.report(options.dryRun ? "changes shown" : "applied", -1);
                return;
            }
            // Quiet, and directed to the port's messages, because the run prints one summary for
            // all ports.
            SummaryLine portSummary(true, job.messages);
            job.status = sendToNode(*job.session, file, portSummary, job.results, job.messages);
            if (job.status == kExitSuccess) job.report(file.readBack ? "sent and verified" : "sent", -1);
        });
    }

    int sent = 0;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        PortJob& job = *jobs[k];
        printPortLines(err, job.port, job.messages.str());
        if (planned[k] == nullptr) continue;
        if (job.status == kExitSuccess) {
            ++sent;
            // Used for a success here: it puts the port's name before the text. A send that
            // printed nothing is given a line with its file instead.
            printFailure(out, job.port,
                         job.results.str().empty() ? "sent " + planned[k]->file : job.results.str());
        } else {
            // What the command had printed before it failed is still shown.
            printPortLines(out, job.port, job.results.str());
        }
    }
    // Counts against all ports of the call, including refused and unread ones: two sent and one
    // refused gives "Sent 2 of 3 ports".
    const std::string done =
        std::string(applying ? (call.has("--dry-run") ? "Showed the changes of " : "Applied ") : "Sent ") +
        std::to_string(sent) + " of " + portCount(jobs.size()) + " from " + folder;
    const int status = exitOf(jobs, unreadable.empty() ? kExitSuccess : kExitFailure);
    if (status == kExitSuccess)
        summary.success(done);
    else
        summary.failure(done);
    return status;
}

} // namespace

int runSendSeveral(const Invocation& call, std::ostream& out, std::ostream& err) {
    return runMatchedSeveral(call, MatchedWork::Send, out, err);
}

// Unlike send, --dry-run alone does not lead here, so a dry run of one file on one port is left to
// the single apply.
bool isSeveralPortsApply(const Invocation& call) {
    std::error_code ec;
    return call.values("--port").size() > 1 || call.has("--all-ports") ||
           (!call.args.empty() && fs::is_directory(call.args[0], ec));
}

int runApplySeveral(const Invocation& call, std::ostream& out, std::ostream& err) {
    return runMatchedSeveral(call, MatchedWork::Apply, out, err);
}

} // namespace olk::cli
