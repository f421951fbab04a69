/*
 * Runs a program through the shell and collects what it leaves, by way of two files in the
 * caller's folder, which must already exist.
 */
#include "support/ShellRun.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

namespace olk::test {

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string shellQuoted(const std::string& word) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so each one closes the word, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ShellRun runShell(const std::string& prefix, const std::vector<std::string>& words,
                  const std::string& folder) {
    std::string command = prefix;
    for (const std::string& w : words)
        command += (command.empty() ? "" : " ") + shellQuoted(w);
    const std::string out = folder + "/stdout", err = folder + "/stderr";
    command += " >" + shellQuoted(out) + " 2>" + shellQuoted(err) + " </dev/null";
    // system() returns after the shell has ended, so both files are complete when read.
    const int raw = std::system(command.c_str());
    ShellRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

} // namespace olk::test
