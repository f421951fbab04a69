#pragma once

#include <cstdint>

#include "nodeconf/ErrorCode.h"

// The node's query and command codes, the status bytes of its command replies and the result codes
// of the link layers, by name. A code number can mean one thing as a query and another as a command,
// hence the two tables.
namespace olk::link {

/// Query (NIP) codes.
enum class Query : std::uint8_t {
    NetworkFlags = 50,
    RouteCount = 51, ///< a = 1 primary, 2 secondary
    ConnectionCount = 52,
    DialupCount = 53,
    DialupNumberCount = 54,
    RadioChannels = 66, ///< the highest channel number
    Channel = 67,
    NodeNumber = 68,
    SerialNumber = 69,
    CardCount = 72,
    TransmitPower = 73,
    CurrentPower = 74,
    ChannelLayout = 75,
    NetworkName = 77,
    CardName = 78,
    Memory = 80,
    MonitorReading = 82,
    RedialParameters = 83,
    CurrentChannel = 84,
    DialupNumber = 85,
    SoftwareVersion = 86,
    TransmitInterval = 87,
    StatusBlock = 88,
    RetryLimit = 89,
    AlarmDelay = 90,
    IoElement = 99,
    SmsSizes = 101,
    SmsMessageChunk = 104,
    SmsNumber = 105,
    SmsAlert = 106,
    Diagnostics = 108,
    LowPowerReceiver = 109,
    PreTransmitOnTime = 110,
    Dialup = 112,
    Highway = 114,
    ChannelLabel = 115,
    Connection = 116,
    Route = 117,
    FlashStatus = 121,
};

/// Command (NCP) codes.
enum class Command : std::uint8_t {
    WipeFlash = 49,
    NetworkFlags = 50,
    Scheduler = 57, ///< 1 favour the link, 0 restore
    Engineering = 65,
    Channel = 67,
    NodeNumber = 68,
    LocalRadioTest = 69,
    RemoteRadioTest = 70,
    RedialParameters = 71,
    Dialup = 72,
    DialupNumber = 73,
    TransmitPower = 76,
    NetworkName = 77,
    MonitorSelect = 82,
    TransmitInterval = 87,
    RetryLimit = 89,
    AlarmDelay = 90,
    Alarm = 97,
    TestChannel = 99,
    CommitSms = 102,
    SmsMessageChunk = 104,
    SmsNumber = 105,
    SmsAlert = 106,
    TestPower = 108,
    LowPowerReceiver = 109,
    PreTransmitOnTime = 110,
    CommitLowPower = 111,
    CommitDialups = 112,
    HighwayToFlash = 114,
    Highway = 115,
    Connection = 116,
    Route = 117,
    CommitRoutes = 118,
    CommitRadio = 119,
    CommitNetwork = 120,
    CommitConnections = 121,
    CommitHighway = 122,
};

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
