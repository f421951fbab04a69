#pragma once

#include <QString>
#include <QWidget>

class QFontMetrics;
class QPainter;

namespace olk::controls {

/// A word-wrapping message area that shrinks its height to its text and never grows.
/// UI thread only.
class StatusText : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxLength = 400;

    StatusText(QWidget* parent, int controlId);

    /// Keeps at most kMaxLength characters, shrinks to the text's height, repaints.
    void setText(const QString& text);
    const QString& text() const { return text_; }

    /// Lays the text out in the given width (drawing when painter is set) and returns the height
    /// it needs. An empty text needs one line; a word wider than the width stays unbroken.
    static int layoutText(const QString& text, const QFontMetrics& metrics, int width, QPainter* painter);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

} // namespace olk::controls
