#include "app/NMFrame.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include "app/BlankDialog.h"
#include "app/Caption.h"
#include "app/FrameCommand.h"
#include "app/LinkActivityDisplay.h"
#include "app/Prompts.h"
#include "app/QueuedNotifier.h"
#include "catalogue/NodeStaticData.h"
#include "controls/IconLibrary.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "editor/NodePanelDialog.h"
#include "link/LinkWorker.h"
#include "link/NodeProtocol.h"
#include "nodeconf/CodePage.h"
#include "platform/PortOpenError.h"
#include "platform/SerialPortDiscovery.h"
#include "platform/Settings.h"

namespace olk::app {

namespace {
constexpr int kIdentityBufferLength = 10;
/// Pixels between the link activity picture and the window's right edge.
constexpr int kActivityRightMargin = 6;

// Takes in the [None] entry too, which portIds() and updateEnabling() treat like a port; command()
// handles that id in a case of its own.
bool isPortId(int id) {
    return id >= CmdPortFirst && id <= CmdPortNone;
}
bool isMruId(int id) {
    return id >= CmdMruFirst && id <= CmdMruLast;
}

// The port setting is stored with a colon at its end, so "ttyS0:" has to become "ttyS0" before it
// can be compared with a discovered name. Only one colon is removed.
std::string withoutColon(std::string name) {
    if (!name.empty() && name.back() == ':') name.pop_back();
    return name;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}
} // namespace

// The order in the body matters: buildMenuBar() creates the port menu that buildPortMenu() fills,
// the caption flags are read before the first caption is built, and the recent files come after
// the fixed entries of the configuration menu. The window flags have no maximise button, in line
// with the fixed size set below.
NMFrame::NMFrame(editor::NodePanelDialog& editor, BlankDialog& blank, DiagnosticViews views,
                 link::LinkWorker& worker, PortAccess ports, Prompts& prompts, const std::string& forcedPort)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::WindowContextHelpButtonHint),
      editor_(editor), blank_(blank), views_(views), worker_(worker), ports_(std::move(ports)),
      prompts_(prompts), forcedPort_(forcedPort) {
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setWindowIcon(controls::IconLibrary::icon(controls::IconApplication));

    versionTrinomial_ = platform::settingFlag("DisplayVersionNumbersAsTrinomials");

    // Every client gets the same size so that the frame keeps one size. All five exist from the start;
    // the frame shows one at a time.
    clients_ = new QStackedWidget(this);
    for (QWidget* client : clientWidgets())
        clients_->addWidget(client);
    // Works out one size for all clients: the editor's fixed size if its minimum and maximum
    // agree, else its size hint, widened to hold the blank page. An editor of 600 x 400 and a
    // blank page of 500 x 450 would give 600 x 450.
    auto fitClients = [this] {
        const QSize editorSize =
            editor_.minimumSize() == editor_.maximumSize() ? editor_.maximumSize() : editor_.sizeHint();
        const QSize clientSize = editorSize.expandedTo(BlankDialog::clientSize());
        for (QWidget* client : clientWidgets())
            client->setFixedSize(clientSize);
        clients_->setFixedSize(clientSize);
    };
    fitClients();
    // A larger font lays the editor out larger; the frame grows with it.
    connect(&editor_, &editor::NodePanelDialog::layoutChanged, this, fitClients);
    clients_->setCurrentWidget(&blank_);
    setCentralWidget(clients_);
    // Ties the window to the size hint of its contents, so the user can't resize it and it follows
    // when fitClients() changes the clients' size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    editor_.setChangeCommand(CmdConfigChanged);
    // Queued, so the command runs from the event loop after the editor's own code has returned,
    // and not in the middle of it.
    connect(&editor_, &editor::NodePanelDialog::commandPosted, this, &NMFrame::command, Qt::QueuedConnection);
    // The pages' refusals are shown by the same dialogs as the frame's own messages.
    editor_.setErrorFunction([this](const QString& text, const QString& caption, int icon) {
        prompts_.showMessage(this, text, caption, icon);
    });
    editor_.setMessageFunction([this](const QString& caption, const QString& text, editor::MessageIcon icon) {
        prompts_.messageBox(caption, text,
                            icon == editor::MessageIcon::Error     ? BoxIcon::Error
                            : icon == editor::MessageIcon::Warning ? BoxIcon::Warning
                                                                   : BoxIcon::None);
    });

    buildMenuBar();
    buildPortMenu();
    // The action has to leave the map along with the menu bar: updateEnabling() looks actions up
    // by id and would otherwise use a deleted one.
    if (!platform::settingFlag("AllowEngineeringDialog")) {
        menuBar()->removeAction(actions_[CmdEngineering]);
        delete actions_[CmdEngineering];
        actions_.erase(CmdEngineering);
    }
    captionShowsVersion_ = platform::settingFlag("DisplayVersionInCaption");
    captionShortensPath_ = platform::settingFlag("ShowFullPathInCaption");
    refreshCaption();
    mru_.loadFromSettings(kMruSettingPrefix);
    // The first rebuild records how many entries the configuration menu has and treats everything
    // after them as recent files, so the fixed entries must all be there by now.
    rebuildMruMenu();
    animation_.request(AnimationNoNode);

    // From here on, ids sent through the notifier arrive at command(); the destructor takes this
    // back first.
    QueuedNotifier::instance().attach(this, [this](int id) { command(id); });
    updateEnabling();
}

