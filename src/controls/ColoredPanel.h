#pragma once

#include <QColor>
#include <QWidget>

namespace olk::controls {

/// A lamp: its own colour in state 1, the button-face colour in state 0 or -1. UI thread only.
class ColoredPanel : public QWidget {
    Q_OBJECT

  public:
    ColoredPanel(QWidget* parent, int controlId, const QColor& colour);

    /// Any value but 0 and 1 becomes -1; repaints only when the state changes.
    void setState(int state);
    int state() const { return state_; }
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    int state_ = -1;
};

} // namespace olk::controls
