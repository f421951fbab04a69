/*
 * Builds the table of subcommands, each made by its own factory function, and hands it to
 * runCommandLine with the user's words and the two standard streams. The value that comes back is
 * the exit status of the process, so main decides nothing itself.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/ApplyCommand.h"
#include "cli/Command.h"
#include "cli/CommandLine.h"
#include "cli/EngineeringCommands.h"
#include "cli/LintCommand.h"
#include "cli/OfflineCommands.h"
#include "cli/OnlineCommands.h"
#include "cli/PortCommands.h"
#include "cli/RadioTestCommand.h"
#include "cli/RenderCommand.h"
#include "cli/VisitCommand.h"

int main(int argc, char** argv) {
    const std::vector<olk::cli::Command> commands = {
        // Commands on configuration files.
        olk::cli::verifyCommand(),
        olk::cli::showCommand(),
        olk::cli::convertCommand(),
        olk::cli::diffCommand(),
        olk::cli::lintCommand(),
        olk::cli::renderCommand(),
        // Commands that talk to a node (cli/OnlineCommands.h): one line per command below.
        // ---- online commands ----
        olk::cli::receiveCommand(),
        olk::cli::sendCommand(),
        olk::cli::applyCommand(),
        olk::cli::identityCommand(),
        olk::cli::monitorCommand(),
        olk::cli::radioTestCommand(),
        olk::cli::outputCommand(),
        olk::cli::memoryCommand(),
        olk::cli::messagesCommand(),
        olk::cli::alarmCommand(),
        olk::cli::nodeValuesCommand(),
        olk::cli::portsCommand(),
        olk::cli::visitCommand(),
    };
    // Skips argv[0], which by convention names the program. With three entries in argv the list
    // holds two words; with one it is empty. The range needs argc to be at least 1.
    const std::vector<std::string> words(argv + 1, argv + argc);
    return olk::cli::runCommandLine(commands, words, std::cout, std::cerr);
}
