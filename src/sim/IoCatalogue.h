#pragma once

#include <string>
#include <vector>

namespace olk::sim {

/// The plug-in cards of the simulated node and what they carry.
struct IoCatalogue {
    /// One run of channels of one type on one card, as the node lists it.
    struct Element {
        int cardIndex = 0; // 0 for the first card
        char letter = 'd'; // lower case inputs, upper case outputs
        int cardAddress = 0;
        int channels = 0;
    };

    /// A channel label; `skip` entries are placeholders the node reports as "skip this index".
    struct Label {
        char letter = 'd';
        int cardAddress = 0;
        int channel = 0;
        std::string text;
        bool skip = false;
    };

    std::vector<std::string> cardNames;
    std::vector<Element> elements;
    std::vector<Label> labels;

    /// A processor card with status and local inputs, and digital, analog and pulse I/O cards.
    static IoCatalogue standard();
    /// The element of exactly this letter (case matters) and card address, or none.
    const Element* find(char letter, int cardAddress) const;
};

} // namespace olk::sim
