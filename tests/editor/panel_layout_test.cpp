// The node panel's layout follows the font: after a font or style change no label or check box text is
// cut short; the Dialup page has its frame and title, and its buttons stay within the list's width.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "editor/NodePanelDialog.h"
#include "support/DialogFixtures.h"

using olk::editor::NodePanelDialog;
using olk::test::Id;
using olk::test::num;

namespace {

/// Texts that do not fit their control, on every page.
QStringList cutTexts(NodePanelDialog& d) {
    QStringList cut;
    d.clickModemBox(Id::DialupGsmModemCheck);
    for (int page = 1; page <= 6; ++page) {
        d.showPage(page);
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&d)) continue;
            // The routing column headings take their columns' widths by design.
            const int id = w->property("controlId").toInt();
            if (id == num(Id::DestinationHeading) || id == num(Id::RoutingHeading) ||
                id == num(Id::MetricHeading))
                continue;
            QString text;
            int needed = 0;
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
                text = l->text();
                needed = l->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                text = b->text();
                needed = b->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                text = b->text();
                needed = b->sizeHint().width();
            }
            if (!text.isEmpty() && needed > w->width())
                cut << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(w->width());
        }
    }
    return cut;
}

void expectButtonsInsideTheList(const NodePanelDialog& d) {
    const QRect list = d.control(Id::DialupListBox)->geometry();
    for (const Id id : {Id::DialupAddButton, Id::DialupRemoveButton})
        EXPECT_LE(d.control(id)->geometry().right(), list.right()) << id;
}

} // namespace

TEST(PanelLayout, largerFontSetAfterwards_spreadsThePages) {
    NodePanelDialog d;
    const QSize before = d.size();
    const int alertListWidth = d.control(Id::AlertListBox)->width();
    QFont big = d.font();
    big.setPointSize(14);
    d.setFont(big);
    EXPECT_GT(d.width(), before.width());
    EXPECT_GT(d.control(Id::AlertListBox)->width(), alertListWidth);
    EXPECT_EQ(cutTexts(d).join(QLatin1Char('|')).toStdString(), "");
    expectButtonsInsideTheList(d);
    // The telephone group keeps its place under the list on the Dialup page.
    d.showPage(olk::editor::kDialupPage);
    const QRect list = d.control(Id::DialupListBox)->geometry();
    EXPECT_GT(d.control(Id::TelephoneGroupFrame)->y(), list.bottom());
}

TEST(PanelLayout, styleSheetFont_spreadsThePages) {
    NodePanelDialog d;
    d.show();
    const int before = d.width();
    d.setStyleSheet(QStringLiteral("* { font-size: 14pt; }"));
    d.ensurePolished();
    EXPECT_GT(d.width(), before);
    EXPECT_EQ(cutTexts(d).join(QLatin1Char('|')).toStdString(), "");
}

TEST(PanelLayout, dialupPage_hasItsFrameAndTitleAndButtonsInsideTheList) {
    NodePanelDialog d;
    d.clickModemBox(Id::DialupGsmModemCheck);
    d.showPage(olk::editor::kDialupPage);
    auto* frame = qobject_cast<QGroupBox*>(d.control(Id::DialupGroupBox));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisibleTo(&d));
    EXPECT_EQ(frame->title(), QStringLiteral("Dialup"));
    expectButtonsInsideTheList(d);
    d.clickModemBox(Id::LeasedLineModemCheck);
    EXPECT_EQ(frame->title(), QStringLiteral("Leased Line"));
    d.showPage(olk::editor::kNetworkPage);
    EXPECT_FALSE(frame->isVisibleTo(&d));
}
