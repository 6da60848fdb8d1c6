/*
 * Plays the game on a DataManager in simulated seconds, one monster at a time, with a policy
 * spending the coins. run alternates offline gaps with playMonster, whose fight ends in kill or
 * lose; those move the stage, start boss challenges and may prestige. Outside offline gaps, time
 * moves through advanceTo, which counts taps, credits landed coins and lets the policy buy.
 * Purchases only mark the cached damage rates dirty, so code using them calls refreshRates first.
 * Deadlines, coin landings and entrances are absolute times on t_.
 */
#include "tools/sim/Simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"
#include "model/Purchases.h"
#include "tools/sim/Policy.h"

namespace sim {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr int kBossStage = DataManager::kStageNum - 1;
// The stage before the boss, where lose() holds the run until challenge() sends it back.
constexpr int kEscapeStage = kBossStage - 1;
constexpr const char* kGoldMonster = "monster_g_00.png";
// Fights expected to take fewer hits than this are played hit by hit.
constexpr double kDiscreteHits = 200;

}  // namespace

// --- Big amounts as doubles ------------------------------------------------------------------

double log2Of(const BigInt& x) {
    if (x <= 0) return -kNever;
    // Keeps the top 61 bits, so the conversion stays within a double's range however large x is,
    // and adds the dropped bits back as an exponent: 2^100 is shifted by 40, and 60 + 40 = 100.
    const auto top = static_cast<unsigned>(boost::multiprecision::msb(x));
    const unsigned shift = top > 60 ? top - 60 : 0;
    const BigInt head = x >> shift;
    return std::log2(head.convert_to<double>()) + shift;
}

// The divisor is tested first, so zero over zero is also infinite: without damage a fight never
// ends. Subtracting logarithms avoids converting either huge amount to a double.
double ratio(const BigInt& a, const BigInt& b) {
    if (b <= 0) return kNever;
    if (a <= 0) return 0;
    return std::exp2(log2Of(a) - log2Of(b));
}

// Multiplies by a double in integer arithmetic, keeping all 53 bits of f and rounding down. For f
// = 2.5, m is 0.625, e is 2 and the shift is 51, so x = 3 gives 7. The shift turns negative once f
// reaches 2^53.
BigInt scale(const BigInt& x, double f) {
    if (f <= 0 || x == 0) return 0;
    int e = 0;
    const double m = std::frexp(f, &e);  // f = m × 2^e, 0.5 <= m < 1
    const auto mantissa = static_cast<int64_t>(std::ldexp(m, 53));
    BigInt r = x * mantissa;
    const int shift = 53 - e;
    return shift >= 0 ? BigInt(r >> shift) : BigInt(r << -shift);
}

// --- Set-up ----------------------------------------------------------------------------------

Simulator::Simulator(DataManager& data, std::shared_ptr<eng::ManualClock> clock, Options options,
                     std::unique_ptr<Policy> policy)
    : data_(data), clock_(std::move(clock)), options_(options), policy_(std::move(policy)) {
    // Simulated seconds are added to this starting time whenever the clock is set.
    clockStart_ = clock_->now();
    end_ = options_.seconds;
    data_.setUnitPlayer(options_.heroStep);
    data_.setUnitMercenary(options_.mercenaryStep);
    heroReadyAt_ = kHeroEntranceSeconds;
    mercenariesReadyAt_ = kMercenaryEntranceSeconds;
    // Infinity disables offline gaps unless both their interval and length are positive.
    nextOffline_ =
        options_.offlineEvery > 0 && options_.offlineSeconds > 0 ? options_.offlineEvery : kNever;
    // A positive start area overrides the loaded progress and draws a new roster; otherwise the
    // run continues from the area, stage and escape state in the data.
    if (options_.startArea > 0) {
        data_.setArea(options_.startArea);
        data_.setStage(0);
        data_.setEscape(0);
    }
    newRoster(options_.startArea > 0);
    // Data already in escape mode resumes against the escape monster, with no walk before it.
    if (data_.getEscape() == 1) {
        escapeName_ = data_.getPreChallengeMobFileNames()[kEscapeStage];
        walkIn_ = false;
    }
    if (data_.getStage() == kBossStage) bossDeadline_ = data_.getBossTime();
    totals_.maxArea = data_.getArea();
}

Simulator::~Simulator() = default;

void Simulator::newRoster(bool renew) {
    roster_ = data_.getMobFileNames(renew);
}

