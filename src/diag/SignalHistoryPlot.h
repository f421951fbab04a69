#pragma once

#include <QWidget>

#include "diagcore/SignalHistory.h"

namespace olk::diag {

/// A plot of the signal strength history of the radio test: the readings of the last minutes as a
/// line over the gauge's range, on the gauge's red, yellow and green bands, newest at the right.
/// Small beside the gauge; with axes (the view's large chart) it has a time axis in minutes and the
/// bands' limits labelled in dBm, and always spans the whole history. UI thread only.
class SignalHistoryPlot : public QWidget {
    Q_OBJECT

  public:
    /// The vertical range and the bands are the gauge's (dBm).
    SignalHistoryPlot(QWidget* parent, int minimum, int maximum, int low, int high);

    void add(double seconds, int dbm);
    void addGap(double seconds);
    void clear();
    /// Labels the bands in dBm and the time in minutes, over the full span of the history.
    void setAxes(bool axes);
    bool axes() const { return axes_; }
    /// The area the readings are drawn in (inside the axes' labels).
    QRectF plotArea() const;
    const diagcore::SignalHistory& history() const { return history_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int minimum_;
    int maximum_;
    int low_;
    int high_;
    bool axes_ = false;
    diagcore::SignalHistory history_;
};

} // namespace olk::diag
