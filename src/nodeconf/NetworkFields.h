#pragma once

#include <cstdint>
#include <string_view>

#include "nodeconf/ErrorCode.h"

namespace olk::nodeconf {

// The network page's field checks, in the order the editor applies them. Each returns 0 with the
// value stored, or the field's code; "not fitted"/"disabled" fields store -1 and succeed.

ErrorCode checkNetworkName(std::string_view text);
ErrorCode checkNodeNumber(std::string_view text, std::int32_t& value);
ErrorCode checkChannel(std::string_view text, bool radioFitted, std::int32_t& value);
ErrorCode checkTransmitPower(std::string_view text, bool radioFitted, std::int32_t& value);
ErrorCode checkTransmitInterval(std::string_view text, bool radioFitted, std::int32_t& value);
ErrorCode checkMaxRetries(std::string_view text, bool radioFitted, std::int32_t& value);
ErrorCode checkAlarmDelay(std::string_view text, bool enabled, std::int32_t& value);
/// Applied right after the alarm delay: -1404 or -1505.
ErrorCode checkAlarmDelayCross(std::int32_t alarmDelay, std::int32_t transmitInterval,
                               std::int32_t maxRetries);
ErrorCode checkPreTransmitOnTime(std::string_view text, bool lowPowerTransmitter, std::int32_t& value);
/// Applied after the pre-transmit on-time (and the low-power receiver): -1905 or -1906.
ErrorCode checkPreTransmitCross(std::int32_t preTransmitOnTime, std::int32_t transmitInterval);
/// Most retries the transmit interval allows (at most 9).
std::uint32_t retriesLimit(std::int32_t transmitInterval);
/// -1702 for one state-change connection that low power would miss, -1703 for more, else 0.
ErrorCode lowPowerConnectionCode(int undetectableCount);

} // namespace olk::nodeconf
