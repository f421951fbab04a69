/*
 * Makes a set of configuration files from one template and a CSV table, one file for each row.
 * runRender reads both inputs and hands them to renderConfigs, which works on the template's JSON
 * form: findField locates the value a header name stands for and setValue replaces it with the
 * cell's text. The result is turned back into a configuration and verified row by row, then linted
 * as a whole set. Problems are gathered as lines of text, so that one run reports as many as it
 * can, and writing starts after all these checks have passed.
 */
#include "cli/RenderCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/ConfigFiles.h"
#include "cli/ConfigJson.h"
#include "fleet/FleetLint.h"
#include "nodeconf/ErrorCode.h"

namespace olk::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

/// A table of values far larger than any site's is refused rather than read.
constexpr std::uintmax_t kMaxTableBytes = 16 * 1024 * 1024;

/// One step of a field name: a member ("connections") or a list index ("[3]").
struct PathStep {
    // Left empty in an index step.
    std::string member;
    // Counted from 1 as the user writes it; -1 marks a member step, which is how findField tells
    // the two kinds apart.
    long index = -1;
};

// Splits a name from left to right and refuses it at the first character that does not fit.
// "connections[3].destNode" gives three steps: member connections, index 3, member destNode. A
// name must start with a member, so an empty name or "[1]" fails. After false, `steps` may hold
// the part read so far.
bool parsePath(const std::string& name, std::vector<PathStep>& steps) {
    std::size_t i = 0;
    // Takes letters, digits and underscores from position i on and leaves i at the first other
    // character; false when there were none, as in "a..b". The cast is needed because std::isalnum
    // is undefined for negative char values.
    const auto identifier = [&](std::string& out) {
        const std::size_t start = i;
        while (i < name.size() && (std::isalnum(static_cast<unsigned char>(name[i])) || name[i] == '_'))
            ++i;
        out = name.substr(start, i - start);
        return !out.empty();
    };
    PathStep first;
    if (!identifier(first.member)) return false;
    steps.push_back(first);
    while (i < name.size()) {
        PathStep step;
        if (name[i] == '.') {
            ++i;
            if (!identifier(step.member)) return false;
        } else if (name[i] == '[') {
            // The closing bracket must exist and have something before it, so "[3" and "[]" are
            // refused here.
            const std::size_t close = name.find(']', i);
            if (close == std::string::npos || close == i + 1) return false;
            const char* begin = name.data() + i + 1;
            const char* end = name.data() + close;
            const auto [p, ec] = std::from_chars(begin, end, step.index);
            // Stopping before the bracket means trailing text, as in "[3x]"; a number too large
            // for long is refused through ec. Whether the list has such an entry is checked in
            // findField.
            if (ec != std::errc() || p != end) return false;
            i = close + 1;
        } else {
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

/// The field of `json` a header name stands for; nullptr with the reason in `why`.
ordered_json* findField(ordered_json& json, const std::string& name, std::string& why) {
    // Walks the steps down from the top of `json`. The pointer returned points into the caller's
    // object, so it is valid while that object lives and keeps its structure.
    std::vector<PathStep> steps;
    if (!parsePath(name, steps)) {
        why = "not a field name (such as nodeNumber, smsNumbers[1] or connections[3].destNode)";
        return nullptr;
    }
    ordered_json* at = &json;
    // The part of the path already followed, for the messages: "connections", then
    // "connections[3]", then "connections[3].destNode".
    std::string walked;
    for (const PathStep& step : steps) {
        if (step.index < 0) {
            // The contains test must come before the access below, because operator[] on a JSON
            // object that is not const adds a missing key instead of failing.
            if (!at->is_object() || !at->contains(step.member)) {
                why = walked.empty() ? "no such field" : "no such field in " + walked;
                return nullptr;
            }
            at = &(*at)[step.member];
            walked += (walked.empty() ? "" : ".") + step.member;
        } else {
            if (!at->is_array()) {
                why = walked + " is not a list";
                return nullptr;
            }
            // A list of 8 entries takes 1 to 8; [0] and [9] are refused. The lower bound also
            // keeps the subtraction below from going under zero.
            if (step.index < 1 || static_cast<std::size_t>(step.index) > at->size()) {
                why = "the template's " + walked + " has " + std::to_string(at->size()) +
                      (at->size() == 1 ? " entry" : " entries") + ", counted from 1";
                return nullptr;
            }
            at = &(*at)[static_cast<std::size_t>(step.index - 1)];
            walked += "[" + std::to_string(step.index) + "]";
        }
    }
    // A cell holds one value, so a name that stops at an object or a list, such as
    // "connections[3]", has nothing setValue could replace.
    if (at->is_object() || at->is_array()) {
        why = "holds several fields: name one of them";
        return nullptr;
    }
    return at;
}

/// Sets `field` from a cell, in the type the template's value has; false with the reason.
bool setValue(ordered_json& field, const std::string& text, std::string& why) {
    // The template decides the type, not the look of the cell: "007" put in a text field stays
    // "007". An empty cell is accepted here and sets an empty text.
    if (field.is_string()) {
        field = text;
        return true;
    }
    if (field.is_boolean()) {
        // The words are compared exactly, so "TRUE" or "yes" is refused.
        if (text == "true" || text == "1") {
            field = true;
        } else if (text == "false" || text == "0") {
            field = false;
        } else {
            why = "'" + text + "' is not true or false";
            return false;
        }
        return true;
    }
    // What is neither text nor boolean is read as a whole number. The check here covers the syntax
    // and the 64-bit range; a number that is too large for its field is not noticed at this point.
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so "+5" is read from the 5 on. A lone
    // "+" leaves nothing to read and is refused below.
    if (begin != end && *begin == '+') ++begin;
    const auto [p, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || p != end) {
        why = "'" + text + "' is not a whole number";
        return false;
    }
    field = value;
    return true;
}

// The name is later joined to the output folder, so a slash, "." or ".." would lead to another
// place than a file in it. A NUL would end the path early when it is passed on as a C string. The
// ending must be one formatOfPath knows, since it selects the format.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." &&
           name.find('\0') == std::string::npos && formatOfPath(name) != ConfigFormat::Unknown;
}

// Loads the whole table into memory, in binary mode so that line ends reach the CSV parser as they
// are in the file.
bool readTable(const std::string& path, std::string& text, std::string& message) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        message = "no such file";
        return false;
    }
    // When the size cannot be found, file_size returns the largest uintmax_t, so that case is
    // refused here too.
    if (fs::file_size(path, ec) > kMaxTableBytes) {
        message = "larger than a table of values can be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // A file that could not be opened leaves `in` failed without end of file. An empty file sets
    // the failure on `s` instead, so it passes with empty text.
    if (!in && !in.eof()) {
        message = "cannot be read";
        return false;
    }
    text = s.str();
    return true;
}

// Order matters here: inputs, rendering, lint, output folder, target paths, and then the writing.
// A missing -o ends with the usage status, later refusals with the failure status.
int runRender(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::string& templatePath = call.args[0];
    const std::string& tablePath = call.args[1];
    const std::string folder = call.value("--output");
    if (folder.empty()) {
        err << "olkctl render: -o DIR is required\n";
        return kExitUsage;
    }
    nodeconf::NodeConfig templateConfig{};
    std::string message;
    if (!readConfigFile(templatePath, templateConfig, message)) {
        err << templatePath << ": " << message << "\n";
        return kExitFailure;
    }
    std::string text;
    if (!readTable(tablePath, text, message)) {
        err << tablePath << ": " << message << "\n";
        return kExitFailure;
    }
    fleet::CsvTable table;
    if (!fleet::parseCsv(text, table, message)) {
        err << tablePath << ": " << message << "\n";
        return kExitFailure;
    }
    std::vector<RenderedConfig> rendered;
    std::vector<std::string> errors;
    if (!renderConfigs(templateConfig, table, tablePath, rendered, errors)) {
        for (const std::string& e : errors)
            err << e << "\n";
        err << "Nothing was written.\n";
        return kExitFailure;
    }
    // The set must work as one network before any of it is written.
    std::vector<fleet::FleetNode> nodes;
    for (const RenderedConfig& r : rendered)
        nodes.push_back({r.file, r.config});
    const std::vector<fleet::FleetFinding> findings = fleet::lintFleet(nodes);
    // A single finding of whatever kind stops the run; there is no level that is merely reported.
    if (!findings.empty()) {
        for (const fleet::FleetFinding& f : findings)
            err << f.file << (f.field.empty() ? "" : ": " + f.field) << ": " << f.message << "\n";
        err << "The rendered configurations do not pass lint as one network. Nothing was written.\n";
        return kExitFailure;
    }
    std::error_code ec;
    // create_directory makes the last folder of the path and not its parents: for "a/b", "a" must
    // exist already.
    if (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) {
        err << folder << ": the folder cannot be made (" << ec.message() << ")\n";
        return kExitFailure;
    }
    // All target paths are checked in a loop of their own, so that a target refused for the last
    // row is found before the first file is written.
    for (const RenderedConfig& r : rendered) {
        const std::string path = (fs::path(folder) / r.file).string();
        if (!checkOutputFile(path, message)) {
            err << path << ": " << message << "\nNothing was written.\n";
            return kExitFailure;
        }
    }
    for (const RenderedConfig& r : rendered) {
        const std::string path = (fs::path(folder) / r.file).string();
        // A failure here stops at once and leaves the files written before it in place. Their
        // paths have already been printed, so the output tells which ones exist.
        if (!writeConfigFile(path, r.config, message)) {
            err << path << ": " << message << "\n";
            return kExitFailure;
        }
        out << path << "\n";
    }
    out << "Rendered " << rendered.size() << (rendered.size() == 1 ? " configuration" : " configurations")
        << " into " << folder << "\n";
    return kExitSuccess;
}

} // namespace

