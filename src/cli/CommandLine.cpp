/*
 * Turns the words after the program name into one call of a command's `run`, a help text or a
 * usage error. runCommandLine takes the settings option out of its own copy of the words and sets
 * the path before anything else, then lets the first remaining word choose help, version or a
 * command. runOne parses the rest against that command's option table and calls `run` only when
 * the options and the number of arguments fit. Help that was asked for goes to `out` with success;
 * help shown after a mistake goes to `err` with the usage status.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "platform/Settings.h"

namespace olk::cli {
namespace {

constexpr std::size_t kOptionHelpColumn = 24;

// The result points into the caller's table, so it is valid only as long as that table. Names must
// match exactly; null means no such command.
const Command* findCommand(std::span<const Command> commands, std::string_view name) {
    for (const Command& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

int usageError(const Command& c, const std::string& what, std::ostream& err) {
    err << "olkctl " << c.name << ": " << what << "\n"
        << "Usage: olkctl " << c.synopsis << "\n"
        << "Try 'olkctl help " << c.name << "'.\n";
    return kExitUsage;
}

// `words` starts after the command's name. The first mistake found ends the parsing, so `run`
// never sees a partly parsed call.
int runOne(const Command& c, const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Invocation call;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // A lone "-" and an empty word are too short to be options and count as arguments. After
        // "--" even "--json" is an argument.
        if (optionsEnded || w.size() < 2 || w[0] != '-') {
            call.args.push_back(w);
            continue;
        }
        if (w == "--") {
            optionsEnded = true;
            continue;
        }
        // Answered as soon as it is reached, so help works without the required arguments; an
        // unknown option standing before it is still reported first.
        if (w == "--help" || w == "-h") {
            out << commandHelp(c);
            return kExitSuccess;
        }
        std::string name = w;
        std::string value;
        bool inlineValue = false;
        // Only words with two dashes are split, at the first '=': "--port=a=b" gives the name
        // "--port" and the value "a=b".
        if (const auto eq = w.find('='); w.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = w.substr(0, eq);
            value = w.substr(eq + 1);
            inlineValue = true;
        }
        const CommandOption* o = platform::findOption(c.options, name);
        if (!o) return usageError(c, "unknown option '" + name + "'", err);
        if (o->valueName.empty()) {
            if (inlineValue)
                return usageError(c, "option '" + std::string(o->name) + "' takes no value", err);
        } else if (!inlineValue) {
            if (i + 1 >= words.size())
                return usageError(
                    c, "option '" + std::string(o->name) + "' needs " + std::string(o->valueName), err);
            // The next word is the value even when it begins with a dash; advancing `i` keeps the
            // loop from parsing it again.
            value = words[++i];
        }
        // Stored under the table's name for the option, which is the name commands look it up by.
        call.options[std::string(o->name)] = value;
        call.given.emplace_back(std::string(o->name), value);
    }
    // Counted only after all words are parsed, so options may stand before, between or after the
    // arguments.
    const int n = static_cast<int>(call.args.size());
    if (n < c.minArgs) return usageError(c, "missing argument", err);
    if (c.maxArgs >= 0 && n > c.maxArgs) return usageError(c, "too many arguments", err);
    return c.run(call, out, err);
}

constexpr std::string_view kSettingsOption = "--settings";

// Takes the program-wide --settings option out of the words, wherever it stands before "--".
// False (with the message) when it lacks its file.
bool takeSettingsOption(std::vector<std::string>& words, std::string& path, std::ostream& err) {
    // `i` does not advance after an erase, because the next word has then moved into its place.
    for (std::size_t i = 0; i < words.size();) {
        const std::string& w = words[i];
        if (w == "--") break;
        if (w == kSettingsOption) {
            // An empty name is refused, so that an empty `path` afterwards can only mean that the
            // option was not given.
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                err << "olkctl: option '--settings' needs FILE\n";
                return false;
            }
            // Copied before the erase, which moves the words. When the option is repeated, the
            // last file wins.
            path = words[i + 1];
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                        words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            continue;
        }
        if (w.rfind(std::string(kSettingsOption) + "=", 0) == 0) {
            path = w.substr(kSettingsOption.size() + 1);
            if (path.empty()) {
                err << "olkctl: option '--settings' needs FILE\n";
                return false;
            }
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    return true;
}

} // namespace

std::string usageText(std::span<const Command> commands) {
    std::ostringstream s;
    s << "Usage: olkctl COMMAND [ARGUMENTS]\n\n"
         "Works with node configuration files (.olc, .json) and with nodes on a serial port.\n\n"
         "Commands:\n";
    // One line each: the name and what it does; `olkctl help COMMAND` gives its arguments.
    std::size_t width = 0;
    // The longest name sets the column: with a width of 7, a name of 4 letters is followed by 5
    // spaces and the longest by 2.
    for (const Command& c : commands)
        width = std::max(width, c.name.size());
    for (const Command& c : commands)
        s << "  " << c.name << std::string(width + 2 - c.name.size(), ' ') << c.summary << "\n";
    s << "\nOptions:\n"
         "  --settings FILE                       the settings file (else $OLKMGR_SETTINGS, else the\n"
         "                                        machine-wide one)\n"
         "  --help, -h                            this text\n"
         "  --version                             the version\n"
         "\n'olkctl help COMMAND' or 'olkctl COMMAND --help' describes one command.\n"
         "Exit status: 0 success, 1 failure, 2 wrong usage.\n";
    return s.str();
}

std::string commandHelp(const Command& c) {
    std::ostringstream s;
    s << "Usage: olkctl " << c.synopsis << "\n\n" << c.summary << "\n";
    if (!c.description.empty()) s << "\n" << c.description << "\n";
    if (!c.options.empty()) {
        s << "\nOptions:\n" << platform::optionLines(c.options, kOptionHelpColumn);
    }
    return s.str();
}

int runCommandLine(std::span<const Command> commands, const std::vector<std::string>& givenWords,
                   std::ostream& out, std::ostream& err) {
    std::vector<std::string> words = givenWords;
    std::string settings;
    if (!takeSettingsOption(words, settings, err)) return kExitUsage;
    // Has to come before the command runs, so that the command finds the chosen path already set.
    if (!settings.empty()) platform::setSettingsPath(settings);
    // Tested after the settings option is gone: `olkctl --settings FILE` alone also ends here.
    if (words.empty()) {
        err << usageText(commands);
        return kExitUsage;
    }
    const std::string& first = words[0];
    if (first == "--help" || first == "-h") {
        out << usageText(commands);
        return kExitSuccess;
    }
    if (first == "--version") {
        out << "olkctl " << kProgramVersion << "\n";
        return kExitSuccess;
    }
    if (first == "help") {
        if (words.size() == 1) {
            out << usageText(commands);
            return kExitSuccess;
        }
        // words[1] exists here, since the shorter cases have returned above.
        if (const Command* c = findCommand(commands, words[1]); c && words.size() == 2) {
            out << commandHelp(*c);
            return kExitSuccess;
        }
        err << "olkctl help: no command '" << words[1] << "'\n" << usageText(commands);
        return kExitUsage;
    }
    const Command* c = findCommand(commands, first);
    if (!c) {
        err << "olkctl: unknown command '" << first << "'\n" << usageText(commands);
        return kExitUsage;
    }
    return runOne(*c, std::vector<std::string>(words.begin() + 1, words.end()), out, err);
}

} // namespace olk::cli
