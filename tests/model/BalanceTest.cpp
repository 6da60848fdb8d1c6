// Balance formulas: hit points, coins, damage, costs, "Max" counts, bonuses.

#include <pthread.h>

#include <cmath>
#include <functional>

#include "RulesTestSupport.h"
#include "model/DataManager.h"
#include "model/SkillKinds.h"

namespace {

// HP(a) = Σ base(k mod 5) × 2^(k div 5) for k ≤ a, summed in closed form.
BigInt closedFormHp(int area, bool boss) {
    // Five areas form a group, and group g is worth 2^g times the base sum. The q full groups add
    // up to group × (2^q − 1), and the begun group adds head × 2^q. For area 5 without boss: 165 ×
    // 1 + 2 × 10 = 185.
    const int zako[5] = {10, 25, 30, 40, 60};
    const int bossBase[5] = {100, 50, 50, 100, 150};
    const int* base = boss ? bossBase : zako;
    const int q = area / 5;
    int group = 0;
    int head = 0;
    for (int i = 0; i < 5; ++i) {
        group += base[i];
        // `<=` because the area itself counts: for area 5 the remainder is 0 and `head` still
        // takes the first base value.
        if (i <= area % 5) head += base[i];
    }
    // The shift is done on a `BigInt`, since a plain int would overflow once q reaches 31, at area
    // 155.
    const BigInt p = BigInt(1) << q;
    return group * (p - 1) + p * head;
}

// Runs `fn` on a thread with a small stack, so a deep recursion would crash the test.
void runOnSmallStack(std::function<void()> fn) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 KiB for 15000 areas leaves about 17 bytes per area, far too little for one call frame
    // each.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that `pthread_create`
    // takes, so `fn` travels through the argument pointer.
    auto body = [](void* arg) -> void* {
        (*static_cast<std::function<void()>*>(arg))();
        return nullptr;
    };
    // `pthread_create` returns its error code, 0 for success. A failed ASSERT returns from this
    // helper alone, not from the test that called it.
    ASSERT_EQ(pthread_create(&thread, &attr, body, &fn), 0);
    // The join must come before the return: the thread works on `fn`, which lives in this call,
    // and callers read the results right afterwards.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

// --- Hit points ----------------------------------------------------------------------------

TEST_F(RulesTest, EnemyHpTable) {
    struct Case {
        int area;
        bool boss;
        const char* hp;
    };
    // The values are text because those at area 500 do not fit into 64 bits. Area 5 starts the
    // second group with doubled values: 165 + 2 × 10 = 185, and 450 + 2 × 100 = 650 for a boss.
    const Case cases[] = {
        {0, false, "10"},
        {0, true, "100"},
        {4, false, "165"},
        {4, true, "450"},
        {5, false, "185"},
        {5, true, "650"},
        {9, false, "495"},
        {9, true, "1350"},
        {10, false, "535"},
        {10, true, "1750"},
        {500, false, "221838855039940145261923060940635"},
        {500, true, "697207830125526170823186762956350"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm_->getEnemyHp(c.area, c.boss), big(c.hp)) << c.area << (c.boss ? " boss" : "");
    }
    // Asked again from the cache, and downwards after a higher area filled it.
    EXPECT_EQ(dm_->getEnemyHp(9, false), big("495"));
    EXPECT_EQ(dm_->getEnemyHp(499, true), closedFormHp(499, true));
}

TEST_F(RulesTest, BuiltInCheckpointsEqualTheFormula) {
    dm_->applyBuiltInHpCheckpoints();
    // Highest first, so each answer is the checkpoint itself rather than a walk from below.
    for (int a = 5000; a >= 500; a -= 500) {
        EXPECT_EQ(dm_->getEnemyHp(a, false), closedFormHp(a, false)) << a;
        EXPECT_EQ(dm_->getEnemyHp(a, true), closedFormHp(a, true)) << a;
    }
    // Neither area is a multiple of 500, so these answers continue from a lower area: 5001 is one
    // step above 5000, and 5499 is 499 steps above it.
    EXPECT_EQ(dm_->getEnemyHp(5001, true), closedFormHp(5001, true));
    EXPECT_EQ(dm_->getEnemyHp(5499, false), closedFormHp(5499, false));
}

TEST_F(RulesTest, EnemyHpAfterPrestigeNeedsNoDeepStack) {
    dm_->applyBuiltInHpCheckpoints();
    // Fills the maps first, so that `prestige` has something to empty.
    dm_->getEnemyHp(2000, true);
    dm_->prestige();  // empties every hit-point map, checkpoints included

    // Declared outside the lambda, so the values computed on the small stack can be compared on
    // the test's own thread.
    BigInt far, checkpoint;
    runOnSmallStack([&] {
        far = dm_->getEnemyHp(15000, true);
        // Asks for the other kind at a former checkpoint. Its value must now come from the formula
        // and still match the table above.
        checkpoint = dm_->getEnemyHp(500, false);
    });
    EXPECT_EQ(far, closedFormHp(15000, true));
    EXPECT_EQ(checkpoint, big("221838855039940145261923060940635"));
    EXPECT_EQ(dm_->getEnemyHp(14999, true), closedFormHp(14999, true));
}

// --- Coins ---------------------------------------------------------------------------------

TEST_F(RulesTest, EnemyCoinByArea) {
    struct Case {
        int area;
        const char* coin;
    };
    // The coin is (area + 1) × 1.5^(area div 5) × 10^(area div 100), cut to a whole number. Area
    // 10 gives 11 × 2.25 = 24.75, so 24. Area 100 is the first with the factor 10.
    const Case cases[] = {
        {0, "1"},   {1, "2"},       {4, "5"},         {5, "9"},
        {10, "24"}, {99, "221683"}, {100, "3358509"}, {500, "20368714994514282577657856"},
    };
    for (const Case& c : cases) {
        dm_->setArea(c.area);
        EXPECT_EQ(dm_->getEnemyCoin(), big(c.coin)) << c.area;
        // The total is a multiple of the coin already cut to a whole number: 24 × 37 = 888 at area
        // 10, not 24.75 × 37 = 915.
        EXPECT_EQ(dm_->getTotalEnemyCoin(), big(c.coin) * 37) << c.area;
    }
}

TEST_F(RulesTest, EnemyCoinPastTheDoubleRangeKeepsGrowing) {
    dm_->setArea(6744);
    const BigInt last = dm_->getEnemyCoin();
    EXPECT_GT(last, BigInt(1) << 1000);
    dm_->setArea(6745);  // the double product overflows from here on
    const BigInt next = dm_->getEnemyCoin();
    // `BigInt` division drops the fraction, so the ratio is taken in thousandths. From 6744 to
    // 6745 a new group of five begins: 1.5 × 6746 / 6745 gives about 1500.
    const BigInt ratio = next * 1000 / last;
    EXPECT_GE(ratio, 1495);
    EXPECT_LE(ratio, 1505);
}

TEST_F(RulesTest, EnemyCoinBonuses) {
    dm_->setArea(10);  // 24 coins before bonuses
    struct Step {
        const char* what;
        std::function<void()> apply;
        int coin;
    };
    // The steps build on each other, and nothing is reset between them. The percentages add up on
    // the plain 24 and do not compound: 10 + 10 + 25 = 45 % gives 34.8, so 34, and another 50 %
    // gives 46.8, so 46. Compounding would already give 35 at the third step.
    const Step steps[] = {
        {"owned fairy +10%",
         [&] {
             master_->avatars[{2, 0}].num = 10;
         },
         26},
        {"relic 21 level 2, 5% a level",
         [&] {
             // The value is the percentage per level, so level 2 makes it 10 %.
             master_->relicUpnum[21] = 5;
             dm_->setRelicLv(21, 2);
         },
         28},
        {"equipped armor avatar, special type 6 +25%",
         [&] {
             master_->avatars[{0, 3}] = {0, 6, 25};
             dm_->setEquipAvatar(3, 0);
         },
         34},
        {"passive skill of type 6 +50%",
         [&] {
             master_->passives[{0, 0}] = {6, 50};
             // Level 10 is where the first passive opens. The passive counts after
             // `lvUpPassiveSkill` has opened it, so the order of these calls matters.
             dm_->setMercenaryLv(0, 10);
             dm_->lvUpPassiveSkill(0);
         },
         46},
    };
    EXPECT_EQ(dm_->getEnemyCoin(), 24);
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(dm_->getEnemyCoin(), s.coin) << s.what;
    }
}