// Works in two passes, the header first and then the rows. When it returns false, `rendered` may
// still hold the rows that passed, so a caller must look at the result before using it.
bool renderConfigs(const nodeconf::NodeConfig& templateConfig, const fleet::CsvTable& table,
                   const std::string& tableName, std::vector<RenderedConfig>& rendered,
                   std::vector<std::string>& errors) {
    rendered.clear();
    errors.clear();
    const ordered_json base = configToJson(templateConfig);
    const std::string headerAt = tableName + ":1: ";
    int fileColumn = -1;
    std::set<std::string> names;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const std::string& name = table.header[c];
        // A repeated name is noted and the loop goes on, so that the other header problems are
        // reported in the same run.
        if (!names.insert(name).second) errors.push_back(headerAt + name + ": named twice in the header");
        if (name == kRenderFileColumn) {
            fileColumn = static_cast<int>(c);
            continue;
        }
        // findField needs an object it may change, and `base` has to stay as the template was; the
        // copy is used for the lookup and dropped.
        ordered_json probe = base;
        std::string why;
        if (findField(probe, name, why) == nullptr) errors.push_back(headerAt + name + ": " + why);
    }
    if (fileColumn < 0)
        errors.push_back(headerAt + "no '" + kRenderFileColumn + "' column naming the output files");
    if (table.rows.empty()) errors.push_back(tableName + ": no rows of values");
    // The row pass depends on this return: past it fileColumn is a valid index and all other
    // header names resolve in the template.
    if (!errors.empty()) return false;

    std::set<std::string> files;
    for (const fleet::CsvTable::Row& row : table.rows) {
        const std::string at = tableName + ":" + std::to_string(row.line) + ": ";
        // Cells are found by their header position, so a row must bring at least as many cells as
        // the header has names.
        const std::string& file = row.cells[static_cast<std::size_t>(fileColumn)];
        bool rowFailed = false;
        if (!plainFileName(file)) {
            errors.push_back(at + kRenderFileColumn + ": '" + file +
                             "' is not a file name ending in .olc or .json (without a folder)");
            // The row is marked and not left yet, so that its bad values are reported along with
            // its bad file name.
            rowFailed = true;
        } else if (!files.insert(file).second) {
            errors.push_back(at + kRenderFileColumn + ": '" + file + "' is named by an earlier row too");
            rowFailed = true;
        }
        // A fresh copy for each row, so that no value from one row carries over into the next.
        ordered_json json = base;
        for (std::size_t c = 0; c < table.header.size(); ++c) {
            if (static_cast<int>(c) == fileColumn) continue;
            std::string why;
            ordered_json* field = findField(json, table.header[c], why);
            // The pointer cannot be null: the header pass found the same name in the same
            // structure, and setValue replaces single values without adding or removing entries.
            if (!setValue(*field, row.cells[c], why)) {
                errors.push_back(at + table.header[c] + ": " + why);
                rowFailed = true;
            }
        }
        // A refused cell still has the template's value in `json`, so going on would check a
        // configuration nobody asked for.
        if (rowFailed) continue;
        RenderedConfig r;
        r.file = file;
        try {
            r.config = configFromJson(json);
        } catch (const ConfigJsonError& e) {
            // The import names the field as the header does.
            const std::string what = e.what();
            // The text is cut at the first ": ". A message "nodeNumber: too large" gives the field
            // nodeNumber and the reason "too large"; without a colon the whole message stands in
            // the field's place.
            const std::size_t colon = what.find(": ");
            const std::string field = colon == std::string::npos ? what : what.substr(0, colon);
            const std::string reason = colon == std::string::npos ? "" : what.substr(colon + 2);
            errors.push_back(at + field + ": " + reason);
            continue;
        }
        // Conversion proves the values fit their fields; this checks the configuration as a whole.
        // Zero means it passed.
        if (const nodeconf::ErrorCode verdict = verifyConfig(r.config);
            verdict == nodeconf::kNetworkNameTooLong) {
            // The name is the table's own column: say so, as for the other columns.
            errors.push_back(at + "networkName: " + nodeconf::errorText(verdict));
            continue;
        } else if (verdict != 0) {
            std::string text = nodeconf::errorText(verdict);
            // Each entry in `errors` is printed as one line, so line breaks inside the Verify text
            // become spaces.
            std::replace(text.begin(), text.end(), '\n', ' ');
            errors.push_back(at + "the configuration for " + file + " fails Verify: " + text);
            continue;
        }
        rendered.push_back(r);
    }
    return errors.empty();
}

// runRender looks the folder up as "--output", so the long name in the option table and the one
// there must change together.
Command renderCommand() {
    return {"render",
            "render TEMPLATE VALUES.csv -o DIR",
            "make one configuration per row of a table from a template",
            "Each row of VALUES.csv makes one configuration: TEMPLATE (.olc or .json) with the fields\n"
            "the header names set to the row's values. Fields are named as the JSON export names them\n"
            "(nodeNumber, networkName, smsNumbers[1], connections[3].destNode; list entries count\n"
            "from 1, as lint and the import name them);\n"
            "the 'file' column names each output file (NET1-005.olc, in DIR). A name that is no field of\n"
            "the template, a value the field cannot take, or a result that fails verify is refused with\n"
            "the row's line and the column. The set is then checked as one network as lint checks it.\n"
            "Nothing is written unless every row passes; exit status 1 then.",
            {{"--output", "-o", "DIR", "the folder to write the configurations into"}},
            2,
            2,
            &runRender};
}

} // namespace olk::cli
