#include "editor/RoutingPage.h"

#include <QAbstractButton>
#include <QComboBox>

#include "editor/NodePanelDialog.h"
#include "editor/PanelControls.h"
#include "editor/RoutingListBox.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

RoutingPage::RoutingPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void RoutingPage::connectControls() {
    // The page's choices only change what is shown.
    for (const Id id : {Id::PrimaryRadio, Id::SecondaryRadio})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] {
            listChoice();
            pageRules();
        });
    for (const Id id : {Id::RepeaterNodeRadio, Id::TelephoneRadio})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] { pageRules(); });
}

void RoutingPage::listChoice() {
    const bool routingShown = dialog_.currentPage() == 3;
    c_.show(Id::PrimaryRoutingList, routingShown && c_.checked(Id::PrimaryRadio));
    c_.show(Id::SecondaryRoutingList, routingShown && c_.checked(Id::SecondaryRadio));
}

void RoutingPage::pageRules() {
    RoutingListBox* list = nullptr;
    if (c_.primaryRoutes->isVisibleTo(&dialog_))
        list = c_.primaryRoutes;
    else if (c_.secondaryRoutes->isVisibleTo(&dialog_))
        list = c_.secondaryRoutes;
    if (list) {
        const std::pair<Id, RoutingListBox::Column> headings[] = {
            {Id::DestinationHeading, RoutingListBox::DestinationColumn},
            {Id::RoutingHeading, RoutingListBox::RoutingColumn},
            {Id::MetricHeading, RoutingListBox::MetricColumn},
        };
        for (const auto& [id, column] : headings) {
            QWidget* h = c_.get(id);
            const QRect c = list->columnRect(column);
            h->setGeometry(list->x() + c.left(), h->y(), c.width(), h->height());
            h->update();
        }
        c_.enable(Id::RepeaterEdit, !c_.checked(Id::TelephoneRadio));
    }
    c_.telephoneGroupState();
    if (list) {
        const QString telephone = c_.checked(Id::LeasedLineModemCheck) ? QStringLiteral("&Leased Line")
                                                                       : QStringLiteral("Tele&phone");
        if (c_.button(Id::TelephoneRadio)->text() != telephone)
            c_.button(Id::TelephoneRadio)->setText(telephone);
    }
}

} // namespace olk::editor
