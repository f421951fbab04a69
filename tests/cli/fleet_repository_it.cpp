// A shared repository of node configurations: git shows an .olc change as the changed field by
// name through olkctl show, the pre-commit hook refuses a commit that plants a fault, render
// writes nothing unless the rendered set passes lint, and the example template renders a network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ConfigFiles.h"
#include "link/support/SimNodeProcess.h"

namespace {

namespace fs = std::filesystem;
using olk::test::ProgramResult;
using olk::test::TempFolder;

const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const fs::path kFleet = fs::path(OLK_SOURCE_DIR) / "examples" / "fleet";

// Builds a throwaway git repository with the clean example network in its river folder and one
// commit, so a test starts from a committed state it can diff against or reset to. The settings
// and the repository both live in the temporary folder.
class FleetRepositoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("OLKMGR_SETTINGS", dir.file("settings").c_str(), 1);
        repo = dir.file("site");
        fs::create_directory(repo);
        ASSERT_EQ(git({"init", "-q"}).status, 0);
        // Git refuses to commit without an identity, so one is set in the repository itself. The
        // textconv command runs on paths that .gitattributes assigns to the olc diff driver.
        // hooksPath names a folder that is not created, which keeps hooks configured elsewhere on
        // the machine out of the first commit.
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, std::string>>{{"user.name", "Field Engineer"},
                                                              {"user.email", "engineer@example.org"},
                                                              {"diff.olc.textconv", kOlkctl + " show"},
                                                              {"core.hooksPath", dir.file("no-hooks")}})
            ASSERT_EQ(git({"config", key, value}).status, 0);
        fs::create_directory(repo + "/river");
        for (const auto& e : fs::directory_iterator(kFleet / "clean"))
            fs::copy_file(e.path(), repo + "/river/" + e.path().filename().string());
        fs::copy_file(kFleet / ".gitattributes", repo + "/.gitattributes");
        ASSERT_EQ(git({"add", "."}).status, 0);
        const ProgramResult commit = git({"commit", "-q", "-m", "The river network as installed"});
        ASSERT_EQ(commit.status, 0) << commit.err;
    }
    void TearDown() override { ::unsetenv("OLKMGR_SETTINGS"); }

    ProgramResult git(std::vector<std::string> args) {
        // -C must stand before the subcommand; it makes git work in the repository without
        // changing the test's own working directory.
        args.insert(args.begin(), {"-C", repo});
        return olk::test::runProgram("/usr/bin/git", args, dir);
    }

    TempFolder dir;
    std::string repo;
};

