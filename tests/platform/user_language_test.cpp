// Which languages the GUI looks for, from the locale variables as the C library reads them.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/UserLanguage.h"

namespace {

using olk::platform::messageLanguages;
using Environment = std::map<std::string, std::string>;

std::vector<std::string> languagesFor(const Environment& env) {
    return messageLanguages([&env](const char* name) {
        const auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    });
}

struct Case {
    Environment env;
    std::vector<std::string> expected;
};

TEST(UserLanguage, localeVariables_chooseLanguagesInTheCLibrarysOrder) {
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {{{"LANG", "de_AT.ISO-8859-1@euro"}}, {"de_AT", "de"}},
        {{{"LANG", "fr"}}, {"fr"}},
        // LC_MESSAGES decides over LANG, LC_ALL over both.
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_CH.UTF-8"}}, {"de_CH", "de"}},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}},
         {"en_GB", "en"}},
        // LANGUAGE comes first, as a list, then the locale itself.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:fr_FR"}}, {"de", "fr_FR", "fr", "en_US", "en"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::de_DE:"}}, {"de_DE", "de"}},
        // The C locale means English, whatever LANGUAGE says.
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}},
        {{{"LC_ALL", "POSIX"}}, {}},
    };
    for (const Case& c : cases) {
        std::string where;
        for (const auto& [name, value] : c.env)
            where += name + "=" + value + " ";
        EXPECT_EQ(languagesFor(c.env), c.expected) << where;
    }
}

} // namespace
