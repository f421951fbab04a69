#pragma once

#include <QWidget>

#include "diagcore/SignalHistory.h"

namespace olk::diag {

/// A small plot of the signal strength history beside the radio test's gauge: the readings of the
/// last minutes as a line over the gauge's range, on the gauge's red, yellow and green bands,
/// newest at the right. UI thread only.
class SignalHistoryPlot : public QWidget {
    Q_OBJECT

  public:
    /// The vertical range and the bands are the gauge's (dBm).
    SignalHistoryPlot(QWidget* parent, int minimum, int maximum, int low, int high);

    void add(double seconds, int dbm);
    void addGap(double seconds);
    void clear();
    const diagcore::SignalHistory& history() const { return history_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int minimum_;
    int maximum_;
    int low_;
    int high_;
    diagcore::SignalHistory history_;
};

} // namespace olk::diag
