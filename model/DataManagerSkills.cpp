// Skills, timers and boosts of the game state record. Every "now" is the clock service's.

#include <algorithm>

#include "engine/core/Log.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/RecordIndex.h"
#include "model/SkillKinds.h"

namespace {

// A skill between use and the start of its cooldown.
constexpr int kHealPending = -1;

constexpr eng::Color3B kBarReady{125, 160, 145};
constexpr eng::Color3B kBarWaiting{177, 177, 177};

// The integer part of part / whole * 100, kept within 0 to 100. Clamped before the
// conversion: a damaged time could give a percent beyond the range of int.
int percentOf(float part, float whole) {
    // Written as a negated test so that a NaN whole is turned away along with zero and negative
    // ones. A zero whole does occur: getSkillUsingTime gives 0 for the hourglass.
    if (!(whole > 0.0f)) return 0;
    float per = part / whole * 100.0f;
    if (!(per > 0.0f)) return 0;  // NaN included
    return per >= 100.0f ? 100 : static_cast<int>(per);
}

}  // namespace

// --- Active skills -----------------------------------------------------------------------

void DataManager::useSkill(int i) {
    // Use leaves two marks: a running time that counts as active while above 0, and kHealPending
    // in place of a cooldown end. The cooldown starts only when setSkillHealTime replaces that
    // mark. A second use restarts the running time and does not add to it.
    if (!validRecordIndex(i, kSkillNum, "useSkill")) return;
    ++totalUseSkillNum_;
    skillTimes_[i] = getSkillUsingTime(i);
    skillHealTimes_[i] = kHealPending;
}

// Runs on its own timer beside the normal one, so it neither counts as a use nor touches the
// cooldown of the same skill.
void DataManager::usePresentSkill(int i) {
    if (!validRecordIndex(i, kSkillNum, "usePresentSkill")) return;
    presentSkillTimes_[i] = getSkillUsingTime(i);
}

// Skills 1 to 5 last longer with relics 7 to 11.
float DataManager::getSkillUsingTime(int i) const {
    // With no running time, a used hourglass satisfies isEndSkill at once and can go straight to
    // its cooldown.
    if (i == skill::kHourglass) return 0.0f;
    // The index offset pairs skill 1 with relic 7. Skill 2 with relic 8 at level 5 runs 30 + 5 =
    // 35 seconds.
    if (i >= skill::kFirstTimed && i <= skill::kLastTimed)
        return 30.0f + static_cast<float>(relicLv_[6 + i]);
    return 30.0f;
}

// Cooldowns shorten with relics 1 to 6: skills 0 to 2 by relics 1 to 3, skills 3 and 4 by
// relics 4 and 5, skill 5 by relic 6.
float DataManager::getSkillCoolTime(int i) const {
    // Each relic level takes off 1% of the base. At level 10 the three bases give 600 - 60 = 540,
    // 1800 - 180 = 1620 and 3600 - 360 = 3240 seconds.
    if (i >= 0 && i <= 2) return 600.0f - 6.0f * static_cast<float>(relicLv_[i + 1]);
    if (i == 3 || i == 4) return 1800.0f - 18.0f * static_cast<float>(relicLv_[i + 1]);
    if (i == 5) return 3600.0f - 36.0f * static_cast<float>(relicLv_[6]);
    return 600.0f;
}

float DataManager::getSkillTime(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getSkillTime")) return 0.0f;
    return skillTimes_[i];
}

void DataManager::setSkillTime(int i, float seconds) {
    if (!validRecordIndex(i, kSkillNum, "setSkillTime")) return;
    skillTimes_[i] = seconds;
}

float DataManager::getPresentSkillTime(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getPresentSkillTime")) return 0.0f;
    return presentSkillTimes_[i];
}

void DataManager::setPresentSkillTime(int i, float seconds) {
    if (!validRecordIndex(i, kSkillNum, "setPresentSkillTime")) return;
    presentSkillTimes_[i] = seconds;
}

bool DataManager::isUsingSkill(int i) const {
    return getSkillTime(i) > 0.0f;
}

bool DataManager::isUsingPresentSkill(int i) const {
    return getPresentSkillTime(i) > 0.0f;
}

// The normal and the present timer are independent, and either one is enough to make the skill
// active.
bool DataManager::isActiveSkill(int i) const {
    return isUsingSkill(i) || isUsingPresentSkill(i);
}