// --- Tap damage ----------------------------------------------------------------------------

TEST_F(RulesTest, PlayerTapDamageByLevel) {
    // Without bonuses the damage is 3 × level − 1, so level 10 gives 29.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 5}, {3, 8}, {10, 29}, {100, 299}};
    for (auto [lv, dmg] : cases)
        EXPECT_EQ(dm_->getPlayerTdmg(lv), dmg) << lv;
    dm_->setPlayerLv(10);
    EXPECT_EQ(dm_->getPlayerTdmg(0), 29);  // 0 = the current level
}

TEST_F(RulesTest, PlayerTapDamageBonusesInOrder) {
    dm_->setPlayerLv(10);  // 29 before bonuses
    struct Step {
        const char* what;
        std::function<void()> apply;
        int dmg;
    };
    // Unlike the coin percentages, these bonuses multiply, and the result is cut after a step: 29
    // × 2 = 58, × 1.5 = 87, × 1.5 = 130.5, so 130. Skill 4 and armor skill 4 are the exception.
    // Their 50 and 15 are added first, so the fourth step is 87 × 1.65 = 143.55, so 143.
    const Step steps[] = {
        {"owned armor avatars +100%",
         [&] {
             master_->avatars[{0, 0}].num = 100;
         },
         58},
        {"relic 19 level 1, 50% a level",
         [&] {
             master_->relicUpnum[19] = 50;
             dm_->setRelicLv(19, 1);
         },
         87},
        {"skill 4 active at level 0 (counts as 1): +50%", [&] { dm_->useSkill(skill::kFury); },
         130},
        {"and armor skill 4 once: +65% together",
         [&] { dm_->useArmorSkill(armorskill::kTapDamage); }, 143},
        {"one owned mercenary armor: +100%", [&] { dm_->setMercenaryArmorLv(0, 1, 1); }, 286},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(dm_->getPlayerTdmg(0), s.dmg) << s.what;
    }
}

