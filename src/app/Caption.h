#pragma once

#include <QString>

#include "editor/DocumentState.h"

namespace olk::app {

inline constexpr const char* kProgramTitle = "Orvalink Node Manager";
inline constexpr const char* kProgramVersion = "2.07C.0061";
/// Longest file name, in characters, that the caption shows whole.
inline constexpr int kCaptionNameLimit = 40;

/// Everything the caption depends on.
struct CaptionInputs {
    QString fileName;
    editor::DocumentState documentState = editor::kNoDocument;
    bool changed = false;
    bool showsVersion = true;
    bool versionTrinomial = true;
    bool shortensPath = true;
};

/// The text after the first path separator (':', '/', '\'; a doubled slash or backslash counts
/// as one); empty when there is none.
QString skipPathElement(const QString& text);

/// The version text, cut to its first two parts when trinomials are off.
QString versionText(bool trinomial);

/// The frame's caption, e.g. "Orvalink Node Manager 2.07C.0061 - <Untitled> *".
QString buildCaption(const CaptionInputs& in);

} // namespace olk::app
