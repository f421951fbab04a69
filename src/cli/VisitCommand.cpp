/*
 * Carries out a service visit to one node over its serial port and records it in a new folder. run
 * checks the arguments and the file to send before the folder is made, then opens a session that
 * logs its frames into log_. talk reads the identity and configuration and, if asked, sends a
 * configuration and takes status readings. The steps note their outcome in summary_, whose ok flag
 * decides the exit status. finish must come after the session has closed, because it writes the
 * frame log and then visit.txt, which sums up all the rest.
 */
#include "cli/VisitCommand.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include <sys/stat.h>

#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "cli/InterruptGuard.h"
#include "cli/NodeSession.h"
#include "cli/OnlineCommands.h"
#include "diagcore/RadioReadings.h"
#include "link/Upload.h"
#include "nodeconf/CodePage.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/ErrorCode.h"
#include "visit/FrameLog.h"
#include "visit/RadioSnapshot.h"
#include "visit/VisitFolder.h"
#include "visit/VisitText.h"

namespace olk::cli {
namespace {

using link::LinkWorker;

// The longest radio test accepted, one hour; run refuses values outside 1 to 3600.
constexpr int kMaxRadioSeconds = 3600;
// A status poll cycle takes a few hundred milliseconds; a cycle without a block is not waited for
// longer than this.
constexpr auto kPollWait = std::chrono::milliseconds(3000);

// Expects text that ends in NUL and is not null; an empty field shows as "(none)" so that the line
// in the record does not look cut off.
std::string fieldText(const char* text) {
    return text[0] ? std::string(text) : std::string("(none)");
}

// Gives a text such as "NET1 node 5". The name's length comes from fieldLength and its characters
// are converted to UTF-8 before they go into the record.
std::string nodeName(const nodeconf::NodeConfig& c) {
    return nodeconf::recordTextToUtf8(std::string_view(c.networkName, nodeconf::fieldLength(c.networkName))) +
           " node " + std::to_string(c.nodeNumber);
}

/// What the visit did, step by step, for visit.txt; the files are listed as they are written.
struct Summary {
    // Collected in memory because visit.txt shows the overall result above the steps, and that
    // result is not known until the end.
    std::ostringstream steps;
    std::ostringstream files;
    // Starts true and is never set back to true, so one failed step marks the whole visit as not
    // complete even when later steps succeed.
    bool ok = true;

    void step(const std::string& text) { steps << "- " << text << "\n"; }
    // Records the problem without stopping anything; the caller decides whether the visit can go
    // on.
    void failed(const std::string& text) {
        steps << "- FAILED: " << text << "\n";
        ok = false;
    }
};

// Holds the state of a single visit and is meant for one call of run: the summary, the log and the
// paths are not reset. The invocation and the streams are kept by reference and must outlive the
// object.
class Visit {
  public:
    Visit(const Invocation& call, std::ostream& out, std::ostream& err) : call_(call), out_(out), err_(err) {}

