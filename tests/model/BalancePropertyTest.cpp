// Hit points, coins, level costs and "Max" counts over thousands of areas and levels, asked
// in a shuffled order (so cached and fresh answers mix), against plain computations.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "RulesTestSupport.h"
#include "model/DataManager.h"

namespace {

// Σ base(k mod 5) × 2^(k div 5), one term at a time.
BigInt plainHp(int area, bool boss) {
    const int zako[5] = {10, 25, 30, 40, 60};
    const int bossBase[5] = {100, 50, 50, 100, 150};
    BigInt sum = 0;
    for (int k = 0; k <= area; ++k)
        sum += BigInt(boss ? bossBase[k % 5] : zako[k % 5]) << (k / 5);
    return sum;
}

// (a + 1) × 3^n / 2^n × 10^(a div 100) with n = a div 5, as an exact fraction.
void exactCoin(int area, BigInt& num, BigInt& den) {
    const unsigned n = static_cast<unsigned>(area / 5);
    num = BigInt(area + 1) * Utils::pow(3, n) * Utils::pow(10, static_cast<unsigned>(area / 100));
    den = BigInt(1) << n;
}

BigInt heroLevel(int lv) {
    const double v = 5.0 * std::pow(static_cast<double>(1.03f), lv - 1);
    return BigInt(std::ceil(v)) + (lv - 1);
}

BigInt mercenaryLevel(int m, int p) {
    if (p == 0) return DataManager::MERCENARY_INIT_COST[m];
    const double hire = DataManager::MERCENARY_INIT_COST[m].convert_to<double>();
    return BigInt(std::ceil(hire * std::pow(static_cast<double>(1.07f), p)));
}

std::vector<int> shuffled(int n, uint32_t seed) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    std::shuffle(v.begin(), v.end(), std::mt19937(seed));
    return v;
}

}  // namespace

TEST_F(RulesTest, PropertyHitPointsOverThreeThousandAreas) {
    dm_->applyBuiltInHpCheckpoints();
    std::vector<BigInt> zako(3000), boss(3000);
    BigInt z = 0, b = 0;
    for (int a = 0; a < 3000; ++a) {
        zako[a] = z = z + (BigInt(std::array{10, 25, 30, 40, 60}[a % 5]) << (a / 5));
        boss[a] = b = b + (BigInt(std::array{100, 50, 50, 100, 150}[a % 5]) << (a / 5));
    }
    ASSERT_EQ(zako[2999], plainHp(2999, false));
    for (int a : shuffled(3000, 7)) {
        ASSERT_EQ(dm_->getEnemyHp(a, false), zako[a]) << a;
        ASSERT_EQ(dm_->getEnemyHp(a, true), boss[a]) << a;
    }
    dm_->prestige();
    for (int a : shuffled(3000, 8))
        ASSERT_EQ(dm_->getEnemyHp(a, a % 2 == 0), a % 2 ? zako[a] : boss[a]);
}

TEST_F(RulesTest, PropertyCoinsOverThreeThousandAreas) {
    BigInt previous = 0;
    for (int a = 0; a < 3000; ++a) {
        dm_->setArea(a);
        const BigInt coin = dm_->getEnemyCoin();
        BigInt num, den;
        exactCoin(a, num, den);
        if (a < 140) {
            ASSERT_EQ(coin, num / den) << a;  // the double product is exact here
        } else {
            // Within a few units in the last place of a double (and 1 for the truncation).
            const BigInt exact = num / den;
            const BigInt diff = coin > exact ? coin - exact : exact - coin;
            ASSERT_LE((diff - 1) * (BigInt(1) << 50), exact) << a;
        }
        ASSERT_GE(coin, previous) << a;
        previous = coin;
    }
}

TEST_F(RulesTest, PropertyHeroLevelCosts) {
    std::vector<BigInt> prefix(3200);  // prefix[k] = cost of levels 1 .. k
    for (int lv = 1; lv < 3200; ++lv)
        prefix[lv] = prefix[lv - 1] + heroLevel(lv);
    for (int i : shuffled(3000, 11)) {
        const int from = i + 1;
        for (int n : {1, 10, 100}) {
            ASSERT_EQ(dm_->getPlayerLvUpCost(n, from), prefix[from + n - 1] - prefix[from - 1])
                << n << " from " << from;
        }
    }
}

TEST_F(RulesTest, PropertyMercenaryLevelCosts) {
    std::mt19937 gen(12);
    for (int round = 0; round < 1500; ++round) {
        const int m = static_cast<int>(gen() % 13);
        const int lv = static_cast<int>(gen() % 3000);
        const int n = std::array{1, 10, 100}[gen() % 3];
        dm_->setMercenaryLv(m, lv);
        BigInt sum = 0;
        for (int p = lv; p < lv + n; ++p)
            sum += mercenaryLevel(m, p);
        ASSERT_EQ(dm_->getMercenaryLvUpCost(m, n), sum) << m << " at " << lv << " x" << n;
        ASSERT_EQ(dm_->getMercenaryLvUpCost(m, n), sum);  // and from the cache
    }
}

TEST_F(RulesTest, PropertyMaxCounts) {
    std::mt19937 gen(13);
    for (int round = 0; round < 300; ++round) {
        // Hero: the most levels whose cost the coins cover, at most 1000.
        const int hero = 1 + static_cast<int>(gen() % 3000);
        dm_->setPlayerLv(hero);
        const int heroWanted = static_cast<int>(gen() % 1200);
        BigInt coins = 0;
        for (int k = 0; k < heroWanted; ++k)
            coins += heroLevel(hero + k);
        coins += gen() % 2 ? 0 : heroLevel(hero + heroWanted) - 1;
        dm_->subCoin(dm_->getCoin());
        dm_->addCoin(coins);
        ASSERT_EQ(dm_->getPlayerMaxUpLv(), std::min(heroWanted, 1000)) << hero << " " << heroWanted;

        // Mercenary: the same, never past the next multiple of 1000.
        const int m = static_cast<int>(gen() % 13);
        const int lv = static_cast<int>(gen() % 3000);
        dm_->setMercenaryLv(m, lv);
        const int wanted = static_cast<int>(gen() % 1200);
        coins = 0;
        for (int k = 0; k < wanted; ++k)
            coins += mercenaryLevel(m, lv + k);
        dm_->subCoin(dm_->getCoin());
        dm_->addCoin(coins);
        const int toEvolution = (1000 - lv % 1000) % 1000;
        ASSERT_EQ(dm_->getMercenaryMaxUpLv(m), std::min(wanted, toEvolution)) << m << " at " << lv;

        // More coins arrive (a pickup does not empty the cache): asked again.
        const int more = wanted + static_cast<int>(gen() % 50);
        for (int k = wanted; k < more; ++k)
            coins += mercenaryLevel(m, lv + k);
        dm_->addCoin(coins - dm_->getCoin());
        ASSERT_EQ(dm_->getMercenaryMaxUpLv(m), std::min(more, toEvolution)) << m << " at " << lv;
    }
}
