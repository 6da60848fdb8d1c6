/*
 * Tests of the game record outside its timers: defaults, setters that also keep totals and maxima,
 * coins, ownership, refresh signals and the end of the tutorial. The tests go through dm_, the
 * record of the RecordTest fixture, and read back both the value set and the counters that move
 * with it. Those that need a new record call resetInstanceForTests() and fetch the instance again,
 * while restartInstanceForTests() brings back what was saved. Calls to the bridge and game events
 * are collected in hooks_ and events_, and bad arguments are checked by counting logged errors.
 * Some getters change state, so the order of the checks matters: a refresh signal is cleared by
 * reading it, and asking for the tutorial's end can show the welcome reward.
 */
#include "model/DataManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "ModelTestSupport.h"
#include "model/DeviceLanguage.h"
#include "model/GameEvents.h"
#include "support/text/SettingsKeys.h"

namespace {

// The power is taken in BigInt, since amounts such as 10^40 fit no built-in integer.
BigInt pow10(unsigned k) {
    return boost::multiprecision::pow(BigInt(10), k);
}

using DataManagerTest = RecordTest;

// --- Creation and defaults ---------------------------------------------------------------

TEST_F(DataManagerTest, FreshRecordStartsFromItsDefaults) {
    // TotalLevel starts at 1 because it includes the hero's own level. MaxTotalLevel starts at 0,
    // as it is raised by mercenary levels.
    struct IntCase {
        const char* name;
        std::function<int()> get;
        int expected;
    } ints[] = {
        {"PlayerLv", [&] { return dm_->getPlayerLv(); }, 1},
        {"MaxPlayerLv", [&] { return dm_->getMaxPlayerLv(); }, 1},
        {"Area", [&] { return dm_->getArea(); }, 0},
        {"MaxArea", [&] { return dm_->getMaxArea(); }, 0},
        {"Stage", [&] { return dm_->getStage(); }, 0},
        {"Diamond", [&] { return dm_->getDiamond(); }, 0},
        {"TotalDiamond", [&] { return dm_->getTotalDiamond(); }, 0},
        {"Crystal", [&] { return dm_->getCrystal(); }, 0},
        {"Escape", [&] { return dm_->getEscape(); }, 0},
        {"SpBoss", [&] { return dm_->getSpBoss(); }, 0},
        {"UnitPlayer", [&] { return dm_->getUnitPlayer(); }, 0},
        {"UnitMercenary", [&] { return dm_->getUnitMercenary(); }, 0},
        {"UnitRelic", [&] { return dm_->getUnitRelic(); }, 0},
        {"LanguageType", [&] { return dm_->getLanguageType(); }, 0},
        {"TutorialState", [&] { return dm_->getTutorialState(); }, 0},
        {"CurrentMercenaryNum", [&] { return dm_->getCurrentMercenaryNum(); }, 0},
        {"TotalLevel", [&] { return dm_->getTotalLevel(); }, 1},
        {"MaxTotalLevel", [&] { return dm_->getMaxTotalLevel(); }, 0},
        {"PrestigeArmor", [&] { return dm_->getPrestigeArmor(); }, 0},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.get(), c.expected) << c.name;

    EXPECT_EQ(dm_->getCoin(), 0);
    EXPECT_EQ(dm_->getTotalCoin(), 0);
    EXPECT_EQ(dm_->getSleepCoin(), 0);
    EXPECT_EQ(dm_->getFormatCoin(), "0");
    EXPECT_TRUE(dm_->getForgroundFlg());
    EXPECT_EQ(dm_->getAutoTapTime(), 0.0f);
    EXPECT_FALSE(dm_->getTutorialEndFlg());
    EXPECT_TRUE(dm_->getOpenRelic().empty());

    // Armor 0 belongs to a mercenary from the start, at level 1, even while the mercenary itself
    // is at level 0.
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        EXPECT_EQ(dm_->getMercenaryLv(m), 0) << m;
        EXPECT_EQ(dm_->getMercenaryArmorLv(m, 0), 1) << m;
        EXPECT_TRUE(dm_->hasMercenaryArmor(m, 0)) << m;
        for (int k = 1; k < DataManager::kMercenaryArmorNum; ++k)
            EXPECT_FALSE(dm_->hasMercenaryArmor(m, k)) << m << "," << k;
    }
    // Avatar 0 is the counterpart for the hero: owned and worn in each kind from the start.
    for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind) {
        EXPECT_TRUE(dm_->hasAvatar(0, kind));
        EXPECT_FALSE(dm_->hasAvatar(1, kind));
        EXPECT_EQ(dm_->getEquipAvatar(kind), 0);
    }
    for (int i = 0; i < DataManager::kHelpNum; ++i)
        EXPECT_TRUE(dm_->isShowHelp(i)) << i;
    for (int i = 0; i < DataManager::kSkillNum; ++i) {
        EXPECT_TRUE(dm_->availableSkill(i)) << i;
        EXPECT_FALSE(dm_->isEndSkill(i)) << i;
    }
}

