#pragma once

#include <span>
#include <string>
#include <string_view>

// The option tables of the command-line programs: one list per program (or command) from which
// both its parsing and its --help lines come.
namespace olk::platform {

/// An option a program accepts: "--json" (a flag) or "--port DEV" (with a value).
struct CommandOption {
    std::string_view name;      ///< "--port"
    std::string_view shortName; ///< "-o", or empty
    std::string_view valueName; ///< "DEV"; empty for a flag
    std::string_view help;      ///< may run over several lines, each after a line break
};

/// The option that `word` names by its long or short name, or nullptr.
const CommandOption* findOption(std::span<const CommandOption> options, std::string_view word);

/// Where an option's short name stands in its help line: "-o, --out" or "--help, -h".
enum class ShortName { First, After };

/// One help line per option: two spaces, its names and value, padded to `column` (or two spaces
/// past a longer one), then its help; further lines of the help start at `column`.
std::string optionLines(std::span<const CommandOption> options, std::size_t column,
                        ShortName shortName = ShortName::First);

} // namespace olk::platform
