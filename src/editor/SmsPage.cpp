/*
 * Connects the alert controls to the model's alert list and keeps the controls that depend on each
 * other in step. Picking a module in the tree or a row in the list fills the fields; Add gathers
 * them into one AlertFields value and lets the alert rules decide. alertRules works out which
 * fields are shown, and pageInfo refreshes the page numbers and message length. Both derive
 * everything from the current controls, so they are called after fields have been filled or pages
 * turned.
 */
#include "editor/SmsPage.h"

#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/UiText.h"
#include "editor/AlertListBox.h"
#include "editor/NodePanelDialog.h"
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"
#include "nodeconf/AlertList.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

SmsPage::SmsPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void SmsPage::connectControls() {
    // textChanged also fires when code sets the text, so alertRules can run while fields are still
    // being filled; the pick handlers therefore call it once more at the end.
    QObject::connect(c_.as<QLineEdit>(Id::AlertEndpointEdit), &QLineEdit::textChanged, &dialog_,
                     [this] { alertRules(); });
    for (const Id id : {Id::AnalogConditionCombo, Id::AlertUnitCombo})
        QObject::connect(c_.as<QComboBox>(id), &QComboBox::currentIndexChanged, &dialog_,
                         [this] { alertRules(); });
    // Typing in a message changes the displayed total length, hence pageInfo; the numbers have no
    // such total and only mark the change.
    QObject::connect(c_.smsMessages, &PagedEdit::edited, &dialog_, [this] {
        pageInfo();
        dialog_.markChanged();
    });
    QObject::connect(c_.smsNumbers, &PagedEdit::edited, &dialog_, [this] { dialog_.markChanged(); });
    QObject::connect(c_.as<PageSpinner>(Id::SmsMessageSpinner), &PageSpinner::stepped, &dialog_,
                     [this](int delta) {
                         // Turning a page only changes what is viewed, so the dialog is not marked
                         // as changed. pageInfo must follow the step to show the new page number.
                         c_.smsMessages->stepPage(delta);
                         pageInfo();
                     });
    QObject::connect(c_.as<PageSpinner>(Id::SmsNumberSpinner), &PageSpinner::stepped, &dialog_,
                     [this](int delta) {
                         c_.smsNumbers->stepPage(delta);
                         pageInfo();
                     });
    QObject::connect(c_.as<QTreeWidget>(Id::AlertModuleTree), &QTreeWidget::currentItemChanged, &dialog_,
                     [this](QTreeWidgetItem* item) {
                         // The current item is null when the tree loses its last current item, for
                         // example on clearing.
                         if (item) treePicked(item->data(0, Qt::UserRole).toUInt());
                     });
    QObject::connect(c_.alertList, &ListBoxView::selectionPicked, &dialog_, [this] { rowPicked(); });
    QObject::connect(c_.button(Id::AlertAddButton), &QAbstractButton::clicked, &dialog_,
                     [this] { addEntry(); });
    // Remove, Up and Down mark the change also when they find nothing to do (no row, or the list's end).
    QObject::connect(c_.button(Id::AlertRemoveButton), &QAbstractButton::clicked, &dialog_, [this] {
        c_.model.alerts.removeSelected();
        dialog_.markChanged();
    });
    QObject::connect(c_.button(Id::AlertUpButton), &QAbstractButton::clicked, &dialog_, [this] {
        c_.model.alerts.moveAlertUp();
        dialog_.markChanged();
    });
    QObject::connect(c_.button(Id::AlertDownButton), &QAbstractButton::clicked, &dialog_, [this] {
        c_.model.alerts.moveAlertDown();
        dialog_.markChanged();
    });
}

// Starts a fresh alert for the picked endpoint: conditions, unit and pages go to fixed starting
// values and the limits are emptied, so nothing remains from an alert shown before. Tree items for
// which the rules give no pick leave the fields untouched.
void SmsPage::treePicked(std::uint32_t itemData) {
    const std::optional<rules::AlertTreePick> pick = rules::alertTreePick(itemData);
    if (!pick) return;
    c_.setText(Id::AlertEndpointEdit, QString::fromStdString(pick->endpoint));
    select(Id::AlertDirectionCombo, pick->output ? "Output" : "Input");
    select(Id::AnalogConditionCombo, "changes by");
    select(Id::DigitalConditionCombo, "changes state");
    c_.setText(Id::AlertLimitEdit, QString());
    c_.setText(Id::HysteresisEdit, QString());
    select(Id::AlertUnitCombo, "% FSD");
    c_.smsMessages->setPage(1, true);
    c_.smsNumbers->setPage(1, true);
    alertRules();
    pageInfo();
}

void SmsPage::rowPicked() {
    const int row = c_.model.alerts.selectedIndex();
    nodeconf::AlertEntry alert;
    // selectedIndex counts from 0 and is negative without a selection, while alertAt counts from
    // 1: the first row, 0, is read as alert 1. A nonzero result means there is no alert to show.
    if (row < 0 || c_.model.alerts.alertAt(row + 1, alert) != 0) return;
    // Begins with the current fields, so whatever the rule does not set for this alert keeps its
    // present value.
    rules::AlertFields fields = readFields();
    rules::alertRowPick(alert, fields);
    showFields(fields);
    c_.smsMessages->setPage(fields.messagePage, true);
    c_.smsNumbers->setPage(fields.numberPage, true);
    alertRules();
    pageInfo();
}

