/*
 * Builds the editor's controls once, then keeps tabs, visibility and enabling in step with the
 * radio and modem choice, and moves whole configurations in and out. The controls and their models
 * hold the state: showConfig and collectConfig reach it through a captured EditorState. showPage
 * ends in refreshPages, which runs applyInterfaceChoice and so rebuildTabs, which may call
 * showPage again when the shown page lost its tab. Two flags in controls_ stop unwanted reactions:
 * loading silences edits written by code, and choosingTab silences tab changes made while the
 * strip is rebuilt.
 */
#include "editor/NodePanelDialog.h"

#include <functional>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTreeWidget>

#include "catalogue/ModuleTree.h"
#include "catalogue/NodeStaticData.h"
#include "controls/ModuleTreeFill.h"
#include "controls/StatusIcon.h"
#include "editor/ConnectionsPage.h"
#include "editor/DialupPage.h"
#include "editor/ModbusPage.h"
#include "editor/NetworkPage.h"
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"
#include "editor/PanelTemplate.h"
#include "editor/RoutingPage.h"
#include "editor/SmsPage.h"
#include "editor/WizardWindow.h"
#include "nodeconf/EditorState.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/RouteOps.h"
#include "rules/NetworkRules.h"

namespace olk::editor {

namespace {

using Id = nodeconf::PanelControlId;

constexpr int kMaxFileName = 256;
// The telephone group's frame sits this far from its anchor on the Routing and Dialup pages.
constexpr QPoint kGroupOffsetRouting(12, 24);
constexpr int kGroupOffsetDialupX = 48;
constexpr int kGroupOffsetDialupY = 16;

constexpr int kDialupKindTelephone = 2;
constexpr int kDialupKindLeasedLine = 3;

constexpr int kConnectionTreeMask = 0x0F;
constexpr int kAlertTreeMask = 0xBB;
constexpr int kDialupTreeMask = 0xFF;

// QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup happens later in
// tr(). The context given here must stay equal to the class's full name, or tr() will not find the
// translation.
const char* const kHelpText = QT_TRANSLATE_NOOP(
    "olk::editor::NodePanelDialog",
    "The Transmit Interval and Alarm Delay may be entered as hours, minutes, and/or seconds. (Minimum "
    "Transmit Interval is 20 seconds. Alarm Delay must be minimum twice the Transmit Interval).\n\nExamples "
    "of valid formats:\n\t40s\n\t2m\n\t1h10m\n\n\nIf no units are entered, i.e. h,m, or s, the entry is "
    "assumed to be in minutes.");

const char* const kLeasedLineQuestion = QT_TRANSLATE_NOOP(
    "olk::editor::NodePanelDialog", "There are entries in the Routing Tables\nand/or the Dialup "
                                    "Connection Table, that will\nbecome invalid if "
                                    "Leased Line is selected.\n\nDo you still want to select Leased Line "
                                    "operation,\nand delete those entries ?");
const char* const kDialupQuestion = QT_TRANSLATE_NOOP(
    "olk::editor::NodePanelDialog",
    "There are entries in the Routing Tables\nand/or the Leased Line Connection Table, that will\nbecome "
    "invalid "
    "if Dialup Modem is selected.\n\nDo you still want to select Dialup Modem\noperation, and delete those "
    "entries ?");

// None leaves the switch and reaches the final return, which also serves a value outside the
// enumerators.
QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The pages receive a reference to *controls_, so controls_ must be declared before them in the
// class: members are built in declaration order and destroyed in reverse, which lets the controls
// outlive the page objects.
NodePanelDialog::NodePanelDialog(QWidget* parent)
    : QWidget(parent), controls_(std::make_unique<PanelControls>(*this)),
      network_(std::make_unique<NetworkPage>(*this, *controls_)),
      connections_(std::make_unique<ConnectionsPage>(*this, *controls_)),
      routing_(std::make_unique<RoutingPage>(*this, *controls_)),
      modbus_(std::make_unique<ModbusPage>(*this, *controls_)),
      sms_(std::make_unique<SmsPage>(*this, *controls_)),
      dialup_(std::make_unique<DialupPage>(*this, *controls_)) {
    setObjectName(QStringLiteral("NODEPANELDIALOG"));
    setFixedSize(controls_->dialogSize);
    // These three defaults open real modal boxes and stay in use until a setter replaces them. Any
    // answer but Yes, closing the box included, counts as No.
    ask_ = [](const QString& text, const QString& caption) {
        return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // The icon number is ignored here and the critical icon is used; a replacement function does
    // receive the number.
    showError_ = [this](const QString& text, const QString& caption, int) {
        QMessageBox::critical(this, caption, text);
    };
    messageBox_ = [this](const QString& caption, const QString& text, MessageIcon icon) {
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, this);
        box.exec();
    };
    PanelControls& p = *controls_;
    // The widgets must exist before the lookups and signal connections below, so build() comes
    // first.
    p.build();

    // Setup, in the order the template's owner expects.
    for (const Id id : {Id::ConnectionModuleTree, Id::AlertModuleTree, Id::DialupModuleTree})
        p.as<QTreeWidget>(id)->setRootIsDecorated(true);
    p.as<QLabel>(Id::HelpText)->setText(tr(kHelpText));
    p.fillCombos();
    for (const Id id : {Id::StateChangeIcon, Id::DialupIntervalIcon, Id::DialupStateChangeIcon,
                        Id::DialupArrowIcon, Id::TelephoneIcon, Id::LeasedLineIcon, Id::SmsNumberIcon})
        p.statusIcon(id)->setState(controls::StatusIcon::kFirstIcon);
    p.layout();
    // The size is fixed a second time because layout() has run since the first call and dialogSize
    // is read afresh.
    setFixedSize(p.dialogSize);

    // Every page starts hidden; showPage shows one.
    for (const PageInfo& page : pageTable())
        for (const Id id : page.controls)
            p.show(id, false);
    for (const Id id : telephoneGroup())
        p.show(id, false);
    for (const Id id :
         {Id::MaxPpmEdit, Id::MaxPpmLabel, Id::OffsetLabel, Id::OffsetCheck, Id::SecondaryRoutingList})
        p.show(id, false);

    // Handlers are connected before resetEditor runs. The texts it empties do reach them, but its
    // loading flag makes fieldChanged and markChanged return at once.
    network_->connectControls();
    connections_->connectControls();
    routing_->connectControls();
    modbus_->connectControls();
    sms_->connectControls();
    dialup_->connectControls();

    // The telephone group is shared by the Routing and the Dialup page.
    connect(p.dialupNumbers, &PagedEdit::edited, this, [this] { markChanged(); });
    for (const Id id : {Id::RedialAttemptsEdit, Id::RedialIntervalEdit})
        connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { markChanged(); });
    // The shared number store is stepped first, so that the page rules called next already see the
    // new page of numbers. The Routing page's rules are needed only while that page is shown.
    connect(p.as<PageSpinner>(Id::TelephoneSpinner), &PageSpinner::stepped, this, [this](int delta) {
        controls_->dialupNumbers->stepPage(delta);
        dialup_->pageRules();
        if (currentPage_ == kRoutingPage) routing_->pageRules();
    });

