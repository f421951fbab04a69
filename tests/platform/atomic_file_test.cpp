// Replacing a file atomically: a writer killed at any moment leaves the old file and no temporary
// file that the next replacement does not remove, a live writer's file is left alone, a device,
// FIFO or socket is never replaced, and every failure says why.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace olk::platform {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AtomicFile, writerKilledBeforeTheRename_leavesTheOldFileAndNothingTheNextWriteKeeps) {
    const test::TempFolder folder("olk-atomic");
    const std::string target = folder.file("node.olc");
    ASSERT_TRUE(replaceFileAtomically(target, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed with everything written and synced, the moment before the file would get its name.
        replaceFileAtomically(target, std::string(100000, 'n'), [](int) {
            ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readAll(target), "old");
    // Where the file system makes unnamed files the killed writer left nothing at all; elsewhere
    // its named temporary file is removed by the next replacement.
    const int probe = ::open(folder.path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (probe >= 0) {
        ::close(probe);
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"node.olc"});
    }
    ASSERT_TRUE(replaceFileAtomically(target, "new"));
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"node.olc"});
}

TEST(AtomicFile, staleTemporaries_removedByTheNextReplacement_liveAndOtherFilesKept) {
    const test::TempFolder folder("olk-atomic");
    const std::string target = folder.file("node.olc");
    writeText(folder.file(".node.olc.Ab12Cd"), "left by a killed writer");
    writeText(folder.file(".node.olc.Live01"), "being written");
    writeText(folder.file(".node.olc.toolong1"), "not a temporary name");
    writeText(folder.file(".other.olc.Ab12Cd"), "another file's");
    // A writer that is still running holds its temporary file locked.
    const int live = ::open(folder.file(".node.olc.Live01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(replaceFileAtomically(target, "new"));
    ::close(live);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{".node.olc.Live01", ".node.olc.toolong1",
                                                                ".other.olc.Ab12Cd", "node.olc"}));
}

TEST(AtomicFile, failures_giveTheSystemReasonAndCreateNothing) {
    const test::TempFolder folder("olk-atomic");
    writeText(folder.file("plain"), "a file");
    fs::create_directory(folder.file("taken.olc"));
    fs::create_directory(folder.file("locked"));
    fs::permissions(folder.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write into any folder; the permission case only means something for other users.
    const bool privileged = ::access(folder.file("locked").c_str(), W_OK) == 0;
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {folder.file("missing/x.olc"), ENOENT},
        {folder.file("plain/x.olc"), ENOTDIR},
        {folder.file("taken.olc"), EISDIR},
        {folder.file("locked/x.olc"), privileged ? 0 : EACCES},
        {"", ENOENT},
        {folder.file("fine.olc"), 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(checkReplaceable(k.path), k.error) << k.path;
        if (k.error == 0 || k.path.empty()) continue;
        errno = 0;
        EXPECT_FALSE(replaceFileAtomically(k.path, "content")) << k.path;
        EXPECT_EQ(errno, k.error) << k.path;
    }
    fs::permissions(folder.file("locked"), fs::perms::owner_all);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"locked", "plain", "taken.olc"}));
    EXPECT_TRUE(fs::is_empty(folder.file("locked")));
    EXPECT_TRUE(fs::is_empty(folder.file("taken.olc")));

    // A hook that refuses abandons the replacement without a reason of its own.
    errno = 0;
    EXPECT_FALSE(replaceFileAtomically(folder.file("plain"), "new", [](int) { return false; }));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(readAll(folder.file("plain")), "a file");
}

TEST(AtomicFile, specialFileTargets_refusedUntouchedWithTheReason) {
    const test::TempFolder folder("olk-atomic");
    std::string skipped;
    const std::vector<test::SpecialFile> specials = test::makeSpecialFiles(folder.path(), skipped);
    if (!skipped.empty()) std::cout << "[ SKIPPED  ] some kinds: " << skipped << "\n";
    ASSERT_FALSE(specials.empty());
    const std::vector<std::string> before = entries(folder.path());
    for (const test::SpecialFile& special : specials) {
        SCOPED_TRACE(special.kind);
        const test::FileIdentity identity = test::fileIdentity(special.path);
        EXPECT_EQ(checkReplaceable(special.path), kNotRegularFile);
        errno = 0;
        EXPECT_FALSE(replaceFileAtomically(special.path, "content"));
        EXPECT_EQ(errno, kNotRegularFile);
        EXPECT_EQ(test::fileIdentity(special.path), identity) << "left as it was";
        const std::string reason = fileErrorText(kNotRegularFile, special.path);
        EXPECT_EQ(reason.rfind(special.path + " is not a regular file (a ", 0), 0u) << reason;
    }
    EXPECT_EQ(entries(folder.path()), before) << "no temporary file left";
    EXPECT_EQ(fileErrorText(kNotRegularFile, folder.file("fifo.olc")),
              folder.file("fifo.olc") + " is not a regular file (a FIFO)");
    EXPECT_EQ(fileErrorText(ENOENT, "x"), "No such file or directory");
}

} // namespace
} // namespace olk::platform
