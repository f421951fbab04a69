/*
 * Shows a word-wrapped text in a coloured panel and places link buttons where its segments end in
 * '@'. Setting a text clears the links and starts a countdown, so the links are added after the
 * text; timer ticks then run the countdown, and the panel appears once it reaches zero and the
 * page does not hide it. Painting lays the text out again and positions the buttons. The nth '@',
 * the nth link slot and the nth button belong together.
 */
#include "editor/WizardWindow.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

namespace olk::editor {

namespace {
constexpr int kMargin = 10;
constexpr int kLinkRoom = 24;
constexpr int kButtonInset = 14;
constexpr int kFontPixels = 16;
const QColor kPanelColour(113, 230, 247);

// Words of a segment: maximal runs of non-blank characters.
QStringList words(const QString& segment) {
    return segment.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

WizardWindow::WizardWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("Wizard"));
    setObjectName(QStringLiteral("Wizard"));
    for (int k = 0; k < kLinkSlots; ++k) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("link%1").arg(k + 1));
        b->setAutoDefault(false);
        b->hide();
        // The slot is read at the click, not now, so a button sends the command of the current
        // text; an empty slot sends nothing.
        connect(b, &QPushButton::clicked, this, [this, k] {
            if (links_[static_cast<std::size_t>(k)] != kNoLink)
                emit linkPressed(links_[static_cast<std::size_t>(k)]);
        });
        buttons_[static_cast<std::size_t>(k)] = b;
    }
    applyVisibility();
}

QFont WizardWindow::panelFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kFontPixels);
    f.setWeight(QFont::Normal);
    return f;
}

void WizardWindow::setText(const QString& text) {
    links_.fill(kNoLink);
    text_ = text.left(kMaxText);
    // An empty text gets -1, which the countdown never changes, so the panel stays hidden. Any
    // other text starts at 10 and shows after ten ticks.
    delay_ = text_.isEmpty() ? kNoDelay : kShowDelayTicks;
    // A screen reader reads the panel's text, and each link by the sentence that ends in it.
    setAccessibleName(tr("Wizard"));
    setAccessibleDescription(QString(text_).replace(QLatin1Char('@'), QLatin1Char(' ')).simplified());
    const QStringList segments = text_.split(QLatin1Char('@'));
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        const auto segment = static_cast<qsizetype>(k);
        // Only a segment followed by another one ended in '@'. "Set A@ or B@" splits into three,
        // and the first two name buttons.
        const QString sentence = segment + 1 < segments.size()
                                     ? segments.at(segment).section(QLatin1Char('\n'), -1).simplified()
                                     : QString();
        buttons_[k]->setAccessibleName(sentence.isEmpty() ? tr("Correct the field") : sentence);
    }
    applyVisibility();
    update();
}

void WizardWindow::addLink(int commandId) {
    for (int& slot : links_) {
        if (slot == kNoLink) {
            slot = commandId;
            return;
        }
    }
}

void WizardWindow::setHiddenByPage(bool hidden) {
    hiddenByPage_ = hidden;
    applyVisibility();
}

void WizardWindow::countDown() {
    if (delay_ > 0) --delay_;
    applyVisibility();
}

// The delay must be exactly 0: a positive value is still counting and -1 means no text was set.
bool WizardWindow::wantsToShow() const {
    return delay_ == 0 && !hiddenByPage_ && !text_.isEmpty();
}

void WizardWindow::applyVisibility() {
    setVisible(wantsToShow());
}

std::vector<WizardWindow::Line> WizardWindow::layout(const QString& text, const QFontMetrics& metrics,
                                                     int width) {
    // The text column takes 28/32 of the width: 280 of 320 pixels.
    const int wrap = width * 28 / 32;
    const int lineHeight = metrics.height();
    std::vector<Line> lines;
    int y = kMargin;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('@'))
            ++end;
        if (end == text.size() && pos == end && !lines.empty()) break; // nothing after the last separator
        const bool link = end < text.size() && text.at(end) == QLatin1Char('@');
        const QStringList segmentWords = words(text.mid(pos, end - pos));
        std::vector<QString> segmentLines;
        QString current;
        for (const QString& word : segmentWords) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // A word wider than the column still gets a line of its own, because a line breaks
            // only when it already holds something.
            if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > wrap) {
                segmentLines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
        }
        // Pushed even when empty, so a blank line keeps its height and back() below has a line to
        // read.
        segmentLines.push_back(current);
        // The last line of a link segment leaves room for its button.
        if (link) {
            // At width 320 the last line may be 256 pixels wide; if it is wider, its last word
            // moves to a new line beside the button. A single word stays, however wide.
            while (metrics.horizontalAdvance(segmentLines.back()) > wrap - kLinkRoom &&
                   segmentLines.back().contains(QLatin1Char(' '))) {
                QString& last = segmentLines.back();
                const qsizetype cut = last.lastIndexOf(QLatin1Char(' '));
                const QString moved = last.mid(cut + 1);
                last.truncate(cut);
                // The reference to the old last line is not used after this, as push_back may move
                // the elements.
                segmentLines.push_back(moved);
            }
        }
        for (std::size_t i = 0; i < segmentLines.size(); ++i) {
            lines.push_back({segmentLines[i], y, link && i + 1 == segmentLines.size()});
            y += lineHeight;
        }
        if (end >= text.size()) break;
        pos = end + 1;
    }
    return lines;
}

void WizardWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kPanelColour);
    p.setFont(panelFont());
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(Qt::black);
    const QFontMetrics fm(panelFont());
    const int wrap = width() * 28 / 32;
    std::size_t button = 0;
    for (const Line& line : layout(text_, fm, width())) {
        // drawText takes the baseline, hence the ascent added to the line's top.
        p.drawText(kMargin, line.top + fm.ascent(), line.text);
        if (line.endsLink && button < buttons_.size()) {
            // At width 320 the button starts at 10 + 280 - 14 = 276, which leaves at most 44
            // pixels.
            const int left = kMargin + wrap - kButtonInset;
            // In a narrow panel the button ends at the panel's edge rather than being cut off by it.
            const int buttonWidth = std::max(1, std::min(2 * fm.height(), width() - left));
            buttons_[button]->setGeometry(left, line.top, buttonWidth, fm.height());
            buttons_[button]->show();
            ++button;
        }
    }
    for (; button < buttons_.size(); ++button)
        buttons_[button]->hide();
}

} // namespace olk::editor
