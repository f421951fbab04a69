/*
 * Handles entry, display and removal of dialup and leased-line connections on one page of the node
 * panel. Tree and list picks fill the fields, and readFields and showFields carry them to and from
 * a plain structure used by the rules functions. addEntry first builds an entry from that
 * structure and then inserts it into the shared model, stopping with a message at whichever step
 * fails. pageRules derives what is shown and enabled from the current fields, so it follows user
 * edits as well as changes made by the handlers.
 */
#include "editor/DialupPage.h"

#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/UiText.h"
#include "editor/DUCListBox.h"
#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"
#include "nodeconf/ErrorCode.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

DialupPage::DialupPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void DialupPage::connectControls() {
    // The entry fields only prepare an entry: they change what is shown, not the configuration.
    for (const Id id : {Id::DialupLocalEdit, Id::DialupRemoteEdit, Id::DialupIntervalEdit})
        QObject::connect(c_.as<QLineEdit>(id), &QLineEdit::textChanged, &dialog_, [this] { pageRules(); });
    // Clicked is emitted for the user's action and not when code sets the box, so handlers that
    // set these boxes run pageRules afterwards.
    for (const Id id : {Id::DialupIntervalCheck, Id::DialupStateChangeCheck})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] { pageRules(); });
    QObject::connect(c_.as<QComboBox>(Id::DialupTypeCombo), &QComboBox::currentIndexChanged, &dialog_,
                     [this] { pageRules(); });
    QObject::connect(c_.as<QTreeWidget>(Id::DialupModuleTree), &QTreeWidget::currentItemChanged, &dialog_,
                     [this](QTreeWidgetItem* item) {
                         // The current item is null when the tree has lost its current item, for
                         // example on clearing.
                         if (item) treePicked(item->data(0, Qt::UserRole).toUInt());
                     });
    // The rules run after rowPicked, once the fields hold the picked row's values; run earlier,
    // they would judge the previous entry.
    QObject::connect(c_.dialupList, &ListBoxView::selectionPicked, &dialog_, [this] {
        rowPicked();
        pageRules();
    });
    QObject::connect(c_.button(Id::DialupAddButton), &QAbstractButton::clicked, &dialog_,
                     [this] { addEntry(); });
    QObject::connect(c_.button(Id::DialupRemoveButton), &QAbstractButton::clicked, &dialog_,
                     [this] { removeEntry(); });
}

// Starts a new entry from a module: local endpoint and direction come from the tree node, while
// the remote endpoint and both transmit conditions are cleared. The type, threshold and pulse rate
// keep their values. Nodes that stand for no endpoint change nothing.
void DialupPage::treePicked(std::uint32_t itemData) {
    const std::optional<rules::DialupTreePick> pick = rules::dialupTreePick(itemData);
    if (!pick) return;
    c_.setText(Id::DialupLocalEdit, QString::fromStdString(pick->local));
    select(Id::DialupDirectionCombo, pick->output ? "Output" : "Input");
    c_.setText(Id::DialupRemoteEdit, QString());
    c_.setChecked(Id::DialupIntervalCheck, false);
    c_.setChecked(Id::DialupStateChangeCheck, false);
    pageRules();
}

void DialupPage::rowPicked() {
    nodeconf::DialupConnection entry;
    const int row = c_.model.dialups.selectedIndex();
    // With no selection or an unreadable row, a default entry takes its place, so the rules
    // function still runs and the fields do not go on showing a row that is no longer picked.
    if (row < 0 || c_.model.dialups.dialupAt(row, entry) < 0) entry = nodeconf::DialupConnection{};
    // The current fields are the starting point, so what dialupRowPick does not set keeps its
    // value.
    rules::DialupFields fields = readFields();
    rules::dialupRowPick(entry, fields);
    showFields(fields);
    // showFields does not cover the number page, so it is switched here from the same structure.
    c_.dialupNumbers->setPage(fields.numberPage, true);
}

// The typed text is checked before the list is touched: buildDialup reports unusable input as
// error text, and insertDialup can still refuse a well-formed entry with a code. The configuration
// is marked as changed only after both succeed.
void DialupPage::addEntry() {
    const rules::DialupBuild built = rules::buildDialup(readFields(), c_.checked(Id::LeasedLineModemCheck));
    if (!built.error.empty()) {
        dialog_.showError(controls::messageText(built.error),
                          QCoreApplication::translate("NodePanel", "Error Parsing Dialup Connection"),
                          nodeconf::errorIcon(-1));
        return;
    }
    const rules::DialupInsert inserted = rules::insertDialup(built.entry, c_.model.dialups);
    if (inserted.code != 0) {
        dialog_.showError(controls::messageText(inserted.error),
                          QCoreApplication::translate("NodePanel", "Error Adding Dialup Connection"),
                          nodeconf::errorIcon(inserted.code));
        return;
    }
    dialog_.markChanged();
}

void DialupPage::removeEntry() {
    const int row = c_.model.dialups.selectedIndex();
    // The rule decides on the selected row before anything is removed; a primary connection with
    // secondaries behind it has to stay.
    if (rules::dialupRemovable(c_.model.dialups, row)) c_.model.dialups.removeDialupAt(row);
    dialog_.markChanged();
}

// Finds the item by its data, not its visible text. If no item carries that data, findData gives
// -1, which leaves the combo box without a choice.
void DialupPage::select(Id combo, const char* item) {
    auto* c = c_.as<QComboBox>(combo);
    c->setCurrentIndex(c->findData(QString::fromLatin1(item)));
}

