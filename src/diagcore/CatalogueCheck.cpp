/*
 * Walks the node's elements once and either finds one that holds the whole channel range or words
 * a refusal listing where the node does have that type.
 */
#include "diagcore/CatalogueCheck.h"

#include <string>
#include <vector>

#include "catalogue/ModuleTree.h"

namespace olk::diagcore {

std::string catalogueRefusal(const catalogue::NodeStaticData& data, const std::string& shown, char letter,
                             int card, int first, int last) {
    // Where the node has endpoints of this type, in endpoint notation: a2.1-4.
    std::vector<std::string> places;
    // elementAt counts from 1, and a result other than 1 ends the walk.
    for (int n = 1;; ++n) {
        catalogue::StaticElement e;
        if (data.elementAt(n, e) != 1) break;
        if (e.letter != letter) continue;
        // Ranges are not joined across elements: 3 to 5 fails on an element of 4 channels,
        // whatever else the card holds.
        if (e.cardAddress == card && first >= 1 && last <= e.channelCount) return {};
        std::string place = std::string(1, letter) + std::to_string(e.cardAddress) + ".1";
        if (e.channelCount > 1) place += "-" + std::to_string(e.channelCount);
        places.push_back(place);
    }
    const char* type = catalogue::moduleTypeName(letter);
    const std::string typeName = type != nullptr ? type : std::string("endpoints of type ") + letter;
    std::string text = shown + ": the connected node has no such endpoint";
    if (places.empty()) return text + " (it has no " + typeName + ")";
    text += " (its " + typeName + ": ";
    for (std::size_t i = 0; i < places.size(); ++i)
        text += (i > 0 ? ", " : "") + places[i];
    return text + ")";
}

} // namespace olk::diagcore