// True between the end of the running time and the start of the cooldown. The time alone cannot
// tell this, as an idle skill also stands at 0, so the pending mark must be there too. It stays
// true until setSkillHealTime stores a real end time.
bool DataManager::isEndSkill(int i) const {
    if (!validRecordIndex(i, kSkillNum, "isEndSkill")) return false;
    return skillHealTimes_[i] == kHealPending && skillTimes_[i] <= 0.0f;
}

// Fixes the cooldown's end from the relic levels held now. A later relic level does not move this
// end, though it does change the full length getSkillPer measures against.
void DataManager::setSkillHealTime(int i) {
    if (!validRecordIndex(i, kSkillNum, "setSkillHealTime")) return;
    skillHealTimes_[i] = Utils::timeAfter(static_cast<int>(getSkillCoolTime(i)));
}

int DataManager::getSkillHealTime(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getSkillHealTime")) return 0;
    return std::max(Utils::secondsUntil(skillHealTimes_[i]), 0);
}

bool DataManager::availableSkill(int i) const {
    return !isEndSkill(i) && getSkillHealTime(i) <= 0;
}

// Pending entries are left alone: with their mark overwritten, isEndSkill could no longer report
// them and their cooldown would not be started. The others get 0, an end time long past.
void DataManager::resetSkillTime() {
    for (int& heal : skillHealTimes_)
        if (heal != kHealPending) heal = 0;
}

// The order of the tests decides the meaning: a running skill shows the share of time left, a
// cooling one the share already recovered. With 15 of 30 seconds left to run it gives 50; with 150
// of 600 seconds left to cool it gives 100 - 25 = 75. Since percentOf drops the fraction, 5 of 600
// seconds left already reads 100, so test readiness with availableSkill instead.
int DataManager::getSkillPer(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getSkillPer")) return 0;
    if (isUsingSkill(i)) return percentOf(skillTimes_[i], getSkillUsingTime(i));
    if (isUsingPresentSkill(i)) return 0;
    bool ended = isEndSkill(i);
    int left = getSkillHealTime(i);
    if (!ended && left <= 0) return 100;
    if (ended) return 0;
    return 100 - percentOf(static_cast<float>(left), getSkillCoolTime(i));
}

std::string DataManager::getFormatSkillTime(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getFormatSkillTime")) return {};
    // Running time is shown in tenths of a second, while the cooldown below goes through intToMS
    // in whole seconds.
    if (isUsingSkill(i)) return eng::formatString("%0.1f", static_cast<double>(skillTimes_[i]));
    if (isUsingPresentSkill(i)) return {};
    int left = getSkillHealTime(i);
    // The ended test keeps a time on show while the skill waits for its cooldown to be started.
    // Only a ready skill, or one running on the present timer, gets an empty text.
    if (isEndSkill(i) || left > 0) return Utils::intToMS(left);
    return {};
}

// A running skill shares the ready colour; grey is left for the wait before and during the
// cooldown.
eng::Color3B DataManager::getSkillPrgressColor(int i) const {
    bool ready = !isEndSkill(i) && getSkillHealTime(i) <= 0;
    return (isActiveSkill(i) || ready) ? kBarReady : kBarWaiting;
}

int DataManager::getSkillUnlockLv(int i) {
    if (!validRecordIndex(i, kSkillNum, "getSkillUnlockLv")) return 0;
    return SKILL_UNLOCK_LV[i];
}

// --- Skill reset item --------------------------------------------------------------------

void DataManager::setSkillResetHealTime() {
    skillResetHealTimes_ = Utils::timeAfter(kSkillResetSeconds);
}

int DataManager::getSkillResetHealTime() const {
    return std::max(Utils::secondsUntil(skillResetHealTimes_), 0);
}

int DataManager::getSkillResetPer() const {
    int left = getSkillResetHealTime();
    if (left <= 0) return 100;
    // Counts up as the wait runs down: with a quarter of kSkillResetSeconds left it gives 75.
    return 100 - percentOf(static_cast<float>(left), static_cast<float>(kSkillResetSeconds));
}

std::string DataManager::getFormatSkillResetTime() const {
    int left = getSkillResetHealTime();
    return left <= 0 ? std::string() : Utils::intToMS(left);
}

