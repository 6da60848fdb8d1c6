// Lotteries, prestige, mercenary armor grants, achievements and the login bonus.

#include <map>
#include <set>

#include "RulesTestSupport.h"
#include "model/DataManager.h"

namespace {

// Pearson's statistic of observed counts against equal expected counts.
double chiSquare(const std::map<int, int>& counts, int draws) {
    // The number of cells is the number of keys, so an outcome that was never drawn must still be
    // present with a count of 0, or the caller must check the size first. With 20000 draws over 5
    // keys, 4000 are expected per key, and a count of 4100 adds 100 × 100 / 4000 = 2.5 to the sum.
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0;
    for (auto& [key, n] : counts)
        sum += (n - expected) * (n - expected) / expected;
    return sum;
}

}  // namespace

// --- Relic lottery -------------------------------------------------------------------------

TEST_F(RulesTest, FirstRelicDrawIsFromTheFirstSet) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // 23 relics less relic 1, which is left out of the count.
        ASSERT_EQ(dm_->getRelicGachaRestNum(), 22);
        const int r = dm_->getRelicGacha();
        EXPECT_EQ(dm_->getRelicLv(r), 1);
        seen.insert(r);
        // Back to level 0, so the next pass is a first draw again; otherwise the remaining count
        // asserted above would drop.
        dm_->setRelicLv(r, 0);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 19, 21}));
}

TEST_F(RulesTest, RelicDrawWithOneLeftAndRelic1NeverDrawn) {
    // Relics 1 and 7 are both at level 0, yet the count below is 1, because relic 1 is not a
    // candidate.
    for (int r = 0; r < 23; ++r)
        dm_->setRelicLv(r, r == 1 || r == 7 ? 0 : 3);
    EXPECT_EQ(dm_->getRelicGachaRestNum(), 1);
    EXPECT_EQ(dm_->getRelicGacha(), 7);
    EXPECT_EQ(dm_->getRelicLv(7), 1);
    EXPECT_EQ(dm_->getRelicGachaRestNum(), 0);  // relic 1 is still at level 0

    // Opened after the successful draw, so the single error expected below belongs to the draw
    // that had no candidate left and returned -1.
    testkit::LogCapture errors(eng::LogLevel::Error);
    EXPECT_EQ(dm_->getRelicGacha(), -1);
    EXPECT_EQ(dm_->getRelicLv(1), 0);
    EXPECT_EQ(errors.count(), 1u);
}

TEST_F(RulesTest, RelicDrawIsUniformOverTheCandidates) {
    const std::set<int> open = {1, 2, 5, 9, 14, 22};  // relic 1 stays out of every draw
    for (int r = 0; r < 23; ++r)
        dm_->setRelicLv(r, open.count(r) ? 0 : 1);
    // The zero entries keep an undrawn relic in the statistic, and the keys double as the list of
    // allowed results. Relic 1 is missing on purpose, so drawing it ends the test.
    std::map<int, int> counts = {{2, 0}, {5, 0}, {9, 0}, {14, 0}, {22, 0}};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int r = dm_->getRelicGacha();
        // Has to precede the increment, because operator[] would insert an unexpected relic as a
        // new key.
        ASSERT_TRUE(counts.count(r)) << r;
        ++counts[r];
        dm_->setRelicLv(r, 0);
    }
    // 4 degrees of freedom: 18.47 is exceeded by chance once in a thousand.
    EXPECT_LT(chiSquare(counts, draws), 18.47);
}

// --- Avatar lottery ------------------------------------------------------------------------

