#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace olk::cli {

// Exit status of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// An option a command accepts: "--json" (a flag) or "--port DEV" (with a value).
struct CommandOption {
    std::string_view name;      ///< "--port"
    std::string_view shortName; ///< "-o", or empty
    std::string_view valueName; ///< "DEV"; empty for a flag
    std::string_view help;
};

/// What the parser hands to a command: its positional arguments and the options given, keyed by
/// the option's long name (a flag maps to "").
struct Invocation {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> options;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
    std::string value(std::string_view option, std::string fallback = {}) const {
        auto it = options.find(option);
        return it == options.end() ? fallback : it->second;
    }
};

/// One olkctl command. `run` returns an exit status (kExitSuccess, kExitFailure or kExitUsage),
/// writes its results to `out` and its messages to `err`.
struct Command {
    std::string_view name;
    std::string_view synopsis;    ///< "verify FILE..."
    std::string_view summary;     ///< one line for the command list
    std::string_view description; ///< the rest of `olkctl help NAME`
    std::vector<CommandOption> options;
    int minArgs = 0;
    int maxArgs = -1; ///< -1: no upper limit
    int (*run)(const Invocation& call, std::ostream& out, std::ostream& err) = nullptr;
};

} // namespace olk::cli
