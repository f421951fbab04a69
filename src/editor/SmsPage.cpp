#include "editor/SmsPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/NodePanelDialog.h"
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

SmsPage::SmsPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void SmsPage::connectControls() {
    QObject::connect(c_.as<QLineEdit>(Id::AlertEndpointEdit), &QLineEdit::textChanged, &dialog_,
                     [this] { alertRules(); });
    for (const Id id : {Id::AnalogConditionCombo, Id::AlertUnitCombo})
        QObject::connect(c_.as<QComboBox>(id), &QComboBox::currentIndexChanged, &dialog_,
                         [this] { alertRules(); });
    QObject::connect(c_.smsMessages, &PagedEdit::edited, &dialog_, [this] {
        pageInfo();
        dialog_.markChanged();
    });
    QObject::connect(c_.smsNumbers, &PagedEdit::edited, &dialog_, [this] { dialog_.markChanged(); });
    QObject::connect(c_.as<PageSpinner>(Id::SmsMessageSpinner), &PageSpinner::stepped, &dialog_,
                     [this](int delta) {
                         c_.smsMessages->stepPage(delta);
                         pageInfo();
                     });
    QObject::connect(c_.as<PageSpinner>(Id::SmsNumberSpinner), &PageSpinner::stepped, &dialog_,
                     [this](int delta) {
                         c_.smsNumbers->stepPage(delta);
                         pageInfo();
                     });
}

void SmsPage::alertRules() {
    QChar first;
    if (c_.get(Id::AlertEndpointEdit)->isVisibleTo(&dialog_) && !c_.text(Id::AlertEndpointEdit).isEmpty())
        first = c_.text(Id::AlertEndpointEdit).at(0).toUpper();
    const bool analog = first == QLatin1Char('A');
    const bool digital = first == QLatin1Char('D') || first == QLatin1Char('S');
    const QString condition = c_.as<QComboBox>(Id::AnalogConditionCombo)->currentText();
    c_.show(Id::AnalogConditionCombo, analog);
    c_.show(Id::DigitalConditionCombo, digital);
    c_.show(Id::AlertUnitCombo, analog);
    c_.show(Id::AlertLimitEdit, analog);
    const bool over = analog && condition == QLatin1String("goes over");
    const bool under = analog && condition == QLatin1String("goes under");
    c_.show(Id::HysteresisUnderLabel, over);
    c_.show(Id::HysteresisOverLabel, under);
    c_.show(Id::HysteresisEdit, over || under);
    c_.show(Id::HysteresisUnitLabel, over || under);
    c_.as<QLabel>(Id::HysteresisUnitLabel)->setText(c_.as<QComboBox>(Id::AlertUnitCombo)->currentText());
}

void SmsPage::pageInfo() {
    c_.as<QLabel>(Id::SmsMessagePageText)->setText(QString::number(c_.smsMessages->pageNumber()));
    c_.as<QLabel>(Id::SmsNumberPageText)->setText(QString::number(c_.smsNumbers->pageNumber()));
    c_.as<QLabel>(Id::SmsMessageTotalText)->setText(QString::number(c_.smsMessages->totalLength()));
}

} // namespace olk::editor
