#pragma once

#include <QString>
#include <QWidget>

namespace olk::controls {

/// A horizontal bar filled from the left up to the value: red below the low threshold, yellow
/// up to the high threshold, green above; the value is written at the end of the fill. UI thread
/// only.
class MultiGauge : public QWidget {
    Q_OBJECT

  public:
    /// `maximum` must be above `minimum`, the thresholds between them in order.
    MultiGauge(QWidget* parent, int controlId, int minimum, int maximum, int lowThreshold, int highThreshold);

    void setValue(int value);
    /// The bar empties and shows no text.
    void clearValue();

    int value() const { return value_; }
    bool valid() const { return valid_; }
    /// The text written at the end of the fill, empty when none is shown.
    QString valueText() const;
    /// The value as a screen reader reads it, also where the gauge draws no number ("" for none).
    QString valueForReader() const;
    /// Where the fill ends, in pixels from the left, for the current width.
    int fillEnd() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int minimum_;
    int maximum_;
    int low_;
    int high_;
    int value_;
    bool valid_ = false;
    bool showValueText_ = true;
};

} // namespace olk::controls
