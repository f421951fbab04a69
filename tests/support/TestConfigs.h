#pragma once

#include <string>
#include <vector>

#include "nodeconf/NodeConfig.h"

// The configuration records the tests build: the bundled examples and the maximal record, built
// from the record layout alone so that every test program can link them.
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

/// The smallest useful configuration: one node, one digital connection on interval.
nodeconf::NodeConfig smallConfig();
/// A configuration as a site would have it: a few connections of each kind, routes, alerts,
/// messages, telephone numbers and dialup connections.
nodeconf::NodeConfig typicalConfig();

/// The bundled examples: file name under examples/ and the record it holds.
struct ExampleFile {
    std::string name;
    nodeconf::NodeConfig config;
};
std::vector<ExampleFile> exampleFiles();

} // namespace olk::test
