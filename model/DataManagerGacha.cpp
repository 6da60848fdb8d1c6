// Lotteries, the prestige reset, mercenary armor grants, achievements and the login bonus.

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/DataManager.h"

namespace {

// Draws relics and avatars the player lacks, pays out crystals and resets the run at prestige, and
// answers achievement and login bonus queries, all on the DataManager record. Both lotteries
// gather what is missing, shuffle it and mark the winner as owned before returning it, so a draw
// has already taken effect when the caller sees it. The prestige payout reads the seed and area
// that the reset then zeroes, so it has to come first. A broken or finished login streak is
// settled in getLoginBonusDay(), which therefore has to run before receiveLoginBonus() advances
// the day.
constexpr std::array<int, 5> kAchievementRewards = {15, 25, 50, 100, 200};

// Relic 1 is never drawn; the very first draw picks from this set.
constexpr int kUndrawableRelic = 1;
constexpr std::array<int, 3> kFirstRelicSet = {0, 19, 21};

}  // namespace

// --- Lotteries ---------------------------------------------------------------------------

int DataManager::getRelicGachaRestNum() const {
    // Uses the same test as getRelicGacha(), so 0 here means that a draw would return -1. Keep the
    // two conditions alike.
    int n = 0;
    for (int r = 0; r < kRelicNum; ++r) {
        if (r != kUndrawableRelic && relicLv_[r] == 0) ++n;
    }
    return n;
}

int DataManager::getRelicGacha() {
    std::vector<int> candidates;
    for (int r = 0; r < kRelicNum; ++r) {
        if (r != kUndrawableRelic && relicLv_[r] == 0) candidates.push_back(r);
    }
    if (candidates.empty()) {
        eng::logError("getRelicGacha: every relic is already owned");
        return -1;
    }
    // With relic 1 left out, kRelicNum - 1 candidates means that no drawable relic is owned yet,
    // which is how the first draw is recognised.
    if (static_cast<int>(candidates.size()) == kRelicNum - 1) {
        candidates.assign(kFirstRelicSet.begin(), kFirstRelicSet.end());
    }
    std::shuffle(candidates.begin(), candidates.end(), eng::random().mt());
    const int relic = candidates.front();
    // Level 1 takes the relic out of the candidates of later draws.
    setRelicLv(relic, 1);
    return relic;
}

int DataManager::getGachaRestNum() const {
    int n = 0;
    for (int kind = 0; kind < kAvatarKindNum; ++kind) {
        for (int i = 0; i < kAvatarNum[kind]; ++i) {
            if (!hasAvatar(i, kind)) ++n;
        }
    }
    return n;
}

// The returned pair is (kind, index), while hasAvatar() and setAvatar() take the index first. {-1,
// -1} means there was nothing left to draw.
std::pair<int, int> DataManager::getAvatarGacha() {
    std::vector<std::pair<int, int>> candidates;
    for (int kind = 0; kind < kAvatarKindNum; ++kind) {
        for (int i = 0; i < kAvatarNum[kind]; ++i) {
            if (!hasAvatar(i, kind)) candidates.emplace_back(kind, i);
        }
    }
    if (candidates.empty()) {
        eng::logError("getAvatarGacha: every avatar is already owned");
        return {-1, -1};
    }
    std::shuffle(candidates.begin(), candidates.end(), eng::random().mt());
    const auto [kind, index] = candidates.front();
    setAvatar(index, kind, true);
    return {kind, index};
}

// --- Prestige ----------------------------------------------------------------------------

int DataManager::getPrestigeCrystalNum() {
    return crystalSeed_ + getPrestigeLevelBonus() + getPrestigeAreaBonus(area_);
}

// Raises the spendable balance and the lifetime total together; the total is the value of
// achievement 14.
void DataManager::addCrystalPayout(int crystals) {
    crystal_ += crystals;
    totalCrystalGetNum_ += crystals;
}

void DataManager::seedToCrystal() {
    addCrystalPayout(getPrestigeCrystalNum());
}

// Pays a tenth of the prestige amount, rounded down, plus one: 57 gives 5.7, then 5, then 6, and 0
// still gives 1. The seed is not cleared here.
void DataManager::KivADseedToCrystal() {
    const float tenth = static_cast<float>(getPrestigeCrystalNum()) * 0.1f;
    addCrystalPayout(static_cast<int>(tenth) + 1);
}

void DataManager::prestige() {
    seedToCrystal();

    autoTapTime_ = 0.0f;
    tapNum_ = 0;
    coin_ = 0;
    maxCoin_ = 0;

    prestigeMovie_ = 1;
    escape_ = 0;
    playerLv_ = 1;  // set directly: the level-up counter keeps its value
    area_ = 0;
    stage_ = 0;
    crystalSeed_ = 0;
    spBoss_ = 0;

    ++totalPrestigeNum_;
    // The counter has already been raised, so the 50th prestige is the first to grant this armor,
    // and each later one does too.
    if (totalPrestigeNum_ > 49) newRareMercenaryArmor(11);

    mobHistory_.fill("0");  // a new roster is drawn for the next stage
    newMercenaryArmor();

    mercenaryLvs_.fill(0);
    mercenaryPassiveSkills_.fill(0);
    skillLvs_.fill(0);
    skillTimes_.fill(0.0f);
    skillHealTimes_.fill(0);

    // These amounts were computed for the run that just ended; left in place, they would be used
    // with the zeroed levels.
    clearMercenaryCostCaches();
    passiveSkillUpPercents_.fill(-1);
    zakoHps_.clear();
    bossHps_.clear();
    zakoHps500_.clear();
    bossHps500_.clear();
    armor0UpPercent_ = -1;
    sleepCoin_ = 0;
}

