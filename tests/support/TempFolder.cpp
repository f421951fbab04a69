/*
 * Creates a uniquely named folder and deletes its whole tree on destruction. Directories get owner
 * access back before the removal, because remove_all could not list or empty them without it.
 * Construction reports failure by throwing, while cleanup ignores errors.
 */
#include "support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace olk::test {

TempFolder::TempFolder(const std::string& stem) : owner_(static_cast<int>(::getpid())) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    // mkdtemp has replaced the X characters in place, so pattern now holds the real path.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    if (static_cast<int>(::getpid()) != owner_) return;
    std::error_code ec;
    // A test may have taken the permissions away to provoke a failure; give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    ::chmod(path_.c_str(), 0700);
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

} // namespace olk::test
