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
/// the replaced file's permissions are kept (a new file gets 0666 less the umask). On failure the
/// old file is untouched, no temporary file is left and errno says why. Returns true on success.
///
/// The temporary file has no name until its content is complete (where the file system allows),
/// and it is locked while it has one; a process killed in the short moment between naming and
/// renaming leaves it behind unlocked, and the next replacement of the same file removes it.
bool replaceFileAtomically(const std::string& path, std::string_view content,
                           const BeforeRename& beforeRename = {});

/// 0 when replaceFileAtomically could write `path`: its folder exists, can be written, and the
/// path itself is not a folder. Otherwise the errno value that says why (ENOENT, ENOTDIR, EACCES,
/// EROFS, EISDIR, ...). Nothing is created.
int checkReplaceable(const std::string& path);

/// Writes all of `data` at `offset`, retrying short writes; false on failure.
bool writeAllAt(int fd, std::string_view data, long long offset);

} // namespace olk::platform
