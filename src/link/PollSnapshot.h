#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "link/PollPayloads.h"

namespace olk::link {

inline constexpr int kStatusBlockBytes = 64;
inline constexpr int kMemoryBlockSize = 100;
inline constexpr int kMaxRawCommandBytes = 17;
/// The alarm request that asks nothing; any other value sets the alarm when non-zero, else clears it.
inline constexpr int kNoAlarm = 255;

/// A raw engineering command for the node, as the engineering view and olkctl build it.
struct RawCommand {
    static constexpr int kMaxBytes = kMaxRawCommandBytes;
    std::array<std::uint8_t, kMaxRawCommandBytes> bytes{};
    int count = 0;
};

/// What the views ask of the polling link worker, taken by it in one copy each cycle: each
/// request goes out once; the radio test's values stay for the next test, only its first two
/// are used up.
struct PollRequests {
    RawCommand raw;
    int alarm = kNoAlarm;
    bool toggleRadioTest = false;
    int channelStep = 0;
    int powerStep = 0;
    /// Address in the block to read, or kNoMemoryRead.
    static constexpr int kNoMemoryRead = -1;
    int memoryAddress = kNoMemoryRead;
    RadioTestRequest radioTest;
};

/// Where the node values' pass stands: none (or a broken reply), seen by the reader, new since.
enum class NodeValuesState : int { None = 0, Seen = 1, New = 2 };

struct NodeValues {
    std::array<std::int16_t, kNodeValueCount> values{};
    NodeValuesState state = NodeValuesState::None;
};

/// The last memory block read: the query's result (its length, a failure, or kNone when no block
/// is waiting), the block's first address and its bytes.
struct MemoryBlock {
    static constexpr int kNone = -1;
    int result = kNone;
    int address = 0;
    std::array<std::uint8_t, kMemoryBlockSize> bytes{};
};

/// A message the node sent of its own accord, with when it was taken from the port.
struct UnsolicitedMessage {
    std::string text;
    std::chrono::system_clock::time_point time;
};

/// What the polling link worker has for the views, copied under its lock in one piece.
struct PollSnapshot {
    /// The status block is current: polling with a node connected (else it is all zeros).
    bool statusValid = false;
    std::array<std::uint8_t, kStatusBlockBytes> status{};
    /// Status blocks the node has answered since polling began. A cycle whose status query fails
    /// keeps the block before it, still valid while the node counts as connected; a reading is new
    /// only when this has moved on.
    std::uint64_t statusReads = 0;
    MemoryBlock memory;
    NodeValues nodeValues;
    std::vector<UnsolicitedMessage> messages;
};

/// Picks the new status blocks out of successive snapshots, for whoever logs or plots readings: a
/// cycle the node left unanswered keeps the block before it, which is no reading of its own.
class StatusReadings {
  public:
    /// `alreadyTaken`: the snapshot's count of blocks that came before and are not wanted.
    explicit StatusReadings(std::uint64_t alreadyTaken = 0) : taken_(alreadyTaken) {}
    /// Whether `poll` holds a status block not taken yet; takes it.
    bool takeNew(const PollSnapshot& poll) {
        if (!poll.statusValid || poll.statusReads == taken_) return false;
        taken_ = poll.statusReads;
        return true;
    }

  private:
    std::uint64_t taken_;
};

} // namespace olk::link