TEST_F(RulesTest, AvatarDrawIsUniformOverEveryKind) {
    // Pairs are (kind, index). The kinds hold 2, 2 and 1 open avatars, so a draw that picked a
    // kind first and an avatar second would give {2, 23} about 6667 of the 20000 draws instead of
    // 4000, far beyond the limit.
    const std::set<std::pair<int, int>> open = {{0, 3}, {0, 26}, {1, 1}, {1, 35}, {2, 23}};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 1; i < DataManager::kAvatarNum[kind]; ++i) {
            // setAvatar takes the index before the kind, the reverse of the pairs.
            dm_->setAvatar(i, kind, !open.count({kind, i}));
        }
    }
    ASSERT_EQ(dm_->getGachaRestNum(), 5);
    std::map<int, int> counts;
    const int draws = 20000;
    for (int n = 0; n < draws; ++n) {
        const auto [kind, i] = dm_->getAvatarGacha();
        ASSERT_TRUE(open.count({kind, i})) << kind << "/" << i;
        EXPECT_TRUE(dm_->hasAvatar(i, kind));
        // Indexes stay below 100, so the keys cannot collide: {1, 35} becomes 135.
        ++counts[kind * 100 + i];
        dm_->setAvatar(i, kind, false);
    }
    // The map was not filled beforehand, so a missing avatar would shrink the number of cells and
    // distort the statistic.
    ASSERT_EQ(counts.size(), 5u);
    EXPECT_LT(chiSquare(counts, draws), 18.47);
}

TEST_F(RulesTest, AvatarDrawsUntilEveryAvatarIsOwned) {
    EXPECT_EQ(dm_->getGachaRestNum(), 26 + 35 + 23);  // avatar 0 of each kind is owned
    std::set<std::pair<int, int>> drawn;
    // Ends only because a draw marks its avatar as owned and so lowers the remaining count.
    while (dm_->getGachaRestNum() > 0)
        drawn.insert(dm_->getAvatarGacha());
    // The set merges repeats, so 84 distinct pairs, none with index 0, mean that the whole pool
    // came up.
    EXPECT_EQ(drawn.size(), 84u);
    EXPECT_FALSE(drawn.count({0, 0}) || drawn.count({1, 0}) || drawn.count({2, 0}));
    testkit::LogCapture errors(eng::LogLevel::Error);
    EXPECT_EQ(dm_->getAvatarGacha(), std::make_pair(-1, -1));
    EXPECT_EQ(errors.count(), 1u);
}

// --- Prestige ------------------------------------------------------------------------------

TEST_F(RulesTest, PrestigePaysSeedsLevelAndAreaBonus) {
    dm_->setArea(70);
    dm_->setCrystalSeed(3);
    dm_->setMercenaryLv(0, 2499);  // total level 2500 with the hero
    dm_->setCrystal(4);
    dm_->prestige();
    // 4 crystals were held already; the prestige adds 3 from seeds and bonuses of 2 and 20. The
    // lifetime counter below shows 25, without the 4 that were set directly.
    EXPECT_EQ(dm_->getCrystal(), 4 + 3 + 2 + 20);
    EXPECT_EQ(dm_->getTotalCrystalGetNum(), 25);
}

TEST_F(RulesTest, VideoPayoutIsATenthPlusOne) {
    // The tenth is rounded down before the one is added: 9 seeds give 0 + 1, 10 give 1 + 1, 99
    // give 9 + 1.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {25, 3}, {99, 10}};
    for (auto [seeds, paid] : cases) {
        dm_->setCrystal(0);
        dm_->setCrystalSeed(seeds);
        dm_->KivADseedToCrystal();
        EXPECT_EQ(dm_->getCrystal(), paid) << seeds;
        EXPECT_EQ(dm_->getCrystalSeed(), seeds);  // the seeds stay for the prestige
    }
}