    connect(p.tabs, &QTabBar::currentChanged, this, [this](int index) {
        // currentChanged is also emitted when code adds, removes or selects tabs, and with index
        // -1 once the last tab is gone. Neither case is a user's choice of page.
        if (controls_->choosingTab || index < 0) return;
        const int page = controls_->tabs->tabData(index).toInt();
        if (page != kNoPage) showPage(page);
    });

    // The reset clears the radio and modem boxes, so only the Network tab belongs in the strip.
    // Tab changes during a rebuild are silenced, which is why the first page has to be shown
    // explicitly at the end.
    resetEditor();
    rebuildTabs(pageBit(kNetworkPage));
    p.tabs->setCurrentIndex(0);
    showPage(kNetworkPage);
}

void NodePanelDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange) return;
    // The pages follow the font: a larger one spreads the whole layout so that no label is cut short.
    controls_->relayout();
    // The old fixed size would hold the dialog at its former extent, so it is renewed after the
    // relayout. Showing the current page again then puts the telephone group at its anchor's new
    // position and restores visibility; before the first showPage there is no page to restore.
    setFixedSize(controls_->dialogSize);
    if (currentPage_ != kNoPage) showPage(currentPage_);
    emit layoutChanged();
}

// Members are destroyed before the QWidget base, whose own destructor would delete the remaining
// children only after controls_ is gone. Only direct children are deleted here, because each of
// them deletes its own descendants; listing those too would delete them twice.
NodePanelDialog::~NodePanelDialog() {
    // The list views and paged edits hold on to the tables in controls_: they go first.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QSize NodePanelDialog::sizeHint() const {
    return controls_->dialogSize;
}

