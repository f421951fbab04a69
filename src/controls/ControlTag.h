#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

namespace olk::controls {

/// Dialog controls are addressed by their numeric id; the id is kept on the widget so that the
/// dialog, its owner and the tests find a control the same way.
inline void setControlId(QWidget* widget, int id) {
    widget->setProperty("controlId", id);
    widget->setObjectName(QStringLiteral("ctl%1").arg(id));
}

inline int controlIdOf(const QWidget* widget) {
    const QVariant v = widget->property("controlId");
    return v.isValid() ? v.toInt() : 0;
}

} // namespace olk::controls
