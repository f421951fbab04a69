#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "app/FileDialogSettings.h"
#include "app/LinkAnimation.h"
#include "app/MRUList.h"
#include "app/PortAccess.h"
#include "catalogue/NodeStaticData.h"
#include "editor/DocumentState.h"
#include "link/PollSnapshot.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"

class QAction;
class QMenu;
class QStackedWidget;
class QTimer;

namespace olk::editor {
class NodePanelDialog;
}
namespace olk::link {
class LinkWorker;
}
namespace olk::diag {
class EngineeringDialog;
class MonitorDialog;
class TestDialog;
} // namespace olk::diag

namespace olk::app {

class BlankDialog;
class DifferencesDialog;
class NetworkPictureDialog;
class LinkActivityDisplay;
class Prompts;

/// The three diagnostics views the frame shows as its client besides the editor and the blank page.
struct DiagnosticViews {
    diag::MonitorDialog& monitor;
    diag::TestDialog& test;
    diag::EngineeringDialog& engineering;
};

/// The main window: the menu bar with the link activity display, the one client dialog it shows,
/// the caption, the Port menu, the 50 ms display timer and every document command. All commands,
/// link notifications and timer ticks run on the UI thread through command().
class NMFrame : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kTimerPeriodMs = 50;

    /// The frame setup up to the MRU entries; start() runs the rest.
    NMFrame(editor::NodePanelDialog& editor, BlankDialog& blank, DiagnosticViews views,
            link::LinkWorker& worker, PortAccess ports, Prompts& prompts, const std::string& forcedPort = {});
    /// Writes the MRU list, the caption flags and the checked port to the settings.
    ~NMFrame() override;

    /// The remaining start-up: display timer, port thread, status polling, drop binding, then the
    /// command-line file (empty for none); shows the window.
    void start(const QString& commandLineFile);

    /// Routes one command; false for ids it does not know.
    bool command(int id);

    void showClient(QWidget* client);
    QWidget* client() const;
    void refreshCaption();
    /// Recomputes the enabled state of every item (also done when a popup opens).
    void updateEnabling();

    /// One display timer tick (the timer calls it; tests may too).
    void tick();

    QAction* action(int id) const;
    QMenu* configurationMenu() const { return configMenu_; }
    QMenu* portMenu() const { return portMenu_; }
    LinkActivityDisplay* activityDisplay() const { return display_; }
    const LinkAnimation& animation() const { return animation_; }
    /// The differences view of Send and Verify and Compare with Node.
    DifferencesDialog* differencesDialog() const { return differences_; }
    /// What a send, read-back or comparison is doing, as the differences view shows it; empty when
    /// none runs.
    QString phaseText() const { return phase_; }
    MRUList& mruList() { return mru_; }
    FileDialogSettings& fileDialogSettings() { return fileDialog_; }
    bool captionShowsVersion() const { return captionShowsVersion_; }
    bool captionShortensPath() const { return captionShortensPath_; }
    /// The device of the checked Port item, empty for none.
    QString checkedPort() const;
    /// Ids of the port items in menu order, "[None]" included when present.
    std::vector<int> portIds() const;

    void selectPort(int id);

    /// Marks the Port menu's greyed lines for ports that exist but cannot be opened.
    static constexpr const char* kUnavailablePortProperty = "unavailablePort";

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildMenuBar();
    QAction* addCommand(QWidget* menu, int id, const QString& text);
    /// In the order they first became the client: monitor, editor, test, engineering, blank.
    std::array<QWidget*, 5> clientWidgets();
    void buildPortMenu();
    void savePortSetting();
    void rebuildMruMenu();
    void centreOnce();
    void drawActivity(bool force);
    void readIdentity(int& number, std::string& name) const;

