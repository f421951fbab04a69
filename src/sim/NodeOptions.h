#pragma once

#include <optional>
#include <string>

#include "sim/NodeTables.h"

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
    bool flashStuck = false;       // after a flash write the status query says "still writing" for ever
    std::optional<FlashGroup> failCommit; // the commit of this group is refused (nothing written)
    SmsLimits smsLimits;
    StoreFault storeFault = StoreFault::None; // acknowledges a value and keeps another
};

} // namespace olk::sim
