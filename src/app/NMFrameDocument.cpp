// The document commands of the frame: new, open, save, close, verify, receive and send.
#include <cerrno>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QStringList>

#include "app/BlankDialog.h"
#include "app/DifferencesDialog.h"
#include "app/FrameCommand.h"
#include "app/NMFrame.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "controls/IconLibrary.h"
#include "controls/UiText.h"
#include "editor/NodePanelDialog.h"
#include "link/Download.h"
#include "link/LinkWorker.h"
#include "link/Upload.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"
#include "platform/AtomicFile.h"
#include "platform/PortOpenError.h"
#include "platform/Settings.h"

namespace olk::app {

namespace {
/// The document keeps names of at most this many characters.
constexpr int kMaxFileName = 256;
// The report buffers have one zeroed byte more than the length passed to readReport(), so a report
// of 1024 characters still ends in a null.
constexpr int kReportLength = 1024;

const char* const kErrorOpeningFile = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Error Opening File");
const char* const kErrorDuringSave = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Error during Save");
const char* const kReceiving = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Receiving from Node");
const char* const kSending = QT_TRANSLATE_NOOP("olk::app::NMFrame", "Sending to Node");

// The configuration file functions take the name in the encoding Qt uses for file names. The MRU
// list is different: it is filled with toStdString(), which is UTF-8, and cmdReopen() turns it
// back with fromStdString().
std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

/// The system's words for a file error (an errno value), shown under the documented text.
QString reasonText(int systemError, const QString& path) {
    return systemError == 0 ? QString()
                            : QString::fromStdString(platform::fileErrorText(systemError, localPath(path)));
}
} // namespace

// Text and icon both come from the code, so zero and positive codes can be shown too; cmdVerify()
// relies on that.
void NMFrame::showError(nodeconf::ErrorCode code, const QString& caption, const QString& detail) {
    QString text = QString::fromStdString(nodeconf::errorText(code));
    if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
    prompts_.showMessage(this, text, caption, nodeconf::errorIcon(code));
}

bool NMFrame::portRefused(const QString& caption) {
    const int error = ports_.openError ? ports_.openError() : 0;
    const QString port = checkedPort();
    // Busy or missing ports may come (back); a missing permission or a file that is not a
    // terminal will not change while the transfer waits for a node.
    const bool final = error == EACCES || error == EPERM || error == ENOTTY || error == EISDIR;
    if (!final || port.isEmpty()) return false;
    showNotice(tr("Unable to open serial port '%1' (it may be in use)\n").arg(port) +
                   QString::fromStdString(platform::serialOpenExplanation(port.toStdString(), error)),
               caption);
    return true;
}

QString NMFrame::portProblem() const {
    const int error = ports_.openError ? ports_.openError() : 0;
    const QString port = checkedPort();
    if (error == 0 || port.isEmpty()) return {};
    // Named, so that the message says which port the transfer could not use.
    return tr("The serial port '%1' could not be opened: ").arg(port) +
           QString::fromStdString(platform::serialOpenExplanation(port.toStdString(), error));
}

void NMFrame::showNotice(const QString& message, const QString& caption) {
    prompts_.showMessage(this, message.isEmpty() ? tr("Report") : message,
                         caption.isEmpty() ? tr("Error") : caption, controls::IconError);
}

void NMFrame::setDocument(editor::DocumentState state) {
    editor_.setDocumentState(state);
}

bool NMFrame::promptUnsaved(const QString& question, const QString& cancelText) {
    int answer = AnswerNo;
    if (editor_.documentState() != editor::kNoDocument && editor_.changed()) {
        showClient(&editor_);
        refreshCaption();
        answer = prompts_.askUnsaved(this, question, cancelText);
        if (answer == AnswerYes && saveConfigAs() < 0) answer = AnswerCancel;
    }
    return answer == AnswerNo || answer == AnswerYes;
}

void NMFrame::openConfigFile(const QString& path, const QString& errorCaption) {
    nodeconf::ErrorCode code = nodeconf::kFileReadFailed;
    int systemError = 0;
    // A name the document could not keep is refused before anything changes.
    if (!path.isEmpty() && path.size() <= kMaxFileName)
        code = nodeconf::loadConfigFile(localPath(path), openingRecord_, &systemError);
    if (code < 0) {
        showError(code, errorCaption, reasonText(systemError, path));
        return;
    }
    // A file is sent whole the first time: only a configuration that came from the node is sent as changes.
    worker_.endBase(link::kFileOpenedReason);
    editor_.showConfig(openingRecord_);
    showClient(&editor_);
    setDocument(editor::kEditing);
    editor_.setFileName(path);
    editor_.setChanged(false);
    editor_.unlockEditing();
    editor_.refreshPages();
    refreshCaption();
    mru_.promote(path.toStdString());
    rebuildMruMenu();
}

int NMFrame::saveConfigAs() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, tr(kErrorDuringSave));
        return -1;
    }
    const FileChoice choice = prompts_.chooseSaveFile(this, fileDialog_);
    if (choice.outcome != FileChoice::Chosen || choice.path.isEmpty()) return -2;
    const QString path = withDefaultExtension(choice.path, choice.filterIndex);
    fileDialog_.fileName = path;
    fileDialog_.selectedFilter = choice.filterIndex;

    int systemError = 0;
    const nodeconf::ErrorCode result = path.size() <= kMaxFileName
                                           ? nodeconf::saveConfigFile(localPath(path), record, &systemError)
                                           : nodeconf::kFileWriteFailed;
    if (result < 0) {
        showError(result, tr(kErrorDuringSave), reasonText(systemError, path));
        return result;
    }
    showClient(&editor_);
    setDocument(editor::kEditing);
    editor_.setFileName(path);
    editor_.setChanged(false);
    refreshCaption();
    mru_.promote(editor_.fileName().toStdString());
    rebuildMruMenu();
    return 0;
}