QWidget* NodePanelDialog::control(int id) const {
    return controls_->get(static_cast<Id>(id));
}

QWidget* NodePanelDialog::control(nodeconf::PanelControlId id) const {
    return controls_->get(id);
}

QTabBar* NodePanelDialog::tabBar() const {
    return controls_->tabs;
}

WizardWindow* NodePanelDialog::wizardWindow() const {
    return controls_->wizard;
}

QStringList NodePanelDialog::tabLabels() const {
    QStringList labels;
    for (int i = 0; i < controls_->tabs->count(); ++i)
        labels << controls_->tabs->tabText(i);
    return labels;
}

// The function must not be empty: clickModemBox calls it without a test, and an empty
// std::function throws std::bad_function_call. The same holds for the two setters below.
void NodePanelDialog::setQuestionFunction(QuestionFunction ask) {
    ask_ = std::move(ask);
}

void NodePanelDialog::setErrorFunction(ErrorFunction show) {
    showError_ = std::move(show);
}

void NodePanelDialog::setMessageFunction(MessageFunction show) {
    messageBox_ = std::move(show);
}

void NodePanelDialog::showError(const QString& text, const QString& caption, int icon) const {
    showError_(text, caption, icon);
}

void NodePanelDialog::messageBox(const QString& caption, const QString& text, MessageIcon icon) const {
    messageBox_(caption, text, icon);
}

void NodePanelDialog::setTransmitIntervalText(std::int32_t seconds) {
    network_->setTransmitIntervalText(seconds);
}

void NodePanelDialog::setAlarmDelayText(std::int32_t seconds) {
    network_->setAlarmDelayText(seconds);
}

// The text is parsed from the field on each call, so the result reflects what is on screen now,
// including half-typed input, which comes back as a code from the rules.
nodeconf::ErrorCode NodePanelDialog::readTransmitInterval(std::int32_t& seconds) const {
    return rules::readTransmitInterval(controls_->stdText(Id::TransmitIntervalEdit), seconds);
}

nodeconf::ErrorCode NodePanelDialog::readAlarmDelay(std::int32_t& seconds) const {
    return rules::readAlarmDelay(controls_->stdText(Id::AlarmDelayEdit), seconds);
}

int NodePanelDialog::autoRetries() const {
    return network_->autoRetries();
}

int NodePanelDialog::autoAlarmDelay() const {
    return network_->autoAlarmDelay();
}

bool NodePanelDialog::setFileName(const QString& name) {
    // The size counts UTF-16 units: 256 are accepted, while 257 return false and leave the
    // previous name in place.
    if (name.size() > kMaxFileName) return false;
    fileName_ = name;
    return true;
}

void NodePanelDialog::markChanged() {
    if (changed_ || controls_->loading) return;
    // The flag is set before the signal goes out, so a slot that causes another edit does not
    // trigger a second notification. After setChanged(false) the next edit notifies again.
    changed_ = true;
    if (changeCommand_ != 0) emit commandPosted(changeCommand_);
}

