#include "platform/TextFormat.h"

#include <cstdarg>
#include <cstdio>

namespace olk::platform {

std::string formatText(const char* format, ...) {
    // Most texts are a line; a longer one is formatted a second time at its own length.
    char line[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::string text;
    if (length < 0) {
        text.clear();
    } else if (static_cast<std::size_t>(length) < sizeof line) {
        text.assign(line, static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

} // namespace olk::platform