TEST_F(RulesTest, PlayerTapDamagePresentSkillAndLevelledSkill4) {
    dm_->setPlayerLv(10);
    dm_->setSkillLv(skill::kFury, 3);
    dm_->usePresentSkill(skill::kFury);  // a free activation counts as active: +90%
    // 90 % of 29 is 26.1, cut to 26, which makes 55.
    EXPECT_EQ(dm_->getPlayerTdmg(0), 29 + 29 * 90 / 100);
}

TEST_F(RulesTest, PlayerTapDamageShareOfMercenaryDps) {
    dm_->setPlayerLv(1);
    // Passive type 3 turns a percentage of the total mercenary DPS into tap damage. 10 % of 1466
    // is 146.6, so 146 comes on top of the 2 of level 1.
    master_->passives[{1, 0}] = {3, 10};
    dm_->setMercenaryLv(1, 100);  // 2200 damage every 1.5 s: 1466 per second
    dm_->lvUpPassiveSkill(1);
    // Checked first and fatally, because the 146 below is derived from this total.
    ASSERT_EQ(dm_->getTotalMercenaryDps(), 1466);
    EXPECT_EQ(dm_->getPlayerTdmg(1), 2 + 146);
}

// --- Mercenary damage and DPS --------------------------------------------------------------

TEST_F(RulesTest, MercenaryDpsDivisorsWithAndWithoutSkill3) {
    // Attack intervals in tenths of a second, hence the factor 10 in the expected DPS. The `fast`
    // row is half of each, rounded down: 15 becomes 7, not 7.5.
    const int normal[13] = {22, 15, 14, 11, 12, 14, 17, 19, 25, 23, 21, 20, 24};
    const int fast[13] = {11, 7, 7, 5, 6, 7, 8, 9, 12, 11, 10, 10, 12};
    for (int m = 0; m < 13; ++m) {
        const BigInt dmg = DataManager::MERCENARY_INIT_DMG[m] * 100;
        EXPECT_EQ(dm_->getMercenaryDmg(m, 100), dmg) << m;
        EXPECT_EQ(dm_->getMercenaryDps(m, 100), dmg * 10 / normal[m]) << m;
    }
    dm_->useSkill(skill::kWarCry);  // level 0: halves the intervals, adds nothing to the damage
    for (int m = 0; m < 13; ++m) {
        const BigInt dmg = DataManager::MERCENARY_INIT_DMG[m] * 100;
        EXPECT_EQ(dm_->getMercenaryDmg(m, 100), dmg) << m;
        EXPECT_EQ(dm_->getMercenaryDps(m, 100), dmg * 10 / fast[m]) << m;
        // The reported interval is a float and keeps the half. The rounding down to whole tenths
        // appears in the DPS alone.
        EXPECT_FLOAT_EQ(dm_->getMercenaryAttackSpeed(m),
                        DataManager::MERCENARY_ATTACK_SPEEDS[m] / 2);
    }
}

TEST_F(RulesTest, MercenaryDpsEdgeCases) {
    EXPECT_EQ(dm_->getMercenaryDps(0, 1), 2);  // 5 × 10 / 22
    // An unhired mercenary, level 0, does no damage.
    EXPECT_EQ(dm_->getMercenaryDps(0, 0), 0);
    dm_->setSkillLv(skill::kWarCry, 3);
    dm_->usePresentSkill(skill::kWarCry);
    EXPECT_EQ(dm_->getMercenaryDps(0, 1), 7 * 10 / 11);  // 5 + 40 % = 7, every 1.1 s
}

