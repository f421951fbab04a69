#include "visit/VisitFolder.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/UiText.h"

namespace olk::visit {
namespace {

constexpr int kMaxSameStamp = 1000;

} // namespace

bool VisitFolder::create(const std::string& parent, const std::string& stamp, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec || !std::filesystem::is_directory(parent, ec)) {
        why = platform::filledText(OLK_TEXT("Messages", "The folder '%1' cannot be created"), {parent});
        return false;
    }
    for (int n = 1; n <= kMaxSameStamp; ++n) {
        const std::string candidate = parent + "/" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
        // mkdir fails on an existing name, so two visits never share a folder.
        if (::mkdir(candidate.c_str(), 0777) == 0) {
            path_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            why = platform::filledText(OLK_TEXT("Messages", "The folder '%1' cannot be created: %2"),
                                       {candidate, std::strerror(errno)});
            return false;
        }
    }
    why = platform::filledText(OLK_TEXT("Messages", "Too many visits named '%1' in '%2'"), {stamp, parent});
    return false;
}

bool VisitFolder::write(const std::string& name, std::string_view content, std::string& why) const {
    const std::string file = path_ + "/" + name;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = platform::filledText(OLK_TEXT("Messages", "'%1' cannot be created: %2"),
                                   {file, std::strerror(errno)});
        return false;
    }
    const bool ok = platform::writeAllAt(fd, content, 0) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        why = platform::filledText(OLK_TEXT("Messages", "'%1' cannot be written"), {file});
        ::unlink(file.c_str());
    }
    return ok;
}

std::string visitStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[32];
    // Visits begun within the same minute get equal stamps; create() tells them apart by number.
    std::strftime(buf, sizeof buf, "visit-%Y-%m-%d-%H%M", &local);
    return buf;
}

} // namespace olk::visit