// Detaching comes first so that no notification reaches a frame that is being taken down. The
// settings are written while the menus still exist, because savePortSetting() reads the port from
// the checked menu action. The timer is tested because start() may never have run.
NMFrame::~NMFrame() {
    QueuedNotifier::instance().detach(this);
    if (timer_) timer_->stop();
    mru_.saveToSettings(kMruSettingPrefix);
    platform::writeSetting("DisplayVersionInCaption", captionShowsVersion_ ? "1" : "0");
    platform::writeSetting("ShowFullPathInCaption", captionShortensPath_ ? "1" : "0");
    savePortSetting();
    // The clients belong to the application, not to the frame.
    for (QWidget* client : clientWidgets()) {
        // Removing a page from the stack leaves it a child of the stack, and Qt deletes children
        // with their parent. Clearing the parent is what keeps the client alive for its owner.
        clients_->removeWidget(client);
        client->setParent(nullptr);
    }
}

// Call once, after construction. By then the constructor has already passed the chosen port to
// ports_.requestPort, so the choice is made before the port thread is started.
void NMFrame::start(const QString& commandLineFile) {
    timer_ = new QTimer(this);
    timer_->setInterval(kTimerPeriodMs);
    connect(timer_, &QTimer::timeout, this, &NMFrame::tick);
    timer_->start();
    if (ports_.startPortThread) ports_.startPortThread();
    worker_.requestPolling(&QueuedNotifier::instance(), CmdStatusPoll);
    blank_.setDropTarget(CmdFileDropped);
    connect(&blank_, &BlankDialog::commandPosted, this, &NMFrame::command, Qt::QueuedConnection);
    openCommandLineFile(commandLineFile);
}

// The id is kept in three places: in the action's data, which portIds() reads back, in the
// handler, and in actions_ for lookups. Adding a second action under the same id replaces the
// first in the map.
QAction* NMFrame::addCommand(QWidget* menu, int id, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { command(id); });
    actions_[id] = a;
    return a;
}