TEST_F(RulesTest, MercenaryDamageEvolutions) {
    struct Case {
        int lv;
        BigInt dmg;
    };
    // The damage is 5 per level with two kinds of factor. One is ×4 at level 1000 and again every
    // 25 levels: 41 times up to 2000, which is 4^41 = 2^82. The other is ×10 once a multiple of
    // 1000 is passed, so 1001 and 2001 gain it and 1000 and 2000 do not yet.
    const Case cases[] = {
        {999, BigInt(5 * 999)},
        {1000, BigInt(5 * 1000) * 4},
        {1001, BigInt(5 * 1001) * 10 * 4},
        {1024, BigInt(5 * 1024) * 10 * 4},
        {1025, BigInt(5 * 1025) * 10 * 16},
        {2000, BigInt(5 * 2000) * 10 * (BigInt(1) << 82)},
        {2001, BigInt(5 * 2001) * 100 * (BigInt(1) << 82)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dm_->getMercenaryDmg(0, c.lv), c.dmg) << c.lv;
}

TEST_F(RulesTest, MercenaryDamageBonusesInOrder) {
    // Mercenary 2 at level 10: 740 before bonuses.
    struct Step {
        const char* what;
        std::function<void()> apply;
        int dmg;
    };
    // The steps accumulate, each result is cut to a whole number, and the doubling for the owned
    // armor comes last. That order shows in the passive of type 1: 1451 × 1.3 = 1886, × 1.1 =
    // 2074, × 2 = 4148. Doubling before the passive would give 3772 × 1.1 = 4149.
    const Step steps[] = {
        {"relic 0 level 2, 25% a level",
         [&] {
             master_->relicUpnum[0] = 25;
             dm_->setRelicLv(0, 2);
         },
         1110},
        {"skill 3 at level 2: +20%",
         [&] {
             dm_->setSkillLv(skill::kWarCry, 2);
             dm_->useSkill(skill::kWarCry);
         },
         1332},
        {"equipped armor 1 of type 0 at level 4: +9%",
         [&] {
             // The armor belongs to mercenary 5, yet its type 0 bonus raises the damage of
             // mercenary 2.
             master_->armorTypes[{5, 1}] = 0;
             dm_->setMercenaryArmorLv(5, 1, 4);
             dm_->setMercenaryEquipArmorNo(5, 1);
         },
         2902},  // 1332 + 119 = 1451, then the owned armor doubles it
        {"armor skill 1 twice: +30%",
         [&] {
             dm_->useArmorSkill(armorskill::kMercenaryDamage),
                 dm_->useArmorSkill(armorskill::kMercenaryDamage);
         },
         3772},
        {"passive of type 1 elsewhere: +10%",
         [&] {
             master_->passives[{0, 0}] = {1, 10};
             dm_->setMercenaryLv(0, 10);
             dm_->lvUpPassiveSkill(0);
         },
         4148},
        {"own passive of type 0: +20%",
         [&] {
             // Type 0 strengthens the mercenary that has it, so it is set on number 2 itself: 2074
             // × 1.2 = 2488, doubled 4976.
             master_->passives[{2, 0}] = {0, 20};
             dm_->lvUpPassiveSkill(2);
         },
         4976},
    };
    // The steps run in the loop below, so this level is in place when the last one opens the first
    // passive of mercenary 2, which needs level 10.
    dm_->setMercenaryLv(2, 10);
    EXPECT_EQ(dm_->getMercenaryDmg(2, 10), 740);
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(dm_->getMercenaryDmg(2, 10), s.dmg) << s.what;
    }
}

TEST_F(RulesTest, TotalMercenaryDpsRaisesTheStoredMaximum) {
    EXPECT_EQ(dm_->getTotalMercenaryDps(), 0);
    dm_->setMercenaryLv(0, 100);
    dm_->setMercenaryLv(3, 10);
    const BigInt total = dm_->getMercenaryDps(0, 100) + dm_->getMercenaryDps(3, 10);
    EXPECT_EQ(dm_->getTotalMercenaryDps(), total);
    // Read after `getTotalMercenaryDps`, since that call is what raises the stored maximum.
    EXPECT_EQ(dm_->getMaxTotalMercenaryDps(), total);
    // Taking a mercenary away lowers the current total, but the maximum must not follow it down.
    dm_->setMercenaryLv(3, 0);
    EXPECT_LT(dm_->getTotalMercenaryDps(), total);
    EXPECT_EQ(dm_->getMaxTotalMercenaryDps(), total);
}

// --- Level costs and "Max" -----------------------------------------------------------------