void NodePanelDialog::showPage(int page) {
    if (page < kNetworkPage || page > kPageCount) return;
    PanelControls& p = *controls_;
    // Must be set before refreshPages below, since the label and help text rules ask which page is
    // current.
    currentPage_ = static_cast<PanelPage>(page);
    // The chosen page's ids are collected first and visibility is decided by membership. Hiding
    // page by page instead would let a later page hide a control that it shares with the chosen
    // one.
    std::set<Id> shown;
    for (int n = 1; n <= kPageCount; ++n)
        if (n == page)
            for (const Id id : pageTable()[static_cast<std::size_t>(n - 1)].controls)
                shown.insert(id);
    for (int n = 1; n <= kPageCount; ++n)
        for (const Id id : pageTable()[static_cast<std::size_t>(n - 1)].controls)
            p.show(id, shown.count(id) != 0);
    if (page == kRoutingPage) {
        p.placeTelephoneGroup(p.get(Id::TelephoneRadio)->pos() + kGroupOffsetRouting);
    } else if (page == kDialupPage) {
        // The group goes below the list. For a list at left 10, top 20 and height 100 its position
        // is (10 + 48, 20 + 100 + 16), that is (58, 136).
        const QRect list = p.get(Id::DialupListBox)->geometry();
        p.placeTelephoneGroup(
            QPoint(list.left() + kGroupOffsetDialupX, list.top() + list.height() + kGroupOffsetDialupY));
    }
    for (const Id id : telephoneGroup())
        p.show(id, page == kRoutingPage || page == kDialupPage);
    p.wizard->setHiddenByPage(page != kNetworkPage);
    // Runs after the plain show and hide above, because the page rules refine it, for instance by
    // hiding a "minutes" label whose field already names a unit.
    refreshPages();
    p.orderTabStops();
}

void NodePanelDialog::rebuildTabs(unsigned mask) {
    PanelControls& p = *controls_;
    const bool leased = p.checked(Id::LeasedLineModemCheck);
    // The page number is remembered rather than the tab index, because the same page can sit at
    // another index once other tabs come or go.
    int rememberedPage = kNoPage;
    if (p.tabs->currentIndex() >= 0) rememberedPage = p.tabs->tabData(p.tabs->currentIndex()).toInt();
    // Rebuilding the strip must not switch pages; only the user's choice of a tab does.
    p.choosingTab = true;
    while (p.tabs->count() > 0)
        p.tabs->removeTab(0);
    for (int n = 1; n <= kPageCount; ++n) {
        if (!(mask & pageBit(static_cast<PanelPage>(n)))) continue;
        const PageInfo& info = pageTable()[static_cast<std::size_t>(n - 1)];
        // The tab shows its label in the user's language and knows its page by number.
        const int index = p.tabs->addTab(pageLabel(info, leased));
        p.tabs->setTabData(index, n);
        // Each new tab is selected in turn, so if the remembered page has no tab any more, the
        // selection rests on the highest page number in the mask.
        p.tabs->setCurrentIndex(index);
    }
    bool rememberedFound = false;
    if (rememberedPage != kNoPage) {
        for (int i = 0; i < p.tabs->count(); ++i)
            if (p.tabs->tabData(i).toInt() == rememberedPage) {
                p.tabs->setCurrentIndex(i);
                rememberedFound = true;
            }
    }
    p.choosingTab = false;

    // The page shown lost its tab: show the selected tab's page instead. Left shown, it could not be
    // left at all when the selected tab is the only one (New while the Dialup page is shown).
    if (rememberedPage != kNoPage && !rememberedFound && rememberedPage == currentPage_ &&
        p.tabs->currentIndex() >= 0) {
        // showPage comes back to this method through refreshPages. With the same radio and modem
        // choice the mask is the same, the page selected here is found in it, and the recursion
        // ends.
        const int page = p.tabs->tabData(p.tabs->currentIndex()).toInt();
        if (page != kNoPage) showPage(page);
    }
}

void NodePanelDialog::applyInterfaceChoice() {
    PanelControls& p = *controls_;
    const bool radio = p.checked(Id::UhfRadioCheck);
    const bool dialup = p.checked(Id::DialupGsmModemCheck);
    const bool leased = p.checked(Id::LeasedLineModemCheck);
    // The mask starts with the Network page, which therefore keeps its tab under every choice.
    // Radio alone adds Connections, Routing and Modbus; radio with dialup adds Connections,
    // Routing, Sms and Dialup, but not Modbus; a leased line without radio adds only Dialup.
    unsigned mask = pageBit(kNetworkPage);
    if (radio) mask |= pageBit(kConnectionsPage) | pageBit(kRoutingPage);
    if (radio && !dialup && !leased) mask |= pageBit(kModbusPage);
    if (dialup) mask |= pageBit(kSmsPage);
    if (dialup || leased) mask |= pageBit(kDialupPage);
    rebuildTabs(mask);
    // The Dialup page's title follows its tab.
    if (auto* frame = p.as<QGroupBox>(Id::DialupGroupBox))
        frame->setTitle(leased ? tr("Leased Line") : tr("Dialup"));

    for (const Id id : radioDependentControls())
        p.enable(id, radio);
    // On other pages showPage has already hidden the help text, and showing it here would lay it
    // over their controls.
    if (currentPage_ == kNetworkPage) p.show(Id::HelpText, radio);
    const bool lowTransmitter = p.checked(Id::LowPowerTransmitterCheck);
    const bool lowReceiver = p.checked(Id::LowPowerReceiverCheck);
    // These two calls follow the loop over the radio-dependent controls so that their narrower
    // conditions have the last word. With radio and the low power transmitter checked, the
    // pre-transmit time can be edited and the alarm delay cannot.
    p.enable(Id::PreTransmitOnTimeEdit, radio && lowTransmitter);
    p.enable(Id::AlarmDelayEdit, radio && !lowTransmitter && !lowReceiver);
    p.model.connections.markLowPower(lowTransmitter || lowReceiver);
    // Typing in an interval field also ends up here through fieldChanged, which keeps the unit
    // labels in step with the text.
    network_->minutesLabels();
}

