// StatusIcon, ColoredPanel, StatusText and drawGlyphIcon: sizes, states, repainting, wrapping and pixel
// mixing.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "controls/ColoredPanel.h"
#include "controls/DrawGlyphIcon.h"
#include "controls/StatusIcon.h"
#include "controls/StatusText.h"

using namespace olk::controls;

namespace {

// Tests the small status controls by drawing them off screen and reading the pixels back, and
// checks their layout arithmetic directly. The event filter counts paint events, which shows
// whether a call caused a repaint even when the picture would look the same. The colour check
// works on a rectangle of a grabbed image, so a test can look at an icon's square and its margins
// apart. The glyph drawing test paints into its own images and compares single pixels with the
// expected mix.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    // Returning false passes the event on, so the watched control still paints normally while it
    // is being counted.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// QRect's bottom() and right() are the last row and column inside it, hence the <= in both loops.
// Alpha is masked off on both sides, and an empty rectangle gives true.
bool onlyColour(const QImage& img, const QRect& r, QRgb colour) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) return false;
    return true;
}

} // namespace

TEST(StatusIcon, iconSize_isLargestStandardSizeThatFits) {
    struct Case {
        QSize client;
        QRect expected;
    };
    // The sizes are centred in the client area: 30 gives 24 at (30 - 24) / 2 = 3. Below 8 the icon
    // stays at 8 and may start outside, as 6 gives (6 - 8) / 2 = -1. For width 7 the division
    // truncates towards zero, so x is 0.
    const Case cases[] = {
        {{30, 30}, {3, 3, 24, 24}}, {{6, 6}, {-1, -1, 8, 8}},     {{64, 100}, {0, 18, 64, 64}},
        {{47, 47}, {3, 3, 40, 40}}, {{200, 20}, {92, 2, 16, 16}}, {{7, 50}, {0, 21, 8, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusIcon::iconRectFor(c.client), c.expected)
            << c.client.width() << "x" << c.client.height();
}

TEST(StatusIcon, states_showIconOrButtonFaceOnly) {
    StatusIcon icon(nullptr, 18001, 12008, 12018);
    icon.resize(30, 30);
    const QRgb face = icon.palette().color(QPalette::Button).rgb();
    EXPECT_EQ(icon.state(), -1);
    EXPECT_TRUE(onlyColour(icon.grab().toImage(), QRect(0, 0, 30, 30), face));

    icon.setState(0);
    QImage shown = icon.grab().toImage();
    EXPECT_FALSE(onlyColour(shown, QRect(3, 3, 24, 24), face));
    EXPECT_TRUE(onlyColour(shown, QRect(0, 0, 30, 3), face)); // outside the centred 24x24 square
    EXPECT_TRUE(onlyColour(shown, QRect(27, 0, 3, 30), face));

    icon.setState(1);
    EXPECT_NE(icon.grab().toImage(), shown); // the second icon is another picture

    // With two icons only 0 and 1 are states that show something; 5 must become -1 and take the
    // old picture away.
    icon.setState(5);
    EXPECT_EQ(icon.state(), -1);
    EXPECT_TRUE(onlyColour(icon.grab().toImage(), QRect(0, 0, 30, 30), face));
}

TEST(StatusIcon, setStateWithCurrentState_doesNotRepaint) {
    // Both states use the same icon, so pixels could not tell a repaint from none; the paint count
    // can.
    StatusIcon icon(nullptr, 26004, 12005, 12005);
    icon.resize(24, 24);
    icon.show();
    icon.setState(0);
    // The paints caused by show() and the first setState must be handled before the counter is
    // installed, or they would be counted as repaints by the next call.
    QApplication::processEvents();
    PaintCounter counter;
    icon.installEventFilter(&counter);
    icon.setState(0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    icon.setState(1);
    QApplication::processEvents();
    // At least one paint is asked for, since the window system may add further ones.
    EXPECT_GE(counter.paints, 1);
}

TEST(ColoredPanel, lampColourOnlyInStateOne) {
    ColoredPanel lamp(nullptr, 3240, QColor(255, 0, 0));
    lamp.resize(10, 10);
    const QRgb face = lamp.palette().color(QPalette::Button).rgb();
    EXPECT_TRUE(onlyColour(lamp.grab().toImage(), lamp.rect(), face));
    lamp.setState(1);
    EXPECT_TRUE(onlyColour(lamp.grab().toImage(), lamp.rect(), qRgb(255, 0, 0)));
    lamp.setState(0);
    EXPECT_TRUE(onlyColour(lamp.grab().toImage(), lamp.rect(), face));
    // The lamp is lit first, so that the grab below proves an unknown state puts it out.
    lamp.setState(1);
    lamp.setState(-7);
    EXPECT_EQ(lamp.state(), -1);
    EXPECT_TRUE(onlyColour(lamp.grab().toImage(), lamp.rect(), face));
}

TEST(StatusText, layout_measuresLinesAsWrapped) {
    const QFont font;
    const QFontMetrics fm(font);
    const int line = fm.height() + fm.leading();
    // The width holds three words with two pixels to spare, so six words must wrap into two lines.
    const int wide = fm.horizontalAdvance(QStringLiteral("word word word")) + 2;
    struct Case {
        QString text;
        int width;
        int lines;
    };
    const Case cases[] = {
        {QString(), 100, 1},
        {QStringLiteral("short"), 1000, 1},
        {QStringLiteral("a\n\nb"), 1000, 3}, // an empty line between two line feeds
        {QStringLiteral("a\n"), 1000, 1},    // the line feed ends the last line
        {QStringLiteral("word word word word word word"), wide, 2},
        {QStringLiteral("Unbreakablewordwiderthanthecontrol"), 20, 1},
        // Once no blank is left to break at, the rest of the line stays whole.
        {QStringLiteral("x Unbreakablewordwiderthanthecontrol y"), 20, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusText::layoutText(c.text, fm, c.width, nullptr), c.lines * line)
            << c.text.toStdString();
}

TEST(StatusText, setText_shrinksToTextAndNeverGrows) {
    StatusText text(nullptr, 1002);
    // The start height of 300 leaves room to shrink to two lines. The six-line text afterwards
    // must stay at two, so the control's height depends on the shortest text it has held.
    text.resize(200, 300);
    const int line = text.fontMetrics().height() + text.fontMetrics().leading();
    text.setText(QStringLiteral("One\nTwo"));
    EXPECT_EQ(text.height(), 2 * line);
    EXPECT_EQ(text.width(), 200);
    text.setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(text.height(), 2 * line);
    // The 500 characters are cut to the limit as they are stored, so text() returns the shortened
    // string.
    text.setText(QString(500, QLatin1Char('x')));
    EXPECT_EQ(text.text().size(), StatusText::kMaxLength);
}

TEST(StatusText, longWord_isDrawnUnbrokenAndClipped) {
    StatusText text(nullptr, 1002);
    text.resize(60, 100);
    text.setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
    const QImage img = text.grab().toImage();
    const QRgb face = text.palette().color(QPalette::Button).rgb();
    // Ink reaches the right edge: the word was not wrapped and runs past it.
    EXPECT_FALSE(onlyColour(img, QRect(50, 0, 10, img.height()), face));
    // One line of height confirms that the long word was not broken over several lines.
    EXPECT_EQ(text.height(), text.fontMetrics().height() + text.fontMetrics().leading());
}

TEST(DrawGlyphIcon, blackBecomesTextColourWhiteLeavesDestination) {
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(Qt::white);
    // Each row of the icon reads black, black, white, grey, so one picture covers all three cases.
    for (int y = 0; y < 4; ++y) {
        icon.setPixel(0, y, qRgb(0, 0, 0));
        icon.setPixel(1, y, qRgb(0, 0, 0));
        icon.setPixel(3, y, qRgb(0x80, 0x80, 0x80));
    }
    QImage dest(8, 8, QImage::Format_RGB32);
    const QRgb blue = qRgb(0x20, 0x40, 0xC0);
    dest.fill(blue);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&dest);
        p.setPen(QColor(255, 0, 0));
        // The area covers columns and rows 2 to 4 of the destination, so icon column 0 lands on x
        // = 2 and the white column on x = 4.
        drawGlyphIcon(p, 2, 2, 3, 3, icon);
    }
    EXPECT_EQ(dest.pixel(2, 2) & 0xFFFFFF, 0xFF0000u); // black -> red
    EXPECT_EQ(dest.pixel(3, 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dest.pixel(4, 3) & 0xFFFFFF, blue & 0xFFFFFF); // white -> destination
    // The icon is cut at the area: its grey column 3 lies outside the 3-wide area.
    EXPECT_EQ(dest.pixel(5, 3) & 0xFFFFFF, blue & 0xFFFFFF);
    // Row 5 is just below the area and column 1 just left of it; neither may change.
    EXPECT_EQ(dest.pixel(2, 5) & 0xFFFFFF, blue & 0xFFFFFF);
    EXPECT_EQ(dest.pixel(1, 2) & 0xFFFFFF, blue & 0xFFFFFF);

    // A grey pixel mixes bitwise: ((NOT d) AND m) XOR (t OR m).
    QImage dest2(4, 4, QImage::Format_RGB32);
    dest2.fill(blue);
    {
        QPainter p(&dest2);
        p.setPen(QColor(255, 0, 0));
        drawGlyphIcon(p, 0, 0, 4, 4, icon);
    }
    const QRgb m = 0x808080, t = 0xFF0000;
    // With d = 0x2040C0 the first part is 0xDFBF3F & 0x808080 = 0x808000 and the second is
    // 0xFF8080, which gives 0x7F0080. The same formula yields t for a black pixel and d for a
    // white one.
    const QRgb expected = ((~blue & 0xFFFFFF) & m) ^ (t | m);
    EXPECT_EQ(dest2.pixel(3, 0) & 0xFFFFFF, expected);
}
