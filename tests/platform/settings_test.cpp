// The settings file store: value semantics, defaults at start-up, escaping, atomic and concurrent writes,
// and where the store lives.
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "platform/SettingsLocation.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace olk::platform;

namespace {

// Runs the settings store against a private folder, checking both what the read calls return and
// what the file itself holds. The fixture only points the store at a path; nothing exists there
// until a test calls ensureSettingsKey, and writes made before that leave nothing behind. After
// it, tests either write through the store and inspect the raw lines, or plant raw text and read
// it through the store. The path override is shared state that outlasts a single call, so it is
// set before each test and cleared after it.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        file_ = (dir_ / "olkmgr" / "settings").string();
        setSettingsPath(file_);
    }
    // An empty path drops the override. Without this it would outlive the fixture and still name
    // this test's folder.
    void TearDown() override { setSettingsPath(""); }

    // Goes around the store's own parser, so a test can tell what was written from how it is read
    // back. A missing file gives the same empty string as an empty one.
    std::string fileText() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Splits at line feeds only: a carriage return would stay at the end of its line and make a
    // comparison fail. The last line feed adds no empty entry.
    std::vector<std::string> fileLines() const {
        std::vector<std::string> lines;
        std::istringstream in(fileText());
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    // The parent folder must already exist, so call ensureSettingsKey first; otherwise the stream
    // fails to open and the text is dropped silently.
    void writeFileText(const std::string& text) const {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << text;
    }

    olk::test::TempFolder folder_{"olk-settings"};
    fs::path dir_;
    std::string file_;
};

TEST_F(SettingsTest, firstStart_createsStoreAndWritesDefaultsInOrder) {
    ASSERT_FALSE(fs::exists(file_));
    EXPECT_EQ(ensureSettingsKey(), 0);
    EXPECT_TRUE(fs::is_regular_file(file_));
    writeDefaultSettings();

    // The comparison covers order as well as content, so a new default has to be added here at the
    // place where it is written. An empty default such as DisallowPorts still gets its line.
    const std::vector<std::string> expected = {
        "AllowPortDeselection=0",
        "AllowEngineeringDialog=0",
        "DisallowPorts=",
        "DisplayVersionInCaption=1",
        "ShowFullPathInCaption=1",
        "AllowUserToReorderRoutingEntries=0",
        "AllowUserToSetRoutesForRangesOfDestinations=0",
        "NIPQueryTimeout(ms)=800",
        "MonitorConnectedNodeIdentity=1",
        "DisplayVersionNumbersAsTrinomials=1",
        "AllowDeepDiagnostics=0",
        "EndpointMonitorTimeout(ms)=1500",
        "NCPWriteFlashTimeout(ms)=1500",
        "CommitToFlashOnDownload=1",
    };
    EXPECT_EQ(fileLines(), expected);

    // A second start changes nothing.
    writeDefaultSettings();
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(ensureSettingsKey(), 0);
    EXPECT_EQ(fileLines(), expected);
}

// Fills the store as an earlier run might have left it, then applies the defaults once. Three
// names must vanish, a good value and a name outside the defaults must stay, and an unreadable
// value must be replaced.
TEST_F(SettingsTest, laterStart_keepsValuesReplacesBadOnesAndDeletesRetired) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    writeSetting("AllowUserToSetRoutingMetric", "1");
    // This name and the next differ slightly from the current EndpointMonitorTimeout(ms) and
    // NCPWriteFlashTimeout(ms), so the searches below cannot hit the lines of the current defaults
    // by mistake.
    writeSetting("EndpointMonitoringTimeout(ms)", "900");
    writeSetting("NCPFlashWriteTimeout(ms)", "900");
    writeSetting("NIPQueryTimeout(ms)", "1200");
    writeSetting("AllowDeepDiagnostics", std::string(256, '1'));
    writeSetting("Port", "/dev/ttyUSB0");
    writeDefaultSettings();

    const std::string text = fileText();
    EXPECT_EQ(text.find("AllowUserToSetRoutingMetric"), std::string::npos);
    EXPECT_EQ(text.find("EndpointMonitoringTimeout(ms)"), std::string::npos);
    EXPECT_EQ(text.find("NCPFlashWriteTimeout(ms)"), std::string::npos);
    EXPECT_EQ(readSetting("NIPQueryTimeout(ms)"), "1200");
    EXPECT_EQ(readSetting("AllowDeepDiagnostics"), "0"); // too long to read: replaced by its default
    EXPECT_EQ(readSetting("Port"), "/dev/ttyUSB0");
}

