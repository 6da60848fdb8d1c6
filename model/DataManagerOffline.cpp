// Offline earnings and the local reminders scheduled when the app goes to the background.

#include <algorithm>

#include "model/DataManager.h"
#include "model/MasterData.h"
#include "model/Reminders.h"
#include "model/SkillKinds.h"
#include "support/text/SettingsKeys.h"

namespace {

// Offline earnings stop growing after three hours.
constexpr int kSleepMinutesMax = 180;
// Coins of three hours away: six areas' worth.
constexpr int kSleepAreaNum = 6;

enum ReminderId { k3Hours = 1, k12Hours = 2, k2Days = 3, k3Days = 4, kActiveSkill = 5 };
constexpr int kLastCancelledReminder = 6;

}  // namespace

BigInt DataManager::withRelic16(BigInt coins) const {
    if (relicLv_[16] > 0) coins += coins * (masterData().getRelicUpnum(16) * relicLv_[16]) / 100;
    return coins;
}

void DataManager::addSleepCoin() {
    if (lastSaveTime_ == 0) return;  // never saved
    const int elapsed = Utils::secondsSince(lastSaveTime_);
    // Under a minute, or a clock set back before the last save: nothing.
    if (elapsed < 60) return;
    const int minutes = std::min(elapsed / 60, kSleepMinutesMax);
    sleepCoin_ = withRelic16(getTotalEnemyCoin() * kSleepAreaNum * minutes / kSleepMinutesMax);
}

void DataManager::resetNotification() {
    for (int id = 1; id <= kLastCancelledReminder; ++id)
        reminders().cancel(id);
}

void DataManager::setNotification() {
    if (!getTutorialEndFlg() || setting::read(setting::kPush) == 0) return;
    resetNotification();

    const MasterData& texts = masterData();
    reminders().schedule(texts.getString("push_3hours"), 3 * 3600, k3Hours);

    // With relic 16 the raised amount is rounded down to a multiple of 10; without it the
    // amount is shown as it is.
    BigInt amount = getTotalEnemyCoin() * kSleepAreaNum;
    if (relicLv_[16] > 0) amount = withRelic16(amount) / 10 * 10;
    reminders().schedule(
        Utils::format(texts.getString("push_12hours"), Utils::formatNumberK(amount)), 12 * 3600,
        k12Hours);

    reminders().schedule(texts.getString("push_2days"), 2 * 86400, k2Days);
    reminders().schedule(texts.getString("push_3days"), 3 * 86400, k3Days);

    // When the slowest of skills 1 to 6 is ready again (skill 0 does not count).
    int longest = 0;
    for (int i = skill::kHourglass + 1; i < kSkillNum; ++i)
        longest = std::max(longest, getSkillHealTime(i));
    if (longest > 60) {
        reminders().schedule(texts.getString("push_activeskill"), longest, kActiveSkill);
    }
}
