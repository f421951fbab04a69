#pragma once

#include "cli/Command.h"

namespace olk::cli {

/// `visit --port DEV -o DIR [--send FILE] [--radio-test SECONDS]`: one folder that records a
/// service visit (identity, the configuration before and after, differences, radio readings and
/// every frame exchanged).
Command visitCommand();

} // namespace olk::cli
