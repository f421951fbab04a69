// The editor for screen readers, the keyboard and long translations: every page has a name for each
// control Tab reaches, Tab walks each page in reading order, and under a pseudo-locale whose texts are
// 40 % longer no label or button text is cut and no two controls overlap.
#include <algorithm>
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "editor/WizardWindow.h"
#include "qtsupport/AccessibleWalk.h"
#include "qtsupport/PseudoTranslator.h"
#include "support/DialogFixtures.h"
#include "support/TestConfigs.h"

using olk::editor::NodePanelDialog;
using olk::test::Id;
using olk::test::num;

namespace {

// The interface choices that between them show every page: radio only (Modbus), radio with a
// dialup modem (SMS, Dialup), and a leased line modem.
struct Choice {
    // Printed with a failure, to tell which choice a page number belongs to.
    const char* name;
    // Applied to a new dialog before it is shown, so the pages are already the ones for this
    // choice.
    std::function<void(NodePanelDialog&)> apply;
    // The page numbers to visit under this choice; the tests pass them to `showPage`.
    std::vector<int> pages;
};

// Page 4 is visited only with the radio alone and page 5 only with radio and dialup, so dropping a
// choice would leave a page untested.
std::vector<Choice> choices() {
    return {
        {"radio", [](NodePanelDialog& d) { olk::test::click(d, Id::UhfRadioCheck); }, {1, 2, 3, 4}},
        {"radio and dialup",
         [](NodePanelDialog& d) {
             olk::test::click(d, Id::UhfRadioCheck);
             d.clickModemBox(olk::nodeconf::controlNumber(Id::DialupGsmModemCheck));
         },
         {1, 2, 3, 5, 6}},
        {"leased line",
         [](NodePanelDialog& d) { d.clickModemBox(olk::nodeconf::controlNumber(Id::LeasedLineModemCheck)); },
         {1, 6}},
    };
}

// Lists each visible text that needs more pixels than its control has, as "text (needed > width)".
// An empty list means that nothing is cut.
QStringList cutTexts(NodePanelDialog& d) {
    QStringList cut;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        // Visibility is asked relative to the dialog, which leaves out the controls of pages not
        // shown now.
        if (!w->isVisibleTo(&d)) continue;
        // The routing column headings take their columns' widths by design.
        const int id = w->property("controlId").toInt();
        if (id == num(Id::DestinationHeading) || id == num(Id::RoutingHeading) ||
            id == num(Id::MetricHeading))
            continue;
        // Stays empty for other kinds of widget, which the test at the end then skips.
        QString text;
        int needed = 0;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            // A wrapping label is left out above because it can continue on another line. The '&'
            // only marks the mnemonic and is not drawn, so "Transmit &Interval" is measured
            // without it.
            text = l->text();
            needed = l->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            // Push buttons must be asked for before the general button case, because QPushButton
            // is also a QAbstractButton. Just the text is measured here, since the size hint would
            // add the style's margins.
            text = b->text();
            needed = b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
            text = b->text();
            // Check boxes and radio buttons draw an indicator beside the text, so the size hint is
            // used to count that in.
            needed = b->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            needed = g->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        }
        if (!text.isEmpty() && needed > w->width())
            cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(w->width());
    }
    return cut;
}

// Pairs of controls that share a place by design: one of each is shown at a time.
bool sharesPlace(int a, int b) {
    const std::pair<Id, Id> shared[] = {{Id::AnalogConditionCombo, Id::DigitalConditionCombo},
                                        {Id::HysteresisOverLabel, Id::HysteresisUnderLabel},
                                        {Id::TelephoneIcon, Id::LeasedLineIcon}};
    // Both orders are tried, because the caller passes the two controls in the order it found
    // them.
    for (const auto& [x, y] : shared)
        if ((a == num(x) && b == num(y)) || (a == num(y) && b == num(x))) return true;
    return false;
}

