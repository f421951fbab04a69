/*
 * Looks up and fills user-visible texts. filledText first passes the template through the shared
 * atomic translator pointer, then fillText puts in the values, so a translation may move the
 * placeholders.
 */
#include "platform/UiText.h"

#include <atomic>

namespace olk::platform {

namespace {
std::atomic<TextTranslator> translatorInUse{nullptr};
} // namespace

void setTextTranslator(TextTranslator translator) {
    translatorInUse.store(translator);
}

std::string uiText(const char* text) {
    const TextTranslator translator = translatorInUse.load();
    return translator ? translator(text) : std::string(text);
}

std::string filledText(const char* text, std::initializer_list<std::string> values) {
    return fillText(uiText(text), values);
}

std::string fillText(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Anything but a digit 1 to 9 gives values.size(), which fails the test below, so an
        // unmatched % stays as text. With two values "%2" becomes the second and "%3" is kept;
        // "%12" is the first value followed by "2".
        const std::size_t n =
            next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : values.size();
        if (pattern[i] == '%' && n < values.size()) {
            result += *(values.begin() + n);
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

} // namespace olk::platform
