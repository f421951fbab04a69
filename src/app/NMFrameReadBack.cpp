// Send and Verify and Compare with Node: after a send, or on request, the frame receives the
// node's configuration without touching the editor and shows what differs in the differences view.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "controls/IconLibrary.h"
#include "controls/UiText.h"
#include "editor/NodePanelDialog.h"
#include "link/Download.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "nodeconf/ConfigCompare.h"
#include "platform/Settings.h"

namespace olk::app {

namespace {
constexpr int kReportLength = 1024;
constexpr const char* kReadBackSetting = "ReadBackAfterSend";
constexpr const char* kChangesOnlySetting = "SendChangesOnly";

const char* const kSendAndVerify = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Send and Verify");
const char* const kCompare = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Compare with Node");

bool readBackAfterSend() {
    return platform::readSetting(kReadBackSetting) != "0";
}

QString fieldsText(std::size_t n) {
    return n == 1 ? NMFrame::tr("1 field") : NMFrame::tr("%1 fields").arg(n);
}
} // namespace

void NMFrame::buildReadBackMenus() {
    addCommand(configMenu_, CmdCompareWithNode, tr("Co&mpare with Node"));
    addCommand(configMenu_, CmdServiceVisit, tr("Record Service V&isit..."));
    differences_ = new DifferencesDialog(this);
}

// Flips the stored setting rather than the menu's check mark, then makes the mark follow, so the
// two agree even if they had drifted apart.
void NMFrame::toggleReadBackAfterSend() {
    const bool on = !readBackAfterSend();
    platform::writeSetting(kReadBackSetting, on ? "1" : "0");
    if (QAction* a = action(CmdReadBackAfterSend)) a->setChecked(on);
}

void NMFrame::showSendOutcome() {
    if (sendOutcome_.isEmpty()) return;
    // The wait line shares the status bar; it has nothing to say once the send is over.
    waitText_.clear();
    statusBar()->setVisible(true);
    statusBar()->showMessage(sendOutcome_);
}

void NMFrame::toggleSendChangesOnly() {
    const bool on = platform::readSetting(kChangesOnlySetting) == "0";
    platform::writeSetting(kChangesOnlySetting, on ? "1" : "0");
    if (QAction* a = action(CmdSendChangesOnly)) a->setChecked(on);
}

// Set readBack_ before calling this with a text, because it decides whether and under which
// caption the phase appears. An empty text only ends the phase; the view is not cleared.
void NMFrame::setPhase(const QString& text) {
    phase_ = text;
    showPhaseProgress();
}

// A send with a read-back and a comparison show their phase in the differences view, which then
// shows their result; a plain send has only the activity display.
void NMFrame::showPhaseProgress() {
    if (phase_.isEmpty() || readBack_ == ReadBack::Visit ||
        (readBack_ == ReadBack::Sending && !readBackAfterSend()))
        return;
    const link::ProgressText p = link::describeProgress(worker_.readProgress());
    const std::string progress = p.value.empty() ? p.label : p.label + " " + p.value;
    differences_->showProgress(readBack_ == ReadBack::Compare ? tr(kCompare) : tr(kSendAndVerify),
                               progress.empty() ? phase_
                                                : phase_ + QStringLiteral("  (") +
                                                      QString::fromStdString(progress) + QStringLiteral(")"));
}

bool NMFrame::startReadBackAfterSend() {
    if (!readBackAfterSend()) return false;
    // After a send of only the changes, only what it sent is read back.
    if (worker_.requestReadBack(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        differences_->endProgress();
        showNotice(link::commitsToFlashOnDownload()
                       ? tr("The configuration was sent and committed, but reading it back could not start.")
                       : tr("The configuration was sent but not committed to the node's flash "
                            "(CommitToFlashOnDownload is 0), and reading it back could not start."),
                   tr(kSendAndVerify));
        return false;
    }
    readBack_ = ReadBack::AfterSend;
    setPhase(tr("Send and Verify, step 2 of 2: reading the configuration back"));
    return true;
}

void NMFrame::cmdCompare() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, tr(kCompare));
        return;
    }
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        showNotice(tr("Unable to start uploading"), tr(kCompare));
        return;
    }
    readBackRecord_ = record;
    readBack_ = ReadBack::Compare;
    setPhase(tr("Compare with Node: receiving the node's configuration"));
}

void NMFrame::readBackFinished() {
    const ReadBack what = readBack_;
    readBack_ = ReadBack::None;
    setPhase(QString());
    const QString caption = what == ReadBack::AfterSend ? tr(kSendAndVerify) : tr(kCompare);
    nodeconf::NodeConfig received{};
    if (worker_.takeUploadedConfig(received) != link::LinkWorker::kSucceeded) {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        QString text = what != ReadBack::AfterSend ? tr("The node's configuration could not be received:\n")
                       : link::commitsToFlashOnDownload()
                           ? tr("The configuration was sent and committed, but reading it back failed:\n")
                           : tr("The configuration was sent but not committed to the node's flash "
                                "(CommitToFlashOnDownload is 0), and reading it back failed:\n");
        text += report[0] ? QString::fromLatin1(report) : tr("Nothing has been received");
        differences_->endProgress();
        showNotice(text, caption);
    } else {
        // The node keeps what it was sent, with the allowances of a read-back (the highway 'C', the parts
        // the node lacks); a part the send did not send is compared as not held.
        const nodeconf::NodeConfig expected =
            what == ReadBack::AfterSend
                ? nodeconf::withUnsentPartsAsNotHeld(readBackRecord_, worker_.sentFeatures())
                : readBackRecord_;
        const auto differences = nodeconf::compareReadBack(expected, received, worker_.uploadedFeatures());
        if (what == ReadBack::AfterSend) {
            // What the node holds is not what it was sent: the next send must not build on it.
            if (!differences.empty()) worker_.endBase();
            const QString sent = sendOutcome_.isEmpty() ? QString() : sendOutcome_ + QStringLiteral("\n");
            differences_->showDifferences(
                caption, differences,
                sent + (link::commitsToFlashOnDownload()
                            ? tr("Verified: the node holds the sent configuration.")
                            : controls::messageText(link::kVerifiedInWorkingMemoryText)),
                sent + tr("The node's configuration differs from the one sent in %1:")
                           .arg(fieldsText(differences.size())),
                tr("Sent"), tr("Node"));
        } else
            differences_->showDifferences(
                caption, differences, tr("No difference: the node holds the configuration the editor holds."),
                tr("The node's configuration differs from the editor's in %1:")
                    .arg(fieldsText(differences.size())),
                tr("Editor"), tr("Node"));
    }
    if (what == ReadBack::AfterSend) editor_.unlockEditing();
    refreshCaption();
    updateEnabling();
}

} // namespace olk::app
