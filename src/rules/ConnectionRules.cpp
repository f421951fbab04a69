/*
 * Turns the connection fields into list entries and back. connect parses both endpoints, builds
 * one entry, sets its mode and threshold by the kinds of origin and destination, then adds it once
 * per channel of the origin range, moving both ends on between rows. Field errors are found before
 * the first row goes in, but a failure while adding leaves the earlier rows in the list.
 * connectionTreePick and connectionRowPick supply the texts that connect parses.
 */
#include "rules/ConnectionRules.h"

#include <cctype>

#include "nodeconf/ConnectionOps.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/NodeConfig.h"
#include "rules/DigitField.h"
#include "rules/ModuleItem.h"

namespace olk::rules {

namespace {

// Connect reads no more of the Input field than this.
constexpr std::size_t kMaxInputLength = 99;
// A range may span every channel of a card.
constexpr int kAnyRange = 256;
constexpr std::uint32_t kMaxPercent = 100;
constexpr std::uint32_t kMinPulsesPerMinute = 1;
constexpr std::uint32_t kMaxPulsesPerMinute = 6000;
// The threshold of a connection whose origin has no threshold of its own.
constexpr std::uint32_t kNoThreshold = 255;

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Translates parseEndpoint's failures into the codes worded for the origin; one without a case of
// its own counts as an invalid origin.
nodeconf::ErrorCode originCode(int failure) {
    switch (failure) {
    case nodeconf::kEndpointNoRangeDash:
    case nodeconf::kEndpointTrailingText:
        return nodeconf::kBadlyTerminatedOrigin;
    case nodeconf::kEndpointInvertedRange:
        return nodeconf::kInvertedOriginRange;
    case nodeconf::kEndpointNoRangeEnd:
        return nodeconf::kInvalidOriginRange;
    default:
        return nodeconf::kInvalidOrigin;
    }
}

/// A percentage or pulse-count change of 0..100.
std::optional<std::uint32_t> percentage(const std::string& text) {
    const auto value = readDigits(text);
    if (!value || *value > kMaxPercent) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> connectionTreePick(std::uint32_t itemData) {
    const auto item = decodeModuleItem(itemData);
    // Only inputs can be the origin of a connection, so outputs give nothing, just like data that
    // does not decode.
    if (!item || !item->isInput()) return std::nullopt;
    if (item->kind == ModuleItem::Kind::Group)
        return nodeconf::formatCardRange(item->letter, item->card, item->channel);
    return nodeconf::formatEndpoint(item->letter, item->card, item->channel);
}

void connectionRowPick(const nodeconf::ConnectionEntry& e, ConnectionFields& f) {
    f.input = nodeconf::formatEndpoint(nodeconf::originEndpoint(e));
    f.output = nodeconf::formatEndpoint(nodeconf::destEndpoint(e));
    f.stateChange = nodeconf::hasStateChange(e);
    // Cleared first so that a threshold from the row picked before does not linger.
    f.threshold.clear();
    const char origin = lower(e.originType);
    if (f.stateChange && (origin == 'a' || origin == 'p')) f.threshold = std::to_string(e.threshold);
    // In these two modes the entry's threshold holds the maximum pulse rate, so it goes to maxPpm:
    // a stored 600 shows as "600". Other modes leave offset and maxPpm untouched.
    if (e.mode == nodeconf::ModePulseRate || e.mode == nodeconf::ModePulseRateOffset) {
        f.offset = e.mode == nodeconf::ModePulseRateOffset;
        f.maxPpm = std::to_string(e.threshold);
    }
}

ConnectResult connect(const ConnectionFields& f, nodeconf::ConnectionList& list) {
    ConnectResult result;
    nodeconf::Endpoint origin;
    // Passed to parseEndpoint by address; the value it holds afterwards is the number of rows the
    // loop at the end adds.
    int channels = kAnyRange;
    const std::string input = f.input.substr(0, kMaxInputLength);
    if (const int failure = nodeconf::parseEndpoint(input, origin, &channels); failure < 0) {
        result.code = originCode(failure);
        return result;
    }
    // The origin must be written without a node (-1); it is then stored as node 0, and its letter
    // is forced to lower case as an input.
    if (origin.node != -1) {
        result.code = nodeconf::kOriginNotLocal;
        return result;
    }
    origin.node = 0;
    origin.letter = lower(origin.letter);

    nodeconf::Endpoint dest;
    // The null pointer stands where the origin passes its channel count: only the origin sets how
    // many rows are made. Status points are refused as destinations.
    if (nodeconf::parseEndpoint(f.output, dest, nullptr) < 0 || upper(dest.letter) == 'S') {
        result.code = nodeconf::kInvalidDestination;
        return result;
    }
    // Unlike the origin, a destination may name a node; only a missing one becomes 0.
    if (dest.node == -1) dest.node = 0;
    dest.letter = upper(dest.letter);

    nodeconf::ConnectionEntry entry;
    if (nodeconf::makeConnection(entry, origin.node, origin.letter, origin.card, origin.channel, dest.node,
                                 dest.letter, dest.card, dest.channel) < 0) {
        result.code = nodeconf::kConnectionNumberTooLarge;
        return result;
    }
    nodeconf::setAuxValue(entry, 0);
    nodeconf::setOnInterval(entry, true);
    nodeconf::setStateChange(entry, f.stateChange);

    // A pulse input driving an analog output sends a rate, so the state change set above is
    // switched off again and the threshold carries the maximum rate. 1 and 6000 are accepted, 0
    // and 6001 refused.
    if (origin.letter == 'p' && dest.letter == 'A') {
        nodeconf::setStateChange(entry, false);
        nodeconf::setMode(entry, f.offset ? nodeconf::ModePulseRateOffset : nodeconf::ModePulseRate);
        const auto rate = readDigits(f.maxPpm);
        if (!rate || *rate < kMinPulsesPerMinute || *rate > kMaxPulsesPerMinute) {
            result.code = nodeconf::kInvalidMaxPpm;
            return result;
        }
        nodeconf::setThreshold(entry, *rate);
    } else if (origin.letter == 'p') {
        // Without a state change a pulse origin stores 0, not kNoThreshold, and the threshold text
        // is not checked.
        std::uint32_t change = 0;
        if (f.stateChange) {
            const auto value = percentage(f.threshold);
            if (!value) {
                result.code = nodeconf::kInvalidPulseChange;
                return result;
            }
            change = *value;
        }
        nodeconf::setThreshold(entry, change);
    } else if (origin.letter == 'a') {
        // 255 lies above the 0 to 100 that percentage lets through, so it cannot be mistaken for
        // an entered value.
        std::uint32_t change = kNoThreshold;
        if (f.stateChange) {
            const auto value = percentage(f.threshold);
            if (!value) {
                result.code = nodeconf::kInvalidPercentage;
                return result;
            }
            change = *value;
        }
        nodeconf::setThreshold(entry, change);
    } else {
        nodeconf::setThreshold(entry, kNoThreshold);
    }

    for (int k = 1; k <= channels; ++k) {
        // Checked for each row, since a range can fill the list partway. inserted and lastRow then
        // still describe the rows already added.
        if (list.count() >= nodeconf::kMaxConnections) {
            result.code = nodeconf::kUnableToAddConnection;
            return result;
        }
        const int row = list.addConnection(entry);
        if (row < 0) {
            result.code = nodeconf::kUnableToAddConnection;
            return result;
        }
        ++result.inserted;
        result.lastRow = row;
        // No step follows the last row, because the next channel may not exist. A range of 4 adds
        // four rows but steps three times; the threshold and mode stay the same in all of them.
        if (k < channels &&
            (nodeconf::nextOriginChannel(entry) < 0 || nodeconf::nextDestChannel(entry) < 0)) {
            result.code = nodeconf::kUnableToAddConnection;
            return result;
        }
    }
    return result;
}

} // namespace olk::rules