void NMFrame::cmdNew() {
    if (!promptUnsaved(tr("Save Configuration before creating a New one ?"),
                       tr("Continue Editing (Don't perform \"New\")")))
        return;
    editor_.resetEditor();
    showClient(&editor_);
    setDocument(editor::kEditing);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    refreshCaption();
}

void NMFrame::cmdOpen() {
    if (!promptUnsaved(tr("Save Configuration before Opening a new one ?"),
                       tr("Continue Editing (Don't Open)")))
        return;
    const FileChoice choice = prompts_.chooseOpenFile(this, fileDialog_);
    if (choice.outcome == FileChoice::Chosen) {
        QString path = choice.path;
        // A name typed without extension means the configuration file of that name.
        if (!QFileInfo::exists(path)) path = withDefaultExtension(path, choice.filterIndex);
        fileDialog_.fileName = path;
        fileDialog_.selectedFilter = choice.filterIndex;
        openConfigFile(path, tr(kErrorOpeningFile));
    } else if (choice.outcome == FileChoice::Failed && choice.errorCode != 0) {
        prompts_.messageBox(tr("WARNING"), tr("GetOpenFileName returned Error #%1").arg(choice.errorCode),
                            BoxIcon::Error);
    }
}

void NMFrame::cmdReopen(int n) {
    const std::optional<std::string> entry = mru_.item(n);
    if (!entry || entry->empty()) {
        prompts_.messageBox(tr("(Internal Error)"), tr("Unable to open this file"), BoxIcon::None);
        return;
    }
    // The entry may move while the file opens, so work on a copy.
    const QString path = QString::fromStdString(*entry);
    if (!promptUnsaved(tr("Save Configuration before Re-opening another one ?"),
                       tr("Continue Editing (Don't Re-open)")))
        return;
    openConfigFile(path, tr(kErrorOpeningFile));
}

