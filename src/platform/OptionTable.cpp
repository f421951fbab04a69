/*
 * Finds options by name and lays out their help lines from the same table type, so one list can
 * serve both.
 */
#include "platform/OptionTable.h"

namespace olk::platform {

const CommandOption* findOption(std::span<const CommandOption> options, std::string_view word) {
    // The empty check keeps an empty word from matching an option that has no short name.
    for (const CommandOption& o : options)
        if (o.name == word || (!o.shortName.empty() && o.shortName == word)) return &o;
    return nullptr;
}

std::string optionLines(std::span<const CommandOption> options, std::size_t column, ShortName shortName) {
    std::string lines;
    for (const CommandOption& o : options) {
        std::string left = "  ";
        if (!o.shortName.empty() && shortName == ShortName::First) left += std::string(o.shortName) + ", ";
        left += o.name;
        if (!o.shortName.empty() && shortName == ShortName::After) left += ", " + std::string(o.shortName);
        if (!o.valueName.empty()) left += " " + std::string(o.valueName);
        // A left part exactly as long as the column also takes the two spaces, so names and help
        // never touch: "  -o, --out" at column 11.
        if (left.size() < column)
            left.resize(column, ' ');
        else
            left += "  ";
        lines += left;
        for (const char c : o.help) {
            lines += c;
            if (c == '\n') lines += std::string(column, ' ');
        }
        lines += '\n';
    }
    return lines;
}

} // namespace olk::platform