// A fresh record takes the language of the installed locale source, kept only for
// Japanese and Traditional Chinese.
TEST_F(DataManagerTest, LanguageTypeDefaultsToTheDeviceCodeOnlyForTheKnownCodes) {
    struct Case {
        const char* locale;
        int expected;
    } cases[] = {{"", 0},      {"en-US", 0}, {"ja-JP", 9}, {"zh-TW", 19}, {"zh-HK", 20},
                 {"zh-CN", 0}, {"ko-KR", 0}, {"hu", 0},    {"bg-BG", 0},  {"C", 0}};
    for (const auto& c : cases) {
        int asked = 0;
        // The source is installed before the new record is made, so that the record's default
        // comes from it.
        language::setLocaleSource([&] {
            ++asked;
            return std::string(c.locale);
        });
        DataManager::resetInstanceForTests();
        dm_ = DataManager::getInstance();
        EXPECT_EQ(dm_->getLanguageType(), c.expected) << c.locale;
        // Many rows expect 0, which would also come out if the locale were not looked at. The
        // counter shows that it was asked for.
        EXPECT_GT(asked, 0) << c.locale;
    }
    // A saved language type wins over the device.
    finishTutorial();
    dm_->setLanguageType(9);
    dm_->save();
    language::setLocaleSource([] { return std::string("zh-TW"); });
    // The restart loads the saved record instead of making a fresh one. The source now says zh-TW,
    // so a record that asked the device would answer 19.
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getLanguageType(), 9);
}

TEST_F(DataManagerTest, ResetForTestsGivesAFreshRecord) {
    dm_->addCoin(500);
    dm_->setPlayerLv(40);
    dm_->incTutorialState();
    DataManager::resetInstanceForTests();
    // The fixture's dm_ is set along with the local pointer, so that it does not keep pointing to
    // the old record.
    DataManager* fresh = dm_ = DataManager::getInstance();
    EXPECT_EQ(fresh->getCoin(), 0);
    EXPECT_EQ(fresh->getPlayerLv(), 1);
    EXPECT_EQ(fresh->getTutorialState(), 0);
    EXPECT_EQ(DataManager::getInstance(), fresh);
}

// --- Setters with side effects -----------------------------------------------------------

TEST_F(DataManagerTest, DiamondRisesAddToTheLifetimeTotalOnly) {
    // setDiamond() takes the new balance, not a change, and the total grows by the rise alone.
    // From 4 to 7 it goes from 10 to 13, a repeated 7 adds nothing, and from 0 to 100 it goes to
    // 113.
    struct Step {
        int set;
        int diamonds;
        int total;
    } steps[] = {{10, 10, 10}, {4, 4, 10}, {7, 7, 13}, {7, 7, 13}, {0, 0, 13}, {100, 100, 113}};
    for (const auto& s : steps) {
        dm_->setDiamond(s.set);
        EXPECT_EQ(dm_->getDiamond(), s.diamonds) << s.set;
        EXPECT_EQ(dm_->getTotalDiamond(), s.total) << s.set;
    }
}

TEST_F(DataManagerTest, AreaAndDamageKeepTheirMaximum) {
    dm_->setArea(12);
    dm_->setArea(3);
    EXPECT_EQ(dm_->getArea(), 3);
    EXPECT_EQ(dm_->getMaxArea(), 12);
    dm_->setArea(13);
    EXPECT_EQ(dm_->getMaxArea(), 13);

    // A smaller hit leaves the maximum alone, and one more than 10^40 still raises it, so the
    // comparison is exact and not made on rounded values.
    dm_->setMaxDmg(pow10(40));
    dm_->setMaxDmg(999);
    EXPECT_EQ(dm_->getMaxDmg(), pow10(40));
    dm_->setMaxDmg(pow10(40) + 1);
    EXPECT_EQ(dm_->getMaxDmg(), pow10(40) + 1);
}

