#pragma once

#include <cstdint>

#include "nodeconf/ErrorCode.h"

// The node's query and command codes, the status bytes of its command replies and the result codes
// of the link layers, by name. A code number can mean one thing as a query and another as a command,
// hence the two tables.
namespace olk::link {

// Each list names a code once with its number; the enums and the tables of names below are made
// from it, so a new code is one line.
/// Query (NIP) codes.
#define OLK_LINK_QUERIES(X)                                                                                  \
    X(NetworkFlags, 50)                                                                                      \
    X(RouteCount, 51) /* a = 1 primary, 2 secondary */                                                       \
    X(ConnectionCount, 52)                                                                                   \
    X(DialupCount, 53)                                                                                       \
    X(DialupNumberCount, 54)                                                                                 \
    X(RadioChannels, 66) /* the highest channel number */                                                    \
    X(Channel, 67)                                                                                           \
    X(NodeNumber, 68)                                                                                        \
    X(SerialNumber, 69)                                                                                      \
    X(CardCount, 72)                                                                                         \
    X(TransmitPower, 73)                                                                                     \
    X(CurrentPower, 74)                                                                                      \
    X(ChannelLayout, 75)                                                                                     \
    X(NetworkName, 77)                                                                                       \
    X(CardName, 78)                                                                                          \
    X(Memory, 80)                                                                                            \
    X(MonitorReading, 82)                                                                                    \
    X(RedialParameters, 83)                                                                                  \
    X(CurrentChannel, 84)                                                                                    \
    X(DialupNumber, 85)                                                                                      \
    X(SoftwareVersion, 86)                                                                                   \
    X(TransmitInterval, 87)                                                                                  \
    X(StatusBlock, 88)                                                                                       \
    X(RetryLimit, 89)                                                                                        \
    X(AlarmDelay, 90)                                                                                        \
    X(IoElement, 99)                                                                                         \
    X(SmsSizes, 101)                                                                                         \
    X(SmsMessageChunk, 104)                                                                                  \
    X(SmsNumber, 105)                                                                                        \
    X(SmsAlert, 106)                                                                                         \
    X(Diagnostics, 108)                                                                                      \
    X(LowPowerReceiver, 109)                                                                                 \
    X(PreTransmitOnTime, 110)                                                                                \
    X(Dialup, 112)                                                                                           \
    X(Highway, 114)                                                                                          \
    X(ChannelLabel, 115)                                                                                     \
    X(Connection, 116)                                                                                       \
    X(Route, 117)                                                                                            \
    X(FlashStatus, 121)

/// Command (NCP) codes.
#define OLK_LINK_COMMANDS(X)                                                                                 \
    X(WipeFlash, 49)                                                                                         \
    X(NetworkFlags, 50)                                                                                      \
    X(Scheduler, 57) /* 1 favour the link, 0 restore */                                                      \
    X(Engineering, 65)                                                                                       \
    X(Channel, 67)                                                                                           \
    X(NodeNumber, 68)                                                                                        \
    X(LocalRadioTest, 69)                                                                                    \
    X(RemoteRadioTest, 70)                                                                                   \
    X(RedialParameters, 71)                                                                                  \
    X(Dialup, 72)                                                                                            \
    X(DialupNumber, 73)                                                                                      \
    X(TransmitPower, 76)                                                                                     \
    X(NetworkName, 77)                                                                                       \
    X(MonitorSelect, 82)                                                                                     \
    X(TransmitInterval, 87)                                                                                  \
    X(RetryLimit, 89)                                                                                        \
    X(AlarmDelay, 90)                                                                                        \
    X(Alarm, 97)                                                                                             \
    X(TestChannel, 99)                                                                                       \
    X(CommitSms, 102)                                                                                        \
    X(SmsMessageChunk, 104)                                                                                  \
    X(SmsNumber, 105)                                                                                        \
    X(SmsAlert, 106)                                                                                         \
    X(TestPower, 108)                                                                                        \
    X(LowPowerReceiver, 109)                                                                                 \
    X(PreTransmitOnTime, 110)                                                                                \
    X(CommitLowPower, 111)                                                                                   \
    X(CommitDialups, 112)                                                                                    \
    X(HighwayToFlash, 114)                                                                                   \
    X(Highway, 115)                                                                                          \
    X(Connection, 116)                                                                                       \
    X(Route, 117)                                                                                            \
    X(CommitRoutes, 118)                                                                                     \
    X(CommitRadio, 119)                                                                                      \
    X(CommitNetwork, 120)                                                                                    \
    X(CommitConnections, 121)                                                                                \
    X(CommitHighway, 122)

#define OLK_LINK_CODE_ENUMERATOR(name, value) name = value,
enum class Query : std::uint8_t { OLK_LINK_QUERIES(OLK_LINK_CODE_ENUMERATOR) };
enum class Command : std::uint8_t { OLK_LINK_COMMANDS(OLK_LINK_CODE_ENUMERATOR) };
#undef OLK_LINK_CODE_ENUMERATOR

/// A code's name and number, as the simulator's tables are held against them.
struct NamedLinkCode {
    const char* name;
    int code;
};
#define OLK_LINK_NAMED_CODE(name, value) NamedLinkCode{#name, value},
inline constexpr NamedLinkCode kQueryNames[] = {OLK_LINK_QUERIES(OLK_LINK_NAMED_CODE)};
inline constexpr NamedLinkCode kCommandNames[] = {OLK_LINK_COMMANDS(OLK_LINK_NAMED_CODE)};
#undef OLK_LINK_NAMED_CODE

/// Status bytes of command replies (others are refusals) and the flash status query's answer.
enum class NodeStatus : int {
    Accepted = 1,
    FlashStillWriting = 3, ///< the answer of Query::FlashStatus while the node writes
    FlashWriting = 9,      ///< after a flash command: poll Query::FlashStatus
};

/// Negative results of the query and command layers and of the transfer sequences.
enum class LinkResult : int {
    QueueFailed = -1,  ///< also: a refused value or a reply of the wrong size
    QueryTimeout = -2, ///< also: flashCommand's too many failed status reads
    MessageInReport = nodeconf::kMessageBufferCode,
    CommandTimeout = -7651,
    BufferTooLong = nodeconf::kNcpBufferTooLong,
    StringTooLong = nodeconf::kNcpStringTooLong,
    TransmitBufferTooLong = nodeconf::kOhpTransmitBufferTooLong,
    RouteClearFailed = -9902,
    PrimaryRouteFailed = -9903,
    SecondaryRouteFailed = -9904,
};

constexpr int code(Query q) {
    return static_cast<int>(q);
}
constexpr int code(Command c) {
    return static_cast<int>(c);
}
constexpr int code(NodeStatus s) {
    return static_cast<int>(s);
}
constexpr int code(LinkResult r) {
    return static_cast<int>(r);
}

} // namespace olk::link
