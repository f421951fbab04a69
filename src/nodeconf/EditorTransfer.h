#pragma once

#include "nodeconf/EditorState.h"
#include "nodeconf/ErrorCode.h"
#include "nodeconf/NodeConfig.h"

namespace olk::nodeconf {

/// The editor state that shows a record: a reset state with the record's values in the controls,
/// tables and pages.
EditorState showConfig(const NodeConfig& config);
/// Puts the record into an existing state; controls that hold no part of a configuration (the
/// fields that prepare a new entry, combo choices) keep their values.
void showConfig(const NodeConfig& config, EditorState& state);

/// Builds a record from the state, checking every field; stops at the first problem. Returns 0
/// with `config` complete, or the problem's code (for -1000 the text is in messageBuffer). The
/// record is cleared first; on failure it is partly filled and must not be used.
ErrorCode collectConfig(const EditorState& state, NodeConfig& config);

} // namespace olk::nodeconf
