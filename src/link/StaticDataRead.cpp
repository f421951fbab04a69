/*
 * Queries the node step by step over a LinkChannel and collects the answers in one NodeStaticData
 * record. Each list is read by index from 1 until the node marks its end or the count it gave is
 * reached. A required step that fails clears the record, so the caller gets a filled record or an
 * empty one, not a partial one. Labels and the firmware version are the tolerant steps: a node may
 * leave the label probe or the version query unanswered and the read still succeeds.
 */
#include "link/StaticDataRead.h"

#include <string>
#include <string_view>

#include "link/LinkChannel.h"
#include "link/NodeCodes.h"

namespace olk::link {

using catalogue::NodeStaticData;

namespace {

constexpr int kLabelProbeAttempts = 3;
constexpr int kMaxLabelReply = 50;
constexpr int kMaxCardNameReply = 64;

} // namespace

int readStaticData(LinkChannel& link, NodeStaticData& data) {
    data.clear();
    int result = 0;
    auto fail = [&](int code) {
        data.clear();
        return code;
    };

    std::string text;
    std::uint8_t reply[LinkChannel::kReplyBufferSize];
    bool hasLabels = false;
    // The text read here is thrown away; the probe just tells whether the node answers label
    // queries. Silence on all three tries skips the labels, but once one try succeeds, a failed
    // label query below fails the whole read.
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
            // A zero flag byte ends the list, while a set top bit skips this index alone.
            if (reply[0] & 0x80) continue;
            // The flag and three label fields fill bytes 0 to 3, so a 4-byte reply is a label with
            // empty text.
            if (length < 4) continue;
            const std::string_view labelText(reinterpret_cast<const char*>(reply + 4),
                                             static_cast<std::size_t>(length - 4));
            // Without a zero byte find gives npos, and substr then keeps the whole text.
            data.addLabel(static_cast<char>(reply[1]), reply[2], reply[3],
                          labelText.substr(0, labelText.find('\0')));
        }
    }

    int names = 0;
    result = link.readByte(Query::CardCount, 0, 0, names);
    if (result < 0) return fail(result);
    for (int j = 1; j <= names; ++j) {
        result = link.readText(Query::CardName, j, 0, 0, kMaxCardNameReply, text);
        if (result < 0) return fail(result);
        if (data.addCardName(std::string_view(text).substr(0, text.find('\0'))) < 0) return fail(-1);
    }

    // The list has no count sent ahead: an empty reply ends it, and a size other than 4 bytes or a
    // refused element fails the read.
    for (int n = 1;; ++n) {
        const int length = link.nipQuery(Query::IoElement, n & 0xFF, 0, reply);
        if (length < 0) return fail(length);
        if (length == 0) break;
        if (length != 4) return fail(-1);
        if (data.addElement(static_cast<std::int8_t>(reply[0]), static_cast<char>(reply[1]),
                            static_cast<std::int8_t>(reply[2]), static_cast<std::int8_t>(reply[3])) < 0)
            return fail(-1);
    }

    if (link.readText(Query::SoftwareVersion, 0, 0, 1, NodeStaticData::kMaxVersionLength, text) >= 0)
        data.setFirmwareVersion(text);
    else
        data.setFirmwareVersion(catalogue::kUnknownFirmware);

    result = link.readText(Query::SerialNumber, 0, 0, 0, NodeStaticData::kMaxSerialLength, text);
    if (result < 0) return fail(result);
    data.setSerialNumber(text);

    result = link.readText(Query::ChannelLayout, 0, 0, 1, NodeStaticData::kMaxLayoutLength, text);
    if (result < 0) return fail(result);
    data.setChannelLayout(text);

    int count = 0;
    result = link.readByte(Query::RadioChannels, 0, 0, count);
    if (result < 0) return fail(result);
    data.setRadioChannelCount(count);
    return 0;
}

} // namespace olk::link