void Simulator::syncClock() {
    clock_->set(clockStart_ + static_cast<int64_t>(t_));
}

// --- The run ---------------------------------------------------------------------------------

void Simulator::run(const std::function<void(const Sample&)>& onSample,
                    const std::function<void(double)>& onProgress) {
    onSample_ = onSample;
    // The first sample shows the state before anything is played.
    emit();
    nextSample_ = options_.sampleSeconds;
    double nextProgress = 60;
    while (t_ < end_) {
        maybeOffline();
        // The offline gap may have used up the rest of the run.
        if (t_ >= end_) break;
        playMonster();
        if (t_ >= nextSample_) {
            emit();
            // Samples are taken between monsters, so a long fight yields one sample, not a
            // backlog: with an interval of 60 and a fight ending at 190, the next is due at 240.
            // The interval must be positive for this loop to end.
            while (nextSample_ <= t_)
                nextSample_ += options_.sampleSeconds;
        }
        if (onProgress && t_ >= nextProgress) {
            onProgress(t_);
            nextProgress = t_ + 60;
        }
    }
    creditCoins(t_);
    emit();
}

void Simulator::emit() {
    // Whole pending taps are booked first, so the sample's tap count is current.
    flushTaps();
    if (onSample_) onSample_(sample());
}

Sample Simulator::sample() const {
    Sample s;
    s.seconds = t_;
    s.area = data_.getArea();
    s.stage = data_.getStage();
    s.coins = data_.getCoin();
    s.tapDamage = data_.getPlayerTdmg(0);
    s.dps = data_.getTotalMercenaryDps();
    s.heroLv = data_.getPlayerLv();
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        s.mercenaryLvs[static_cast<size_t>(m)] = data_.getMercenaryLv(m);
    s.crystals = data_.getCrystal();
    s.prestiges = totals_.prestiges;
    s.kills = totals_.kills;
    s.taps = totals_.taps;
    return s;
}

// --- One monster -----------------------------------------------------------------------------

void Simulator::playMonster() {
    if (walkIn_) advanceTo(t_ + data_.getMobSpeed());  // the hero walks: taps hit nothing
    // Skipping the walk holds for one monster; whoever wants it again must clear the flag again.
    walkIn_ = true;
    if (t_ >= end_) return;

    const int stage = data_.getStage();
    const bool escape = data_.getEscape() == 1;
    const bool boss = stage == kBossStage && !escape;
    BigInt hp = data_.getEnemyHp(data_.getArea(), boss);
    if (boss) hp = data_.getCutBossHp(hp);
    const std::string& name = escape ? escapeName_ : roster_[static_cast<size_t>(stage)];
    const bool gold = name == kGoldMonster;

    // False means either the boss's deadline or the end of the run; only the deadline counts as a
    // loss, hence the check of end_ below.
    if (fight(std::move(hp), boss, boss ? bossDeadline_ : kNever)) {
        kill(boss, gold);
    } else if (boss && t_ < end_) {
        lose();
    }
}

// Recomputes the cached damage figures after a purchase or prestige, and after an area change when
// keepPace ties them to the area's hit points.
void Simulator::refreshRates() {
    if (!ratesDirty_) return;
    ratesDirty_ = false;
    tapExpected_ = expectedTap(data_);
    tapExpectedBoss_ = data_.getMobDmg(tapExpected_, true, true);
    mercenaryDps_ = data_.getTotalMercenaryDps();
    mercenaryDpsBoss_ = data_.getMobDmg(mercenaryDps_, true, false);
    // Hits per second from all sources, used by fight to choose its method: 4 taps plus one
    // mercenary with a 2-second period make 4.5.
    hitsPerSecond_ = options_.tapsPerSecond;
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        const auto i = static_cast<size_t>(m);
        const int lv = data_.getMercenaryLv(m);
        mercenaryHit_[i] = lv > 0 ? data_.getMercenaryDmg(m, lv) : BigInt(0);
        mercenaryHitBoss_[i] = data_.getMobDmg(mercenaryHit_[i], true, false);
        mercenaryPeriod_[i] = data_.getMercenaryAttackSpeed(m);
        if (lv > 0) hitsPerSecond_ += 1.0 / mercenaryPeriod_[i];
    }
    pace_ = 1;
    if (options_.keepPace) {
        // A power of ten on every hit, so that an ordinary monster of this area falls in
        // about kPaceSeconds: the scale runs reach areas the damage would never reach.
        BigInt base = scale(tapExpected_, options_.tapsPerSecond) + mercenaryDps_;
        // A zero base would have a logarithm of minus infinity and so an infinite exponent.
        if (base == 0) base = 1;
        const BigInt hp = data_.getEnemyHp(data_.getArea(), false);
        // In logs: the ratio itself may lie beyond a double's range.
        const double k =
            std::ceil((log2Of(hp) - log2Of(base) - std::log2(kPaceSeconds)) * std::log10(2.0));
        // Rounding the exponent up makes the kill take at most the target time. With 3e12 hit
        // points, base 1e6 and a target of 10 seconds, 5.48 becomes 6 and the kill takes 3
        // seconds. A k of zero or less leaves the damage unscaled.
        if (k > 0) pace_ = Utils::pow(10, static_cast<unsigned>(k));
        tapExpected_ *= pace_;
        tapExpectedBoss_ *= pace_;
        mercenaryDps_ *= pace_;
        mercenaryDpsBoss_ *= pace_;
        for (size_t i = 0; i < mercenaryHit_.size(); ++i) {
            mercenaryHit_[i] *= pace_;
            mercenaryHitBoss_[i] *= pace_;
        }
    }
}

