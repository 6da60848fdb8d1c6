/*
 * Checks how locale tags turn into device language codes, first from a table of tags passed
 * straight to the mapping, then through an installable locale source that the device code is read
 * from. The source is shared state, so the second test removes what it installed.
 */
#include "model/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <string>

// The tags vary in separator, letter case, encoding suffix and modifier. "zhx-TW" expects English,
// so the whole language part has to match, not its first two letters.
TEST(DeviceLanguage, LocaleTagsMapToTheDeviceCodes) {
    struct Case {
        const char* tag;
        int code;
    } cases[] = {
        {"ja", language::kJapanese},
        {"ja-JP", language::kJapanese},
        {"ja_JP.UTF-8", language::kJapanese},
        {"JA_jp", language::kJapanese},
        {"en-US", language::kEnglish},
        {"ko-KR", language::kKorean},
        {"fr_CA", language::kFrench},
        {"pt-BR", language::kPortuguese},
        {"nb-NO", language::kNorwegian},
        {"de_DE@euro", language::kGerman},
        // Chinese: the script decides, then the region.
        {"zh-TW", language::kChineseTaiwan},
        {"zh_TW.Big5", language::kChineseTaiwan},
        {"zh-Hant", language::kChineseTaiwan},
        {"zh-Hant-TW", language::kChineseTaiwan},
        {"zh-HK", language::kChineseHongKong},
        {"zh_MO", language::kChineseHongKong},
        {"zh-Hant-HK", language::kChineseHongKong},
        {"zh-Hans-HK", language::kChinese},
        {"zh-Hans-TW", language::kChinese},
        {"zh-CN", language::kChinese},
        {"zh-SG", language::kChinese},
        {"zh", language::kChinese},
        // Nothing known: English, as on the phone.
        {"", language::kEnglish},
        {"C", language::kEnglish},
        {"POSIX", language::kEnglish},
        {"xx-YY", language::kEnglish},
        {"-TW", language::kEnglish},
        {"_", language::kEnglish},
        {"zhx-TW", language::kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(language::codeForLocale(c.tag), c.code) << c.tag;
}

TEST(DeviceLanguage, TheCodeComesFromTheInstalledSource) {
    EXPECT_EQ(language::deviceCode(), language::kEnglish);  // no source
    std::string tag = "zh-HK";
    // The lambda captures tag by reference, so assigning to tag below changes what the source
    // reports without installing it again.
    language::setLocaleSource([&] { return tag; });
    EXPECT_EQ(language::deviceCode(), language::kChineseHongKong);
    tag = "ja";  // asked again each time, not remembered
    EXPECT_EQ(language::deviceCode(), language::kJapanese);
    // Must come before tag goes out of scope, since the installed lambda still refers to it.
    language::setLocaleSource(nullptr);
    EXPECT_EQ(language::deviceCode(), language::kEnglish);
}
