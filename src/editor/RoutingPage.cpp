/*
 * Ties the routing controls to the model's two routing lists. The Primary and Secondary radios
 * choose the list that picking, adding and removing work on, and listChoice makes the matching box
 * visible. A picked row is copied into the fields, and Add collects the fields again and leaves
 * the decision to the routing rules. The handlers call pageRules to bring headings, field states
 * and wording back in line with the controls. It finds its list by visibility, so listChoice must
 * run first when the choice changes.
 */
#include "editor/RoutingPage.h"

#include <optional>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>

#include "controls/UiText.h"
#include "editor/NodePanelDialog.h"
#include "editor/PagedEdit.h"
#include "editor/PanelControls.h"
#include "editor/RoutingListBox.h"
#include "rules/RoutingRules.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

RoutingPage::RoutingPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

// The dialog is the context object of these connections, so they end with it; the lambdas hold
// this page's pointer, so the page must exist as long as they can fire.
void RoutingPage::connectControls() {
    // The page's choices only change what is shown.
    for (const Id id : {Id::PrimaryRadio, Id::SecondaryRadio})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] {
            // Visibility first: pageRules takes the headings' positions from whichever list is
            // visible.
            listChoice();
            pageRules();
        });
    // clicked comes from the user's click and not from setChecked, which is why rowPicked calls
    // pageRules itself.
    for (const Id id : {Id::RepeaterNodeRadio, Id::TelephoneRadio})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] { pageRules(); });
    for (ListBoxView* list :
         {static_cast<ListBoxView*>(c_.primaryRoutes), static_cast<ListBoxView*>(c_.secondaryRoutes)})
        QObject::connect(list, &ListBoxView::selectionPicked, &dialog_, [this] { rowPicked(); });
    QObject::connect(c_.button(Id::RouteAddButton), &QAbstractButton::clicked, &dialog_,
                     [this] { addEntry(); });
    QObject::connect(c_.button(Id::RouteRemoveButton), &QAbstractButton::clicked, &dialog_,
                     [this] { removeEntry(); });
}

// Anything but a checked Secondary radio means the primary list.
nodeconf::RoutingList& RoutingPage::checkedList() const {
    return c_.checked(Id::SecondaryRadio) ? c_.model.secondaryRoutes : c_.model.primaryRoutes;
}

// Without a selected route, or when the rules give no pick for it, the destination and repeater
// fields are emptied while the radios and the telephone number page stay as they were.
void RoutingPage::rowPicked() {
    nodeconf::RouteEntry entry = 0;
    std::optional<rules::RoutePick> pick;
    if (checkedList().selectedRoute(entry)) pick = rules::routeRowPick(entry);
    if (pick) {
        c_.setText(Id::DestinationEdit, QString::number(pick->destination));
        if (pick->telephone) {
            c_.setChecked(Id::TelephoneRadio, true);
            c_.dialupNumbers->setPage(pick->value, true);
        } else {
            c_.setChecked(Id::RepeaterNodeRadio, true);
            c_.setText(Id::RepeaterEdit, QString::number(pick->value));
        }
    } else {
        c_.setText(Id::DestinationEdit, QString());
        c_.setText(Id::RepeaterEdit, QString());
    }
    pageRules();
}

void RoutingPage::addEntry() {
    rules::RouteFields fields;
    fields.destination = c_.stdText(Id::DestinationEdit);
    fields.repeater = c_.stdText(Id::RepeaterEdit);
    fields.telephone = c_.checked(Id::TelephoneRadio);
    fields.leasedLine = c_.checked(Id::LeasedLineModemCheck);
    fields.numberPage = c_.dialupNumbers->pageNumber();
    const rules::RouteAddResult result = rules::addRoute(fields, checkedList());
    if (!result.added())
        dialog_.messageBox(QString(), controls::messageText(rules::routeErrorText(result)),
                           MessageIcon::None);
    // The new entry may be the first with a metric, which moves the columns and so the headings.
    pageRules();
    dialog_.markChanged();
}

void RoutingPage::removeEntry() {
    checkedList().removeSelected();
    // Removing the last entry with a metric takes the third column away, so the headings must be
    // placed again.
    pageRules();
    dialog_.markChanged();
}

// On any other page both conditions are false and both lists are hidden.
void RoutingPage::listChoice() {
    const bool routingShown = dialog_.currentPage() == kRoutingPage;
    c_.show(Id::PrimaryRoutingList, routingShown && c_.checked(Id::PrimaryRadio));
    c_.show(Id::SecondaryRoutingList, routingShown && c_.checked(Id::SecondaryRadio));
}

// isVisibleTo asks whether a list would show once the dialog does, so this also works before the
// dialog is on screen. On other pages no list is found: headings, repeater field and radio text
// are left alone, but the telephone group is still updated.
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
            // columnRect counts from the list box's left edge, so the box's own x is added: a
            // column at 302 in a box at 10 puts its heading at 312. The heading keeps its own y
            // and height, and gets width 0 when the metric column is absent.
            h->setGeometry(list->x() + c.left(), h->y(), c.width(), h->height());
            h->update();
        }
        c_.enable(Id::RepeaterEdit, !c_.checked(Id::TelephoneRadio));
    }
    c_.telephoneGroupState();
    if (list) {
        const QString telephone = c_.checked(Id::LeasedLineModemCheck)
                                      ? QCoreApplication::translate("NodePanel", "&Leased Line")
                                      : QCoreApplication::translate("NodePanel", "Tele&phone");
        if (c_.button(Id::TelephoneRadio)->text() != telephone)
            c_.button(Id::TelephoneRadio)->setText(telephone);
    }
}

} // namespace olk::editor
