/*
 * Unpacks a tree node's 32-bit item data into a kind, a letter, a card and a channel, one byte
 * each.
 */
#include "rules/ModuleItem.h"

namespace olk::rules {

namespace {
constexpr std::uint32_t kKindMask = 0xFF000000u;
constexpr std::uint32_t kEndpointNode = 0x80000000u;
constexpr std::uint32_t kGroupNode = 0xC0000000u;
} // namespace

std::optional<ModuleItem> decodeModuleItem(std::uint32_t data) {
    const std::uint32_t kind = data & kKindMask;
    // Any other top byte, such as a card's, gives nothing.
    if (kind != kEndpointNode && kind != kGroupNode) return std::nullopt;
    ModuleItem item;
    item.kind = kind == kEndpointNode ? ModuleItem::Kind::Endpoint : ModuleItem::Kind::Group;
    // For example, 0x80440203 is an endpoint with letter 'D', card 2 and channel 3.
    item.letter = static_cast<char>((data >> 16) & 0xFF);
    item.card = static_cast<int>((data >> 8) & 0xFF);
    item.channel = static_cast<int>(data & 0xFF);
    return item;
}

} // namespace olk::rules
