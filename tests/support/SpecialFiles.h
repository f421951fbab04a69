#pragma once

#include <string>
#include <vector>

namespace olk::test {

/// A file that is no regular file, made for a test inside its own temporary folder.
struct SpecialFile {
    std::string kind; ///< "character device", "block device", "FIFO", "socket", or "link to" one
    std::string path;
};

/// Makes in `folder` one of each kind a save must never replace: a character device and a block
/// device (mknod needs root; where it is not permitted `skipped` says so and they are left out), a
/// FIFO and a socket, and a symbolic link to each of them.
std::vector<SpecialFile> makeSpecialFiles(const std::string& folder, std::string& skipped);

/// What is at `path` and at the end of its links: device, inode and mode of both, to tell that a
/// file is still the very one it was.
struct FileIdentity {
    unsigned long long device = 0, inode = 0, targetDevice = 0, targetInode = 0;
    unsigned mode = 0, targetMode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity fileIdentity(const std::string& path);

} // namespace olk::test
