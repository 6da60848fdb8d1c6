// Battle rules: what a hit does, what a kill gives, the armor skill rolls, relic 18's
// walking and scrolling times and the battle counters.

#include <functional>

#include "RulesTestSupport.h"
#include "model/DataManager.h"
#include "model/SkillKinds.h"

// Each helper writes an entry into the fake master data and then opens or equips it on dm_. Table
// tests call freshRecord() first in each case, because levels and equipment set for one case would
// still count in the next.
class BattleRulesTest : public RulesTest {
protected:
    // A new game for the next case of a table (the fake master data stays as it is).
    void freshRecord() {
        DataManager::resetInstanceForTests();
        // The old instance is gone after the reset, so dm_ has to be fetched again.
        dm_ = DataManager::getInstance();
    }
    // Opens passive skill 0 of mercenary m with a bonus of type t.
    void passive(int m, int type, int percent) {
        // 0 % leaves the skill unopened. The entry of an earlier case may still stand in the
        // master data, but a fresh record has not opened it, so it does not count.
        if (percent == 0) return;
        master_->passives[{m, 0}] = {type, percent};
        dm_->lvUpPassiveSkill(m);
    }
    // Equips armor avatar i, whose special bonus is of type t.
    void spAvatar(int i, int type, int percent) {
        if (percent == 0) return;
        master_->avatars[{0, i}] = {0, type, percent};
        dm_->setEquipAvatar(i, 0);
    }
    // Mercenary m wears armor 1 of the given effect type at the given level.
    void armor(int m, int type, int lv) {
        master_->armorTypes[{m, 1}] = type;
        dm_->setMercenaryArmorLv(m, 1, lv);
        dm_->setMercenaryEquipArmorNo(m, 1);
    }
};

// A boss row traces as 1000 × 1.2 = 1200, then 1200 × 1.1 = 1320 for a hero hit. With 7 and two
// bonuses of 30 %, 9.1 is cut to 9 and then 11.7 to 11.
TEST_F(BattleRulesTest, AMonsterTakesTheBossBonusesInOrder) {
    struct Case {
        const char* what;
        int hit;
        bool boss;
        bool fromHero;
        int passive8;
        int avatar3;
        int taken;
    };
    const Case cases[] = {
        {"an ordinary monster takes the hit as it is", 1000, false, true, 20, 10, 1000},
        {"a boss adds passive type 8 to any hit", 1000, true, false, 20, 0, 1200},
        {"but avatar type 3 only to hero hits", 1000, true, false, 20, 10, 1200},
        {"a hero hit gets both, the avatar's on top", 1000, true, true, 20, 10, 1320},
        {"the avatar's alone", 1000, true, true, 0, 10, 1100},
        {"each step truncates", 7, true, true, 30, 30, 11},
    };
    for (const Case& c : cases) {
        freshRecord();
        passive(0, 8, c.passive8);
        spAvatar(1, 3, c.avatar3);
        EXPECT_EQ(dm_->getMobDmg(c.hit, c.boss, c.fromHero), c.taken) << c.what;
    }
}

// The two percentages are added, and the cut is truncated before it is taken off. 8 + 25 = 33 % of
// 1000 leaves 670; of 999 it is 329.67, taken as 329, which leaves 670 too; 1 % of 99 comes to 0,
// so 99 stays.
TEST_F(BattleRulesTest, BossHitPointsAreCutByAvatarFourAndRelicTwelve) {
    struct Case {
        int hp;
        int avatar4;
        int relic12;
        int cut;
    };
    const Case cases[] = {
        {1000, 0, 0, 1000}, {1000, 0, 5, 950}, {1000, 8, 25, 670},
        {999, 8, 25, 670},  {99, 0, 1, 99},
    };
    for (const Case& c : cases) {
        freshRecord();
        spAvatar(2, 4, c.avatar4);
        dm_->setRelicLv(12, c.relic12);
        EXPECT_EQ(dm_->getCutBossHp(c.hp), c.cut) << c.hp << " " << c.avatar4 << " " << c.relic12;
    }
}

