// Every olkctl writer (receive -o, convert, lint --dot/--svg/--png, visit -o) against each kind of special
// file made in a temporary folder: a character and a block device, a FIFO, a socket and links to them are
// refused before anything is received or read, with the reason, and left as they were; "-o -",
// "convert IN -" and "lint --dot -" write to standard output instead.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/ConfigFiles.h"
#include "link/support/SimNodeProcess.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "support/SpecialFiles.h"

namespace {

using olk::test::ProgramResult;
using olk::test::SimNodeProcess;
using olk::test::TempFolder;

// Runs each olkctl writer against targets it must refuse and against "-", using a simulated node
// where the command needs a port. The refusal test pairs every writer with every special file the
// fixture could make, and compares the file's identity before and after the run. The standard
// output test runs a command twice, once to "-" and once to a named file, and expects the same
// bytes from both. The settings path is set in this process's own environment, so it is removed
// again after each test.
const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kSmall = OLK_SOURCE_DIR "/examples/small.olc";
const std::string kFleet = OLK_SOURCE_DIR "/examples/fleet/clean";

class SpecialOutputsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
        std::string skipped;
        specials = olk::test::makeSpecialFiles(dir.path(), skipped);
        // Some kinds may be impossible to make on a given machine. That is only printed, and the
        // tests go on with the rest.
        if (!skipped.empty()) std::cout << "[ SKIPPED  ] some kinds: " << skipped << "\n";
        // With no special file at all the loops would pass without checking anything. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_FALSE(specials.empty());
    }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }
    ProgramResult olkctl(const std::vector<std::string>& args) {
        // Opening a FIFO for writing blocks until a reader comes, so a writer that failed to
        // refuse one could hang; the time limit bounds the run.
        return olk::test::runProgram(kOlkctl, args, dir, std::chrono::seconds(60));
    }

    TempFolder dir;
    std::vector<olk::test::SpecialFile> specials;
};

TEST_F(SpecialOutputsTest, everyWriterOntoASpecialFile_refusedBeforeTheWorkAndLeftAsItWas) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    struct Writer {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture. They work from their two
        // arguments and the constants of this file, and those that need no port leave it unnamed.
        std::vector<std::string> (*args)(const std::string& target, const std::string& port);
        const char* reasonAfter; // what comes after "TARGET: " on the first line
    };
    const Writer writers[] = {
        {"receive",
         [](const std::string& t, const std::string& port) {
             return std::vector<std::string>{"receive", "--port", port, "-o", t};
         },
         "Unable to write Configuration to File"},
        {"convert",
         [](const std::string& t, const std::string&) {
             return std::vector<std::string>{"convert", kSmall, t};
         },
         "Unable to write Configuration to File"},
        {"lint --dot",
         [](const std::string& t, const std::string&) {
             return std::vector<std::string>{"lint", kFleet, "--dot", t};
         },
         "cannot be written"},
        {"lint --svg",
         [](const std::string& t, const std::string&) {
             return std::vector<std::string>{"lint", kFleet, "--svg", t};
         },
         "cannot be written"},
        {"lint --png",
         [](const std::string& t, const std::string&) {
             return std::vector<std::string>{"lint", kFleet, "--png", t};
         },
         "cannot be written"},
    };
    for (const Writer& w : writers) {
        for (const olk::test::SpecialFile& special : specials) {
            SCOPED_TRACE(std::string(w.name) + " onto a " + special.kind);
            const olk::test::FileIdentity before = olk::test::fileIdentity(special.path);
            const ProgramResult r = olkctl(w.args(special.path, sim.link()));
            EXPECT_EQ(r.status, 1) << r.err;
            // rfind from position 0 matches only at the very start, so this means "begins with".
            // For a FIFO at /t/f given to convert, the text must open with "/t/f: Unable to write
            // Configuration to File", then a new line with "/t/f: Is not a regular file (a ". The
            // kind that follows is left open.
            EXPECT_EQ(r.err.rfind(special.path + ": " + w.reasonAfter + "\n" + special.path +
                                      ": Is not a regular file (a ",
                                  0),
                      0u)
                << r.err;
            // RCVD is the progress text of a receive; finding it would mean the target was checked
            // only after the transfer had begun.
            EXPECT_EQ(r.err.find("RCVD"), std::string::npos) << "nothing was received";
            EXPECT_EQ(olk::test::fileIdentity(special.path), before);
        }
    }
    // A visit's folder: the special file stands where the folder would be made.
    for (const olk::test::SpecialFile& special : specials) {
        SCOPED_TRACE("visit into a " + special.kind);
        const olk::test::FileIdentity before = olk::test::fileIdentity(special.path);
        const ProgramResult r = olkctl({"visit", "--port", sim.link(), "-o", special.path});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, special.path + ": Not a folder\n");
        EXPECT_EQ(olk::test::fileIdentity(special.path), before);
    }
}