void NMFrame::cmdFileDropped() {
    const QString name = blank_.droppedFileName();
    if (name.size() <= kMaxFileName) openConfigFile(name, tr("Error Opening Dropped File"));
}

void NMFrame::cmdClose() {
    if (!promptUnsaved(tr("Save Configuration before Closing ?"), tr("Continue Editing (Don't Close)")))
        return;
    setDocument(editor::kNoDocument);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    showClient(&blank_);
    refreshCaption();
}

void NMFrame::cmdSave() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, tr(kErrorDuringSave));
        return;
    }
    if (editor_.fileName().isEmpty()) {
        saveConfigAs();
        return;
    }
    int systemError = 0;
    const nodeconf::ErrorCode result =
        nodeconf::saveConfigFile(localPath(editor_.fileName()), record, &systemError);
    if (result < 0) {
        showError(result, tr(kErrorDuringSave), reasonText(systemError, editor_.fileName()));
        return;
    }
    showClient(&editor_);
    setDocument(editor::kEditing);
    editor_.setChanged(false);
    refreshCaption();
    mru_.promote(editor_.fileName().toStdString());
    rebuildMruMenu();
}

void NMFrame::cmdVerify() {
    nodeconf::NodeConfig record{};
    showError(editor_.collectConfig(record), tr("Verify"));
}

void NMFrame::cmdResume() {
    showClient(&editor_);
    setDocument(editor::kEditing);
    refreshCaption();
}

void NMFrame::cmdExit() {
    // The close asks about the transfer first.
    if (transferRunning()) {
        close();
        return;
    }
    if (!promptUnsaved(tr("Save Configuration before Exiting ?"), tr("Continue Editing (Don't Exit)")))
        return;
    setDocument(editor::kNoDocument);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    refreshCaption();
    close();
}

void NMFrame::cmdReceive() {
    // Nothing to ask about saving when nothing can be received.
    if (portRefused(tr(kReceiving))) return;
    if (!promptUnsaved(tr("Save Configuration before Receiving a new one from the Node ?"),
                       tr("Continue Editing (Don't Receive from Node)")))
        return;
    editor_.lockEditing();
    if (worker_.requestUpload(&QueuedNotifier::instance(), CmdUploadFinished) < 0) {
        editor_.unlockEditing();
        prompts_.messageBox(tr("Upload from Node"), tr("Unable to start uploading"), BoxIcon::None);
    }
}

void NMFrame::cmdSend() {
    nodeconf::NodeConfig record{};
    const nodeconf::ErrorCode code = editor_.collectConfig(record);
    if (code != 0) {
        showError(code, tr(kSending));
        return;
    }
    if (portRefused(tr(kSending))) return;
    sendOutcome_.clear();
    statusBar()->clearMessage();
    editor_.lockEditing();
    // Only what differs from what the node holds, where the link worker knows that; "0" turns it off.
    const auto kind = platform::readSetting("SendChangesOnly") != "0" ? link::LinkWorker::SendKind::Changes
                                                                      : link::LinkWorker::SendKind::Whole;
    if (worker_.requestDownload(record, &QueuedNotifier::instance(), CmdDownloadFinished, kind) < 0) {
        editor_.unlockEditing();
        showNotice(tr("Unable to Start"), tr(kSending));
        return;
    }
    readBackRecord_ = record;
    readBack_ = ReadBack::Sending;
    setPhase(platform::readSetting("ReadBackAfterSend") != "0"
                 ? tr("Send and Verify, step 1 of 2: sending to the node")
                 : tr("Sending to the node"));
}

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
    switch (result) {
    case link::LinkWorker::kSucceeded: {
        editor_.showConfig(record);
        showClient(&editor_);
        setDocument(editor::kEditing);
        editor_.setFileName(QString());
        editor_.setChanged(false);
        // A part taken as missing only because the node kept silent is said, one line each.
        QStringList notices;
        for (const std::string& line : link::silenceNotices(worker_.uploadedFeatures()))
            notices << QString::fromStdString(line);
        if (!notices.isEmpty())
            prompts_.messageBox(tr(kReceiving), notices.join(QLatin1Char('\n')), BoxIcon::Warning);
        break;
    }
    case link::LinkWorker::kFailed: {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        nodeconf::setMessageBuffer(report);
        showError(report[0] != '\0' ? nodeconf::kMessageBufferCode : nodeconf::kUploadFailed, tr(kReceiving),
                  portProblem());
        break;
    }
    case link::LinkWorker::kNone:
        showNotice(tr("Nothing has been received"), tr(kReceiving));
        break;
    case link::LinkWorker::kRunning:
        showNotice(tr("A Reception is already in progress"), tr(kReceiving));
        break;
    default:
        showNotice(tr("Unknown Error"), tr(kReceiving));
        break;
    }
    editor_.unlockEditing();
    editor_.refreshPages();
    refreshCaption();
    closeIfWaiting();
}