// The two combo boxes reduce to flags: anything but "Secondary" reads as primary, and anything but
// "Output" as input.
rules::DialupFields DialupPage::readFields() const {
    rules::DialupFields f;
    f.secondary = c_.text(Id::DialupTypeCombo) == QLatin1String("Secondary");
    f.output = c_.text(Id::DialupDirectionCombo) == QLatin1String("Output");
    f.local = c_.stdText(Id::DialupLocalEdit);
    f.remote = c_.stdText(Id::DialupRemoteEdit);
    f.onInterval = c_.checked(Id::DialupIntervalCheck);
    f.interval = c_.stdText(Id::DialupIntervalEdit);
    f.onStateChange = c_.checked(Id::DialupStateChangeCheck);
    f.threshold = c_.stdText(Id::DialupThresholdEdit);
    f.pulseRate = c_.stdText(Id::DialupPpmEdit);
    f.offset4mA = c_.checked(Id::DialupOffset4mACheck);
    f.numberPage = c_.dialupNumbers->pageNumber();
    return f;
}

void DialupPage::showFields(const rules::DialupFields& f) {
    select(Id::DialupTypeCombo, f.secondary ? "Secondary" : "Primary");
    select(Id::DialupDirectionCombo, f.output ? "Output" : "Input");
    c_.setText(Id::DialupLocalEdit, QString::fromStdString(f.local));
    c_.setText(Id::DialupRemoteEdit, QString::fromStdString(f.remote));
    c_.setText(Id::DialupPpmEdit, QString::fromStdString(f.pulseRate));
    c_.setChecked(Id::DialupOffset4mACheck, f.offset4mA);
    c_.setChecked(Id::DialupIntervalCheck, f.onInterval);
    c_.setText(Id::DialupIntervalEdit, QString::fromStdString(f.interval));
    c_.setChecked(Id::DialupStateChangeCheck, f.onStateChange);
    c_.setText(Id::DialupThresholdEdit, QString::fromStdString(f.threshold));
}

// Takes the endpoint kinds from the typed text without a full parse, so the page reacts while the
// user is still typing. Local "p1.1" with remote "12a1.2" gives kinds P and A: the pulse-rate and
// offset controls appear, and the state-change controls and threshold go.
void DialupPage::pageRules() {
    // This comes before the page test, so the telephone group is updated whichever page is
    // current.
    c_.telephoneGroupState();
    if (dialog_.currentPage() != kDialupPage) return;
    const bool secondary = c_.text(Id::DialupTypeCombo) == QLatin1String("Secondary");
    const QString local = c_.text(Id::DialupLocalEdit).toUpper();
    const QChar localKind = local.isEmpty() ? QChar() : local.at(0);
    QString remote = c_.text(Id::DialupRemoteEdit).toUpper();
    // The remote text may begin with a node number, so leading digits are skipped to reach the
    // kind letter. "12A1.3" gives A; "12" alone gives a null character, which matches no kind.
    qsizetype i = 0;
    while (i < remote.size() && remote.at(i).isDigit())
        ++i;
    const QChar remoteKind = i < remote.size() ? remote.at(i) : QChar();
    const bool pulseToAnalog = localKind == QLatin1Char('P') && remoteKind == QLatin1Char('A');
    const bool interval = c_.checked(Id::DialupIntervalCheck);
    const bool state = c_.checked(Id::DialupStateChangeCheck);
    // Text such as "1h30" already contains its unit, so the separate minutes label is hidden.
    const bool hours = c_.text(Id::DialupIntervalEdit).contains(QLatin1Char('h'), Qt::CaseInsensitive);
    // Visibility and enabling are set together, so a control that comes back into view also has
    // the right enabled state. Secondary connections get no interval or state-change controls; the
    // interval edit further needs its box checked.
    auto set = [this](Id id, bool shown, bool enabled) {
        c_.show(id, shown);
        c_.enable(id, enabled);
    };
    set(Id::DialupIntervalIcon, !secondary, !secondary);
    set(Id::DialupIntervalCheck, !secondary, !secondary);
    set(Id::DialupIntervalEdit, !secondary, !secondary && interval);
    set(Id::DialupIntervalUnitLabel, !secondary && !hours, !secondary && interval && !hours);
    set(Id::DialupStateChangeIcon, !secondary && !pulseToAnalog, !secondary && !pulseToAnalog);
    set(Id::DialupStateChangeCheck, !secondary && !pulseToAnalog, !secondary && !pulseToAnalog);
    // A threshold applies to local kinds A and P, except for P to A, and can be edited once the
    // state-change box is checked.
    const bool thresholdShown =
        !secondary && !pulseToAnalog && (localKind == QLatin1Char('A') || localKind == QLatin1Char('P'));
    set(Id::DialupThresholdEdit, thresholdShown, thresholdShown && state);
    // There is no need to test pulseToAnalog here, because that requires local kind P and this
    // requires A.
    c_.show(Id::DialupPercentLabel, !secondary && localKind == QLatin1Char('A'));
    // This group depends on the endpoint kinds alone, so it appears for secondary connections too.
    for (const Id id :
         {Id::DialupPpmLabel, Id::DialupPpmEdit, Id::DialupOffset4mALabel, Id::DialupOffset4mACheck})
        set(id, pulseToAnalog, pulseToAnalog);
}

} // namespace olk::editor
