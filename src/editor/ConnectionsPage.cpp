/*
 * Handles entry, display and removal of connections on one page of the node panel. Tree and list
 * picks fill the entry fields; readFields and showFields move them between the controls and a
 * plain structure that the rules functions work on. connectEntry passes that structure to the
 * rules, which insert into the shared model, and then reports the outcome through the dialog.
 * fieldRules adapts the visible controls to the endpoint kinds typed so far, so it has to run
 * after a change to the endpoints or the state-change box.
 */
#include "editor/ConnectionsPage.h"

#include <cctype>
#include <string>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include "controls/UiText.h"
#include "editor/ConnectionListBox.h"
#include "editor/NodePanelDialog.h"
#include "editor/PanelControls.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/ErrorCode.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

ConnectionsPage::ConnectionsPage(NodePanelDialog& dialog, PanelControls& controls)
    : dialog_(dialog), c_(controls) {}

void ConnectionsPage::connectControls() {
    // The entry fields only prepare an entry: they change what is shown, not the configuration.
    for (const Id id : {Id::InputEdit, Id::OutputEdit})
        QObject::connect(c_.as<QLineEdit>(id), &QLineEdit::textChanged, &dialog_, [this] { fieldRules(); });
    // The clicked signal comes from the user's action, not from setting the state in code, so code
    // that sets this box has to call fieldRules itself.
    QObject::connect(c_.button(Id::StateChangeCheck), &QAbstractButton::clicked, &dialog_,
                     [this] { fieldRules(); });
    QObject::connect(c_.as<QTreeWidget>(Id::ConnectionModuleTree), &QTreeWidget::currentItemChanged, &dialog_,
                     [this](QTreeWidgetItem* item) {
                         // The current item is null when the tree loses its current item, for
                         // example when it is cleared.
                         if (item) treePicked(item->data(0, Qt::UserRole).toUInt());
                     });
    QObject::connect(c_.connectionList, &ListBoxView::selectionPicked, &dialog_, [this] { rowPicked(); });
    QObject::connect(c_.button(Id::ConnectButton), &QAbstractButton::clicked, &dialog_,
                     [this] { connectEntry(); });
    QObject::connect(c_.button(Id::ConnectionRemoveButton), &QAbstractButton::clicked, &dialog_,
                     [this] { removeEntry(); });
}

void ConnectionsPage::treePicked(std::uint32_t itemData) {
    const std::optional<std::string> input = rules::connectionTreePick(itemData);
    // Some tree nodes stand for no origin; picking one leaves the typed entry as it is.
    if (!input) return;
    c_.setText(Id::InputEdit, QString::fromStdString(*input));
    // The old destination was typed for another origin, so the user starts it afresh.
    c_.setText(Id::OutputEdit, QString());
}

void ConnectionsPage::rowPicked() {
    nodeconf::ConnectionEntry entry;
    const int row = c_.model.connections.selectedIndex();
    // With no selected row, or a row the model cannot read as a connection, the fields keep what
    // they show.
    if (row < 0 || c_.model.connections.connectionAt(row, entry) != 0) return;
    // Starting from the current fields keeps the value of whatever connectionRowPick does not set.
    rules::ConnectionFields fields = readFields();
    rules::connectionRowPick(entry, fields);
    showFields(fields);
    fieldRules();
}

// Insertion and error are tested separately because a range can do both. If two rows go in and the
// third is refused, inserted is 2 and code is not 0: the two rows stay, the last of them is
// selected, and the message still appears.
void ConnectionsPage::connectEntry() {
    const rules::ConnectResult result = rules::connect(readFields(), c_.model.connections);
    if (result.inserted > 0) {
        // The new rows take the current state-change marking at once.
        dialog_.applyInterfaceChoice();
        c_.connectionList->ensureVisible(result.lastRow);
        c_.model.connections.select(result.lastRow);
        dialog_.applyInterfaceChoice();
        // Also after a range that stopped part way: the rows that went in are an edit to keep.
        dialog_.markChanged();
    }
    if (result.code != 0)
        dialog_.messageBox(controls::messageText(std::string(nodeconf::connectionErrorCaption(result.code))),
                           controls::messageText(nodeconf::connectionErrorText(result.code)),
                           MessageIcon::Error);
}

void ConnectionsPage::removeEntry() {
    c_.model.connections.removeSelected();
    dialog_.markChanged();
}

rules::ConnectionFields ConnectionsPage::readFields() const {
    rules::ConnectionFields f;
    f.input = c_.stdText(Id::InputEdit);
    f.output = c_.stdText(Id::OutputEdit);
    f.stateChange = c_.checked(Id::StateChangeCheck);
    f.threshold = c_.stdText(Id::ThresholdEdit);
    f.maxPpm = c_.stdText(Id::MaxPpmEdit);
    f.offset = c_.checked(Id::OffsetCheck);
    return f;
}

void ConnectionsPage::showFields(const rules::ConnectionFields& f) {
    c_.setText(Id::InputEdit, QString::fromStdString(f.input));
    c_.setText(Id::OutputEdit, QString::fromStdString(f.output));
    c_.setChecked(Id::StateChangeCheck, f.stateChange);
    c_.setText(Id::ThresholdEdit, QString::fromStdString(f.threshold));
    c_.setText(Id::MaxPpmEdit, QString::fromStdString(f.maxPpm));
    c_.setChecked(Id::OffsetCheck, f.offset);
}

// Works in two passes for the current page: first it chooses between the pulse-rate group and the
// state-change group, then it narrows the second group by origin. Origin P with destination A
// shows the rate and offset controls.
void ConnectionsPage::fieldRules() {
    // Away from this page the condition controls are hidden, so the function must run again once
    // the page is current to bring them back.
    if (dialog_.currentPage() != kConnectionsPage) {
        for (const Id id :
             {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::StateChangeIcon, Id::StateChangeCheck,
              Id::OffsetCheck, Id::OffsetLabel, Id::MaxPpmEdit, Id::MaxPpmLabel})
            c_.show(id, false);
        return;
    }
    // Gives the upper-case kind letter of an endpoint. Text that does not parse yet falls back to
    // its first character, so a lone "a" already counts as 'A' while the user is typing; an empty
    // field gives 0.
    auto kind = [this](Id id) {
        const std::string t = c_.text(id).toStdString();
        nodeconf::Endpoint e;
        if (nodeconf::parseEndpoint(t, e, nullptr) >= 0 && e.letter != 0)
            return static_cast<char>(std::toupper(static_cast<unsigned char>(e.letter)));
        return t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    };
    const char origin = kind(Id::InputEdit);
    const char destination = kind(Id::OutputEdit);
    const bool pulseToAnalog = origin == 'P' && destination == 'A';
    for (const Id id : {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::StateChangeCheck, Id::StateChangeIcon})
        c_.show(id, !pulseToAnalog);
    for (const Id id : {Id::MaxPpmEdit, Id::MaxPpmLabel, Id::OffsetLabel, Id::OffsetCheck})
        c_.show(id, pulseToAnalog);
    if (pulseToAnalog) return;
    // The first pass showed the threshold for all pairs but P to A. Here it is hidden again unless
    // the origin is A or P, and its unit stays for A alone.
    const bool threshold = origin == 'A' || origin == 'P';
    c_.show(Id::ThresholdEdit, threshold);
    c_.show(Id::ThresholdUnitLabel, origin == 'A');
    // The threshold qualifies a state change, so it can be edited only while that box is checked.
    c_.enable(Id::ThresholdEdit, c_.checked(Id::StateChangeCheck));
}

} // namespace olk::editor
