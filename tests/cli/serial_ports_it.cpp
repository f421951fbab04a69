// olkctl on serial ports: the port list (stable names, devices, refused ports, JSON), the reasons
// an open fails (not a terminal, no permission, in use) and the --settings option.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/TermiosSerialDevice.h"
#include "support/PtyPair.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;

// Runs the built olkctl as a child process and checks its exit status, standard output and
// standard error. Pseudo-terminals take the place of serial ports: a test links them under stable
// names in the fixture's by-id folder, then passes that folder or a single port to the program.
// The pairs stay in scope until the last run that uses their paths. Across the tests, status 0
// goes with a listing even when it holds refused ports, 1 with a port that cannot be opened, and 2
// with a wrong command line.
const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
// An account without any right on the test's devices, for runs as root.
constexpr const char* kUnprivileged = "setpriv --reuid=65534 --regid=65534 --clear-groups --";

using ProgramRun = olk::test::ShellRun;
using olk::test::shellQuoted;

class SerialPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        // The unprivileged account must reach the folder (not its own files).
        ::chmod(dir.c_str(), 0755);
        byId = dir / "by-id";
        fs::create_directory(byId);
        // Only the path is made here, not the file, so a test begins without saved settings unless
        // it writes some.
        settings = (dir / "settings").string();
    }

    /// `prefix` runs the program as another account.
    ProgramRun olkctl(const std::vector<std::string>& args, const std::string& prefix = {}) const {
        std::vector<std::string> words{kOlkctl};
        words.insert(words.end(), args.begin(), args.end());
        // The assignment comes before `prefix`, so the shell puts it in the environment of
        // whatever starts, and setpriv hands it on to olkctl. `prefix` goes in unquoted because it
        // is shell text: it may be a command with options or another assignment, and its caller
        // must quote any value inside it.
        return olk::test::runShell("OLKMGR_SETTINGS=" + shellQuoted(settings) + " " + prefix, words,
                                   dir.string());
    }

    /// A way to run olkctl so that `device` (mode 000) cannot be opened: as root, under another
    /// account; otherwise as ourselves. Empty with the reason in `why` when there is none.
    bool unprivileged(std::string& prefix, std::string& why) const {
        // For an ordinary user mode 000 is enough to refuse the open, so `prefix` stays empty.
        // Root passes over the mode bits and needs the other account.
        if (::geteuid() != 0) return true;
        if (std::system("setpriv --help >/dev/null 2>&1") != 0) {
            why = "running as root without setpriv: no way to test a missing permission";
            return false;
        }
        // The build folder may lie where that account cannot reach (a home folder).
        if (std::system(
                (std::string(kUnprivileged) + " " + shellQuoted(kOlkctl) + " --version >/dev/null 2>&1")
                    .c_str()) != 0) {
            why = "the unprivileged account cannot run " + kOlkctl + ": no way to test a missing permission";
            return false;
        }
        // Set only once both trial runs have succeeded; on a false return `prefix` is as the
        // caller gave it.
        prefix = kUnprivileged;
        return true;
    }

    // Must stay declared before `dir`: members are initialised in declaration order, and `dir`
    // takes its value from this one.
    olk::test::TempFolder folder{"olkctl-ports"};
    fs::path dir = folder.path();
    fs::path byId;
    std::string settings;
};

