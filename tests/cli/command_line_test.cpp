// The olkctl command-line parser: dispatch, options, help and the usage errors with status 2.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.h"

namespace olk::cli {
namespace {

// Records what the command received, so that the parse can be checked.
Invocation lastCall;
// Stands in for a real command: it keeps the parsed call in `lastCall` and returns 7, so a test
// that sees status 7 and "ran" knows that the command ran and that its status and output came
// through unchanged.
int record(const Invocation& call, std::ostream& out, std::ostream&) {
    lastCall = call;
    out << "ran";
    return 7;
}

// The two numbers are the least and most positional arguments: `get` takes none or one, so "a b"
// is too many, while `many` needs at least one and -1 sets no upper limit.
const std::vector<Command> kCommands = {
    {"get",
     "get --port DEV -o FILE",
     "fetch",
     "",
     {{"--port", "", "DEV", "device"}, {"--output", "-o", "FILE", "file"}, {"--json", "", "", "as JSON"}},
     0,
     1,
     &record},
    {"many", "many FILE...", "several files", "", {}, 1, -1, &record},
};

struct Result {
    int status;
    std::string out, err;
};
Result run(std::vector<std::string> words) {
    std::ostringstream out, err;
    const int status = runCommandLine(kCommands, words, out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, optionsAndArguments_reachTheCommand) {
    // The file is given as `-o` but looked up below as `--output`: values are kept under the long
    // name whichever spelling was typed.
    Result r = run({"get", "--port", "/dev/ttyS0", "-o", "a.olc", "--json"});
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(r.out, "ran");
    EXPECT_EQ(lastCall.value("--port"), "/dev/ttyS0");
    EXPECT_EQ(lastCall.value("--output"), "a.olc");
    EXPECT_TRUE(lastCall.has("--json"));
    EXPECT_TRUE(lastCall.args.empty());

    // After `--` a word that begins with a dash is an argument; without it "-odd-name.olc" would
    // be taken for an option.
    r = run({"get", "--port=/dev/x", "--", "-odd-name.olc"});
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(lastCall.value("--port"), "/dev/x");
    EXPECT_EQ(lastCall.args, std::vector<std::string>{"-odd-name.olc"});

    r = run({"many", "a", "/abs/b", "c"});
    EXPECT_EQ(lastCall.args, (std::vector<std::string>{"a", "/abs/b", "c"}));
}

TEST(CommandLine, wrongUsage_givesStatusTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {{}, "Usage: olkctl COMMAND"},
        {{"fly"}, "olkctl: unknown command 'fly'"},
        {{"get", "--speed"}, "olkctl get: unknown option '--speed'"},
        {{"get", "--port"}, "olkctl get: option '--port' needs DEV"},
        {{"get", "--json=1"}, "olkctl get: option '--json' takes no value"},
        {{"get", "a", "b"}, "olkctl get: too many arguments"},
        {{"many"}, "olkctl many: missing argument"},
        {{"help", "fly"}, "olkctl help: no command 'fly'"},
    };
    // The empty output matters as much as the message: `record` writes "ran", so it also proves
    // that no command ran after a usage error.
    for (const Case& k : cases) {
        const Result r = run(k.words);
        EXPECT_EQ(r.status, kExitUsage) << k.message;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << k.message;
    }
}

TEST(CommandLine, help_listsCommandsAndDescribesOne) {
    // Only the first list names its type; the loop's element type is deduced from it and the bare
    // braces convert to that.
    for (const auto& words : {std::vector<std::string>{"--help"}, {"help"}, {"-h"}}) {
        const Result r = run(words);
        EXPECT_EQ(r.status, kExitSuccess);
        // "Usage:" makes the manual page's SYNOPSIS; each command is one line, its name and summary.
        EXPECT_EQ(r.out.rfind("Usage: olkctl COMMAND", 0), 0u);
        // Summaries line up two spaces after the longest name: "get" is padded by three, "many" by
        // two.
        EXPECT_NE(r.out.find("\n  get   " + std::string("fetch") + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\n  many  several files\n"), std::string::npos) << r.out;
    }
    for (const auto& words : {std::vector<std::string>{"help", "get"}, {"get", "--help"}, {"get", "-h"}}) {
        const Result r = run(words);
        EXPECT_EQ(r.status, kExitSuccess);
        EXPECT_NE(r.out.find("Usage: olkctl get --port DEV -o FILE"), std::string::npos);
        EXPECT_NE(r.out.find("-o, --output FILE"), std::string::npos);
    }
    EXPECT_EQ(run({"--version"}).out, "olkctl 2.07C.0061\n");
}

} // namespace
} // namespace olk::cli
