/*
 * Carries edits of the network controls through the rules and back to the screen. A typed text
 * goes from its signal to fieldChanged, which reads the three checked fields and the following
 * counters into one struct, lets the rules change it, and writes the outcome back with showFields.
 * A pressed link takes the same round trip through linkPressed. The flag writing_ keeps that
 * write-back from starting another round, and the dialog is then asked to redo its tabs and
 * enabling and to note the change.
 */
#include "editor/NetworkPage.h"

#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "controls/UiText.h"
#include "editor/NodePanelDialog.h"
#include "editor/PanelControls.h"
#include "editor/WizardWindow.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

NetworkPage::NetworkPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void NetworkPage::connectControls() {
    PanelControls& p = c_;
    NodePanelDialog* d = &dialog_;
    // Qt does not emit clicked for setChecked, so code that sets these boxes itself has to call
    // applyInterfaceChoice afterwards, as resetEditor and showConfig do through refreshPages.
    for (const Id id : {Id::UhfRadioCheck, Id::LowPowerTransmitterCheck, Id::LowPowerReceiverCheck})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d, [d] {
            d->applyInterfaceChoice();
            d->markChanged();
        });
    // The modem boxes go to clickModemBox instead, because selecting one clears the other and may
    // first need the user's consent to delete entries.
    for (const Id id : {Id::LeasedLineModemCheck, Id::DialupGsmModemCheck})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d,
                         [d, id] { d->clickModemBox(nodeconf::controlNumber(id)); });
    for (const Id id : {Id::LicencedRadio, Id::UnlicencedRadio})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d, [d] { d->markChanged(); });
    for (const Id id : {Id::NetworkNameEdit, Id::NodeNumberEdit, Id::ChannelEdit, Id::PreTransmitOnTimeEdit})
        QObject::connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, d, [d] { d->markChanged(); });
    QObject::connect(p.as<QComboBox>(Id::TransmitPowerCombo), &QComboBox::editTextChanged, d,
                     [d] { d->markChanged(); });
    const std::pair<Id, rules::NetworkField> checked[] = {
        {Id::TransmitIntervalEdit, rules::NetworkField::TransmitInterval},
        {Id::MaxRetriesEdit, rules::NetworkField::MaxRetries},
        {Id::AlarmDelayEdit, rules::NetworkField::AlarmDelay},
    };
    for (const auto& entry : checked) {
        // Not a structured binding: clang cannot capture one.
        const rules::NetworkField field = entry.second;
        QObject::connect(p.as<QLineEdit>(entry.first), &QLineEdit::textChanged, d,
                         [this, field] { fieldChanged(field); });
    }

    // A link of the explanatory panel presses its hidden button; the button makes the correction.
    QObject::connect(p.wizard, &WizardWindow::linkPressed, d, [this](int command) {
        // The link carries the number of its button. click() also works on a hidden button, but
        // does nothing on a disabled one.
        if (auto* b = c_.as<QPushButton>(static_cast<Id>(command))) b->click();
    });
    for (const Id id :
         {Id::SetMaxMaxRetriesButton, Id::RoundUpAlarmDelayButton, Id::RoundDownAlarmDelayButton,
          Id::SetMaxRetriesFromIntervalButton, Id::SetMinAlarmDelayFromIntervalButton,
          Id::SetMaxTransmitIntervalButton, Id::SetMinTransmitIntervalButton})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d, [this, id] { linkPressed(id); });
}