TEST_F(RulesTest, PlayerLevelCosts) {
    // A level costs 5 × 1.03^(lv − 1) rounded up, plus lv − 1. Level 2 is 5.15, so 6, plus 1 = 7.
    const std::pair<int, int> single[] = {{1, 5}, {2, 7}, {3, 8}, {4, 9}, {5, 10}};
    for (auto [lv, cost] : single)
        EXPECT_EQ(dm_->getPlayerLvUpCost(1, lv), cost) << lv;
    // The count comes first, then the starting level: 5 + 7 + 8 + 9 + 10 = 39.
    EXPECT_EQ(dm_->getPlayerLvUpCost(5, 1), 39);
    // 0 means the current level, also after the level changed.
    dm_->setPlayerLv(3);
    EXPECT_EQ(dm_->getPlayerLvUpCost(1, 0), 8);
    dm_->setPlayerLv(4);
    EXPECT_EQ(dm_->getPlayerLvUpCost(1, 0), 9);
}

TEST_F(RulesTest, PlayerLevelCostPastTheDoubleRangeKeepsGrowing) {
    // 5 × 1.03^(lv − 1) leaves the double range near level 24000.
    const BigInt before = dm_->getPlayerLvUpCost(1, 24000);
    const BigInt after = dm_->getPlayerLvUpCost(1, 24100);
    // 2^1000 is about 10^301, close to the largest double, so the starting price is already near
    // the limit.
    EXPECT_GT(before, BigInt(1) << 1000);
    // The bounds lie on both sides of the expected growth, so a price that stops at some maximum
    // fails, and so does one that jumps.
    EXPECT_GT(after, before * 18);  // 1.03^100 ≈ 19.2
    EXPECT_LT(after, before * 20);
}

TEST_F(RulesTest, MercenaryLevelCosts) {
    // At level 0 the first level is the hire itself, for the initial cost of 50. Later levels cost
    // 50 × 1.07^level rounded up.
    EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 1), 50);
    EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 10), 696);
    EXPECT_EQ(dm_->getMercenaryLvUpCost(12, 1), big("2100000000000000000000000000"));
    dm_->setMercenaryLv(0, 1);  // empties the cost cache
    // 50 × 1.07 = 53.5, rounded up to 54.
    EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 1), 54);
    // Levels 1 to 9 are the ten levels from 0 without the hire, so the sum is smaller by exactly
    // 50.
    EXPECT_EQ(dm_->getMercenaryLvUpCost(0, 9), 696 - 50);
}

TEST_F(RulesTest, PlayerMaxUpLevels) {
    dm_->setPlayerLv(3);
    struct Case {
        const char* what;
        BigInt coins;
        int max;
    };
    // The prices are asked for at level 3, the level set above, and give the exact coin limits for
    // the table. 1000 is also the most levels one purchase may cover, as the last case shows with
    // twice the coins.
    const BigInt c1000 = dm_->getPlayerLvUpCost(1000, 3);
    const Case cases[] = {
        {"one coin short of a level", 7, 0},
        {"exactly one level", 8, 1},
        {"exactly five levels", dm_->getPlayerLvUpCost(5, 3), 5},
        {"one short of five", dm_->getPlayerLvUpCost(5, 3) - 1, 4},
        {"exactly 1000 levels", c1000, 1000},
        {"one short of 1000", c1000 - 1, 999},
        {"more than 1000 levels", c1000 * 2, 1000},
    };
    for (const Case& c : cases) {
        // Taking away all coins and adding the wanted number sets an exact balance, whatever the
        // case before left.
        dm_->subCoin(dm_->getCoin());
        dm_->addCoin(c.coins);
        EXPECT_EQ(dm_->getPlayerMaxUpLv(), c.max) << c.what;
    }
}

TEST_F(RulesTest, MercenaryMaxUpLevels) {
    struct Case {
        const char* what;
        int lv;
        BigInt coins;
        int max;
    };
    // 2^400 is about 10^120, far above the cost of any levels up to 2000, so in the cases that use
    // it the level limit decides and not the coins.
    const BigInt plenty = BigInt(1) << 400;
    // An upgrade may reach a multiple of 1000 but not cross it: 995 allows 5, and 1001 allows 999.
    // At a multiple itself, 0 included, the count is 0.
    const Case cases[] = {
        {"unhired, whatever the coins", 0, plenty, 0},
        {"level 1, coins for one level", 1, 54, 1},
        {"level 1, one coin short", 1, 53, 0},
        {"stops before crossing level 1000", 995, plenty, 5},
        {"at level 1000 the evolution is bought alone", 1000, plenty, 0},
        {"and likewise at 2000", 2000, plenty, 0},
        {"1000 levels affordable stop at the next evolution", 1, plenty, 999},
        {"from 1001 up to 2000", 1001, plenty, 999},
    };
    for (const Case& c : cases) {
        dm_->setMercenaryLv(0, c.lv);
        dm_->subCoin(dm_->getCoin());
        dm_->addCoin(c.coins);
        EXPECT_EQ(dm_->getMercenaryMaxUpLv(0), c.max) << c.what;
    }
}

