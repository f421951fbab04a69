/*
 * Checks a set of node configurations as one network and reports the findings as text or JSON,
 * with pictures on request. runLint first tests where each picture is to go, then loadFleet turns
 * the arguments into nodes and into findings for what could not be read, and those of lintFleet
 * join the same list. That list feeds the pictures, the printed report and the exit status, so it
 * has to be complete before the first picture is made.
 */
#include "cli/LintCommand.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/CommandReport.h"
#include "cli/ConfigFiles.h"
#include "fleet/FleetLint.h"
#include "fleet/NetworkGraph.h"
#include "fleet/NetworkPicture.h"
#include "platform/AtomicFile.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;

// Every option that writes a picture of the network to a file.
constexpr const char* kPictureOptions[] = {"--dot", "--svg", "--png"};

// An empty field is left out with its colon, as for a folder that cannot be read: "lab: The folder
// cannot be read".
std::string findingLine(const fleet::FleetFinding& f) {
    return f.file + (f.field.empty() ? "" : ": " + f.field) + ": " + f.message;
}

/// Writes a picture to its file, or to standard output for "-".
bool writePicture(const std::string& path, const std::string& picture, std::ostream& out, std::ostream& err) {
    if (path == kStandardOutputName) {
        out << picture;
        return true;
    }
    if (platform::replaceFileAtomically(path, picture)) return true;
    // The reason comes from errno, so nothing that may change it can be put between the failed
    // write and this line.
    printFailure(err, path, "cannot be written\n" + platform::fileErrorText(errno, path, ""));
    return false;
}

int runLint(const Invocation& call, std::ostream& out, std::ostream& err) {
    // A picture that cannot be written is found out before the files are read. One picture can go to
    // standard output ("-"); the findings then go to standard error, the exit status as always.
    int toStandardOutput = call.has("--json") ? 1 : 0;
    for (const char* option : kPictureOptions) {
        if (!call.has(option)) continue;
        const std::string path = call.value(option);
        if (path == kStandardOutputName) {
            // --json has already taken one place, so `--json --dot -` counts 1, then 2 and is
            // refused, while `--dot -` alone stops at 1.
            if (++toStandardOutput > 1) {
                err << "olkctl lint: only one of --json, --dot, --svg and --png can write to standard "
                       "output\n";
                return kExitUsage;
            }
            continue;
        }
        if (const int error = platform::checkReplaceable(path); error != 0) {
            printFailure(err, path, "cannot be written\n" + platform::fileErrorText(error, path, ""));
            return kExitFailure;
        }
    }
    std::vector<fleet::FleetNode> nodes;
    std::vector<fleet::FleetFinding> findings;
    loadFleet(call.args, nodes, findings);
    // A folder with no matching file leaves both lists empty; one that cannot be opened has left a
    // finding and is reported further down.
    if (nodes.empty() && findings.empty()) {
        err << "olkctl lint: no configuration files (.olc or .json) to check\n";
        return kExitUsage;
    }
    for (fleet::FleetFinding& f : fleet::lintFleet(nodes))
        findings.push_back(std::move(f));

    bool pictureOnStandardOutput = false;
    for (const char* option : kPictureOptions)
        pictureOnStandardOutput =
            pictureOnStandardOutput || (call.has(option) && call.value(option) == kStandardOutputName);
    std::ostream& findingsOut = pictureOnStandardOutput ? err : out;

    // Pictures come before the printed findings, so a picture that fails ends the command with no
    // findings shown.
    if (call.has("--dot") && !writePicture(call.value("--dot"), fleet::networkDot(nodes, findings), out, err))
        return kExitFailure;
    for (const auto& [option, format] :
         {std::pair{"--svg", fleet::PictureFormat::Svg}, std::pair{"--png", fleet::PictureFormat::Png}}) {
        if (!call.has(option)) continue;
        const std::string path = call.value(option);
        std::string image, why;
        // Both images are drawn from the same Graphviz text that --dot writes; when drawing fails,
        // nothing is written to the path.
        if (!fleet::drawNetworkPicture(fleet::networkDot(nodes, findings), format, image, why)) {
            err << path << ": " << why << "\n";
            return kExitFailure;
        }
        if (!writePicture(path, image, out, err)) return kExitFailure;
    }
    // With no findings this still prints an empty list, `[]`, where the text form prints nothing.
    // It can use out directly because --json together with a picture at - was refused above.
    if (call.has("--json")) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const fleet::FleetFinding& f : findings)
            list.push_back({{"file", f.file},
                            {"field", f.field},
                            {"check", fleet::findingKindName(f.kind)},
                            {"message", f.message}});
        out << list.dump(2) << "\n";
    } else {
        for (const fleet::FleetFinding& f : findings)
            findingsOut << findingLine(f) << "\n";
    }
    return findings.empty() ? kExitSuccess : kExitFailure;
}

} // namespace

// Adds to both lists without clearing them. Arguments keep their order and only a folder's own
// files are sorted; a readable file named twice, say through its folder and by itself, becomes two
// nodes.
void loadFleet(const std::vector<std::string>& args, std::vector<fleet::FleetNode>& nodes,
               std::vector<fleet::FleetFinding>& unreadable) {
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<std::string> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(arg, ec)) {
                std::error_code fileEc;
                // Subfolders are not entered. The format test applies just here: a file named by
                // itself is tried whatever its ending.
                if (entry.is_regular_file(fileEc) &&
                    formatOfPath(entry.path().string()) != ConfigFormat::Unknown)
                    inFolder.push_back(entry.path().string());
            }
            if (ec)
                unreadable.push_back({arg, "", fleet::FindingKind::Unreadable, "The folder cannot be read"});
            // directory_iterator gives no fixed order; sorting keeps nodes and findings in the
            // same order from run to run.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(arg);
        }
    }
    for (const std::string& path : files) {
        fleet::FleetNode node;
        node.file = path;
        std::string message;
        if (readConfigFile(path, node.config, message))
            nodes.push_back(std::move(node));
        else
            unreadable.push_back({path, "", fleet::FindingKind::Unreadable, message});
    }
}

// The option names must match those runLint looks up. A new picture option also needs an entry in
// kPictureOptions, or its path is not tested early and its use of standard output is not counted.
Command lintCommand() {
    return {"lint",
            "lint DIR|FILES... [--json] [--dot FILE] [--svg FILE] [--png FILE]",
            "check a set of node configurations as one network",
            "Reads the configuration files given (a folder stands for its .olc and .json files) and\n"
            "checks them as the nodes of one network: node numbers are unique; all share one network\n"
            "name and channel; connections, routes and repeaters name nodes of the set; the routes to\n"
            "a node do not go round in a loop; alerts, dialup connections and telephone routes name\n"
            "telephone numbers and messages that are not empty; each file passes verify. Prints one\n"
            "line per finding, 'FILE: FIELD: MESSAGE'. Exit status 0 when nothing is found, 1 otherwise.\n"
            "One picture given as - is written to standard output, the findings then to standard error.",
            {{"--json", "", "", "print the findings as a JSON list of {file, field, check, message}"},
             {"--dot", "", "FILE", "write a Graphviz picture of the network, findings in red"},
             {"--svg", "", "FILE", "draw that picture as an SVG image"},
             {"--png", "", "FILE", "draw that picture as a PNG image"}},
            1,
            -1,
            &runLint};
}

} // namespace olk::cli
