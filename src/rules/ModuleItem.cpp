/*
 * Unpacks a tree node's item data into kind, letter, card and channel, using the catalogue's own
 * accessors; data that is neither endpoint nor group gives nothing.
 */
#include "rules/ModuleItem.h"

#include "catalogue/ModuleTree.h"

namespace olk::rules {

std::optional<ModuleItem> decodeModuleItem(std::uint32_t data) {
    const bool endpoint = catalogue::isModuleEndpoint(data);
    if (!endpoint && !catalogue::isModuleGroup(data)) return std::nullopt;
    ModuleItem item;
    item.kind = endpoint ? ModuleItem::Kind::Endpoint : ModuleItem::Kind::Group;
    item.letter = catalogue::moduleLetter(data);
    item.card = catalogue::moduleCard(data);
    item.channel = catalogue::moduleChannel(data);
    return item;
}

} // namespace olk::rules
