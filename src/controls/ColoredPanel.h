#pragma once

#include <QColor>
#include <QWidget>

namespace olk::controls {

/// A lamp: its own colour in state 1, the button-face colour in state 0 or -1. UI thread only.
class ColoredPanel : public QWidget {
    Q_OBJECT

  public:
    ColoredPanel(QWidget* parent, int controlId, const QColor& colour);

    /// The lamp's states.
    static constexpr int kUnset = -1;
    static constexpr int kOff = 0;
    static constexpr int kOn = 1;

    /// Any value but kOff and kOn becomes kUnset; repaints only when the state changes.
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
