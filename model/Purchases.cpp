/*
 * Prices purchases made with coins or crystals and carries them out, keeping no state here:
 * balances and levels live in the DataManager passed in. Each buying function repeats its own
 * "can" test, so a caller may press without asking first. The relic lottery is split in two, and
 * drawPaidRelic charges nothing itself, so payRelicDraw must succeed before it.
 */
#include "model/Purchases.h"

#include <algorithm>

#include "support/text/TranslateManager.h"

namespace purchase {

// --- Hero tab ------------------------------------------------------------------------------

int heroLevels(DataManager& d) {
    const int n = DataManager::getUnitNum(d.getUnitPlayer());
    return n == kMaxStep ? d.getPlayerMaxUpLv() : n;
}

BigInt heroCost(DataManager& d) {
    const int n = DataManager::getUnitNum(d.getUnitPlayer());
    if (n == kMaxStep) {
        const int m = d.getPlayerMaxUpLv();
        // When the coins pay for no level, the price of one is given instead, so canLevelHero
        // still has a real price to compare.
        return d.getPlayerLvUpCost(m > 0 ? m : 1, 0);
    }
    return d.getPlayerLvUpCost(n, 0);
}

bool canLevelHero(DataManager& d) {
    return d.getPlayerLv() < kMaxHeroLv && heroCost(d) <= d.getCoin();
}

bool levelHero(DataManager& d) {
    if (!canLevelHero(d)) return false;
    const BigInt cost = heroCost(d);
    // heroLevels must run while the coins are unspent; after subCoin a "Max" step could come out
    // smaller than the one priced.
    d.setPlayerLv(d.getPlayerLv() + heroLevels(d));
    d.subCoin(cost);
    return true;
}

bool canLearnSkill(DataManager& d, int i) {
    if (d.getSkillLv(i) >= kMaxSkillLv) return false;
    if (d.getPlayerLv() < DataManager::getSkillUnlockLv(i)) return false;
    return d.getSkillLvUpCost(i) <= d.getCoin();
}

bool learnSkill(DataManager& d, int i) {
    if (!canLearnSkill(d, i)) return false;
    const BigInt cost = d.getSkillLvUpCost(i);
    d.setSkillLv(i, d.getSkillLv(i) + 1);
    d.subCoin(cost);
    return true;
}

bool canPrestige(const DataManager& d) {
    return d.getArea() >= kPrestigeArea;
}

// --- Mercenary tab -------------------------------------------------------------------------

int mercenaryLvCap(int m) {
    return m < 10 ? 10000 : 8000;
}

bool isMercenaryRowOpen(const DataManager& d, int m) {
    // Testing m == 0 first keeps the lookup from asking for mercenary -1.
    return m == 0 || d.getMercenaryLv(m - 1) > 0;
}

bool isPassiveWaiting(const DataManager& d, int m) {
    return d.getMercenaryLv(m) >= d.getNextFriendUpgradeLv(m);
}

int mercenaryEvoLevels(const DataManager& d, int m) {
    const int r = d.getMercenaryLv(m) % kEvolutionStep;
    const int n = DataManager::getUnitNum(d.getUnitMercenary());
    if (r == 0) return 1;
    // Stops the step at the next multiple of 1000: from level 995 a step of 10 buys 5, from 985 it
    // buys all 10.
    return n + r < kEvolutionStep ? n : kEvolutionStep - r;
}

int mercenaryNextLv(DataManager& d, int m) {
    const int lv = d.getMercenaryLv(m);
    if (lv == 0) return 1;
    if (DataManager::getUnitNum(d.getUnitMercenary()) == kMaxStep)
        return lv + std::max(d.getMercenaryMaxUpLv(m), 1);
    return lv + mercenaryEvoLevels(d, m);
}

BigInt mercenaryCost(DataManager& d, int m) {
    const int lv = d.getMercenaryLv(m);
    // Tested before any level price, whatever the step; openPassive relies on this to get the
    // skill's price from mercenaryCost.
    if (isPassiveWaiting(d, m)) return d.getMercenaryPassiveSkillCost(m);
    if (lv == 0 || lv % kEvolutionStep == 0) return d.getMercenaryLvUpCost(m, 1);
    if (DataManager::getUnitNum(d.getUnitMercenary()) == kMaxStep)
        return d.getMercenaryLvUpCost(m, std::max(d.getMercenaryMaxUpLv(m), 1));
    return d.getMercenaryLvUpCost(m, mercenaryEvoLevels(d, m));
}

bool canLevelMercenary(DataManager& d, int m) {
    const int lv = d.getMercenaryLv(m);
    if (lv >= mercenaryLvCap(m) || isPassiveWaiting(d, m)) return false;
    return mercenaryCost(d, m) <= d.getCoin();
}

bool levelMercenary(DataManager& d, int m) {
    if (!canLevelMercenary(d, m)) return false;
    const BigInt cost = mercenaryCost(d, m);
    // Price and target are both read before anything is written, since they depend on the current
    // level and, under "Max", on the coins.
    const int next = mercenaryNextLv(d, m);
    d.setMercenaryLv(m, next);
    // Runs for any mercenary on every press that ends at 1000 or above, not just the one that
    // first reaches 1000.
    if (next >= kEvolutionStep) d.newRareMercenaryArmor(8);
    d.subCoin(cost);
    return true;
}

bool canOpenPassive(DataManager& d, int m) {
    return isPassiveWaiting(d, m) && mercenaryCost(d, m) <= d.getCoin();
}

bool openPassive(DataManager& d, int m) {
    if (!canOpenPassive(d, m)) return false;
    const BigInt cost = mercenaryCost(d, m);
    d.lvUpPassiveSkill(m);
    d.subCoin(cost);
    return true;
}

// --- Relic tab -----------------------------------------------------------------------------

RelicStep relicStepFor(int lv, int costFactor, int maxLv, int crystals, int step) {
    const int room = std::min(step, maxLv - lv);
    auto price = [&](int i) {
        return costFactor > 0 ? static_cast<long long>(lv + i) * costFactor : 1LL;
    };
    RelicStep s;
    int count = 0;
    long long total = 0;
    // Adds levels one by one while the total fits. At level 3 with factor 2, 20 crystals and room
    // for 10, prices 6 and 8 make 14; the next, 10, would reach 24, so 2 levels are bought for 14.
    while (count < room && total + price(count) <= crystals) {
        total += price(count);
        ++count;
    }
    // Also reached at the maximum level, where room is 0, so a result of 1 level does not prove it
    // can be bought; canLevelRelic checks the maximum itself.
    if (count == 0) {
        s.levels = 1;
        s.cost = price(0);
    } else {
        s.levels = count;
        s.cost = total;
    }
    return s;
}

RelicStep relicStep(const DataManager& d, int r) {
    const TranslateManager* texts = TranslateManager::getInstance();
    return relicStepFor(d.getRelicLv(r), texts->getRelicCost(r), texts->getRelicMaxLv(r),
                        d.getCrystal(), DataManager::getUnitNum(d.getUnitRelic()));
}

bool canLevelRelic(const DataManager& d, int r) {
    if (d.getRelicLv(r) >= TranslateManager::getInstance()->getRelicMaxLv(r)) return false;
    return d.getCrystal() >= relicStep(d, r).cost;
}

bool levelRelic(DataManager& d, int r) {
    if (!canLevelRelic(d, r)) return false;
    const RelicStep step = relicStep(d, r);
    // The cast loses nothing, as canLevelRelic found the cost no greater than the crystals held.
    d.setCrystal(d.getCrystal() - static_cast<int>(step.cost));
    d.setRelicLv(r, d.getRelicLv(r) + step.levels);
    return true;
}

bool canDrawRelic(const DataManager& d) {
    return d.getRelicGachaRestNum() > 0 && d.getCrystal() >= d.getRelicPrice();
}

bool payRelicDraw(DataManager& d) {
    if (!canDrawRelic(d)) return false;
    d.setCrystal(d.getCrystal() - d.getRelicPrice());
    return true;
}

RelicDraw drawPaidRelic(DataManager& d) {
    RelicDraw draw;
    if (d.getRelicGachaRestNum() <= 0) return draw;
    // Tested before getRelicGacha, because the condition concerns the number left before this
    // draw.
    if (d.getRelicGachaRestNum() == kRareArmorRelicRest) {
        d.newRareMercenaryArmor(0);
        draw.rareArmor = true;
    }
    draw.relic = d.getRelicGacha();
    return draw;
}

}  // namespace purchase