TEST_F(DataManagerTest, LevelChangesAreCounted) {
    // The hero starts at level 1, so level 10 counts as 9 level-ups. Going down to 5 takes 5 of
    // them away again.
    dm_->setPlayerLv(10);
    EXPECT_EQ(dm_->getMaxPlayerLv(), 10);
    EXPECT_EQ(dm_->getTotalLvUpNum(), 9);
    dm_->setPlayerLv(5);  // the counter follows the difference; the maximum stays
    EXPECT_EQ(dm_->getMaxPlayerLv(), 10);
    EXPECT_EQ(dm_->getTotalLvUpNum(), 4);

    dm_->setMercenaryLv(0, 30);
    dm_->setMercenaryLv(4, 12);
    EXPECT_EQ(dm_->getTotalLvUpNum(), 4 + 30 + 12);
    // 42 is 30 + 12, the mercenaries alone. getTotalLevel() adds the hero's 5 and gives 47.
    EXPECT_EQ(dm_->getMaxTotalLevel(), 42);  // raised by setMercenaryLv itself
    EXPECT_EQ(dm_->getCurrentMercenaryNum(), 2);
    EXPECT_EQ(dm_->getTotalLevel(), 42 + 5);

    // Back at level 0 a mercenary no longer counts as present, but the maximum keeps the old sum.
    dm_->setMercenaryLv(0, 0);
    EXPECT_EQ(dm_->getTotalLevel(), 12 + 5);
    EXPECT_EQ(dm_->getMaxTotalLevel(), 42);
    EXPECT_EQ(dm_->getCurrentMercenaryNum(), 1);

    // Skill level-ups are counted by call, not by difference: going to 3 and then to 4 makes 2.
    dm_->setSkillLv(2, 3);
    dm_->setSkillLv(2, 4);
    EXPECT_EQ(dm_->getSkillLv(2), 4);
    EXPECT_EQ(dm_->getTotalSkillLvUpNum(), 2);
}

// --- Currency ----------------------------------------------------------------------------

TEST_F(DataManagerTest, CoinsRaiseTheLifetimeTotalAndBothMaxima) {
    // The balance goes 1000, 600, 700, while the lifetime total adds up the income, 1000 + 100.
    // Both maxima follow the highest balance here, so they read 1000 and not 1100.
    dm_->addCoin(1000);
    dm_->subCoin(400);
    dm_->addCoin(100);
    EXPECT_EQ(dm_->getCoin(), 700);
    EXPECT_EQ(dm_->getTotalCoin(), 1100);
    EXPECT_EQ(dm_->getMaxTotalCoin(), 1000);
    EXPECT_EQ(dm_->getMaxCoin(), 1000);
    dm_->addCoin(pow10(20));
    EXPECT_EQ(dm_->getMaxCoin(), pow10(20) + 700);
    // The balance is 10^20 + 700. BB stands for 10^18 in this format, which leaves 100.00; the 700
    // is lost in the two decimals.
    EXPECT_EQ(dm_->getFormatCoin(), "100.00BB");
}

TEST_F(DataManagerTest, LifetimeCoinsOfTenToTheTwelveGrantTheRareArmorOnce) {
    // One coin below the limit gives nothing; reaching it exactly is enough.
    dm_->addCoin(pow10(12) - 1);
    EXPECT_FALSE(dm_->hasMercenaryArmor(3, 4));
    dm_->addCoin(1);  // exactly 10^12
    EXPECT_TRUE(dm_->hasMercenaryArmor(3, 4));
    EXPECT_EQ(dm_->getMercenaryArmorLv(3, 4), 1);
    // The prestige number packs mercenary and armor into one int, five armors to a mercenary: 3 *
    // 5 + 4 = 19.
    EXPECT_EQ(dm_->getPrestigeArmor(), 3 * 5 + 4);

    // Both values are moved away from what the grant sets. A second grant on the next coins would
    // show as level 1 and prestige 19.
    dm_->setMercenaryArmorLv(3, 4, 6);
    dm_->setPrestigeArmor(7);
    dm_->addCoin(5);
    EXPECT_EQ(dm_->getMercenaryArmorLv(3, 4), 6);
    EXPECT_EQ(dm_->getPrestigeArmor(), 7);
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (m != 3) {
            EXPECT_FALSE(dm_->hasMercenaryArmor(m, 4)) << m;
        }
    }
}

