#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace olk::platform {

/// Longest file name accepted from the command line, in characters (UTF-8 code points).
inline constexpr std::size_t kMaxCommandLineFile = 256;

/// What the programs take from their command line.
struct StartOptions {
    std::string port;     ///< --port DEV
    std::string settings; ///< --settings FILE
    std::string file;     ///< the configuration file to open, empty for none
    bool help = false;    ///< --help or -h: print startHelpText and exit
    bool version = false; ///< --version: print the version and exit
};

/// What `olkmgr --help` prints.
std::string startHelpText();

/// `args` holds the program name first, as argv does.
/// The first argument (after the program name) that is a file name of 1..256 characters; options
/// (beginning with '-') and the values of --port/--settings are skipped, unknown options ignored.
std::string commandLineFile(const std::vector<std::string>& args);

/// --port DEV / --port=DEV, --settings FILE / --settings=FILE and the file as commandLineFile picks it.
StartOptions parseStartOptions(int argc, char** argv);
StartOptions parseStartOptions(const std::vector<std::string>& args);

} // namespace olk::platform
