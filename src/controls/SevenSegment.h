#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace olk::controls {

/// A short text (digits, a few letters, decimal points) drawn as seven-segment characters scaled
/// to the control's height and right-aligned. A change of text overdraws the cells instead of
/// erasing them, so frequent updates do not flicker. UI thread only.
class SevenSegment : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxText = 100;
    static constexpr int kCellWidthUnits = 12;
    static constexpr int kCellHeightUnits = 20;

    SevenSegment(QWidget* parent, int controlId);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    /// Repaints everything in the new colour.
    void setForeground(const QColor& colour);
    QColor foreground() const { return foreground_; }
    QColor background() const { return background_; }
    /// Character cells that fit the control.
    int digitCount() const;
    int unit() const;
    int originY() const;

    /// Segment bits of a character: bit 0 top .. bit 6 middle; bit 7 is the decimal point.
    static unsigned pattern(QChar c);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    /// Recomputes the cells when the size changed since the last layout (a hidden control gets
    /// no resize event until it is shown).
    void layoutCells() const;
    void render();
    void drawCell(QPainter& p, int right, unsigned bits);

    QString text_;
    QColor foreground_{255, 255, 255};
    QColor background_{0, 0, 0};
    mutable QSize laidOut_{-1, -1};
    mutable int unit_ = 0;
    mutable int originX_ = 0;
    mutable int originY_ = 0;
    mutable int digitCount_ = 0;
    // Cells the last paint lit: a shorter text blanks up to there.
    mutable int litCells_ = 0;
    mutable bool erase_ = true;
    bool dirty_ = true;
    // What is on the screen; kept between paints so that a new text only overdraws it.
    mutable QImage canvas_;
};

} // namespace olk::controls
