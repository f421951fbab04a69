#pragma once

#include "cli/Command.h"

namespace olk::cli {

/// `output --port DEV D1.1=on A2.1=4.5mA A2.2=2.5V P3.1=10`: the engineering view's output
/// actions, each change checked as the view checks it.
Command outputCommand();
/// `memory --port DEV ADDR [--dec]`: the 64-byte memory line at ADDR.
Command memoryCommand();
/// `messages --port DEV [--seconds N | --follow]`: the node's unsolicited messages with their times.
Command messagesCommand();
/// `alarm --port DEV --set|--clear`: sets or clears the node's alarm.
Command alarmCommand();
/// `node-values --port DEV`: the per-node alarm and timer values the node keeps.
Command nodeValuesCommand();

} // namespace olk::cli
