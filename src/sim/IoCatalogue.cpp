/*
 * Builds the simulated node's standard set of cards and looks up channel runs by letter and card
 * address.
 */
#include "sim/IoCatalogue.h"

namespace olk::sim {

IoCatalogue IoCatalogue::standard() {
    IoCatalogue c;
    c.cardNames = {"Processor", "DIO-8/8", "AIO-4/2", "PIO-4/2"};
    // The first number of each element is the card's position in cardNames, so both lists must
    // keep the same order.
    c.elements = {
        {0, 's', 0, 4}, {0, 'd', 0, 2}, // processor: supply and enclosure status, wake inputs
        {1, 'd', 1, 8}, {1, 'D', 1, 8}, // digital card
        {2, 'a', 2, 4}, {2, 'A', 2, 2}, // analog card
        {3, 'p', 3, 4}, {3, 'P', 3, 2}, // pulse card
    };
    c.labels = {
        {'s', 0, 1, "Mains supply", false},
        {'s', 0, 2, "Battery healthy", false},
        {0, 0, 0, "", true},
        {'d', 1, 1, "Pump 1 running", false},
        {'d', 1, 2, "Pump 2 running", false},
        {'a', 2, 1, "Reservoir level", false},
        {'D', 1, 1, "Pump 1 start", false},
    };
    return c;
}

// The pointer leads into `elements` and is invalid once that vector reallocates.
const IoCatalogue::Element* IoCatalogue::find(char letter, int cardAddress) const {
    for (const auto& e : elements)
        if (e.letter == letter && e.cardAddress == cardAddress) return &e;
    return nullptr;
}

} // namespace olk::sim
