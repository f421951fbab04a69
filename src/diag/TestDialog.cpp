/*
 * Shows the radio state of the connected node and sends the user's test commands to the link
 * worker. Status blocks enter through showStatus, which updates the displays, the strength history
 * and testState_; clearStatus puts all of these into a no-data state. updateEnabling derives lamps
 * and enabled controls from testState_ and from which remote edits are filled. The buttons do not
 * touch testState_ themselves: they call the worker, and the lamps follow when a later status
 * block reports another state. The catalogue from setStaticData supplies the identity fields and
 * the channel count that requestRemote passes on.
 */
#include "diag/TestDialog.h"

#include <chrono>
#include <cstring>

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
#include "diagcore/RadioTest.h"
#include "link/LinkWorker.h"
#include "platform/Settings.h"

namespace olk::diag {

namespace {
const QColor kSegmentColour(0, 255, 0);

// Seconds on the monotonic clock, for the signal strength history.
double historySeconds() {
    // The clock's zero point is arbitrary, so these values are good for differences only. Readings
    // and gaps must both be stamped from here, or their spacing on the plot would be meaningless.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const QColor kTxRxColour(220, 220, 0);
const QColor kLampColour(0, 255, 0);
constexpr int kDisplayHeight = 46;
constexpr int kGaugeHeight = 22;
constexpr int kLampSize = 14;
constexpr int kPllSize = 40;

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

QLineEdit* digitsEdit(QWidget* parent, int id) {
    auto* e = tagged(new QLineEdit(parent), id);
    // The pattern also matches empty text and sets no limit on length, so the numbers still have
    // to be judged in requestRemote. The edit is the validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

controls::SevenSegment* segmentDisplay(QWidget* parent, int id) {
    auto* d = new controls::SevenSegment(parent, id);
    d->setForeground(kSegmentColour);
    // Ten characters of the frequency must fit: the digits scale with the height.
    d->setFixedHeight(kDisplayHeight);
    return d;
}

controls::ColoredPanel* lamp(QWidget* parent, int id, const QColor& colour) {
    auto* p = new controls::ColoredPanel(parent, id, colour);
    p->setFixedSize(kLampSize, kLampSize);
    // Lamps start in state 0; updateEnabling later switches them between 0 and 1.
    p->setState(0);
    return p;
}
} // namespace

// Builds the page from top to bottom, then connects the signals, and calls clearStatus last
// because that reaches nearly all of the widgets created before it.
TestDialog::TestDialog(link::LinkWorker& worker, QWidget* parent) : QWidget(parent), worker_(worker) {
    // Read once, so a changed setting shows up in a dialog created later, not in this one.
    trinomials_ = platform::settingFlag("DisplayVersionNumbersAsTrinomials");

    auto* identity = new QGridLayout;
    identity->addWidget(tagged(new QLabel(QStringLiteral("Serial Number"), this), SerialNumberLabel), 0, 0);
    identity->addWidget(serial_ = valueLabel(this, SerialNumber), 0, 1);
    identity->addWidget(tagged(new QLabel(QStringLiteral("Channels"), this), ChannelsLabel), 0, 2);
    identity->addWidget(channels_ = valueLabel(this, Channels), 0, 3);
    identity->addWidget(tagged(new QLabel(QStringLiteral("Channel Layout"), this), LayoutLabel), 1, 0);
    identity->addWidget(layout_ = valueLabel(this, Layout), 1, 1);
    identity->addWidget(tagged(new QLabel(QStringLiteral("Node Firmware"), this), FirmwareLabel), 1, 2);
    identity->addWidget(firmware_ = valueLabel(this, Firmware), 1, 3);
    identity->setColumnStretch(1, 1);
    identity->setColumnStretch(3, 1);

    auto* live = new QGridLayout;
    live->addWidget(tagged(new QLabel(QStringLiteral("Channel"), this), ChannelLabel), 0, 0);
    live->addWidget(tagged(new QLabel(QStringLiteral("Frequency, MHz"), this), FrequencyLabel), 0, 1);
    live->addWidget(tagged(new QLabel(QStringLiteral("Power, mW"), this), PowerLabel), 0, 2);
    auto* pllLabel = tagged(new QLabel(QStringLiteral("PLL"), this), PllLabel);
    pllLabel->setAlignment(Qt::AlignCenter);
    live->addWidget(pllLabel, 0, 3);
    live->addWidget(channelDisplay_ = segmentDisplay(this, ChannelDisplay), 1, 0);
    live->addWidget(frequencyDisplay_ = segmentDisplay(this, FrequencyDisplay), 1, 1);
    live->addWidget(powerDisplay_ = segmentDisplay(this, PowerDisplay), 1, 2);
    pll_ = new controls::StatusIcon(this, PllIcon, controls::IconPllUnlocked, controls::IconPllLocked);
    pll_->setFixedSize(kPllSize, kPllSize);
    live->addWidget(pll_, 1, 3, Qt::AlignCenter);
    // The three displays share spare width 2 to 5 to 3: of 500 pixels they get about 100, 250 and
    // 150. The frequency gets half because its text is the longest; the PLL column has no stretch
    // and takes none.
    live->setColumnStretch(0, 2);
    live->setColumnStretch(1, 5);
    live->setColumnStretch(2, 3);

    auto* strength = new QHBoxLayout;
    strength->addWidget(
        tagged(new QLabel(QStringLiteral("Received Signal Strength (dBm)"), this), StrengthLabel));
    gauge_ =
        new controls::MultiGauge(this, StrengthGauge, kGaugeMinimum, kGaugeMaximum, kGaugeLow, kGaugeHigh);
    gauge_->setFixedHeight(kGaugeHeight);
    strength->addWidget(gauge_, 1);
    // The last minutes of readings beside the gauge, as tall as the gauge so that nothing moves.
    history_ = new SignalHistoryPlot(this, kGaugeMinimum, kGaugeMaximum, kGaugeLow, kGaugeHigh);
    history_->setFixedSize(history_->sizeHint().width(), kGaugeHeight);
    strength->addWidget(history_);

    // Local carrier: channel and power arrows, TX and RX lamps, the toggle and Local.
    auto* localBox = tagged(new QGroupBox(QStringLiteral("&Local Carrier"), this), LocalGroup);
    auto* localGrid = new QGridLayout(localBox);
    localGrid->addWidget(tagged(new QLabel(QStringLiteral("Channel"), localBox), LocalChannelLabel), 0, 0);
    localGrid->addWidget(channelArrows_ = new StepArrows(localBox, ChannelArrows), 0, 1);
    localGrid->addWidget(tagged(new QLabel(QStringLiteral("TX"), localBox), TxLabel), 0, 2);
    localGrid->addWidget(tx_ = lamp(localBox, TxLamp, kTxRxColour), 0, 3);
    localGrid->addWidget(tagged(new QLabel(QStringLiteral("Power"), localBox), LocalPowerLabel), 1, 0);
    localGrid->addWidget(powerArrows_ = new StepArrows(localBox, PowerArrows), 1, 1);
    localGrid->addWidget(tagged(new QLabel(QStringLiteral("RX"), localBox), RxLabel), 1, 2);
    localGrid->addWidget(rx_ = lamp(localBox, RxLamp, kTxRxColour), 1, 3);
    localGrid->addWidget(toggle_ = tagged(new QPushButton(QStringLiteral("T&X/RX"), localBox), ToggleButton),
                         2, 0, 1, 4);
    auto* localRow = new QHBoxLayout;
    localRow->addWidget(localLamp_ = lamp(localBox, LocalLamp, kLampColour));
    localRow->addWidget(local_ = tagged(new QPushButton(QStringLiteral("L&ocal"), localBox), LocalButton), 1);
    localGrid->addLayout(localRow, 3, 0, 1, 4);

    // Remote carrier: node, channel and power, and the request.
    auto* remoteBox = tagged(new QGroupBox(QStringLiteral("&Remote Carrier"), this), RemoteGroup);
    auto* remoteGrid = new QGridLayout(remoteBox);
    auto* nodeLabel = tagged(new QLabel(QStringLiteral("No&de"), remoteBox), NodeLabel);
    auto* channelLabel = tagged(new QLabel(QStringLiteral("C&hannel"), remoteBox), RemoteChannelLabel);
    auto* powerLabel = tagged(new QLabel(QStringLiteral("Po&wer"), remoteBox), RemotePowerLabel);
    node_ = digitsEdit(remoteBox, NodeEdit);
    remoteChannel_ = digitsEdit(remoteBox, RemoteChannelEdit);
    remotePower_ = digitsEdit(remoteBox, RemotePowerEdit);
    // The buddy makes the label's shortcut letter move the focus to its edit.
    nodeLabel->setBuddy(node_);
    channelLabel->setBuddy(remoteChannel_);
    powerLabel->setBuddy(remotePower_);
    remoteGrid->addWidget(nodeLabel, 0, 0);
    remoteGrid->addWidget(node_, 0, 1);
    remoteGrid->addWidget(channelLabel, 1, 0);
    remoteGrid->addWidget(remoteChannel_, 1, 1);
    remoteGrid->addWidget(powerLabel, 2, 0);
    remoteGrid->addWidget(remotePower_, 2, 1);
    remoteGrid->addWidget(
        request_ = tagged(new QPushButton(QStringLiteral("Re&quest"), remoteBox), RequestButton), 3, 0, 1, 2);
    remoteMessage_ = tagged(new QLabel(remoteBox), RemoteMessage);
    remoteMessage_->setWordWrap(true);
    remoteGrid->addWidget(remoteMessage_, 4, 0, 1, 2);

    auto* networkColumn = new QVBoxLayout;
    networkColumn->addStretch();
    auto* networkRow = new QHBoxLayout;
    networkRow->addWidget(networkLamp_ = lamp(this, NetworkLamp, kLampColour));
    networkRow->addWidget(network_ = tagged(new QPushButton(QStringLiteral("Networ&k"), this), NetworkButton),
                          1);
    networkColumn->addLayout(networkRow);

    auto* controlsRow = new QHBoxLayout;
    controlsRow->addWidget(localBox, 1);
    controlsRow->addWidget(remoteBox, 1);
    controlsRow->addLayout(networkColumn);

    auto* page = new QVBoxLayout(this);
    page->addLayout(identity);
    page->addLayout(live);
    page->addLayout(strength);
    page->addStretch(1);
    page->addLayout(controlsRow);

    // Set before the connections below, so it does not run remoteEditChanged. It counts as filled
    // in, which leaves the node and the channel for the user to enter.
    remotePower_->setText(QStringLiteral("500"));

    connect(toggle_, &QPushButton::clicked, this, [this] { worker_.toggleTest(); });
    // The up arrow reports -1, so the sign is turned: a click on it steps the channel by +1, and
    // the down arrow by -1. Power works the same way.
    connect(channelArrows_, &StepArrows::positionChanged, this, [this](int d) { worker_.stepChannel(-d); });
    connect(powerArrows_, &StepArrows::positionChanged, this, [this](int d) { worker_.stepPower(-d); });
    connect(local_, &QPushButton::clicked, this, [this] {
        // Node 0 is passed here and for Network, where requestRemote passes the node typed in.
        // Channel and power go as -1, since this button has no values for them.
        worker_.setTestParameters(0, diagcore::kLocalCarrier, diagcore::kLocalCarrierTime, -1, -1, -1, -1);
    });
    // The carrier time goes as -1 as well, unlike for the two carrier commands.
    connect(network_, &QPushButton::clicked, this,
            [this] { worker_.setTestParameters(0, diagcore::kNetworkOperation, -1, -1, -1, -1, -1); });
    connect(request_, &QPushButton::clicked, this, &TestDialog::requestRemote);
    connect(node_, &QLineEdit::textChanged, this, &TestDialog::remoteEditChanged);
    connect(remotePower_, &QLineEdit::textChanged, this, &TestDialog::remoteEditChanged);
    // The channel has a slot of its own because its changes also use up channelEditCredit_.
    connect(remoteChannel_, &QLineEdit::textChanged, this, &TestDialog::channelEditChanged);

    clearStatus();
}

// Looks through all descendants, so controls inside the two group boxes are found as well; nullptr
// when the id is not there.
QWidget* TestDialog::control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (controls::controlIdOf(w) == id) return w;
    return nullptr;
}

void TestDialog::showStatus(const std::uint8_t* block) {
    const diagcore::StatusView v = diagcore::statusView(block);
    gauge_->setValue(v.signalStrength);
    // Stamped with the time of arrival. Each block adds a point even when the strength is
    // unchanged, which keeps a steady signal moving along the plot.
    history_->add(historySeconds(), v.signalStrength);
    pll_->setState(v.pll);
    frequencyDisplay_->setText(QString::fromStdString(v.frequency));
    powerDisplay_->setText(QString::fromStdString(v.power));
    channelDisplay_->setText(QString::fromStdString(v.channelText));
    // The controls depend on the state and on the remote edits alone, and the edits call
    // updateEnabling themselves, so blocks with the same state need no update.
    if (v.testState != testState_) {
        testState_ = v.testState;
        updateEnabling();
    }
    // Channels seen outside the network state are not remembered, so after a test the comparison
    // is still with the last network channel. testState_ must already be updated at this point.
    if (v.channel != lastChannel_ && testState_ == diagcore::kTestNetwork) {
        lastChannel_ = v.channel;
        if (channelEditCredit_ > 0) {
            // Example: the node reports channel 12, the credit becomes 2, and the change of text
            // lowers it to 1. A later channel is filled in the same way. Once the user types a
            // character the credit falls to 0, and the node's channel no longer overwrites the
            // edit.
            channelEditCredit_ = 2;
            // The edit's own change event takes one credit: only the user's typing takes the last.
            remoteChannel_->setText(QString::number(v.channel));
        }
    }
}

void TestDialog::clearStatus() {
    gauge_->clearValue();
    // The gap breaks the plotted line, so readings before and after a loss of status are not
    // joined.
    history_->addGap(historySeconds());
    pll_->setState(-1);
    channelDisplay_->setText(QString());
    frequencyDisplay_->setText(QString());
    powerDisplay_->setText(QString());
    // Back to unknown, so the next block with a known state differs from it and makes showStatus
    // enable the controls again. lastChannel_ and the credit are kept, so what the user typed
    // survives the interruption.
    testState_ = diagcore::kTestUnknown;
    updateEnabling();
}

// The serial numbers are compared before staticData_ is overwritten; the other way round they
// would always match. The same node coming back keeps its history.
void TestDialog::setStaticData(const link::NodeStaticData& data) {
    // Another node's readings do not continue this one's history.
    if (std::strncmp(data.serialNumber, staticData_.serialNumber, sizeof data.serialNumber) != 0)
        history_->clear();
    staticData_ = data;
    serial_->setText(QString::fromLatin1(data.serialNumber));
    channels_->setText(QString::fromLatin1(data.channels));
    layout_->setText(QString::fromLatin1(data.channelLayout));
    firmware_->setText(QString::fromStdString(diagcore::firmwareText(data.firmwareVersion, trinomials_)));
}

// Passes the state and three filled-in flags to testControls and applies its answer. Because of
// those flags, a change in any remote edit has to lead here.
void TestDialog::updateEnabling() {
    const diagcore::TestControls c =
        diagcore::testControls(testState_, !node_->text().isEmpty(), !remoteChannel_->text().isEmpty(),
                               !remotePower_->text().isEmpty());
    networkLamp_->setState(c.networkLamp ? 1 : 0);
    localLamp_->setState(c.localLamp ? 1 : 0);
    rx_->setState(c.rx ? 1 : 0);
    tx_->setState(c.tx ? 1 : 0);
    // The casts give the list one element type, QWidget*. Disabling an edit keeps its text, so the
    // entries are still there when the network state returns.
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

void TestDialog::remoteEditChanged() {
    // The message belongs to the previous request and no longer fits once an entry changes.
    remoteMessage_->clear();
    updateEnabling();
}

void TestDialog::channelEditChanged() {
    // Runs for setText from showStatus as well as for typing, and stops at 0.
    if (channelEditCredit_ > 0) --channelEditCredit_;
    remoteEditChanged();
}

void TestDialog::requestRemote() {
    // The catalogue holds the channel count as text, so its number has to be extracted first.
    const int channels = static_cast<int>(platform::leadingNumber(staticData_.channels));
    const diagcore::RemoteRequest r =
        diagcore::remoteRequest(node_->text().toStdString(), remoteChannel_->text().toStdString(),
                                remotePower_->text().toStdString(), channels);
    // Shown whether or not the request goes out; an empty message wipes the previous one.
    remoteMessage_->setText(QString::fromStdString(r.message));
    if (!r.send) return;
    // The one command that carries a node, a channel and a power taken from the edits.
    worker_.setTestParameters(r.node, diagcore::kRemoteCarrier, diagcore::kRemoteCarrierTime, r.channel,
                              r.power, -1, -1);
}

void TestDialog::renewColours() {
    // A default palette drops the colours set on this widget, so it takes up the inherited ones
    // again.
    setPalette(QPalette());
    update();
}

void TestDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape do not close the view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepted here, the key does not travel on to the parent widget; other keys get the usual
        // handling.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace olk::diag
