/*
 * Keeps a short ordered list of paths, stores it under numbered settings and shows it at the end
 * of a menu. Entry numbers are 1-based in item(), the settings and the menu, while the vector
 * counts from 0. A change to the list doesn't touch the menu or the settings; the caller runs
 * rebuildMenu() and saveToSettings() for that.
 */
#include "app/MRUList.h"

#include <algorithm>

#include <QAction>
#include <QMenu>

#include "platform/Settings.h"

namespace olk::app {

void MRUList::clear() {
    entries_.clear();
}

int MRUList::append(const std::string& path) {
    if (path.empty() || count() >= kMruCapacity) return 0;
    entries_.push_back(path);
    return count();
}

int MRUList::promote(const std::string& path) {
    if (path.empty()) return count();
    const auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end()) {
        // Moves the entry to the front and shifts those before it down by one: a, b, c with c
        // promoted becomes c, a, b.
        std::rotate(entries_.begin(), found, found + 1);
    } else {
        // The list may briefly hold seven entries; the resize then drops the oldest.
        entries_.insert(entries_.begin(), path);
        if (count() > kMruCapacity) entries_.resize(kMruCapacity);
    }
    return count();
}

std::optional<std::string> MRUList::item(int n) const {
    if (n < 1 || n > count()) return std::nullopt;
    return entries_[static_cast<std::size_t>(n - 1)];
}

void MRUList::loadFromSettings(const std::string& prefix) {
    clear();
    for (int n = 1; n <= kMruCapacity; ++n) {
        const std::string value = platform::readSetting(prefix + std::to_string(n));
        if (value.empty()) break;
        append(value);
    }
}

void MRUList::saveToSettings(const std::string& prefix) const {
    for (int n = 1; n <= kMruCapacity; ++n) {
        const std::string name = prefix + std::to_string(n);
        if (n <= count())
            platform::writeSetting(name, entries_[static_cast<std::size_t>(n - 1)]);
        else
            platform::deleteSetting(name);
    }
}

void MRUList::rebuildMenu(QMenu& popup, const std::function<void(int)>& onChosen) {
    if (menuStart_ < 0) menuStart_ = static_cast<int>(popup.actions().size());
    while (popup.actions().size() > menuStart_) {
        QAction* last = popup.actions().back();
        popup.removeAction(last);
        // removeAction() only detaches an action, so those owned by the popup are deleted here, or
        // each rebuild would leave the old ones behind.
        if (last->parent() == &popup) delete last;
    }
    if (entries_.empty()) return;
    popup.addSeparator();
    for (int n = 1; n <= count(); ++n) {
        // A '&' in a path is shown as itself, not taken as a mnemonic.
        QString path = QString::fromStdString(entries_[static_cast<std::size_t>(n - 1)]);
        path.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is joined on after arg(), so a percent sign in it isn't taken as a placeholder.
        const QString text = QStringLiteral("&%1  ").arg(n) + path;
        QAction* action = popup.addAction(text);
        const int id = kMruFirstCommand - 1 + n;
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &popup, [onChosen, id] { onChosen(id); });
    }
}

} // namespace olk::app
