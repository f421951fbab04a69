#include "platform/AtomicFile.h"

#include "platform/UiText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olk::platform {
namespace {

namespace fs = std::filesystem;

// Temporary files are named ".<target name>.<six letters or digits>", like mkstemp's.
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr int kNamingAttempts = 32;

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so EIO stands in for whatever stale value was
        // there.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable. Failures are ignored because the new file is already in place
// by then.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t modeFor(const fs::path& target) {
    struct stat st {};
    // The mask drops the file type bits and keeps setuid, setgid and sticky along with the
    // ordinary permissions.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. A mask of 022 yields
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// The file that is replaced (a symbolic link's target) and its folder.
bool resolveTarget(const std::string& path, fs::path& target, fs::path& folder) {
    std::error_code ec;
    target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        // Renaming over a link would replace the link itself, so the path behind it becomes the
        // target and its folder receives the temporary file.
        target = fs::weakly_canonical(target, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
    }
    folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return true;
}

/// 0 when `target` is a regular file or absent, EISDIR for a folder, kNotRegularFile for any other kind.
int targetKindError(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return 0;
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
}

std::string temporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".";
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    // The exact length protects similar names: for target "a.cfg", ".a.cfg.Xy12Z9" matches but
    // ".a.cfg.backup1" does not.
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.substr(0, prefix.size()) != prefix)
        return false;
    const std::string_view suffix = name.substr(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string randomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 gen(seed());
    // The bounds are inclusive and sizeof counts the terminating zero: 62 characters give a size
    // of 63 and a last index of 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string s(kTemporarySuffixLength, 'X');
    for (char& c : s)
        c = kLetters[pick(gen)];
    return s;
}

// A writer holds a lock on its temporary file for as long as the file has a name, so one that can
// be locked was left by a writer that was killed: it is removed.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        // O_NONBLOCK keeps a FIFO with a matching name from blocking the open, and O_NOFOLLOW
        // refuses symbolic links.
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held {
        }, named{};
        // The name is looked up again after the lock is taken, since it may meanwhile have been
        // renamed away or given to another file. Only when inode and device still match is it
        // removed.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

/// Gives the unnamed file `fd` the name `temporary` (in `folder`).
bool nameTemporary(int fd, const fs::path& folder, const std::string& prefix, std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
        temporary = (folder / (prefix + randomSuffix())).string();
        // Following the /proc link attaches the name to the open file rather than to the link.
        // linkat never overwrites: a taken name fails with EEXIST, and the loop tries another
        // suffix.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

} // namespace

bool writeAllAt(int fd, std::string_view data, long long offset) {
    while (!data.empty()) {
        // pwrite leaves the descriptor's file position alone, so the offset is advanced by hand
        // together with the remaining data.
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

int checkReplaceable(const std::string& path) {
    if (path.empty()) return ENOENT;
    fs::path target, folder;
    if (!resolveTarget(path, target, folder)) return errno != 0 ? errno : EINVAL;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
    return targetKindError(target);
}

std::string fileErrorText(int error, const std::string& path, const std::string& subject) {
    if (error != kNotRegularFile) return std::strerror(error);
    struct stat st {};
    const char* kind = nullptr;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISCHR(st.st_mode))
            kind = OLK_TEXT("Messages", "a character device");
        else if (S_ISBLK(st.st_mode))
            kind = OLK_TEXT("Messages", "a block device");
        else if (S_ISFIFO(st.st_mode))
            kind = OLK_TEXT("Messages", "a FIFO");
        else if (S_ISSOCK(st.st_mode))
            kind = OLK_TEXT("Messages", "a socket");
    }
    // Without a name it reads as the system's reasons do ("Is a directory").
    if (subject.empty())
        return kind == nullptr
                   ? uiText(OLK_TEXT("Messages", "Is not a regular file"))
                   : filledText(OLK_TEXT("Messages", "Is not a regular file (%1)"), {uiText(kind)});
    if (kind == nullptr) return filledText(OLK_TEXT("Messages", "%1 is not a regular file"), {subject});
    return filledText(OLK_TEXT("Messages", "%1 is not a regular file (%2)"), {subject, uiText(kind)});
}

bool replaceFileAtomically(const std::string& path, std::string_view content,
                           const BeforeRename& beforeRename) {
    fs::path target, folder;
    if (!resolveTarget(path, target, folder)) return false;
    if (const int kindError = targetKindError(target); kindError != 0) {
        errno = kindError;
        return false;
    }
    const std::string prefix = temporaryPrefix(target);
    const mode_t mode = modeFor(target);
    removeStaleTemporaries(folder, prefix);

    // An unnamed file first: a writer killed while it writes leaves nothing behind. Where the file
    // system cannot make one, a named file from the start.
    std::string temporary;
    bool named = false;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0) {
        temporary = (folder / (prefix + std::string(kTemporarySuffixLength, 'X'))).string();
        fd = ::mkstemp(temporary.data());
        if (fd < 0) return false;
        named = true;
    }
    ::flock(fd, LOCK_EX); // a new file nobody else has open: never waits

    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
    if (ok && beforeRename) {
        errno = 0;
        ok = beforeRename(fd);
        if (!ok && errno == 0) errno = EIO;
    }
    if (ok && !named) ok = named = nameTemporary(fd, folder, prefix, temporary);
    // Once more just before the rename: a device made there meanwhile is not replaced either.
    if (ok && (errno = targetKindError(target)) != 0) ok = false;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!ok && named) ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok) {
        errno = error;
        return false;
    }
    syncFolder(folder);
    return true;
}

} // namespace olk::platform
