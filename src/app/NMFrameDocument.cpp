// The document commands of the frame: new, open, save, close, verify, receive and send.
#include <cerrno>
#include <system_error>

#include <QFile>
#include <QFileInfo>

#include "app/BlankDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "controls/IconLibrary.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkWorker.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"
#include "platform/PortOpenError.h"
#include "platform/Settings.h"

namespace olk::app {

namespace {
// Both codes are also used without calling the file functions: a name over kMaxFileName gets the
// matching one, so it runs through the same error path as a failed load or save.
constexpr nodeconf::ErrorCode kCannotOpenForReading = -2101;
constexpr nodeconf::ErrorCode kCannotOpenForWriting = -2102;
// Used by uploadFinished() when a reception failed and the worker left an empty report.
constexpr nodeconf::ErrorCode kReceptionFailed = -4051;
/// The document keeps names of at most this many characters.
constexpr int kMaxFileName = 256;
// The report buffers have one zeroed byte more than the length passed to readReport(), so a report
// of 1024 characters still ends in a null.
constexpr int kReportLength = 1024;

const QString kErrorOpeningFile = QStringLiteral("Error Opening File");
const QString kErrorDuringSave = QStringLiteral("Error during Save");
const QString kReceiving = QStringLiteral("Receiving from Node");
const QString kSending = QStringLiteral("Sending to Node");

// The configuration file functions take the name in the encoding Qt uses for file names. The MRU
// list is different: it is filled with toStdString(), which is UTF-8, and cmdReopen() turns it
// back with fromStdString().
std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

/// The system's words for a file error (an errno value), shown under the documented text.
QString reasonText(int systemError) {
    // Zero means the system gave no reason; the empty string then keeps showError() from adding a
    // second line.
    return systemError == 0 ? QString()
                            : QString::fromStdString(std::generic_category().message(systemError));
}
} // namespace

// Text and icon both come from the code, so zero and positive codes can be shown too; cmdVerify()
// relies on that.
void NMFrame::showError(nodeconf::ErrorCode code, const QString& caption, const QString& detail) {
    QString text = QString::fromStdString(nodeconf::errorText(code));
    if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
    prompts_.showMessage(this, text, caption, nodeconf::errorIcon(code));
}

// Called before a transfer locks the editor, so a refusal leaves nothing to undo. EACCES on a
// checked port shows the notice and returns true, while EBUSY returns false and the transfer goes
// ahead. A frame without an openError callback counts as having no error.
bool NMFrame::portRefused(const QString& caption) {
    const int error = ports_.openError ? ports_.openError() : 0;
    const QString port = checkedPort();
    // Busy or missing ports may come (back); a missing permission or a file that is not a
    // terminal will not change while the transfer waits for a node.
    const bool final = error == EACCES || error == EPERM || error == ENOTTY || error == EISDIR;
    // Without a checked port there is no name to report, so the transfer is not refused here
    // whatever the error is.
    if (!final || port.isEmpty()) return false;
    showNotice(QStringLiteral("Unable to open serial port '%1' (it may be in use)\n").arg(port) +
                   portProblem(),
               caption);
    return true;
}

// Unlike portRefused(), this explains every nonzero error, including those that may pass, such as
// a busy port. The finish handlers hand the result to showError() as detail, where an empty text
// adds no line.
QString NMFrame::portProblem() const {
    const int error = ports_.openError ? ports_.openError() : 0;
    const QString port = checkedPort();
    if (error == 0 || port.isEmpty()) return {};
    return QString::fromStdString(platform::serialOpenExplanation(port.toStdString(), error));
}

// For messages that have no error code. The icon is the error icon in each case, and an empty
// message or caption is replaced by a general word.
void NMFrame::showNotice(const QString& message, const QString& caption) {
    prompts_.showMessage(this, message.isEmpty() ? QStringLiteral("Report") : message,
                         caption.isEmpty() ? QStringLiteral("Error") : caption, controls::IconError);
}

void NMFrame::setDocument(int state) {
    editor_.setDocumentState(state);
}

// Returns true when the calling command may go on. The answer starts as No, so with no document or
// no changes the command goes on without a question. Yes leads through the save dialog even if the
// document already has a name, and a save that is cancelled (-2), refused (-1) or failed turns
// into Cancel, so the changes are not lost.
bool NMFrame::promptUnsaved(const QString& question, const QString& cancelText) {
    int answer = AnswerNo;
    if (editor_.documentState() != 0 && editor_.changed()) {
        // The question concerns the editor's content, so the editor becomes the client first, even
        // if a diagnostics view was showing. It stays the client when the user cancels.
        showClient(&editor_);
        refreshCaption();
        answer = prompts_.askUnsaved(this, question, cancelText);
        if (answer == AnswerYes && saveConfigAs() < 0) answer = AnswerCancel;
    }
    // Only the two explicit answers let the command go on; any other value counts as cancelling.
    return answer == AnswerNo || answer == AnswerYes;
}

// The code starts as "cannot open", so an empty name or one of 257 characters ends in the error
// message without a load. It does not ask about unsaved changes; cmdOpen() and cmdReopen() do that
// before they call it.
void NMFrame::openConfigFile(const QString& path, const QString& errorCaption) {
    nodeconf::ErrorCode code = kCannotOpenForReading;
    int systemError = 0;
    // A name the document could not keep is refused before anything changes.
    if (!path.isEmpty() && path.size() <= kMaxFileName)
        code = nodeconf::loadConfigFile(localPath(path), openingRecord_, &systemError);
    // Only negative codes are failures here, whereas collectConfig() must return exactly 0. The
    // load goes into openingRecord_, so up to this point the editor still holds the former
    // document.
    if (code < 0) {
        showError(code, errorCaption, reasonText(systemError));
        return;
    }
    // The change mark is cleared after the record and the name are set, so that filling the editor
    // does not count as an edit.
    editor_.showConfig(openingRecord_);
    showClient(&editor_);
    setDocument(1);
    editor_.setFileName(path);
    editor_.setChanged(false);
    editor_.unlockEditing();
    editor_.refreshPages();
    refreshCaption();
    // Only a file that was really loaded moves up in the list, and the menu is rebuilt because its
    // entries follow the list's order.
    mru_.promote(path.toStdString());
    rebuildMruMenu();
}

// Returns 0 when saved, -1 when the editor's content cannot be collected, -2 when no file was
// chosen, or the negative code of the failed save. promptUnsaved() looks only at the sign, so a
// new failure value must be negative too.
int NMFrame::saveConfigAs() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    // The content is checked before the dialog opens, so nobody picks a file for a configuration
    // that cannot be saved.
    if (code != 0) {
        showError(code, kErrorDuringSave);
        return -1;
    }
    const FileChoice choice = prompts_.chooseSaveFile(this, fileDialog_);
    if (choice.outcome != FileChoice::Chosen || choice.path.isEmpty()) return -2;
    // The length limit below applies to the name after this step, since that is the name the
    // document would keep. The dialog settings take the choice even if the save then fails.
    const QString path = withDefaultExtension(choice.path, choice.filterIndex);
    fileDialog_.fileName = path;
    fileDialog_.selectedFilter = choice.filterIndex;

