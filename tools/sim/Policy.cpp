#include "tools/sim/Policy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/MasterData.h"
#include "model/Purchases.h"
#include "model/SkillKinds.h"
#include "tools/sim/Simulator.h"

namespace sim {

namespace {

// What opening passive skill `slot` of m adds, from its type and percent. Estimated: the
// model has no way to ask "what if" without opening it.
BigInt passiveGain(DataManager& d, int m, const SpendContext& c) {
    const int slot = d.getMercenaryPassiveSkillLv(m);
    if (slot >= DataManager::kPassiveSkillMax) return 0;
    const int type = masterData().getMercenaryPassiveSkillType(m, slot);
    const int p = masterData().getMercenaryPassiveSkillPercent(m, slot);
    const int lv = d.getMercenaryLv(m);
    const BigInt taps = scale(d.getPlayerTdmg(0), c.tapsPerSecond);
    BigInt gain = 0;
    switch (type) {
        case passive::kOwnDamage:
            gain = d.getMercenaryDps(m, lv) * p / 100;
            break;
        case passive::kMercenaryDamage:
            gain = d.getTotalMercenaryDps() * p / 100;
            break;
        case passive::kTapDamage:
            gain = taps * p / 100;
            break;
        case passive::kTapDps:
            gain = scale(d.getTotalMercenaryDps() * p / 100, c.tapsPerSecond);
            break;
        case passive::kCritical:
            gain = taps * p * d.getCriticalDmgPer() / 10000;
            break;
        case passive::kCriticalDamage:
            gain = taps * d.getCriticalPer() * p / 10000;
            break;
        default:
            break;  // coins and bosses: no damage on ordinary monsters
    }
    // Opening it is also what lets the mercenary level on: count the next ten levels.
    gain += d.getMercenaryDps(m, lv + 10) - d.getMercenaryDps(m, lv);
    return gain;
}

void weigh(Candidate& c) {
    c.logPerCoin =
        c.gain > 0 ? log2Of(c.gain) - log2Of(c.cost) : -std::numeric_limits<double>::infinity();
}

const Candidate* best(const std::vector<Candidate>& cs) {
    const Candidate* b = nullptr;
    for (const Candidate& c : cs) {
        if (b == nullptr || c.logPerCoin > b->logPerCoin) b = &c;
    }
    return b;
}

// Runs `step` until it buys nothing, at most 100,000 times in one call; the count bought.
template <class Step>
int buyWhile(Step step) {
    int bought = 0;
    for (int guard = 0; guard < 100000 && step(); ++guard)
        ++bought;
    return bought;
}

// Picks one purchase at a time; when the coins fall short of it, waits until they reach its
// price before weighing the buttons again.
class Waiting : public Policy {
public:
    void invalidate() override { known_ = false; }

    int spend(DataManager& data, const SpendContext& context) final {
        return buyWhile([&] {
            if (known_ && data.getCoin() < waitFor_ && stillWaiting(context)) return false;
            const std::vector<Candidate> cs = candidates(data, context);
            const Candidate* b = choose(data, context, cs);
            if (b == nullptr) return false;
            if (b->cost > data.getCoin()) {
                known_ = true;
                waitFor_ = b->cost;
                waitBegun(context);
                return false;
            }
            known_ = false;
            return buy(data, *b);
        });
    }

protected:
    virtual const Candidate* choose(DataManager& data, const SpendContext& context,
                                    const std::vector<Candidate>& cs) = 0;
    // Whether a wait still holds in this context (it was begun in another).
    virtual bool stillWaiting(const SpendContext&) const { return true; }
    virtual void waitBegun(const SpendContext&) {}

private:
    bool known_ = false;
    BigInt waitFor_;
};

// The purchase with the most damage per coin.
class Greedy : public Waiting {
public:
    std::string name() const override { return "greedy"; }

protected:
    const Candidate* choose(DataManager&, const SpendContext&,
                            const std::vector<Candidate>& cs) override {
        return best(cs);
    }
};

// The purchase that pays for itself soonest: the wait for its coins at the present income
// plus the time its extra damage takes to earn its price back (damage is turned into coins
// at the present ratio of income to damage rate). Without an income yet, greedy's choice.
// A wait ends early when the income changes.
class Payback : public Waiting {
public:
    std::string name() const override { return "payback"; }

protected:
    const Candidate* choose(DataManager& data, const SpendContext& context,
                            const std::vector<Candidate>& cs) override {
        const double income = context.log2CoinsPerSecond;
        const BigInt rate =
            scale(expectedTap(data), context.tapsPerSecond) + data.getTotalMercenaryDps();
        const Candidate* b = nullptr;
        double bestTime = std::numeric_limits<double>::infinity();
        for (const Candidate& c : cs) {
            if (c.gain <= 0) continue;
            double t = 0;
            if (std::isfinite(income) && rate > 0) {
                const BigInt missing = c.cost > data.getCoin() ? c.cost - data.getCoin() : 0;
                const double wait = missing > 0 ? std::exp2(log2Of(missing) - income) : 0;
                const double back =
                    std::exp2(log2Of(c.cost) + log2Of(rate) - log2Of(c.gain) - income);
                t = wait + back;
            } else {
                t = -c.logPerCoin;
            }
            if (b == nullptr || t < bestTime) {
                b = &c;
                bestTime = t;
            }
        }
        return b;
    }
    bool stillWaiting(const SpendContext& context) const override {
        return context.log2CoinsPerSecond == lastIncome_;
    }
    void waitBegun(const SpendContext& context) override {
        lastIncome_ = context.log2CoinsPerSecond;
    }

private:
    double lastIncome_ = 0;
};

// The hero's button whenever the coins pay for it; a mercenary purchase only when it costs
// at most a tenth of the hero's price (the best per coin of those).
class HeroFirst : public Policy {
public:
    std::string name() const override { return "hero-first"; }
    void invalidate() override { known_ = false; }

