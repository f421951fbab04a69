#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "nodeconf/ErrorCode.h"
#include "nodeconf/PanelControlId.h"
#include "rules/PanelFinding.h"

namespace olk::rules {

/// "No value" for the interval setters: the field is emptied.
inline constexpr std::int32_t kNoInterval = -1;
/// The interval readers look at no more than this many characters of a field.
inline constexpr std::size_t kIntervalFieldLength = 39;

/// The Transmit Interval's text to seconds: 0, or -1301 (empty), -4391..-4399 (unit letters),
/// -4400 (604801 seconds or more), -4401 (anything else).
nodeconf::ErrorCode readTransmitInterval(std::string_view text, std::int32_t& seconds);
/// As readTransmitInterval with -1401, -4421..-4429, -4430, -4431.
nodeconf::ErrorCode readAlarmDelay(std::string_view text, std::int32_t& seconds);
/// The field text for an interval in seconds; "" for kNoInterval.
std::string intervalText(std::int32_t seconds);

/// The three fields that the Network page checks against each other while they are typed.
enum class NetworkField { MaxRetries, AlarmDelay, TransmitInterval };

/// The texts of the three fields, their following counters (a field follows the Transmit Interval
/// while its counter is above 0) and the explanatory panel.
struct NetworkFields {
    std::string transmitInterval;
    std::string maxRetries;
    std::string alarmDelay;
    int autoRetries = 1;
    int autoAlarmDelay = 1;
    PanelFinding panel;

    std::string& text(NetworkField field);
};

/// The user changed the field's text (already in `fields`): Maximum Retries and Alarm Delay stop
/// following, then the live check runs; for the Transmit Interval it also sets the following fields.
void fieldEdited(NetworkFields& fields, NetworkField field);
/// The live check alone (panel findings, following, cross checks) for a changed field.
void liveCheck(NetworkFields& fields, NetworkField changed);
/// A link of the panel: the correction its hidden button makes. A field whose text changes is handled
/// as if the user had typed the correction. False when the command changed nothing.
bool applyLink(NetworkFields& fields, nodeconf::PanelControlId command);

} // namespace olk::rules
