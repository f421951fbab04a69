// The four list boxes: rows paint with their texts and glyphs in the row's text colour, the selection follows
// the list in both directions, and the value formats of the rows.
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "editor/AlertListBox.h"
#include "editor/ConnectionListBox.h"
#include "editor/DUCListBox.h"
#include "editor/RoutingListBox.h"
#include "nodeconf/AlertOps.h"
#include "nodeconf/ConnectionOps.h"
#include "nodeconf/DialupOps.h"
#include "nodeconf/RouteOps.h"
#include "support/DialogFixtures.h"

using olk::test::Id;
using olk::test::num;
using namespace olk::editor;
namespace nc = olk::nodeconf;

namespace {

// Renders the list boxes into images and counts pixels by colour in chosen cells, so painting is
// checked without stored reference pictures. rowRect picks the cell by row and percentage of the
// width, while countColour, inkPixels and firstInkX measure what was painted there against colours
// from the box's own palette. Selection is checked through the list, the view's selection model
// and a signal spy, and the value formats through static text functions. Each box works on the
// list it was given, so later changes to that list show in the next rendering.
int countColour(const QImage& img, const QRect& area, QRgb colour) {
    int n = 0;
    // Clipped because QImage::pixel must not be asked for points outside the image. An area wholly
    // outside leaves an empty rectangle, and the count is 0.
    const QRect r = area.intersected(img.rect());
    // QRect::bottom() and right() are the last row and column inside, hence <=. The mask below
    // drops the alpha byte from the comparison.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

// Counts whatever is not background, blended edge pixels of glyphs and letters included. The area
// is clipped first, so that its size covers the same pixels that countColour visits; parts outside
// the image would otherwise count as ink.
int inkPixels(const QImage& img, const QRect& area, QRgb background) {
    const QRect r = area.intersected(img.rect());
    return r.width() * r.height() - countColour(img, r, background);
}

// Goes column by column from the left, so the first hit is the leftmost ink in the area; -1 means
// a blank area. There is no clipping here, so the area must lie inside the image.
int firstInkX(const QImage& img, const QRect& area, QRgb background) {
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) return x;
    return -1;
}

// Rows are stacked from y 0 at rowHeight each. The percentages use whole-number division: at a
// width of 400, 15 to 22 gives x 60 and a width of 28.
QRect rowRect(const ListBoxView& view, int row, int fromPercent = 0, int toPercent = 100) {
    const int w = view.viewport()->width();
    return QRect(w * fromPercent / 100, row * view.rowHeight(), w * (toPercent - fromPercent) / 100,
                 view.rowHeight());
}

} // namespace

TEST(ConnectionListBox, rowsPaintTextAndIconsInTheRowColour) {
    nc::ConnectionList list;
    // The last two flags stand for sending on the interval and on a state change: row 0 has only
    // the first and must show the clock, row 1 only the second and must show the delta.
    list.addConnection(olk::test::connection('d', 1, 2, 7, 'D', 1, 1, true, false));
    list.addConnection(olk::test::connection('d', 1, 3, 7, 'D', 1, 1, false, true));
    ConnectionListBox box(nullptr, num(Id::ConnectionListBox), list);
    box.resize(500, 200);
    list.select(1);
    // The image is a snapshot, so the selection is made before it and each later change needs a
    // new rendering.
    const QImage img = box.renderRows();
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    const QRgb text = box.palette().color(QPalette::Text).rgb();
    const QRgb highlightText = box.palette().color(QPalette::HighlightedText).rgb();

    // Row 0: arrow and clock glyphs in the text colour, no delta.
    EXPECT_GT(countColour(img, rowRect(box, 0, 15, 22), text), 10); // arrow
    EXPECT_GT(countColour(img, rowRect(box, 0, 50, 58), text), 10); // clock
    EXPECT_EQ(inkPixels(img, rowRect(box, 0, 59, 67), base), 0);    // no state change
    // Row 1 is selected: its glyphs come out in the highlighted text colour.
    EXPECT_GT(countColour(img, rowRect(box, 1, 59, 67), highlightText), 10); // delta
    EXPECT_EQ(countColour(img, rowRect(box, 1, 50, 58), text), 0);
    // Nothing below the last row.
    EXPECT_EQ(inkPixels(img, QRect(0, 2 * box.rowHeight(), img.width(), box.rowHeight()), base), 0);

    // Low power turns the delta into the crossed delta: the picture changes.
    const QImage before = img.copy(rowRect(box, 1, 59, 67));
    list.markLowPower(true);
    EXPECT_NE(box.renderRows().copy(rowRect(box, 1, 59, 67)), before);
}

