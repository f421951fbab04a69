#include "editor/DialupPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

DialupPage::DialupPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void DialupPage::connectControls() {
    // The entry fields only prepare an entry: they change what is shown, not the configuration.
    for (const Id id : {Id::DialupLocalEdit, Id::DialupRemoteEdit, Id::DialupIntervalEdit})
        QObject::connect(c_.as<QLineEdit>(id), &QLineEdit::textChanged, &dialog_, [this] { pageRules(); });
    for (const Id id : {Id::DialupIntervalCheck, Id::DialupStateChangeCheck})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] { pageRules(); });
    QObject::connect(c_.as<QComboBox>(Id::DialupTypeCombo), &QComboBox::currentIndexChanged, &dialog_,
                     [this] { pageRules(); });
}

void DialupPage::pageRules() {
    c_.telephoneGroupState();
    if (dialog_.currentPage() != 6) return;
    const bool secondary = c_.as<QComboBox>(Id::DialupTypeCombo)->currentText() == QLatin1String("Secondary");
    const QString local = c_.text(Id::DialupLocalEdit).toUpper();
    const QChar localKind = local.isEmpty() ? QChar() : local.at(0);
    QString remote = c_.text(Id::DialupRemoteEdit).toUpper();
    qsizetype i = 0;
    while (i < remote.size() && remote.at(i).isDigit())
        ++i;
    const QChar remoteKind = i < remote.size() ? remote.at(i) : QChar();
    const bool pulseToAnalog = localKind == QLatin1Char('P') && remoteKind == QLatin1Char('A');
    const bool interval = c_.checked(Id::DialupIntervalCheck);
    const bool state = c_.checked(Id::DialupStateChangeCheck);
    const bool hours = c_.text(Id::DialupIntervalEdit).contains(QLatin1Char('h'), Qt::CaseInsensitive);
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
    const bool thresholdShown =
        !secondary && !pulseToAnalog && (localKind == QLatin1Char('A') || localKind == QLatin1Char('P'));
    set(Id::DialupThresholdEdit, thresholdShown, thresholdShown && state);
    c_.show(Id::DialupPercentLabel, !secondary && localKind == QLatin1Char('A'));
    for (const Id id :
         {Id::DialupPpmLabel, Id::DialupPpmEdit, Id::DialupOffset4mALabel, Id::DialupOffset4mACheck})
        set(id, pulseToAnalog, pulseToAnalog);
}

} // namespace olk::editor
