// The explanatory panel: shown only on the Network page about half a second after its text was set, link
// slots and buttons, the text's layout into wrapped lines and link segments.
#include <QFontMetrics>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "nodeconf/PanelControlId.h"

#include "editor/NodePanelDialog.h"
#include "editor/WizardWindow.h"

using Id = olk::nodeconf::PanelControlId;
using olk::editor::WizardWindow;
using olk::nodeconf::controlNumber;

namespace {

// Counts the buttons that would be on screen if the panel itself were. isVisibleTo ignores whether
// w has been shown, so a test can count them without opening a window.
int visibleButtons(const WizardWindow& w) {
    int n = 0;
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        n += b->isVisibleTo(&w) ? 1 : 0;
    return n;
}

} // namespace

// Drives the delay by calling countDown directly, so no timer or event loop is needed. It then
// checks that the page's hiding and the text's own delay work independently: the panel shows only
// when both allow it.
TEST(WizardWindow, textShowsAfterTenTicksOnlyWhileThePageAllows) {
    WizardWindow w(nullptr);
    w.resize(300, 300);
    w.setHiddenByPage(false);
    w.setText(QStringLiteral("Zero Alarm Delay is not recommended."));
    // Starting at 1 gives one call fewer than kShowDelayTicks, so the panel must still be waiting
    // after each of them; the single call after the loop is the one that makes it appear.
    for (int tick = 1; tick < WizardWindow::kShowDelayTicks; ++tick) {
        w.countDown();
        EXPECT_FALSE(w.wantsToShow()) << tick;
    }
    w.countDown();
    EXPECT_TRUE(w.wantsToShow());
    EXPECT_FALSE(w.isHidden());
    w.countDown(); // the delay stays at zero
    EXPECT_EQ(w.delay(), 0);

    w.setHiddenByPage(true);
    EXPECT_TRUE(w.isHidden());
    // Leaving and re-entering the page does not restart the delay: the panel is back without
    // another countDown.
    w.setHiddenByPage(false);
    EXPECT_FALSE(w.isHidden());
    w.setText(QString()); // cleared: gone at once, no delay running
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.delay(), WizardWindow::kNoDelay);

    // A text above the limit is cut to kMaxText characters, not refused.
    w.setText(QString(3000, QLatin1Char('x')));
    EXPECT_EQ(w.text().size(), WizardWindow::kMaxText);
}

// Follows two links from addLink through painting to the linkPressed signal, then fills the
// remaining slots and clears them all with a new text.
TEST(WizardWindow, linksFillFourSlotsAndButtonsPostTheirCommands) {
    WizardWindow w(nullptr);
    w.resize(320, 300);
    w.setHiddenByPage(false);
    w.setText(
        QStringLiteral("The Alarm Delay must be a whole number of minutes.\n\nTo increase the Alarm Delay to "
                       "the next whole minute, press here@\nTo reduce the Alarm Delay to the next whole "
                       "minute down, press here@"));
    // The links belong to the @ marks in order: the first one added serves the first mark. They
    // are added after setText because setting a text empties the slots.
    w.addLink(controlNumber(Id::RoundUpAlarmDelayButton));
    w.addLink(controlNumber(Id::RoundDownAlarmDelayButton));
    for (int i = 0; i < WizardWindow::kShowDelayTicks; ++i)
        w.countDown();
    w.grab(); // paints, which places the buttons
    EXPECT_EQ(visibleButtons(w), 2);
    // The button stands at the end of its line, 14 pixels back from the wrap width, inside the panel.
    auto* link1 = w.findChild<QPushButton*>(QStringLiteral("link1"));
    // The wrap width is 28/32 of the panel's width: 320 * 28 / 32 = 280, so the button's left edge
    // is at 10 + 280 - 14 = 276.
    EXPECT_EQ(link1->geometry().left(), 10 + 320 * 28 / 32 - 14);
    w.resize(200, 400);
    // Resizing alone is not relied on to move the button; the new place is read after another
    // paint. Here it is 10 + 175 - 14 = 171.
    w.grab();
    EXPECT_EQ(link1->geometry().left(), 10 + 200 * 28 / 32 - 14);
    EXPECT_TRUE(w.rect().contains(link1->geometry())) << link1->geometry().right();
    QSignalSpy pressed(&w, &WizardWindow::linkPressed);
    w.findChild<QPushButton*>(QStringLiteral("link2"))->click();
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), controlNumber(Id::RoundDownAlarmDelayButton));

    for (const int id : {1, 2, 3})
        w.addLink(id); // two more fit, the fifth is ignored
    // Slots are numbered from 1. The two round buttons hold slots 1 and 2, so the ids 1 and 2 land
    // in slots 3 and 4 and the id 3 is dropped.
    EXPECT_EQ(w.link(3), 1);
    EXPECT_EQ(w.link(4), 2);
    w.setText(QStringLiteral("No links here"));
    EXPECT_EQ(w.link(1), WizardWindow::kNoLink);
    w.grab();
    EXPECT_EQ(visibleButtons(w), 0);
}