TEST_F(FleetRepositoryTest, oneFieldChange_showsAsThatFieldInGitDiff) {
    const std::string file = repo + "/river/river2.olc";
    olk::nodeconf::NodeConfig c{};
    std::string message;
    ASSERT_TRUE(olk::cli::readConfigFile(file, c, message)) << message;
    const int before = c.transmitPower;
    c.transmitPower = 125;
    ASSERT_TRUE(olk::cli::writeConfigFile(file, c, message)) << message;

    // This compares the working file with the index, which still holds the first commit. Without
    // context lines and colour codes, a changed line is known by its first character.
    const ProgramResult diff = git({"diff", "--no-color", "-U0"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    std::vector<std::string> changed;
    std::istringstream lines(diff.out);
    // The headers --- and +++ start with the same signs as changed lines and are passed over. An
    // empty line matches neither sign, because line[0] then reads the string's terminating zero.
    for (std::string line; std::getline(lines, line);)
        if ((line[0] == '-' || line[0] == '+') && line.rfind("---", 0) != 0 && line.rfind("+++", 0) != 0)
            changed.push_back(line);
    EXPECT_EQ(changed,
              (std::vector<std::string>{"-  Transmit power:         " + std::to_string(before) + " mW",
                                        "+  Transmit power:         125 mW"}))
        << diff.out;
}

TEST_F(FleetRepositoryTest, preCommitHook_refusesACommitThatPlantsAFault) {
    const std::string hooks = dir.file("hooks");
    fs::create_directory(hooks);
    // copy_file carries the permissions over as well, and git passes over a hook that is not
    // executable.
    fs::copy_file(OLK_SOURCE_DIR "/scripts/pre-commit", hooks + "/pre-commit");
    // Replaces the hooks path set by SetUp, so from here on a commit runs the copied hook.
    ASSERT_EQ(git({"config", "core.hooksPath", hooks}).status, 0);
    ::setenv("OLKCTL", kOlkctl.c_str(), 1);
    const ProgramResult head = git({"rev-parse", "HEAD"});

    // A clean change passes, and so does a service visit's record of one node before and after.
    fs::copy_file(kFleet / "clean" / "river1.olc", repo + "/river/river1.olc",
                  fs::copy_options::overwrite_existing);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // git add reads it.
    std::ofstream(repo + "/notes.txt") << "visited\n";
    const std::string visit = repo + "/visits/visit-2026-12-31-1200";
    fs::create_directories(visit);
    // Both files are copies of the one in river, so the same node is in the repository three
    // times. A visit's pair must not be taken for twins in the network.
    fs::copy_file(kFleet / "clean" / "river2.olc", visit + "/before.olc");
    fs::copy_file(kFleet / "clean" / "river2.olc", visit + "/after.olc");
    std::ofstream(visit + "/visit.txt") << "Visit of node 2\n";
    ASSERT_EQ(git({"add", "."}).status, 0);
    const ProgramResult clean = git({"commit", "-q", "-m", "Notes of the visit"});
    EXPECT_EQ(clean.status, 0) << clean.err;

    // A visit's file that cannot be read is refused too.
    std::ofstream(visit + "/after.olc") << "not a configuration\n";
    ASSERT_EQ(git({"add", "."}).status, 0);
    const ProgramResult badVisit = git({"commit", "-q", "-m", "A broken visit"});
    EXPECT_NE(badVisit.status, 0);
    EXPECT_NE(badVisit.err.find("visits/visit-2026-12-31-1200/after.olc: "), std::string::npos)
        << badVisit.err;
    // A refused commit leaves the bad file staged. Index and working files go back to the last
    // commit, since otherwise the next commit would be refused for this fault and not for its own.
    ASSERT_EQ(git({"reset", "-q", "--hard"}).status, 0);

    for (const char* fault : {"river3.channel.olc", "river2.routing-loop.olc", "river1.empty-message.olc"}) {
        SCOPED_TRACE(fault);
        // The first six characters name the network file to replace: river3.channel.olc goes over
        // river/river3.olc.
        const std::string name = std::string(fault).substr(0, 6) + ".olc";
        const ProgramResult before = git({"rev-parse", "HEAD"});
        fs::copy_file(kFleet / "faults" / fault, repo + "/river/" + name,
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(git({"add", "river/" + name}).status, 0);
        const ProgramResult commit = git({"commit", "-q", "-m", "Planted fault"});
        EXPECT_NE(commit.status, 0);
        EXPECT_NE(commit.err.find("river/" + name + ": "), std::string::npos) << commit.err;
        EXPECT_NE(commit.err.find("commit refused"), std::string::npos) << commit.err;
        // The refusal must also leave the history where it was, which the exit status alone would
        // not show.
        EXPECT_EQ(git({"rev-parse", "HEAD"}).out, before.out);
        // Put back as committed.
        ASSERT_EQ(git({"reset", "-q", "--hard"}).status, 0);
    }
    ::unsetenv("OLKCTL");
    // HEAD did move, by the clean commit, so the unchanged HEADs above do not come from a
    // repository in which no commit works.
    EXPECT_NE(git({"rev-parse", "HEAD"}).out, head.out);
}

TEST_F(FleetRepositoryTest, render_writesNothingUnlessTheSetPassesLint) {
    const std::string csv = dir.file("values.csv");
    const std::string out = dir.file("rendered");
    const std::string small = OLK_SOURCE_DIR "/examples/small.olc";
    // The second node's connection goes to node 3, which the set lacks.
    std::ofstream(csv) << "file,nodeNumber,connections[1].destNode\nn1.olc,1,2\nn2.olc,2,3\n";
    // One row makes one file from the template, with the column names as field paths. n1.olc has
    // nothing against it, since its node 2 is in the set, yet it must not be written either.
    const ProgramResult partial = olk::test::runProgram(kOlkctl, {"render", small, csv, "-o", out}, dir);
    EXPECT_EQ(partial.status, 1);
    EXPECT_NE(partial.err.find("n2.olc: connections[1].destNode: "), std::string::npos) << partial.err;
    EXPECT_NE(partial.err.find("Nothing was written."), std::string::npos) << partial.err;
    // Not even the output folder may appear, so a failed render leaves nothing that could be taken
    // for a result.
    EXPECT_FALSE(fs::exists(out));

    // Opening the file again empties it. The two nodes now point at each other, so the set is
    // complete.
    std::ofstream(csv) << "file,nodeNumber,connections[1].destNode\nn1.olc,1,2\nn2.olc,2,1\n";
    const ProgramResult whole = olk::test::runProgram(kOlkctl, {"render", small, csv, "-o", out}, dir);
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_NE(whole.out.find("Rendered 2 configurations into " + out), std::string::npos) << whole.out;
    EXPECT_EQ(olk::test::runProgram(kOlkctl, {"lint", out}, dir).status, 0);
}

TEST_F(FleetRepositoryTest, exampleTemplate_rendersFourNodesThatPassLintAsOneNetwork) {
    const fs::path example = kFleet / "template";
    const std::string out = dir.file("stations");
    const ProgramResult r = olk::test::runProgram(kOlkctl,
                                                  {"render", (example / "pump-station.olc").string(),
                                                   (example / "pump-stations.csv").string(), "-o", out},
                                                  dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Rendered 4 configurations into " + out), std::string::npos) << r.out;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        olk::nodeconf::NodeConfig c{};
        std::string message;
        // Named as receive names a node's file, so that send matches each file to its node.
        ASSERT_TRUE(olk::cli::readConfigFile(out + "/NET1-00" + std::to_string(n) + ".olc", c, message))
            << message;
        EXPECT_EQ(c.nodeNumber, n);
        EXPECT_STREQ(c.networkName, "NET1");
        // The remainder closes the ring: stations 1, 2 and 3 report to 2, 3 and 4, and for station
        // 4 the sum 4 % 4 + 1 gives 1.
        EXPECT_EQ(c.connections[0].destNode, n % 4 + 1) << "each station reports to the next";
        EXPECT_STREQ(c.smsMessages[0], ("Node " + std::to_string(n) + ": pump stopped").c_str());
    }
    const ProgramResult lint = olk::test::runProgram(kOlkctl, {"lint", out}, dir);
    EXPECT_EQ(lint.status, 0) << lint.out;
}

} // namespace