void NodePanelDialog::clickModemBox(int number) {
    PanelControls& p = *controls_;
    const auto id = static_cast<Id>(number);
    if (id != Id::LeasedLineModemCheck && id != Id::DialupGsmModemCheck) return;
    const Id other = id == Id::LeasedLineModemCheck ? Id::DialupGsmModemCheck : Id::LeasedLineModemCheck;
    // Clearing a checked box needs no question and deletes no entries. Only selecting a type can
    // conflict with entries of the other one.
    if (p.checked(id)) {
        p.setChecked(id, false);
    } else {
        // Entries that only the other modem type can carry.
        const int routeKind =
            id == Id::LeasedLineModemCheck ? nodeconf::RouteTelephone : nodeconf::RouteLeasedLine;
        const int dialupKind = id == Id::LeasedLineModemCheck ? kDialupKindTelephone : kDialupKindLeasedLine;
        // Two primary routes, one secondary route and three dialups of the other kind give 6, so
        // the user is asked; with 0 the switch happens silently. Entries are deleted only after a
        // Yes, and a No leaves both boxes as they were.
        const int count = p.model.primaryRoutes.countRoutes(routeKind) +
                          p.model.secondaryRoutes.countRoutes(routeKind) +
                          p.model.dialups.countDialups(dialupKind);
        bool switchOver = count == 0;
        if (!switchOver) {
            const bool leased = id == Id::LeasedLineModemCheck;
            switchOver = ask_(tr(leased ? kLeasedLineQuestion : kDialupQuestion),
                              leased ? tr("Selecting Leased Line") : tr("Selecting Dialup Modem"));
            if (switchOver) {
                p.model.primaryRoutes.removeRoutes(routeKind);
                p.model.secondaryRoutes.removeRoutes(routeKind);
                p.model.dialups.removeDialups(dialupKind);
            }
        }
        if (switchOver) {
            // The other box is cleared before this one is set, so the two modem types are not
            // checked at the same time.
            p.setChecked(other, false);
            p.setChecked(id, true);
        }
    }
    applyInterfaceChoice();
    markChanged();
}

void NodePanelDialog::refreshPages() {
    PanelControls& p = *controls_;
    // applyInterfaceChoice sets enabling from the radio and modem choice as a whole; the page
    // rules after it work on that result and can narrow it, so they must stay behind it.
    routing_->listChoice();
    applyInterfaceChoice();
    modbus_->rules();
    connections_->fieldRules();
    routing_->pageRules();
    sms_->alertRules();
    dialup_->pageRules();
    sms_->pageInfo();
    // Done last, so the group box also stays hidden when showPage has just shown the controls of
    // its page.
    p.show(Id::LicenceGroupBox, false);
}

