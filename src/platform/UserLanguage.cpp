/*
 * Works out the user's message languages from environment variables read through a lookup
 * function. One locale variable decides whether there is a list at all; LANGUAGE entries then go
 * in ahead of that locale, and addLocale reduces each name and drops repeats.
 */
#include "platform/UserLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace olk::platform {

namespace {

bool isPlainLocale(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// "de_DE.UTF-8@euro" -> "de_DE"
std::string withoutCodeset(const std::string& name) {
    return name.substr(0, name.find_first_of(".@"));
}

void addLocale(std::vector<std::string>& languages, const std::string& name) {
    const std::string full = withoutCodeset(name);
    if (full.empty() || isPlainLocale(full)) return;
    auto add = [&languages](const std::string& language) {
        // The first mention keeps its place: LANGUAGE "de_AT:de" with LANG "de_DE.UTF-8" gives
        // de_AT, de, de_DE.
        if (std::find(languages.begin(), languages.end(), language) == languages.end())
            languages.push_back(language);
    };
    add(full);
    const std::size_t territory = full.find('_');
    if (territory != std::string::npos) add(full.substr(0, territory));
}

} // namespace

std::vector<std::string> messageLanguages(const EnvironmentLookup& lookup) {
    // The locale that decides the category: the first of these that is set.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = lookup(name);
        if (!locale.empty()) break;
    }
    std::vector<std::string> languages;
    // Tested before LANGUAGE is read, so LC_ALL=C gives an empty list even when LANGUAGE is "de".
    if (locale.empty() || isPlainLocale(locale)) return languages;
    const std::string list = lookup("LANGUAGE");
    for (std::size_t start = 0; start <= list.size();) {
        // The last piece has no colon; min turns npos into the list's size, and start then passes
        // the end and stops the loop. An empty LANGUAGE yields one empty piece, which addLocale
        // ignores.
        const std::size_t end = std::min(list.find(':', start), list.size());
        addLocale(languages, list.substr(start, end - start));
        start = end + 1;
    }
    addLocale(languages, locale);
    return languages;
}

std::vector<std::string> messageLanguages() {
    return messageLanguages([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

} // namespace olk::platform