TEST_F(RulesTest, MercenaryMaxUpFollowsTheCoins) {
    dm_->setMercenaryLv(0, 1);
    const BigInt three = dm_->getMercenaryLvUpCost(0, 3);
    // The exact counts below rest on the test starting without coins.
    dm_->addCoin(three);
    EXPECT_EQ(dm_->getMercenaryMaxUpLv(0), 3);
    // Adding coins does not empty the cache, so a remembered answer of 3 has to be extended when
    // more coins are there.
    dm_->addCoin(dm_->getMercenaryLvUpCost(0, 10) - three);  // now ten levels' worth
    EXPECT_EQ(dm_->getMercenaryMaxUpLv(0), 10);
    dm_->subCoin(1);  // a payment empties the caches
    // One coin short of ten levels leaves nine.
    EXPECT_EQ(dm_->getMercenaryMaxUpLv(0), 9);
}

// --- Skill and passive costs, passive slots, relic prices ----------------------------------

TEST_F(RulesTest, SkillLevelCosts) {
    // The price is a base per skill times 1000 for every level held. At level 0 skill 0 costs its
    // base of 150, and skill 5 costs 150000. Index 6 has no price and gives 0.
    EXPECT_EQ(dm_->getSkillLvUpCost(0), 150);
    EXPECT_EQ(dm_->getSkillLvUpCost(5), 150000);
    EXPECT_EQ(dm_->getSkillLvUpCost(6), 0);
    dm_->setSkillLv(skill::kWarCry, 2);
    // 1500 × 1000² for level 2. The product is 1.5 × 10^9, which still fits into an int.
    EXPECT_EQ(dm_->getSkillLvUpCost(3), 1500 * 1000 * 1000);
    dm_->setSkillLv(skill::kShadow, 7);
    EXPECT_EQ(dm_->getSkillLvUpCost(1), big("150000000000000000000000"));
    dm_->setSkillLv(skill::kShadow, 8);  // 1000^8 as a double is not 10^24
    // The power is computed as a double and the base multiplied in afterwards as a `BigInt`, so
    // the rounding of 1000^8 is part of the expected price.
    EXPECT_EQ(dm_->getSkillLvUpCost(1), big("999999999999999983222784") * 150);
}

TEST_F(RulesTest, PassiveSkillCostsAndUnlockLevels) {
    const int unlock[8] = {10, 25, 50, 100, 200, 500, 800, 10000000};
    // Level 900 is past the seventh unlock level, 800, and far below the eighth, so seven passives
    // can be opened one after another.
    dm_->setMercenaryLv(0, 900);
    EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), 515);
    for (int n = 0; n < 8; ++n) {
        // With n passives open, the next unlock level is entry n of the table. The static lookup
        // must agree with it.
        EXPECT_EQ(dm_->getNextFriendUpgradeLv(0), unlock[n]) << n;
        EXPECT_EQ(DataManager::getPassiveSkillUnlockLv(n), unlock[n]);
        if (n == 1) {
            EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), 2796);
        }
        if (n == 6) {
            EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), big("165518449239490186086187008"));
        }
        // Seven calls open everything there is. The last round, n = 7, just reads the values.
        if (n < 7) dm_->lvUpPassiveSkill(0);
    }
    EXPECT_EQ(dm_->getMercenaryPassiveSkillCost(0), 0);  // nothing left to open
}

TEST_F(RulesTest, PassiveSkillSlotsShown) {
    // One slot is shown from the start and one more for each unlock level reached, at most 7.
    // Level 199 has passed 10, 25, 50 and 100, so 5 are shown, and level 800 adds none.
    const std::pair<int, int> cases[] = {{0, 1},   {9, 1},   {10, 2},  {24, 2},  {25, 3},  {199, 5},
                                         {200, 6}, {499, 6}, {500, 7}, {800, 7}, {9999, 7}};
    for (auto [lv, shown] : cases) {
        // No passive of mercenary 7 has been opened, so the number shown follows from the level
        // alone.
        dm_->setMercenaryLv(7, lv);
        EXPECT_EQ(dm_->getShowMercenaryPassiveSkillNo(7), shown) << lv;
    }
}

TEST_F(RulesTest, RelicPricesByRelicsOwned) {
    const int prices[24] = {1,   3,   4,   5,   7,   10,  14,   20,   29,   42,   60,   87,
                            126, 182, 263, 381, 552, 800, 1160, 1682, 2438, 3535, 5125, 7431};
    for (int n = 0; n <= 23; ++n) {
        // Owns relics 0 to n − 1 at level 1 and clears the others, so n is the number owned. The
        // price depends on that count.
        for (int r = 0; r < 23; ++r)
            dm_->setRelicLv(r, r < n ? 1 : 0);
        EXPECT_EQ(dm_->getRelicPrice(), prices[n]) << n;
    }
}

