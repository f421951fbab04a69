/*
 * Stacks two small tool buttons without a gap and turns their clicks into one signed signal, so
 * the owner needs a single connection.
 */
#include "diag/StepArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "controls/ControlTag.h"

namespace olk::diag {

StepArrows::StepArrows(QWidget* parent, int controlId) : QWidget(parent) {
    controls::setControlId(this, controlId);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const int delta : {-1, 1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(delta < 0 ? QStringLiteral("up") : QStringLiteral("down"));
        // Holding an arrow down repeats clicked, so positionChanged is emitted again and again
        // until release.
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(18, 12);
        column->addWidget(arrow);
        connect(arrow, &QToolButton::clicked, this, [this, delta] { emit positionChanged(delta); });
    }
}

} // namespace olk::diag