TEST_F(SpecialOutputsTest, dashAsOutput_writesTheFileToStandardOutput) {
    SimNodeProcess sim({"--demo"});
    ASSERT_TRUE(sim.start()) << sim.log();
    const ProgramResult got = olkctl({"receive", "--port", sim.link(), "-o", "-"});
    ASSERT_EQ(got.status, 0) << got.err;
    ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", dir.file("node.olc")}).status, 0);
    // The two outputs come from separate receives, so this relies on the simulated node giving the
    // same configuration each time.
    EXPECT_EQ(got.out, olk::test::readWhole(dir.file("node.olc")));
    // Taking "-" for an ordinary name would leave a file called that.
    EXPECT_FALSE(std::filesystem::exists(dir.file("-")));

    // "-" has no ending to choose the format by, so --json asks for it. The run into node.json
    // needs no such option.
    const ProgramResult json = olkctl({"receive", "--port", sim.link(), "-o", "-", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(olkctl({"receive", "--port", sim.link(), "-o", dir.file("node.json")}).status, 0);
    EXPECT_EQ(json.out, olk::test::readWhole(dir.file("node.json")));

    // convert writes the other format than its input's.
    const ProgramResult toJson = olkctl({"convert", kSmall, "-"});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    ASSERT_EQ(olkctl({"convert", kSmall, dir.file("small.json")}).status, 0);
    EXPECT_EQ(toJson.out, olk::test::readWhole(dir.file("small.json")));
    // Reads the small.json written just above, so that step must come first. The result has to
    // equal the original example byte for byte, which makes this a full round trip.
    const ProgramResult toOlc = olkctl({"convert", dir.file("small.json"), "-"});
    ASSERT_EQ(toOlc.status, 0) << toOlc.err;
    EXPECT_EQ(toOlc.out, olk::test::readWhole(kSmall));

    // lint: the picture on standard output, the findings on standard error; one output only.
    const std::string faults = OLK_SOURCE_DIR "/examples/fleet/faults";
    const ProgramResult dot = olkctl({"lint", faults, "--dot", "-"});
    // Status 1 here comes from the findings in the faulty fleet, not from the writing: the picture
    // is still made and is compared below.
    ASSERT_EQ(olkctl({"lint", faults, "--dot", dir.file("fleet.dot")}).status, 1);
    EXPECT_EQ(dot.status, 1) << dot.err;
    EXPECT_EQ(dot.out, olk::test::readWhole(dir.file("fleet.dot")));
    EXPECT_NE(dot.err.find(faults), std::string::npos) << "the findings: " << dot.err;
    // Without a picture the findings go to standard output. They must be the same text that moved
    // to standard error when the picture took its place.
    EXPECT_EQ(olkctl({"lint", faults}).out, dot.err);
    // Two results would be mixed in one stream, so this is refused as a wrong command line with
    // status 2, unlike the 1 for findings.
    const ProgramResult two = olkctl({"lint", faults, "--dot", "-", "--json"});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err,
              "olkctl lint: only one of --json, --dot, --svg and --png can write to standard output\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("-")));
}

} // namespace