    int systemError = 0;
    const nodeconf::ErrorCode result = path.size() <= kMaxFileName
                                           ? nodeconf::saveConfigFile(localPath(path), record, &systemError)
                                           : kCannotOpenForWriting;
    // Leaving here keeps the old name and the change mark, so the document still counts as
    // unsaved.
    if (result < 0) {
        showError(result, kErrorDuringSave, reasonText(systemError));
        return result;
    }
    showClient(&editor_);
    setDocument(1);
    editor_.setFileName(path);
    editor_.setChanged(false);
    refreshCaption();
    mru_.promote(editor_.fileName().toStdString());
    rebuildMruMenu();
    return 0;
}

void NMFrame::cmdNew() {
    if (!promptUnsaved(QStringLiteral("Save Configuration before creating a New one ?"),
                       QStringLiteral("Continue Editing (Don't perform \"New\")")))
        return;
    // From here on the old content is gone, which is why the question above comes first.
    editor_.resetEditor();
    showClient(&editor_);
    setDocument(1);
    editor_.setChanged(false);
    // The empty name makes the next cmdSave() go to saveConfigAs().
    editor_.setFileName(QString());
    refreshCaption();
}

void NMFrame::cmdOpen() {
    if (!promptUnsaved(QStringLiteral("Save Configuration before Opening a new one ?"),
                       QStringLiteral("Continue Editing (Don't Open)")))
        return;
    // The unsaved question is settled before the dialog opens, so cancelling the dialog after
    // answering No leaves the editor and its changes as they were.
    const FileChoice choice = prompts_.chooseOpenFile(this, fileDialog_);
    if (choice.outcome == FileChoice::Chosen) {
        QString path = choice.path;
        // A name typed without extension means the configuration file of that name.
        if (!QFileInfo::exists(path)) path = withDefaultExtension(path, choice.filterIndex);
        fileDialog_.fileName = path;
        fileDialog_.selectedFilter = choice.filterIndex;
        openConfigFile(path, kErrorOpeningFile);
    } else if (choice.outcome == FileChoice::Failed && choice.errorCode != 0) {
        // A cancelled dialog, or a failure with code 0, ends the command without a message.
        prompts_.messageBox(QStringLiteral("WARNING"),
                            QStringLiteral("GetOpenFileName returned Error #%1").arg(choice.errorCode),
                            BoxIcon::Error);
    }
}

