// The real olkctl program on configuration files: verify, show, convert and diff, their texts and
// their exit status on the bundled examples and on broken files.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "nodeconf/ConfigFile.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"
#include "support/TestConfigs.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;

// Drives the built olkctl program on files in a scratch folder and checks its exit status,
// standard output and standard error. A test prepares its input with writeAll, saveConfigFile or
// an earlier convert, runs the program through the fixture's olkctl(), and compares the ProgramRun
// with exact texts or fragments. The bundled examples are only read; everything written goes to
// the scratch folder, which is removed after each test. Status 0 stands for success, 1 for a
// failed or differing file and 2 for wrong usage.
const std::string kOlkctl = OLK_BINARY_DIR "/src/cli/olkctl";
const std::string kExamples = OLK_SOURCE_DIR "/examples/";

// Binary mode keeps the bytes as they are, which the byte comparisons rely on. A file that cannot
// be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

using ProgramRun = olk::test::ShellRun;
using olk::test::shellQuoted;

class Olkctl : public ::testing::Test {
  protected:
    ProgramRun olkctl(const std::vector<std::string>& args) const {
        std::vector<std::string> words{kOlkctl};
        words.insert(words.end(), args.begin(), args.end());
        return olk::test::runShell("", words, dir.string());
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    olk::test::TempFolder folder{"olkctl-it"};
    fs::path dir = folder.path();
};

TEST_F(Olkctl, verifyExamples_reportsNoErrorsAndSucceeds) {
    const ProgramRun v =
        olkctl({"verify", kExamples + "small.olc", kExamples + "typical.olc", kExamples + "maximal.olc"});
    EXPECT_EQ(v.status, 0) << v.err;
    EXPECT_EQ(v.out, kExamples + "small.olc: No Errors Found\n" + kExamples +
                         "typical.olc: No Errors Found\n" + kExamples + "maximal.olc: No Errors Found\n");
}

TEST_F(Olkctl, germanLocale_staysEnglishForScripts) {
    nodeconf::NodeConfig invalid = test::typicalConfig();
    invalid.nodeNumber = 0;
    ASSERT_EQ(nodeconf::saveConfigFile(file("node0.olc"), invalid), 0);
    const auto inGerman = [this](const std::vector<std::string>& args) {
        ::setenv("LANGUAGE", "de", 1);
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        const ProgramRun run = olkctl(args);
        ::unsetenv("LANGUAGE");
        ::unsetenv("LC_ALL");
        return run;
    };
    const ProgramRun v = inGerman({"verify", file("node0.olc")});
    EXPECT_EQ(v.status, 1);
    EXPECT_EQ(v.out + v.err, file("node0.olc") + ": Node Number outside the range 1..254\n");
    // The differences' names and values are those the GUI shows translated.
    const struct {
        std::vector<std::string> args;
        std::string english;
    } diffs[] = {
        {{"diff", "--by-page", kExamples + "small.olc", kExamples + "maximal.olc"},
         "Connections\n  Connections Made: 1 -> "},
        {{"diff", kExamples + "small.olc", kExamples + "maximal.olc"}, "\nconnections[1].origin: d1.2 -> "},
    };
    for (const auto& [args, english] : diffs) {
        const ProgramRun german = inGerman(args);
        EXPECT_EQ(german.status, 1);
        EXPECT_EQ(german.out, olkctl(args).out);
        EXPECT_NE(german.out.find(english), std::string::npos) << german.out;
    }
}

TEST_F(Olkctl, verifyBrokenFiles_namesEachProblemAndFails) {
    const std::string good = readAll(kExamples + "typical.olc");
    writeAll(file("cut.olc"), good.substr(0, good.size() - nodeconf::kConfigLineBytes));
    writeAll(file("text.olc"), "hello\n");
    std::string interrupted = good;
    interrupted.replace(nodeconf::kConfigLineBytes + 8, 8, "FFFFFFFF");
    writeAll(file("interrupted.olc"), interrupted);
    std::string badDigit = good;
    badDigit[6 * nodeconf::kConfigLineBytes + 3] = 'x';
    writeAll(file("digit.olc"), badDigit);
    nodeconf::NodeConfig invalid = test::typicalConfig();
    invalid.nodeNumber = 0;
    ASSERT_EQ(nodeconf::saveConfigFile(file("node0.olc"), invalid), 0);
    // A .json file holds a longer network name than the Network page, which would show it cut.
    ASSERT_EQ(olkctl({"convert", kExamples + "typical.olc", file("long.json")}).status, 0);
    nlohmann::ordered_json longName = nlohmann::ordered_json::parse(readAll(file("long.json")));
    longName["networkName"] = "TOOLONG";
    writeAll(file("long.json"), longName.dump(2));

    struct Case {
        std::string path;
        std::string text;
    } cases[] = {
        {file("cut.olc"), "Unexpected End-of-File"},
        {file("text.olc"), "Missing Signature: Not a valid Configuration File"},
        {file("interrupted.olc"), "Header indicates Configuration File is incomplete"},
        {file("digit.olc"),
         "Error -1 whilst loading .OLC file.\nThe file ends before the configuration does, or a "
         "line of it cannot be read."},
        {file("missing.olc"), "Unable to read Configuration from File\nNo such file or directory"},
        {dir.string(), "Unable to read Configuration from File\nIs a directory"},
        {"/dev/zero", "Missing Signature: Not a valid Configuration File"},
        {file("missing.json"), "Unable to read Configuration from File\nNo such file or directory"},
        {file("node0.olc"), "Node Number outside the range 1..254"},
        {file("long.json"), "Network Name field is too long"},
    };
    for (const Case& k : cases) {
        const ProgramRun r = olkctl({"verify", k.path});
        EXPECT_EQ(r.status, 1) << k.path;
        // A failure goes to standard error, every line of it after the file's name.
        std::string expected;
        for (std::size_t at = 0; at <= k.text.size();) {
            const std::size_t end = std::min(k.text.find('\n', at), k.text.size());
            expected += k.path + ": " + k.text.substr(at, end - at) + "\n";
            at = end + 1;
        }
        EXPECT_EQ(r.err, expected);
        EXPECT_EQ(r.out, "");
    }
    // One bad file among good ones fails the run, and every file is still reported.
    const ProgramRun mixed =
        olkctl({"verify", kExamples + "small.olc", file("cut.olc"), kExamples + "typical.olc"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out,
              kExamples + "small.olc: No Errors Found\n" + kExamples + "typical.olc: No Errors Found\n");
    EXPECT_EQ(mixed.err, file("cut.olc") + ": Unexpected End-of-File\n");
    EXPECT_EQ(olkctl({"verify"}).status, 2);
}

TEST_F(Olkctl, show_printsAlertSentencesAndJson) {
    const ProgramRun r = olkctl({"show", kExamples + "typical.olc"});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* expected :
         {"If a1.2 goes over 12.50 mA send message 3 to number 1", "Transmit interval:      10",
          "p3.1 -> 4A1.1  on interval, up to 3000 pulses/min with 4 mA offset", "20..25  [Direct]",
          "a2.1 -> 9A1.1  telephone number 1  every 1h30  on change by 10%", "\"Reservoir level low\""})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

    const ProgramRun j = olkctl({"show", kExamples + "typical.olc", "--json"});
    EXPECT_EQ(j.status, 0) << j.err;
    // Parsing makes the check independent of layout and key order. The limit arrives as the plain
    // integer 1250, without unit or decimal point.
    const nlohmann::json parsed = nlohmann::json::parse(j.out);
    EXPECT_EQ(parsed["nodeNumber"], 12);
    EXPECT_EQ(parsed["alerts"][0]["limit"], 1250);

    EXPECT_EQ(olkctl({"show", file("missing.olc")}).status, 1);
    EXPECT_EQ(olkctl({"show", kExamples + "typical.olc", "--xml"}).status, 2);
}

TEST_F(Olkctl, convertThereAndBack_givesTheSameBytes) {
    for (const char* name : {"small", "typical", "maximal"}) {
        const std::string original = kExamples + name + ".olc";
        const std::string json = file(std::string(name) + ".json");
        // The way back ends in the scratch folder under the example's name, so the original stays
        // untouched for the byte comparison.
        const std::string back = file(std::string(name) + ".olc");
        ASSERT_EQ(olkctl({"convert", original, json}).status, 0) << name;
        const ProgramRun r = olkctl({"convert", json, back});
        ASSERT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(readAll(back), readAll(original)) << name;
        EXPECT_EQ(olkctl({"verify", json}).out, json + ": No Errors Found\n");
    }
}

TEST_F(Olkctl, convertBadInput_failsWithAClearMessageAndWritesNothing) {
    // The object is never closed, so parsing fails before any field is looked at.
    writeAll(file("bad.json"), "{\"nodeNumber\": 1,");
    ProgramRun r = olkctl({"convert", file("bad.json"), file("out.olc")});
    EXPECT_EQ(r.status, 1);
    // rfind with position 0 can match only at the start, so this means "begins with"; the parser's
    // own detail may follow.
    EXPECT_EQ(r.err.rfind(file("bad.json") + ": not valid JSON", 0), 0u) << r.err;
    EXPECT_FALSE(fs::exists(file("out.olc")));

    ASSERT_EQ(olkctl({"convert", kExamples + "small.olc", file("small.json")}).status, 0);
    std::string text = readAll(file("small.json"));
    // 15 is the length of the text being replaced. 68 is the character code of D, so the value
    // would be the same byte, yet the number form must be refused. The first match belongs to the
    // entry that the message calls connections[1].
    text.replace(text.find("\"destType\": \"D\""), 15, "\"destType\": 68");
    writeAll(file("edited.json"), text);
    r = olkctl({"convert", file("edited.json"), file("out.olc")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("connections[1].destType: expected a text of one character"), std::string::npos)
        << r.err;

    // A record the .olc form cannot carry as it is: refused, naming what would change, and
    // nothing written. The connection flags 5 would read back as 0x81 (valid, no bit 2).
    const std::string converted = readAll(file("small.json"));
    // Each row edits a fresh copy of the converted small example, so the rows do not add up. The
    // flags start as 130, which is 0x82; 5 is 0x05, bits 0 and 2, and the refusal quotes both that
    // and the 0x81 it would turn into.
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } lossy[] = {
        {"\"flags\": 130", "\"flags\": 5",
         "cannot hold connections[1].flags as it is (0x05 would read back as 0x81)"},
        {"\"networkName\": \"NET1\"", "\"networkName\": \"NETWORK\"",
         "an .olc file cannot hold this configuration"},
    };
    for (const auto& k : lossy) {
        std::string edited = converted;
        // Without a match, replace would be given npos and throw, which would hide which row is
        // out of step with the example.
        ASSERT_NE(edited.find(k.from), std::string::npos) << k.from;
        edited.replace(edited.find(k.from), std::string(k.from).size(), k.to);
        writeAll(file("lossy.json"), edited);
        r = olkctl({"convert", file("lossy.json"), file("lossy.olc")});
        EXPECT_EQ(r.status, 1) << k.to;
        EXPECT_NE(r.err.find(k.named), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(file("lossy.olc"))) << k.to;
        // The JSON form holds the record whole, so converting to JSON still works.
        EXPECT_EQ(olkctl({"convert", file("lossy.json"), file("lossy2.json")}).status, 0) << k.to;
    }

    // An existing output stays as it was when the input is bad.
    writeAll(file("keep.olc"), "previous");
    EXPECT_EQ(olkctl({"convert", file("bad.json"), file("keep.olc")}).status, 1);
    EXPECT_EQ(readAll(file("keep.olc")), "previous");

    // An output name with an extension other than the two forms, or no output name, counts as
    // wrong usage and not as a failed conversion.
    EXPECT_EQ(olkctl({"convert", kExamples + "small.olc", file("out.txt")}).status, 2);
    EXPECT_EQ(olkctl({"convert", kExamples + "small.olc"}).status, 2);
}

TEST_F(Olkctl, diff_listsDifferingFieldsAndSetsTheStatus) {
    ProgramRun r = olkctl({"diff", kExamples + "typical.olc", kExamples + "typical.olc"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.empty());

    ASSERT_EQ(olkctl({"convert", kExamples + "typical.olc", file("t.json")}).status, 0);
    std::string text = readAll(file("t.json"));
    text.replace(text.find("\"nodeNumber\": 12"), 16, "\"nodeNumber\": 15");
    writeAll(file("t.json"), text);
    r = olkctl({"diff", kExamples + "typical.olc", file("t.json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "nodeNumber: 12 -> 15\n");

    // The same configuration as the editor collects it (derived counts filled in) is no difference.
    text.replace(text.find("\"nodeNumber\": 15"), 16, "\"nodeNumber\": 12");
    text.replace(text.find("\"lastSmsNumber\": 0"), 18, "\"lastSmsNumber\": 2");
    writeAll(file("t.json"), text);
    r = olkctl({"diff", kExamples + "typical.olc", file("t.json")});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.out.empty()) << r.out;

    r = olkctl({"diff", kExamples + "small.olc", kExamples + "typical.olc"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("networkName: \"NET1\" -> \"NORTH\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("connectionCount: 1 -> 7\n"), std::string::npos) << r.out;

    r = olkctl({"diff", kExamples + "small.olc", file("missing.olc")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, file("missing.olc") + ": Unable to read Configuration from File\n" +
                         file("missing.olc") + ": No such file or directory\n");
}

// The output is checked before anything is read or asked of a node: the file's reason comes first,
// even with no node on the port at all.
TEST_F(Olkctl, outputThatCannotBeWritten_isRefusedBeforeTheWork) {
    fs::create_directory(file("folder.olc"));
    writeAll(file("plain"), "");
    const std::string noPort = file("no-such-port");
    struct Case {
        std::vector<std::string> args;
        std::string output;
        const char* reason;
    } cases[] = {
        {{"receive", "--port", noPort, "-o", file("missing/x.olc")},
         file("missing/x.olc"),
         "No such file or directory"},
        {{"receive", "--port", noPort, "-o", file("folder.olc")}, file("folder.olc"), "Is a directory"},
        {{"receive", "--port", noPort, "-o", file("plain/x.json")}, file("plain/x.json"), "Not a directory"},
        {{"convert", file("missing-input.olc"), file("missing/x.json")},
         file("missing/x.json"),
         "No such file or directory"},
        {{"convert", kExamples + "small.olc", file("folder.olc")}, file("folder.olc"), "Is a directory"},
    };
    for (const Case& k : cases) {
        const ProgramRun r = olkctl(k.args);
        EXPECT_EQ(r.status, 1) << k.output;
        EXPECT_EQ(r.err,
                  k.output + ": Unable to write Configuration to File\n" + k.output + ": " + k.reason + "\n");
    }
    EXPECT_TRUE(fs::is_empty(file("folder.olc")));
}

TEST_F(Olkctl, helpAndUsage_followTheExitStatusRules) {
    ProgramRun r = olkctl({"--help"});
    EXPECT_EQ(r.status, 0);
    // Every command is one line of the list, its name and what it does; `help NAME` describes it.
    const std::string list = r.out.substr(r.out.find("Commands:\n") + 10);
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size() && list.compare(at, 2, "  ") == 0;) {
        const std::size_t end = list.find('\n', at);
        const std::string line = list.substr(at, end - at);
        const std::size_t nameEnd = line.find(' ', 2);
        ASSERT_NE(nameEnd, std::string::npos) << line;
        EXPECT_GT(line.find_first_not_of(' ', nameEnd), nameEnd) << "a summary follows: " << line;
        names.push_back(line.substr(2, nameEnd - 2));
        at = end + 1;
    }
    for (const char* expected : {"verify", "receive", "send", "monitor", "radio-test", "output", "memory",
                                 "messages", "alarm", "node-values", "ports", "visit"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const std::string& name : names) {
        const ProgramRun help = olkctl({"help", name});
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_EQ(help.out.rfind("Usage: olkctl " + name, 0), 0u) << help.out;
    }
    r = olkctl({"help", "convert"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: olkctl convert IN OUT", 0), 0u);
    EXPECT_EQ(olkctl({}).status, 2);
    EXPECT_EQ(olkctl({"frobnicate"}).status, 2);
}

} // namespace
} // namespace olk::cli
