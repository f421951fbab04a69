#pragma once

namespace olk::editor {

/// What the frame has open, kept by the node panel dialog.
enum DocumentState : int {
    kDocumentUnset = -1, ///< before the frame first sets it
    kNoDocument = 0,     ///< no configuration open; the blank page is shown
    kEditing = 1,        ///< a configuration open and its editor shown
    kOpenBehindView = 2, ///< a configuration open while a diagnostics view is shown
};

} // namespace olk::editor
