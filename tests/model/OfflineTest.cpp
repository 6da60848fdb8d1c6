// Offline earnings and reminders.

#include "RecordedReminders.h"
#include "RulesTestSupport.h"
#include "engine/core/SettingsStore.h"
#include "model/DataManager.h"
#include "support/text/SettingsKeys.h"

namespace {

using Call = RecordedReminders::Call;

// Puts a recorder in place of the reminder service, so a test drives the record and the manual
// clock, then reads back which requests came out and in what order.
class OfflineTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        reminders_ = std::make_shared<RecordedReminders>();
        setReminders(reminders_);
        eng::settings().remove(setting::kPush.name);
        // The %s takes the formatted amount. The other push texts get no entry here, so the tests
        // below expect their bare keys as the text.
        master_->strings["push_12hours"] = "%s coins are waiting";
    }
    void TearDown() override {
        // The settings outlive the fixture, so a 0 written by one test would silence reminders in
        // the next.
        eng::settings().remove(setting::kPush.name);
        setReminders(nullptr);
        RulesTest::TearDown();
    }

    // The record as saved now: the last save time is taken when the save list is built.
    void saveNow() { dm_->getSaveData(); }

    // The fixture keeps its own share, so the recorded calls can still be read after the service
    // is uninstalled.
    std::shared_ptr<RecordedReminders> reminders_;
};

}  // namespace

// --- Offline earnings ----------------------------------------------------------------------

TEST_F(OfflineTest, SleepCoinByTimeAway) {
    dm_->setArea(10);  // 24 coins a monster, 888 an area
    struct Case {
        const char* what;
        int64_t away;
        int coins;
    };
    // Three hours away pay six times the area's coins, counted in whole minutes out of 180. One
    // minute gives 5328 / 180 = 29, the fraction dropped.
    const Case cases[] = {
        {"59 seconds: nothing", 59, 0},
        {"one minute", 60, 888 * 6 / 180},
        {"119 seconds: still one minute", 119, 888 * 6 / 180},
        {"an hour", 3600, 888 * 6 * 60 / 180},
        {"three hours", 3 * 3600, 888 * 6},
        {"five hours: capped at three", 5 * 3600, 888 * 6},
        {"the clock set back before the save", -3600, 0},
    };
    for (const Case& c : cases) {
        clock_->set(kStart);
        saveNow();
        // A stay that is too short leaves the waiting amount alone, so without this reset the last
        // case would still show the 5328 of the case before it.
        dm_->setSleepCoin(0);
        clock_->advance(c.away);
        dm_->addSleepCoin();
        EXPECT_EQ(dm_->getSleepCoin(), c.coins) << c.what;
    }
}

TEST_F(OfflineTest, SleepCoinIsReplacedNotAddedAndKeptWhenTooSoon) {
    dm_->setArea(10);
    saveNow();
    clock_->advance(3600);
    dm_->addSleepCoin();
    dm_->addSleepCoin();
    // One hour pays 5328 * 60 / 180 = 1776. Adding on the second call would have given 3552.
    EXPECT_EQ(dm_->getSleepCoin(), 888 * 2);
    // Moves the start of the absence up to now. Otherwise the time away would be 3630 seconds,
    // still 60 whole minutes, and a recalculation would give the same 1776 unnoticed.
    saveNow();
    clock_->advance(30);
    dm_->addSleepCoin();  // under a minute: the amount waiting stays
    EXPECT_EQ(dm_->getSleepCoin(), 888 * 2);
}

TEST_F(OfflineTest, SleepCoinNeedsASaveAndGrowsWithRelic16) {
    dm_->setArea(10);
    clock_->advance(7200);
    dm_->addSleepCoin();  // never saved
    EXPECT_EQ(dm_->getSleepCoin(), 0);

    master_->relicUpnum[16] = 10;
    dm_->setRelicLv(16, 3);  // +30 %
    saveNow();
    clock_->advance(3 * 3600);
    dm_->addSleepCoin();
    // The bonus is 10 per level times 3 levels, in percent: 5328 + 1598 = 6926, with the fraction
    // of the bonus dropped.
    EXPECT_EQ(dm_->getSleepCoin(), 5328 + 5328 * 30 / 100);
}

// --- Reminders -----------------------------------------------------------------------------

TEST_F(OfflineTest, NoReminderDuringTheTutorial) {
    dm_->setNotification();
    EXPECT_TRUE(reminders_->calls().empty());
}

TEST_F(OfflineTest, KeyPushOffSchedulesAndCancelsNothing) {
    endTutorial();
    setting::write(setting::kPush, 0);
    dm_->setNotification();
    EXPECT_TRUE(reminders_->calls().empty());
}

TEST_F(OfflineTest, RemindersAfterTheTutorial) {
    endTutorial();
    dm_->setArea(10);
    dm_->setNotification();

    const std::vector<Call>& calls = reminders_->calls();
    // Six cancels, then four schedules. The cancels have to come first, or they would remove the
    // reminders just requested. Id 5 is not scheduled because no skill is cooling down.
    ASSERT_EQ(calls.size(), 10u);
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(calls[id - 1].kind, Call::Kind::Cancel);
        EXPECT_EQ(calls[id - 1].id, id);
    }
    struct Expected {
        int id;
        int delay;
        std::string text;
    };
    // 888 × 6 = 5328, shown rounded down to a multiple of 10.
    const Expected scheduled[] = {{1, 10800, "push_3hours"},
                                  {2, 43200, "5.32K coins are waiting"},
                                  {3, 172800, "push_2days"},
                                  {4, 259200, "push_3days"}};
    for (int i = 0; i < 4; ++i) {
        const Call& c = calls[6 + i];
        EXPECT_EQ(c.kind, Call::Kind::Schedule);
        EXPECT_EQ(c.id, scheduled[i].id);
        EXPECT_EQ(c.delaySeconds, scheduled[i].delay);
        EXPECT_EQ(c.text, scheduled[i].text);
    }
}

