#pragma once

#include <string>

namespace olk::platform {

/// printf into a string of whatever length the text takes. Any thread.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace olk::platform