// Uses the cached rates, including the keepPace factor, where shouldChallenge works from the
// model's plain figures. The walk is added because challenge() starts the deadline before it.
bool Simulator::challengeNow() {
    refreshRates();
    const BigInt hp = data_.getCutBossHp(data_.getEnemyHp(data_.getArea(), true));
    const BigInt rate = scale(tapExpectedBoss_, options_.tapsPerSecond) + mercenaryDpsBoss_;
    return ratio(hp, rate) + data_.getMobSpeed() <= kChallengeMargin * data_.getBossTime();
}

// Returns true once hp is used up. Time is cut at each event that can change the damage: a coin
// landing, which may trigger a purchase, an entrance, the deadline or the end. Between two such
// boundaries the rate is constant, so each stretch is either played hit by hit or computed in one
// step.
bool Simulator::fight(BigInt hp, bool boss, double deadline) {
    const double r = options_.tapsPerSecond;
    const double start = t_;
    // Negative marks an attack not yet scheduled in this fight.
    for (auto& next : mercenaryNext_)
        next = -1;
    while (true) {
        if (t_ >= end_ || t_ >= deadline) return false;
        refreshRates();
        const bool heroIn = t_ >= heroReadyAt_;
        const bool mercenariesIn = t_ >= mercenariesReadyAt_;
        double boundary = std::min(deadline, end_);
        if (coinHead_ < coins_.size()) boundary = std::min(boundary, coins_[coinHead_].at);
        if (!heroIn) boundary = std::min(boundary, heroReadyAt_);
        if (!mercenariesIn) boundary = std::min(boundary, mercenariesReadyAt_);

        BigInt rate = 0;
        if (heroIn) rate += scale(boss ? tapExpectedBoss_ : tapExpected_, r);
        if (mercenariesIn) rate += boss ? mercenaryDpsBoss_ : mercenaryDps_;
        // Nobody can deal damage yet, so skip to the next event and look again.
        if (rate == 0) {
            advanceTo(boundary);
            continue;
        }
        const double toKill = ratio(hp, rate);

        // An expected 20 seconds at 5 hits per second is 100 hits and is played singly; 60 seconds
        // is 300 and uses the average rate.
        if (options_.discreteTaps && toKill * hitsPerSecond_ < kDiscreteHits) {
            // Hit by hit: taps on the finger's grid, each mercenary once per attack cycle
            // (the first half a cycle after the fight starts).
            if (r > 0 && nextTap_ < t_) nextTap_ = (std::floor(t_ * r) + 1) / r;
            for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
                const auto i = static_cast<size_t>(m);
                if (mercenaryHit_[i] == 0) continue;
                const double from = std::max(start, mercenariesReadyAt_);
                if (mercenaryNext_[i] < 0) mercenaryNext_[i] = from + mercenaryPeriod_[i] / 2;
                // Skips cycles that passed during a stretch computed at the average rate, keeping
                // the rhythm.
                while (mercenaryNext_[i] < t_)
                    mercenaryNext_[i] += mercenaryPeriod_[i];
            }
            while (true) {
                // Finds the earliest hit due. The strict comparison gives a tie to the tap, then
                // to the lower mercenary index.
                double at = r > 0 ? nextTap_ : kNever;
                int who = -1;
                for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
                    const auto i = static_cast<size_t>(m);
                    if (mercenaryHit_[i] == 0 || !mercenariesIn) continue;
                    if (mercenaryNext_[i] < at) {
                        at = mercenaryNext_[i];
                        who = m;
                    }
                }
                // A hit due exactly at the boundary is not lost: it stays scheduled and lands
                // after the outer loop has refreshed the rates, unless the fight ends there.
                if (at >= boundary) {
                    advanceTo(boundary);
                    break;
                }
                // This lies before the boundary, so no coin lands here and the cached hits stay
                // valid.
                advanceTo(at);
                if (who < 0) {
                    nextTap_ += 1.0 / r;
                    // Taps before the hero's entrance use their slot on the grid but deal nothing.
                    if (!heroIn) continue;
                    const DataManager::Hit hit = data_.rollPlayerHit(false);
                    if (hit.critical) data_.setTotalCriticalNum(data_.getTotalCriticalNum() + 1);
                    // The rolled damage is raw, so the pace factor is applied here; the
                    // mercenaries' cached hits already include it.
                    hp -= data_.getMobDmg(hit.damage * pace_, boss, true);
                } else {
                    const auto i = static_cast<size_t>(who);
                    mercenaryNext_[i] += mercenaryPeriod_[i];
                    hp -= boss ? mercenaryHitBoss_[i] : mercenaryHit_[i];
                }
                if (hp <= 0) return true;
            }
            continue;
        }

        if (t_ + toKill <= boundary) {
            advanceTo(t_ + toKill);
            return true;
        }
        // The damage of the stretch must be taken before advanceTo moves t_.
        hp -= scale(rate, boundary - t_);
        advanceTo(boundary);
        if (hp <= 0) return true;
    }
}

