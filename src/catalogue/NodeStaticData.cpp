/*
 * Fills and searches fixed arrays, each with its own count, so the record holds no pointers and
 * copies as one value. Entries are appended at the count and refused once the array is full; a
 * single entry cannot be taken out, only everything cleared. Names go in before the elements that
 * refer to them, because an element's card index is checked against the names stored so far.
 */
#include "catalogue/NodeStaticData.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace olk::catalogue {

namespace {

// The capacity must be at least 1, as the last byte is kept for the terminator: a 33-byte field
// keeps 32 characters of a 40-character text.
void copyText(char* dest, std::size_t capacity, std::string_view text) {
    const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(dest, text.data(), n);
    dest[n] = 0;
}

} // namespace

void NodeStaticData::clear() {
    *this = NodeStaticData{};
}

int NodeStaticData::addLabel(char letter, int cardAddress, int channel, std::string_view text) {
    if (labelCount >= kMaxLabels) return 0;
    for (int i = 0; i < labelCount; ++i) {
        const StaticLabel& l = labels[i];
        // The first label for a channel stays; a later one does not replace it.
        if (l.letter == letter && l.cardAddress == cardAddress && l.channel == channel) return 0;
    }
    StaticLabel& l = labels[labelCount++];
    l.letter = letter;
    l.cardAddress = static_cast<std::uint8_t>(cardAddress);
    l.channel = static_cast<std::uint8_t>(channel);
    copyText(l.text, sizeof l.text, text.substr(0, kMaxLabelLength));
    return 1;
}

int NodeStaticData::addCardName(std::string_view text) {
    // An over-long name is refused here, while a label is cut.
    if (cardNameCount >= kMaxCardNames || text.empty() || text.size() > kMaxCardNameLength) return -1;
    copyText(cardNames[cardNameCount], sizeof cardNames[0], text);
    // The new count is also the number under which cardName finds this name.
    return ++cardNameCount;
}

int NodeStaticData::addElement(int cardIndex, char letter, int cardAddress, int channelCount) {
    if (elementCount >= kMaxElements || cardIndex < 0 || cardIndex > cardNameCount) return -1;
    elements[elementCount++] = StaticElement{cardIndex, letter, cardAddress, channelCount};
    return 0;
}

int NodeStaticData::elementAt(int n, StaticElement& out) const {
    if (n < 1 || n > elementCount) return 0;
    out = elements[n - 1];
    return 1;
}

int NodeStaticData::findLabel(char letter, int cardAddress, int channel, char* buffer, int size) const {
    for (int i = 0; i < labelCount; ++i) {
        const StaticLabel& l = labels[i];
        if (l.letter != letter || l.cardAddress != cardAddress || l.channel != channel) continue;
        const int length = static_cast<int>(std::strlen(l.text));
        // A length equal to the size fails too: 48 characters need 49 bytes. The buffer is written
        // only on success.
        if (length >= size) return -1;
        std::memcpy(buffer, l.text, static_cast<std::size_t>(length) + 1);
        return 1;
    }
    return 0;
}

const char* NodeStaticData::cardName(int n) const {
    if (n < 1 || n > cardNameCount) return nullptr;
    return cardNames[n - 1];
}

void NodeStaticData::setFirmwareVersion(std::string_view text) {
    copyText(firmwareVersion, sizeof firmwareVersion, text);
}

void NodeStaticData::setSerialNumber(std::string_view text) {
    copyText(serialNumber, sizeof serialNumber, text);
}

void NodeStaticData::setChannelLayout(std::string_view text) {
    copyText(channelLayout, sizeof channelLayout, text);
}

void NodeStaticData::setRadioChannelCount(int count) {
    // Twelve bytes hold even the longest 32-bit value, a sign and ten digits, with the terminator.
    std::snprintf(channels, sizeof channels, "%d", count);
}

} // namespace olk::catalogue
