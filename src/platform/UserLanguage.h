#pragma once

#include <functional>
#include <string>
#include <vector>

namespace olk::platform {

/// Reads one environment variable; empty for unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

/// The languages the user reads messages in, most wanted first, as the C library chooses them:
/// LANGUAGE (a colon-separated list) unless the locale is C/POSIX, then LC_ALL, LC_MESSAGES, LANG.
/// Each locale name gives its full form and its language alone ("de_DE.UTF-8" -> "de_DE", "de");
/// the codeset and modifier are dropped. Empty when nothing is set or the locale is C/POSIX
/// (messages in English).
std::vector<std::string> messageLanguages(const EnvironmentLookup& lookup);
/// The same, from the process's environment.
std::vector<std::string> messageLanguages();

} // namespace olk::platform
