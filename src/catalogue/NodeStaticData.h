#pragma once

#include <cstdint>
#include <string_view>

namespace olk::catalogue {

/// One kind of endpoint on one card, as the node lists it.
struct StaticElement {
    std::int32_t cardIndex = 0; // 0 for card 1
    char letter = 0;            // one of "dDaApPs"
    std::int32_t cardAddress = 0;
    std::int32_t channelCount = 0;

    bool operator==(const StaticElement&) const = default;
};

/// A name the node gives to a single channel.
struct StaticLabel {
    char letter = 0;
    std::uint8_t cardAddress = 0;
    std::uint8_t channel = 0;
    char text[49] = {};

    bool operator==(const StaticLabel&) const = default;
};

/// What a connected node says about itself: identity and module catalogue. Flat, copied whole.
struct NodeStaticData {
    static constexpr int kMaxElements = 64;
    static constexpr int kMaxCardNames = 32;
    static constexpr int kMaxCardNameLength = 20;
    static constexpr int kMaxLabels = 16;
    static constexpr int kMaxLabelLength = 48;
    static constexpr int kMaxSerialLength = 32;
    static constexpr int kMaxLayoutLength = 128;
    static constexpr int kMaxVersionLength = 32;

    StaticElement elements[kMaxElements] = {};
    std::int32_t elementCount = 0;
    char cardNames[kMaxCardNames][kMaxCardNameLength + 1] = {};
    std::int32_t cardNameCount = 0;
    StaticLabel labels[kMaxLabels] = {};
    std::int32_t labelCount = 0;
    char serialNumber[kMaxSerialLength + 1] = {};
    char channels[12] = {};
    char channelLayout[kMaxLayoutLength + 1] = {};
    char firmwareVersion[kMaxVersionLength + 1] = {};

    void clear();

    /// Texts as the node gives them, cut to the field's length.
    void setFirmwareVersion(std::string_view text);
    void setSerialNumber(std::string_view text);
    void setChannelLayout(std::string_view text);
    void setRadioChannelCount(int count);

    /// 1 appended, 0 ignored (duplicate, or 16 labels stored). The text is cut to 48 characters.
    int addLabel(char letter, int cardAddress, int channel, std::string_view text);
    /// The new count, or -1 (32 names stored, or the text empty or longer than 20 characters).
    int addCardName(std::string_view text);
    /// 0, or -1 (64 elements stored, or the card index negative or above the number of names).
    int addElement(int cardIndex, char letter, int cardAddress, int channelCount);
    /// Element n (from 1): 1 and copied, 0 when out of range.
    int elementAt(int n, StaticElement& out) const;
    /// 1 and the text when found, -1 when it does not fit `size` (with its terminator), 0 otherwise.
    int findLabel(char letter, int cardAddress, int channel, char* buffer, int size) const;
    /// Name n (from 1), or nullptr when out of range.
    const char* cardName(int n) const;

    bool operator==(const NodeStaticData&) const = default;
};

/// Text used for the firmware version when the node does not say.
inline constexpr const char* kUnknownFirmware = "[UNKNOWN]";

} // namespace olk::catalogue