void NMFrame::buildMenuBar() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);

    configMenu_ = bar->addMenu(tr("&Node Configuration"));
    addCommand(configMenu_, CmdNew, tr("&New"));
    addCommand(configMenu_, CmdOpen, tr("&Open"));
    addCommand(configMenu_, CmdClose, tr("&Close"));
    addCommand(configMenu_, CmdSave, tr("&Save"));
    addCommand(configMenu_, CmdSaveAs, tr("Save &As"));
    configMenu_->addSeparator();
    addCommand(configMenu_, CmdReceiveFromNode, tr("Recei&ve from Node"));
    addCommand(configMenu_, CmdSendToNode, tr("Se&nd to Node"));
    buildReadBackMenus();
    configMenu_->addSeparator();
    addCommand(configMenu_, CmdResume, tr("&Resume"));
    configMenu_->addSeparator();
    addCommand(configMenu_, CmdVerify, tr("&Verify"));
    addCommand(configMenu_, CmdNetworkPicture, tr("Network &Picture..."));
    configMenu_->addSeparator();
    addCommand(configMenu_, CmdExit, tr("E&xit"));

    setupMenu_ = bar->addMenu(tr("&Setup"));
    portMenu_ = setupMenu_->addMenu(tr("&Port"));
    QAction* readBack = addCommand(setupMenu_, CmdReadBackAfterSend, tr("Read &Back after Send"));
    readBack->setCheckable(true);
    readBack->setChecked(platform::readSetting("ReadBackAfterSend") != "0");
    QAction* changesOnly = addCommand(setupMenu_, CmdSendChangesOnly, tr("Send Only &Changes"));
    changesOnly->setCheckable(true);
    changesOnly->setChecked(platform::readSetting("SendChangesOnly") != "0");

    addCommand(bar, CmdMonitor, tr("&Monitor!"));
    addCommand(bar, CmdTest, tr("&Test!"));
    addCommand(bar, CmdEngineering, tr("&Engineering!"));

    for (QMenu* popup : {configMenu_, setupMenu_, portMenu_})
        connect(popup, &QMenu::aboutToShow, this, &NMFrame::updateEnabling);

    // The activity display sits at the right end, after a spacer that makes the bar as tall as
    // the pictures.
    auto* corner = new QWidget(bar);
    auto* row = new QHBoxLayout(corner);
    // Clear of the window's edge, where the frame border and resize handles are.
    row->setContentsMargins(0, 0, kActivityRightMargin, 0);
    row->setSpacing(0);
    display_ = new LinkActivityDisplay(corner);
    auto* spacer = new QLabel(corner);
    spacer->setPixmap(QPixmap::fromImage(display_->pictures().spacer()));
    spacer->setEnabled(false);
    spacer->setProperty("commandId", CmdSpacer);
    display_->setProperty("commandId", CmdToggleVersion);
    row->addWidget(spacer);
    row->addWidget(display_);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    connect(display_, &LinkActivityDisplay::clicked, this, [this] { command(CmdToggleVersion); });
    drawActivity(true);
}

void NMFrame::buildPortMenu() {
    const std::string saved = withoutColon(platform::readSetting("Port"));
    const std::string disallowed = platform::readSetting("DisallowPorts");

    std::vector<std::string> extra;
    if (!saved.empty()) extra.push_back(saved);
    if (!forcedPort_.empty()) extra.push_back(forcedPort_);
    const platform::SerialPortScan scan =
        ports_.discover ? ports_.discover(extra) : platform::SerialPortScan{};
    const std::string byIdFolder = platform::serialByIdFolder();
    // A saved kernel name stands for the stable name now listed for its device.
    const std::string savedDevice = saved.empty() ? std::string() : platform::resolvedPortDevice(saved);

    // The saved port may come back under another case than it was found under: list it once.
    std::vector<platform::SerialPort> listed;
    for (const platform::SerialPort& port : scan.listed) {
        const bool duplicate = std::any_of(listed.begin(), listed.end(), [&](const platform::SerialPort& l) {
            return sameIgnoringCase(l.name, port.name);
        });
        if (!duplicate) listed.push_back(port);
    }

    portMenu_->clear();
    portDevices_.clear();
    auto* group = new QActionGroup(portMenu_);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int checkId = 0;
    int forcedId = 0;
    int id = CmdPortFirst;
    for (const platform::SerialPort& port : listed) {
        if (id > CmdPortLast) break;
        const std::string& name = port.name;
        const bool forced = !forcedPort_.empty() && name == forcedPort_;
        if (!forced && platform::portDisallowed(name, disallowed)) continue;
        QAction* a = addCommand(portMenu_, id, QString::fromStdString(platform::portLabel(port, byIdFolder)));
        a->setCheckable(true);
        group->addAction(a);
        portDevices_[id] = name;
        if (checkId == 0 && !saved.empty() &&
            (sameIgnoringCase(name, saved) || platform::resolvedPortDevice(name) == savedDevice))
            checkId = id;
        if (forced && forcedId == 0) forcedId = id;
        ++id;
    }
    if (platform::settingFlag("AllowPortDeselection")) {
        QAction* none = addCommand(portMenu_, CmdPortNone, tr("[None]"));
        none->setCheckable(true);
        group->addAction(none);
    }
    addUnavailablePorts(scan.unavailable, disallowed, byIdFolder);
    // A device named on the command line is taken as if chosen from the menu, in place of the
    // saved one.
    selectPort(forcedId != 0 ? forcedId : checkId);
}

