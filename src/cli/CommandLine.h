#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "platform/ProgramVersion.h"

namespace olk::cli {

/// Program version shown by --version.
inline constexpr std::string_view kProgramVersion = platform::kProgramVersion;

/// Runs `olkctl` with the words after the program name: picks the command, parses its options and
/// arguments, answers --help / help NAME / --version, and reports usage errors with status 2.
/// `--settings FILE` (or `--settings=FILE`), before or after the command word, names the settings
/// file for the run.
int runCommandLine(std::span<const Command> commands, const std::vector<std::string>& words,
                   std::ostream& out, std::ostream& err);

/// The command list (olkctl --help).
std::string usageText(std::span<const Command> commands);
/// The help of one command.
std::string commandHelp(const Command& command);

} // namespace olk::cli
