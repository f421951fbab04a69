/*
 * Reads the timing switch from the environment on the first call and keeps that answer.
 */
#include "link/LinkTiming.h"

#include <cstdlib>
#include <cstring>

namespace olk::link {

bool linkFixedTicks() {
    static const bool ticks = [] {
        const char* value = std::getenv("OLK_LINK_TIMING");
        return value != nullptr && std::strcmp(value, "ticks") == 0;
    }();
    return ticks;
}

} // namespace olk::link
