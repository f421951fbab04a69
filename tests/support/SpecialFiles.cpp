/*
 * Fills a test folder with files that are not regular ones, each with a symbolic link beside it,
 * and takes identity snapshots of paths. A kind that cannot be made is reported in a text and left
 * out of the list, so a test runs with what the system permits. Comparing snapshots from before
 * and after an operation shows whether a file or its link target was replaced.
 */
#include "support/SpecialFiles.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace olk::test {

namespace {

// Device numbers of the nodes made; nothing ever opens them.
constexpr unsigned kCharacterMajor = 1, kCharacterMinor = 3;
constexpr unsigned kBlockMajor = 7, kBlockMinor = 0;

bool makeSocket(const std::string& path) {
    sockaddr_un address{};
    // The path and its terminating zero must both fit, hence >= and the extra byte copied below.
    if (path.size() >= sizeof address.sun_path) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd); // the socket file stays
    return ok;
}

} // namespace

std::vector<SpecialFile> makeSpecialFiles(const std::string& folder, std::string& skipped) {
    std::vector<SpecialFile> made;
    const auto add = [&](const std::string& kind, const std::string& name, bool ok) {
        if (!ok) {
            skipped += kind + " not made (" + std::strerror(errno) + "); ";
            return;
        }
        const std::string path = folder + "/" + name;
        made.push_back({kind, path});
        // The link stores the path as given, and a relative one would be resolved from the link's
        // own folder, so `folder` should be absolute.
        const std::string link = folder + "/link-to-" + name;
        if (::symlink(path.c_str(), link.c_str()) == 0) made.push_back({"link to " + kind, link});
    };
    const std::string chr = folder + "/chr.olc", blk = folder + "/blk.olc";
    add("character device", "chr.olc",
        ::mknod(chr.c_str(), S_IFCHR | 0666, makedev(kCharacterMajor, kCharacterMinor)) == 0);
    add("block device", "blk.olc",
        ::mknod(blk.c_str(), S_IFBLK | 0666, makedev(kBlockMajor, kBlockMinor)) == 0);
    add("FIFO", "fifo.olc", ::mkfifo((folder + "/fifo.olc").c_str(), 0666) == 0);
    add("socket", "sock.olc", makeSocket(folder + "/sock.olc"));
    return made;
}

FileIdentity fileIdentity(const std::string& path) {
    FileIdentity id;
    struct stat st {};
    // lstat describes the path itself and stat what its links lead to. A regular file gives equal
    // halves, a dangling link leaves the target half zero, and a missing path leaves everything
    // zero.
    if (::lstat(path.c_str(), &st) == 0) {
        id.device = st.st_dev;
        id.inode = st.st_ino;
        id.mode = st.st_mode;
    }
    if (::stat(path.c_str(), &st) == 0) {
        id.targetDevice = st.st_dev;
        id.targetInode = st.st_ino;
        id.targetMode = st.st_mode;
    }
    return id;
}

} // namespace olk::test