void Simulator::kill(bool boss, bool gold) {
    ++totals_.kills;
    // Zero for ordinary monsters, which therefore drop coins. Kinds 1 to 3 pay crystal seeds or
    // casino tickets in place of coins.
    const int sp = boss ? data_.getSpBoss() : 0;
    if (sp == 1 || sp == 2) {
        data_.setCrystalSeed(data_.getCrystalSeed() + data_.getSpBossCrystalSeeds());
    } else if (sp == 3) {
        data_.addSpBossCasinoTickets();
    } else {
        BigInt value = data_.getMobCoin(data_.getEnemyCoin(), gold);
        value *= DataManager::getMobCoinDrops(boss);
        coins_.push_back({t_ + kCoinFlightSeconds, std::move(value)});
    }
    // The kill counters without the game's background save every tenth kill.
    if (boss) {
        ++totals_.bossKills;
        data_.setBossKillNum(data_.getBossKillNum() + 1);
    } else {
        data_.setZakoKillNum(data_.getZakoKillNum() + 1);
    }

    if (data_.getEscape() == 1) {
        // Coins landing during this wait may buy upgrades, so the challenge below is judged on the
        // new damage.
        advanceTo(t_ + kEscapeRespawnSeconds);
        escapeName_ = data_.getPreChallengeMobFileNames()[kEscapeStage];
        walkIn_ = false;
        if (challengeNow()) challenge();
    } else {
        advanceStage();
    }
    maybePrestige();
}

void Simulator::advanceStage() {
    const int stage = data_.getStage();
    if (stage == kBossStage) {
        // Areas count from 0, so clearing 4, 9, 14 and so on changes the world.
        if ((data_.getArea() + 1) % 5 == 0) {
            // The world changes a second later, with new characters walking in.
            advanceTo(t_ + kWorldChangeDelay);
            data_.setStage(data_.getFirstStageNo());
            data_.clearArea();
            heroReadyAt_ = t_ + kHeroEntranceSeconds;
            mercenariesReadyAt_ = t_ + kMercenaryEntranceSeconds;
        } else {
            data_.clearArea();
            data_.setEscape(0);
            data_.setStage(data_.getFirstStageNo());
        }
        newRoster(true);
        // The pace factor is derived from the hit points of an ordinary monster in the current
        // area.
        if (options_.keepPace) ratesDirty_ = true;
        totals_.maxArea = std::max(totals_.maxArea, data_.getArea());
    } else {
        data_.setStage(stage + 1);
    }
    // Tested after the stage has moved, for both branches. The boss's time starts now, so the walk
    // towards it is included.
    if (data_.getStage() == kBossStage) bossDeadline_ = t_ + data_.getBossTime();
}