TEST(LeadingNumberTest, textForms_takeLeadingDecimalNumber) {
    // Blanks, one sign and then digits are taken, and reading stops at the first other character.
    // "0800" is decimal, not octal; "- 7" gives 0 because a blank follows the sign; numbers out of
    // range stop at the limits of long.
    const std::vector<std::pair<std::string, long>> cases = {
        {"800", 800},
        {"0800", 800},
        {"abc", 0},
        {"", 0},
        {"  42", 42},
        {"\t-12x", -12},
        {"+7", 7},
        {"- 7", 0},
        {"12 34", 12},
        {"1500ms", 1500},
        {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(leadingNumber(text), value) << '"' << text << '"';
}

TEST_F(SettingsTest, flagsAndNumbers_readThroughTheStore) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    // Only the exact text "1" switches a flag on. A blank beside it, a second digit or the word
    // "true" all read as off.
    const std::vector<std::pair<std::string, bool>> flags = {
        {"1", true}, {"1 ", false}, {" 1", false}, {"true", false}, {"0", false}, {"", false}, {"11", false},
    };
    for (const auto& [text, on] : flags) {
        writeSetting("AllowEngineeringDialog", text);
        EXPECT_EQ(settingFlag("AllowEngineeringDialog"), on) << '"' << text << '"';
    }
    EXPECT_FALSE(settingFlag("NeverWritten"));

    writeSetting("NIPQueryTimeout(ms)", "0800");
    EXPECT_EQ(settingNumber("NIPQueryTimeout(ms)"), 800);
    // Text without a leading number gives 0, not the default of 800.
    writeSetting("NIPQueryTimeout(ms)", "abc");
    EXPECT_EQ(settingNumber("NIPQueryTimeout(ms)"), 0);
}

TEST_F(SettingsTest, awkwardNamesAndValues_roundTripOneLineEach) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    // Names and values hold the characters the file format itself uses: the equals sign, the
    // backslash and line breaks. In the "back\slash" entry a real backslash stands before the
    // letter n and must not come back as a line break.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"MRUF#1", "/home/eng/site a/node=7.olc"},
        {"multi\nline name", "first\nsecond\r\nthird"},
        {"a=b", "x=y=z"},
        {"back\\slash", "C:\\dir\\n not a newline\\"},
        {"trailing\\", "\\"},
        {"spaces", "  padded  "},
        {"empty", ""},
        {"unicode", "Stra\xc3\x9f"
                    "e \xe2\x82\xac"},
        {"=", "="},
    };
    // All pairs are written before the first is read, so two names that ended up the same in the
    // file would overwrite each other and show below.
    for (const auto& [name, value] : values)
        writeSetting(name, value);
    for (const auto& [name, value] : values)
        EXPECT_EQ(readSetting(name), value) << name;
    // One line per pair proves that the embedded line breaks were escaped rather than written as
    // they are.
    EXPECT_EQ(fileLines().size(), values.size());
}

TEST_F(SettingsTest, valueLength_over255CharactersReadsEmpty) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    const std::string e_acute = "\xc3\xa9";
    // Builds 255 two-byte characters, to show that the limit counts characters and not bytes.
    std::string wide;
    for (int i = 0; i < 255; ++i)
        wide += e_acute;

    const std::vector<std::pair<std::string, bool>> cases = {
        {std::string(255, 'x'), true},
        {std::string(256, 'x'), false},
        {wide, true}, // 255 characters in 510 bytes
        {wide + e_acute, false},
    };
    // Each case overwrites the one before, so an empty result for 256 characters also shows that
    // the earlier, readable value is gone.
    for (const auto& [value, readable] : cases) {
        writeSetting("MRUF#1", value);
        EXPECT_EQ(readSetting("MRUF#1"), readable ? value : std::string()) << value.size() << " bytes";
    }
}

