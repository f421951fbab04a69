#pragma once

#include "cli/Command.h"

namespace olk::cli {

/// `verify FILE...`: "FILE: TEXT" per file, the Verify verdict or the load error.
Command verifyCommand();
/// `show FILE [--json]`: the configuration as an engineer reads it, or as JSON.
Command showCommand();
/// `convert IN OUT`: .olc <-> .json by extension, the record as read.
Command convertCommand();
/// `diff A B`: one line per differing field; status 0 when equal, 1 when not.
Command diffCommand();

} // namespace olk::cli
