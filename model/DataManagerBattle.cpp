// Battle rules: what a hit does, what a kill gives, the armor skill rolls, the walk and
// scroll times of relic 18, and the battle counters.

#include <algorithm>
#include <cstdint>

#include "engine/core/Random.h"
#include "model/DataManager.h"
#include "model/MasterData.h"
#include "model/SkillKinds.h"

namespace {

// getTotalEnemyCoin has the sum of a whole area built in as 37, which is 9 × 3 + 10. Changing
// either drop count means changing that factor as well.
constexpr int kBossCoinDrops = 10;
constexpr int kMobCoinDrops = 3;
constexpr int kArmorSkillBaseChance = 3;  // percent of an armor at level 0
constexpr int kRareArmorTapMercenary = 12;
constexpr int kRareArmorEscapeMercenary = 9;
constexpr int kRareArmorEscapes = 100;
constexpr int kSpBossSeedAreas = 15;  // one crystal seed per 15 areas
constexpr int kSpBossTickets = 2;
constexpr int kSaveEveryKills = 10;

// Relic 18 takes a share of each of these per level.
constexpr float kMobWalkSeconds = 1.0f;
// Each step is seconds saved per level. The background time runs out first: level 7 leaves 7.0 −
// 6.3 = 0.7 s and level 8 would be below zero, so these steps suit relic levels up to 7.
constexpr float kMobWalkStep = 0.09f;
constexpr float kPlayerWalkFrameSeconds = 0.2f;
constexpr float kPlayerWalkFrameStep = 0.01f;
constexpr float kBgObjMoveSeconds = 7.0f;
constexpr float kBgObjMoveStep = 0.9f;

BigInt percentOf(const BigInt& x, int p) {
    return x * p / 100;
}

bool rollPercent(int chance) {
    // r is 0 to 99, so a chance of 0 never succeeds and 100 or more always does. It is compared as
    // int because a negative chance would become huge in an unsigned comparison.
    const uint32_t r = eng::random().next32() % 100;
    return static_cast<int>(r) < chance;
}

}  // namespace

// --- Hits ----------------------------------------------------------------------------------

DataManager::Hit DataManager::rollPlayerHit(bool shadow) {
    Hit hit{getPlayerTdmg(getPlayerLv())};
    // At skill level 1 this adds 100 percent, which doubles the hit.
    if (shadow) hit.damage += percentOf(hit.damage, 20 * getSkillLv(skill::kShadow) + 80);
    // The critical roll comes after the shadow bonus, so a critical shadow hit multiplies the
    // raised damage.
    if (rollPercent(getCriticalPer())) {
        hit.damage += percentOf(hit.damage, getCriticalDmgPer());
        hit.critical = true;
    }
    return hit;
}

BigInt DataManager::getMobDmg(const BigInt& hit, bool boss, bool fromHero) {
    BigInt damage = hit;
    if (!boss) return damage;
    const int bonus = getMercenaryPassiveSkillUpPercent(passive::kBossDamage);
    if (bonus > 0) damage += percentOf(damage, bonus);
    // The avatar bonus applies to the hero's hits only and compounds with the passive one: 100
    // with 20 and 10 percent becomes 120, then 132.
    if (fromHero) {
        const int avatar = getSpAvatarUpPercent(3);
        if (avatar > 0) damage += percentOf(damage, avatar);
    }
    return damage;
}

BigInt DataManager::getCutBossHp(const BigInt& hp) {
    // Both sources are summed into one cut, with one percent per level of relic 12. A total of 8
    // percent turns 1000 into 920.
    return hp - percentOf(hp, getSpAvatarUpPercent(4) + getRelicLv(12));
}

// --- Kill rewards --------------------------------------------------------------------------

BigInt DataManager::getMobCoin(const BigInt& coins, bool goldMonster) {
    BigInt value = coins;
    // Doubling, the gold factor and its bonus multiply each other: 100 coins become 200, then
    // 1000, and with 20 percent 1200.
    if (isCoin2xTime()) value *= 2;
    if (goldMonster) {
        value *= 5;
        const int p =
            getMercenaryPassiveSkillUpPercent(passive::kGoldMonsterCoin) + getSpAvatarUpPercent(5);
        if (p > 0) value += percentOf(value, p);
    }
    return value;
}

int DataManager::getMobCoinDrops(bool boss) {
    return boss ? kBossCoinDrops : kMobCoinDrops;
}

BigInt DataManager::getSkillCoinRain(bool boss, bool goldMonster) {
    // The base is the coins of the whole kill with all its drops, not of a single coin.
    const BigInt base = getMobCoin(getEnemyCoin() * getMobCoinDrops(boss), goldMonster);
    // Level 1 gives 15 percent, and each further level adds 2.
    return percentOf(base, 2 * std::max(getSkillLv(skill::kGoldRain), 1) + 13);
}

BigInt DataManager::getArmorCoinRain(bool boss, bool goldMonster) {
    const BigInt base = getMobCoin(getEnemyCoin() * getMobCoinDrops(boss), goldMonster);
    return percentOf(base, 5);
}

