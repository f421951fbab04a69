#pragma once

#include <initializer_list>
#include <string>

/// Marks a text that the GUI shows in the user's language. It expands to the English text
/// itself; the translation tools find the texts by this name (context first).
#define OLK_TEXT(context, text) text

namespace olk::platform {

/// Turns an English text of the context "Messages" into the user's language.
using TextTranslator = std::string (*)(const char* text);

/// Set once at start, before any worker runs, by a program that speaks the user's language (the GUI);
/// without one every text stays English, as olkctl's output must.
void setTextTranslator(TextTranslator translator);
/// The text in the user's language (the English text when there is no translator or no translation).
/// Used where a text is filled in (numbers, names) before it is shown, so the template is translated.
std::string uiText(const char* text);
/// uiText with %1, %2, ... replaced by the values in order (a translation may reorder them).
std::string filledText(const char* text, std::initializer_list<std::string> values);
/// The same filling without translating: for texts that must stay English (a program's output).
std::string fillText(const std::string& pattern, std::initializer_list<std::string> values);

} // namespace olk::platform
