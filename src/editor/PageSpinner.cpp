/*
 * Builds two arrow buttons and turns a click on either into one stepped() signal carrying the
 * direction; no page number is kept here, so the receiver has to know the current page.
 */
#include "editor/PageSpinner.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "controls/ControlTag.h"

namespace olk::editor {

PageSpinner::PageSpinner(QWidget* parent, int controlId) : QWidget(parent) {
    controls::setControlId(this, controlId);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* previous = new QToolButton(this);
    previous->setArrowType(Qt::LeftArrow);
    previous->setObjectName(QStringLiteral("previous"));
    // With auto-repeat a held arrow keeps emitting clicked, and so stepped(), until it is
    // released.
    previous->setAutoRepeat(true);
    auto* next = new QToolButton(this);
    next->setArrowType(Qt::RightArrow);
    next->setObjectName(QStringLiteral("next"));
    next->setAutoRepeat(true);
    layout->addWidget(previous);
    layout->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    connect(next, &QToolButton::clicked, this, [this] { emit stepped(1); });
}

} // namespace olk::editor