TEST_F(DataManagerTest, BadCoinAmountsAreLoggedAndTheBalanceStaysSound) {
    dm_->addCoin(50);
    {
        // The block ends this capture before the next one starts, so that the overdraft below is
        // counted on its own.
        testkit::LogCapture log(eng::LogLevel::Error);
        dm_->addCoin(-10);
        dm_->subCoin(-10);
        EXPECT_EQ(log.count(), 2u);
    }
    EXPECT_EQ(dm_->getCoin(), 50);
    EXPECT_EQ(dm_->getTotalCoin(), 50);

    testkit::LogCapture log(eng::LogLevel::Error);
    // Spending 80 of 50 is logged and leaves 0, not -30.
    dm_->subCoin(80);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(dm_->getCoin(), 0);
}

// --- Ownership ---------------------------------------------------------------------------

TEST_F(DataManagerTest, AvatarOwnershipByKind) {
    // Ownership is kept apart by kind, so avatar 4 of kind 0 says nothing about avatar 4 of kind
    // 1. The lists also differ in length: 35 is valid for kind 1, while 27 is already outside kind
    // 0.
    dm_->setAvatar(4, 0, true);
    dm_->setAvatar(35, 1, true);
    dm_->setAvatar(23, 2, true);
    dm_->setAvatar(0, 1, false);  // avatar 0 stays owned whatever is stored
    struct Case {
        int i, kind;
        bool owned;
    } cases[] = {{4, 0, true}, {4, 1, false}, {35, 1, true}, {23, 2, true}, {22, 2, false},
                 {0, 1, true}, {0, 2, true},  {1, 0, false}, {4, 3, false}, {4, -1, false}};
    {
        testkit::LogCapture quiet(eng::LogLevel::Error);  // the unknown kinds log
        for (const auto& c : cases)
            EXPECT_EQ(dm_->hasAvatar(c.i, c.kind), c.owned) << c.i << "/" << c.kind;
    }
    dm_->setAvatar(4, 0, false);
    EXPECT_FALSE(dm_->hasAvatar(4, 0));

    // Wearing does not depend on owning: avatar 4 was given up just above, and avatar 7 of kind 2
    // was not set as owned here.
    dm_->setEquipAvatar(4, 0);
    dm_->setEquipAvatar(7, 2);
    EXPECT_EQ(dm_->getEquipAvatar(0), 4);
    EXPECT_EQ(dm_->getEquipAvatar(1), 0);
    EXPECT_EQ(dm_->getEquipAvatar(2), 7);
}

TEST_F(DataManagerTest, RelicsArmorsPassivesAchievementsAndHelp) {
    // The relics are set out of order, but the list comes back sorted by number. Level 0 means not
    // owned and takes a relic out again.
    dm_->setRelicLv(21, 1);
    dm_->setRelicLv(0, 3);
    dm_->setRelicLv(19, 2);
    EXPECT_EQ(dm_->getOpenRelic(), (std::vector<int>{0, 19, 21}));
    dm_->setRelicLv(19, 0);
    EXPECT_EQ(dm_->getOpenRelic(), (std::vector<int>{0, 21}));

    // An armor is owned once its level is above 0; there is no separate flag to set here.
    dm_->setMercenaryArmorLv(5, 2, 1);
    dm_->setMercenaryEquipArmorNo(5, 2);
    EXPECT_TRUE(dm_->hasMercenaryArmor(5, 2));
    EXPECT_FALSE(dm_->hasMercenaryArmor(5, 3));
    EXPECT_EQ(dm_->getMercenaryEquipArmorNo(5), 2);
    EXPECT_EQ(dm_->getMercenaryArmorLv(5, 2), 1);
    EXPECT_EQ(dm_->getMercenaryArmorLv(6, 2), 0);

    dm_->newRareMercenaryArmor(8);
    EXPECT_TRUE(dm_->hasMercenaryArmor(8, 4));
    EXPECT_EQ(dm_->getPrestigeArmor(), 8 * 5 + 4);

    // Passive skill k is open while k is at most the passive level. At level 0 that is number 0
    // alone, at level 2 the numbers 0 to 2.
    EXPECT_TRUE(dm_->isOpenPassiveSkill(2, 0));
    EXPECT_FALSE(dm_->isOpenPassiveSkill(2, 1));
    dm_->lvUpPassiveSkill(2);
    dm_->lvUpPassiveSkill(2);
    EXPECT_EQ(dm_->getMercenaryPassiveSkillLv(2), 2);
    EXPECT_TRUE(dm_->isOpenPassiveSkill(2, 2));
    EXPECT_FALSE(dm_->isOpenPassiveSkill(2, 3));
    EXPECT_EQ(dm_->getTotalPassiveSkillOpenNum(), 2);

    dm_->setAchievementLv(18, 5);
    EXPECT_EQ(dm_->getAchievementLv(18), 5);

    // Despite its name, setShowHelp() switches the help off: it marks number 3 as shown, and
    // isShowHelp() turns false.
    dm_->setShowHelp(3);
    EXPECT_FALSE(dm_->isShowHelp(3));
    EXPECT_TRUE(dm_->isShowHelp(4));
}

