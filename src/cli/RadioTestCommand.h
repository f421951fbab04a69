#pragma once

#include "cli/Command.h"

namespace olk::cli {

/// `radio-test --port DEV [--seconds N] [--csv|--json] [--local-carrier [--tx]]
/// [--remote NODE --channel C --power P]`: the Test view's readings, one line per status cycle, and
/// its carrier requests; the node's radio is put back in network operation before the end.
Command radioTestCommand();

} // namespace olk::cli
