// Record Service Visit: a folder of its own with the node's identity, its configuration as
// received, how it differs from what the editor holds, every frame exchanged and a summary. The
// editor is not touched and nothing is sent; `olkctl visit --send` records a visit with a send.
#include <sstream>

#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkWorker.h"
#include "nodeconf/CodePage.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "visit/FrameLog.h"
#include "visit/VisitFolder.h"
#include "visit/VisitText.h"

namespace olk::app {

namespace {
constexpr int kReportLength = 1024;
const char* const kVisit = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Record Service Visit");

// Lives as long as the program: the link worker may be showing it a frame at the moment the
// observer is taken away, so it is never destroyed under it.
visit::FrameLog& visitFrameLog() {
    static visit::FrameLog* log = new visit::FrameLog;
    return *log;
}

// One folder object lives for the whole run, because cmdVisit creates the folder and visitFinished
// writes into it later, in a separate call.
visit::VisitFolder& visitFolder() {
    static visit::VisitFolder folder;
    return folder;
}
} // namespace

// Only starts a visit; the records are written by visitFinished once the receive has ended. The
// folder comes first, so a cancelled choice or a folder that cannot be created ends the command
// before the node is contacted.
void NMFrame::cmdVisit() {
    const QString parent = prompts_.chooseFolder(this, tr("Folder for the service visit records"));
    if (parent.isEmpty()) return;
    std::string why;
    if (!visitFolder().create(parent.toStdString(), visit::visitStamp(), why)) {
        showNotice(QString::fromStdString(why), tr(kVisit));
        return;
    }
    visitFolder_ = visitFolder().path();
    visitStarted_ = visit::localTimeText();
    visitFrameLog().clear();
    // The log is emptied and attached before the upload is requested, so it holds this visit's
    // frames from the first exchange on. The hook may be left empty, so it is tested before each
    // call.
    if (ports_.observeFrames) ports_.observeFrames(&visitFrameLog());
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        // No receive was started, so visitFinished will not follow to detach the log; it has to be
        // done here.
        if (ports_.observeFrames) ports_.observeFrames(nullptr);
        showNotice(tr("Unable to start uploading"), tr(kVisit));
        return;
    }
    // Set only once the request is accepted. It must also precede setPhase: with Visit in place
    // showPhaseProgress returns early, so the visit does not open the differences view.
    readBack_ = ReadBack::Visit;
    setPhase(tr("Service visit: receiving the node's configuration"));
}

// Writes what the visit gathered. A failed step does not end it: the step leaves a FAILED line,
// clears `complete`, and the remaining files are still written.
void NMFrame::visitFinished() {
    readBack_ = ReadBack::None;
    setPhase(QString());
    // Detached before the log is read below, so that frames of later traffic do not get into this
    // visit's record.
    if (ports_.observeFrames) ports_.observeFrames(nullptr);

    std::ostringstream steps, files;
    bool complete = true;
    const auto write = [&](const std::string& name, const std::string& content, const char* what) {
        std::string why;
        if (visitFolder().write(name, content, why)) {
            // Pads the name to 16 columns so the descriptions line up: "identity.txt" has 12
            // characters and gets 4 spaces. A name of 16 or more still gets one space.
            files << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') << what
                  << "\n";
        } else {
            steps << "- FAILED: " << why << "\n";
            complete = false;
        }
    };

    // An identity that was not read is noted but leaves `complete` as it is; only a failed write
    // or a failed receive makes the visit incomplete.
    if (staticDataRead_) {
        write("identity.txt", visit::identityText(staticData_), "the node's identity, cards and channels");
        steps << "- Identity: serial number " << staticData_.serialNumber << "\n";
    } else {
        steps << "- The node's identity had not been read\n";
    }
    nodeconf::NodeConfig received{};
    if (worker_.takeUploadedConfig(received) == link::LinkWorker::kSucceeded) {
        write("before.olc", nodeconf::configFileText(received), "the configuration as received");
        steps << "- Configuration received: "
              << nodeconf::recordTextToUtf8(
                     std::string_view(received.networkName, nodeconf::fieldLength(received.networkName)))
              << " node " << received.nodeNumber << "\n";
        nodeconf::NodeConfig editing{};
        // The comparison needs an open document whose fields can be collected. Otherwise
        // differences.txt is left out and the visit still counts as complete.
        if (editor_.documentState() == editor::kEditing && editor_.collectConfig(editing) == 0) {
            const auto differences = nodeconf::compareReadBack(editing, received, worker_.uploadedFeatures());
            write("differences.txt",
                  differences.empty() ? std::string("No difference between the editor and the node.\n")
                                      : "Editor -> node\n" + nodeconf::formatDifferencesByPage(differences),
                  "the editor's configuration against the node's");
            steps << "- Compared with the editor's configuration: " << differences.size()
                  << (differences.size() == 1 ? " field differs\n" : " fields differ\n");
        }
    } else {
        // The buffer is zeroed and one longer than the length passed on, so a report of the full
        // 1024 characters still ends in a zero, and an untouched buffer reads as empty.
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        steps << "- FAILED: receiving the configuration: " << (report[0] ? report : "nothing was received")
              << "\n";
        complete = false;
    }
    // Outside both branches, so the frames are kept after a failed receive too.
    write("frames.log", visitFrameLog().text(), "every frame exchanged (hex), seconds since the visit began");

    std::ostringstream text;
    text << "Service visit\n\n";
    text << "Started:  " << visitStarted_ << "\n";
    text << "Finished: " << visit::localTimeText() << "\n";
    text << "Port:     " << checkedPort().toStdString() << "\n";
    text << "Result:   " << (complete ? "complete" : "NOT complete, see below") << "\n\n";
    text << "What was done:\n" << steps.str() << "\n";
    text << "Files:\n" << files.str() << "  visit.txt       this summary\n";
    text << "\n" << visitFrameLog().frames() << " frames exchanged.\n";
    // The summary goes last because it lists the outcome of the other writes. Its own failure can
    // no longer appear in its text, so it shows only in the message box below.
    std::string why;
    if (!visitFolder().write("visit.txt", text.str(), why)) complete = false;

    prompts_.messageBox(
        tr(kVisit),
        (complete ? tr("The visit is recorded in\n") : tr("The visit is recorded, with failures, in\n")) +
            QString::fromStdString(visitFolder_),
        complete ? BoxIcon::None : BoxIcon::Warning);
    refreshCaption();
    updateEnabling();
}

} // namespace olk::app
