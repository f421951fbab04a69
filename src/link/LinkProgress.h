#pragma once

#include <cstdint>
#include <string>

#include "link/LinkChannel.h"

namespace olk::link {

/// Phases of the progress word (its high 16 bits).
enum class ProgressPhase : std::uint32_t {
    Idle = 0xF000,
    Receiving = 0xF011, ///< low half: per mille done
    Sending = 0xF012,   ///< low half: per mille done
    Flash = 0xF013,     ///< high byte: commits done; low byte: commits planned
    Wipe = 0xF014,
    Scheduler = 0xF015, ///< bit 0: 1 favour the link, 0 restore
};

inline constexpr std::uint32_t kProgressIdle = 0xF0000000u;

/// Where the upload and download sequences publish their progress word, and learn whether they
/// are asked to stop early.
class LinkProgress {
  public:
    virtual ~LinkProgress() = default;
    virtual void setProgress(std::uint32_t word) = 0;
    /// True once the user asked the running transfer to stop at the next exchange it can stop at.
    virtual bool stopRequested() const { return false; }
};

/// Per mille of a finished transfer.
inline constexpr long kProgressComplete = 1000;

/// The progress word for `count` of `total` items in `phase`; never past complete, however far
/// the count runs past an estimated total.
constexpr std::uint32_t progressWord(ProgressPhase phase, long count, long total) {
    if (total <= 0 || count < 0) return kProgressIdle;
    const long perMille = count >= total ? kProgressComplete : count * kProgressComplete / total;
    return (static_cast<std::uint32_t>(phase) << 16) | static_cast<std::uint32_t>(perMille & 0xFFFF);
}
constexpr std::uint32_t flashProgressWord(int done, int planned) {
    return (static_cast<std::uint32_t>(ProgressPhase::Flash) << 16) | ((std::uint32_t(done) & 0xFF) << 8) |
           (std::uint32_t(planned) & 0xFF);
}
constexpr std::uint32_t wipeProgressWord() {
    return static_cast<std::uint32_t>(ProgressPhase::Wipe) << 16;
}
constexpr std::uint32_t schedulerProgressWord(bool favourLink) {
    return (static_cast<std::uint32_t>(ProgressPhase::Scheduler) << 16) | (favourLink ? 1u : 0u);
}

/// A progress word as the link activity display words it: `label` "RCVD", "SENT", "FLASH",
/// "PREWRT", "SCHED+" or "SCHED-" (in the user's language where the GUI has set a translator;
/// empty when no transfer runs), `value` "45%" or "2/6" where the
/// phase has one, and `percent` 0..100 for receiving and sending, else -1.
struct ProgressText {
    std::string label;
    std::string value;
    int percent = -1;
};
ProgressText describeProgress(std::uint32_t word);

/// Waits shorter than this are not worth a word.
inline constexpr std::int64_t kLongWaitMs = 3000;
/// A long wait of the link in plain words ("no answer from the node for 12 s", "the node is
/// writing its flash, 4 s"), or empty when there is none or it is still short.
std::string describeWait(const LinkChannel::Wait& wait, std::int64_t nowMs);

} // namespace olk::link
