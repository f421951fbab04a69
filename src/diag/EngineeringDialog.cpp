/*
 * Lets the user drive a node's outputs, alarm and memory reads and shows its values and messages.
 * The constructor builds the controls and connects them; the handlers turn the typed text into
 * commands or requests for the LinkWorker. Results are not returned to the handlers: refresh picks
 * them up from the worker's snapshot, so it has to be called repeatedly. log_ and messageList_
 * hold the same messages and must be changed together.
 */
#include "diag/EngineeringDialog.h"

#include <algorithm>
#include <string>

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "controls/ControlTag.h"
#include "controls/DisplayAccessible.h"
#include "controls/UiText.h"
#include "diag/TabStopDelegate.h"
#include "diagcore/MemoryView.h"
#include "diagcore/RawCommands.h"
#include "link/LinkWorker.h"
#include "platform/Settings.h"

namespace olk::diag {

namespace {
constexpr int kMaxAddressText = 100;
constexpr int kRadixHex = 16;
constexpr int kRadixDec = 10;
// The node values' columns ("Node 12:" and its value), in dialog units.
constexpr int kNodeValueStop = 0;
constexpr int kNodeValueValueStop = 55;

// Returns the widget with its concrete type, so creating, tagging and storing it fit in one
// expression. The id is what control() searches for.
template <typename W> W* tagged(W* widget, int id) {
    controls::setControlId(widget, id);
    return widget;
}

QLineEdit* edit(QWidget* parent, int id, int maxLength = 30) {
    auto* e = tagged(new QLineEdit(parent), id);
    e->setMaxLength(maxLength);
    return e;
}

/// The endpoint edits are filled from the catalogue only while they are empty.
void fillIfEmpty(QLineEdit* e, char letter, int card) {
    // Letter 'D' and card 3 give \"D3.1\".
    if (e->text().isEmpty()) e->setText(QStringLiteral("%1%2.1").arg(QLatin1Char(letter)).arg(card));
}
} // namespace

EngineeringDialog::EngineeringDialog(link::LinkWorker& worker, QWidget* parent)
    : QWidget(parent), worker_(worker) {

    auto* endpoints = tagged(new QGroupBox(tr("&Endpoint Control"), this), EndpointGroup);
    auto* eg = new QGridLayout(endpoints);
    const auto label = [endpoints](const QString& text, int id, QWidget* buddy) {
        auto* l = tagged(new QLabel(text, endpoints), id);
        // The buddy receives the focus when the label's shortcut is pressed, so the edit has to
        // exist before its label is made.
        l->setBuddy(buddy);
        return l;
    };
    const auto button = [endpoints](const QString& text, int id) {
        return tagged(new QPushButton(text, endpoints), id);
    };
    digital_ = edit(endpoints, DigitalEdit);
    eg->addWidget(label(tr("&Digital Output"), DigitalLabel, digital_), 0, 0);
    eg->addWidget(digital_, 0, 1);
    auto* on = button(tr("O&n"), OnButton);
    auto* off = button(tr("O&ff"), OffButton);
    auto* onOff = new QHBoxLayout;
    onOff->addWidget(on);
    onOff->addWidget(off);
    eg->addLayout(onOff, 0, 2, 1, 2);

    pulse_ = edit(endpoints, PulseEdit);
    pulseCount_ = edit(endpoints, PulseCountEdit, 10);
    // Allows digits only, but an empty field as well; the text goes to pulseCommand unconverted.
    pulseCount_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    eg->addWidget(label(tr("&Pulse Output"), PulseLabel, pulse_), 1, 0);
    eg->addWidget(pulse_, 1, 1);
    eg->addWidget(pulseCount_, 1, 2);
    auto* pulsesButton = button(tr("P&ulses"), PulsesButton);
    eg->addWidget(pulsesButton, 1, 3);

    volts_ = edit(endpoints, VoltsEndpointEdit);
    voltsValue_ = edit(endpoints, VoltsValueEdit);
    eg->addWidget(label(tr("Analog Output (&Volts)"), VoltsLabel, volts_), 2, 0);
    eg->addWidget(volts_, 2, 1);
    eg->addWidget(voltsValue_, 2, 2);
    auto* voltsButton = button(tr("Set V&olts"), VoltsButton);
    eg->addWidget(voltsButton, 2, 3);

    milliAmps_ = edit(endpoints, MilliAmpsEndpointEdit);
    milliAmpsValue_ = edit(endpoints, MilliAmpsValueEdit);
    eg->addWidget(label(tr("Analog Output (&mA)"), MilliAmpsLabel, milliAmps_), 3, 0);
    eg->addWidget(milliAmps_, 3, 1);
    eg->addWidget(milliAmpsValue_, 3, 2);
    auto* milliAmpsButton = button(tr("Set m&A"), MilliAmpsButton);
    eg->addWidget(milliAmpsButton, 3, 3);

    auto* memoryBox = tagged(new QGroupBox(tr("&Memory Interrogation"), this), MemoryGroup);
    auto* mg = new QGridLayout(memoryBox);
    address_ = edit(memoryBox, AddressEdit, kMaxAddressText);
    radix_ = tagged(new QComboBox(memoryBox), RadixList);
    // The radix travels as item data, so readMemory gets 16 or 10 whatever the translated label
    // says.
    radix_->addItem(tr("Hex"), kRadixHex);
    radix_->addItem(tr("Dec"), kRadixDec);
    memory_ = tagged(new QComboBox(memoryBox), MemoryList);
    memory_->addItems({tr("CPU"), tr("EEPROM")});
    memory_->setEnabled(false);
    auto* read = tagged(new QPushButton(tr("Rea&d"), memoryBox), ReadButton);
    // The 64 bytes do not fit one line of the panel: the line wraps between the bytes.
    memoryLine_ = tagged(new QPlainTextEdit(memoryBox), MemoryLine);
    memoryLine_->setReadOnly(true);
    memoryLine_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memoryLine_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    address_->setAccessibleName(tr("Memory Address"));
    radix_->setAccessibleName(tr("Address in hexadecimal or decimal"));
    memory_->setAccessibleName(tr("Memory"));
    memoryLine_->setAccessibleName(tr("Memory contents"));
    // Has to follow the setAccessibleName calls: it copies the names the combo boxes already have
    // and skips those without one.
    controls::nameDropDownParts(this);
    mg->addWidget(address_, 0, 0);
    mg->addWidget(radix_, 0, 1);
    mg->addWidget(memory_, 0, 2);
    mg->addWidget(read, 0, 3);
    mg->addWidget(memoryLine_, 1, 0, 1, 4);
    mg->setColumnStretch(0, 1);

    auto* alarmBox = alarmBox_ = tagged(new QGroupBox(tr("Alar&m"), this), AlarmGroup);
    auto* ag = new QVBoxLayout(alarmBox);
    nodeValues_ = tagged(new QListWidget(alarmBox), NodeValueList);
    // Replaces the object name that tagged() gave the list. The id is also kept as a property, so
    // control() still finds it.
    nodeValues_->setObjectName(QStringLiteral("ListBox2"));
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    nodeValues_->setItemDelegate(new TabStopDelegate({kNodeValueStop, kNodeValueValueStop}, nodeValues_));
    nodeValues_->setAccessibleName(tr("Node values"));
    ag->addWidget(nodeValues_, 1);
    auto* alarmButtons = new QHBoxLayout;
    auto* alarmClear = tagged(new QPushButton(tr("C&lear"), alarmBox), AlarmClearButton);
    auto* alarmSet = tagged(new QPushButton(tr("Se&t"), alarmBox), AlarmSetButton);
    alarmButtons->addWidget(alarmClear);
    alarmButtons->addWidget(alarmSet);
    ag->addLayout(alarmButtons);

    auto* diagBox = tagged(new QGroupBox(tr("Diagnosti&cs"), this), DiagnosticsGroup);
    auto* dg = new QVBoxLayout(diagBox);
    messageList_ = tagged(new QListWidget(diagBox), MessageList);
    messageList_->setAccessibleName(tr("Node messages"));
    dg->addWidget(messageList_, 1);
    auto* diagButtons = new QHBoxLayout;
    auto* messagesClear = tagged(new QPushButton(tr("C&lear"), diagBox), MessagesClearButton);
    deepen_ = tagged(new QPushButton(tr("Deepe&n"), diagBox), DeepenButton);
    // The button appears only when the setting is on; its connection below is made either way.
    deepen_->setVisible(platform::settingFlag("AllowDeepDiagnostics"));
    diagButtons->addWidget(messagesClear);
    diagButtons->addWidget(deepen_);
    dg->addLayout(diagButtons);

    auto* left = new QVBoxLayout;
    left->addWidget(endpoints);
    left->addWidget(memoryBox);
    // Kept as a member, like alarmBox_, because deepen() changes the stretch of the alarm box in
    // this column.
    auto* right = rightColumn_ = new QVBoxLayout;
    right->addWidget(alarmBox, 1);
    right->addWidget(diagBox, 1);
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 3);
    page->addLayout(right, 2);