void NMFrame::cmdReopen(int n) {
    // The entry is checked before the unsaved question, so a number without an entry never makes
    // the user save first.
    const std::optional<std::string> entry = mru_.item(n);
    if (!entry || entry->empty()) {
        prompts_.messageBox(QStringLiteral("(Internal Error)"), QStringLiteral("Unable to open this file"),
                            BoxIcon::None);
        return;
    }
    // The entry may move while the file opens, so work on a copy.
    const QString path = QString::fromStdString(*entry);
    // Answering Yes can save under another name, which promotes that file and changes which entry
    // has number n; the path was fetched beforehand for this reason.
    if (!promptUnsaved(QStringLiteral("Save Configuration before Re-opening another one ?"),
                       QStringLiteral("Continue Editing (Don't Re-open)")))
        return;
    openConfigFile(path, kErrorOpeningFile);
}

void NMFrame::cmdFileDropped() {
    const QString name = blank_.droppedFileName();
    // A name over the limit is ignored without a message. An empty name passes this test and is
    // reported by openConfigFile() as a file that cannot be opened.
    if (name.size() <= kMaxFileName) openConfigFile(name, QStringLiteral("Error Opening Dropped File"));
}

void NMFrame::cmdClose() {
    if (!promptUnsaved(QStringLiteral("Save Configuration before Closing ?"),
                       QStringLiteral("Continue Editing (Don't Close)")))
        return;
    // State 0 means no document: promptUnsaved() then asks nothing, whatever the change mark says.
    setDocument(0);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    showClient(&blank_);
    refreshCaption();
}

void NMFrame::cmdSave() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, kErrorDuringSave);
        return;
    }
    // saveConfigAs() collects the configuration again by itself, so the record gathered above
    // serves only the save under a known name.
    if (editor_.fileName().isEmpty()) {
        saveConfigAs();
        return;
    }
    int systemError = 0;
    const nodeconf::ErrorCode result =
        nodeconf::saveConfigFile(localPath(editor_.fileName()), record, &systemError);
    // After a failure the change mark stays set, and a later close or open still asks about
    // saving.
    if (result < 0) {
        showError(result, kErrorDuringSave, reasonText(systemError));
        return;
    }
    showClient(&editor_);
    setDocument(1);
    editor_.setChanged(false);
    refreshCaption();
    mru_.promote(editor_.fileName().toStdString());
    rebuildMruMenu();
}

