#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace olk::app {

inline constexpr int kMruCapacity = 6;
inline constexpr int kMruFirstCommand = 2501;
inline constexpr const char* kMruSettingPrefix = "MRUF#";

/// The recently used configuration files, most recent first. UI thread only.
class MRUList {
  public:
    void clear();
    /// Adds after the last entry; 0 (and no change) for an empty path or a full list, else the new count.
    int append(const std::string& path);
    /// Moves an exactly equal entry (case-sensitive) to the top, or puts a new one there. Returns the count.
    int promote(const std::string& path);
    /// Entry n (1-based), or nothing outside 1..count.
    std::optional<std::string> item(int n) const;
    int count() const { return static_cast<int>(entries_.size()); }

    /// Reads prefix1..prefix6, stopping at the first empty value.
    void loadFromSettings(const std::string& prefix);
    /// Writes prefix1..prefixCount and deletes the numbers above the count.
    void saveToSettings(const std::string& prefix) const;

    /// Replaces the entries at the end of popup: the first call remembers the popup's item count
    /// as where the entries begin. onChosen receives the command id 2500 + n.
    void rebuildMenu(QMenu& popup, const std::function<void(int)>& onChosen);
    int menuStart() const { return menuStart_; }

  private:
    std::vector<std::string> entries_;
    int menuStart_ = -1;
};

} // namespace olk::app
