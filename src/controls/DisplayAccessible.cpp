/*
 * Makes the painted displays readable to screen readers. A factory registered with Qt wraps each
 * SevenSegment or MultiGauge in an interface that fetches the value from the widget when asked,
 * while announceDisplayValue pushes changes as events. nameDropDownParts is separate and copies
 * names within combo boxes.
 */
#include "controls/DisplayAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "controls/MultiGauge.h"
#include "controls/SevenSegment.h"

namespace olk::controls {

namespace {

QString displayValue(QObject* object) {
    if (auto* segments = qobject_cast<SevenSegment*>(object)) return segments->text().trimmed();
    if (auto* gauge = qobject_cast<MultiGauge*>(object)) return gauge->valueForReader();
    return {};
}

class DisplayInterface : public QAccessibleWidget {
  public:
    explicit DisplayInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Indicator) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return displayValue(object());
        if (t == QAccessible::Name) {
            // A name set on the widget wins; without one the value stands in, so the display is
            // not announced as nameless.
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? displayValue(object()) : name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* displayFactory(const QString&, QObject* object) {
    if (qobject_cast<SevenSegment*>(object) || qobject_cast<MultiGauge*>(object))
        return new DisplayInterface(static_cast<QWidget*>(object));
    // Null tells Qt that this factory does not handle the object, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

void installDisplayAccessibility() {
    // The static initialiser runs once, so a second display does not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&displayFactory);
        return true;
    }();
    (void)installed;
}

void nameDropDownParts(QWidget* root) {
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (combo->accessibleName().isEmpty()) continue;
        combo->view()->setAccessibleName(combo->accessibleName());
        if (combo->lineEdit()) combo->lineEdit()->setAccessibleName(combo->accessibleName());
    }
}

void announceDisplayValue(QWidget* display, const QString& value) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(display, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace olk::controls