// --- Critical hits and bonuses -------------------------------------------------------------

TEST_F(RulesTest, CriticalChance) {
    struct Step {
        const char* what;
        std::function<void()> apply;
        int per;
    };
    // These bonuses are plain points added to the basic 2. Skill 2 gives 13 at level 1 and 21 at
    // level 5, two armor skills give 10, relic 20 gives 4 and the passive 3: 2 + 21 + 10 + 4 + 3 =
    // 40. When the skill ends, its 21 go and 19 stay.
    const Step steps[] = {
        {"skill 2 active at level 0 counts as level 1", [&] { dm_->useSkill(skill::kHawkEye); },
         15},
        {"skill 2 at level 5", [&] { dm_->setSkillLv(skill::kHawkEye, 5); }, 23},
        {"armor skill 2 twice",
         [&] {
             dm_->useArmorSkill(armorskill::kCritical), dm_->useArmorSkill(armorskill::kCritical);
         },
         33},
        {"relic 20 level 4", [&] { dm_->setRelicLv(20, 4); }, 37},
        {"passive of type 4",
         [&] {
             master_->passives[{9, 0}] = {4, 3};
             dm_->setMercenaryLv(9, 10);
             dm_->lvUpPassiveSkill(9);
         },
         40},
        {"the skill ends", [&] { dm_->setSkillTime(2, 0); }, 19},
    };
    EXPECT_EQ(dm_->getCriticalPer(), 2);
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(dm_->getCriticalPer(), s.per) << s.what;
    }
}

TEST_F(RulesTest, CriticalDamage) {
    EXPECT_EQ(dm_->getCriticalDmgPer(), 100);
    for (int i = 0; i < 4; ++i)
        dm_->useArmorSkill(armorskill::kCriticalDamage);  // the count stops at 3
    // Four uses count as three, at 30 each: 100 + 90.
    EXPECT_EQ(dm_->getCriticalDmgPer(), 190);
    master_->avatars[{1, 0}].num = 20;
    master_->avatars[{1, 7}].num = 30;
    // Number first, then kind. Avatar 0 of the kind counts without such a call, so the two
    // together add 20 + 30.
    dm_->setAvatar(7, 1, true);
    EXPECT_EQ(dm_->getCriticalDmgPer(), 240);
    master_->passives[{3, 0}] = {5, 12};
    dm_->setMercenaryLv(3, 10);
    dm_->lvUpPassiveSkill(3);
    EXPECT_EQ(dm_->getCriticalDmgPer(), 252);
    dm_->setArmorSkillTime(armorskill::kCriticalDamage, 0);
    // Setting the time to 0 ends the armor skill and removes its whole 90. The avatars and the
    // passive stay: 100 + 50 + 12.
    EXPECT_EQ(dm_->getCriticalDmgPer(), 162);
}

TEST_F(RulesTest, AvatarBonusesCountOwnedAvatarsOfTheirKind) {
    for (int kind = 0; kind < 3; ++kind) {
        // A different number per kind, 5, 6 and 7, so a mix-up of the three getters would show.
        master_->avatars[{kind, 0}].num = 5 + kind;
        master_->avatars[{kind, 2}].num = 100;  // not owned yet
    }
    EXPECT_EQ(dm_->getAvatarUpTDmg(), 5);
    EXPECT_EQ(dm_->getAvatarUpCriticalDmg(), 6);
    EXPECT_EQ(dm_->getAvatarUpCoin(), 7);
    // Avatar 2 of kind 1 is now owned, so its 100 joins the 6. The other kinds keep their values.
    dm_->setAvatar(2, 1, true);
    EXPECT_EQ(dm_->getAvatarUpTDmg(), 5);
    EXPECT_EQ(dm_->getAvatarUpCriticalDmg(), 106);
    EXPECT_EQ(dm_->getAvatarUpCoin(), 7);
}

TEST_F(RulesTest, SpecialAvatarBonusSumsTheEquippedAvatarsByType) {
    master_->avatars[{0, 2}] = {0, 3, 10};
    master_->avatars[{1, 4}] = {0, 3, 5};
    master_->avatars[{2, 1}] = {0, 6, 7};
    master_->avatars[{2, 5}] = {0, 1, 50};  // owned but not equipped
    dm_->setAvatar(5, 2, true);
    dm_->setEquipAvatar(2, 0);
    dm_->setEquipAvatar(4, 1);
    // Kind 2 wears avatar 1, so the owned avatar 5 with its 50 of type 1 must not count.
    dm_->setEquipAvatar(1, 2);
    // Equal types add up across kinds: 10 from kind 0 and 5 from kind 1.
    EXPECT_EQ(dm_->getSpAvatarUpPercent(3), 15);
    EXPECT_EQ(dm_->getSpAvatarUpPercent(6), 7);
    EXPECT_EQ(dm_->getSpAvatarUpPercent(1), 0);
    EXPECT_EQ(dm_->getSpAvatarUpPercent(0), 0);
}

