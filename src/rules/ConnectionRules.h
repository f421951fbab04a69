#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nodeconf/ConnectionEntry.h"
#include "nodeconf/ConnectionList.h"
#include "nodeconf/ErrorCode.h"

namespace olk::rules {

/// The Connections page's entry fields: what Connect reads and a row pick writes.
struct ConnectionFields {
    std::string input;        // 8020
    std::string output;       // 8021
    bool stateChange = false; // 7009
    std::string threshold;    // 8010
    std::string maxPpm;       // 8001
    bool offset = false;      // 7001
};

/// The Input text for a picked tree node ("D2.3", or "D2.1-8" for a group); nothing for cards and
/// outputs. A pick that gives an Input also empties Output.
std::optional<std::string> connectionTreePick(std::uint32_t itemData);

/// A picked row written back into the fields. Max. PPM and Offset are written only for a pulse-to-analog
/// row; otherwise they keep what `fields` held.
void connectionRowPick(const nodeconf::ConnectionEntry& entry, ConnectionFields& fields);

/// The outcome of Connect: 0 or the first failure's code (-2001..-2014, -2999), the rows that went in and
/// the last of them (-1 for none).
struct ConnectResult {
    nodeconf::ErrorCode code = 0;
    int inserted = 0;
    int lastRow = -1;
};

/// Connect: reads the fields, builds the entry and inserts it into the list, one per channel of a range
/// while the list has room. A range that stops part way reports -2004 and keeps the rows that went in.
ConnectResult connect(const ConnectionFields& fields, nodeconf::ConnectionList& list);

} // namespace olk::rules
