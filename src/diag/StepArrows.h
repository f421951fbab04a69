#pragma once

#include <QWidget>

namespace olk::diag {

/// A pair of up-down arrows that reports each click as a position change: -1 for the up arrow,
/// +1 for the down arrow (the range of the original control runs downwards). UI thread only.
class StepArrows : public QWidget {
    Q_OBJECT

  public:
    StepArrows(QWidget* parent, int controlId);

  signals:
    void positionChanged(int delta);
};

} // namespace olk::diag
