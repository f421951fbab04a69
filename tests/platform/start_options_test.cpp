// Command-line options of the programs and the choice of the configuration file to open.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/StartOptions.h"

using namespace olk::platform;

namespace {

// Runs argument lists through the option parser and compares the file, port and settings it
// returns with the expected texts. A table row holds the arguments alone, and the program name is
// put in front before parsing because the parser does not count that first element. An empty
// expected text means that nothing usable was given. Separate tests cover the flags and the
// argc/argv form.
struct Case {
    std::vector<std::string> args; // without the program name
    std::string file, port, settings;
};

std::vector<std::string> withProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all{"olkmgr"};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

TEST(StartOptionsTest, argumentLists_giveFilePortAndSettings) {
    // The slash counts too: 1 + 255 gives 256 characters, the longest name accepted. One more
    // letter and the argument is passed over, so its row expects b.olc.
    const std::string long256 = "/" + std::string(255, 'a');
    const std::string long257 = "/" + std::string(256, 'a');
    // Lengths count characters: 256 two-byte characters are still an acceptable name.
    std::string wide256, wide257;
    // 256 characters here take 512 bytes, so a limit counted in bytes would wrongly drop this
    // name.
    for (int i = 0; i < 256; ++i)
        wide256 += "\xC3\xA9";
    wide257 = wide256 + "\xC3\xA9";
    const std::vector<Case> cases = {
        {{}, "", "", ""},
        {{"-safe", "config.olc", "other.olc"}, "config.olc", "", ""},
        {{"/home/eng/site.olc"}, "/home/eng/site.olc", "", ""},
        {{long257, "b.olc"}, "b.olc", "", ""},
        {{long256}, long256, "", ""},
        {{wide256}, wide256, "", ""},
        {{wide257, "c.olc"}, "c.olc", "", ""},
        {{"", "a.olc"}, "a.olc", "", ""},
        {{"--port", "/dev/ttyUSB0", "a.olc"}, "a.olc", "/dev/ttyUSB0", ""},
        {{"--port=/dev/ttyS1", "--settings=/tmp/s", "a.olc"}, "a.olc", "/dev/ttyS1", "/tmp/s"},
        {{"--settings", "/etc/olk.conf"}, "", "", "/etc/olk.conf"},
        {{"a.olc", "--port", "/dev/ttyACM0"}, "a.olc", "/dev/ttyACM0", ""},
        {{"--unknown", "x.olc", "-v"}, "x.olc", "", ""},
        {{"--port"}, "", "", ""},
        {{"--", "-dash.olc"}, "-dash.olc", "", ""},
        {{"--port=", "a.olc"}, "a.olc", "", ""},
    };
    for (const auto& c : cases) {
        const auto args = withProgram(c.args);
        const StartOptions o = parseStartOptions(args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(o.file, c.file);
        EXPECT_EQ(o.port, c.port);
        EXPECT_EQ(o.settings, c.settings);
        // The shortcut must agree with the full parser on the same list, including skipped values
        // and overlong names.
        EXPECT_EQ(commandLineFile(args), c.file);
    }
}

TEST(StartOptionsTest, helpAndVersion_areFlagsThatNeedNoValue) {
    const StartOptions help = parseStartOptions({"olkmgr", "-h", "a.olc"});
    EXPECT_TRUE(help.help);
    EXPECT_FALSE(help.version);
    EXPECT_EQ(help.file, "a.olc");
    // --port takes the next argument as its value even when it looks like an option.
    const StartOptions version = parseStartOptions({"olkmgr", "--port", "--version"});
    EXPECT_FALSE(version.version) << "the value of --port, not the option";
    EXPECT_EQ(version.port, "--version");
    EXPECT_TRUE(parseStartOptions({"olkmgr", "--version"}).version);
    // After "--" arguments are no longer options, so --help sets no flag.
    EXPECT_FALSE(parseStartOptions({"olkmgr", "--", "--help"}).help);
    for (const char* option : {"--port DEV", "--settings FILE", "--help", "--version"})
        EXPECT_NE(startHelpText().find(option), std::string::npos) << option;
}

TEST(StartOptionsTest, argvForm_skipsTheProgramName) {
    char prog[] = "a.olc"; // a program name never counts as the file
    char opt[] = "--port";
    char dev[] = "/dev/ttyS0";
    char file[] = "b.olc";
    // The count passed below is 4 and leaves out the closing null pointer.
    char* argv[] = {prog, opt, dev, file, nullptr};
    const StartOptions o = parseStartOptions(4, argv);
    EXPECT_EQ(o.file, "b.olc");
    EXPECT_EQ(o.port, "/dev/ttyS0");
}

} // namespace
