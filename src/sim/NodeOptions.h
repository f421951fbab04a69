#pragma once

#include <string>

namespace olk::sim {

/// SMS table limits the node reports (query 101) and enforces.
struct SmsLimits {
    int alerts = 32;
    int numbers = 32;
    int messages = 32;
    int totalText = 5152; // 32 full messages with their terminating zeros
    int perMessage = 160;
};

/// What kind of node is simulated: identity, fitted features and flash behaviour.
struct NodeOptions {
    std::string firmware = "2.09.0001";
    std::string serialNumber = "OLK-0100245";
    int radioChannels = 64;
    std::string channelLayout; // empty: derived from radioChannels
    bool sms = true;
    bool dialup = true;
    bool lowPower = true;
    bool highway = true;
    bool highwayFlashOnly = false; // refuse the direct highway command, accept the flash write
    int flashBusy = 2;             // "still writing" answers to the flash status query per flash write
    SmsLimits smsLimits;
};

} // namespace olk::sim