    connect(on, &QPushButton::clicked, this, [this] { digitalOutput(true); });
    connect(off, &QPushButton::clicked, this, [this] { digitalOutput(false); });
    connect(voltsButton, &QPushButton::clicked, this, [this] { analogOutput(true); });
    connect(milliAmpsButton, &QPushButton::clicked, this, [this] { analogOutput(false); });
    connect(pulsesButton, &QPushButton::clicked, this, &EngineeringDialog::pulses);
    // The alarm buttons pass their request straight to the worker, 1 to set and 0 to clear,
    // without building a raw command.
    connect(alarmSet, &QPushButton::clicked, this, [this] { worker_.setAlarmRequest(1); });
    connect(alarmClear, &QPushButton::clicked, this, [this] { worker_.setAlarmRequest(0); });
    connect(read, &QPushButton::clicked, this, &EngineeringDialog::readMemory);
    // The bytes on display belong to the address they were read from, so changing the address,
    // radix or memory choice empties the line.
    connect(address_, &QLineEdit::textChanged, this, &EngineeringDialog::clearMemoryLine);
    connect(radix_, &QComboBox::currentIndexChanged, this, &EngineeringDialog::clearMemoryLine);
    connect(memory_, &QComboBox::currentIndexChanged, this, &EngineeringDialog::clearMemoryLine);
    connect(messagesClear, &QPushButton::clicked, this, [this] {
        // Both must be emptied. If the log kept its lines, it would reach its limit while the list
        // was still short, and the two would no longer match.
        log_.clear();
        messageList_->clear();
    });
    connect(deepen_, &QPushButton::clicked, this, &EngineeringDialog::deepen);
}

