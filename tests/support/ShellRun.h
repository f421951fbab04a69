#pragma once

#include <string>
#include <vector>

namespace olk::test {

/// `word` as one word of a POSIX shell command line.
std::string shellQuoted(const std::string& word);

/// What a program run through the shell left: its exit status (-1 when it did not exit) and output.
struct ShellRun {
    int status = -1;
    std::string out, err;
};

/// Runs `words` (each quoted) through the shell, after `prefix` as it stands (assignments, another
/// account), with no input; its output and error go through the files "stdout" and "stderr" in
/// `folder`.
ShellRun runShell(const std::string& prefix, const std::vector<std::string>& words,
                  const std::string& folder);

} // namespace olk::test