TEST_F(RulesTest, PrestigeResetsTheRunAndKeepsTheRest) {
    // A run in progress.
    dm_->addCoin(5000);
    dm_->setPlayerLv(120);
    dm_->setArea(61);
    dm_->setStage(7);
    dm_->setEscape(1);
    dm_->setSpBoss(2);
    dm_->setTapNum(300);
    dm_->setTotalTapNum(900);
    dm_->setAutoTapTime(12.5f);
    dm_->setSleepCoin(77);
    dm_->setMercenaryLv(4, 30);
    dm_->lvUpPassiveSkill(4);
    dm_->setSkillLv(2, 3);
    dm_->useSkill(2);
    dm_->setSkillHealTime(5);
    // Fetches a roster while the area is 61, so the read after the prestige can tell a kept roster
    // from a new one.
    dm_->getMobFileNames(true);
    // Lasting progress.
    dm_->setRelicLv(5, 2);
    dm_->setAvatar(4, 1, true);
    dm_->setEquipAvatar(4, 1);
    dm_->setDiamond(40);
    dm_->setCasinoTicket(6);
    dm_->setAchievementLv(3, 2);
    dm_->setMercenaryArmorLv(6, 2, 3);
    dm_->setUnitMercenary(2);
    dm_->setShowHelp(4);
    // Read after the setup, so level gains made there are part of the baseline and a difference
    // can only come from the prestige.
    const BigInt lvUps = dm_->getTotalLvUpNum();

    dm_->prestige();

    EXPECT_EQ(dm_->getCoin(), 0);
    // The coin maximum belongs to the run and is cleared, unlike the maximum of total coins, which
    // is checked further down and stays at 5000.
    EXPECT_EQ(dm_->getMaxCoin(), 0);
    EXPECT_EQ(dm_->getTapNum(), 0);
    EXPECT_EQ(dm_->getAutoTapTime(), 0.0f);
    EXPECT_EQ(dm_->getSleepCoin(), 0);
    EXPECT_EQ(dm_->getPlayerLv(), 1);
    EXPECT_EQ(dm_->getArea(), 0);
    EXPECT_EQ(dm_->getStage(), 0);
    EXPECT_EQ(dm_->getEscape(), 0);
    EXPECT_EQ(dm_->getSpBoss(), 0);
    EXPECT_EQ(dm_->getCrystalSeed(), 0);
    EXPECT_EQ(dm_->getPrestigeMovie(), 1);
    EXPECT_EQ(dm_->getTotalPrestigeNum(), 1);
    EXPECT_EQ(dm_->getCurrentMercenaryNum(), 0);
    EXPECT_EQ(dm_->getMercenaryPassiveSkillLv(4), 0);
    // Skill 2 was levelled and used in the setup, so it is the one that would expose a level or
    // timer left behind.
    for (int i = 0; i < DataManager::kSkillNum; ++i) {
        EXPECT_EQ(dm_->getSkillLv(i), 0);
        EXPECT_EQ(dm_->getSkillTime(i), 0.0f);
        EXPECT_TRUE(dm_->availableSkill(i)) << i;
    }
    // The armor announcement shows the armor just granted: armor 1 of mercenary 0.
    EXPECT_EQ(dm_->getPrestigeArmor(), 1);
    EXPECT_TRUE(dm_->hasMercenaryArmor(0, 1));
    // A new roster, for area 0.
    EXPECT_EQ(dm_->getMobFileNames(false)[9], "monster_b_000.png");

    EXPECT_EQ(dm_->getTotalLvUpNum(), lvUps);  // the hero level was set directly
    EXPECT_EQ(dm_->getTotalTapNum(), 900);
    EXPECT_EQ(dm_->getTotalCoin(), 5000);
    EXPECT_EQ(dm_->getMaxTotalCoin(), 5000);
    EXPECT_EQ(dm_->getMaxArea(), 61);
    EXPECT_EQ(dm_->getMaxPlayerLv(), 120);
    EXPECT_EQ(dm_->getRelicLv(5), 2);
    EXPECT_TRUE(dm_->hasAvatar(4, 1));
    EXPECT_EQ(dm_->getEquipAvatar(1), 4);
    EXPECT_EQ(dm_->getDiamond(), 40);
    EXPECT_EQ(dm_->getCasinoTicket(), 6);
    EXPECT_EQ(dm_->getAchievementLv(3), 2);
    EXPECT_EQ(dm_->getMercenaryArmorLv(6, 2), 3);
    EXPECT_EQ(dm_->getUnitMercenary(), 2);
    EXPECT_FALSE(dm_->isShowHelp(4));
}