    int run() {
        if (!hasPort(call_, "visit", err_)) return kExitUsage;
        const std::string parent = call_.value("--output");
        if (parent.empty()) {
            err_ << "olkctl visit: -o DIR is required\n";
            return kExitUsage;
        }
        if (call_.has("--radio-test")) {
            const std::string text = call_.value("--radio-test");
            char* end = nullptr;
            const long seconds = std::strtol(text.c_str(), &end, 10);
            // *end refuses trailing text such as "10s", and text without digits. A number too
            // large for long comes back from strtol as LONG_MAX and fails the upper bound.
            if (text.empty() || *end != 0 || seconds < 1 || seconds > kMaxRadioSeconds) {
                err_ << "olkctl visit: --radio-test takes a number of seconds, 1 to " << kMaxRadioSeconds
                     << "\n";
                return kExitUsage;
            }
            radioSeconds_ = static_cast<int>(seconds);
        }
        // A special file where the folder should be is refused before the node is asked for anything.
        if (struct stat st{}; ::stat(parent.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            // A path that does not exist gets past this test and is left to folder_.create.
            printFailure(err_, parent, "Not a folder");
            return kExitFailure;
        }
        nodeconf::NodeConfig toSend{};
        // Loading the file before the folder is made means that a file that cannot be sent leaves
        // no visit folder behind and the node untouched.
        if (call_.has("--send") && !loadToSend(call_.value("--send"), toSend)) return kExitFailure;

        std::string why;
        if (!folder_.create(parent, visit::visitStamp(), why)) {
            err_ << why << "\n";
            return kExitFailure;
        }
        started_ = visit::localTimeText();
        // Stays in place until run returns, so an interrupt ends the steps early while finish
        // still writes the record.
        const InterruptGuard interrupts;
        SummaryLine line(call_.has(kQuietOption), err_);
        // The line starts out as a failure, before the node has been reached, and is worded as a
        // success only at the end, once ok has held through all steps.
        line.failure("Visit to the node on " + call_.value("--port") + " recorded in " + folder_.path() +
                     ", NOT complete");
        {
            // The session goes before the log is read, so that no frame is still arriving.
            NodeSession session(&log_);
            if (!session.open(call_.value("--port"), err_)) {
                // A node that does not answer does not end run: the folder exists by now, so the
                // frames tried and the failure are still written to it.
                summary_.failed("The node did not answer on " + call_.value("--port"));
            } else {
                const std::string node = connectedNodeText(session.worker());
                talk(session, toSend);
                line.failure("Visit to " + node + " on " + call_.value("--port") + " recorded in " +
                             folder_.path() + ", NOT complete");
                // Set whenever the session opened. The success line can rely on it, because a
                // session that did not open has cleared ok.
                nodeText_ = node;
            }
        }
        // Must come before finish, so that visit.txt gives the interruption as a step and the
        // result as not complete.
        if (InterruptGuard::interrupted()) summary_.failed("Interrupted: the visit was stopped");
        // Writing the record can itself fail and clear ok, which is why ok is tested after this
        // call and not before.
        finish();
        if (summary_.ok)
            line.success("Visit to " + nodeText_ + " on " + call_.value("--port") + " recorded in " +
                         folder_.path());
        // The folder is printed for a failed visit too, since the record in it is then needed
        // most.
        out_ << folder_.path() << "\n";
        // An interrupt takes precedence over the plain failure status that it has also caused.
        if (InterruptGuard::interrupted()) return InterruptGuard::exitStatus();
        return summary_.ok ? kExitSuccess : kExitFailure;
    }

  private:
    // Fills two configurations: `config` is the one to transfer, while the file as read is kept in
    // sent_ for the check in send.
    bool loadToSend(const std::string& path, nodeconf::NodeConfig& config) {
        nodeconf::NodeConfig loaded{};
        std::string message;
        if (!readConfigToSend(path, loaded, config, message)) {
            printFailure(err_, path, message);
            return false;
        }
        // Set after the file has been accepted; a path that is not empty is what tells talk to
        // send.
        sendPath_ = path;
        sent_ = loaded;
        return true;
    }

    // Writes one file and lists it for visit.txt with the description in a fixed column:
    // "before.olc" has 10 characters and gets 6 spaces, a name of 16 or more gets one. A failed
    // write marks the visit as failed but does not stop it, and the file is not listed.
    void writeFile(const std::string& name, const std::string& content, const std::string& what) {
        std::string why;
        if (folder_.write(name, content, why))
            summary_.files << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ')
                           << what << "\n";
        else
            summary_.failed(why);
    }

    // A failed identity is noted and the visit goes on, but without the received configuration it
    // ends here: send needs that configuration to show what the visit changed.
    void talk(NodeSession& session, const nodeconf::NodeConfig& toSend) {
        catalogue::NodeStaticData data;
        std::string why;
        if (readIdentity(session, data, why)) {
            serial_ = fieldText(data.serialNumber);
            writeFile("identity.txt", visit::identityText(data), "the node's identity, cards and channels");
            summary_.step("Identity read: serial number " + serial_ + ", firmware " +
                          fieldText(data.firmwareVersion));
        } else {
            summary_.failed(why);
        }

        nodeconf::NodeConfig before{};
        // The error text is caught in a stream of its own so that it lands in the summary and not
        // on the terminal.
        std::ostringstream receiveErr;
        if (!receiveConfig(session, before, receiveErr)) {
            summary_.failed("Receiving the configuration: " + receiveErr.str());
            return;
        }
        writeFile("before.olc", nodeconf::configFileText(before), "the configuration as received");
        summary_.step("Configuration received: " + nodeName(before));
        for (const std::string& line : link::silenceNotices(session.worker().uploadedFeatures()))
            summary_.step(line);
        // Looked at before the send, so that an interrupt during the reading leaves the node's
        // configuration as it was.
        if (InterruptGuard::interrupted()) return;

        // When send returns false the radio test is skipped. A node that merely holds something
        // other than what was sent does not count as that, so the test still runs then.
        if (!sendPath_.empty() && !send(session, before, toSend)) return;
        if (radioSeconds_ > 0 && !InterruptGuard::interrupted()) radioTest(session);
    }

    // Sends, reads back and compares. Returns false when the transfer or the reading back failed;
    // differences found afterwards go into the summary and the result is still true.
    bool send(NodeSession& session, const nodeconf::NodeConfig& before, const nodeconf::NodeConfig& config) {
        LinkWorker& worker = session.worker();
        std::ostringstream sendErr;
        // A negative result means the request was not taken, and then wait is not called. sendErr
        // is empty in that case, which is how the message below comes to say that the link is
        // busy.
        if (worker.requestDownload(config, &session.notifier(), link::kDownloadFinished) < 0 ||
            !session.wait(link::kDownloadFinished, sendErr)) {
            summary_.failed("Sending " + sendPath_ + ": " +
                            (sendErr.str().empty() ? "the link is busy" : sendErr.str()));
            return false;
        }
        const int result = worker.downloadResult();
        // The wait tells that the transfer has ended, not how, so both the state and the result
        // are looked at before the send is called committed.
        if (worker.downloadState() != LinkWorker::kSucceeded || result < 0) {
            summary_.failed("Sending " + sendPath_ + ": " + transferFailureText(result, worker.report()));
            return false;
        }
        summary_.step("Sent and committed: " + sendPath_);
        nodeconf::NodeConfig after{};
        std::ostringstream receiveErr;
        if (!receiveConfig(session, after, receiveErr)) {
            summary_.failed("Reading the configuration back: " + receiveErr.str());
            return false;
        }
        writeFile("after.olc", nodeconf::configFileText(after), "the configuration read back after the send");
        const nodeconf::NodeFeatures sentParts = worker.sentFeatures();
        // Asks the file as read, not `config`, whether it held highway values, so that settings
        // left out of the transfer are reported and not silently dropped.
        if (!sentParts.highway && nodeconf::holdsHighwayValues(sent_))
            summary_.failed("The Serial Data Highway settings of " + sendPath_ +
                            " were not sent: the node did not answer the highway query, so it was taken as "
                            "having none");
        // First comparison: what was sent against what the node holds now. Parts that were not
        // sent are taken as not held on the expected side; the highway case has its own message
        // above.
        const auto readBack = nodeconf::compareReadBack(nodeconf::withUnsentPartsAsNotHeld(config, sentParts),
                                                        after, session.worker().uploadedFeatures());
        if (readBack.empty()) {
            summary_.step("Verified: the node holds the sent configuration.");
        } else {
            summary_.failed("The node's configuration differs from the one sent in " +
                            std::to_string(readBack.size()) +
                            (readBack.size() == 1 ? " field (readback.txt)" : " fields (readback.txt)"));
            // Written only when there are differences, so the presence of readback.txt already
            // says that the check failed.
            writeFile("readback.txt", nodeconf::formatDifferencesByPage(readBack),
                      "where the node differs from what was sent");
        }
        // Second comparison, with another question: the node before against the node after,
        // leaving derived fields out. A visit can pass the first check and list many changes here.
        nodeconf::CompareOptions options;
        options.ignoreDerivedFields = true;
        const auto changes = nodeconf::compareConfigs(before, after, options);
        // Written even when nothing changed, with a sentence saying so, so that an empty result
        // cannot be mistaken for a step left out.
        writeFile("differences.txt",
                  changes.empty() ? std::string("No difference between before.olc and after.olc.\n")
                                  : nodeconf::formatDifferencesByPage(changes),
                  "what the visit changed, before.olc against after.olc");
        summary_.step(std::to_string(changes.size()) +
                      (changes.size() == 1 ? " field changed" : " fields changed"));
        return true;
    }

    // Records readings for radioSeconds_ seconds, as text and as CSV, from the polling that the
    // link worker does; this thread waits for its notifications and copies the results.
    void radioTest(NodeSession& session) {
        LinkWorker& worker = session.worker();
        worker.requestPolling(&session.notifier(), link::kStatusPollCycle);
        // Cycles noted before now are not part of the snapshot.
        while (session.notifier().take(link::kStatusPollCycle, std::chrono::milliseconds(0))) {
        }
        std::string lines = visit::radioSnapshotHeading();
        std::string csv = diagcore::radioCsvHeading();
        int readings = 0;
        // The steady clock keeps the length right even if the system time is set during the test.
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(radioSeconds_);
        // A cycle the node left unanswered shows the block before it again: no reading of its own.
        link::StatusReadings blocks(worker.pollSnapshot().statusReads);
        while (std::chrono::steady_clock::now() < end && !InterruptGuard::interrupted()) {
            // The time is checked before this wait and not during it: with 10 seconds asked for, a
            // wait begun at 9.9 can last until 12.9. If no cycle comes in that time the test ends
            // early and keeps the readings it has.
            if (!session.notifier().take(link::kStatusPollCycle, kPollWait)) break;
            const link::PollSnapshot poll = worker.pollSnapshot();
            if (!blocks.takeNew(poll)) continue;
            // Points into the local copy `poll`, so it must not be used beyond this pass of the
            // loop.
            const std::uint8_t* block = poll.status.data();
            // Taken once and given to both files, so that a line in radio-test.txt and its row in
            // radio-test.csv carry the same time.
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            lines += visit::radioSnapshotLine(t, block);
            csv += diagcore::radioCsvLine(timestampText(), t, block);
            ++readings;
        }
        // Both files are written even without a reading and then hold just their headings; the
        // missing readings are reported as a failure below.
        writeFile("radio-test.txt", lines, "status block readings");
        writeFile("radio-test.csv", csv, "the same readings as CSV, for a spreadsheet or a plot");
        if (readings > 0)
            summary_.step("Radio test snapshot: " + std::to_string(readings) + " readings over " +
                          std::to_string(radioSeconds_) + " s");
        else
            summary_.failed("Radio test snapshot: no status block from the node");
    }

    // Runs for failed and interrupted visits as well, once the folder has been made.
    void finish() {
        // Goes first, so that the log appears in the list of files and a failure to write it still
        // shows in the result line below.
        writeFile("frames.log", log_.text(), "every frame exchanged (hex), seconds since the visit began");
        std::ostringstream text;
        text << "Service visit\n\n";
        text << "Started:  " << started_ << "\n";
        text << "Finished: " << visit::localTimeText() << "\n";
        text << "Port:     " << call_.value("--port") << "\n";
        // Empty when the identity was not read; the line is then left out.
        if (!serial_.empty()) text << "Node:     serial number " << serial_ << "\n";
        text << "Result:   " << (summary_.ok ? "complete" : "NOT complete, see below") << "\n\n";
        text << "What was done:\n" << summary_.steps.str() << "\n";
        text << "Files:\n" << summary_.files.str() << "  visit.txt       this summary\n";
        text << "\n" << log_.frames() << " frames exchanged.\n";
        std::string why;
        // Written directly and not through writeFile, because its text, with the list of files in
        // it, is already complete. A failure can therefore not be told in the record and goes to
        // the error stream.
        if (!folder_.write("visit.txt", text.str(), why)) {
            err_ << why << "\n";
            summary_.ok = false;
        }
    }

    const Invocation& call_;
    std::ostream& out_;
    std::ostream& err_;
    visit::VisitFolder folder_;
    // The session is given a pointer to this log, so the log has to outlive it; as a member it
    // does.
    visit::FrameLog log_;
    Summary summary_;
    std::string started_;
    std::string serial_;
    std::string sendPath_;
    nodeconf::NodeConfig sent_{}; // the file to send as read, before the editor's collection
    std::string nodeText_;
    // Zero means that no radio test was asked for; run accepts nothing below 1, so the two cannot
    // be confused.
    int radioSeconds_ = 0;
};

int runVisit(const Invocation& call, std::ostream& out, std::ostream& err) {
    return Visit(call, out, err).run();
}

} // namespace

// The option names here are the ones run looks up in the invocation, so a name changed in this
// table has to be changed there too.
Command visitCommand() {
    return {"visit",
            "visit --port DEV -o DIR [--send FILE] [--radio-test SECONDS] [--quiet]",
            "record a service visit to a node in a new folder",
            "Makes a new folder in DIR (visit-DATE-TIME, never one that exists) and records in it the\n"
            "node's identity (identity.txt) and its configuration as received (before.olc). With --send\n"
            "FILE it checks FILE as verify does, sends and commits it, reads the configuration back\n"
            "(after.olc) and writes what the visit changed (differences.txt) and, when the node does not\n"
            "hold what was sent, where (readback.txt). With --radio-test it records the node's status\n"
            "block readings for SECONDS (radio-test.txt, and as CSV in radio-test.csv). Every frame\n"
            "exchanged goes into frames.log, and visit.txt sums up what was done. Prints the folder;\n"
            "exit status 0 when every step succeeded. The last line on standard error says which node\n"
            "was visited and how long it took (--quiet leaves it out).",
            {{"--port", "", "DEV", "the serial port of the node"},
             {"--output", "-o", "DIR", "the folder that holds the visits"},
             {"--send", "", "FILE", "send this configuration and read it back"},
             {"--radio-test", "", "SECONDS", "record status block readings for this long"},
             {"--quiet", "", "", "no summary line at the end"}},
            0,
            0,
            &runVisit};
}

} // namespace olk::cli