    // Document commands.
    bool promptUnsaved(const QString& question, const QString& cancelText);
    void openConfigFile(const QString& path, const QString& errorCaption);
    int saveConfigAs();
    void cmdNew();
    void cmdOpen();
    void cmdReopen(int n);
    void cmdFileDropped();
    void cmdClose();
    void cmdSave();
    void cmdVerify();
    void cmdResume();
    void cmdExit();
    void cmdReceive();
    void cmdSend();
    void uploadFinished();
    void downloadFinished();
    void identityFinished();
    void showView(QWidget* view);
    void statusPollFinished();
    void monitorReading();
    void clearStaticData();
    void openCommandLineFile(const QString& path);
    /// `detail`, when given, follows the code's text on a line of its own.
    void showError(nodeconf::ErrorCode code, const QString& caption, const QString& detail = {});
    /// Why the chosen port did not open (the reason, and for a permission what to do); empty
    /// while it is open.
    QString portProblem() const;
    /// When the chosen port cannot be opened for a reason that waiting does not mend (permission,
    /// not a terminal), says so under `caption` and returns true: the transfer is not started.
    bool portRefused(const QString& caption);

    // Send and Verify, Compare with Node (NMFrameReadBack.cpp).
    enum class ReadBack { None, Sending, AfterSend, Compare, Visit };
    void buildReadBackMenus();
    void cmdCompare();
    void toggleReadBackAfterSend();
    void toggleSendChangesOnly();
    /// After a successful send: true when the read-back was started (the editor stays locked).
    bool startReadBackAfterSend();
    /// What the last send did ("Sent 1 change ..."), on the status bar.
    void showSendOutcome();
    /// The upload that a read-back or a comparison asked for has finished.
    void readBackFinished();
    void setPhase(const QString& text);
    void showPhaseProgress();
    // Service visit (NMFrameVisit.cpp).
    void cmdVisit();
    // The picture of the network of the folder the open file came from (NMFrameNetwork.cpp).
    void cmdNetworkPicture();
    bool canShowNetworkPicture() const;
    void visitFinished();
    void showNotice(const QString& message, const QString& caption);
    void setDocument(editor::DocumentState state);
    void addUnavailablePorts(const std::vector<platform::SerialPort>& ports, const std::string& disallowed,
                             const std::string& byIdFolder);

    // A transfer while the window closes (NMFrameTransfer.cpp).
    bool transferRunning() const;
    /// Whether a close may go on now. During a transfer it asks first; yes asks the transfer to stop
    /// and the window closes when it has ended; a second close stops it at once.
    bool mayCloseDuringTransfer();
    /// After a finished transfer: the close that waited for it.
    void closeIfWaiting();
    /// Shows what a long wait of the link waits for below the client.
    void showTransferWait();

    editor::NodePanelDialog& editor_;
    BlankDialog& blank_;
    DiagnosticViews views_;
    link::LinkWorker& worker_;
    PortAccess ports_;
    Prompts& prompts_;
    std::string forcedPort_;

    QStackedWidget* clients_ = nullptr;
    QMenu* configMenu_ = nullptr;
    QMenu* setupMenu_ = nullptr;
    QMenu* portMenu_ = nullptr;
    LinkActivityDisplay* display_ = nullptr;
    QTimer* timer_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, std::string> portDevices_;

    MRUList mru_;
    FileDialogSettings fileDialog_;
    nodeconf::NodeConfig openingRecord_{};
    DifferencesDialog* differences_ = nullptr;
    NetworkPictureDialog* networkPicture_ = nullptr;
    ReadBack readBack_ = ReadBack::None;
    nodeconf::NodeConfig readBackRecord_{}; // what was sent, or what the editor held
    QString phase_;
    QString sendOutcome_;                    // what the last successful send did
    catalogue::NodeStaticData staticData_{}; // the connected node's identity, once read
    bool staticDataRead_ = false;
    std::string visitFolder_;
    std::string visitStarted_;
    LinkAnimation animation_;
    int previousConnected_ = -1;
    link::StatusReadings statusReadings_; // the radio test's readings, one per status block read
    bool centeredOnce_ = false;
    bool captionShowsVersion_ = true;
    bool versionTrinomial_ = true;
    bool captionShortensPath_ = true;
    bool settingsSaved_ = false;
    bool closeAfterTransfer_ = false;
    bool closingForced_ = false; // the transfer was cut short by a second close: its end says nothing
    QString waitText_;
};

} // namespace olk::app