// Code 0 means the alert was added. On an error the method returns before markChanged, so a
// refused alert does not mark the dialog as changed, and the fields keep their contents for
// correction.
void SmsPage::addEntry() {
    const nodeconf::ErrorCode code = rules::addAlert(readFields(), c_.model.alerts);
    if (code != 0) {
        dialog_.showError(controls::messageText(rules::alertErrorText(code)),
                          QCoreApplication::translate("NodePanel", "Error Adding Alert"),
                          nodeconf::errorIcon(code));
        return;
    }
    dialog_.markChanged();
}

// Looks the item up by its stored data rather than its visible text, so the English keys work in
// any display language. Without a match findData gives -1, which leaves the combo box with no
// selection.
void SmsPage::select(Id combo, const char* item) {
    auto* c = c_.as<QComboBox>(combo);
    c->setCurrentIndex(c->findData(QString::fromLatin1(item)));
}

// Reads every field whether or not alertRules has hidden it, so the rules receive the digital and
// the analog condition side by side.
rules::AlertFields SmsPage::readFields() const {
    rules::AlertFields f;
    f.direction = c_.stdText(Id::AlertDirectionCombo);
    f.endpoint = c_.stdText(Id::AlertEndpointEdit);
    f.digitalCondition = c_.stdText(Id::DigitalConditionCombo);
    f.analogCondition = c_.stdText(Id::AnalogConditionCombo);
    f.limit = c_.stdText(Id::AlertLimitEdit);
    f.unit = c_.stdText(Id::AlertUnitCombo);
    f.hysteresis = c_.stdText(Id::HysteresisEdit);
    f.messagePage = c_.smsMessages->pageNumber();
    f.numberPage = c_.smsNumbers->pageNumber();
    return f;
}

// The counterpart of readFields except for the two page numbers, which the caller passes to the
// paged edits.
void SmsPage::showFields(const rules::AlertFields& f) {
    select(Id::AlertDirectionCombo, f.direction.c_str());
    c_.setText(Id::AlertEndpointEdit, QString::fromStdString(f.endpoint));
    select(Id::DigitalConditionCombo, f.digitalCondition.c_str());
    select(Id::AnalogConditionCombo, f.analogCondition.c_str());
    c_.setText(Id::AlertLimitEdit, QString::fromStdString(f.limit));
    select(Id::AlertUnitCombo, f.unit.c_str());
    c_.setText(Id::HysteresisEdit, QString::fromStdString(f.hysteresis));
}

// The endpoint's first letter decides, in either case: "a3" shows the analog condition, limit and
// unit, while "D1" or "S2" shows the digital condition. An empty or hidden endpoint field leaves
// the letter null, so all the dependent fields are hidden, as they must be on other pages.
void SmsPage::alertRules() {
    QChar first;
    if (c_.get(Id::AlertEndpointEdit)->isVisibleTo(&dialog_) && !c_.text(Id::AlertEndpointEdit).isEmpty())
        first = c_.text(Id::AlertEndpointEdit).at(0).toUpper();
    const bool analog = first == QLatin1Char('A');
    const bool digital = first == QLatin1Char('D') || first == QLatin1Char('S');
    const QString condition = c_.text(Id::AnalogConditionCombo);
    c_.show(Id::AnalogConditionCombo, analog);
    c_.show(Id::DigitalConditionCombo, digital);
    c_.show(Id::AlertUnitCombo, analog);
    c_.show(Id::AlertLimitEdit, analog);
    const bool over = analog && condition == QLatin1String("goes over");
    const bool under = analog && condition == QLatin1String("goes under");
    // The labels are crossed on purpose: an alert raised by going over its limit resets under a
    // value, and the reverse.
    c_.show(Id::HysteresisUnderLabel, over);
    c_.show(Id::HysteresisOverLabel, under);
    c_.show(Id::HysteresisEdit, over || under);
    c_.show(Id::HysteresisUnitLabel, over || under);
    // Repeats the unit chosen for the limit; a change of unit runs alertRules, which keeps the two
    // equal.
    c_.as<QLabel>(Id::HysteresisUnitLabel)->setText(c_.as<QComboBox>(Id::AlertUnitCombo)->currentText());
}

void SmsPage::pageInfo() {
    c_.as<QLabel>(Id::SmsMessagePageText)->setText(QString::number(c_.smsMessages->pageNumber()));
    c_.as<QLabel>(Id::SmsNumberPageText)->setText(QString::number(c_.smsNumbers->pageNumber()));
    c_.as<QLabel>(Id::SmsMessageTotalText)->setText(QString::number(c_.smsMessages->totalLength()));
}

} // namespace olk::editor