TEST_F(SettingsTest, names_matchWithoutRegardToCase) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    writeSetting("Port", "/dev/ttyS0");
    EXPECT_EQ(readSetting("PORT"), "/dev/ttyS0");
    writeSetting("port", "/dev/ttyS1");
    // The new value replaces the old line, and the name keeps the spelling it was first written
    // with.
    EXPECT_EQ(fileLines(), std::vector<std::string>{"Port=/dev/ttyS1"});
    deleteSetting("pOrT");
    EXPECT_TRUE(fileLines().empty());
}

TEST_F(SettingsTest, missingStore_readsEmptyAndWritesNothing) {
    // The first round has no folder at all, the second has the folder but no file. In neither may
    // a write or a delete create the store.
    for (bool folderExists : {false, true}) {
        if (folderExists) fs::create_directories(dir_ / "olkmgr");
        writeSetting("Port", "/dev/ttyS0");
        deleteSetting("Port");
        EXPECT_EQ(readSetting("Port"), "");
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(fs::exists(dir_ / "olkmgr"), folderExists);
        if (folderExists) {
            // An empty folder also rules out a leftover lock or temporary file, which the check on
            // the settings file alone would miss.
            EXPECT_TRUE(fs::is_empty(dir_ / "olkmgr"));
        }
    }
}

TEST_F(SettingsTest, handEditedFile_isReadAfreshAndItsOtherLinesSurviveAWrite) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    // The planted text has Windows line ends, a comment, a doubled name and bytes that are not
    // UTF-8, none of which the store writes in these tests.
    writeFileText("# kept comment\r\nPort=/dev/ttyS3\r\nPort=/dev/ttyS9\r\nbad\xff=\xfe\xfe\r\n");
    EXPECT_EQ(readSetting("Port"), "/dev/ttyS3"); // the first of two counts
    EXPECT_EQ(readSetting("bad\xff"), "");        // not UTF-8: not a text value

    writeSetting("AllowDeepDiagnostics", "1");
    auto lines = fileLines();
    // Four planted lines and one appended. The comparisons below have no carriage return, so the
    // rewrite must have changed the line ends while keeping the text, even the bytes that cannot
    // be read as a value.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "# kept comment");
    EXPECT_EQ(lines[1], "Port=/dev/ttyS3");
    EXPECT_EQ(lines[3], "bad\xff=\xfe\xfe");
    EXPECT_EQ(lines[4], "AllowDeepDiagnostics=1");

    writeSetting("Port", "/dev/ttyS4"); // rewriting a doubled name leaves one line
    lines = fileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Port=/dev/ttyS4");
    EXPECT_EQ(readSetting("Port"), "/dev/ttyS4");
}

TEST_F(SettingsTest, write_replacesFileAtomicallyKeepingModeAndLink) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    // A replacement file would normally get its mode from the umask, so the store has to carry
    // this one over for the check below to hold.
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    const std::string link = (dir_ / "link-to-settings").string();
    ASSERT_EQ(::symlink(file_.c_str(), link.c_str()), 0);
    // From here on the store knows only the link. Renaming a new file over that path would turn
    // the link into a regular file and leave the target with its old content.
    setSettingsPath(link);

    writeSetting("Port", "/dev/ttyACM0");
    writeSetting("MRUF#1", "/tmp/a.olc");
    deleteSetting("MRUF#1");

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readSetting("Port"), "/dev/ttyACM0");
    EXPECT_EQ(fileLines(), std::vector<std::string>{"Port=/dev/ttyACM0"});
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "olkmgr"))
        names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings", "settings.lock"})); // no temporary left behind
}

// Every write reads the whole file and replaces it, so two writers without a lock would drop each
// other's lines. All 80 names are distinct, which makes a missing one a lost update and not an
// overwrite.
TEST_F(SettingsTest, twoProcessesWritingAtOnce_loseNoValue) {
    ASSERT_EQ(ensureSettingsKey(), 0);
    constexpr int kWritesPerProcess = 40;
    std::array<pid_t, 2> children{};
    for (int p = 0; p < 2; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        // The child leaves through _exit, so it neither runs destructors and exit handlers nor
        // goes on with the parent's checks.
        if (children[p] == 0) {
            for (int i = 0; i < kWritesPerProcess; ++i)
                writeSetting("P" + std::to_string(p) + "_" + std::to_string(i), std::to_string(p * 1000 + i));
            ::_exit(0);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(c, &status, 0), c);
        // The exit status means something only if the child ended normally, hence the order of the
        // two tests.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The value encodes its writer and turn: P1_5 holds 1005.
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kWritesPerProcess; ++i)
            EXPECT_EQ(readSetting("P" + std::to_string(p) + "_" + std::to_string(i)),
                      std::to_string(p * 1000 + i));
    EXPECT_EQ(fileLines().size(), 2u * kWritesPerProcess);
}

