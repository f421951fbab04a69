#pragma once

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace olk::test {

/// Every control a user can reach with the keyboard under `root` that is shown and has no accessible
/// name, as screen readers find them (through the QAccessible tree), each as "class 'objectName' id N".
inline QStringList unnamedFocusableControls(QWidget* root) {
    QStringList unnamed;
    const auto walk = [&unnamed](auto&& self, QAccessibleInterface* iface, int depth) -> void {
        if (!iface || depth > 32) return;
        const QAccessible::State state = iface->state();
        if (state.invisible) return;
        if (state.focusable && iface->text(QAccessible::Name).trimmed().isEmpty()) {
            QObject* object = iface->object();
            const QVariant id = object ? object->property("controlId") : QVariant();
            unnamed << QStringLiteral("%1 '%2' id %3")
                           .arg(object ? QString::fromLatin1(object->metaObject()->className())
                                       : QStringLiteral("item of role %1").arg(int(iface->role())),
                                object ? object->objectName() : QString(), id.toString());
        }
        for (int i = 0; i < iface->childCount(); ++i)
            self(self, iface->child(i), depth + 1);
    };
    walk(walk, QAccessible::queryAccessibleInterface(root), 0);
    return unnamed;
}

} // namespace olk::test
