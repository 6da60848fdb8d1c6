#pragma once
// A fast-forward run of the game's record without scenes. It plays the battle's time line
// (a monster walks in, is fought down by taps and mercenaries, its coins fly to the counter;
// the boss timer, escape mode and the challenge, the world change every fifth area) on the
// real DataManager, spends through the tabs' buying rules (model/Purchases.h) with a
// policy, prestiges by rule and leaves the game for offline gaps. Amounts all come from the
// model's formulas; only the passing of time is the simulator's own.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/DataManager.h"
#include "model/Utils.h"

namespace eng {
class ManualClock;
}

namespace sim {

class Policy;

struct Options {
    double seconds = 3600;      // game time to play, offline gaps included
    double tapsPerSecond = 5;   // finger taps on the field, evenly spaced
    int heroStep = 0;           // step index of the hero tab: 0 x1, 1 x10, 2 x100, 3 Max
    int mercenaryStep = 0;      // the same for the mercenary tab
    int prestigeAtArea = 0;     // prestige on reaching this area (0: never by area)
    double prestigeFactor = 0;  // prestige when the crystals would grow by this factor
    double offlineSeconds = 0;  // length of each offline gap
    double offlineEvery = 0;    // seconds of play between two gaps (0: no gaps)
    double sampleSeconds = 60;  // game seconds between two samples
    // Scale runs only: every hit is multiplied by a power of ten so that an ordinary monster
    // falls in about kPaceSeconds, whatever the area (hit points, coins and prices stay).
    bool keepPace = false;
    int startArea = 0;         // the record starts in this area (0: where it stands)
    bool discreteTaps = true;  // small fights tap by tap (random criticals); big ones in bulk
};

// The state at one moment, as the CSV writes it.
struct Sample {
    double seconds = 0;
    int area = 0;
    int stage = 0;
    BigInt coins;
    BigInt tapDamage;
    BigInt dps;
    int heroLv = 1;
    std::array<int, DataManager::kMercenaryNum> mercenaryLvs{};
    int crystals = 0;
    int prestiges = 0;
    long long kills = 0;
    long long taps = 0;
};

struct Totals {
    long long kills = 0;  // every monster, bosses and escape-mode ones included
    long long bossKills = 0;
    long long escapes = 0;
    long long taps = 0;
    long long purchases = 0;
    int prestiges = 0;
    int maxArea = 0;
    BigInt coinsEarned;  // coins credited, offline earnings included
    std::vector<double> prestigeTimes;
};

// Seconds a coin takes from the kill to the counter: its pop (0 to 0.3 s wait, 0.3 s jump),
// its 1 s rest and its 1 s flight.
inline constexpr double kCoinFlightSeconds = 2.45;
inline constexpr double kHeroEntranceSeconds = 3.0;       // a new battle scene's hero walks in
inline constexpr double kMercenaryEntranceSeconds = 2.0;  // and its mercenaries
inline constexpr double kEscapeRespawnSeconds = 0.5;      // next escape-mode monster
inline constexpr double kWorldChangeDelay = 1.0;          // boss kill to the new world
inline constexpr double kPrestigeIrisSeconds = 2.2;       // the iris before the reset scene
// Challenge the boss again once its estimated kill time fits this share of the boss time.
inline constexpr double kChallengeMargin = 0.8;
inline constexpr double kPaceSeconds = 1.5;
inline constexpr double kIncomeMarkSeconds = 30;  // the income spans the last 10 marks
inline constexpr size_t kIncomeMarks = 10;        // an ordinary monster's fight under keepPace

class Simulator {
public:
    // Plays on `data` (a record past its tutorial) with `clock` as the game's clock.
    Simulator(DataManager& data, std::shared_ptr<eng::ManualClock> clock, Options options,
              std::unique_ptr<Policy> policy);
    ~Simulator();