QWidget* EngineeringDialog::control(int id) const {
    // Searches all descendants, not just direct children, and returns the first match or null.
    // Untagged widgets report id 0, so 0 is no use as a search key.
    for (QWidget* w : findChildren<QWidget*>())
        if (controls::controlIdOf(w) == id) return w;
    return nullptr;
}

void EngineeringDialog::digitalOutput(bool on) {
    // A command is refused while the previous one is pending; the panel does not say so.
    if (const auto c = diagcore::digitalOutputCommand(digital_->text().toStdString(), on))
        worker_.queueRawCommand(*c);
}

void EngineeringDialog::analogOutput(bool volts) {
    // Both analog rows share this handler; the flag selects the pair of edits and the unit
    // together. Text that yields no command sends nothing.
    const QLineEdit* endpoint = volts ? volts_ : milliAmps_;
    const QLineEdit* value = volts ? voltsValue_ : milliAmpsValue_;
    if (const auto c = diagcore::analogOutputCommand(
            endpoint->text().toStdString(), value->text().toStdString(),
            volts ? diagcore::AnalogUnit::Volts : diagcore::AnalogUnit::MilliAmps))
        worker_.queueRawCommand(*c);
}

void EngineeringDialog::pulses() {
    if (const auto c =
            diagcore::pulseCommand(pulse_->text().toStdString(), pulseCount_->text().toStdString()))
        worker_.queueRawCommand(*c);
}