    int spend(DataManager& data, const SpendContext& context) override {
        return buyWhile([&] {
            if (known_ && data.getCoin() < waitFor_) return false;
            if (purchase::levelHero(data)) {
                known_ = false;
                return true;
            }
            const BigInt heroPrice = purchase::heroCost(data);
            std::vector<Candidate> cs = candidates(data, context);
            std::erase_if(cs, [&](const Candidate& c) {
                return c.kind == Candidate::Kind::Hero || c.cost * 10 > heroPrice;
            });
            BigInt cheapest = heroPrice;
            for (const Candidate& c : cs)
                cheapest = std::min(cheapest, c.cost);
            std::erase_if(cs, [&](const Candidate& c) { return c.cost > data.getCoin(); });
            const Candidate* b = best(cs);
            if (b == nullptr || !buy(data, *b)) {
                known_ = true;
                waitFor_ = cheapest;
                return false;
            }
            return true;
        });
    }

private:
    bool known_ = false;
    BigInt waitFor_;
};

// The cheapest button first, whatever it gives: a baseline for the others.
class Cheapest : public Policy {
public:
    std::string name() const override { return "cheapest"; }

    int spend(DataManager& data, const SpendContext& context) override {
        return buyWhile([&] {
            std::vector<Candidate> cs = candidates(data, context);
            auto it = std::min_element(
                cs.begin(), cs.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; });
            return it != cs.end() && it->cost <= data.getCoin() && buy(data, *it);
        });
    }
};

}  // namespace

std::vector<Candidate> candidates(DataManager& d, const SpendContext& context) {
    std::vector<Candidate> cs;
    if (d.getPlayerLv() < purchase::kMaxHeroLv) {
        Candidate c;
        c.kind = Candidate::Kind::Hero;
        c.cost = purchase::heroCost(d);
        const int lv = d.getPlayerLv();
        const int n = std::max(purchase::heroLevels(d), 1);
        c.gain = scale(d.getPlayerTdmg(lv + n) - d.getPlayerTdmg(lv), context.tapsPerSecond);
        weigh(c);
        cs.push_back(std::move(c));
    }
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (!purchase::isMercenaryRowOpen(d, m)) break;
        const int lv = d.getMercenaryLv(m);
        Candidate c;
        c.index = m;
        c.cost = purchase::mercenaryCost(d, m);
        if (purchase::isPassiveWaiting(d, m)) {
            if (d.getMercenaryPassiveSkillLv(m) >= DataManager::kPassiveSkillMax) continue;
            c.kind = Candidate::Kind::Passive;
            c.gain = passiveGain(d, m, context);
        } else {
            if (lv >= purchase::mercenaryLvCap(m)) continue;
            c.kind = Candidate::Kind::Mercenary;
            c.gain =
                d.getMercenaryDps(m, purchase::mercenaryNextLv(d, m)) - d.getMercenaryDps(m, lv);
        }
        weigh(c);
        cs.push_back(std::move(c));
    }
    return cs;
}

bool buy(DataManager& d, const Candidate& c) {
    switch (c.kind) {
        case Candidate::Kind::Hero:
            return purchase::levelHero(d);
        case Candidate::Kind::Mercenary:
            return purchase::levelMercenary(d, c.index);
        case Candidate::Kind::Passive:
            return purchase::openPassive(d, c.index);
    }
    return false;
}

std::unique_ptr<Policy> makePolicy(const std::string& name) {
    if (name == "greedy") return std::make_unique<Greedy>();
    if (name == "payback") return std::make_unique<Payback>();
    if (name == "hero-first") return std::make_unique<HeroFirst>();
    if (name == "cheapest") return std::make_unique<Cheapest>();
    return nullptr;
}

std::vector<std::string> policyNames() {
    return {"greedy", "payback", "hero-first", "cheapest"};
}

}  // namespace sim
