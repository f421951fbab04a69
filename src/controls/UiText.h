#pragma once

#include <string>

#include <QString>

namespace olk::controls {

/// The translation context of the Qt-free libraries' texts (marked with OLK_TEXT).
inline constexpr const char* kMessagesContext = "Messages";

/// A text of the Qt-free libraries, as they made it, in the user's language; texts without a
/// translation (a node's own words, numbers) come back as they are.
QString messageText(const std::string& english);
QString messageText(const char* english);
/// The same for the Qt-free libraries themselves (platform::setTextTranslator takes it).
std::string translatedMessage(const char* english);

} // namespace olk::controls