void NMFrame::cmdVerify() {
    nodeconf::NodeConfig record{};
    // The result is shown whatever it is: code 0 brings up its own text and icon, so the user gets
    // an answer for a valid configuration as well.
    showError(editor_.collectConfig(record), QStringLiteral("Verify"));
}

// Goes back to the editor from another view; the content, the file name and the change mark stay
// as they are.
void NMFrame::cmdResume() {
    showClient(&editor_);
    setDocument(1);
    refreshCaption();
}

void NMFrame::cmdExit() {
    // The close asks about the transfer first.
    if (transferRunning()) {
        // The document is left untouched on this path, because the user may still decide against
        // closing while the transfer runs.
        close();
        return;
    }
    if (!promptUnsaved(QStringLiteral("Save Configuration before Exiting ?"),
                       QStringLiteral("Continue Editing (Don't Exit)")))
        return;
    // The question has been answered, so the document is dropped before close(); should the close
    // path call promptUnsaved() again, it would go through at once.
    setDocument(0);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    refreshCaption();
    close();
}

void NMFrame::cmdReceive() {
    // Nothing to ask about saving when nothing can be received.
    if (portRefused(kReceiving)) return;
    if (!promptUnsaved(QStringLiteral("Save Configuration before Receiving a new one from the Node ?"),
                       QStringLiteral("Continue Editing (Don't Receive from Node)")))
        return;
    // The editor stays locked until uploadFinished() runs as CmdUploadFinished. This method
    // returns as soon as the request is accepted, and a request that could not start has to take
    // the lock back itself.
    editor_.lockEditing();
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        editor_.unlockEditing();
        prompts_.messageBox(QStringLiteral("Upload from Node"), QStringLiteral("Unable to start uploading"),
                            BoxIcon::None);
    }
}

void NMFrame::cmdSend() {
    nodeconf::NodeConfig record{};
    // The record is collected before the port check and the lock, so an invalid configuration
    // leaves with only a message.
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, kSending);
        return;
    }
    if (portRefused(kSending)) return;
    editor_.lockEditing();
    if (worker_.requestDownload(record, &QueuedNotifier::instance(), CmdDownloadFinished) < 0) {
        editor_.unlockEditing();
        showNotice(QStringLiteral("Unable to Start"), kSending);
        return;
    }
    // The copy is what readBackFinished() later compares with the node's answer. It is kept only
    // once the request was accepted, and readBack_ is set before setPhase(), which reads it to
    // choose what to show.
    readBackRecord_ = record;
    readBack_ = ReadBack::Sending;
    // Any value except "0" counts as on. The key is the same as kReadBackSetting in
    // NMFrameReadBack.cpp, so both places must change together.
    setPhase(platform::readSetting("ReadBackAfterSend") != "0"
                 ? QStringLiteral("Send and Verify, step 1 of 2: sending to the node")
                 : QStringLiteral("Sending to the node"));
}