TEST_F(DataManagerTest, IndicesOutsideTheListsAreLoggedAndIgnored) {
    testkit::LogCapture log(eng::LogLevel::Error);
    // Mercenary 13 and achievement 19 are the first numbers past their lists, which catches a
    // check that is off by one.
    dm_->setMercenaryLv(13, 5);
    dm_->setMercenaryLv(-1, 5);
    dm_->setRelicLv(23, 1);
    dm_->setSkillLv(7, 1);
    dm_->setMercenaryArmorLv(0, 5, 3);  // would land on mercenary 1's armor 0
    dm_->setAvatar(27, 0, true);
    dm_->setAchievementLv(19, 1);
    dm_->setShowHelp(12);
    EXPECT_EQ(dm_->getMercenaryLv(13), 0);
    EXPECT_EQ(dm_->getRelicLv(-3), 0);
    EXPECT_FALSE(dm_->hasMercenaryArmor(13, 0));
    // Eight setters and the three reads just above log one error each, so a check added before
    // this line has to raise the count.
    EXPECT_EQ(log.count(), 11u);

    // With five armors to a mercenary, armor 5 of mercenary 0 would be slot 0 * 5 + 5 = 5, the
    // same as 1 * 5 + 0. The level is still 1, not 3.
    EXPECT_EQ(dm_->getMercenaryArmorLv(1, 0), 1);
    // The rejected calls must not have moved the counters either, so the index has to be checked
    // before they are updated.
    EXPECT_EQ(dm_->getTotalLevel(), 1);
    EXPECT_EQ(dm_->getTotalLvUpNum(), 0);
    EXPECT_EQ(dm_->getTotalSkillLvUpNum(), 0);
    EXPECT_TRUE(dm_->getOpenRelic().empty());
}

TEST_F(DataManagerTest, PurchaseSteps) {
    // The steps are powers of ten. The last one is labelled Max but counts as 1000, so it is a
    // number like the others.
    struct Case {
        int unit;
        const char* label;
        int count;
    } cases[] = {{0, "x1", 1}, {1, "x10", 10}, {2, "x100", 100}, {3, "Max", 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataManager::getUnitString(c.unit), c.label);
        EXPECT_EQ(DataManager::getUnitNum(c.unit), c.count);
    }
}

// --- Screen refresh signals --------------------------------------------------------------

TEST_F(DataManagerTest, HeroRefreshSignalAnswersOnce) {
    // Reading the signal clears it. Two raises before a read are answered once, as it is a flag
    // and not a counter.
    EXPECT_FALSE(dm_->getReloadPlayerLvupBtn());
    dm_->reloadPlayerLvupBtn();
    dm_->reloadPlayerLvupBtn();
    EXPECT_TRUE(dm_->getReloadPlayerLvupBtn());
    EXPECT_FALSE(dm_->getReloadPlayerLvupBtn());
}

TEST_F(DataManagerTest, MercenaryRefreshSignalAnswersOncePerMercenary) {
    // Unlike the hero's signal, those of the mercenaries start raised, so a row refreshes the
    // first time it asks.
    EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(0));
    EXPECT_FALSE(dm_->getReloadMercenaryLvupBtn(0));
    EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(5));  // each row on its own
    EXPECT_FALSE(dm_->getReloadMercenaryLvupBtn(5));
    // One raise reaches every row, whether or not its signal was read before.
    dm_->reloadMercenaryLvupBtn();
    EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(5));
    EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(0));
    EXPECT_FALSE(dm_->getReloadMercenaryLvupBtn(0));
}

