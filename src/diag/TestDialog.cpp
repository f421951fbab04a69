/*
 * Builds the radio test panel once in the constructor and then keeps it current through
 * showStatus, clearStatus and setStaticData. The last reported test state and the texts of the
 * three remote edits meet in updateEnabling, which sets the lamps and enables the controls. The
 * carrier and network buttons hand requests to the LinkWorker and leave the lamps alone; these
 * follow when a later status reports another state. Both history plots are fed with the same
 * readings, and the chart's copy is the one written as CSV.
 */
#include "diag/TestDialog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "controls/ColoredPanel.h"
#include "controls/ControlTag.h"
#include "controls/IconLibrary.h"
#include "controls/MultiGauge.h"
#include "controls/SevenSegment.h"
#include "controls/StatusIcon.h"
#include "diag/SignalHistoryPlot.h"
#include "diag/StepArrows.h"
#include "diagcore/RadioReadings.h"
#include "diagcore/RadioTest.h"
#include "link/LinkWorker.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"

namespace olk::diag {

namespace {
const QColor kSegmentColour(0, 255, 0);

// Seconds on the monotonic clock, for the signal strength history.
double historySeconds() {
    // The clock's epoch is arbitrary, so a value means something only as a difference from another
    // one. A change of the system time does not move it, which keeps the readings in order.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Shared by the TX and RX lamps; the Local and Network lamps use kLampColour.
const QColor kTxRxColour(220, 220, 0);
const QColor kLampColour(0, 255, 0);
constexpr int kDisplayHeight = 46;
constexpr int kGaugeHeight = 22;
constexpr int kLampSize = 14;
constexpr int kPllSize = 40;
// The chart takes the free middle of the view; below this it would not show its labels.
constexpr int kChartMinimumHeight = 120;

// Hands the widget back with its own type, so that one expression can create it, give it its id,
// store it in a member and add it to a layout. control() finds the widget by this id.
template <typename W> W* tagged(W* widget, int id) {
    controls::setControlId(widget, id);
    return widget;
}

QLabel* valueLabel(QWidget* parent, int id) {
    auto* l = tagged(new QLabel(parent), id);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The validator lets an empty text pass and limits neither length nor value, so what is typed here
// is digits but not necessarily a usable number. requestRemote has the value judged. The edit is
// the validator's parent and deletes it.
QLineEdit* digitsEdit(QWidget* parent, int id) {
    auto* e = tagged(new QLineEdit(parent), id);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// The arrows read as "Channel up" and "Channel down".
void nameArrows(QWidget* arrows, const QString& what) {
    // The arrows are found by their object names, "up" and "down". A child that is not found under
    // its name is passed over silently and gets no accessible name.
    if (auto* up = arrows->findChild<QWidget*>(QStringLiteral("up")))
        up->setAccessibleName(TestDialog::tr("%1 up").arg(what));
    if (auto* down = arrows->findChild<QWidget*>(QStringLiteral("down")))
        down->setAccessibleName(TestDialog::tr("%1 down").arg(what));
}

controls::SevenSegment* segmentDisplay(QWidget* parent, int id) {
    auto* d = new controls::SevenSegment(parent, id);
    d->setForeground(kSegmentColour);
    // Ten characters of the frequency must fit: the digits scale with the height.
    d->setFixedHeight(kDisplayHeight);
    return d;
}

// Starts dark at a fixed size; updateEnabling sets the state from then on.
controls::ColoredPanel* lamp(QWidget* parent, int id, const QColor& colour) {
    auto* p = new controls::ColoredPanel(parent, id, colour);
    p->setFixedSize(kLampSize, kLampSize);
    p->setState(controls::ColoredPanel::kOff);
    return p;
}
} // namespace

// The widgets belong to the dialog through their Qt parents, while the worker is only referenced
// and must outlive it. Creation order matters twice: it is Qt's default tab order, and the widgets
// that clearStatus and updateEnabling write to must exist before the call at the end.
TestDialog::TestDialog(link::LinkWorker& worker, QWidget* parent) : QWidget(parent), worker_(worker) {
    // Read once, so a later change of the setting shows only in a newly created panel.
    trinomials_ = platform::settingFlag("DisplayVersionNumbersAsTrinomials");

    auto* identity = new QGridLayout;
    identity->addWidget(tagged(new QLabel(tr("Serial Number"), this), SerialNumberLabel), 0, 0);
    identity->addWidget(serial_ = valueLabel(this, SerialNumber), 0, 1);
    identity->addWidget(tagged(new QLabel(tr("Channels"), this), ChannelsLabel), 0, 2);
    identity->addWidget(channels_ = valueLabel(this, Channels), 0, 3);
    identity->addWidget(tagged(new QLabel(tr("Channel Layout"), this), LayoutLabel), 1, 0);
    identity->addWidget(layout_ = valueLabel(this, Layout), 1, 1);
    identity->addWidget(tagged(new QLabel(tr("Node Firmware"), this), FirmwareLabel), 1, 2);
    identity->addWidget(firmware_ = valueLabel(this, Firmware), 1, 3);
    // The values can be selected from the keyboard: each reads with its caption.
    serial_->setAccessibleName(tr("Serial Number"));
    channels_->setAccessibleName(tr("Channels"));
    layout_->setAccessibleName(tr("Channel Layout"));
    firmware_->setAccessibleName(tr("Node Firmware"));
    identity->setColumnStretch(1, 1);
    identity->setColumnStretch(3, 1);

    auto* live = new QGridLayout;
    live->addWidget(tagged(new QLabel(tr("Channel"), this), ChannelLabel), 0, 0);
    live->addWidget(tagged(new QLabel(tr("Frequency, MHz"), this), FrequencyLabel), 0, 1);
    live->addWidget(tagged(new QLabel(tr("Power, mW"), this), PowerLabel), 0, 2);
    auto* pllLabel = tagged(new QLabel(tr("PLL"), this), PllLabel);
    pllLabel->setAlignment(Qt::AlignCenter);
    live->addWidget(pllLabel, 0, 3);
    live->addWidget(channelDisplay_ = segmentDisplay(this, ChannelDisplay), 1, 0);
    live->addWidget(frequencyDisplay_ = segmentDisplay(this, FrequencyDisplay), 1, 1);
    live->addWidget(powerDisplay_ = segmentDisplay(this, PowerDisplay), 1, 2);
    pll_ = new controls::StatusIcon(this, PllIcon, controls::IconPllUnlocked, controls::IconPllLocked);
    pll_->setFixedSize(kPllSize, kPllSize);
    live->addWidget(pll_, 1, 3, Qt::AlignCenter);
    channelDisplay_->setAccessibleName(tr("Channel"));
    frequencyDisplay_->setAccessibleName(tr("Frequency, MHz"));
    powerDisplay_->setAccessibleName(tr("Power, mW"));
    live->setColumnStretch(0, 2);
    live->setColumnStretch(1, 5);
    live->setColumnStretch(2, 3);

    auto* strength = new QHBoxLayout;
    strength->addWidget(tagged(new QLabel(tr("Received Signal Strength (dBm)"), this), StrengthLabel));
    // The gauge and both plots get the same four limits, so a reading falls in the same band in
    // each of them. Change them together.
    gauge_ =
        new controls::MultiGauge(this, StrengthGauge, kGaugeMinimum, kGaugeMaximum, kGaugeLow, kGaugeHigh);
    gauge_->setFixedHeight(kGaugeHeight);
    gauge_->setAccessibleName(tr("Received Signal Strength (dBm)"));
    strength->addWidget(gauge_, 1);
    // The last minutes of readings beside the gauge, as tall as the gauge so that nothing moves.
    history_ = new SignalHistoryPlot(this, kGaugeMinimum, kGaugeMaximum, kGaugeLow, kGaugeHigh);
    history_->setFixedSize(history_->sizeHint().width(), kGaugeHeight);
    strength->addWidget(history_);

    // Local carrier: channel and power arrows, TX and RX lamps, the toggle and Local.
    auto* localBox = tagged(new QGroupBox(tr("&Local Carrier"), this), LocalGroup);
    auto* localGrid = new QGridLayout(localBox);
    localGrid->addWidget(tagged(new QLabel(tr("Channel"), localBox), LocalChannelLabel), 0, 0);
    localGrid->addWidget(channelArrows_ = new StepArrows(localBox, ChannelArrows), 0, 1);
    localGrid->addWidget(tagged(new QLabel(tr("TX"), localBox), TxLabel), 0, 2);
    localGrid->addWidget(tx_ = lamp(localBox, TxLamp, kTxRxColour), 0, 3);
    localGrid->addWidget(tagged(new QLabel(tr("Power"), localBox), LocalPowerLabel), 1, 0);
    localGrid->addWidget(powerArrows_ = new StepArrows(localBox, PowerArrows), 1, 1);
    localGrid->addWidget(tagged(new QLabel(tr("RX"), localBox), RxLabel), 1, 2);
    localGrid->addWidget(rx_ = lamp(localBox, RxLamp, kTxRxColour), 1, 3);
    nameArrows(channelArrows_, tr("Channel"));
    nameArrows(powerArrows_, tr("Power"));
    localGrid->addWidget(toggle_ = tagged(new QPushButton(tr("T&X/RX"), localBox), ToggleButton), 2, 0, 1, 4);
    auto* localRow = new QHBoxLayout;
    localRow->addWidget(localLamp_ = lamp(localBox, LocalLamp, kLampColour));
    localRow->addWidget(local_ = tagged(new QPushButton(tr("L&ocal"), localBox), LocalButton), 1);
    localGrid->addLayout(localRow, 3, 0, 1, 4);

    // Remote carrier: node, channel and power, and the request.
    auto* remoteBox = tagged(new QGroupBox(tr("&Remote Carrier"), this), RemoteGroup);
    auto* remoteGrid = new QGridLayout(remoteBox);
    auto* nodeLabel = tagged(new QLabel(tr("No&de"), remoteBox), NodeLabel);
    auto* channelLabel = tagged(new QLabel(tr("C&hannel"), remoteBox), RemoteChannelLabel);
    auto* powerLabel = tagged(new QLabel(tr("Po&wer"), remoteBox), RemotePowerLabel);
    node_ = digitsEdit(remoteBox, NodeEdit);
    remoteChannel_ = digitsEdit(remoteBox, RemoteChannelEdit);
    remotePower_ = digitsEdit(remoteBox, RemotePowerEdit);
    // A label cannot take the input itself: its shortcut moves the focus to the buddy, so Alt+D
    // goes to the node edit.
    nodeLabel->setBuddy(node_);
    channelLabel->setBuddy(remoteChannel_);
    powerLabel->setBuddy(remotePower_);
    remoteGrid->addWidget(nodeLabel, 0, 0);
    remoteGrid->addWidget(node_, 0, 1);
    remoteGrid->addWidget(channelLabel, 1, 0);
    remoteGrid->addWidget(remoteChannel_, 1, 1);
    remoteGrid->addWidget(powerLabel, 2, 0);
    remoteGrid->addWidget(remotePower_, 2, 1);
    remoteGrid->addWidget(request_ = tagged(new QPushButton(tr("Re&quest"), remoteBox), RequestButton), 3, 0,
                          1, 2);
    remoteMessage_ = tagged(new QLabel(remoteBox), RemoteMessage);
    remoteMessage_->setWordWrap(true);
    remoteGrid->addWidget(remoteMessage_, 4, 0, 1, 2);

    auto* networkColumn = new QVBoxLayout;
    networkColumn->addStretch();
    auto* networkRow = new QHBoxLayout;
    networkRow->addWidget(networkLamp_ = lamp(this, NetworkLamp, kLampColour));
    networkRow->addWidget(network_ = tagged(new QPushButton(tr("Networ&k"), this), NetworkButton), 1);
    networkColumn->addLayout(networkRow);

    auto* controlsRow = new QHBoxLayout;
    controlsRow->addWidget(localBox, 1);
    controlsRow->addWidget(remoteBox, 1);
    controlsRow->addLayout(networkColumn);

    // The history over the view's free middle, with its minutes and the gauge's bands in dBm.
    chart_ = new SignalHistoryPlot(this, kGaugeMinimum, kGaugeMaximum, kGaugeLow, kGaugeHigh);
    controls::setControlId(chart_, HistoryChart);
    chart_->setAxes(true);
    chart_->setAccessibleName(tr("Signal Strength History"));
    chart_->setMinimumHeight(kChartMinimumHeight);
    chart_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* saveRow = new QHBoxLayout;
    saveMessage_ = tagged(new QLabel(this), SaveHistoryMessage);
    saveMessage_->setAccessibleName(tr("Saved History"));
    saveRow->addWidget(saveMessage_, 1);
    auto* save = tagged(new QPushButton(tr("Save History as &CSV..."), this), SaveHistoryButton);
    saveRow->addWidget(save);

    auto* page = new QVBoxLayout(this);
    page->addLayout(identity);
    page->addLayout(live);
    page->addLayout(strength);
    page->addWidget(chart_, 1);
    page->addLayout(saveRow);
    page->addLayout(controlsRow);

    // Set before the edits are connected, so no handler runs for it. The clearStatus call at the
    // end takes the text into account when it sets the enabling.
    remotePower_->setText(QStringLiteral("500"));

    connect(toggle_, &QPushButton::clicked, this, [this] { worker_.toggleTest(); });
    // The worker gets the negative of the arrows' position change: a change of -1 asks for a step
    // of +1, here and for the power.
    connect(channelArrows_, &StepArrows::positionChanged, this, [this](int d) { worker_.stepChannel(-d); });
    connect(powerArrows_, &StepArrows::positionChanged, this, [this](int d) { worker_.stepPower(-d); });
    connect(local_, &QPushButton::clicked, this,
            [this] { worker_.setTestParameters(diagcore::localCarrierRequest()); });
    connect(network_, &QPushButton::clicked, this,
            [this] { worker_.setTestParameters(diagcore::networkOperationRequest()); });
    connect(request_, &QPushButton::clicked, this, &TestDialog::requestRemote);
    connect(save, &QPushButton::clicked, this, &TestDialog::saveHistoryClicked);
    // Kept as a function object so that setFileChooser can put another in its place. The dialog
    // gives an empty name when the user cancels, which saveHistoryClicked takes as nothing to
    // save.
    chooseFile_ = [this] {
        return QFileDialog::getSaveFileName(this, tr("Save Signal Strength History"),
                                            QStringLiteral("signal-history.csv"),
                                            tr("CSV files (*.csv);;All files (*)"));
    };
    connect(node_, &QLineEdit::textChanged, this, &TestDialog::remoteEditChanged);
    connect(remotePower_, &QLineEdit::textChanged, this, &TestDialog::remoteEditChanged);
    // The channel edit has a slot of its own because its changes also count down the credit that
    // lets showStatus fill it in.
    connect(remoteChannel_, &QLineEdit::textChanged, this, &TestDialog::channelEditChanged);

    // Puts the panel in the state of a node not yet heard from and sets the enabling for the first
    // time. It also starts both histories with a gap.
    clearStatus();
}

// Searches the children at every depth and returns the first with this id, or null when there is
// none. The dialog itself is not among the candidates.
QWidget* TestDialog::control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (controls::controlIdOf(w) == id) return w;
    return nullptr;
}

// Decodes the block once and spreads the result over the gauge, plots, displays and icon. The
// enabling and the remote channel edit are touched only when the state or the channel has changed,
// so a steady stream of polls does not disturb what the user is typing.
void TestDialog::showStatus(const std::uint8_t* block) {
    const diagcore::StatusView v = diagcore::statusView(block);
    gauge_->setValue(v.signalStrength);
    // Taken once, so that the reading has the same time in both plots.
    const double now = historySeconds();
    history_->add(now, v.signalStrength);
    chart_->add(now, v.signalStrength);
    pll_->setState(v.pll);
    frequencyDisplay_->setText(QString::fromStdString(v.frequency));
    powerDisplay_->setText(QString::fromStdString(v.power));
    channelDisplay_->setText(QString::fromStdString(v.channelText));
    // The readings have no part in the enabling, so it is worked out again only for a new state.
    // Changes of the edits call updateEnabling on their own.
    if (v.testState != testState_) {
        testState_ = v.testState;
        updateEnabling();
    }
    // The node's channel is followed only in network operation. In the other states lastChannel_
    // keeps the last network channel, so a return to that same channel does not fill the edit
    // again.
    if (v.channel != lastChannel_ && testState_ == diagcore::kTestNetwork) {
        lastChannel_ = v.channel;
        if (channelEditCredit_ > 0) {
            // Must come before setText, which runs channelEditChanged before it returns. A first
            // fill with channel 5 takes the credit from 2 to 1, and the user's next edit takes it
            // to 0. It is not raised again from 0, so the user's text then stays for the life of
            // the panel.
            channelEditCredit_ = 2;
            // The edit's own change event takes one credit: only the user's typing takes the last.
            remoteChannel_->setText(QString::number(v.channel));
        }
    }
}

// Empties the live readings but keeps the node's identity, the remote edits, lastChannel_ and the
// credit, so a missed poll costs the user no input. The histories get a gap instead of being
// cleared. Enabling is updated even if the state was already unknown, because the constructor
// depends on it.
void TestDialog::clearStatus() {
    gauge_->clearValue();
    const double now = historySeconds();
    history_->addGap(now);
    chart_->addGap(now);
    pll_->setState(controls::StatusIcon::kHidden);
    channelDisplay_->setText(QString());
    frequencyDisplay_->setText(QString());
    powerDisplay_->setText(QString());
    testState_ = diagcore::kTestUnknown;
    updateEnabling();
}

void TestDialog::setStaticData(const catalogue::NodeStaticData& data) {
    // Another node's readings do not continue this one's history.
    if (std::strncmp(data.serialNumber, staticData_.serialNumber, sizeof data.serialNumber) != 0) {
        // The comparison has to come before staticData_ is overwritten below. An empty record
        // after a named node counts as another node and clears the plots as well.
        history_->clear();
        chart_->clear();
    }
    // The whole record is kept, not just shown: requestRemote reads the channel count from it.
    staticData_ = data;
    serial_->setText(QString::fromLatin1(data.serialNumber));
    channels_->setText(QString::fromLatin1(data.channels));
    layout_->setText(QString::fromLatin1(data.channelLayout));
    firmware_->setText(QString::fromStdString(diagcore::firmwareText(data.firmwareVersion, trinomials_)));
}

// Asks testControls for the lamps and enabled flags that fit the last reported state. Of the edits
// it passes on only whether each has a text; the numbers are judged when the request is made. To
// be called after each change of testState_ or of an edit.
void TestDialog::updateEnabling() {
    const diagcore::TestControls c =
        diagcore::testControls(testState_, !node_->text().isEmpty(), !remoteChannel_->text().isEmpty(),
                               !remotePower_->text().isEmpty());
    const auto lit = [](bool on) { return on ? controls::ColoredPanel::kOn : controls::ColoredPanel::kOff; };
    networkLamp_->setState(lit(c.networkLamp));
    localLamp_->setState(lit(c.localLamp));
    rx_->setState(lit(c.rx));
    tx_->setState(lit(c.tx));
    for (QWidget* w : {static_cast<QWidget*>(node_), static_cast<QWidget*>(remoteChannel_),
                       static_cast<QWidget*>(remotePower_)})
        w->setEnabled(c.networkControls);
    request_->setEnabled(c.request);
    toggle_->setEnabled(c.localControls);
    channelArrows_->setEnabled(c.localControls);
    powerArrows_->setEnabled(c.localControls);
    network_->setEnabled(c.networkButton);
    local_->setEnabled(c.localButton);
}

// The message belongs to the request as it was last tried, so an edit makes it stale. The signal
// also comes for a text set by the program, so a channel filled in by showStatus clears the
// message too.
void TestDialog::remoteEditChanged() {
    remoteMessage_->clear();
    updateEnabling();
}

// The signal does not tell typing from setText, so both take one credit. The count stops at 0, the
// value at which showStatus leaves the edit alone.
void TestDialog::channelEditChanged() {
    if (channelEditCredit_ > 0) --channelEditCredit_;
    remoteEditChanged();
}

void TestDialog::requestRemote() {
    // The node gives its channel count as text; the number at its start becomes the limit handed
    // to remoteRequest.
    const int channels = static_cast<int>(platform::leadingNumber(staticData_.channels));
    const diagcore::RemoteRequest r =
        diagcore::remoteRequest(node_->text().toStdString(), remoteChannel_->text().toStdString(),
                                remotePower_->text().toStdString(), channels);
    // Shown whether or not the request goes out, so an empty message also removes an earlier one.
    // When send is false this is the only effect of the click.
    remoteMessage_->setText(QString::fromStdString(r.message));
    if (!r.send) return;
    worker_.setTestParameters(diagcore::remoteCarrierRequest(r));
}

QString TestDialog::saveHistory(const QString& path) {
    const std::string file = path.toStdString();
    // A device, a FIFO or a folder is refused before anything is written.
    const int error = platform::checkReplaceable(file);
    if (error == platform::kNotRegularFile)
        return tr("%1: not a regular file; a history is saved only to a file").arg(path);
    // Other codes than kNotRegularFile are errno values, so strerror can word them.
    if (error != 0) return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    // The reason is taken from errno after the failed replacement; another call placed between the
    // two could change it.
    if (!platform::replaceFileAtomically(file, diagcore::signalHistoryCsv(chart_->history())))
        return path + QStringLiteral(": ") +
               QString::fromStdString(platform::fileErrorText(errno, file, std::string()));
    return {};
}

void TestDialog::saveHistoryClicked() {
    // setFileChooser may have stored an empty function, and calling that would throw. It is
    // treated like a cancelled dialog, which leaves the last message standing.
    const QString path = chooseFile_ ? chooseFile_() : QString();
    if (path.isEmpty()) return;
    const QString failure = saveHistory(path);
    saveMessage_->setText(failure.isEmpty() ? tr("Saved to %1").arg(path) : failure);
}

// Setting a default palette drops colours set on this widget, so it takes them from its parent or
// the application again.
void TestDialog::renewColours() {
    setPalette(QPalette());
    update();
}

void TestDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape do not close the view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // An accepted key event stops here. Left unaccepted, it would go on to the parent, where a
        // surrounding dialog could take Escape as a wish to close.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace olk::diag
