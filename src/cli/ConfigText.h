#pragma once

#include <string>

#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// The whole configuration as an engineer reads it: network and radio values (intervals in the
/// editor's interval notation), connections, both routing tables, alerts as sentences, dialup
/// connections, telephone numbers and message texts.
std::string describeConfig(const nodeconf::NodeConfig& config);

/// "d1.2 -> 7D1.1  on interval"; `lowPower` marks state changes a low-power node cannot detect.
std::string describeConnection(const nodeconf::ConnectionEntry& entry, bool lowPower);
/// "7  [Direct]", "20..25  via repeater 3", "[Any]  by telephone number 3", with "  metric 2".
std::string describeRoute(nodeconf::RouteEntry entry);
/// "If a1.2 goes over 12.50 mA send message 3 to number 1".
std::string describeAlert(const nodeconf::AlertEntry& entry);
/// "a1.1 -> 9A2.3  telephone number 3  every 1h  on change by 5%"; secondary ones start
/// with "+ " and end with "(secondary)".
std::string describeDialup(const nodeconf::DialupConnection& entry);

} // namespace olk::cli
