/*
 * Checks how the value of LANG becomes a language-region tag, setting the variable to three values
 * in turn and comparing what comes back. A guard object unsets the four locale variables first, so
 * the machine's own settings can't decide the result, and puts them back when the test ends.
 */
#include "engine/render/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Clears the locale variables SDL reads on this system for the test, then puts them back.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            const char* v = std::getenv(name);
            // Copied into a string before unsetenv, as the pointer from getenv may not stay valid.
            // An unset variable is kept as nullopt, apart from an empty one.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~LocaleEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(SystemLocale, ThePreferredLocaleIsLanguageDashRegion) {
    LocaleEnv env;
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "zh-TW"}, {"ja", "ja"}, {"C", ""}};
    for (const auto& [lang, want] : cases) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(eng::preferredLocale(), want) << lang;
    }
}