void NetworkPage::minutesLabels() {
    // One unit letter anywhere in the text is enough: "40s" and "1H10M" hide the label, while "15"
    // and an empty field show it.
    auto hasUnit = [](const QString& t) {
        return t.contains(QLatin1Char('h'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('m'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('s'), Qt::CaseInsensitive);
    };
    const bool network = dialog_.currentPage() == kNetworkPage;
    c_.show(Id::TransmitIntervalUnitLabel, network && !hasUnit(c_.text(Id::TransmitIntervalEdit)));
    c_.show(Id::AlarmDelayUnitLabel, network && !hasUnit(c_.text(Id::AlarmDelayEdit)));
}

void NetworkPage::fieldChanged(rules::NetworkField field) {
    // Loading a configuration and writing the rules' outcome are no typing: nothing follows, nothing is
    // checked.
    if (writing_ || c_.loading) return;
    // The three fields are read together because an edit of one can change the others and the
    // counters, which travel in the same struct.
    rules::NetworkFields fields = readFields();
    rules::fieldEdited(fields, field);
    showFields(fields);
    dialog_.applyInterfaceChoice();
    dialog_.markChanged();
}

void NetworkPage::linkPressed(Id command) {
    // The links change nothing while a link operation has the editor locked.
    if (c_.locked) return;
    rules::NetworkFields fields = readFields();
    // When the rules refuse the link, nothing is written back and the configuration is not marked
    // as changed.
    if (!rules::applyLink(fields, command)) return;
    showFields(fields);
    dialog_.applyInterfaceChoice();
    dialog_.markChanged();
}

// writing_ stays false here on purpose: the text change then reaches fieldChanged just as typing
// does.
void NetworkPage::setTransmitIntervalText(std::int32_t seconds) {
    c_.setText(Id::TransmitIntervalEdit, QString::fromStdString(rules::intervalText(seconds)));
}

void NetworkPage::setAlarmDelayText(std::int32_t seconds) {
    c_.setText(Id::AlarmDelayEdit, QString::fromStdString(rules::intervalText(seconds)));
}

rules::NetworkFields NetworkPage::readFields() const {
    rules::NetworkFields f;
    f.transmitInterval = c_.stdText(Id::TransmitIntervalEdit);
    f.maxRetries = c_.stdText(Id::MaxRetriesEdit);
    f.alarmDelay = c_.stdText(Id::AlarmDelayEdit);
    f.autoRetries = autoRetries_;
    f.autoAlarmDelay = autoAlarmDelay_;
    return f;
}

void NetworkPage::showFields(const rules::NetworkFields& f) {
    // textChanged is emitted during setText, so the flag must span the whole loop. Otherwise
    // fieldChanged would run with only some of the new texts in place.
    writing_ = true;
    const std::pair<Id, const std::string*> texts[] = {
        {Id::TransmitIntervalEdit, &f.transmitInterval},
        {Id::MaxRetriesEdit, &f.maxRetries},
        {Id::AlarmDelayEdit, &f.alarmDelay},
    };
    for (const auto& [id, text] : texts) {
        // Only differing texts are written, since setting a line edit's text moves the cursor to
        // the end and would disturb the user in the middle of typing.
        const QString shown = QString::fromStdString(*text);
        if (c_.text(id) != shown) c_.setText(id, shown);
    }
    writing_ = false;
    autoRetries_ = f.autoRetries;
    autoAlarmDelay_ = f.autoAlarmDelay;
    c_.wizard->setText(controls::messageText(f.panel.text));
    for (const Id link : f.panel.links)
        c_.wizard->addLink(nodeconf::controlNumber(link));
}

void NetworkPage::startFollowing() {
    autoRetries_ = 1;
    autoAlarmDelay_ = 1;
}

void NetworkPage::endFollowing() {
    autoRetries_ = 0;
    autoAlarmDelay_ = 0;
}

void NetworkPage::checkLoadedValues() {
    rules::NetworkFields fields = readFields();
    // Without following the live check only explains; the fields keep their loaded texts.
    fields.autoRetries = 0;
    fields.autoAlarmDelay = 0;
    // The check works on a local copy and showFields is not called, so only the panel's text and
    // links reach the screen.
    rules::liveCheck(fields, rules::NetworkField::AlarmDelay);
    c_.wizard->setText(QString::fromStdString(fields.panel.text));
    for (const Id link : fields.panel.links)
        c_.wizard->addLink(nodeconf::controlNumber(link));
}

} // namespace olk::editor
