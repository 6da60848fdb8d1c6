#pragma once
// What one press of a coin button of the hero and mercenary tabs buys and costs, and the
// purchase itself. The tabs add their sounds, labels and tutorial steps around these; the
// simulator (tools/sim) spends through the same functions.

#include "model/DataManager.h"
#include "model/Utils.h"

namespace purchase {

inline constexpr int kMaxHeroLv = 20000;  // the last level that can still be bought from
inline constexpr int kMaxSkillLv = 30;
inline constexpr int kMaxArmorLv = 6;        // armor is strengthened with diamonds up to here
inline constexpr int kPrestigeArea = 50;     // a prestige is offered from this area on
inline constexpr int kEvolutionStep = 1000;  // a mercenary evolves at every multiple
inline constexpr int kMaxStep = 1000;        // the step count that stands for "Max"

// --- Hero tab ------------------------------------------------------------------------------

// Levels the hero's button buys at the hero step; "Max" is what the coins pay for (0 when
// they pay for none).
int heroLevels(DataManager& d);
// The price on the hero's button: the step's levels, one level under "Max" with none
// affordable.
BigInt heroCost(DataManager& d);
bool canLevelHero(DataManager& d);  // below the last level and the coins pay the price
// Buys the step: the hero rises and the coins are paid. False (nothing done) when not
// possible.
bool levelHero(DataManager& d);

// Active skill i (1 to 5): the next level, learnable from its unlock level, up to level 30.
bool canLearnSkill(DataManager& d, int i);
bool learnSkill(DataManager& d, int i);

bool canPrestige(const DataManager& d);  // the prestige row answers from area 50 on

// --- Mercenary tab -------------------------------------------------------------------------

int mercenaryLvCap(int m);  // 10000 for mercenaries 0 to 9, 8000 for the others
// A row is shown once the mercenary before it is hired (the first always is).
bool isMercenaryRowOpen(const DataManager& d, int m);
// The level has reached the next passive skill: the button opens it instead of levelling.
bool isPassiveWaiting(const DataManager& d, int m);
// Levels of the mercenary step that stay below the next evolution (1 at an evolution).
int mercenaryEvoLevels(const DataManager& d, int m);
// The level one press of the level-up button reaches.
int mercenaryNextLv(DataManager& d, int m);
// The price on the mercenary's button: the passive skill while one waits, the hire or the
// evolution, else the step's levels ("Max" at least one).
BigInt mercenaryCost(DataManager& d, int m);
// A level-up press is possible: below the cap, no passive skill waiting, coins enough.
bool canLevelMercenary(DataManager& d, int m);
// Hires or levels up (an evolution to 1000 or more grants mercenary 8's rare armor) and pays.
// False (nothing done) when not possible.
bool levelMercenary(DataManager& d, int m);
bool canOpenPassive(DataManager& d, int m);  // a passive skill waits and the coins pay it
// Opens the waiting passive skill and pays; false (nothing done) when not possible.
bool openPassive(DataManager& d, int m);

// --- Relic tab (crystals) ------------------------------------------------------------------

// What a relic row buys with one tap: how many levels and for how many crystals.
struct RelicStep {
    int levels = 1;  // at least 1, even when the crystals pay for none
    long long cost = 0;
};

inline constexpr int kRareArmorRelicRest = 19;  // a draw made with 19 left gives an armor

// Levels bought by one tap and their price. Level L + i costs (L + i) × c crystals, or one
// crystal when c is 0; `step` is 1, 10, 100 or 1000 ("Max", bounded by the maximum).
RelicStep relicStepFor(int lv, int costFactor, int maxLv, int crystals, int step);
// The step of relic r now, at the relic tab's step, from the master data's cost and maximum.
RelicStep relicStep(const DataManager& d, int r);
bool canLevelRelic(const DataManager& d, int r);  // below its maximum and the crystals pay
// Buys the step and pays; false (nothing done) when not possible. The tab saves after it.
bool levelRelic(DataManager& d, int r);

// The lottery's price is paid first (its yes button), the draw follows (its result window).
bool canDrawRelic(const DataManager& d);  // a relic is left and the crystals pay the price
bool payRelicDraw(DataManager& d);        // false (nothing paid) when not possible
struct RelicDraw {
    int relic = -1;          // -1 when none was left
    bool rareArmor = false;  // mercenary 0's rare armor came with it
};
// The paid draw: made with 19 relics left it also grants mercenary 0's rare armor.
RelicDraw drawPaidRelic(DataManager& d);

}  // namespace purchase
