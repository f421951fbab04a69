#include "app/QueuedNotifier.h"

#include <QMetaObject>

namespace olk::app {

QueuedNotifier& QueuedNotifier::instance() {
    // Never destroyed: the link worker may post until the very end of the process, after
    // static objects have started to go.
    static QueuedNotifier* const notifier = new QueuedNotifier;
    return *notifier;
}

void QueuedNotifier::attach(QObject* receiver, std::function<void(int)> deliver) {
    std::lock_guard guard(lock_);
    receiver_ = receiver;
    deliver_ = receiver ? std::move(deliver) : std::function<void(int)>{};
}

void QueuedNotifier::detach(QObject* receiver) {
    std::lock_guard guard(lock_);
    if (receiver_ == receiver) {
        receiver_ = nullptr;
        deliver_ = {};
    }
}

bool QueuedNotifier::post(int commandId) {
    // Held while posting so that the receiver cannot be destroyed in between; Qt drops a queued
    // call whose receiver has gone since.
    std::lock_guard guard(lock_);
    if (!receiver_) return true;
    return QMetaObject::invokeMethod(
        receiver_, [deliver = deliver_, commandId] { deliver(commandId); }, Qt::QueuedConnection);
}

} // namespace olk::app
