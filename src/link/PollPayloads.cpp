#include "link/PollPayloads.h"

#include <algorithm>

namespace olk::link {

CommandPayload radioTestPayload(const RadioTestRequest& request) {
    CommandPayload remote;
    remote.size = kRemoteRadioTestSize;
    remote.bytes[1] = static_cast<std::uint8_t>(request.remoteNode);
    for (int k = 0; k < kRadioTestValueCount; ++k) {
        const int value = request.values[static_cast<std::size_t>(k)];
        // Quotient and remainder, as the node's firmware reads them (a negative value keeps its sign
        // in both bytes' truncation).
        const int quotient = value / 256;
        remote.bytes[static_cast<std::size_t>(4 + 2 * k)] = static_cast<std::uint8_t>(quotient);
        remote.bytes[static_cast<std::size_t>(5 + 2 * k)] = static_cast<std::uint8_t>(value - 256 * quotient);
    }
    if (request.remoteNode != 0) return remote;
    CommandPayload local;
    local.size = kLocalRadioTestSize;
    std::copy(remote.bytes.begin() + 2, remote.bytes.end(), local.bytes.begin());
    return local;
}

CommandPayload radioTogglePayload(std::uint8_t radioState) {
    CommandPayload payload;
    payload.size = kRadioToggleSize;
    payload.bytes[3] = radioState == kRadioStateTesting ? kRadioTestStop : kRadioTestStart;
    return payload;
}

int nextTestChannel(int current, int step, int highest) {
    long next = long(current) + step;
    if (next < 1) next = 1;
    // Compared as unsigned, as the node's channel count is.
    if (static_cast<unsigned long>(next) > static_cast<unsigned long>(highest)) next = highest;
    return static_cast<int>(static_cast<std::uint32_t>(next) & kMaxTestChannelValue);
}

int nextTestPower(int current, int step) {
    int p = current;
    int s = step;
    if (s < 0 && p % kPowerStepUnit != 0) {
        p -= p % kPowerStepUnit;
        s += 1;
    }
    if (s > 0 && p % kPowerStepUnit != 0) {
        p += kPowerStepUnit - p % kPowerStepUnit;
        s -= 1;
    }
    return static_cast<int>(std::clamp(long(p) + long(kPowerStepUnit) * s, 0L, long(kMaxTestPower)));
}

MemoryQuery memoryQuery(int address) {
    const int block = address / kMemoryBlockBytes;
    return MemoryQuery{(block >> 8) & 0xFF, block & 0xFF, block * kMemoryBlockBytes};
}

int takeNodeValues(const std::uint8_t* reply, int length, std::array<std::int16_t, kNodeValueCount>& values,
                   int nextIndex) {
    for (int p = 0; p + kNodeValueEntrySize <= length; p += kNodeValueEntrySize) {
        const int k = reply[p];
        values[static_cast<std::size_t>(k)] = static_cast<std::int16_t>((reply[p + 1] << 8) | reply[p + 2]);
        nextIndex = k + 1;
    }
    return nextIndex;
}

} // namespace olk::link