// Without an installed service the requests go nowhere and nothing keeps them; the
// recorder handed back no longer hears of them.
TEST_F(OfflineTest, WithoutAServiceRemindersAreDropped) {
    endTutorial();
    EXPECT_EQ(setReminders(nullptr), reminders_);
    EXPECT_EQ(dynamic_cast<RecordedReminders*>(&reminders()), nullptr);
    dm_->setNotification();
    EXPECT_TRUE(reminders_->calls().empty());
}

TEST_F(OfflineTest, TwelveHourAmountWithRelic16) {
    endTutorial();
    dm_->setArea(10);
    master_->relicUpnum[16] = 5;
    dm_->setRelicLv(16, 2);  // 5328 + 532 = 5860
    dm_->setNotification();
    const std::vector<Call> pending = reminders_->pending();
    // The pending list is sorted by id, so index 1 is the twelve-hour reminder as long as id 1 is
    // pending too.
    ASSERT_GE(pending.size(), 2u);
    EXPECT_EQ(pending[1].id, 2);
    EXPECT_EQ(pending[1].text, "5.86K coins are waiting");
}

TEST_F(OfflineTest, TwelveHourAmountIsRoundedOnlyWithRelic16) {
    endTutorial();
    // Early areas give amounts below 1000, where the short form shows every digit.
    int area = -1;
    // The loop ends before another setArea once an amount fits, so the record stays in the area
    // found and the amount read again below is the same one.
    for (int a = 0; a < 4 && area < 0; ++a) {
        dm_->setArea(a);
        BigInt amount = dm_->getTotalEnemyCoin() * 6;
        if (amount < 1000 && amount % 10 != 0) area = a;
    }
    ASSERT_GE(area, 0) << "no early area with an amount that rounding would change";
    const BigInt amount = dm_->getTotalEnemyCoin() * 6;
    auto twelveHourText = [&] {
        // Drops the requests of earlier calls, so the text found comes from this run alone.
        reminders_->clear();
        dm_->setNotification();
        for (const Call& c : reminders_->calls()) {
            if (c.kind == Call::Kind::Schedule && c.id == 2) return c.text;
        }
        return std::string("(none)");
    };
    EXPECT_EQ(twelveHourText(), Utils::toText(amount) + " coins are waiting");
    master_->relicUpnum[16] = 5;
    dm_->setRelicLv(16, 2);
    // The raise is cut to a whole number first, then the sum is rounded down to a ten: 123 would
    // become 123 + 12 = 135, then 130.
    const BigInt raised = (amount + amount * 10 / 100) / 10 * 10;
    EXPECT_EQ(twelveHourText(), Utils::toText(raised) + " coins are waiting");
}

TEST_F(OfflineTest, ActiveSkillReminderWaitsForTheSlowestCooldown) {
    endTutorial();
    // The pointer leads into the recorder's list, so it must be used before the next call clears
    // that list.
    auto skillReminder = [&]() -> const Call* {
        reminders_->clear();
        dm_->setNotification();
        for (const Call& c : reminders_->calls()) {
            if (c.kind == Call::Kind::Schedule && c.id == 5) return &c;
        }
        return nullptr;
    };
    // Ends the skill's active time at once, so its full cooldown counts from the current clock
    // time.
    auto cool = [&](int skill) {
        dm_->useSkill(skill);
        dm_->setSkillTime(skill, 0);
        dm_->setSkillHealTime(skill);
    };

    EXPECT_EQ(skillReminder(), nullptr);  // every skill ready

    cool(0);  // 600 s, but skill 0 never reminds
    EXPECT_EQ(skillReminder(), nullptr);

    cool(2);  // 600 s
    clock_->advance(540);
    EXPECT_EQ(skillReminder(), nullptr);  // exactly 60 s left
    // One second back leaves 61 seconds, which shows that the limit is strictly more than 60.
    clock_->advance(-1);
    const Call* at61 = skillReminder();
    ASSERT_NE(at61, nullptr);
    EXPECT_EQ(at61->delaySeconds, 61);

    // Skill 2 still has 61 seconds left, so 3600 shows that the longest wait decides, not the
    // first or the latest to end its minute.
    cool(5);  // 3600 s
    const Call* slowest = skillReminder();
    ASSERT_NE(slowest, nullptr);
    EXPECT_EQ(slowest->delaySeconds, 3600);
    EXPECT_EQ(slowest->text, "push_activeskill");
}

// The tutorial is still running here, so cancelling does not depend on its end, unlike scheduling.
// The exact count also rules out any new request.
TEST_F(OfflineTest, ResetNotificationCancelsOneToSix) {
    dm_->resetNotification();
    const std::vector<Call>& calls = reminders_->calls();
    ASSERT_EQ(calls.size(), 6u);
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(calls[id - 1].kind, Call::Kind::Cancel);
        EXPECT_EQ(calls[id - 1].id, id);
    }
}
