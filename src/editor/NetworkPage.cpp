#include "editor/NetworkPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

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
    for (const Id id : {Id::UhfRadioCheck, Id::LowPowerTransmitterCheck, Id::LowPowerReceiverCheck})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d, [d] {
            d->applyInterfaceChoice();
            d->markChanged();
        });
    for (const Id id : {Id::LeasedLineModemCheck, Id::DialupGsmModemCheck})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d,
                         [d, id] { d->clickModemBox(nodeconf::controlNumber(id)); });
    for (const Id id : {Id::LicencedRadio, Id::UnlicencedRadio})
        QObject::connect(p.button(id), &QAbstractButton::clicked, d, [d] { d->markChanged(); });
    for (const Id id : {Id::NetworkNameEdit, Id::NodeNumberEdit, Id::ChannelEdit, Id::PreTransmitOnTimeEdit})
        QObject::connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, d, [d] { d->markChanged(); });
    QObject::connect(p.as<QComboBox>(Id::TransmitPowerCombo), &QComboBox::editTextChanged, d,
                     [d] { d->markChanged(); });
    QObject::connect(p.as<QLineEdit>(Id::TransmitIntervalEdit), &QLineEdit::textChanged, d, [d] {
        d->applyInterfaceChoice();
        d->markChanged();
    });
    QObject::connect(p.as<QLineEdit>(Id::MaxRetriesEdit), &QLineEdit::textChanged, d, [this, d] {
        if (autoRetries_ > 0) --autoRetries_;
        d->applyInterfaceChoice();
        d->markChanged();
    });
    QObject::connect(p.as<QLineEdit>(Id::AlarmDelayEdit), &QLineEdit::textChanged, d, [this, d] {
        if (autoAlarmDelay_ > 0) --autoAlarmDelay_;
        d->applyInterfaceChoice();
        d->markChanged();
    });

    // A link of the explanatory panel presses its hidden button.
    QObject::connect(p.wizard, &WizardWindow::linkPressed, d, [this](int command) {
        if (auto* b = c_.as<QPushButton>(static_cast<Id>(command))) b->click();
    });
}

void NetworkPage::minutesLabels() {
    auto hasUnit = [](const QString& t) {
        return t.contains(QLatin1Char('h'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('m'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('s'), Qt::CaseInsensitive);
    };
    const bool network = dialog_.currentPage() == 1;
    c_.show(Id::TransmitIntervalUnitLabel, network && !hasUnit(c_.text(Id::TransmitIntervalEdit)));
    c_.show(Id::AlarmDelayUnitLabel, network && !hasUnit(c_.text(Id::AlarmDelayEdit)));
}

void NetworkPage::startFollowing() {
    autoRetries_ = 1;
    autoAlarmDelay_ = 1;
}

void NetworkPage::endFollowing() {
    autoRetries_ = 0;
    autoAlarmDelay_ = 0;
}

} // namespace olk::editor