TEST_F(RulesTest, PrestigeEmptiesTheCachesThatDependOnTheRun) {
    // Mercenary 4, slot 0 gets passive type 2 with 50 percent; other passives are 0 in the fake
    // data, so the sum for type 2 is exactly 50.
    master_->passives[{4, 0}] = {2, 50};
    dm_->setMercenaryLv(4, 30);
    dm_->lvUpPassiveSkill(4);
    // This read and the cost read below matter beyond their values: they give the caches something
    // to hold, without which stale entries could not show up after the prestige.
    ASSERT_EQ(dm_->getMercenaryPassiveSkillUpPercent(2), 50);
    const BigInt hireAt30 = dm_->getMercenaryLvUpCost(4, 1);
    dm_->prestige();
    EXPECT_EQ(dm_->getMercenaryPassiveSkillUpPercent(2), 0);
    EXPECT_EQ(dm_->getMercenaryLvUpCost(4, 1), 20000);
    // Confirms that the cost at level 30 differed, so the 20000 above cannot be a leftover.
    EXPECT_NE(hireAt30, 20000);
    // The prestige leaves no coins, so not even one level at 20000 is affordable.
    EXPECT_EQ(dm_->getMercenaryMaxUpLv(4), 0);
}

TEST_F(RulesTest, FiftiethPrestigeGrantsTheRareArmorOfMercenary11) {
    // Two prestiges from 48 test both sides of the limit, the 49th and the 50th. The first also
    // uses up the regular grant for mercenary 0, which is why the second one reaches mercenary 1.
    dm_->setTotalPrestigeNum(48);
    dm_->prestige();
    EXPECT_FALSE(dm_->hasMercenaryArmor(11, 4));
    dm_->prestige();
    EXPECT_TRUE(dm_->hasMercenaryArmor(11, 4));
    // The regular grant (armor 1 of mercenary 1) comes after it and is the one announced.
    EXPECT_EQ(dm_->getPrestigeArmor(), 1 * 5 + 1);
}

// --- Mercenary armor -----------------------------------------------------------------------

TEST_F(RulesTest, ArmorGrantsFollowTheFixedOrder) {
    dm_->setMercenaryArmorLv(2, 1, 1);  // already owned: skipped
    std::vector<int> granted;
    // 13 mercenaries with 3 regular armors make 39, less the one already owned: 38 grants. The
    // bound of 40 leaves room for the pass that finds nothing more and breaks.
    for (int n = 0; n < 40; ++n) {
        // Must be read before the grant, since it previews the armor that the call below hands
        // out.
        const std::string next = dm_->getNextOpenMercenaryArmorName();
        const int before = dm_->getPrestigeArmor();
        dm_->newMercenaryArmor();
        // An unchanged announcement means that nothing was granted, as successive grants have
        // different codes. The first pass is exempt because the starting value is not from a grant
        // here.
        if (dm_->getPrestigeArmor() == before && !granted.empty()) {
            EXPECT_EQ(next, "");
            break;
        }
        // The code is mercenary × 5 + armor: 16 means mercenary 3, armor 1, with the file name
        // "heroes_03_1.png".
        const int m = dm_->getPrestigeArmor() / 5;
        const int k = dm_->getPrestigeArmor() % 5;
        EXPECT_EQ(next, eng::formatString("heroes_%02d_%d.png", m, k));
        EXPECT_EQ(dm_->getMercenaryArmorLv(m, k), 1);
        granted.push_back(dm_->getPrestigeArmor());
    }
    ASSERT_EQ(granted.size(), 38u);
    EXPECT_EQ(granted[0], 0 * 5 + 1);
    EXPECT_EQ(granted[1], 1 * 5 + 1);
    EXPECT_EQ(granted[2], 3 * 5 + 1);  // mercenary 2 owned armor 1 already
    // Armor 1 goes round all mercenaries before armor 2 starts. The first round has 12 grants
    // because mercenary 2 is skipped, so it ends at index 11.
    EXPECT_EQ(granted[11], 12 * 5 + 1);
    EXPECT_EQ(granted[12], 0 * 5 + 2);
    EXPECT_EQ(granted[37], 12 * 5 + 3);
    EXPECT_FALSE(dm_->hasMercenaryArmor(0, 4));  // rare armors only come from milestones
    EXPECT_EQ(dm_->getNextOpenMercenaryArmorName(), "");
}