// Moves the check mark to the given id and passes the device name on. For 0, CmdPortNone or an id
// without a device the name stays empty, and the empty name is what is requested. setChecked()
// doesn't emit triggered, so this can't call back into command().
void NMFrame::selectPort(int id) {
    std::string name;
    for (const auto& [itemId, device] : portDevices_) {
        if (QAction* a = action(itemId)) a->setChecked(itemId == id);
    }
    if (QAction* none = action(CmdPortNone)) none->setChecked(id == CmdPortNone);
    if (id != CmdPortNone) {
        const auto it = portDevices_.find(id);
        if (it != portDevices_.end()) name = it->second;
    }
    if (ports_.requestPort) ports_.requestPort(name);
}

// The check mark in the menu is the frame's record of the chosen port; an empty string means that
// no port is checked.
QString NMFrame::checkedPort() const {
    for (const auto& [id, device] : portDevices_) {
        if (QAction* a = action(id); a && a->isChecked()) return QString::fromStdString(device);
    }
    return {};
}

std::vector<int> NMFrame::portIds() const {
    std::vector<int> ids;
    // Separators and the greyed lines for unavailable ports carry no data, so their id reads as 0
    // and they are passed over.
    for (QAction* a : portMenu_->actions())
        if (const int id = a->data().toInt(); isPortId(id)) ids.push_back(id);
    return ids;
}

void NMFrame::addUnavailablePorts(const std::vector<platform::SerialPort>& ports,
                                  const std::string& disallowed, const std::string& byIdFolder) {
    // Ports that exist but cannot be opened come after the listed ones, greyed, with the reason,
    // so that a missing permission is not a silently empty menu. They carry no command id: the
    // listed ports keep theirs.
    bool separated = false;
    bool permission = false;
    for (const platform::SerialPort& port : ports) {
        if (platform::portDisallowed(port.name, disallowed)) continue;
        if (!separated && !portMenu_->isEmpty()) portMenu_->addSeparator();
        separated = true;
        const std::string text =
            platform::portLabel(port, byIdFolder) + " - " + platform::serialOpenReason(port.openError);
        QAction* line = portMenu_->addAction(QString::fromStdString(text));
        line->setEnabled(false);
        line->setProperty(kUnavailablePortProperty, true);
        if (port.openError == EACCES || port.openError == EPERM) {
            line->setToolTip(QString::fromStdString(platform::serialPermissionHint(port.name)));
            permission = true;
        }
    }
    if (permission) {
        QAction* hint =
            portMenu_->addAction(tr("Join the ports' group (usually dialout), then log in again"));
        hint->setEnabled(false);
        hint->setProperty(kUnavailablePortProperty, true);
    }
}

// Stores the name with a colon, which buildPortMenu() strips again on loading. With no port
// checked an empty value is written, so the next start has no saved port to look for.
void NMFrame::savePortSetting() {
    const QString port = checkedPort();
    platform::writeSetting("Port", port.isEmpty() ? std::string() : port.toStdString() + ":");
}

void NMFrame::rebuildMruMenu() {
    // The old entries leave the map before MRUList deletes their actions, so that no stale pointer
    // stays behind. Taking the iterator that erase() returns keeps the loop valid.
    for (auto it = actions_.begin(); it != actions_.end();) {
        it = isMruId(it->first) ? actions_.erase(it) : std::next(it);
    }
    mru_.rebuildMenu(*configMenu_, [this](int id) { command(id); });
    // MRUList creates and connects these actions itself, so they are found again by the id in
    // their data and entered in the map here.
    for (QAction* a : configMenu_->actions()) {
        const int id = a->data().toInt();
        if (isMruId(id)) actions_[id] = a;
    }
}

QAction* NMFrame::action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void NMFrame::updateEnabling() {
    const bool busy = worker_.isBusy();
    const editor::DocumentState state = editor_.documentState();
    const bool changed = editor_.changed();
    const auto set = [this](int id, bool enabled) {
        if (QAction* a = action(id)) a->setEnabled(enabled);
    };
    set(CmdNew, !busy && state != editor::kOpenBehindView);
    set(CmdOpen, !busy && state != editor::kOpenBehindView);
    set(CmdClose, !busy && state == editor::kEditing);
    set(CmdSave, !busy && state == editor::kEditing && changed);
    set(CmdSaveAs, !busy && state == editor::kEditing);
    set(CmdResume, !busy && state == editor::kOpenBehindView);
    set(CmdVerify, !busy && state == editor::kEditing);
    set(CmdNetworkPicture, state == editor::kEditing && canShowNetworkPicture());
    set(CmdReceiveFromNode, true);
    set(CmdSendToNode, true);
    set(CmdCompareWithNode, !busy && state == editor::kEditing && readBack_ == ReadBack::None);
    set(CmdServiceVisit, !busy && state != editor::kOpenBehindView && readBack_ == ReadBack::None);
    set(CmdExit, true);
    for (const int id : {CmdMonitor, CmdTest, CmdEngineering})
        set(id, true);
    for (const auto& [id, a] : actions_) {
        if (isMruId(id) || isPortId(id)) a->setEnabled(true);
    }
}