TEST(ConnectionListBox, thresholdIsShownOnlyWhereItMeansSomething) {
    struct Case {
        const char* row;
        const char* shown;
    };
    // A first field of 64 or 65 shows the threshold whatever the mark, 65 with (OS) added. With 0
    // it is shown only for the marks d and z in the seventh field, as a percentage for an analog
    // input and plain for P1.1; the marks - and f leave it blank. The last row has too few fields
    // and must give an empty text.
    const Case cases[] = {
        {"65\tP1.1\ta\t5\tA1.1\tc\t-\t600", "600(OS)"}, {"64\tP1.1\ta\t5\tA1.1\tc\t-\t600", "600"},
        {"0\tA1.1\ta\t5\tA1.1\tc\td\t5", "5%"},         {"0\tA1.1\ta\t5\tA1.1\tc\tz\t5", "5%"},
        {"0\tP1.1\ta\t5\tD1.1\t-\td\t7", "7"},          {"0\tA1.1\ta\t5\tA1.1\tc\t-\t255", ""},
        {"0\tD1.1\ta\t5\tD1.1\tc\tf\t255", ""},         {"0\tD1.1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionListBox::thresholdText(QString::fromLatin1(c.row).split(QLatin1Char('\t')))
                      .toStdString(),
                  c.shown)
            << c.row;
}

TEST(ListBoxView, selectionFollowsTheListBothWays) {
    nc::ConnectionList list;
    for (int ch = 1; ch <= 3; ++ch)
        list.addConnection(olk::test::connection('d', 1, ch, 7, 'D', 1, ch, true, false));
    ConnectionListBox box(nullptr, num(Id::ConnectionListBox), list);
    box.resize(400, 200);
    // Counts picks only. Had the list's own changes been reported too, selecting a row from code
    // would look like a user's choice.
    QSignalSpy picked(&box, &ListBoxView::selectionPicked);

    list.select(0);
    EXPECT_EQ(box.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(box.selectionModel()->selectedRows().first().row(), 0);
    EXPECT_EQ(picked.count(), 0); // a change made through the list is no pick

    // Selecting through the view stands for a user's click: the list follows and one pick is
    // reported.
    box.selectionModel()->select(box.model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(picked.count(), 1);

    list.removeSelected(); // the last row went: the new last row is selected, in the view too
    EXPECT_EQ(box.model()->rowCount(), 2);
    EXPECT_EQ(box.selectionModel()->selectedRows().first().row(), 1);
}

TEST(RoutingListBox, metricColumnAppearsWithAMetricAndIconsPaint) {
    nc::RoutingList list;
    RoutingListBox box(nullptr, num(Id::PrimaryRoutingList), list);
    box.resize(400, 200);
    nc::RouteEntry repeater = 0;
    nc::makeRadioRoute(repeater, 20, 9);
    list.addRoute(repeater);
    // 0x14 is 20 and 0x19 is 25, the two ends of the destination range.
    list.addRoute(0x00141900u); // 20..25 direct
    // With no row selected, both rows paint in the normal text and base colours that the counts
    // below compare with.
    list.clearSelection();
    EXPECT_EQ(box.columnRect(RoutingListBox::MetricColumn).width(), 0);
    // A copy, kept because the column gets narrower once the metric column appears.
    const QRect routingWithout = box.columnRect(RoutingListBox::RoutingColumn);

    const QImage img = box.renderRows();
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    const QRgb text = box.palette().color(QPalette::Text).rgb();
    // Covers only the first 24 pixels of the column in row 0, where the glyph stands.
    const QRect routing0(routingWithout.left(), 0, 24, box.rowHeight());
    EXPECT_GT(countColour(img, routing0, text), 10);             // the repeater glyph
    EXPECT_GT(inkPixels(img, rowRect(box, 1, 0, 45), base), 20); // 20 .. 25

    list.addRoute(0x03050500u); // destination 5, direct, metric 2
    EXPECT_GT(box.columnRect(RoutingListBox::MetricColumn).width(), 0);
    EXPECT_LT(box.columnRect(RoutingListBox::RoutingColumn).width(), routingWithout.width());
    const QRect metric = box.columnRect(RoutingListBox::MetricColumn);
    const QImage withMetric = box.renderRows();
    EXPECT_GT(inkPixels(withMetric,
                        QRect(metric.left(), 2 * box.rowHeight(), metric.width(), box.rowHeight()), base),
              5);
    // The column is there for the whole table now, but a route without a metric must leave its
    // cell blank.
    EXPECT_EQ(inkPixels(withMetric, QRect(metric.left(), 0, metric.width(), box.rowHeight()), base), 0);
}

TEST(AlertListBox, valuesShowTwoDecimalsForUnitsWithThem) {
    struct Case {
        const char* stored;
        const char* unit;
        const char* shown;
    };
    // Values in mA, V and % are stored in hundredths: 150 reads 1.50, and 5 is padded to 0.05.
    // Without a unit or with /4096 the number stays as stored, and an empty value stays empty
    // instead of becoming 0.00.
    const Case cases[] = {{"150", "mA", "1.50"}, {"5", "V", "0.05"}, {"1250", "%", "12.50"},
                          {"0", "mA", "0.00"},   {"150", "", "150"}, {"4095", "/4096", "4095"},
                          {"", "mA", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(
            AlertListBox::valueText(QString::fromLatin1(c.stored), QString::fromLatin1(c.unit)).toStdString(),
            c.shown)
            << c.stored << " " << c.unit;
}

TEST(AlertListBox, rowsPaintAndTheSelectedRowIsFramed) {
    nc::AlertList list;
    nc::AlertEntry a;
    nc::setAlertPoint(a, 'a', 1, 2);
    nc::setAnalogCondition(a, 'Q', 1250, 1200, 1);
    nc::setAlertPages(a, 3, 4);
    nc::AlertEntry d;
    nc::setAlertPoint(d, 'D', 2, 1);
    nc::setDigitalCondition(d, 1);
    nc::setAlertPages(d, 1, 1);
    // Stops the test if an alert is refused, since the pixel checks count on the analog alert in
    // row 0 and the digital one in row 1.
    ASSERT_GE(list.addAlert(a), 0);
    ASSERT_GE(list.addAlert(d), 0);
    AlertListBox box(nullptr, num(Id::AlertListBox), list);
    box.resize(500, 120);
    list.clearSelection();
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    const QImage plain = box.renderRows();
    for (int row = 0; row < 2; ++row) {
        EXPECT_GT(inkPixels(plain, rowRect(box, row, 0, 20), base), 20) << row;   // point icon and letter
        EXPECT_GT(inkPixels(plain, rowRect(box, row, 24, 50), base), 20) << row;  // condition
        EXPECT_GT(inkPixels(plain, rowRect(box, row, 70, 100), base), 10) << row; // pages
    }
    EXPECT_GT(inkPixels(plain, rowRect(box, 0, 52, 70), base), 10); // hysteresis of the analog alert
    EXPECT_EQ(inkPixels(plain, rowRect(box, 1, 52, 70), base), 0);  // none for the digital one
    // The point icon is drawn in its own colours: not only black and white.
    const QRect icon = rowRect(box, 0, 0, 4);
    // Taking the black pixels from the ink leaves those that are neither black nor background.
    EXPECT_GT(inkPixels(plain, icon, base) - countColour(plain, icon, qRgb(0, 0, 0)), 5);

    list.select(1);
    const QImage selected = box.renderRows();
    const QRect frameRow = rowRect(box, 1);
    const QRgb highlightText = box.palette().color(QPalette::HighlightedText).rgb();
    // Looks at a strip one pixel high along the row's top edge; more than half of it in the
    // highlighted text colour means a line, not parts of letters.
    EXPECT_GT(
        countColour(selected, QRect(frameRow.left(), frameRow.top(), frameRow.width(), 1), highlightText),
        frameRow.width() / 2);
}

TEST(DUCListBox, intervalTexts) {
    struct Case {
        int minutes;
        const char* shown;
    };
    // Minutes after an hour take two digits, so 61 is 1h01. Whole hours drop them, and anything
    // below 60 is given in mn.
    for (const Case c :
         {Case{90, "1h30"}, Case{120, "2h"}, Case{45, "45mn"}, Case{61, "1h01"}, Case{1, "1mn"}})
        EXPECT_EQ(DUCListBox::intervalText(c.minutes).toStdString(), c.shown) << c.minutes;
}

TEST(DUCListBox, secondaryRowsAreIndentedAndIconsPaint) {
    nc::DialupList list;
    // Both calls answer 1, so the result is not a row index. The primary goes in first, which puts
    // the secondary below it in row 1.
    ASSERT_EQ(list.addDialup(olk::test::dialup(3, 1)), 1);
    nc::DialupConnection secondary;
    nc::makeDialup(secondary, 'd', 1, 2, 0, 5, 'D', 1, 2);
    nc::setDialSecondary(secondary);
    ASSERT_EQ(list.addDialup(secondary), 1);
    DUCListBox box(nullptr, num(Id::DialupListBox), list);
    box.resize(600, 120);
    list.clearSelection();
    const QImage img = box.renderRows();
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    const QRgb text = box.palette().color(QPalette::Text).rgb();
    const int primaryStart = firstInkX(img, rowRect(box, 0), base);
    const int secondaryStart = firstInkX(img, rowRect(box, 1), base);
    // A result of -1 would mean a blank row and make the difference below meaningless.
    ASSERT_GE(primaryStart, 0);
    EXPECT_GE(primaryStart, 2) << "the first icon keeps clear of the list's border";
    // The indent is 5 percent of the 600 pixels, which is 30; two pixels less are accepted, so 28
    // is enough.
    EXPECT_GE(secondaryStart - primaryStart, 600 * 5 / 100 - 2);
    // The primary row shows the telephone and the clock; the secondary row neither.
    EXPECT_GT(countColour(img, rowRect(box, 0, 53, 68), text), 10);
    EXPECT_GT(countColour(img, rowRect(box, 0, 68, 88), text), 10);
    EXPECT_EQ(inkPixels(img, rowRect(box, 1, 58, 100), base), 0);
}
