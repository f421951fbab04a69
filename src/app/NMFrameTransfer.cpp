// What the frame does about a transfer when the window is to close, and what it shows of a long wait.
#include <chrono>

#include <QStatusBar>

#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "controls/UiText.h"
#include "link/LinkProgress.h"
#include "link/LinkWorker.h"
#include "link/TransferRecovery.h"
#include "platform/Clock.h"

namespace olk::app {

namespace {

// The one scheduler restore of a forced stop waits about a second for its acknowledgement.
constexpr auto kFinalRestoreLimit = std::chrono::milliseconds(1500);

// Download is the direction towards the node and Upload the one from it, so this is false both for
// receiving and for an idle link.
bool sending(const link::LinkWorker& worker) {
    return worker.currentMode() == link::LinkWorker::Download;
}

QString transferCaption(bool isSending) {
    return isSending ? NMFrame::tr("Sending to Node") : NMFrame::tr("Receiving from Node");
}

} // namespace

// Modes other than these two count as no transfer, so they neither hold up closing nor show a
// wait.
bool NMFrame::transferRunning() const {
    const int mode = worker_.currentMode();
    return mode == link::LinkWorker::Download || mode == link::LinkWorker::Upload;
}

bool NMFrame::mayCloseDuringTransfer() {
    if (!transferRunning()) return true;
    const bool isSending = sending(worker_);
    if (closeAfterTransfer_) {
        // Asked to close again while the transfer is still stopping: stop it at once.
        const std::uint32_t progress = worker_.readProgress();
        closingForced_ = true;
        // One short scheduler restore is still sent where the node answers (about a second).
        const link::LinkChannel::Wait waited = worker_.readWait();
        link::LinkChannel::FinalRestore restore = link::LinkChannel::FinalRestore::None;
        if (waited.kind != link::LinkChannel::WaitKind::Answer ||
            platform::monotonicMs() - waited.sinceMs < link::kLongWaitMs)
            restore = worker_.abortLinkRestoringScheduler(kFinalRestoreLimit);
        else
            worker_.abortLink();
        prompts_.messageBox(transferCaption(isSending),
                            tr("Stopped at once. ") + QString::fromStdString(link::interruptedStateText(
                                                          progress, isSending, restore)),
                            BoxIcon::Warning);
        closeAfterTransfer_ = false;
        return true;
    }
    const QString question =
        isSending ? tr("A configuration is being sent to the Node.\n\nStop sending and exit? Before the "
                       "node's flash is written, sending stops at the next exchange and the node keeps "
                       "its stored configuration; once the flash is being written, the commit is "
                       "finished first. Closing again stops at once.")
                  : tr("A configuration is being received from the Node.\n\nStop receiving and "
                       "exit? Closing again stops at once.");
    if (!prompts_.confirm(this, transferCaption(isSending), question)) return false;
    // The transfer (and a read-back after it) may have ended while the question was open: nothing
    // is left to wait for, and a flag left waiting would make a later close stop a transfer unasked.
    if (!transferRunning()) return true;
    worker_.requestStop();
    closeAfterTransfer_ = true;
    return false;
}

void NMFrame::closeIfWaiting() {
    if (!closeAfterTransfer_) return;
    // Cleared before close(), so that a check made through mayCloseDuringTransfer is not taken for
    // a second, forced request.
    closeAfterTransfer_ = false;
    close();
}

void NMFrame::showTransferWait() {
    QString text;
    if (transferRunning()) {
        const std::string wait = link::describeWait(worker_.readWait(), platform::monotonicMs());
        if (!wait.empty())
            text = transferCaption(sending(worker_)) + QStringLiteral(": ") + controls::messageText(wait);
    }
    if (text == waitText_) return;
    waitText_ = text;
    // The line is there only while there is something to say.
    statusBar()->showMessage(text);
    statusBar()->setVisible(!text.isEmpty());
}

} // namespace olk::app