void NMFrame::downloadFinished() {
    if (closingForced_) return;
    if (readBack_ == ReadBack::Sending) {
        readBack_ = ReadBack::None;
        setPhase(QString());
    }
    const int state = worker_.downloadState();
    if (state == link::LinkWorker::kSucceeded)
        sendOutcome_ = QString::fromStdString(link::sendOutcomeText(worker_.downloadOutcome()));
    // A close that waited for the send does not wait for a read-back as well.
    if (state == link::LinkWorker::kSucceeded && !closeAfterTransfer_ && startReadBackAfterSend()) return;
    // The view showed the send's phase; the outcome, if any, is in the message shown below.
    differences_->endProgress();
    switch (state) {
    case link::LinkWorker::kSucceeded:
        showSendOutcome();
        // Nothing else tells that the node will lose what it was sent when it restarts.
        if (!closeAfterTransfer_ && !link::commitsToFlashOnDownload())
            showNotice(controls::messageText(link::kSentInWorkingMemoryText), tr(kSending));
        break;
    case link::LinkWorker::kFailed: {
        char report[kReportLength + 1] = {};
        worker_.readReport(report, kReportLength);
        nodeconf::setMessageBuffer(report);
        showError(worker_.downloadResult(), tr(kSending), portProblem());
        break;
    }
    case link::LinkWorker::kNone:
        showNotice(tr("Nothing was successfully sent"), tr(kSending));
        break;
    case link::LinkWorker::kRunning:
        showNotice(tr("A Sending to the Node is still in progress"), tr(kSending));
        break;
    default:
        showNotice(tr("Unknown Error"), tr(kSending));
        break;
    }
    editor_.unlockEditing();
    refreshCaption();
    closeIfWaiting();
}

void NMFrame::openCommandLineFile(const QString& path) {
    nodeconf::ErrorCode code = 0;
    bool loaded = false;
    if (!path.isEmpty() && path.size() <= kMaxFileName) {
        code = nodeconf::loadConfigFile(localPath(path), openingRecord_);
        // A file that is missing or unreadable starts the program as without one, silently.
        if (code == nodeconf::kFileReadFailed)
            code = 0;
        else
            loaded = code >= 0;
    }
    if (loaded) {
        worker_.endBase(link::kFileOpenedReason);
        editor_.showConfig(openingRecord_);
        showClient(&editor_);
        setDocument(editor::kEditing);
        editor_.setFileName(path);
        editor_.setChanged(false);
        refreshCaption();
        show();
        return;
    }
    if (code < 0)
        prompts_.messageBox(QString(), tr("Error %1 on command-line file").arg(code), BoxIcon::None);
    showClient(&blank_);
    setDocument(editor::kNoDocument);
    editor_.setChanged(false);
    refreshCaption();
    show();
    if (code < 0) showError(code, tr("Error Opening File given on Command Line"));
}

} // namespace olk::app
