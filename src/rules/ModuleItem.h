#pragma once

#include <cstdint>
#include <optional>

namespace olk::rules {

/// A node of a "Modules Available" tree, decoded from its item data: one endpoint, or a group (one
/// endpoint kind of one card, `channel` then being the channel count).
struct ModuleItem {
    enum class Kind { Endpoint, Group };
    Kind kind = Kind::Endpoint;
    char letter = 0; // lower case for an input, upper case for an output
    int card = 0;
    int channel = 0;

    bool isInput() const { return letter >= 'a' && letter <= 'z'; }
};

/// An endpoint (0x80000000..0x80FFFFFF) or group (0xC0000000..0xC0FFFFFF) node; nothing for a card node.
std::optional<ModuleItem> decodeModuleItem(std::uint32_t itemData);

} // namespace olk::rules