TEST_F(DataManagerTest, PayingRaisesBothRefreshSignals) {
    // The signals start raised, so they are read once here; otherwise the checks after addCoin()
    // would find the initial ones.
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        dm_->getReloadMercenaryLvupBtn(m);
    dm_->addCoin(100);
    EXPECT_FALSE(dm_->getReloadPlayerLvupBtn());  // earning does not
    EXPECT_FALSE(dm_->getReloadMercenaryLvupBtn(3));

    dm_->subCoin(30);
    EXPECT_TRUE(dm_->getReloadPlayerLvupBtn());
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(m)) << m;

    // The checks above have used up the signals raised by subCoin(), so the answers below come
    // from this call.
    dm_->reloadLvUpBtn();
    EXPECT_TRUE(dm_->getReloadPlayerLvupBtn());
    EXPECT_TRUE(dm_->getReloadMercenaryLvupBtn(12));
}

// --- Tutorial ----------------------------------------------------------------------------

TEST_F(DataManagerTest, TutorialIsOverAboveStep24) {
    // The limit lies between 24 and 25 steps, and the end holds for states beyond it.
    struct Case {
        int steps;
        bool over;
    } cases[] = {{0, false}, {1, false}, {24, false}, {25, true}, {26, true}};
    for (const auto& c : cases) {
        DataManager::resetInstanceForTests();
        DataManager* dm = DataManager::getInstance();
        for (int i = 0; i < c.steps; ++i)
            dm->incTutorialState();
        EXPECT_EQ(dm->getTutorialEndFlg(), c.over) << c.steps;
    }
}

TEST_F(DataManagerTest, TheFirstEndOfTutorialShowsTheWelcomeRewardOnce) {
    // The tutorial's end is asked for at step 24 too, to show that asking too early neither shows
    // nor marks the reward.
    for (int i = 0; i < 24; ++i)
        dm_->incTutorialState();
    EXPECT_FALSE(dm_->getTutorialEndFlg());
    EXPECT_TRUE(hooks_->calls.empty());

    dm_->incTutorialState();
    EXPECT_TRUE(dm_->getTutorialEndFlg());
    EXPECT_EQ(hooks_->calls, (std::vector<std::string>{"CreateYYlayer", "Showyyjl"}));
    // The mark is kept in the settings, apart from the record, and is what stops the reward from
    // coming back.
    EXPECT_EQ(setting::read(setting::kWelcomeShown), 1);
    EXPECT_EQ(events_, std::vector<std::string>{event::kKivShowZS});

    EXPECT_TRUE(dm_->getTutorialEndFlg());
    EXPECT_TRUE(dm_->getGoddessFlg());  // asks again on its own
    EXPECT_EQ(hooks_->calls.size(), 2u);
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(DataManagerTest, TheWelcomeRewardSavingTheRecordDoesNotTriggerItAgain) {
    // The bridge's reward saves the record, and the save asks for the tutorial end flag.
    int innerAnswers = 0;
    // The hook asks for the flag while the outer call is still showing the reward. The record
    // therefore has to note the reward before it calls the bridge; otherwise the inner call would
    // show it again, and so on without end.
    hooks_->onShowyyjl = [&] {
        if (dm_->getTutorialEndFlg()) ++innerAnswers;
    };
    finishTutorial();
    EXPECT_TRUE(dm_->getTutorialEndFlg());
    // The hook ran once, and the nested call already got true as its answer.
    EXPECT_EQ(innerAnswers, 1);
    EXPECT_EQ(hooks_->calls, (std::vector<std::string>{"CreateYYlayer", "Showyyjl"}));
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(DataManagerTest, AWelcomeRewardAlreadyShownOnThisInstallationIsNotShownAgain) {
    // The mark is written while the record itself is still in its tutorial. Finishing later then
    // skips the event as well as the bridge calls.
    setting::write(setting::kWelcomeShown, 1);
    finishTutorial();
    EXPECT_TRUE(dm_->getTutorialEndFlg());
    EXPECT_TRUE(hooks_->calls.empty());
    EXPECT_TRUE(events_.empty());
}

TEST_F(DataManagerTest, WithoutABridgeTheRewardIsOnlyMarked) {
    // With neither bridge nor event sink the end of the tutorial must still be answered. The mark
    // is set all the same, so a bridge installed later would not show the reward.
    setEditionHooks(nullptr);
    setGameEventSink(nullptr);
    finishTutorial();
    EXPECT_TRUE(dm_->getTutorialEndFlg());
    EXPECT_EQ(setting::read(setting::kWelcomeShown), 1);
}

}  // namespace