// --- Mercenary armor ---------------------------------------------------------------------

bool DataManager::nextPrestigeArmor(int& m, int& k) const {
    // The armor number is the outer loop, so every mercenary gets armor 1 before anyone gets armor
    // 2. Armor 0 is not considered. The outputs name an armor only when the result is true.
    for (k = 1; k <= 3; ++k) {
        for (m = 0; m < kMercenaryNum; ++m) {
            if (!hasMercenaryArmor(m, k)) return true;
        }
    }
    return false;
}

void DataManager::newMercenaryArmor() {
    int m = 0;
    int k = 0;
    if (!nextPrestigeArmor(m, k)) return;
    setMercenaryArmorLv(m, k, 1);
    setPrestigeArmor(m * kMercenaryArmorNum + k);
}

std::string DataManager::getNextOpenMercenaryArmorName() const {
    int m = 0;
    int k = 0;
    if (!nextPrestigeArmor(m, k)) return {};
    // Names the armor the next prestige would grant without granting it: m = 3 and k = 2 give
    // "heroes_03_2.png".
    return eng::formatString("heroes_%02d_%d.png", m, k);
}

// --- Achievements ------------------------------------------------------------------------

BigInt DataManager::getAchievementValue(int i) const {
    switch (i) {
        case 0:
            return zakoKillNum_;
        case 1:
            return bossKillNum_;
        case 2:
            return totalCoin_;
        case 3:
            return totalClearArea_;
        case 4:
            return maxTotalMercenaryDps_;
        case 5:
            return totalPassiveSkillOpenNum_;
        case 6:
            return maxTotalLevel_;
        case 7:
            return maxPlayerLv_;
        case 8:
            return totalSkillLvUpNum_;
        case 9:
            return totalLvUpNum_;
        case 10:
            return totalCriticalNum_;
        case 11:
            return totalUseSkillNum_;
        case 12:
            return totalTapNum_;
        case 13:
            return tapGoddessNum_;
        case 14:
            return totalCrystalGetNum_;
        case 15:
            return totalPrestigeNum_;
        case 16:
            return casinoWinNum_;
        case 17:
            return totalCasinoTicketNum_;
        case 18:
            return dailyLoginNum_;
        default:
            eng::logError("getAchievementValue: no achievement %d", i);
            return 0;
    }
}

double DataManager::getAchivementPercent(int i) const {
    const double value = std::strtod(Utils::toText(getAchievementValue(i)).c_str(), nullptr);
    const double goal = Utils::toDouble(getAchievementGoal(i));
    // The result is not capped: a value of 150 against a goal of 100 gives 150.0.
    return goal != 0.0 ? value / goal * 100.0 : 0.0;
}

bool DataManager::hasAchievementReward() const {
    for (int i = 0; i < kAchievementNum; ++i) {
        // An achievement whose level has passed its last goal has nothing left to claim.
        if (achievementLvs_[i] > kAchievementGoalNum - 1) continue;
        const BigInt value = getAchievementValue(i);
        const BigInt goal = getAchievementGoal(i);
        eng::logDebug("no=%d valu=%s goal=%s", i, Utils::toText(value).c_str(),
                      Utils::toText(goal).c_str());
        if (value >= goal) return true;
    }
    return false;
}

int DataManager::getAchievementReward(int i) const {
    if (i < 0 || i >= kAchievementNum) {
        eng::logError("getAchievementReward: no achievement %d", i);
        return 0;
    }
    const int lv = achievementLvs_[i];
    // The level is the index of the next reward: level 2 pays 50. A level past the last goal pays
    // 0.
    return lv >= 0 && lv < kAchievementGoalNum ? kAchievementRewards[lv] : 0;
}

// --- Login bonus (UTC dates) -------------------------------------------------------------

bool DataManager::canReceiveLoginBonus() const {
    // With the clock set back before the last claim, the stored date is not earlier than today and
    // no bonus is due.
    return loginBonusDate_ < Utils::todayUtc();
}

int DataManager::getLoginBonusDay() {
    if (canReceiveLoginBonus()) {
        if (loginBonusDate_ != Utils::yesterdayUtc()) {
            loginBonusDay_ = 0;  // the streak is broken
        } else if (loginBonusDay_ > kLoginBonusLastDay) {
            loginBonusDay_ = 0;  // a full streak starts again
        }
    }
    return loginBonusDay_;
}

int DataManager::getLoginBonusDiamondNum(int day) {
    if (day < 0 || day > kLoginBonusLastDay) {
        eng::logError("getLoginBonusDiamondNum: no login bonus day %d", day);
        return 0;
    }
    return LOGIN_BONUS_DIAMOND_NUM[day];
}

void DataManager::receiveLoginBonus() {
    ++dailyLoginNum_;
    // Claiming the last day moves the counter one past it. That grants the armor and is the state
    // getLoginBonusDay() recognises as a full streak on the next day.
    if (++loginBonusDay_ > kLoginBonusLastDay) newRareMercenaryArmor(4);
    loginBonusDate_ = Utils::todayUtc();
}
