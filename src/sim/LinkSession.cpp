/*
 * Feeds received bytes to the frame receiver and, once a request is complete, decides whether the
 * node sees it and whether the answer goes out intact, damaged or not at all. pushByte works in a
 * fixed order: lost request, phase bookkeeping, silence, the node's handling, dropped reply,
 * damaged reply. The fault script numbers requests and replies as they pass, so that order decides
 * which of them it hits. Events are counted in both total and current, but phases and fault
 * numbers do not use current, so resetCurrent leaves them undisturbed. The caller reports the
 * bytes it moved through countReceived and countSent, and the latter brings the phase's figures up
 * to date.
 */
#include "sim/LinkSession.h"

#include <algorithm>
#include <array>
#include <optional>

#include "sim/SimCodes.h"

namespace olk::sim {

namespace {

constexpr std::uint8_t kUnsolicitedPacket = 14;
constexpr int kUnsolicitedHeader = 5;
constexpr int kMaxReplyPayload = 98; // what the tool's receiver decodes

// Only the low four bits count, so a whole byte may be passed for its second digit: 0x3A gives
// 'A'.
char hexDigit(int v) {
    return "0123456789ABCDEF"[v & 0x0F];
}

LinkSession::Bytes encode(const std::vector<std::uint8_t>& payload) {
    // A longer payload is cut to what one frame can carry, not split over several.
    const int n = static_cast<int>(std::min<std::size_t>(payload.size(), link::kMaxEncodePayload));
    LinkSession::Bytes frame(static_cast<std::size_t>(link::encodedFrameBufferSize(n)));
    const int length = link::encodeFrame(frame.data(), payload.data(), n);
    // The buffer was sized before the real length was known. A length of 0 or less yields an empty
    // frame.
    frame.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return frame;
}

// Queries that only an upload makes, and commands that only a download sends.
constexpr std::array<SimQuery, 22> kUploadQueries{SimQuery::NetworkFlags,
                                                  SimQuery::RouteCount,
                                                  SimQuery::ConnectionCount,
                                                  SimQuery::DialupCount,
                                                  SimQuery::DialupNumberCount,
                                                  SimQuery::Channel,
                                                  SimQuery::TransmitPower,
                                                  SimQuery::RedialParameters,
                                                  SimQuery::DialupNumber,
                                                  SimQuery::TransmitInterval,
                                                  SimQuery::RetryLimit,
                                                  SimQuery::AlarmDelay,
                                                  SimQuery::SmsSizes,
                                                  SimQuery::SmsMessageChunk,
                                                  SimQuery::SmsNumber,
                                                  SimQuery::SmsAlert,
                                                  SimQuery::LowPowerReceiver,
                                                  SimQuery::PreTransmitOnTime,
                                                  SimQuery::Dialup,
                                                  SimQuery::Highway,
                                                  SimQuery::Connection,
                                                  SimQuery::Route};
constexpr std::array<SimCommand, 29> kDownloadCommands{
    SimCommand::WipeFlash,         SimCommand::NetworkFlags,     SimCommand::Channel,
    SimCommand::NodeNumber,        SimCommand::RedialParameters, SimCommand::Dialup,
    SimCommand::DialupNumber,      SimCommand::TransmitPower,    SimCommand::NetworkName,
    SimCommand::TransmitInterval,  SimCommand::RetryLimit,       SimCommand::AlarmDelay,
    SimCommand::CommitSms,         SimCommand::SmsMessageChunk,  SimCommand::SmsNumber,
    SimCommand::SmsAlert,          SimCommand::LowPowerReceiver, SimCommand::PreTransmitOnTime,
    SimCommand::CommitLowPower,    SimCommand::CommitDialups,    SimCommand::HighwayToFlash,
    SimCommand::Highway,           SimCommand::Connection,       SimCommand::Route,
    SimCommand::CommitRoutes,      SimCommand::CommitRadio,      SimCommand::CommitNetwork,
    SimCommand::CommitConnections, SimCommand::CommitHighway};

// Which phase a request belongs to; identity, status and scheduler traffic belongs to none.
std::optional<LinkPhase::Kind> phaseOf(const std::uint8_t* p, int n) {
    const auto has = [](const auto& codes, std::uint8_t number) {
        return std::any_of(codes.begin(), codes.end(), [number](auto c) { return code(c) == number; });
    };
    // The length tests come first because they keep p[2] and p[4] inside the payload.
    if (n == 5 && p[0] == 1 && has(kUploadQueries, p[2])) return LinkPhase::Kind::Upload;
    if (n >= 5 && p[0] == 2 && has(kDownloadCommands, p[4])) return LinkPhase::Kind::Download;
    return std::nullopt;
}

} // namespace

LinkSession::LinkSession(SimNode& node, FaultOptions faults) : node_(node), faults_(faults) {}

void LinkSession::countReceived(std::size_t n, double now) {
    total.received(n, now);
    current.received(n, now);
}

void LinkSession::countSent(std::size_t n, double firstByte, double lastByte) {
    total.sent(n, firstByte, lastByte);
    current.sent(n, firstByte, lastByte);
    // The phase figures are read from total, so this has to follow the total.sent call above.
    if (replyInPhase_ && !phases_.empty()) {
        LinkPhase& phase = phases_.back();
        phase.lastTx = lastByte;
        // The difference of two running totals, so other traffic between the phase's requests
        // counts too. With 100 bytes in and 200 out at the start, bytesAtStart is 300; after a
        // 20-byte request and a 60-byte reply this gives 120 + 260 - 300 = 80.
        phase.bytes = pushed_ + total.bytesSent - phase.bytesAtStart;
        phase.replies = total.repliesSent - phase.repliesAtStart;
    }
    // A later send that no table request led to must not extend the phase.
    replyInPhase_ = false;
}

void LinkSession::notePhase(const std::uint8_t* payload, int n) {
    // Identity and status traffic neither starts nor extends a phase.
    const auto kind = phaseOf(payload, n);
    // Cleared before the early return: a table request whose reply was dropped leaves the flag
    // set, and the answer to a status request after it would then extend the phase.
    replyInPhase_ = false;
    if (!kind) return;
    // Only a change of kind opens a phase, so two uploads with nothing but status traffic between
    // them form one. The start total uses pushedBeforeFrame_ because pushed_ already includes this
    // request's bytes.
    if (phases_.empty() || phases_.back().kind != *kind)
        phases_.push_back({*kind, frameStart_, frameStart_, 0, 0, 0, pushedBeforeFrame_ + total.bytesSent,
                           total.repliesSent});
    ++phases_.back().requests;
    replyInPhase_ = true;
}

void LinkSession::countUnsolicited() {
    ++total.unsolicitedSent;
    ++current.unsolicitedSent;
}

std::optional<LinkSession::Bytes> LinkSession::pushByte(std::uint8_t b, double now) {
    // State 0 means no frame is under way. The mark has to be taken before the receiver sees the
    // byte, and it moves on with each byte that leaves the receiver in state 0.
    if (receiver_.state() == 0) {
        frameStart_ = now;
        pushedBeforeFrame_ = pushed_;
    }
    ++pushed_;
    receiver_.pushByte(b);
    if (!receiver_.hasFrame()) return std::nullopt;
    std::uint8_t payload[link::kReceiverChars];
    const int n = receiver_.takeFrame(payload);
    // A frame that fails to decode gets no request number, so it does not shift the fault script's
    // count.
    if (n < 0) {
        ++total.badFrames;
        ++current.badFrames;
        return std::nullopt;
    }
    ++total.framesReceived;
    ++current.framesReceived;
    // Asked first, so a request lost on the way starts no phase, cannot trigger silentFromCommand
    // and never reaches the node.
    if (requestLost(payload, n)) return std::nullopt;
    notePhase(payload, n);
    // Set before silent() is asked, so the triggering command itself is not handled. A payload
    // byte is never negative, so the default of -1 matches nothing. The flag is not cleared again,
    // not even by setUnplugged.
    if (n >= 5 && payload[0] == 2 && payload[4] == faults_.silentFromCommand) gone_ = true;
    // A node that has gone silent is gone: it neither answers nor acts, so nothing sent to it after
    // that (a flash commit least of all) takes effect. A dropped reply only loses the answer.
    if (silent()) return std::nullopt;
    auto reply = node_.handle(payload, n);
    if (!reply) return std::nullopt;
    // Counted before the drop is decided, so a dropped reply uses up a number: with dropEvery 3,
    // replies 3, 6 and 9 are lost. silentAfter compares against this same count.
    ++total.repliesMade;
    ++current.repliesMade;
    const std::uint64_t number = total.repliesMade;
    const bool drop =
        (faults_.dropEvery > 0 && number % static_cast<std::uint64_t>(faults_.dropEvery) == 0) ||
        replyLost(payload, n);
    if (drop) {
        ++total.repliesDropped;
        ++current.repliesDropped;
        return std::nullopt;
    }
    Bytes frame = encode(*reply);
    if (faults_.corruptEvery > 0 && number % static_cast<std::uint64_t>(faults_.corruptEvery) == 0 &&
        frame.size() >= 12) {
        // Damage the sum check digits only, so the frame still ends where it should.
        const std::size_t at = frame.size() - 5;
        const int sum = link::hexByteValue(reinterpret_cast<const char*>(&frame[at]));
        // Adding one modulo 256 always gives a different sum: 3F becomes 40 and FF becomes 00. Two
        // digits replace two, so the frame keeps its length.
        const int wrong = (sum + 1) & 0xFF;
        frame[at] = static_cast<std::uint8_t>(hexDigit(wrong >> 4));
        frame[at + 1] = static_cast<std::uint8_t>(hexDigit(wrong));
        ++total.repliesCorrupted;
        ++current.repliesCorrupted;
    }
    // Damaged replies count as sent too. The count is raised before the frame is returned, so
    // countSent finds this reply in the phase's total.
    ++total.repliesSent;
    ++current.repliesSent;
    return frame;
}

bool LinkSession::requestLost(const std::uint8_t* payload, int n) {
    // Each decoded request takes a number here, even while the node is silent.
    const std::uint64_t number = ++requests_;
    bool lost = std::find(faults_.dropRequests.begin(), faults_.dropRequests.end(),
                          static_cast<long>(number)) != faults_.dropRequests.end();
    if (n == 5 && payload[0] == 1) {
        const int code = payload[2];
        // Counted even if dropRequests has already lost the query. The code is one byte and the
        // table has 256 entries, so the index is always in range.
        const int occurrence = ++queriesSeen_[static_cast<std::size_t>(code)];
        for (const FaultOptions::QueryDrop& d : faults_.dropQueries)
            lost = lost || (d.code == code && d.occurrence == occurrence);
    }
    if (lost) {
        ++total.requestsLost;
        ++current.requestsLost;
    }
    return lost;
}

bool LinkSession::replyLost(const std::uint8_t* payload, int n) {
    // A query carries its code in byte 2, a command (after its sequence number) in byte 4.
    const bool query = n == 5 && payload[0] == 1;
    const bool command = n >= 5 && payload[0] == 2;
    if (!query && !command) return false;
    const int code = query ? payload[2] : payload[4];
    // Counts only requests the node has answered, unlike queriesSeen_, which includes lost ones.
    // Queries and commands have separate tables, so equal code numbers do not mix.
    const int occurrence = ++(query ? queriesHandled_ : commandsHandled_)[static_cast<std::size_t>(code)];
    // With from 2 and count 3, occurrences 2, 3 and 4 lose their replies and the fifth goes out
    // again.
    for (const FaultOptions::ReplyLoss& l : faults_.loseReplies)
        if (l.command == command && l.code == code && occurrence >= l.from && occurrence < l.from + l.count)
            return true;
    return false;
}

LinkSession::Bytes LinkSession::unsolicitedFrame(const std::string& text) {
    std::vector<std::uint8_t> payload{kUnsolicitedPacket, 0, 0, 0, 0};
    // 98 - 5 - 1 leaves 92 characters of text; the one byte held back is for the closing zero.
    const std::size_t room = kMaxReplyPayload - kUnsolicitedHeader - 1;
    payload.insert(payload.end(), text.begin(),
                   text.begin() + static_cast<long>(std::min(text.size(), room)));
    payload.push_back(0);
    return encode(payload);
}

void LinkSession::setUnplugged(bool unplugged) {
    // Only the change from unplugged to plugged restarts the node; repeating the current state
    // does not.
    if (unplugged_ && !unplugged) node_.restart();
    unplugged_ = unplugged;
    // Bytes of a request cut off by the change must not be joined to those that arrive afterwards.
    receiver_.reset();
}

} // namespace olk::sim