TEST_F(SettingsTest, ensureSettingsKey_reportsTheLevelThatCannotBeMade) {
    // A regular file where a folder should be stops the store at that level.
    std::ofstream(dir_ / "plainfile") << "x";
    fs::create_directories(dir_ / "b");
    std::ofstream(dir_ / "b" / "olkmgr") << "x";
    fs::create_directories(dir_ / "c" / "olkmgr" / "settings");

    // The code tells how far creation got: -1 for the folders above olkmgr, -2 for olkmgr itself,
    // -3 for the settings file. The last path lacks all its folders and has them made.
    const std::vector<std::pair<fs::path, int>> cases = {
        {dir_ / "plainfile" / "olkmgr" / "settings", -1},
        {dir_ / "b" / "olkmgr" / "settings", -2},
        {dir_ / "c" / "olkmgr" / "settings", -3},
        {dir_ / "d" / "deeper" / "olkmgr" / "settings", 0},
    };
    for (const auto& [path, result] : cases) {
        setSettingsPath(path.string());
        EXPECT_EQ(ensureSettingsKey(), result) << path;
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ / "d" / "deeper" / "olkmgr" / "settings"));
}

TEST_F(SettingsTest, location_fallsBackFromAnUnusableMachineWideFile) {
    std::ofstream(dir_ / "plainfile") << "x";
    fs::create_directories(dir_ / "machine");
    // The cases keep bare pointers into these two strings, so both must outlive the table.
    const std::string xdg = (dir_ / "xdg").string();
    const std::string home = (dir_ / "home").string();

    struct Case {
        std::string machine;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A machine-wide path wins if its file exists or could be made. Otherwise an absolute XDG
    // folder is used, then .config under the home folder; a relative, empty or null XDG value is
    // skipped. With no home either, the result is empty.
    const std::vector<Case> cases = {
        {(dir_ / "machine" / "settings").string(), xdg.c_str(), home.c_str(),
         (dir_ / "machine" / "settings").string()},
        {(dir_ / "new" / "olkmgr" / "settings").string(), xdg.c_str(), home.c_str(),
         (dir_ / "new" / "olkmgr" / "settings").string()},
        {(dir_ / "plainfile" / "olkmgr" / "settings").string(), xdg.c_str(), home.c_str(),
         xdg + "/olkmgr/settings"},
        {(dir_ / "plainfile" / "olkmgr" / "settings").string(), "relative/xdg", home.c_str(),
         home + "/.config/olkmgr/settings"},
        {(dir_ / "plainfile" / "olkmgr" / "settings").string(), nullptr, home.c_str(),
         home + "/.config/olkmgr/settings"},
        {(dir_ / "plainfile" / "olkmgr" / "settings").string(), "", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseSettingsPath(c.machine, c.xdg, c.home), c.expected) << c.machine;
    EXPECT_FALSE(fs::exists(dir_ / "new")); // choosing creates nothing
}

TEST_F(SettingsTest, location_overrideBeatsEnvironment) {
    const char* old = std::getenv("OLKMGR_SETTINGS");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("OLKMGR_SETTINGS", "/tmp/from-env", 1);
    EXPECT_EQ(settingsPath(), file_);
    setSettingsPath("");
    EXPECT_EQ(settingsPath(), "/tmp/from-env");
    // Tests the pointer and not the saved text, so a variable that was set but empty is put back
    // as empty instead of being removed.
    if (old)
        ::setenv("OLKMGR_SETTINGS", saved.c_str(), 1);
    else
        ::unsetenv("OLKMGR_SETTINGS");
}

} // namespace
