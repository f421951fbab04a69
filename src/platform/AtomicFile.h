#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace olk::platform {

/// Called with the temporary file's descriptor after the content is written and synced, before the
/// rename; false abandons the replacement.
using BeforeRename = std::function<bool(int fd)>;

/// Replaces the file at `path` with `content` so that a reader, or a crash, only ever sees the old
/// file or the complete new one: a temporary file in the same folder is written, synced and renamed
/// over the target, then the folder is synced. A symbolic link is followed (the link stays), and
/// the replaced file's permissions are kept (a new file gets 0666 less the umask). A target that is
/// not a regular file (see kNotRegularFile) is refused before anything is written. On failure the
/// old file is untouched, no temporary file is left and errno says why. Returns true on success.
///
/// The temporary file has no name until its content is complete (where the file system allows),
/// and it is locked while it has one; a process killed in the short moment between naming and
/// renaming leaves it behind unlocked, and the next replacement of the same file removes it.
bool replaceFileAtomically(const std::string& path, std::string_view content,
                           const BeforeRename& beforeRename = {});

/// 0 when replaceFileAtomically could write `path`: its folder exists, can be written, and the
/// path itself is a regular file or does not exist yet. Otherwise the errno value that says why
/// (ENOENT, ENOTDIR, EACCES, EROFS, EISDIR, ..., or kNotRegularFile). Nothing is created.
int checkReplaceable(const std::string& path);

/// The error replaceFileAtomically and checkReplaceable give (in errno's place) for a target that
/// exists but is neither a regular file nor a folder: a character or block device, a FIFO or a
/// socket, itself or at the end of symbolic links. Renaming a file over it would put a file where
/// the device was, so such a target is never written. Outside the range of errno values.
inline constexpr int kNotRegularFile = 0x10000;

/// The reason for a failed write of `path` in words: the system's text for an errno value, or for
/// kNotRegularFile "SUBJECT is not a regular file (a FIFO)"; without a subject (where each line
/// already names the file) "Is not a regular file (a FIFO)", as the system's reasons read.
std::string fileErrorText(int error, const std::string& path, const std::string& subject);
inline std::string fileErrorText(int error, const std::string& path) {
    return fileErrorText(error, path, path);
}

/// Writes all of `data` at `offset`, retrying short writes; false on failure.
bool writeAllAt(int fd, std::string_view data, long long offset);

} // namespace olk::platform
