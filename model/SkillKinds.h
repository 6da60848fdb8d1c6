#pragma once
// The kinds of skill, by the numbers the record and the master data use for them: the
// hero's active skills, the armor skills that mercenary armor starts, the armor effect
// types that start them, and the mercenaries' passive bonus types.

namespace skill {

// The hero's active skills (`DataManager::getSkillLv(i)`, `useSkill(i)`, the skill bar).
inline constexpr int kHourglass = 0;  // shortens every cooldown; no active time
inline constexpr int kShadow = 1;     // the shadow joins the hero's taps
inline constexpr int kHawkEye = 2;    // critical chance
inline constexpr int kWarCry = 3;     // mercenaries attack twice as fast and hit harder
inline constexpr int kFury = 4;       // tap damage
inline constexpr int kGoldRain = 5;   // every hero hit drops coins
inline constexpr int kPrestige = 6;   // the hero tab's prestige row
inline constexpr int kActiveNum = 7;
// Skills kShadow to kGoldRain are the ones the bar, the particles and the goddess's gift
// deal with.
inline constexpr int kFirstTimed = kShadow;
inline constexpr int kLastTimed = kGoldRain;

}  // namespace skill

namespace armorskill {

// Armor skills 1 to 5 (`DataManager::useArmorSkill(k)`); index 0 is never started.
inline constexpr int kMercenaryDamage = 1;
inline constexpr int kCritical = 2;
inline constexpr int kCriticalDamage = 3;
inline constexpr int kTapDamage = 4;
inline constexpr int kCoinRain = 5;
inline constexpr int kFirst = kMercenaryDamage;
inline constexpr int kLast = kCoinRain;
inline constexpr int kNum = kLast + 1;

// Effect types of a mercenary armor, 0 to 10: type 0 raises every mercenary's damage;
// types kFirst to kLast may start armor skill `type` at a mercenary hit, the types above
// armor skill `type - kLast` at a kill.
inline constexpr int kAllMercenaryType = 0;

}  // namespace armorskill

namespace passive {

// The bonus types of the mercenaries' passive skills, 0 to 8.
inline constexpr int kOwnDamage = 0;  // the mercenary's own damage
inline constexpr int kMercenaryDamage = 1;
inline constexpr int kTapDamage = 2;
inline constexpr int kTapDps = 3;  // a share of the total damage per second on each tap
inline constexpr int kCritical = 4;
inline constexpr int kCriticalDamage = 5;
inline constexpr int kCoin = 6;
inline constexpr int kGoldMonsterCoin = 7;
inline constexpr int kBossDamage = 8;
inline constexpr int kNum = 9;

}  // namespace passive
