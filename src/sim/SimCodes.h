#pragma once

#include <cstdint>

// The node's query and command codes as the simulator knows them. It keeps its own table, written
// from the packet formats, so that it stays an independent check of the link's; a test holds the
// two side by side. A number can mean one thing as a query and another as a command.
namespace olk::sim {

/// Query codes (type 1 packets).
enum class SimQuery : std::uint8_t {
    NetworkFlags = 50,
    RouteCount = 51, ///< a = 1 primary, 2 secondary
    ConnectionCount = 52,
    DialupCount = 53,
    DialupNumberCount = 54,
    RadioChannels = 66,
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

/// Command codes (type 2 packets).
enum class SimCommand : std::uint8_t {
    WipeFlash = 49,
    NetworkFlags = 50,
    Scheduler = 57,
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

constexpr std::uint8_t code(SimQuery q) {
    return static_cast<std::uint8_t>(q);
}
constexpr std::uint8_t code(SimCommand c) {
    return static_cast<std::uint8_t>(c);
}

/// What a query's two argument bytes may hold; a query with arguments it does not take is not one
/// the node knows.
enum class QueryArgs {
    None,  ///< both 0
    Index, ///< a is an index, b is 0
    Any,
};

/// One entry of the simulator's code tables, by name: what the drift test holds against the link.
struct NamedCode {
    const char* name;
    std::uint8_t code;
};

} // namespace olk::sim