// A lost boss fight keeps the area but steps back one stage into escape mode, where kills no
// longer advance the stage.
void Simulator::lose() {
    data_.setEscape(1);
    data_.setStage(kEscapeStage);
    data_.countEscape();
    ++totals_.escapes;
    escapeName_ = data_.getPreChallengeMobFileNames()[kEscapeStage];
    walkIn_ = false;
}

void Simulator::challenge() {
    data_.setStage(kBossStage);
    data_.setEscape(0);
    // Set before the walk to the boss, which therefore uses up part of the time.
    bossDeadline_ = t_ + data_.getBossTime();
    walkIn_ = true;
}

BigInt expectedTap(DataManager& data) {
    const BigInt tap = data.getPlayerTdmg(0);
    // Average tap with criticals as a bonus on top; both factors are percentages, hence 10000. A
    // tap of 100 with 10% chance and 500% damage gives 100 + 50 = 150. Multiplying before dividing
    // limits the integer rounding.
    return tap + tap * data.getCriticalPer() * data.getCriticalDmgPer() / 10000;
}

// Infinite when there is no damage, which makes shouldChallenge refuse.
double bossKillSeconds(DataManager& data, double tapsPerSecond) {
    const BigInt hp = data.getCutBossHp(data.getEnemyHp(data.getArea(), true));
    const BigInt rate = data.getMobDmg(scale(expectedTap(data), tapsPerSecond), true, true) +
                        data.getMobDmg(data.getTotalMercenaryDps(), true, false);
    return ratio(hp, rate);
}

bool shouldChallenge(DataManager& data, double tapsPerSecond) {
    return bossKillSeconds(data, tapsPerSecond) + data.getMobSpeed() <=
           kChallengeMargin * data.getBossTime();
}

// --- Time, coins and spending ----------------------------------------------------------------

void Simulator::advanceTo(double at) {
    if (at <= t_) return;
    // Taps accrue as a fraction over the whole span, whether or not they can hit anything.
    pendingTaps_ += (at - t_) * options_.tapsPerSecond;
    // Relies on the queue being in landing order, which the fixed flight time gives. t_ stops at
    // each landing, so the policy spends at that moment and not at the end of the span.
    while (coinHead_ < coins_.size() && coins_[coinHead_].at <= at) {
        t_ = std::max(t_, coins_[coinHead_].at);
        data_.addCoin(coins_[coinHead_].value);
        totals_.coinsEarned += coins_[coinHead_].value;
        ++coinHead_;
        spend();
    }
    // Erases credited coins only once they exceed 256 and half the queue, for instance 300 of 500,
    // so the cost of moving the rest stays small.
    if (coinHead_ > 256 && coinHead_ * 2 > coins_.size()) {
        coins_.erase(coins_.begin(), coins_.begin() + static_cast<std::ptrdiff_t>(coinHead_));
        coinHead_ = 0;
    }
    t_ = at;
    syncClock();
}

void Simulator::creditCoins(double upTo) {
    advanceTo(upTo);
}

void Simulator::spend() {
    SpendContext context;
    context.tapsPerSecond = options_.tapsPerSecond;
    // The income over the last minutes: coins credited since the oldest kept mark.
    if (incomeMarks_.empty() || t_ - incomeMarks_.back().first >= kIncomeMarkSeconds) {
        incomeMarks_.push_back({t_, totals_.coinsEarned});
        while (incomeMarks_.size() > kIncomeMarks)
            incomeMarks_.pop_front();
        // With a single mark, taken just now, no time has passed and the previous income stays.
        const auto& [from, earned] = incomeMarks_.front();
        if (t_ > from && totals_.coinsEarned > earned)
            log2Income_ = log2Of(totals_.coinsEarned - earned) - std::log2(t_ - from);
    }
    // This value changes only when a mark is added, so a policy comparing it for equality keeps
    // its wait between marks.
    context.log2CoinsPerSecond = log2Income_;
    const int n = policy_->spend(data_, context);
    if (n > 0) {
        totals_.purchases += n;
        ratesDirty_ = true;
    }
}