// Compares each pair of visible controls once and names those that intersect. `geometry()` is
// relative to the parent, so only direct children of the dialog can be compared this way.
QStringList overlaps(NodePanelDialog& d) {
    std::vector<QWidget*> shown;
    for (QWidget* w : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        // Frames hold controls; the explanatory panel lies over the help text it replaces.
        if (w->isVisibleTo(&d) && !qobject_cast<QGroupBox*>(w) &&
            w != static_cast<QWidget*>(d.wizardWindow()) &&
            w->property("controlId").toInt() != num(Id::HelpText))
            shown.push_back(w);
    QStringList found;
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const int a = shown[i]->property("controlId").toInt();
            const int b = shown[j]->property("controlId").toInt();
            // Rectangles that merely touch do not intersect, so controls may stand edge to edge.
            if (shown[i]->geometry().intersects(shown[j]->geometry()) && !sharesPlace(a, b))
                found << QStringLiteral("%1 and %2").arg(a).arg(b);
        }
    return found;
}

// The controls Tab reaches from the first one until it comes round again.
std::vector<QWidget*> tabWalk(NodePanelDialog& d) {
    std::vector<QWidget*> walked;
    QWidget* first = nullptr;
    // The focus chain is a ring, so coming back to the dialog means that no control takes Tab.
    // Hidden, disabled and click-only controls are passed over, as Tab itself does.
    for (QWidget* w = d.nextInFocusChain(); w != &d; w = w->nextInFocusChain())
        if (w->isVisibleTo(&d) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            first = w;
            break;
        }
    if (!first) return walked;
    first->setFocus(Qt::TabFocusReason);
    // The limit ends the walk if focus gets caught in a loop that does not contain the first
    // control.
    for (int step = 0; step < 200; ++step) {
        QWidget* now = QApplication::focusWidget();
        // On step 0 the focus is on the first control by design; meeting it again later means that
        // the round is complete.
        if (!now || (step > 0 && now == first)) break;
        walked.push_back(now);
        // A real key press is sent, so a control that keeps Tab for itself shows up in the walk.
        QTest::keyClick(now, Qt::Key_Tab);
    }
    return walked;
}

} // namespace

TEST(EditorAccessibility, everyPage_namesEveryControlTabReaches) {
    for (const Choice& choice : choices()) {
        // A new dialog for each choice keeps the boxes clicked for the last one from carrying
        // over.
        NodePanelDialog d;
        choice.apply(d);
        d.show();
        for (const int page : choice.pages) {
            d.showPage(page);
            // Comparing the joined names with an empty text makes a failure print the controls
            // that lack a name.
            EXPECT_EQ(olk::test::unnamedFocusableControls(&d).join(QStringLiteral(", ")).toStdString(), "")
                << choice.name << ", page " << page;
        }
    }
}

TEST(EditorAccessibility, listRows_readAsTheyAreShown) {
    NodePanelDialog d;
    // The lists need rows to read out; the ASSERT below fails if one of them is empty.
    d.showConfig(olk::test::maximalConfig());
    d.show();
    // Each list goes with the page that shows it, which is opened before the list is queried.
    const std::pair<Id, int> lists[] = {{Id::ConnectionListBox, 2},
                                        {Id::PrimaryRoutingList, 3},
                                        {Id::AlertListBox, 5},
                                        {Id::DialupListBox, 6}};
    for (const auto& [id, page] : lists) {
        d.showPage(page);
        // Qt keeps and owns this interface, so it must not be deleted here.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.control(id));
        ASSERT_NE(list, nullptr) << id;
        QStringList rows;
        // Only children with the list item role count as rows; other parts of the view may be
        // children as well.
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->role() == QAccessible::ListItem)
                rows << list->child(i)->text(QAccessible::Name);
        ASSERT_FALSE(rows.isEmpty()) << id;
        // Words, not the list's tab-separated record; the icons are said in words.
        const QString all = rows.join(QStringLiteral(" / "));
        EXPECT_FALSE(all.contains(QLatin1Char('\t'))) << id << ": " << all.toStdString();
        // One such word anywhere in the joined rows is enough; the rows are not checked one by
        // one.
        const bool saysAnIcon =
            all.contains(QStringLiteral("to node")) || all.contains(QStringLiteral("via")) ||
            all.contains(QStringLiteral("input")) || all.contains(QStringLiteral("output"));
        EXPECT_TRUE(saysAnIcon) << id << ": " << all.toStdString();
    }
}

