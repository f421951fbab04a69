#pragma once

#include <cstdint>
#include <string>

#include "cli/Command.h"
#include "nodeconf/NodeConfig.h"

namespace olk::cli {

/// `receive --port DEV -o FILE`: reads the node's configuration and saves it (.olc or .json).
Command receiveCommand();
/// `send --port DEV FILE`: checks FILE as verify does, sends it, commits it and reads it back.
Command sendCommand();
/// `identity --port DEV [--json]`: the node's identity and its cards, elements and channels.
Command identityCommand();
/// `monitor --port DEV ENDPOINT [--count N] [--scale mA|V|%|raw]`: one line per reading.
Command monitorCommand();

class NodeSession;
class SummaryLine;

/// A configuration file on its way to a node: its name, the record as read and as verify
/// collected it, and whether the node's configuration is read back after the commit.
struct SendFile {
    std::string path;
    nodeconf::NodeConfig loaded{};
    nodeconf::NodeConfig config{};
    bool readBack = true;
};

/// Sends `file` to the node of an open session, commits it and, with its read-back, compares what
/// the node then holds: the result lines on `out`, failures on `err` naming the file or port, the
/// outcome in `summary`; an exit status. The caller holds the InterruptGuard.
int sendToNode(NodeSession& session, const SendFile& file, SummaryLine& summary, std::ostream& out,
               std::ostream& err);

/// Channels a monitor line shows of a run: all of them (the GUI's display shows what fits).
inline constexpr int kMonitorLineDigits = 32;

/// The progress word as the link activity display words it: "RCVD 45%", "FLASH 2/6", "SCHED+";
/// empty for idle or no transfer.
std::string progressText(std::uint32_t word);
/// Per cent done of a receiving or sending word, else -1.
int progressPercent(std::uint32_t word);

/// What a failed transfer tells the user: the report for -1000, else the code's text; a code
/// without a text of its own (a query or command that got no reply, ...) also gets a plain line
/// saying what happened.
std::string transferFailureText(int code, const std::string& report);
/// Why a node identity read failed, in plain words, from the failing step's result.
std::string identityFailureText(int code);

} // namespace olk::cli