TEST_F(SerialPorts, stableNames_listedWithTheirDevice_longNamesIncluded) {
    olk::test::PtyPair radio, spare;
    ASSERT_TRUE(radio.ok() && spare.ok());
    const std::string longName =
        "usb-Orvalink_Radio_Modem_Interface_with_a_long_serial_number_0123456789ABCDEF-if00-port0";
    // Guards the test's own premise: with a path of 64 characters or fewer, the checks below would
    // say nothing about long names.
    ASSERT_GT((byId / longName).string().size(), 64u);
    fs::create_symlink(radio.slavePath(), byId / longName);
    fs::create_symlink(spare.slavePath(), byId / "usb-Spare-if00");
    fs::create_symlink(dir / "gone", byId / "usb-Unplugged-if00"); // a dangling link is no port

    const ProgramRun text = olkctl({"ports", "--by-id", byId.string()});
    ASSERT_EQ(text.status, 0) << text.err;
    // Drops the five characters of "/dev/", so "/dev/pts/3" becomes "pts/3"; the JSON check below
    // puts them back.
    const std::string radioDevice = radio.slavePath().substr(5); // "pts/N"
    // The two spaces after the path show that the name ends there in full; a shortened name would
    // not match.
    EXPECT_NE(text.out.find((byId / longName).string() + "  "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(radioDevice), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Unplugged"), std::string::npos) << text.out;

    const ProgramRun json = olkctl({"ports", "--json", "--by-id", byId.string()});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto list = nlohmann::json::parse(json.out);
    std::vector<std::string> names;
    for (const auto& p : list) {
        names.push_back(p["port"]);
        if (p["port"] == (byId / longName).string()) {
            // The name shown is the stable one, the device the kernel's path.
            EXPECT_EQ(p["name"], longName);
            EXPECT_EQ(p["device"], "/dev/" + radioDevice);
            EXPECT_EQ(p["openable"], true);
            EXPECT_EQ(p["reason"], "");
        }
    }
    // The checks inside the loop run only for a matching entry, so this count is what proves there
    // was one. Exactly 1 also rules out the same port being listed twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), (byId / longName).string()), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), (byId / "usb-Spare-if00").string()), 1);

    // The same folder through the environment, as the GUI reads it.
    const ProgramRun env = olkctl({"ports"}, "OLKMGR_SERIAL_BY_ID=" + shellQuoted(byId.string()));
    EXPECT_EQ(env.out, text.out);
}

TEST_F(SerialPorts, portInUse_listedAsUnavailableWithTheReason) {
    olk::test::PtyPair held;
    ASSERT_TRUE(held.ok());
    fs::create_symlink(held.slavePath(), byId / "usb-Held-if00");
    platform::TermiosSerialDevice holder;
    // This process keeps the port open until the test ends, so both olkctl runs below meet a port
    // in use.
    ASSERT_TRUE(holder.open(held.slavePath()));

    const ProgramRun json = olkctl({"ports", "--json", "--by-id", byId.string()});
    ASSERT_EQ(json.status, 0) << json.err;
    // Without this flag a list that left the held port out would pass, since no check in the loop
    // would run.
    bool found = false;
    for (const auto& p : nlohmann::json::parse(json.out))
        if (p["port"] == (byId / "usb-Held-if00").string()) {
            found = true;
            EXPECT_EQ(p["openable"], false);
            EXPECT_EQ(p["reason"], "Device or resource busy");
        }
    EXPECT_TRUE(found) << json.out;

    const ProgramRun identity = olkctl({"identity", "--port", (byId / "usb-Held-if00").string()});
    EXPECT_EQ(identity.status, 1);
    // Every line names the port.
    const std::string heldName = (byId / "usb-Held-if00").string();
    // The whole of standard error is compared: the general line, then the system's reason. Both
    // give the link the user typed, not the pts device behind it.
    EXPECT_EQ(identity.err, "Unable to open serial port '" + heldName + "' (it may be in use)\n" + heldName +
                                ": Device or resource busy\n");
}

TEST_F(SerialPorts, notATerminal_refusedAtOnceWithTheReason) {
    const fs::path regular = dir / "notes.txt";
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before olkctl looks at it.
    std::ofstream(regular) << "not a port\n";
    fs::create_directory(dir / "folder");
    // Three different things that are not terminals: a character device, a regular file and a
    // folder. They must all give the same reason.
    for (const std::string& port : {std::string("/dev/null"), regular.string(), (dir / "folder").string()}) {
        const ProgramRun r = olkctl({"identity", "--port", port});
        EXPECT_EQ(r.status, 1) << port;
        EXPECT_EQ(r.err, "Unable to open serial port '" + port + "' (it may be in use)\n" + port +
                             ": Not a serial device\n");
    }
}

TEST_F(SerialPorts, noPermission_saysSoAndNamesTheGroupAndTheNewLogin) {
    std::string prefix, why;
    if (!unprivileged(prefix, why)) GTEST_SKIP() << why;
    olk::test::PtyPair locked, open;
    ASSERT_TRUE(locked.ok() && open.ok());
    ASSERT_EQ(::chmod(locked.slavePath().c_str(), 0), 0);
    // When the test runs as root, the other account is neither owner nor group of the device, so
    // it needs the bits for others to open it.
    ASSERT_EQ(::chmod(open.slavePath().c_str(), 0666), 0);
    fs::create_symlink(locked.slavePath(), byId / "usb-Locked-if00");
    fs::create_symlink(open.slavePath(), byId / "usb-Open-if00");

    const ProgramRun identity = olkctl({"identity", "--port", locked.slavePath()}, prefix);
    EXPECT_EQ(identity.status, 1);
    const std::string first = "Unable to open serial port '" + locked.slavePath() + "' (it may be in use)\n";
    // ASSERT, because the next line cuts at first.size(), and substr throws when the text is
    // shorter than that.
    ASSERT_EQ(identity.err.substr(0, first.size()), first) << identity.err;
    const std::string rest = identity.err.substr(first.size());
    EXPECT_EQ(rest.substr(0, rest.find('\n')), locked.slavePath() + ": Permission denied");
    struct stat st {};
    ASSERT_EQ(::stat(locked.slavePath().c_str(), &st), 0);
    const group* owner = ::getgrgid(st.st_gid);
    ASSERT_NE(owner, nullptr);
    // The expected advice follows the device's real group: a port of group tty must give "usermod
    // -aG tty". Group 0 is the exception, where the program has to name dialout instead of root's
    // group.
    const std::string groupName = st.st_gid == 0 ? "dialout" : owner->gr_name;
    EXPECT_NE(rest.find("group '" + groupName + "'"), std::string::npos) << rest;
    EXPECT_NE(rest.find("usermod -aG " + groupName), std::string::npos) << rest;
    EXPECT_NE(rest.find("log out and log in again"), std::string::npos) << rest;

    const ProgramRun list = olkctl({"ports", "--by-id", byId.string()}, prefix);
    ASSERT_EQ(list.status, 0) << list.err;
    const auto openLine = list.out.find((byId / "usb-Open-if00").string());
    const auto lockedLine = list.out.find((byId / "usb-Locked-if00").string());
    ASSERT_NE(openLine, std::string::npos) << list.out;
    ASSERT_NE(lockedLine, std::string::npos) << list.out;
    // Compares positions in the output. "usb-Locked" sorts before "usb-Open", so a list ordered by
    // name alone would fail here.
    EXPECT_LT(openLine, lockedLine) << "refused ports come after the ones that open";
    // The search starts at the locked port's own position, so a reason printed earlier in the list
    // cannot satisfy it.
    EXPECT_NE(list.out.find("cannot be opened: Permission denied", lockedLine), std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find("log in again"), std::string::npos) << list.out;
}

TEST_F(SerialPorts, settingsOption_namesTheFileBeforeOrAfterTheCommand) {
    olk::test::PtyPair saved;
    ASSERT_TRUE(saved.ok());
    const fs::path other = dir / "other-settings";
    // The saved value ends in a colon, as in "Port=/dev/pts/4:", while the check below looks for
    // the path directly between quotes, so the colon has to be removed.
    std::ofstream(other) << "Port=" << saved.slavePath() << ":\n";
    // Both spellings are tried: a separate word before the command, and "=" after it. The by-id
    // folder is empty in this test, so no link there can account for the port being listed.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--settings", other.string(), "ports", "--json", "--by-id", byId.string()},
          std::vector<std::string>{"ports", "--json", "--settings=" + other.string(), "--by-id",
                                   byId.string()}}) {
        const ProgramRun r = olkctl(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"" + saved.slavePath() + "\""), std::string::npos)
            << "the saved port of that file is listed\n"
            << r.out;
    }
    // The option comes last with no value, which is a wrong command line (status 2) and not a
    // failed listing.
    const ProgramRun missing = olkctl({"ports", "--settings"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--settings"), std::string::npos);
}

} // namespace
} // namespace olk::cli
