/*
 * Fills a flat record describing a connected node by querying it over a LinkChannel, and gives
 * bounded access to the stored lists. readStaticData drives the sequence: labels, card names,
 * elements, then the identity texts, passing list entries through the add methods, which enforce
 * the capacities. Names must come before elements, because addElement checks a card index against
 * the names stored so far. A failed mandatory step clears the whole record, so no partial result
 * is left behind.
 */
#include "link/NodeStaticData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "link/LinkChannel.h"
#include "link/NodeCodes.h"

namespace olk::link {

namespace {

constexpr int kLabelProbeAttempts = 3;
constexpr int kMaxLabelReply = 50;
constexpr int kMaxCardNameReply = 64;

// Cuts the text to capacity - 1 bytes and always terminates it, so capacity must be at least 1.
// Bytes after the terminator keep their old values.
void copyText(char* dest, std::size_t capacity, std::string_view text) {
    const std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(dest, text.data(), n);
    dest[n] = 0;
}

} // namespace

// Resets unused slots and text tails as well as the counts; the defaulted operator== compares
// whole arrays, so leftovers there would make equal records differ.
void NodeStaticData::clear() {
    *this = NodeStaticData{};
}

// The first label stored for a letter, address and channel wins; a later one does not replace its
// text.
int NodeStaticData::addLabel(char letter, int cardAddress, int channel, std::string_view text) {
    if (labelCount >= kMaxLabels) return 0;
    for (int i = 0; i < labelCount; ++i) {
        const StaticLabel& l = labels[i];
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
    if (cardNameCount >= kMaxCardNames || text.empty() || text.size() > kMaxCardNameLength) return -1;
    copyText(cardNames[cardNameCount], sizeof cardNames[0], text);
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
        // The terminator needs room too: a 5-character label requires size 6. On -1 the buffer is
        // left untouched.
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

int NodeStaticData::readStaticData(LinkChannel& link) {
    clear();
    int result = 0;
    auto fail = [&](int code) {
        clear();
        return code;
    };

    std::string text;
    std::uint8_t reply[LinkChannel::kReplyBufferSize];
    bool hasLabels = false;
    // Labels are optional: if all three probes fail, the node is treated as having none and the
    // read goes on. The probe's text is discarded, so the loop below asks for entry 1 again.
    for (int attempt = 0; attempt < kLabelProbeAttempts && !hasLabels; ++attempt)
        hasLabels = link.readText(Query::ChannelLabel, 1, 0, 0, kMaxLabelReply, text) >= 0;
    if (hasLabels) {
        // The index travels in one byte.
        for (int n = 1; n <= 255; ++n) {
            const int length = link.nipQuery(Query::ChannelLabel, n & 0xFF, 0, reply);
            if (length < 0) return fail(length);
            if (length > kMaxLabelReply) return fail(-1);
            // An empty reply carries no flag byte either: nothing more to read.
            if (length == 0 || reply[0] == 0) break;
            if (reply[0] & 0x80) continue;
            // Flag, letter, card address and channel take bytes 0 to 3; a shorter reply would
            // leave some of them stale from an earlier query.
            if (length < 4) continue;
            const std::string_view labelText(reinterpret_cast<const char*>(reply + 4),
                                             static_cast<std::size_t>(length - 4));
            // The result is ignored on purpose of the limits: duplicates and labels beyond the
            // capacity are dropped without failing the read, unlike surplus card names or
            // elements.
            addLabel(static_cast<char>(reply[1]), reply[2], reply[3],
                     labelText.substr(0, labelText.find('\0')));
        }
    }

    int names = 0;
    result = link.readByte(Query::CardCount, 0, 0, names);
    if (result < 0) return fail(result);
    for (int j = 1; j <= names; ++j) {
        result = link.readText(Query::CardName, j, 0, 0, kMaxCardNameReply, text);
        if (result < 0) return fail(result);
        if (addCardName(std::string_view(text).substr(0, text.find('\0'))) < 0) return fail(-1);
    }

    // Ends at the first empty reply. A node that keeps answering is stopped by addElement, which
    // refuses the 65th element and so fails the read.
    for (int n = 1;; ++n) {
        const int length = link.nipQuery(Query::IoElement, n & 0xFF, 0, reply);
        if (length < 0) return fail(length);
        if (length == 0) break;
        if (length != 4) return fail(-1);
        // The bytes are taken as signed: a card index byte of 0xFF becomes -1, which addElement
        // rejects.
        if (addElement(static_cast<std::int8_t>(reply[0]), static_cast<char>(reply[1]),
                       static_cast<std::int8_t>(reply[2]), static_cast<std::int8_t>(reply[3])) < 0)
            return fail(-1);
    }

    // The version is the only identity text that may be missing; a failure here stores the
    // placeholder, while the queries below abort the read.
    if (link.readText(Query::SoftwareVersion, 0, 0, 1, kMaxVersionLength, text) >= 0)
        copyText(firmwareVersion, sizeof firmwareVersion, text);
    else
        copyText(firmwareVersion, sizeof firmwareVersion, kUnknownFirmware);

    result = link.readText(Query::SerialNumber, 0, 0, 0, kMaxSerialLength, text);
    if (result < 0) return fail(result);
    copyText(serialNumber, sizeof serialNumber, text);

    result = link.readText(Query::ChannelLayout, 0, 0, 1, kMaxLayoutLength, text);
    if (result < 0) return fail(result);
    copyText(channelLayout, sizeof channelLayout, text);

    int count = 0;
    result = link.readByte(Query::RadioChannels, 0, 0, count);
    if (result < 0) return fail(result);
    std::snprintf(channels, sizeof channels, "%d", count);
    return 0;
}

} // namespace olk::link
