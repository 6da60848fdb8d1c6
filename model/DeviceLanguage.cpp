/*
 * Turns a locale tag into one of the game's language codes. The tag is lowercased and split into
 * subtags, and the first one is looked up in a table, except that Chinese is settled by script and
 * region. Unknown languages fall back to English. The tag comes from a replaceable source that
 * deviceCode asks on each call, so a source must be set first for anything but English.
 */
#include "model/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace language {
namespace {

LocaleSource& source() {
    // Built on the first call, so a source can be set even while other globals are still being
    // initialised.
    static LocaleSource installed;
    return installed;
}

std::string lower(std::string s) {
    // Goes through unsigned char because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "zh_Hant_HK.UTF-8@x" → {"zh", "hant", "hk"}.
std::vector<std::string> subtags(const std::string& tag) {
    std::string s = lower(tag.substr(0, tag.find_first_of(".@")));
    std::vector<std::string> parts;
    size_t start = 0;
    // With <= an empty tag still yields one empty part, so codeForLocale can read parts[0]
    // unchecked.
    while (start <= s.size()) {
        size_t end = s.find_first_of("-_", start);
        if (end == std::string::npos) end = s.size();
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

int chineseCode(const std::vector<std::string>& parts) {
    std::string script;
    std::string region;
    for (size_t i = 1; i < parts.size(); ++i) {
        // A four-letter part counts as the script only ahead of a region, as in zh-Hant-HK.
        if (parts[i].size() == 4 && script.empty() && region.empty()) {
            script = parts[i];
        } else if (region.empty()) {
            region = parts[i];
        }
    }
    // The order matters: zh-Hans-HK stays kChinese, while zh-Hant-HK must meet the region test
    // before the hant one.
    if (script == "hans") return kChinese;
    if (region == "hk" || region == "mo") return kChineseHongKong;
    if (script == "hant" || region == "tw") return kChineseTaiwan;
    return kChinese;
}

}  // namespace

int codeForLocale(const std::string& tag) {
    static const std::pair<const char*, int> kLanguages[] = {
        {"en", kEnglish},   {"fr", kFrench},    {"it", kItalian},    {"de", kGerman},
        {"es", kSpanish},   {"nl", kDutch},     {"ru", kRussian},    {"ko", kKorean},
        {"ja", kJapanese},  {"hu", kHungarian}, {"pt", kPortuguese}, {"ar", kArabic},
        {"nb", kNorwegian}, {"nn", kNorwegian}, {"no", kNorwegian},  {"pl", kPolish},
        {"tr", kTurkish},   {"uk", kUkrainian}, {"ro", kRomanian},   {"bg", kBulgarian},
    };
    std::vector<std::string> parts = subtags(tag);
    if (parts[0] == "zh") return chineseCode(parts);
    for (const auto& [name, code] : kLanguages) {
        if (parts[0] == name) return code;
    }
    return kEnglish;
}

void setLocaleSource(LocaleSource s) {
    source() = std::move(s);
}

int deviceCode() {
    return source() ? codeForLocale(source()()) : kEnglish;
}

}  // namespace language
