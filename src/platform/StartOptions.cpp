/*
 * Turns the command line into a port, a settings file, a file to open and two flags. The argc/argv
 * overload and commandLineFile both go through the vector overload, so they agree on which
 * arguments are option values and which are files. That parser makes one pass and reports no
 * errors: what it cannot use is skipped and the field stays empty. Acting on the result, including
 * printing the help, is left to the caller.
 */
#include "platform/StartOptions.h"

#include <string_view>

namespace olk::platform {

namespace {

enum class ValueOption { None, Port, Settings };

// The option name without an "=value" part, and that value when present.
ValueOption valueOption(std::string_view arg, std::string_view& inlineValue, bool& hasInline) {
    // Splits at the first '=' only, so --port=a=b gives the value a=b. Without one, substr takes
    // the whole argument as the name. inlineValue points into arg and must not outlive it.
    const auto eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    hasInline = eq != std::string_view::npos;
    inlineValue = hasInline ? arg.substr(eq + 1) : std::string_view{};
    if (name == "--port") return ValueOption::Port;
    if (name == "--settings") return ValueOption::Settings;
    return ValueOption::None;
}

// Characters, not bytes: a UTF-8 continuation byte does not start a character.
std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool acceptableFile(const std::string& arg) {
    return !arg.empty() && characterCount(arg) <= kMaxCommandLineFile;
}

} // namespace

StartOptions parseStartOptions(const std::vector<std::string>& args) {
    StartOptions out;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" also counts as an option here and is ignored.
        if (!optionsEnded && !arg.empty() && arg[0] == '-') {
            if (arg == "--") {
                // From here on, a name beginning with '-' can be the file.
                optionsEnded = true;
                continue;
            }
            if (arg == "--help" || arg == "-h") {
                out.help = true;
                continue;
            }
            if (arg == "--version") {
                out.version = true;
                continue;
            }
            std::string_view value;
            bool hasInline = false;
            const ValueOption which = valueOption(arg, value, hasInline);
            if (which == ValueOption::None) continue; // unknown options are ignored
            if (!hasInline) {
                if (i + 1 >= args.size()) continue;
                // Takes the next argument whatever it looks like: "--port --help" sets the port to
                // "--help" and leaves the help flag off. When an option is repeated the last value
                // wins, unlike the file.
                value = args[++i];
            }
            (which == ValueOption::Port ? out.port : out.settings) = std::string(value);
            continue;
        }
        // The first acceptable file name wins; later ones and ones too long are passed over.
        if (out.file.empty() && acceptableFile(arg)) out.file = arg;
    }
    return out;
}

StartOptions parseStartOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, so the other arguments keep their positions.
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return parseStartOptions(args);
}

std::string startHelpText() {
    return R"(Usage: olkmgr [--port DEV] [--settings FILE] [FILE.olc]

The configuration and diagnostics program for Orvalink radio-telemetry nodes: edits a node's
configuration, keeps it in .olc files, receives it from a node on a serial port and sends it back.
FILE.olc is opened at start. Each start is a window of its own.

Options:
  --port DEV           use the serial port DEV (a device or a /dev/serial/by-id name) instead of the
                       saved one
  --settings FILE      keep the settings in FILE (else $OLKMGR_SETTINGS, else
                       /var/lib/olkmgr/settings, else ~/.config/olkmgr/settings)
  --help, -h           print this text and exit
  --version            print the version and exit

Other options beginning with '-' are ignored; Qt's own (-platform NAME, ...) are taken by Qt.
)";
}

std::string commandLineFile(const std::vector<std::string>& args) {
    return parseStartOptions(args).file;
}

} // namespace olk::platform
