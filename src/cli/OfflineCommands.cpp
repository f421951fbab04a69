/*
 * Runs the commands that work on configuration files alone, without a node: checking, printing,
 * converting and comparing them. The builders at the end return a Command that joins name, help
 * texts, options and argument limits to one of the run functions. Those functions index call.args
 * without looking at its size, so they rely on the limits having been enforced before the call.
 * Results go to `out`, failures to `err`, and the returned exit status carries the verdict.
 */
#include "cli/OfflineCommands.h"

#include <ostream>
#include <vector>

#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "cli/ConfigJson.h"
#include "cli/ConfigText.h"
#include "nodeconf/ConfigCompare.h"
#include "nodeconf/ConfigFile.h"
#include "nodeconf/ErrorCode.h"

namespace olk::cli {
namespace {

// Reports the failure itself, with the path, so a caller has nothing to add and just returns its
// failure status.
bool load(const std::string& path, nodeconf::NodeConfig& config, std::ostream& err) {
    std::string message;
    if (readConfigFile(path, config, message)) return true;
    printFailure(err, path, message);
    return false;
}

// Goes on after a bad file, so one run reports on all of them. With a valid file, an unreadable
// one and another valid one, two verdicts go to `out`, one failure goes to `err` and the status is
// kExitFailure.
int runVerify(const Invocation& call, std::ostream& out, std::ostream& err) {
    bool allValid = true;
    for (const std::string& path : call.args) {
        // A fresh record per file, so that nothing read from the file before can influence this
        // one's verdict.
        nodeconf::NodeConfig config{};
        std::string message;
        if (!readConfigFile(path, config, message)) {
            printFailure(err, path, message);
            allValid = false;
            continue;
        }
        // The verdict of a valid file is the result; any other is a failure, on standard error.
        const nodeconf::ErrorCode code = verifyConfig(config);
        if (code == 0)
            out << path << ": " << nodeconf::errorText(code) << "\n";
        else
            printFailure(err, path, nodeconf::errorText(code));
        allValid = allValid && code == 0;
    }
    return allValid ? kExitSuccess : kExitFailure;
}

int runShow(const Invocation& call, std::ostream& out, std::ostream& err) {
    nodeconf::NodeConfig config{};
    if (!load(call.args[0], config, err)) return kExitFailure;
    out << (call.has("--json") ? configToJsonText(config) : describeConfig(config));
    return kExitSuccess;
}

// The output is written last, after the checks of the names, the output path, the input and, for
// .olc, a trial read-back. A failure in one of them returns before writeConfigFile is reached.
int runConvert(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::string& in = call.args[0];
    const std::string& outPath = call.args[1];
    const bool toStandardOutput = outPath == kStandardOutputName;
    // Standard output has no extension to tell a format from, so it is left out of this check:
    // `convert net.olc -` looks at net.olc alone.
    std::vector<std::string> named{in};
    if (!toStandardOutput) named.push_back(outPath);
    for (const std::string& path : named) {
        if (formatOfPath(path) == ConfigFormat::Unknown) {
            err << "olkctl convert: cannot tell the format of '" << path << "' (use .olc or .json)\n";
            return kExitUsage;
        }
    }
    // Standard output gets the other format than the input's.
    const ConfigFormat outFormat =
        toStandardOutput ? (formatOfPath(in) == ConfigFormat::Olc ? ConfigFormat::Json : ConfigFormat::Olc)
                         : formatOfPath(outPath);
    std::string message;
    // Comes before the load, so that an unsuitable output name is refused without reading IN, as
    // the help text promises.
    if (!toStandardOutput && !checkOutputFile(outPath, message)) {
        printFailure(err, outPath, message);
        return kExitFailure;
    }
    nodeconf::NodeConfig config{};
    if (!load(in, config, err)) return kExitFailure;
    // JSON output goes without this trial. An .olc text has to pass three tests: it can be built
    // at all, it loads without an error, and the loaded record equals the one it was made from.
    if (outFormat == ConfigFormat::Olc) {
        // The .olc form carries less than the record can hold (an entry's bytes are rebuilt and
        // checked on reading). Refuse rather than write a file that reads back as something else.
        const std::string text = nodeconf::configFileText(config);
        // An empty text is how configFileText reports that the record does not fit the format.
        if (text.empty()) {
            err << outPath
                << ": an .olc file cannot hold this configuration (a table count outside "
                   "its table, a network name over 5 characters or a text without its "
                   "terminating zero)\n";
            return kExitFailure;
        }
        nodeconf::NodeConfig back{};
        const nodeconf::ErrorCode readBack = nodeconf::loadConfig(back, text);
        if (readBack != 0) {
            err << outPath << ": the .olc form of this configuration would not read back: "
                << nodeconf::errorText(readBack) << "\n";
            return kExitFailure;
        }
        nodeconf::CompareOptions options;
        // An .olc file does not carry the derived counts, so comparing them could refuse a
        // conversion that loses nothing.
        options.ignoreDerivedFields = true;
        const std::vector<nodeconf::ConfigDifference> lost = nodeconf::compareConfigs(config, back, options);
        // One lost field is enough to refuse. The message names the first one with its value
        // before and after the round trip.
        if (!lost.empty()) {
            err << outPath << ": an .olc file cannot hold " << lost.front().field << " as it is ("
                << lost.front().before << " would read back as " << lost.front().after << ")\n";
            return kExitFailure;
        }
    }
    if (toStandardOutput) {
        // Flushed here so that a failed write, for instance on a full disk, shows in the stream
        // state before the status is chosen from it.
        out << configText(config, outFormat) << std::flush;
        return out ? kExitSuccess : kExitFailure;
    }
    if (!writeConfigFile(outPath, config, message)) {
        printFailure(err, outPath, message);
        return kExitFailure;
    }
    return kExitSuccess;
}

// The first file is the `before` side. If it cannot be read the second is not tried, so one
// failure is reported. Differing files and an unreadable file share the failure status; the output
// tells them apart.
int runDiff(const Invocation& call, std::ostream& out, std::ostream& err) {
    nodeconf::NodeConfig a{}, b{};
    if (!load(call.args[0], a, err) || !load(call.args[1], b, err)) return kExitFailure;
    // The counts derived from the string tables (and `licensed`) are no part of a configuration
    // file: an .olc file never has them, a collected record always does.
    nodeconf::CompareOptions options;
    options.ignoreDerivedFields = true;
    const std::vector<nodeconf::ConfigDifference> differences = nodeconf::compareConfigs(a, b, options);
    if (call.has("--by-page"))
        out << nodeconf::formatDifferencesByPage(differences);
    else
        for (const nodeconf::ConfigDifference& d : differences)
            out << nodeconf::formatDifference(d) << "\n";
    return differences.empty() ? kExitSuccess : kExitFailure;
}

} // namespace

// At least one file, and -1 for no upper limit: runVerify loops over however many it is given.
Command verifyCommand() {
    return {"verify",
            "verify FILE...",
            "check configuration files as the editor's Verify does",
            "Reads each file (.olc, or .json by extension) and prints 'FILE: No Errors Found' for a valid\n"
            "configuration; otherwise 'FILE: TEXT' on standard error, every line of TEXT after the\n"
            "file's name: the reason when the file cannot be read, else the verdict of the editor's\n"
            "complete check. Exit status 0 when every file is valid, 1 otherwise.",
            {},
            1,
            -1,
            &runVerify};
}

// Exactly one argument, because runShow reads args[0] unchecked.
Command showCommand() {
    return {"show",
            "show FILE [--json]",
            "print a configuration in readable form",
            "Prints the network and radio values, connections, routing tables, alerts, dialup\n"
            "connections, telephone numbers and message texts of FILE (.olc or .json).",
            {{"--json", "", "", "print the record as JSON, with the record's field names"}},
            1,
            1,
            &runShow};
}

// Exactly two arguments, because runConvert reads args[0] and args[1] unchecked. There is no
// format option, as the names decide.
Command convertCommand() {
    return {"convert",
            "convert IN OUT",
            "convert between .olc and .json (by extension)",
            "Reads IN and writes the same record to OUT; converting back gives an identical record.\n"
            "OUT - writes the other format to standard output. OUT must be a regular file or a new\n"
            "name: a device, FIFO or socket is refused before IN is read.\n"
            "A record that an .olc file cannot hold as it is (for example an edited JSON entry that\n"
            "would read back differently) is refused and nothing is written.\n"
            "In the JSON form table entries are numbered from 1 in messages.",
            {},
            2,
            2,
            &runConvert};
}

// The spelling of --by-page must match the one runDiff asks for.
Command diffCommand() {
    return {"diff",
            "diff A B [--by-page]",
            "list the fields in which two configuration files differ",
            "Prints one line per differing field, 'field: value-in-A -> value-in-B', entries numbered\n"
            "from 1 (connections in the connection list's order), the fields in the order of the\n"
            "editor's pages and the values as the editor shows them. The values the editor derives\n"
            "from the tables (lastSmsNumber, lastSmsMessage, smsMessageBytes, lastDialupNumber,\n"
            "licensed) are not compared. Exit status 0 when the files hold the same configuration, 1\n"
            "when they differ or one cannot be read.",
            {{"--by-page", "", "", "group the differences by page, with the fields as the pages label them"}},
            2,
            2,
            &runDiff};
}

} // namespace olk::cli
