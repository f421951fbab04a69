/*
 * Draws the text and icons of list rows and, on request, records the same pieces as words. The
 * drawing functions first report their piece with its x position, then paint it; a file-wide
 * pointer leads those reports to the living RowReading, or nowhere. To get a row's spoken text, a
 * caller creates a RowReading, paints the row as usual and then asks it for the text. The pointer
 * and the image caches are shared without locking, so all of this belongs to one thread.
 */
#include "editor/RowDrawing.h"

#include <algorithm>
#include <map>

#include <QCoreApplication>
#include <QPainter>

#include "controls/DrawGlyphIcon.h"
#include "controls/IconLibrary.h"

namespace olk::editor::rowdraw {

namespace {

// Icons are loaded by name once, as the list boxes did with their resources.
const QImage& cached(const QString& name, bool glyph) {
    // Two maps, because the key is only the name and the same name could be asked for in both
    // forms. References into a std::map survive later insertions, so the returned image stays
    // valid. A null image is kept too, so a failed load is not tried again.
    static std::map<QString, QImage> glyphs;
    static std::map<QString, QImage> icons;
    auto& cache = glyph ? glyphs : icons;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache
                 .emplace(name, glyph ? controls::IconLibrary::glyph(name)
                                      : controls::IconLibrary::image(name, controls::kGlyphSize))
                 .first;
    return it->second;
}

// Not owned: RowReading's constructor sets it and its destructor clears it. Null means that
// nothing is being taken down.
RowReading* reading = nullptr;

// What each row icon says, for screen readers.
const std::map<QString, const char*>& iconWords() {
    // QT_TRANSLATE_NOOP only marks the words for translation; takeDownIcon translates them at each
    // use with the same "NodePanel" context, so the table can stay in English for the whole run.
    static const std::map<QString, const char*> words = {
        {QStringLiteral("CONNLBIconArrow"), QT_TRANSLATE_NOOP("NodePanel", "to node")},
        {QStringLiteral("CONNLBIconClock"), QT_TRANSLATE_NOOP("NodePanel", "on interval")},
        {QStringLiteral("CONNLBIconDelta"), QT_TRANSLATE_NOOP("NodePanel", "on state change")},
        {QStringLiteral("CONNLBIconDeltaX"),
         QT_TRANSLATE_NOOP("NodePanel", "on state change, not detected in low-power operation")},
        {QStringLiteral("RoutingRepeaterIcon"), QT_TRANSLATE_NOOP("NodePanel", "via repeater node")},
        {QStringLiteral("RoutingLeasedLineIcon"), QT_TRANSLATE_NOOP("NodePanel", "via the leased line")},
        {QStringLiteral("RoutingTelephoneIcon"), QT_TRANSLATE_NOOP("NodePanel", "via telephone number")},
        {QStringLiteral("AlertInputIcon"), QT_TRANSLATE_NOOP("NodePanel", "input")},
        {QStringLiteral("AlertOutputIcon"), QT_TRANSLATE_NOOP("NodePanel", "output")},
        {QStringLiteral("AlertChangesStateIcon"), QT_TRANSLATE_NOOP("NodePanel", "changes state")},
        {QStringLiteral("AlertChangesToIcon"), QT_TRANSLATE_NOOP("NodePanel", "to")},
        {QStringLiteral("AlertChangesByIcon"), QT_TRANSLATE_NOOP("NodePanel", "changes by")},
        {QStringLiteral("AlertIncreasesIcon"), QT_TRANSLATE_NOOP("NodePanel", "increases by")},
        {QStringLiteral("AlertDecreasesIcon"), QT_TRANSLATE_NOOP("NodePanel", "decreases by")},
        {QStringLiteral("AlertGoesBelowIcon"), QT_TRANSLATE_NOOP("NodePanel", "goes under")},
        {QStringLiteral("AlertGoesAboveIcon"), QT_TRANSLATE_NOOP("NodePanel", "goes over")},
        {QStringLiteral("AlertHysteresisIcon"), QT_TRANSLATE_NOOP("NodePanel", "reset at")},
        {QStringLiteral("DUCLBIconInput"), QT_TRANSLATE_NOOP("NodePanel", "input")},
        {QStringLiteral("DUCLBIconOutput"), QT_TRANSLATE_NOOP("NodePanel", "output")},
        {QStringLiteral("DUCLBIconArrow"), QT_TRANSLATE_NOOP("NodePanel", "to node")},
        {QStringLiteral("DUCLBIconLeasedLine"), QT_TRANSLATE_NOOP("NodePanel", "over the leased line")},
        {QStringLiteral("DUCLBIconTelephone"), QT_TRANSLATE_NOOP("NodePanel", "telephone number")},
        {QStringLiteral("DUCLBIconClock"), QT_TRANSLATE_NOOP("NodePanel", "every")},
        {QStringLiteral("DUCLBIconDelta"), QT_TRANSLATE_NOOP("NodePanel", "on change by")},
    };
    return words;
}

// An icon without an entry in the table is drawn but adds no word.
void takeDownIcon(int x, const QString& name) {
    if (!reading) return;
    const auto it = iconWords().find(name);
    if (it != iconWords().end()) reading->add(x, QCoreApplication::translate("NodePanel", it->second));
}

void takeDownText(int x, const QString& s) {
    if (reading) reading->add(x, s);
}

// drawText at a point expects the baseline, not the top. For a row at 20 with height 18 and a font
// of height 14 and ascent 11, that is 20 + 2 + 11 = 33.
int baseline(QPainter& painter, const QRect& row) {
    const QFontMetrics fm = painter.fontMetrics();
    return row.top() + (row.height() - fm.height()) / 2 + fm.ascent();
}

} // namespace

// The word is taken down before the image is looked up, so a missing image still gets read out. It
// then returns 0, and a caller that advances by the width leaves no gap.
int glyph(QPainter& painter, const QRect& row, int x, const QString& name) {
    takeDownIcon(x, name);
    const QImage& img = cached(name, true);
    if (img.isNull()) return 0;
    const int y = row.top() + (row.height() - img.height()) / 2;
    controls::drawGlyphIcon(painter, x, y, img.width(), img.height(), img);
    return img.width();
}

// Unlike glyph, this paints the image's own colours and ignores the pen.
int colourIcon(QPainter& painter, const QRect& row, int x, const QString& name) {
    takeDownIcon(x, name);
    const QImage& img = cached(name, false);
    if (img.isNull()) return 0;
    painter.drawImage(x, row.top() + (row.height() - img.height()) / 2, img);
    return img.width();
}

int text(QPainter& painter, const QRect& row, int x, const QString& s) {
    takeDownText(x, s);
    painter.drawText(x, baseline(painter, row), s);
    return painter.fontMetrics().horizontalAdvance(s);
}

// Takes down the text's left edge rather than its right end, because words are sorted by where
// they start: text 35 wide ending at 200 is noted at 165. The width comes from the painter's
// current font, so the font must be set beforehand.
void textRight(QPainter& painter, const QRect& row, int right, const QString& s) {
    takeDownText(right - painter.fontMetrics().horizontalAdvance(s), s);
    painter.drawText(right - painter.fontMetrics().horizontalAdvance(s), baseline(painter, row), s);
}

// Halving is integer division: text 35 wide around 100 starts at 100 - 17 = 83.
void textCentred(QPainter& painter, const QRect& row, int middle, const QString& s) {
    takeDownText(middle - painter.fontMetrics().horizontalAdvance(s) / 2, s);
    painter.drawText(middle - painter.fontMetrics().horizontalAdvance(s) / 2, baseline(painter, row), s);
}

RowReading::RowReading() {
    reading = this;
}

// Clears the pointer without restoring an earlier one, so readings must not be nested.
RowReading::~RowReading() {
    reading = nullptr;
}

// Blank pieces are dropped and the rest trimmed, so the joined text has no doubled spaces.
void RowReading::add(int x, const QString& word) {
    if (!word.trimmed().isEmpty()) words_.emplace_back(x, word.trimmed());
}

// Rows need not be drawn from left to right, so the words are sorted by x, on a copy because the
// method is const. Pieces at 200 "7", 4 "12" and 164 "via repeater node" read "12 via repeater
// node 7". The stable sort keeps drawing order for equal x.
QString RowReading::text() const {
    std::vector<std::pair<int, QString>> sorted = words_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList words;
    for (const auto& [x, word] : sorted)
        words << word;
    return words.join(QLatin1Char(' '));
}

} // namespace olk::editor::rowdraw
