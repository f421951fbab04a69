#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olk::diagcore {

/// Bytes shown on the memory line, and the highest address a memory request can carry (the node
/// is asked for a 16-byte block by a 16-bit block number).
inline constexpr int kMemoryLineBytes = 64;
inline constexpr unsigned long kMaxMemoryAddress = 0xFFFFFul;

/// The result of reading the address edit: the address, or the message for the memory line.
struct AddressCheck {
    long address = -1;
    std::string message;
};

/// Checks the address edit's text in radix 16 or 10.
AddressCheck checkMemoryAddress(std::string_view text, int radix);

/// The memory line for a block read's result: the address and 64 bytes; a single-byte answer
/// stands for 64 copies of that byte. None for results that leave the line as it is.
std::optional<std::string> memoryLine(int result, int address, const std::uint8_t* block);

/// Lines of the per-node value list: "Node %d:\tALARM" or "Node %d:\t%d s"; unknown values (-1)
/// are left out.
std::vector<std::string> nodeValueLines(const std::int16_t* values, int count);

} // namespace olk::diagcore
