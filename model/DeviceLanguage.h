#pragma once
// The device's language as the phone reports it: a numbered language code. The desktop
// reads the system's preferred locale and maps it to the same codes, so the record's
// language type starts the same way on both.

#include <functional>
#include <string>

namespace language {

// Device language codes. Traditional Chinese has two: Taiwan (and the script on its
// own) and Hong Kong / Macau.
inline constexpr int kEnglish = 0;
inline constexpr int kChinese = 1;  // simplified script, and Chinese with no region
inline constexpr int kFrench = 2;
inline constexpr int kItalian = 3;
inline constexpr int kGerman = 4;
inline constexpr int kSpanish = 5;
inline constexpr int kDutch = 6;
inline constexpr int kRussian = 7;
inline constexpr int kKorean = 8;
inline constexpr int kJapanese = 9;
inline constexpr int kHungarian = 10;
inline constexpr int kPortuguese = 11;
inline constexpr int kArabic = 12;
inline constexpr int kNorwegian = 13;
inline constexpr int kPolish = 14;
inline constexpr int kTurkish = 15;
inline constexpr int kUkrainian = 16;
inline constexpr int kRomanian = 17;
inline constexpr int kBulgarian = 18;
inline constexpr int kChineseTaiwan = 19;
inline constexpr int kChineseHongKong = 20;

// The code of a locale tag: a language, then optionally a script and a region, split by
// "-" or "_", any case, with an encoding (".UTF-8") or modifier ("@euro") ignored:
// "ja", "zh-TW", "zh_Hant_HK", "zh_TW.UTF-8". An empty or unknown language is English,
// as on the phone.
int codeForLocale(const std::string& tag);

// Where the model reads the preferred locale tag from ("" when unknown). The platform
// installs one before the record is first built; without one the locale is unknown.
using LocaleSource = std::function<std::string()>;
void setLocaleSource(LocaleSource source);
// The code of the source's locale (English without a source).
int deviceCode();

}  // namespace language
