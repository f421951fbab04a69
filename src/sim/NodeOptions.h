#pragma once

#include <string>

#include "sim/SmsLimits.h"
#include "sim/StoreFault.h"

namespace olk::sim {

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
    StoreFault storeFault = StoreFault::None; // acknowledges a value and keeps another
};

} // namespace olk::sim