eng::Color3B DataManager::getSkillResetPrgressColor() const {
    return getSkillResetHealTime() <= 0 ? kBarReady : kBarWaiting;
}

// --- Armor skills ------------------------------------------------------------------------

void DataManager::useArmorSkill(int k) {
    if (!validRecordIndex(k, kArmorSkillNum, "useArmorSkill")) return;
    // The count stops at kArmorSkillMaxUses, but the time below is refilled on every valid use,
    // even at the cap.
    if (armorSkillUseNums_[k] < kArmorSkillMaxUses) ++armorSkillUseNums_[k];
    armorSkillTimes_[k] = kArmorSkillSeconds;
}

bool DataManager::isUsingArmorSkill(int k) const {
    return getArmorSkillTime(k) > 0.0f;
}

float DataManager::getArmorSkillTime(int k) const {
    if (!validRecordIndex(k, kArmorSkillNum, "getArmorSkillTime")) return 0.0f;
    return armorSkillTimes_[k];
}

void DataManager::setArmorSkillTime(int k, float seconds) {
    if (!validRecordIndex(k, kArmorSkillNum, "setArmorSkillTime")) return;
    armorSkillTimes_[k] = seconds;
}

int DataManager::getUseArmorSkillNum(int k) const {
    if (!validRecordIndex(k, kArmorSkillNum, "getUseArmorSkillNum")) return 0;
    return armorSkillUseNums_[k];
}

// Not a plain getter: once the time has run out, the call also clears the use count, which is why
// it is not const. Until then, repeated uses add up.
int DataManager::getArmorSkillPer(int k) {
    if (!validRecordIndex(k, kArmorSkillNum, "getArmorSkillPer")) return 0;
    if (armorSkillTimes_[k] > 0.0f) return percentOf(armorSkillTimes_[k], kArmorSkillSeconds);
    armorSkillUseNums_[k] = 0;
    return 0;
}

// --- Boosts and cooldowns ----------------------------------------------------------------

void DataManager::startCoin2xTime() {
    // Counts from now, so starting again during a running boost does not add the remaining time.
    coin2xTime_ = Utils::timeAfter(kCoin2xSeconds);
}
int DataManager::getCoin2xTime() const {
    return Utils::secondsUntil(coin2xTime_);
}
bool DataManager::isCoin2xTime() const {
    return Utils::now() < coin2xTime_;
}

void DataManager::startMovieDiamondWaitTime() {
    movieDiamondWaitTime_ = Utils::timeAfter(kMovieDiamondWaitSeconds);
}
int DataManager::getMovieDiamondWaitTime() const {
    return Utils::secondsUntil(movieDiamondWaitTime_);
}
bool DataManager::isMovieDiamondWaitTime() const {
    return Utils::now() < movieDiamondWaitTime_;
}

// Takes the end time itself, not a length in seconds as KivSetGoddessFlg does, since it is later
// compared directly with Utils::now().
void DataManager::SetAutoBTNCD(int endTime) {
    autoBtnCD_ = endTime;
}
int DataManager::GetAutoBTNCD() const {
    return Utils::secondsUntil(autoBtnCD_);
}
bool DataManager::isAutoBTNCD() const {
    return Utils::now() < autoBtnCD_;
}

void DataManager::SetQuiteBTNCD(int endTime) {
    quiteBtnCD_ = endTime;
}
int DataManager::GetQuiteBTNCD() const {
    return Utils::secondsUntil(quiteBtnCD_);
}
bool DataManager::isQuiteBTNCD() const {
    return Utils::now() < quiteBtnCD_;
}

void DataManager::resetGoddessFlg() {
    goddessTime_ = Utils::timeAfter(kGoddessIntervalSeconds);
    editionHooks().SetBoxCD();
}

// Moves the same time as resetGoddessFlg but with the caller's interval, and without calling
// SetBoxCD.
void DataManager::KivSetGoddessFlg(int seconds) {
    goddessTime_ = Utils::timeAfter(seconds);
}

bool DataManager::getGoddessFlg() {
    // Needs the tutorial finished and the stored time strictly in the past; at the very second it
    // falls due the answer is still false.
    return getTutorialEndFlg() && goddessTime_ < Utils::now();
}

void DataManager::setForgroundInterTimer() {
    // Holds the moment of the call, unlike the end times kept by the other timers here.
    forgroundInterTime_ = Utils::now();
}