void Simulator::flushTaps() {
    const auto n = static_cast<long long>(pendingTaps_);
    if (n <= 0) return;
    // The fraction is carried over: 10.7 pending taps book 10 and leave 0.7.
    pendingTaps_ -= static_cast<double>(n);
    totals_.taps += n;
    // The counters rise by all of them; the last goes through the model's tap rule.
    data_.setTotalTapNum(data_.getTotalTapNum() + (n - 1));
    data_.setTapNum(data_.getTapNum() + (n - 1));
    data_.countTap();
}

// --- Prestige --------------------------------------------------------------------------------

void Simulator::maybePrestige() {
    if (!purchase::canPrestige(data_)) return;
    bool go = options_.prestigeAtArea > 0 && data_.getArea() >= options_.prestigeAtArea;
    if (!go && options_.prestigeFactor > 0) {
        const int pay = data_.getPrestigeCrystalNum();
        const BigInt before = data_.getTotalCrystalGetNum();
        // Goes when the payout lifts the lifetime total by the factor: with 100 crystals and
        // factor 1.5, a payout of 50 is enough and 49 is not.
        go = pay > 0 && scale(before, options_.prestigeFactor) <= before + pay;
    }
    if (go) prestige();
}

void Simulator::prestige() {
    // Sampled before and after the reset, so the drop shows as two points.
    emit();
    advanceTo(t_ + kPrestigeIrisSeconds);
    // The reset scene replaces the battle scene: coins still in the air are gone.
    coins_.clear();
    coinHead_ = 0;
    data_.prestige();
    ++totals_.prestiges;
    totals_.prestigeTimes.push_back(t_);
    spendCrystals();
    // A remembered price to wait for refers to levels that the reset and the relics have changed.
    policy_->invalidate();
    ratesDirty_ = true;
    heroReadyAt_ = t_ + kHeroEntranceSeconds;
    mercenariesReadyAt_ = t_ + kMercenaryEntranceSeconds;
    walkIn_ = true;
    newRoster(false);
    emit();
}

void Simulator::spendCrystals() {
    // The lottery first, while a relic is left; then levels, cheapest first, the relics of
    // damage, coins and the boss (0, 19, 21, 12, 13, 18, 17) at a third of their price.
    while (purchase::payRelicDraw(data_))
        purchase::drawPaidRelic(data_);
    // Multiplying the others by 3 has the same effect: a listed relic at 30 beats an unlisted one
    // at 12, which counts as 36.
    auto weight = [](int r) {
        for (int k : {0, 19, 21, 12, 13, 18, 17}) {
            if (r == k) return 1;
        }
        return 3;
    };
    // Buys one level per pass and compares again, since a purchase can change the prices.
    for (int guard = 0; guard < 100000; ++guard) {
        int best = -1;
        long long bestPrice = 0;
        for (int r : data_.getOpenRelic()) {
            if (!purchase::canLevelRelic(data_, r)) continue;
            const long long price = purchase::relicStep(data_, r).cost * weight(r);
            if (best < 0 || price < bestPrice) {
                best = r;
                bestPrice = price;
            }
        }
        if (best < 0 || !purchase::levelRelic(data_, best)) break;
    }
}

// --- Offline gaps ----------------------------------------------------------------------------

void Simulator::maybeOffline() {
    if (t_ < nextOffline_) return;
    const double gap = std::min(options_.offlineSeconds, end_ - t_);
    flushTaps();
    data_.save();  // going to the background saves, and the save time is what pays
    const double left = t_;
    // Set directly and not through advanceTo, so the gap brings no taps and lands no coins.
    t_ += gap;
    syncClock();
    // Pending events move with the gap: a coin half a second from landing still needs half a
    // second on return.
    for (size_t i = coinHead_; i < coins_.size(); ++i)
        coins_[i].at += gap;
    bossDeadline_ += gap;
    if (heroReadyAt_ > left) heroReadyAt_ += gap;
    if (mercenariesReadyAt_ > left) mercenariesReadyAt_ += gap;
    nextTap_ += gap;
    // The clock must already be past the gap here, because the pay is counted from the save above.
    data_.addSleepCoin();
    const BigInt sleep = data_.getSleepCoin();
    if (sleep > 0) {
        data_.addCoin(sleep);
        data_.setSleepCoin(0);
        totals_.coinsEarned += sleep;
        spend();
    }
    // Counted from the return, so the interval measures time played between gaps.
    nextOffline_ = t_ + options_.offlineEvery;
}

}  // namespace sim