// The two bonuses add up and reach the gold monster alone: 100 × 5 = 500, and 10 + 5 = 15 % more
// is 575, doubled to 1150 by the boost. The plain row sets the same 10 and 5 and still expects
// 100.
TEST_F(BattleRulesTest, MonsterCoinsDoubleInTheBoostAndTheGoldMonsterHasItsOwnBonus) {
    struct Case {
        const char* what;
        bool coin2x;
        bool gold;
        int passive7;
        int avatar5;
        int coins;
    };
    const Case cases[] = {
        {"plain", false, false, 10, 5, 100},
        {"double coins", true, false, 10, 5, 200},
        {"gold monster ×5", false, true, 0, 0, 500},
        {"gold monster with its bonuses", false, true, 10, 5, 575},
        {"both", true, true, 10, 5, 1150},
    };
    for (const Case& c : cases) {
        freshRecord();
        if (c.coin2x) dm_->startCoin2xTime();
        passive(0, 7, c.passive7);
        spAvatar(1, 5, c.avatar5);
        EXPECT_EQ(dm_->getMobCoin(100, c.gold), c.coins) << c.what;
    }
    EXPECT_EQ(DataManager::getMobCoinDrops(true), 10);
    EXPECT_EQ(DataManager::getMobCoinDrops(false), 3);
}

TEST_F(BattleRulesTest, CoinRainDropsAShareOfAKillsCoins) {
    // Area 5: a monster is worth 9 coins, so a kill drops 27, a boss's 90.
    struct Case {
        const char* what;
        int skillLv;
        bool boss;
        bool gold;
        int skillRain;  // (2 × max(level, 1) + 13) %
        int armorRain;  // 5 %
    };
    // Shares are truncated: 15 % of 27 is 4.05, so 4, and 5 % is 1.35, so 1. At level 5, 23 % of
    // 90 is 20.7, so 20. Gold turns 27 into 135, which gives 20 and 6.
    const Case cases[] = {
        {"level 0 counts as 1: 15 %", 0, false, false, 4, 1},
        {"a boss", 0, true, false, 13, 4},
        {"level 5: 23 %", 5, true, false, 20, 4},
        {"the gold monster's coin bonus", 0, false, true, 20, 6},
    };
    for (const Case& c : cases) {
        freshRecord();
        dm_->setArea(5);
        ASSERT_EQ(dm_->getEnemyCoin(), 9);
        dm_->setSkillLv(skill::kGoldRain, c.skillLv);
        EXPECT_EQ(dm_->getSkillCoinRain(c.boss, c.gold), c.skillRain) << c.what;
        EXPECT_EQ(dm_->getArmorCoinRain(c.boss, c.gold), c.armorRain) << c.what;
    }
}

TEST_F(BattleRulesTest, SpecialBossRewards) {
    // One seed for each full 15 areas: 14 gives 0, 44 gives 2 and 150 gives 10.
    for (auto [area, seeds] : {std::pair{0, 0}, {14, 0}, {15, 1}, {44, 2}, {150, 10}}) {
        dm_->setArea(area);
        EXPECT_EQ(dm_->getSpBossCrystalSeeds(), seeds) << area;
    }
    struct Case {
        int before;
        int after;
    };
    // The stock stops at 99 while the total takes both tickets: from 98 one ticket fits, yet the
    // total grows by 2.
    for (const Case& c : {Case{0, 2}, Case{97, 99}, Case{98, 99}, Case{99, 99}}) {
        dm_->setCasinoTicket(c.before);
        const int total = dm_->getTotalCasinoTicketNum();
        dm_->addSpBossCasinoTickets();
        EXPECT_EQ(dm_->getCasinoTicket(), c.after) << c.before;
        EXPECT_EQ(dm_->getTotalCasinoTicketNum(), total + 2) << "counted even when capped";
    }
}

TEST_F(BattleRulesTest, ArmorSkillChanceIsLevelTimesTheTypesStepPlusThree) {
    // For mercenary 0 the chance is 5 × 2 + 3 = 13, for mercenary 1 it is 4 × 3 + 3 = 15.
    // Mercenary 2 was given nothing and gets 1 × 3 + 3 = 6.
    master_->armorTypeSteps[2] = 2;
    master_->armorTypeSteps[0] = 3;
    armor(0, 2, 5);
    EXPECT_EQ(dm_->getArmorSkillChance(0), 13);
    armor(1, 0, 4);
    EXPECT_EQ(dm_->getArmorSkillChance(1), 15);
    EXPECT_EQ(dm_->getArmorSkillChance(2), 6) << "armor 0 at its starting level 1, type 0";
}

