#pragma once

#include <string>
#include <string_view>

namespace olk::visit {

/// The folder of one visit, inside a parent folder the user chose. Nothing in it is replaced:
/// the folder is new, and each file is created once.
class VisitFolder {
  public:
    /// Creates `parent` if needed and in it a new folder named after `stamp` ("visit-2026-12-25-1405"),
    /// with "-2", "-3", ... added when that name is taken. False with the reason in `why`.
    bool create(const std::string& parent, const std::string& stamp, std::string& why);

    /// Writes a new file in the folder; false when it exists or cannot be written.
    bool write(const std::string& name, std::string_view content, std::string& why) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

/// "visit-YYYY-MM-DD-HHMM" for the local time now.
std::string visitStamp();

} // namespace olk::visit