TEST(EditorAccessibility, labelMnemonic_movesTheFocusToItsField) {
    NodePanelDialog d;
    olk::test::click(d, Id::UhfRadioCheck);
    d.show();
    QApplication::setActiveWindow(&d);
    d.showPage(olk::editor::kNetworkPage);
    QTest::keyClick(&d, Qt::Key_I, Qt::AltModifier); // Transmit &Interval
    // The mnemonic belongs to the label, which cannot take the focus and hands it to its buddy.
    // The accessible name below must not contain the '&'.
    EXPECT_EQ(QApplication::focusWidget(), d.control(Id::TransmitIntervalEdit));
    EXPECT_EQ(d.control(Id::TransmitIntervalEdit)->accessibleName(), QStringLiteral("Transmit Interval"));
}

TEST(EditorAccessibility, tab_walksEachPageRowByRowFromTheTop) {
    for (const Choice& choice : choices()) {
        NodePanelDialog d;
        choice.apply(d);
        d.show();
        // `focusWidget()` gives null when no window is active, and the walk would then come back
        // empty.
        QApplication::setActiveWindow(&d);
        for (const int page : choice.pages) {
            d.showPage(page);
            const std::vector<QWidget*> walked = tabWalk(d);
            // Also guards the code below: with an empty walk the loop would check nothing and
            // `back()` would be undefined.
            ASSERT_GE(walked.size(), 3u) << choice.name << ", page " << page;
            // Each stop lies in a later row, or in the same row further right; the tab strip ends it.
            for (std::size_t i = 1; i < walked.size(); ++i) {
                // The controls may have different parents, so both corners are converted to the
                // dialog's coordinates first.
                const QPoint a = walked[i - 1]->mapTo(&d, QPoint(0, 0));
                const QPoint b = walked[i]->mapTo(&d, QPoint(0, 0));
                // Controls in one row may differ slightly in their top edge. The tolerance grows
                // with the dialog: 13 pixels at a height of 540, 25 at 1080.
                const bool sameRow = std::abs(b.y() - a.y()) <= 12 * d.height() / 540 + 1;
                EXPECT_TRUE(sameRow ? b.x() > a.x() : b.y() > a.y())
                    << choice.name << ", page " << page << ": control "
                    << walked[i]->property("controlId").toInt() << " after "
                    << walked[i - 1]->property("controlId").toInt();
            }
            EXPECT_EQ(walked.back(), d.tabBar()) << choice.name << ", page " << page;
        }
    }
}

TEST(EditorAccessibility, pseudoLocale_cutsNoTextAndOverlapsNoControls) {
    // Declared before the loop, so each dialog is built and destroyed while the pseudo-locale
    // exists. The tab label check below guards the test itself: with untranslated texts the layout
    // checks would pass without proving anything.
    const olk::test::PseudoLocale pseudo;
    for (const Choice& choice : choices()) {
        NodePanelDialog d;
        choice.apply(d);
        d.show();
        // The texts are translated: the tab labels too.
        EXPECT_NE(d.tabLabels().value(0), QStringLiteral("Network"));
        for (const int page : choice.pages) {
            d.showPage(page);
            EXPECT_EQ(cutTexts(d).join(QStringLiteral(", ")).toStdString(), "")
                << choice.name << ", page " << page;
            EXPECT_EQ(overlaps(d).join(QStringLiteral(", ")).toStdString(), "")
                << choice.name << ", page " << page;
        }
    }
}
