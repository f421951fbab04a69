#pragma once

#include "nodeconf/NodeConfig.h"

namespace olk::test {

/// A configuration that fills every table to its limit and uses every option: 192 connections
/// (sorted, distinct, low-power safe), 128 + 128 routes, 32 alerts, 32 full-length messages,
/// 32 + 32 telephone numbers, 128 dialup connections (primary/secondary pairs in list order),
/// redial values, serial data highway and low-power values (so no alarm delay, which low-power
/// operation disables). Every field is in range, so the
/// editor transfer collects it unchanged; the derived fields (lastSmsNumber, ..., licensed) are set.
/// Built from the record layout alone, so that every test program can link it.
nodeconf::NodeConfig maximalConfig();

/// Brings lastSmsNumber, lastSmsMessage, smsMessageBytes and lastDialupNumber in line with the
/// string tables, as the editor's collection sets them, for records a test builds by hand.
void updateStringTableCounts(nodeconf::NodeConfig& c);

} // namespace olk::test