void NodePanelDialog::resetEditor() {
    PanelControls& p = *controls_;
    // While loading is set, the emptied texts neither run the interval rules nor mark the
    // configuration as changed. The method leaves changed_, the file name and the document state
    // alone; the caller has to set those.
    p.loading = true;
    p.show(Id::LicenceGroupBox, false);
    for (const Id id : {Id::AsciiRadio, Id::EightBitRadio, Id::EvenParityRadio, Id::PrimaryRadio,
                        Id::RepeaterNodeRadio, Id::LicencedRadio})
        p.setChecked(id, true);
    p.setChecked(Id::CheckParityCheck, true);
    for (const Id id : {Id::UhfRadioCheck, Id::LeasedLineModemCheck, Id::DialupGsmModemCheck,
                        Id::LowPowerTransmitterCheck, Id::LowPowerReceiverCheck})
        p.setChecked(id, false);
    p.model.connections.clear();
    p.model.alerts.clear();
    p.model.primaryRoutes.clear();
    p.model.secondaryRoutes.clear();
    p.model.dialups.clearDialups();
    p.model.smsMessages.clearPages();
    p.model.smsNumbers.clearPages();
    p.model.dialupNumbers.clearPages();
    for (const Id id : {Id::RedialAttemptsEdit, Id::RedialIntervalEdit, Id::NetworkNameEdit,
                        Id::NodeNumberEdit, Id::ChannelEdit, Id::TransmitPowerCombo, Id::TransmitIntervalEdit,
                        Id::MaxRetriesEdit, Id::AlarmDelayEdit, Id::PreTransmitOnTimeEdit})
        p.setText(id, QString());
    p.loading = false;
    // With the three interval fields emptied there is nothing left to explain.
    p.wizard->setText(QString());
    // The counters need an explicit restart, because the loading flag kept fieldChanged from
    // touching them while the texts were emptied. refreshPages follows last and derives tabs and
    // enabling from the cleared boxes.
    network_->startFollowing();
    refreshPages();
}

void NodePanelDialog::lockEditing() {
    PanelControls& p = *controls_;
    // Besides disabling the listed widgets, the flag makes NetworkPage::linkPressed ignore the
    // links of the explanatory panel.
    p.locked = true;
    for (const Id id : lockedControls())
        if (QWidget* w = p.get(id)) w->setEnabled(false);
}

void NodePanelDialog::unlockEditing() {
    PanelControls& p = *controls_;
    // Everything on the list is enabled first, regardless of the configuration, and refreshPages
    // then disables again what the current choice rules out, such as the alarm delay when the
    // radio box is clear.
    p.locked = false;
    for (const Id id : lockedControls())
        if (QWidget* w = p.get(id)) w->setEnabled(true);
    // Every page's own enabling comes back, the telephone group's and the dialup buttons' too.
    refreshPages();
}

void NodePanelDialog::tick() {
    controls_->wizard->countDown();
}

void NodePanelDialog::clearModuleTrees() {
    for (const Id id : {Id::ConnectionModuleTree, Id::AlertModuleTree, Id::DialupModuleTree})
        controls_->as<QTreeWidget>(id)->clear();
}

void NodePanelDialog::fillModuleTrees(const olk::catalogue::NodeStaticData& data) {
    const std::pair<Id, int> trees[] = {{Id::ConnectionModuleTree, kConnectionTreeMask},
                                        {Id::AlertModuleTree, kAlertTreeMask},
                                        {Id::DialupModuleTree, kDialupTreeMask}};
    for (const auto& [id, mask] : trees)
        controls::fillModuleTree(*controls_->as<QTreeWidget>(id), data, mask);
}

void NodePanelDialog::showConfig(const nodeconf::NodeConfig& record) {
    PanelControls& p = *controls_;
    nodeconf::EditorState state;
    // The record is laid over the present state rather than an empty one, so whatever the transfer
    // leaves untouched goes back to the controls with its current value.
    p.captureState(state);
    nodeconf::showConfig(record, state);
    p.loading = true;
    p.applyState(state);
    p.loading = false;
    // Filling the fields ends their following of the Transmit Interval, also where the loaded text
    // equals the one shown before and so changed nothing; the panel explains the loaded values.
    network_->endFollowing();
    // The check reads its values from the fields, so it has to wait until applyState has filled
    // them.
    network_->checkLoadedValues();
    refreshPages();
}

nodeconf::ErrorCode NodePanelDialog::collectConfig(nodeconf::NodeConfig& record) const {
    nodeconf::EditorState state;
    controls_->captureState(state);
    // The record is reset before collecting, so its earlier contents are lost even when validation
    // fails; use it only if the returned code is 0.
    record = nodeconf::NodeConfig{};
    return nodeconf::collectConfig(state, record);
}

} // namespace olk::editor