TEST_F(BattleRulesTest, AHitRollsOnlyTheHitArmorTypesAndAKillOnlyTheOthers) {
    for (int t = 0; t <= 10; ++t)
        master_->armorTypeSteps[t] = 2;
    // A chance of 103 %: every roll that is made succeeds.
    for (int type = 0; type <= 10; ++type) {
        freshRecord();
        dm_->setMercenaryLv(0, 1);
        armor(0, type, 50);

        // After seeding again, the next number equals first if the hit drew nothing; a roll uses
        // that number up and a different one follows.
        eng::random().seed(5);
        const uint32_t first = eng::random().next32();
        eng::random().seed(5);
        dm_->rollArmorSkillOnHit(0);
        const bool hitRolls = type >= 1 && type <= 5;
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(dm_->isUsingArmorSkill(k), hitRolls && k == type) << type << " hit " << k;
        EXPECT_EQ(eng::random().next32() == first, !hitRolls) << type << ": one draw per roll";

        // Nothing is reset in between: a skill started by the hit (types 1 to 5) must still be the
        // one running, while types 6 to 10 now start skills 1 to 5, for example type 8 skill 3.
        // Type 0 starts nothing.
        dm_->rollArmorSkillsOnKill();
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(dm_->isUsingArmorSkill(k), hitRolls ? k == type : k == type - 5)
                << type << " kill " << k;
        }
    }
}

TEST_F(BattleRulesTest, AKillRollsForTheHiredMercenariesUpToTheFirstGap) {
    for (int t = 0; t <= 10; ++t)
        master_->armorTypeSteps[t] = 2;
    dm_->setMercenaryLv(0, 1);
    dm_->setMercenaryLv(1, 1);
    dm_->setMercenaryLv(3, 1);
    armor(0, 6, 50);
    armor(1, 8, 50);
    armor(3, 10, 50);  // behind the unhired mercenary 2
    dm_->rollArmorSkillsOnKill();
    EXPECT_TRUE(dm_->isUsingArmorSkill(armorskill::kMercenaryDamage));
    EXPECT_TRUE(dm_->isUsingArmorSkill(armorskill::kCriticalDamage));
    EXPECT_FALSE(dm_->isUsingArmorSkill(armorskill::kCoinRain));

    // At 3 % the draws decide: over many kills about one in thirty starts the skill.
    freshRecord();
    dm_->setMercenaryLv(0, 1);
    armor(0, 7, 0);
    int started = 0;
    // 3000 kills at 3 % give about 90 starts. The test sets no seed, so the bounds lie far from
    // that. The time goes back to 0 before each kill, or a skill still running would be counted
    // again.
    for (int i = 0; i < 3000; ++i) {
        dm_->setArmorSkillTime(armorskill::kCritical, 0);
        dm_->rollArmorSkillsOnKill();
        started += dm_->isUsingArmorSkill(armorskill::kCritical);
    }
    EXPECT_GT(started, 40);
    EXPECT_LT(started, 160);
}

TEST_F(BattleRulesTest, HeroHitsAddTheShadowBonusAndRollACriticalHit) {
    dm_->setPlayerLv(10);     // 29 a tap
    dm_->setRelicLv(20, 98);  // critical chance 100 %
    struct Case {
        bool shadow;
        int skill1Lv;
        int damage;
    };
    // A critical hit doubles, so 58 is 2 × 29. The shadow adds its bonus even at skill level 0
    // (104) and more at level 2 (126).
    for (const Case& c : {Case{false, 0, 58}, Case{true, 0, 104}, Case{true, 2, 126}}) {
        dm_->setSkillLv(skill::kShadow, c.skill1Lv);
        const DataManager::Hit hit = dm_->rollPlayerHit(c.shadow);
        EXPECT_TRUE(hit.critical);
        EXPECT_EQ(hit.damage, c.damage) << c.shadow << " " << c.skill1Lv;
    }

    // At the base 2 % one draw mod 100 decides.
    dm_->setRelicLv(20, 0);
    // Drawing a number and then seeding again predicts the roll: the hit has to decide with its
    // first draw, and without a critical it deals the plain 29.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        eng::random().seed(seed);
        const bool critical = eng::random().next32() % 100 < 2;
        eng::random().seed(seed);
        const DataManager::Hit hit = dm_->rollPlayerHit(false);
        ASSERT_EQ(hit.critical, critical) << seed;
        ASSERT_EQ(hit.damage, critical ? 58 : 29) << seed;
    }
}

