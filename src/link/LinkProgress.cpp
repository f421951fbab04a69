#include "link/LinkProgress.h"

#include <cstdio>

#include "platform/UiText.h"

namespace olk::link {

ProgressText describeProgress(std::uint32_t word) {
    ProgressText text;
    const std::uint32_t low = word & 0xFFFF;
    char buf[16];
    switch (static_cast<ProgressPhase>(word >> 16)) {
    case ProgressPhase::Receiving:
    case ProgressPhase::Sending:
        text.label = platform::uiText((word >> 16) == static_cast<std::uint32_t>(ProgressPhase::Receiving)
                                          ? OLK_TEXT("Messages", "RCVD")
                                          : OLK_TEXT("Messages", "SENT"));
        // A word from elsewhere may carry more than complete; it is shown as complete.
        text.percent = low > kProgressComplete ? 100 : static_cast<int>(low / 10);
        std::snprintf(buf, sizeof buf, "%d%c", text.percent, '%');
        text.value = buf;
        break;
    case ProgressPhase::Flash:
        text.label = platform::uiText(OLK_TEXT("Messages", "FLASH"));
        std::snprintf(buf, sizeof buf, "%d/%d", static_cast<int>(low >> 8), static_cast<int>(low & 0xFF));
        text.value = buf;
        break;
    case ProgressPhase::Wipe:
        text.label = platform::uiText(OLK_TEXT("Messages", "PREWRT"));
        break;
    case ProgressPhase::Scheduler:
        text.label =
            platform::uiText((low & 1u) ? OLK_TEXT("Messages", "SCHED+") : OLK_TEXT("Messages", "SCHED-"));
        break;
    default:
        break;
    }
    return text;
}

namespace {

std::string duration(std::int64_t ms) {
    // Whole seconds, rounded down: 75400 ms reads "1 min 15 s".
    const std::int64_t seconds = ms / 1000;
    char buf[32];
    if (seconds < 60)
        std::snprintf(buf, sizeof buf, "%d s", static_cast<int>(seconds));
    else
        std::snprintf(buf, sizeof buf, "%d min %d s", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
    return buf;
}

} // namespace

std::string describeWait(const LinkChannel::Wait& wait, std::int64_t nowMs) {
    const std::int64_t waited = nowMs - wait.sinceMs;
    if (wait.kind == LinkChannel::WaitKind::None || waited < kLongWaitMs) return {};
    if (wait.kind == LinkChannel::WaitKind::FlashWrite)
        return platform::filledText(OLK_TEXT("Messages", "the node is writing its flash, %1"),
                                    {duration(waited)});
    return platform::filledText(OLK_TEXT("Messages", "no answer from the node for %1, still asking"),
                                {duration(waited)});
}

} // namespace olk::link