bool NMFrame::command(int id) {
    bool known = true;
    switch (id) {
    case CmdNew:
        cmdNew();
        break;
    case CmdOpen:
        cmdOpen();
        break;
    case CmdClose:
        cmdClose();
        break;
    case CmdSave:
        cmdSave();
        break;
    case CmdSaveAs:
        saveConfigAs();
        break;
    case CmdReceiveFromNode:
        cmdReceive();
        break;
    case CmdSendToNode:
        cmdSend();
        break;
    case CmdCompareWithNode:
        cmdCompare();
        break;
    case CmdServiceVisit:
        cmdVisit();
        break;
    case CmdReadBackAfterSend:
        toggleReadBackAfterSend();
        break;
    case CmdSendChangesOnly:
        toggleSendChangesOnly();
        break;
    case CmdResume:
        cmdResume();
        break;
    case CmdVerify:
        cmdVerify();
        break;
    case CmdNetworkPicture:
        cmdNetworkPicture();
        break;
    case CmdExit:
        cmdExit();
        break;
    case CmdToggleVersion:
        captionShowsVersion_ = !captionShowsVersion_;
        refreshCaption();
        break;
    case CmdPortNone:
        selectPort(0);
        break;
    case CmdMonitor:
        showView(&views_.monitor);
        refreshCaption();
        worker_.requestMonitor(&QueuedNotifier::instance(), CmdMonitorReading);
        views_.monitor.applyEndpoint();
        break;
    case CmdTest:
        showView(&views_.test);
        refreshCaption();
        worker_.requestPolling(&QueuedNotifier::instance(), CmdStatusPoll);
        break;
    case CmdEngineering:
        showView(&views_.engineering);
        worker_.requestPolling(&QueuedNotifier::instance(), CmdStatusPoll);
        break;
    case CmdStatusPoll:
        statusPollFinished();
        break;
    case CmdMonitorReading:
        monitorReading();
        break;
    case CmdUploadFinished:
        uploadFinished();
        break;
    case CmdDownloadFinished:
        downloadFinished();
        break;
    case CmdIdentityFinished:
        identityFinished();
        break;
    case CmdConfigChanged:
        refreshCaption();
        break;
    case CmdFileDropped:
        cmdFileDropped();
        break;
    default:
        if (id >= CmdPortFirst && id <= CmdPortLast)
            selectPort(id);
        else if (isMruId(id))
            cmdReopen(id - (CmdMruFirst - 1));
        else
            known = false;
        break;
    }
    updateEnabling();
    return known;
}

void NMFrame::showClient(QWidget* client) {
    clients_->setCurrentWidget(client);
    client->show();
    client->activateWindow();
    client->setFocus();
}

QWidget* NMFrame::client() const {
    return clients_->currentWidget();
}

// Builds the title afresh from the editor's state and the frame's flags. Nothing is remembered
// between calls, so it has to be called after a change to the file name, the state, the changed
// mark or a caption flag.
void NMFrame::refreshCaption() {
    CaptionInputs in;
    in.fileName = editor_.fileName();
    in.documentState = editor_.documentState();
    in.changed = editor_.changed();
    in.showsVersion = captionShowsVersion_;
    in.versionTrinomial = versionTrinomial_;
    in.shortensPath = captionShortensPath_;
    setWindowTitle(buildCaption(in));
}

void NMFrame::readIdentity(int& number, std::string& name) const {
    char buffer[kIdentityBufferLength + 1] = {};
    number = -1;
    worker_.readNodeIdentity(kIdentityBufferLength, buffer, number);
    name = nodeconf::recordTextToUtf8(buffer);
}

void NMFrame::drawActivity(bool force) {
    LinkDisplayInputs in;
    readIdentity(in.nodeNumber, in.networkName);
    in.progress = worker_.readProgress();
    in.frameIndex = animation_.frameIndex();
    display_->show(in, force);
}