// Several commands end in this one notification, and readBack_ tells them apart: a read-back, a
// comparison and a visit have their own handlers, and only a plain reception goes on to fill the
// editor.
void NMFrame::uploadFinished() {
    if (closingForced_) return;
    if (readBack_ == ReadBack::AfterSend || readBack_ == ReadBack::Compare) {
        readBackFinished();
        closeIfWaiting();
        return;
    }
    if (readBack_ == ReadBack::Visit) {
        visitFinished();
        closeIfWaiting();
        return;
    }
    nodeconf::NodeConfig record{};
    const int result = worker_.takeUploadedConfig(record);
    // Only success replaces the editor's content; after the other results the previous document is
    // still there.
    switch (result) {
    case link::LinkWorker::kSucceeded:
        editor_.showConfig(record);
        showClient(&editor_);
        setDocument(1);
        // What came from the node belongs to no file, so the next save asks for a name instead of
        // overwriting the file that was open before.
        editor_.setFileName(QString());
        editor_.setChanged(false);
        break;
    case link::LinkWorker::kFailed: {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        nodeconf::setMessageBuffer(report);
        // The worker's own report is preferred, placed in the message buffer just before; an empty
        // one falls back to kReceptionFailed. The port's problem, if there is one, follows on its
        // own line.
        showError(report[0] != '\0' ? nodeconf::kMessageBufferCode : kReceptionFailed, kReceiving,
                  portProblem());
        break;
    }
    case link::LinkWorker::kNone:
        showNotice(QStringLiteral("Nothing has been received"), kReceiving);
        break;
    case link::LinkWorker::kRunning:
        showNotice(QStringLiteral("A Reception is already in progress"), kReceiving);
        break;
    default:
        showNotice(QStringLiteral("Unknown Error"), kReceiving);
        break;
    }
    // Undoes the lock of cmdReceive() for every result of the switch, so a failed reception does
    // not leave the editor locked.
    editor_.unlockEditing();
    editor_.refreshPages();
    refreshCaption();
    // Comes last because a close that waited for the transfer may now take place, after the
    // messages and the editor are settled.
    closeIfWaiting();
}

void NMFrame::downloadFinished() {
    if (closingForced_) return;
    // Ends the sending phase before the result is looked at, since startReadBackAfterSend() may
    // set readBack_ anew for the second step.
    if (readBack_ == ReadBack::Sending) {
        readBack_ = ReadBack::None;
        setPhase(QString());
    }
    switch (worker_.downloadState()) {
    case link::LinkWorker::kSucceeded:
        // A close that waited for the send does not wait for a read-back as well.
        if (!closeAfterTransfer_ && startReadBackAfterSend()) return;
        break;
    case link::LinkWorker::kFailed: {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        nodeconf::setMessageBuffer(report);
        // The report goes into the message buffer before showError() asks for the text, and the
        // code shown is the download's own result.
        showError(worker_.downloadResult(), kSending, portProblem());
        break;
    }
    case link::LinkWorker::kNone:
        showNotice(QStringLiteral("Nothing was successfully sent"), kSending);
        break;
    case link::LinkWorker::kRunning:
        showNotice(QStringLiteral("A Sending to the Node is still in progress"), kSending);
        break;
    default:
        showNotice(QStringLiteral("Unknown Error"), kSending);
        break;
    }
    // Reached unless a read-back has started; in that case the editor stays locked and
    // readBackFinished() unlocks it.
    editor_.unlockEditing();
    refreshCaption();
    closeIfWaiting();
}

// Ends with the window shown in every case, either with the loaded file in the editor or with the
// blank page. An empty or overlong path leaves the code at 0 and so starts with the blank page and
// no message.
void NMFrame::openCommandLineFile(const QString& path) {
    nodeconf::ErrorCode code = 0;
    bool loaded = false;
    if (!path.isEmpty() && path.size() <= kMaxFileName) {
        code = nodeconf::loadConfigFile(localPath(path), openingRecord_);
        // A file that is missing or unreadable starts the program as without one, silently.
        if (code == kCannotOpenForReading)
            code = 0;
        else
            loaded = code >= 0;
    }
    // Unlike openConfigFile(), this neither promotes the file in the MRU list nor rebuilds that
    // menu.
    if (loaded) {
        editor_.showConfig(openingRecord_);
        showClient(&editor_);
        setDocument(1);
        editor_.setFileName(path);
        editor_.setChanged(false);
        refreshCaption();
        show();
        return;
    }
    // A failure other than "cannot open" is told twice: its number in a box before the window
    // appears, then its text once the window is there to own the message.
    if (code < 0)
        prompts_.messageBox(QString(), QStringLiteral("Error %1 on command-line file").arg(code),
                            BoxIcon::None);
    showClient(&blank_);
    setDocument(0);
    editor_.setChanged(false);
    refreshCaption();
    show();
    if (code < 0) showError(code, QStringLiteral("Error Opening File given on Command Line"));
}

} // namespace olk::app
