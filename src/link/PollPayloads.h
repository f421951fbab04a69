#pragma once

#include <array>
#include <cstdint>

// The payloads the link worker sends and reads while it polls (radio test, channel and power steps,
// memory blocks, node values), as pure functions beside the wire format.
namespace olk::link {

/// Status block byte that holds the radio state, and its value while the radio test runs.
inline constexpr int kStatusRadioStateByte = 5;
inline constexpr std::uint8_t kRadioStateTesting = 0x81;
/// The local radio test command's action byte: start and stop.
inline constexpr std::uint8_t kRadioTestStart = 14;
inline constexpr std::uint8_t kRadioTestStop = 16;
inline constexpr int kRadioTestValueCount = 6;
/// Remote form: 0, the node, 0, 0, then the six values; the local form leaves out the first two.
inline constexpr int kRemoteRadioTestSize = 16;
inline constexpr int kLocalRadioTestSize = 14;
inline constexpr int kRadioToggleSize = 4;
/// The radio channel a step reaches is sent as a 16-bit value; power steps in tenths, at most 999.
inline constexpr int kMaxTestChannelValue = 0xFFFF;
inline constexpr int kMaxTestPower = 999;
inline constexpr int kPowerStepUnit = 10;
/// The node's memory is read in blocks of 16 bytes, numbered in two bytes.
inline constexpr int kMemoryBlockBytes = 16;
/// Node values come as entries of three bytes: index, then the value big-endian.
inline constexpr int kNodeValueEntrySize = 3;
inline constexpr int kNodeValueCount = 256;

/// A radio test asked of the node (from the radio test view): a remote node 0 is the local one.
struct RadioTestRequest {
    int remoteNode = 0;
    std::array<int, kRadioTestValueCount> values{};

    /// The view asks for a test by giving a first value; none is asked otherwise.
    bool asked() const { return values[0] != 0; }
    bool operator==(const RadioTestRequest&) const = default;
};

/// The bytes of one command, at most 16.
struct CommandPayload {
    std::array<std::uint8_t, kRemoteRadioTestSize> bytes{};
    int size = 0;

    const std::uint8_t* data() const { return bytes.data(); }
    bool operator==(const CommandPayload&) const = default;
};

/// The radio test command's data for `request`: the remote form for another node, else the local one.
/// Each value goes as its quotient by 256 and its remainder, each cut to a byte.
CommandPayload radioTestPayload(const RadioTestRequest& request);
/// Starts the local radio test, or stops it when the status block says it runs.
CommandPayload radioTogglePayload(std::uint8_t radioState);
/// The channel a step of `step` from `current` reaches: at least 1 and at most `highest`.
int nextTestChannel(int current, int step, int highest);
/// The power a step of `step` tenths-of-ten from `current` reaches: a first step down or up only
/// rounds to the nearest multiple of 10 in that direction; kept within 0..999.
int nextTestPower(int current, int step);

/// The memory query for the block holding `address`: its two number bytes and its first address.
struct MemoryQuery {
    int high = 0;
    int low = 0;
    int blockAddress = 0;
    bool operator==(const MemoryQuery&) const = default;
};
MemoryQuery memoryQuery(int address);

/// Puts each whole three-byte entry of a node values reply of `length` bytes into `values` and
/// returns the index to ask for next (one past the last entry); `nextIndex` when there are none.
int takeNodeValues(const std::uint8_t* reply, int length, std::array<std::int16_t, kNodeValueCount>& values,
                   int nextIndex);

} // namespace olk::link