// Runs once per timer period. The connection is read once at the start, so that the whole tick
// works with the same answer even if the link changes meanwhile.
void NMFrame::tick() {
    views_.monitor.checkTimeout();
    views_.engineering.refresh();
    editor_.tick();

    const bool connected = worker_.isConnected();
    // Any change of the connection, in either direction, discards what was read from the node
    // before. previousConnected_ has to keep the last tick's value until the end, because the
    // identity request below tests it too.
    if (static_cast<int>(connected) != previousConnected_) clearStaticData();
    if (connected) {
        // Asked for once per connection, on the tick that first sees it. The answer comes back
        // later as CmdIdentityFinished.
        if (previousConnected_ != 1)
            worker_.requestIdentity(&QueuedNotifier::instance(), CmdIdentityFinished);
        animation_.request(requestedAnimationFor(true, worker_.currentMode(), link::nodeFlashBusy()));
    } else {
        animation_.request(AnimationNoNode);
    }
    // Stepping after the request lets a still picture give way in the same tick; a moving one
    // first runs to its end.
    animation_.step();
    drawActivity(false);
    showPhaseProgress();
    showTransferWait();
    previousConnected_ = connected ? 1 : 0;
    updateEnabling();
}

void NMFrame::identityFinished() {
    catalogue::NodeStaticData data;
    if (worker_.takeStaticData(data) != 1) return;
    staticData_ = data;
    staticDataRead_ = true;
    views_.engineering.setStaticData(data);
    views_.monitor.setStaticData(data);
    editor_.fillModuleTrees(data);
    views_.test.setStaticData(data);
}

// The one list used to stack, size and finally release the clients, so a client added here takes
// part in all three. The array size in the return type has to grow with it.
std::array<QWidget*, 5> NMFrame::clientWidgets() {
    return {&views_.monitor, &editor_, &views_.test, &views_.engineering, &blank_};
}

void NMFrame::showView(QWidget* view) {
    // Leaving the editor for a view keeps the configuration open.
    if (editor_.documentState() == editor::kEditing) setDocument(editor::kOpenBehindView);
    showClient(view);
}

void NMFrame::statusPollFinished() {
    const link::PollSnapshot poll = worker_.pollSnapshot();
    if (!poll.statusValid)
        views_.test.clearStatus();
    else if (statusReadings_.takeNew(poll)) // an unanswered cycle adds no reading to the history
        views_.test.showStatus(poll.status.data());
}

void NMFrame::monitorReading() {
    std::uint8_t reading[link::LinkWorker::kMonitorReadingSize];
    // A failed read is simply passed over, so the last reading stays on view, unlike the status in
    // statusPollFinished().
    if (worker_.readMonitorReading(reading) == 0) views_.monitor.showReading(reading);
}

void NMFrame::clearStaticData() {
    // A new node, or none: nobody may keep showing the old node's identity and modules.
    const catalogue::NodeStaticData empty{};
    views_.monitor.setStaticData(empty);
    editor_.clearModuleTrees();
    staticDataRead_ = false;
    views_.test.setStaticData(empty);
}

void NMFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Sent by Qt when the application's palette changes, for instance on a switch to a dark
    // scheme. The Monitor and Test views are told to renew their own colours before the frame is
    // repainted.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        views_.monitor.renewColours();
        views_.test.renewColours();
        update();
    }
}

// Centres the frame once in its lifetime, so that a later hide and show leaves it where the user
// moved it. The flag is set before the screen is looked up, so a missing screen isn't tried again.
void NMFrame::centreOnce() {
    if (centeredOnce_) return;
    centeredOnce_ = true;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect desk = s->geometry();
    const QSize size = frameGeometry().size();
    // The screen's own origin is added so that the result is right on a second screen too. A frame
    // of 800 x 600 on a 1920 x 1080 screen at 0, 0 goes to 560, 240.
    move(desk.left() + (desk.width() - size.width()) / 2, desk.top() + (desk.height() - size.height()) / 2);
}

void NMFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    centreOnce();
}

void NMFrame::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    centreOnce();
}

void NMFrame::closeEvent(QCloseEvent* event) {
    if (!mayCloseDuringTransfer()) {
        event->ignore();
        return;
    }
    if (!promptUnsaved(tr("Save Configuration before Exiting ?"), tr("Continue Editing (Don't Exit)"))) {
        event->ignore();
        return;
    }
    editor_.setDocumentState(editor::kNoDocument);
    editor_.setChanged(false);
    editor_.setFileName(QString());
    refreshCaption();
    event->accept();
}

} // namespace olk::app