// Checks the static layout function by itself, with the panel's own font, so the measured widths
// agree with what is painted. At width 240 the wrap width is 210.
TEST(WizardWindow, layoutWrapsWordsAndLeavesRoomForTheButton) {
    const QFontMetrics fm(WizardWindow::panelFont());
    const int width = 240;
    const int wrap = width * 28 / 32;
    const QString text =
        QStringLiteral("first line\n\nFor the given Transmit Interval, the Maximum Retries must be no "
                       "greater than 3.\n\nTo reduce the Maximum Retries to this maximum, press here@");
    const auto lines = WizardWindow::layout(text, fm, width);
    // Unwrapped, the text has five segments, three with words and two empty, so six lines or more
    // prove that at least one segment was wrapped.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, QStringLiteral("first line"));
    EXPECT_TRUE(lines[1].text.isEmpty()); // the empty segment between two line feeds
    int links = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(fm.horizontalAdvance(lines[i].text), wrap) << lines[i].text.toStdString();
        if (i > 0) {
            // An empty line takes a full font height too, which keeps the gap between paragraphs.
            EXPECT_EQ(lines[i].top - lines[i - 1].top, fm.height());
        }
        EXPECT_FALSE(lines[i].text.contains(QLatin1Char('@')) || lines[i].text.contains(QLatin1Char('\n')));
        links += lines[i].endsLink ? 1 : 0;
    }
    EXPECT_EQ(links, 1);
    EXPECT_TRUE(lines.back().endsLink);
    // The line that ends in a link must stop 24 pixels before the wrap width, here at 186 instead
    // of 210, or its text would run under the button.
    EXPECT_LE(fm.horizontalAdvance(lines.back().text), wrap - 24);
    EXPECT_EQ(lines[0].top, 10);
}

// Checks the wiring inside the dialog: its tick drives the panel's delay, and its page changes
// drive setHiddenByPage.
TEST(WizardWindow, dialogHidesItOffTheNetworkPageAndTicksIt) {
    olk::editor::NodePanelDialog d;
    WizardWindow* w = d.wizardWindow();
    ASSERT_NE(w, nullptr);
    // The panel takes the exact place of the HelpText control.
    EXPECT_EQ(w->geometry(), d.control(controlNumber(Id::HelpText))->geometry());
    EXPECT_FALSE(w->hiddenByPage());
    w->setText(QStringLiteral("note"));
    for (int i = 0; i < WizardWindow::kShowDelayTicks; ++i)
        d.tick();
    EXPECT_TRUE(w->isVisibleTo(&d));
    d.showPage(olk::editor::kConnectionsPage);
    EXPECT_FALSE(w->isVisibleTo(&d));
    d.showPage(olk::editor::kNetworkPage);
    EXPECT_TRUE(w->isVisibleTo(&d));
}
