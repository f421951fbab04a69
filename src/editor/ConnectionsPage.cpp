#include "editor/ConnectionsPage.h"

#include <cctype>
#include <string>

#include <QAbstractButton>
#include <QLineEdit>

#include "editor/NodePanelDialog.h"
#include "editor/PanelControls.h"
#include "nodeconf/Endpoint.h"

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
    QObject::connect(c_.button(Id::StateChangeCheck), &QAbstractButton::clicked, &dialog_,
                     [this] { fieldRules(); });
}

void ConnectionsPage::fieldRules() {
    if (dialog_.currentPage() != 2) {
        for (const Id id :
             {Id::ThresholdEdit, Id::ThresholdUnitLabel, Id::StateChangeIcon, Id::StateChangeCheck,
              Id::OffsetCheck, Id::OffsetLabel, Id::MaxPpmEdit, Id::MaxPpmLabel})
            c_.show(id, false);
        return;
    }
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
    const bool threshold = origin == 'A' || origin == 'P';
    c_.show(Id::ThresholdEdit, threshold);
    c_.show(Id::ThresholdUnitLabel, origin == 'A');
    c_.enable(Id::ThresholdEdit, c_.checked(Id::StateChangeCheck));
}

} // namespace olk::editor
