/*
 * Turns a node's flat catalogue into a tree of cards, groups of one type on a card, and their
 * channels. Each card scans the whole element list for its own entries, so groups keep that list's
 * order. Groups and channels carry a packed 32-bit value from which the header's helpers read
 * letter, card and channel back. The filter decides only whether channels are listed; a group
 * appears either way.
 */
#include "catalogue/ModuleTree.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/UiText.h"

namespace olk::catalogue {

namespace {

// Each letter here needs a row in kTypes, because the tree uses the name found there without a
// null check.
constexpr const char* kTypeLetters = "dDaApPs";

struct TypeRow {
    char letter;
    const char* name;
};

constexpr TypeRow kTypes[] = {
    {'d', OLK_TEXT("Messages", "Digital Inputs")}, {'D', OLK_TEXT("Messages", "Digital Outputs")},
    {'a', OLK_TEXT("Messages", "Analog Inputs")},  {'A', OLK_TEXT("Messages", "Analog Outputs")},
    {'p', OLK_TEXT("Messages", "Pulse Inputs")},   {'P', OLK_TEXT("Messages", "Pulse Outputs")},
    {'s', OLK_TEXT("Messages", "Status Inputs")},
};

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

int moduleFilterBit(char letter) {
    int bit = 0;
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'd':
        bit = 1;
        break;
    case 'a':
        bit = 2;
        break;
    case 'p':
        bit = 4;
        break;
    case 's':
        bit = 8;
        break;
    default:
        return 0;
    }
    // Upper case means output: 'A' gives 2 << 4 = 32. A filter of 187 therefore lists the channels
    // of d, a, s, D and A, but not of p or P.
    return std::isupper(static_cast<unsigned char>(letter)) ? bit << 4 : bit;
}

const char* moduleTypeName(char letter) {
    for (const TypeRow& row : kTypes)
        if (row.letter == letter) return row.name;
    return nullptr;
}

std::vector<ModuleTreeItem> buildModuleTree(const NodeStaticData& data, int filter) {
    std::vector<ModuleTreeItem> roots;
    char text[160];
    for (int i = 1; i <= data.cardNameCount; ++i) {
        ModuleTreeItem card;
        std::snprintf(text, sizeof text, platform::uiText(OLK_TEXT("Messages", "Card %d, %s")).c_str(), i,
                      data.cardName(i));
        card.label = text;
        for (int e = 0; e < data.elementCount; ++e) {
            const StaticElement& el = data.elements[e];
            // cardIndex counts from 0 and i from 1. The test for 0 is needed because strchr would
            // find the string's terminator and accept an unset letter.
            if (el.cardIndex + 1 != i || el.letter == 0 || std::strchr(kTypeLetters, el.letter) == nullptr)
                continue;
            const auto letter = static_cast<std::uint32_t>(static_cast<unsigned char>(el.letter));
            ModuleTreeItem group;
            std::snprintf(text, sizeof text, "%s %c%d.[1..%d]",
                          platform::uiText(moduleTypeName(el.letter)).c_str(), upper(el.letter),
                          el.cardAddress, el.channelCount);
            group.label = text;
            // Letter 'd' (0x64), card 2 and 8 channels give 0xC0640208. The label shows the full
            // numbers, the value only their low bytes.
            group.data = kModuleGroupTag + letter * 65536u +
                         (static_cast<std::uint32_t>(el.cardAddress) & 0xFFu) * 256u +
                         (static_cast<std::uint32_t>(el.channelCount) & 0xFFu);
            if (filter & moduleFilterBit(el.letter)) {
                for (int k = 1; k <= el.channelCount; ++k) {
                    ModuleTreeItem channel;
                    std::snprintf(text, sizeof text, "%c%d.%d", upper(el.letter), el.cardAddress, k);
                    channel.label = text;
                    // Room for the longest label and its terminator, so a stored label always
                    // fits. A channel without one keeps its bare number.
                    char name[NodeStaticData::kMaxLabelLength + 1];
                    if (data.findLabel(el.letter, el.cardAddress, k, name, sizeof name) == 1) {
                        channel.label += "   ";
                        channel.label += name;
                    }
                    // Card and channel are kept to their byte so a value never reaches the tag bits.
                    channel.data = kModuleEndpointTag + letter * 65536u +
                                   (static_cast<std::uint32_t>(el.cardAddress) & 0xFFu) * 256u +
                                   (static_cast<std::uint32_t>(k) & 0xFFu);
                    group.children.push_back(std::move(channel));
                }
            }
            card.children.push_back(std::move(group));
        }
        roots.push_back(std::move(card));
    }
    return roots;
}

} // namespace olk::catalogue
