#pragma once
// The help pages: each is told once, as the story "story/_help_<nn>.plist"
// (story::helpFile), the first time the player reaches what it explains.
// `DataManager::isShowHelp(page)` is true until `setShowHelp(page)` records it.

namespace help {

inline constexpr int kEscape = 0;            // the first boss that got away
inline constexpr int kPiggyBank = 1;         // the piggy-bank button
inline constexpr int kAchievement = 2;       // the trophy button
inline constexpr int kSkill = 3;             // the first hero skill bought
inline constexpr int kPassiveSkill = 4;      // the first mercenary passive skill bought
inline constexpr int kEquip = 5;             // the avatar screen
inline constexpr int kPrestige = 6;          // the prestige skill
inline constexpr int kPrestigeReturn = 7;    // the first return from a prestige
inline constexpr int kRelic = 8;             // the relic tab
inline constexpr int kGoddess = 9;           // the first goddess tapped
inline constexpr int kMercenaryDetail = 10;  // a mercenary's detail window
inline constexpr int kCasino = 11;           // the casino

inline constexpr int kNum = 12;

}  // namespace help