TEST_F(BattleRulesTest, RelicEighteenQuickensTheWalksAndTheScenery) {
    struct Case {
        int lv;
        float mob;
        float heroFrame;
        float scenery;
    };
    // Each level takes 0.09, 0.01 and 0.9 off the three values: at level 5 that is 1 − 0.45, 0.2 −
    // 0.05 and 7 − 4.5.
    const Case cases[] = {
        {0, 1.0f, 0.2f, 7.0f},
        {1, 0.91f, 0.19f, 6.1f},
        {5, 0.55f, 0.15f, 2.5f},
    };
    for (const Case& c : cases) {
        dm_->setRelicLv(18, c.lv);
        EXPECT_FLOAT_EQ(dm_->getMobSpeed(), c.mob) << c.lv;
        EXPECT_FLOAT_EQ(dm_->getPlayerWalkFrameTime(), c.heroFrame) << c.lv;
        EXPECT_FLOAT_EQ(dm_->getBgObjMoveTime(), c.scenery) << c.lv;
    }
}

TEST_F(BattleRulesTest, MilestoneCountersGiveTheirRareArmorsOnce) {
    // Two taps short, so the first tap shows that nothing is given early and the second lands on
    // the milestone.
    dm_->setTotalTapNum(DataManager::kRareArmorTaps - 2);
    dm_->setTapNum(5);
    dm_->countTap();
    EXPECT_FALSE(dm_->hasMercenaryArmor(12, 4));
    dm_->countTap();
    EXPECT_TRUE(dm_->hasMercenaryArmor(12, 4));
    EXPECT_EQ(dm_->getTotalTapNum(), DataManager::kRareArmorTaps);
    EXPECT_EQ(dm_->getTapNum(), 7);

    // The 100th escape returns true; the 101st returns false but is still counted.
    dm_->setTotalEscapeNum(98);
    EXPECT_FALSE(dm_->countEscape());
    EXPECT_TRUE(dm_->countEscape());
    EXPECT_TRUE(dm_->hasMercenaryArmor(9, 4));
    EXPECT_FALSE(dm_->countEscape());
    EXPECT_EQ(dm_->getTotalEscapeNum(), 101);

    struct Case {
        int from;
        int mercenary;  // -1: none
    };
    // The reward depends on the area being left: clearing 154 gives armor 4 to mercenary 2 and
    // clearing 354 to mercenary 10, while the neighbours 153 and 155 give nothing.
    for (const Case& c : {Case{153, -1}, Case{154, 2}, Case{155, -1}, Case{354, 10}}) {
        freshRecord();
        dm_->setArea(c.from);
        EXPECT_EQ(dm_->clearArea(), c.mercenary >= 0) << c.from;
        EXPECT_EQ(dm_->getArea(), c.from + 1);
        EXPECT_EQ(dm_->getTotalClearArea(), 1);
        if (c.mercenary >= 0) {
            EXPECT_TRUE(dm_->hasMercenaryArmor(c.mercenary, 4));
        }
    }

    dm_->countKill(true);
    dm_->countKill(false);
    dm_->countKill(false);
    EXPECT_EQ(dm_->getBossKillNum(), 1);
    EXPECT_EQ(dm_->getZakoKillNum(), 2);
}

TEST_F(BattleRulesTest, ThePiggyBankDoublesWithTheVideoAndWithDoubleCoins) {
    dm_->setSleepCoin(100);
    EXPECT_EQ(dm_->getPigCoin(false), 100);
    EXPECT_EQ(dm_->getPigCoin(true), 200);
    dm_->startCoin2xTime();
    // The two doublings multiply: 100 × 2 × 2 = 400 with the video.
    EXPECT_EQ(dm_->getPigCoin(false), 200);
    EXPECT_EQ(dm_->getPigCoin(true), 400);
}