int DataManager::getSpBossCrystalSeeds() const {
    return getArea() / kSpBossSeedAreas;
}

void DataManager::addSpBossCasinoTickets() {
    // Only the tickets in hand are capped. The lifetime total below counts both tickets even when
    // the cap swallows them.
    setCasinoTicket(std::min(getCasinoTicket() + kSpBossTickets, kMaxCasinoTickets));
    setTotalCasinoTicketNum(getTotalCasinoTicketNum() + kSpBossTickets);
}

// --- Armor skill rolls ---------------------------------------------------------------------

int DataManager::getArmorSkillChance(int m) const {
    const int armor = getMercenaryEquipArmorNo(m);
    const int type = masterData().getMercenaryArmorType(m, armor);
    // The chance grows by the type's step per armor level: level 2 with a step of 4 gives 2 × 4 +
    // 3 = 11 percent.
    return getMercenaryArmorLv(m, armor) * masterData().getMercenaryArmorTypeStep(type) +
           kArmorSkillBaseChance;
}

void DataManager::rollArmorSkillOnHit(int m) {
    const int type = masterData().getMercenaryArmorType(m, getMercenaryEquipArmorNo(m));
    // Types above kLast are left to rollArmorSkillsOnKill, so one armor never rolls on both
    // occasions.
    if (type < armorskill::kFirst || type > armorskill::kLast) return;
    if (rollPercent(getArmorSkillChance(m))) useArmorSkill(type);
}

void DataManager::rollArmorSkillsOnKill() {
    for (int m = 0; m < kMercenaryNum; ++m) {
        // The first mercenary without a level ends the loop, which relies on mercenaries being
        // hired in order.
        if (getMercenaryLv(m) < 1) break;
        const int type = masterData().getMercenaryArmorType(m, getMercenaryEquipArmorNo(m));
        if (type <= armorskill::kLast) continue;
        // Types above kLast map back to the same skills: kLast + 1 starts skill 1.
        if (rollPercent(getArmorSkillChance(m))) useArmorSkill(type - armorskill::kLast);
    }
}

// --- Relic 18: walking and scrolling -------------------------------------------------------

float DataManager::getMobSpeed() const {
    // The result is a duration in seconds, so a higher relic level means a smaller value: level 5
    // gives 0.55 s.
    const int lv = getRelicLv(18);
    return lv > 0 ? kMobWalkSeconds - kMobWalkStep * static_cast<float>(lv) : kMobWalkSeconds;
}

float DataManager::getPlayerWalkFrameTime() const {
    const int lv = getRelicLv(18);
    return lv > 0 ? kPlayerWalkFrameSeconds - kPlayerWalkFrameStep * static_cast<float>(lv)
                  : kPlayerWalkFrameSeconds;
}

float DataManager::getBgObjMoveTime() const {
    const int lv = getRelicLv(18);
    return lv > 0 ? kBgObjMoveSeconds - kBgObjMoveStep * static_cast<float>(lv) : kBgObjMoveSeconds;
}

// --- Counters ------------------------------------------------------------------------------

void DataManager::countTap() {
    const BigInt total = getTotalTapNum() + 1;
    setTotalTapNum(total);
    // This holds for every tap from the threshold on, so newRareMercenaryArmor has to cope with
    // repeated calls for the same mercenary.
    if (total >= kRareArmorTaps) newRareMercenaryArmor(kRareArmorTapMercenary);
    setTapNum(getTapNum() + 1);
}

void DataManager::countKill(bool boss) {
    // Boss kills return early and never trigger the periodic save.
    if (boss) {
        setBossKillNum(getBossKillNum() + 1);
        return;
    }
    const int kills = getZakoKillNum() + 1;
    setZakoKillNum(kills);
    if (kills % kSaveEveryKills == 0) saveInBackground();  // nothing is written in the tutorial
}

bool DataManager::countEscape() {
    const int escapes = getTotalEscapeNum() + 1;
    setTotalEscapeNum(escapes);
    // An exact match, so the armor is given and true returned only on the 100th escape, not on
    // later ones.
    if (escapes != kRareArmorEscapes) return false;
    newRareMercenaryArmor(kRareArmorEscapeMercenary);
    return true;
}

bool DataManager::clearArea() {
    const int area = getArea() + 1;
    setArea(area);
    setTotalClearArea(getTotalClearArea() + 1);
    // The check uses the area just entered, so the reward comes on reaching 155 (mercenary 2) or
    // 355 (mercenary 10).
    if (area != 155 && area != 355) return false;
    newRareMercenaryArmor(area == 155 ? 2 : 10);
    return true;
}

BigInt DataManager::getPigCoin(bool doubled) const {
    BigInt coins = getSleepCoin();
    // The two doublings are independent and together give four times the sleep coins.
    if (doubled) coins *= 2;
    if (isCoin2xTime()) coins *= 2;
    return coins;
}