void EngineeringDialog::readMemory() {
    // The check parses the text in the chosen radix and returns an address together with a message
    // for the line.
    const diagcore::AddressCheck check =
        diagcore::checkMemoryAddress(address_->text().toStdString(), radix_->currentData().toInt());
    // A read that fails must not leave the previous block looking fresh.
    memoryLine_->setPlainText(controls::messageText(check.message));
    // A negative address means the input was rejected; the message stays on the line and no
    // request goes out.
    if (check.address < 0) return;
    // Only places the request. The bytes appear when a later refresh() finds them in the snapshot.
    worker_.requestMemoryBlock(static_cast<int>(check.address));
}

void EngineeringDialog::clearMemoryLine() {
    memoryLine_->clear();
}

void EngineeringDialog::deepen() {
    // The message list takes the room of the node values above it.
    nodeValues_->hide();
    // With the list hidden and a stretch of 0, the alarm box shrinks towards the height of its two
    // buttons, and the diagnostics box, still at stretch 1, takes the freed space.
    rightColumn_->setStretchFactor(alarmBox_, 0);
    // The change is one-way: no code here shows the list again, so a second click would have
    // nothing to do.
    deepen_->setEnabled(false);
}

void EngineeringDialog::refresh() {
    // One snapshot serves the memory line, the node values and the messages below, so the worker
    // is asked once per refresh.
    const link::PollSnapshot poll = worker_.takePollSnapshot();
    // Without a line to show, the current contents stay, including an error message from
    // readMemory.
    if (const auto line =
            diagcore::memoryLine(poll.memory.result, poll.memory.address, poll.memory.bytes.data()))
        memoryLine_->setPlainText(QString::fromStdString(*line));

    switch (poll.nodeValues.state) {
    case link::NodeValuesState::None:
        // Repeated refreshes in this state leave an already empty list alone.
        if (nodeValues_->count() > 0) nodeValues_->clear();
        break;
    case link::NodeValuesState::New:
        // The list is rebuilt from scratch, since the new values replace the old ones as a whole.
        nodeValues_->clear();
        for (const std::string& line :
             diagcore::nodeValueLines(poll.nodeValues.values.data(), link::kNodeValueCount))
            nodeValues_->addItem(QString::fromStdString(line));
        break;
    case link::NodeValuesState::Seen:
        // These values are already on display; leaving the rows untouched keeps the user's
        // selection and scroll position.
        break;
    }

    for (const link::UnsolicitedMessage& message : poll.messages) {
        // A true result from add removes the top row to keep the list in step with the log.
        // takeItem hands over ownership, so the item must be deleted; on an empty list it returns
        // null, which delete accepts.
        if (log_.add(message.text)) delete messageList_->takeItem(0);
        // The row comes from the log, not from the message, so it shows the line as the log stored
        // it. Latin-1 maps each byte to one character, so no byte value is rejected.
        messageList_->addItem(QString::fromLatin1(log_.lines().back().c_str()));
        // Bounds the list by its own count as well, so it cannot exceed the log's limit even if
        // the two differ.
        while (messageList_->count() > static_cast<int>(diagcore::MessageLog::kMaxLines))
            delete messageList_->takeItem(0);
        // Selecting the newest row also scrolls it into view.
        messageList_->setCurrentRow(messageList_->count() - 1);
    }
}

void EngineeringDialog::setStaticData(const catalogue::NodeStaticData& data) {
    staticData_ = data;
    // Elements are numbered from 1, and the first result other than 1 ends the walk. As only empty
    // edits are filled, the first card of each kind wins: with D cards 2 and 5 the field keeps
    // \"D2.1\". Text the user typed, or that an earlier call filled in, stays too.
    for (int n = 1;; ++n) {
        catalogue::StaticElement e;
        if (data.elementAt(n, e) != 1) break;
        switch (e.letter) {
        case 'D':
            fillIfEmpty(digital_, 'D', e.cardAddress);
            break;
        case 'P':
            fillIfEmpty(pulse_, 'P', e.cardAddress);
            break;
        case 'A':
            // One analog card serves both rows, volts and milliamps, so each gets the same
            // endpoint.
            fillIfEmpty(volts_, 'A', e.cardAddress);
            fillIfEmpty(milliAmps_, 'A', e.cardAddress);
            break;
        default:
            break;
        }
    }
}

void EngineeringDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape do not close the view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepting the event stops it from travelling on to the parent widget, where a
        // surrounding dialog would act on it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace olk::diag
