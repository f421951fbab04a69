// The real `olkctl lint` on the example fleet: exit status, the lines, --json, --dot and the
// pictures drawn as SVG and PNG.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;

// These tests run the built olkctl through a shell and judge it by its exit status, its output and
// the files it leaves. Before each test the fixture copies the clean example fleet into a scratch
// folder; the test then swaps in or adds a faulty file there, so the examples stay as they are.
// The expected status is 0 without findings, 1 for a finding, an unreadable file or a target that
// cannot be written, and 2 for an empty folder.
const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const fs::path kFleet = fs::path(OLK_SOURCE_DIR) / "examples" / "fleet";

struct LintRun {
    // Stays -1 when the program could not be started or did not exit by itself, which no real exit
    // status (0 to 255) can equal.
    int status = -1;
    std::string out;
};

/// Standard output only, or with `withErrors` standard error after it.
LintRun olkctl(const std::string& args, bool withErrors = false) {
    LintRun r;
    // The shell splits `args` at blanks, so paths put into it must hold none.
    FILE* p = ::popen((kOlkctl + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    // The pipe has been read to its end by now; pclose then waits for the program and gives its
    // raw wait status.
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Lint : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(kFleet / "clean"))
            fs::copy_file(e.path(), dir / e.path().filename());
    }
    test::TempFolder scratch{"olkctl-lint"};
    // Must stay below `scratch`: members are initialised in the order they are declared.
    fs::path dir = scratch.path();
};

TEST_F(Lint, cleanFolder_printsNothingAndSucceeds) {
    const LintRun r = olkctl("lint " + dir.string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(Lint, fault_isOneLinePerFindingWithFileAndField) {
    fs::remove(dir / "river3.olc");
    // The faulty file takes the clean one's name, so the set keeps the same file names and only
    // the route differs.
    fs::copy_file(kFleet / "faults" / "river3.unknown-repeater.olc", dir / "river3.olc");
    const LintRun r = olkctl("lint " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              (dir / "river3.olc").string() +
                  ": primaryRoutes[2].routeVia: Primary route 2 goes through repeater node 6, which is not "
                  "in the set\n");
}

TEST_F(Lint, jsonAndDot_carryTheSameFindings) {
    fs::remove(dir / "river2.olc");
    const fs::path dot = dir / "net.dot";
    const std::string files = dir.string() + " " + (kFleet / "faults" / "river2.network-name.olc").string();
    const LintRun r = olkctl("lint --json --dot " + dot.string() + " " + files);
    EXPECT_EQ(r.status, 1);
    const auto list = nlohmann::json::parse(r.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u) << r.out;
    EXPECT_EQ(list[0]["file"], (kFleet / "faults" / "river2.network-name.olc").string());
    EXPECT_EQ(list[0]["field"], "networkName");
    EXPECT_EQ(list[0]["check"], "network-name");
    const std::string text = readWhole(dot);
    // The doubled backslash looks for a backslash and an n, which is how DOT writes a line break
    // in a label, not for a real newline.
    EXPECT_NE(text.find("n2 [label=\"Node 2 (repeater)\\nriver2.network-name.olc\\n! Network name"),
              std::string::npos)
        << text;
}

TEST_F(Lint, svgAndPng_areImagesOfTheNetwork_andATargetThatCannotBeWrittenIsRefusedFirst) {
    const fs::path svg = dir / "net.svg", png = dir / "net.png";
    ASSERT_EQ(olkctl("lint --svg " + svg.string() + " --png " + png.string() + " " + dir.string()).status, 0);
    const std::string image = readWhole(svg);
    EXPECT_NE(image.find("<svg"), std::string::npos);
    EXPECT_NE(image.find("Node 4"), std::string::npos) << image;
    EXPECT_EQ(readWhole(png).substr(0, 8), "\x89PNG\r\n\x1a\n");

    // Neither picture is written when one of them cannot be, and the FIFO is left as it is.
    const fs::path fifo = dir / "fifo.png", fresh = dir / "fresh.svg";
    // A FIFO opened for writing without a reader would block, so the target has to be refused by
    // its type before it is opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const LintRun refused =
        olkctl("lint --svg " + fresh.string() + " --png " + fifo.string() + " " + dir.string(), true);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out,
              fifo.string() + ": cannot be written\n" + fifo.string() + ": Is not a regular file (a FIFO)\n");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(fs::is_fifo(fifo));
    const fs::path nowhere = dir / "no-folder" / "net.svg";
    const LintRun missing = olkctl("lint --svg " + nowhere.string() + " " + dir.string(), true);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find(nowhere.string() + ": No such file or directory\n"), std::string::npos)
        << missing.out;
}

TEST_F(Lint, unreadableFileOrEmptyFolder_isReported) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // olkctl reads it.
    std::ofstream(dir / "broken.olc") << "not a configuration";
    const LintRun r = olkctl("lint " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("broken.olc: "), std::string::npos) << r.out;
    const fs::path empty = dir / "empty";
    fs::create_directory(empty);
    EXPECT_EQ(olkctl("lint " + empty.string()).status, 2);
}

} // namespace
} // namespace olk::cli