TEST_F(RulesTest, RareArmorIsGrantedOnce) {
    dm_->newRareMercenaryArmor(7);
    EXPECT_EQ(dm_->getPrestigeArmor(), 7 * 5 + 4);
    // Cleared so that a second announcement of the same armor would be noticed. The level must
    // also stay at 1 rather than rise to 2.
    dm_->setPrestigeArmor(0);
    dm_->newRareMercenaryArmor(7);
    EXPECT_EQ(dm_->getPrestigeArmor(), 0);
    EXPECT_EQ(dm_->getMercenaryArmorLv(7, 4), 1);
}

// --- Achievements --------------------------------------------------------------------------

TEST_F(RulesTest, AchievementValuesCountTheirSources) {
    // The counters get different values, so an achievement reading the wrong one fails. Mercenary
    // level 100 plus the hero makes a total of 101, below 106, so the total level maximum set here
    // stands.
    dm_->setZakoKillNum(101);
    dm_->setBossKillNum(102);
    dm_->addCoin(103);
    dm_->setTotalClearArea(104);
    dm_->setMaxTotalLevel(106);
    dm_->setMaxPlayerLv(107);
    dm_->setTotalCriticalNum(110);
    dm_->setTotalTapNum(112);
    dm_->setTapGoddessNum(113);
    dm_->setTotalPrestigeNum(115);
    dm_->setCasinoWinNum(116);
    dm_->setTotalCasinoTicketNum(117);
    dm_->setDailyLoginNum(118);
    dm_->setMercenaryLv(0, 100);  // 100 levels gained; DPS 5 × 100 × 10 / 22
    // The result is dropped here; achievement 4 expects the DPS rounded down, 5000 / 22 = 227.
    dm_->getTotalMercenaryDps();
    dm_->lvUpPassiveSkill(0);
    // Two separate raises of one level, matching the 2 expected for achievement 8.
    dm_->setSkillLv(1, 1);
    dm_->setSkillLv(1, 2);
    dm_->useSkill(3);
    dm_->setCrystalSeed(14);
    dm_->seedToCrystal();

    const int expected[19] = {101, 102, 103, 104, 227, 1,   106, 107, 2,  100,
                              110, 1,   112, 113, 14,  115, 116, 117, 118};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(dm_->getAchievementValue(i), expected[i]) << i;
}

TEST_F(RulesTest, AchievementGoalsRewardsAndPercent) {
    struct Case {
        int lv;
        const char* goal;
        int reward;
    };
    // Goals are strings because most exceed 64-bit integers. Level 5 is past the last step: it
    // repeats the goal of level 4 and pays 0.
    const Case goals2[] = {
        {0, "10000", 15},
        {1, "10000000000000", 25},
        {2, "100000000000000000000000000000", 50},
        {3, "10000000000000000000000000000000000000000000", 100},
        {4, "100000000000000000000000000000000000000000000000000000000000000000000", 200},
        {5, "100000000000000000000000000000000000000000000000000000000000000000000", 0}};
    for (const Case& c : goals2) {
        dm_->setAchievementLv(2, c.lv);
        EXPECT_EQ(dm_->getAchievementGoal(2), big(c.goal)) << c.lv;
        EXPECT_EQ(dm_->getAchievementReward(2), c.reward) << c.lv;
    }
    // The percentage is measured against the goal of the current level: 50 kills are 50 percent of
    // 100, then 5 percent of 1000 at level 1.
    dm_->setZakoKillNum(50);
    EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(0), 50.0);
    dm_->setAchievementLv(0, 1);
    EXPECT_DOUBLE_EQ(dm_->getAchivementPercent(0), 5.0);
}

