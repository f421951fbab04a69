#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/OptionTable.h"

namespace olk::cli {

// Exit status of every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

/// An option a command accepts: "--json" (a flag) or "--port DEV" (with a value).
using CommandOption = platform::CommandOption;

/// What the parser hands to a command: its positional arguments and the options given, keyed by
/// the option's long name (a flag maps to ""); an option given again keeps its last value there,
/// and `values` has all of them in order (--port A --port B).
struct Invocation {
    std::vector<std::string> args;
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::pair<std::string, std::string>> given;

    std::vector<std::string> values(std::string_view option) const {
        std::vector<std::string> all;
        for (const auto& [name, value] : given)
            if (name == option) all.push_back(value);
        return all;
    }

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