TEST_F(RulesTest, ArmorBonuses) {
    // The key is {mercenary, armor number} and the value the armor's type.
    master_->armorTypes[{0, 2}] = 0;
    master_->armorTypes[{1, 0}] = 1;
    master_->armorTypes[{2, 0}] = 0;
    EXPECT_EQ(dm_->getArmor0UpPercent(), 0);  // every armor 0 at level 1
    EXPECT_EQ(dm_->getOpenMercenaryArmorNum(), 0);

    dm_->setMercenaryArmorLv(0, 2, 4);
    dm_->setMercenaryEquipArmorNo(0, 2);
    dm_->setMercenaryArmorLv(1, 0, 5);  // type 1: no armor-0 bonus
    dm_->setMercenaryArmorLv(2, 0, 3);
    // An armor of type 0 gives 3 % for each level above the first: level 4 gives 9, level 3 gives
    // 6. Mercenary 2 was never told to equip armor 0, so that is the one worn by default.
    EXPECT_EQ(dm_->getArmor0UpPercent(), 9 + 6);
    // Raising armor 0 of mercenaries 1 and 2 does not count as opening one. Armor 2 of mercenary 0
    // is the single open armor.
    EXPECT_EQ(dm_->getOpenMercenaryArmorNum(), 1);
    EXPECT_EQ(dm_->getOpenMercenaryArmorBonus(), 100);

    dm_->setMercenaryEquipArmorNo(0, 0);
    dm_->newRareMercenaryArmor(3);
    // Mercenary 0 is back to armor 0 at level 1, which adds nothing, so the 6 of mercenary 2
    // remain.
    EXPECT_EQ(dm_->getArmor0UpPercent(), 6);
    // Armor 2 of mercenary 0 still counts although it is no longer worn. With the new one that
    // makes two, at 100 each.
    EXPECT_EQ(dm_->getOpenMercenaryArmorBonus(), 200);
}

TEST_F(RulesTest, PassiveBonusTotalsSkipOwnTypeAndUnopenedSlots) {
    master_->passives[{0, 0}] = {2, 10};
    master_->passives[{0, 1}] = {0, 99};  // type 0 is the mercenary's own damage
    master_->passives[{0, 2}] = {2, 5};   // not opened
    master_->passives[{4, 0}] = {2, 7};
    // Level 100 is past the third unlock level, 50, so slot 2 stays out of the total because it
    // was not opened, not because the level is too low.
    dm_->setMercenaryLv(0, 100);
    dm_->setMercenaryLv(4, 100);
    // Slots open in order, so two calls open slots 0 and 1.
    dm_->lvUpPassiveSkill(0);
    dm_->lvUpPassiveSkill(0);
    EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(passive::kTapDamage), 10);
    // The total was read just before, so the 17 below also shows that opening a passive discards
    // the remembered 10.
    dm_->lvUpPassiveSkill(4);  // resets the totals
    EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(passive::kTapDamage), 17);
    // Slot 1 of mercenary 0 is open with 99 of type 0, but own damage has no shared total.
    EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(passive::kOwnDamage), 0);
}

// --- Prestige payout parts and achievement goals -------------------------------------------

TEST_F(RulesTest, PrestigeBonuses) {
    // The bonus starts with 10 at area 59 and grows by 10 every ten areas: 159 is ten steps
    // further, so 110.
    const std::pair<int, int> areas[] = {{0, 0},   {58, 0},  {59, 10},  {68, 10},
                                         {69, 20}, {79, 30}, {159, 110}};
    for (auto [area, bonus] : areas)
        EXPECT_EQ(dm_->getPrestigeAreaBonus(area), bonus) << area;
    EXPECT_EQ(dm_->getPrestigeLevelBonus(), 0);
    // The bonus is the sum of all levels divided by 1000, rounded down: 1999 gives 1, and one more
    // hero level makes 2000 and gives 2.
    dm_->setMercenaryLv(0, 1998);  // plus hero level 1: 1999
    EXPECT_EQ(dm_->getPrestigeLevelBonus(), 1);
    dm_->setPlayerLv(2);
    EXPECT_EQ(dm_->getPrestigeLevelBonus(), 2);
}