TEST_F(RulesTest, AchievementRewardIgnoresCompletedAchievements) {
    EXPECT_FALSE(dm_->hasAchievementReward());
    // Far above the last goal of 200, so only the finished level 5 keeps the reward away.
    dm_->setDailyLoginNum(1000);
    dm_->setAchievementLv(18, 5);
    EXPECT_FALSE(dm_->hasAchievementReward());
    dm_->setAchievementLv(18, 4);  // goal 200
    EXPECT_TRUE(dm_->hasAchievementReward());
    // Finishes achievement 18 again, so the checks that follow depend on achievement 7 alone, one
    // below its goal and then exactly on it.
    dm_->setAchievementLv(18, 5);
    dm_->setMaxPlayerLv(9);
    EXPECT_FALSE(dm_->hasAchievementReward());
    dm_->setMaxPlayerLv(10);  // achievement 7 reaches its first goal
    EXPECT_TRUE(dm_->hasAchievementReward());
}

// --- Login bonus ---------------------------------------------------------------------------

TEST_F(RulesTest, LoginBonusStreakOfFifteenDays) {
    int diamonds = 0;
    for (int day = 0; day < 15; ++day) {
        ASSERT_TRUE(dm_->canReceiveLoginBonus()) << day;
        ASSERT_EQ(dm_->getLoginBonusDay(), day);
        // Read before the bonus is received, because receiving moves the day on.
        diamonds += DataManager::getLoginBonusDiamondNum(dm_->getLoginBonusDay());
        // Checked ahead of all 15 receipts, so the armor can only come from the last one.
        EXPECT_FALSE(dm_->hasMercenaryArmor(4, 4));
        dm_->receiveLoginBonus();
        EXPECT_FALSE(dm_->canReceiveLoginBonus());
        // After the fifteenth receipt this is 15; the return to 0 shows once the clock reaches the
        // next day.
        EXPECT_EQ(dm_->getLoginBonusDay(), day + 1);  // unchanged until tomorrow
        clock_->advance(86400);
    }
    EXPECT_EQ(diamonds, 630);
    EXPECT_EQ(DataManager::getLoginBonusDiamondNum(14), 200);
    EXPECT_TRUE(dm_->hasMercenaryArmor(4, 4));
    EXPECT_EQ(dm_->getDailyLoginNum(), 15);
    EXPECT_EQ(dm_->getLoginBonusDay(), 0);  // the sixteenth day starts again
}

TEST_F(RulesTest, LoginBonusMissedDayBreaksTheStreak) {
    for (int day = 0; day < 3; ++day) {
        dm_->receiveLoginBonus();
        clock_->advance(86400);
    }
    EXPECT_EQ(dm_->getLoginBonusDay(), 3);
    // Two days now lie between the last receipt and the present, where one would continue the
    // streak.
    clock_->advance(86400);  // a day without a login
    EXPECT_EQ(dm_->getLoginBonusDay(), 0);
}

TEST_F(RulesTest, LoginBonusDaysChangeAtUtcMidnight) {
    // The clock stands at 22:13 UTC. Counted in local days, the receipt at 07:13 and the last
    // check at 09:13 would share a day and the second bonus would be refused.
    clock_->setUtcOffset(9 * 3600);  // 07:13 local on the next day already
    dm_->receiveLoginBonus();
    clock_->advance(3600);  // 23:13 UTC
    EXPECT_FALSE(dm_->canReceiveLoginBonus());
    clock_->advance(3600);  // 00:13 UTC
    EXPECT_TRUE(dm_->canReceiveLoginBonus());
    EXPECT_EQ(dm_->getLoginBonusDay(), 1);
}
