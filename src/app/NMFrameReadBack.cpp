// Send and Verify and Compare with Node: after a send, or on request, the frame receives the
// node's configuration without touching the editor and shows what differs in the differences view.
#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "controls/IconLibrary.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "nodeconf/ConfigCompare.h"
#include "platform/Settings.h"

namespace olk::app {

namespace {
constexpr int kReportLength = 1024;
// Only the value "0" switches the read-back off. cmdSend() reads the same key by its literal name.
constexpr const char* kReadBackSetting = "ReadBackAfterSend";

const QString kSendAndVerify = QStringLiteral("Send and Verify");
const QString kCompare = QStringLiteral("Compare with Node");

bool readBackAfterSend() {
    return platform::readSetting(kReadBackSetting) != "0";
}

// For the sentence about the differences: 1 gives "1 field", 3 gives "3 fields".
QString fieldsText(std::size_t n) {
    return n == 1 ? QStringLiteral("1 field") : QStringLiteral("%1 fields").arg(n);
}
} // namespace

// Needs configMenu_ to exist already, and must run before the first transfer, because
// showPhaseProgress() uses differences_ without a null check.
void NMFrame::buildReadBackMenus() {
    addCommand(configMenu_, CmdCompareWithNode, QStringLiteral("Co&mpare with Node"));
    addCommand(configMenu_, CmdServiceVisit, QStringLiteral("Record Service V&isit..."));
    differences_ = new DifferencesDialog(this);
}

// Flips the stored setting rather than the menu's check mark, then makes the mark follow, so the
// two agree even if they had drifted apart.
void NMFrame::toggleReadBackAfterSend() {
    const bool on = !readBackAfterSend();
    platform::writeSetting(kReadBackSetting, on ? "1" : "0");
    if (QAction* a = action(CmdReadBackAfterSend)) a->setChecked(on);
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
    // With label L and value V the view shows the phase followed by "(L V)"; without a value it is
    // "(L)", and with neither the phase stands alone.
    const link::ProgressText p = link::describeProgress(worker_.readProgress());
    const std::string progress = p.value.empty() ? p.label : p.label + " " + p.value;
    differences_->showProgress(readBack_ == ReadBack::Compare ? kCompare : kSendAndVerify,
                               progress.empty() ? phase_
                                                : phase_ + QStringLiteral("  (") +
                                                      QString::fromStdString(progress) + QStringLiteral(")"));
}

// True obliges downloadFinished() to return without unlocking. False, for a switched-off setting
// or a request that did not start, lets it finish as a plain send. The record to compare with is
// the one cmdSend() kept.
bool NMFrame::startReadBackAfterSend() {
    if (!readBackAfterSend()) return false;
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        showNotice(
            QStringLiteral("The configuration was sent and committed, but reading it back could not start."),
            kSendAndVerify);
        return false;
    }
    // This value is what makes uploadFinished() treat the coming upload as a read-back and keep it
    // out of the editor.
    readBack_ = ReadBack::AfterSend;
    setPhase(QStringLiteral("Send and Verify, step 2 of 2: reading the configuration back"));
    return true;
}

// The editor is not locked here, so the comparison uses the content as it was at this moment;
// edits made while the node answers do not enter it.
void NMFrame::cmdCompare() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, kCompare);
        return;
    }
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        showNotice(QStringLiteral("Unable to start uploading"), kCompare);
        return;
    }
    readBackRecord_ = record;
    readBack_ = ReadBack::Compare;
    setPhase(QStringLiteral("Compare with Node: receiving the node's configuration"));
}

void NMFrame::readBackFinished() {
    // The kind is kept in a local because readBack_ is reset before the result is shown, while the
    // caption, the texts and the unlocking still depend on it.
    const ReadBack what = readBack_;
    readBack_ = ReadBack::None;
    setPhase(QString());
    const QString caption = what == ReadBack::AfterSend ? kSendAndVerify : kCompare;
    nodeconf::NodeConfig received{};
    // Every result but success ends up here, and the editor's content is left alone in both
    // branches.
    if (worker_.takeUploadedConfig(received) != link::LinkWorker::kSucceeded) {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        QString text =
            what == ReadBack::AfterSend
                ? QStringLiteral("The configuration was sent and committed, but reading it back failed:\n")
                : QStringLiteral("The node's configuration could not be received:\n");
        // The report is read byte by byte as Latin-1, and an empty one is replaced by a fixed
        // sentence.
        text += report[0] ? QString::fromLatin1(report) : QStringLiteral("Nothing has been received");
        showNotice(text, caption);
    } else {
        // The node keeps what it was sent, with the allowances of a read-back (the highway 'C', the parts
        // the node lacks).
        const auto differences =
            nodeconf::compareReadBack(readBackRecord_, received, worker_.uploadedFeatures());
        // Both calls hand over the text for agreement and the one for differences; with 3
        // differences the second ends in "in 3 fields:".
        if (what == ReadBack::AfterSend)
            differences_->showDifferences(
                caption, differences, QStringLiteral("Verified: the node holds the sent configuration."),
                QStringLiteral("The node's configuration differs from the one sent in %1:")
                    .arg(fieldsText(differences.size())),
                QStringLiteral("Sent"), QStringLiteral("Node"));
        else
            differences_->showDifferences(
                caption, differences,
                QStringLiteral("No difference: the node holds the configuration the editor holds."),
                QStringLiteral("The node's configuration differs from the editor's in %1:")
                    .arg(fieldsText(differences.size())),
                QStringLiteral("Editor"), QStringLiteral("Node"));
    }
    // Only a send locked the editor, back in cmdSend(); a comparison never did, so it has nothing
    // to release.
    if (what == ReadBack::AfterSend) editor_.unlockEditing();
    refreshCaption();
    updateEnabling();
}

} // namespace olk::app
