#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/NodeStaticData.h"

namespace olk::catalogue {

/// One node of a "Modules Available" tree: its label, its item data and what hangs under it.
struct ModuleTreeItem {
    std::string label;
    std::uint32_t data = 0;
    std::vector<ModuleTreeItem> children;
};

/// Item data of the tree nodes: 0 a card, 0xC0.. a group (letter, card, count), 0x80.. one channel.
inline constexpr std::uint32_t kModuleGroupTag = 0xC0000000u;
inline constexpr std::uint32_t kModuleEndpointTag = 0x80000000u;

/// Filters in use: every channel listed, inputs only, and the node panel's connection choice.
inline constexpr int kModuleFilterAll = 255;
inline constexpr int kModuleFilterInputs = 15;
inline constexpr int kModuleFilterConnections = 187;

/// Filter bit of a type letter: 1, 2, 4, 8 for d, a, p, s; shifted left by 4 for an output. 0 otherwise.
int moduleFilterBit(char letter);
/// Name shown for a type letter ("Digital Inputs", ...), or nullptr for a letter not in "dDaApPs".
const char* moduleTypeName(char letter);

/// The root level of the tree for `data`, channels listed for the kinds whose bit is in `filter`.
std::vector<ModuleTreeItem> buildModuleTree(const NodeStaticData& data, int filter);

constexpr bool isModuleEndpoint(std::uint32_t itemData) {
    return (itemData & 0xFF000000u) == kModuleEndpointTag;
}
constexpr bool isModuleGroup(std::uint32_t itemData) {
    return (itemData & 0xFF000000u) == kModuleGroupTag;
}
constexpr char moduleLetter(std::uint32_t itemData) {
    return static_cast<char>((itemData >> 16) & 0xFF);
}
constexpr int moduleCard(std::uint32_t itemData) {
    return static_cast<int>((itemData >> 8) & 0xFF);
}
/// The channel of an endpoint node, or the channel count of a group node.
constexpr int moduleChannel(std::uint32_t itemData) {
    return static_cast<int>(itemData & 0xFF);
}

} // namespace olk::catalogue