    // Plays until `options.seconds` of game time have passed. `onSample` gets a sample every
    // `sampleSeconds` and one on each side of a prestige; `onProgress` is called about
    // every simulated minute with the game seconds reached.
    void run(const std::function<void(const Sample&)>& onSample,
             const std::function<void(double)>& onProgress = nullptr);

    Sample sample() const;
    const Totals& totals() const { return totals_; }
    double now() const { return t_; }

private:
    struct PendingCoins {
        double at;
        BigInt value;
    };

    void playMonster();
    // Fights a monster with `hp` until it dies (true) or the boss time is out (false).
    bool fight(BigInt hp, bool boss, double deadline);
    void kill(bool boss, bool gold);
    void advanceStage();
    void lose();
    void challenge();
    // Moves the game time to `at`, crediting the coins that arrive on the way.
    void advanceTo(double at);
    void creditCoins(double upTo);
    void spend();
    void refreshRates();
    bool challengeNow();  // shouldChallenge at the simulator's own rates
    void flushTaps();
    void maybePrestige();
    void prestige();
    void spendCrystals();
    void maybeOffline();
    void newRoster(bool renew);
    void syncClock();
    void emit();

    DataManager& data_;
    std::shared_ptr<eng::ManualClock> clock_;
    int64_t clockStart_ = 0;
    Options options_;
    std::unique_ptr<Policy> policy_;
    Totals totals_;

    double t_ = 0;
    double end_ = 0;
    double nextTap_ = 0;      // the next tap on the finger's even grid
    double heroReadyAt_ = 0;  // the hero hits from then on (entrances)
    double mercenariesReadyAt_ = 0;
    double bossDeadline_ = 0;
    double nextOffline_ = 0;
    double nextSample_ = 0;
    double pendingTaps_ = 0;  // taps made since the last flush into the record
    bool walkIn_ = true;      // the next monster walks in (not the escape-mode ones)
    std::vector<std::string> roster_;
    std::string escapeName_;           // the escape-mode monster standing now
    std::vector<PendingCoins> coins_;  // in flight, oldest first
    size_t coinHead_ = 0;

    // Damage rates, refreshed after purchases and prestiges.
    bool ratesDirty_ = true;
    BigInt tapDamage_;        // one tap without critical hits
    BigInt tapExpected_;      // one tap with the critical hits' share
    BigInt tapExpectedBoss_;  // the same as a boss takes it
    BigInt mercenaryDps_;     // getTotalMercenaryDps()
    BigInt mercenaryDpsBoss_;
    std::array<BigInt, DataManager::kMercenaryNum> mercenaryHit_{};
    std::array<BigInt, DataManager::kMercenaryNum> mercenaryHitBoss_{};
    std::array<double, DataManager::kMercenaryNum> mercenaryPeriod_{};
    std::array<double, DataManager::kMercenaryNum> mercenaryNext_{};  // next hit, -1 unset
    double hitsPerSecond_ = 0;                                        // taps plus mercenary hits
    BigInt pace_ = 1;
    // (time, coins earned) about every kIncomeMarkSeconds, for the policies' income.
    std::deque<std::pair<double, BigInt>> incomeMarks_;
    double log2Income_ =
        -std::numeric_limits<double>::infinity();  // the keepPace factor on every hit
    std::function<void(const Sample&)> onSample_;
};

// One tap with the critical hits at their share: getPlayerTdmg() plus chance × extra.
BigInt expectedTap(DataManager& data);
// Seconds the current area's boss would take at the current damage rates.
double bossKillSeconds(DataManager& data, double tapsPerSecond);
// The escape mode's player challenges the boss again once its estimated kill time plus the
// walk fits kChallengeMargin of the boss time.
bool shouldChallenge(DataManager& data, double tapsPerSecond);

// Helpers for amounts far beyond a double's range.
double log2Of(const BigInt& x);                  // -inf for x <= 0
double ratio(const BigInt& a, const BigInt& b);  // a / b as a double (inf when b <= 0)
BigInt scale(const BigInt& x, double f);         // x × f, f >= 0, truncated

}  // namespace sim
