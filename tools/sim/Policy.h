#pragma once
// Spending policies of the simulator: what to buy with the coins when they arrive. Every
// purchase goes through the tabs' buying rules (model/Purchases.h).

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/DataManager.h"
#include "model/Utils.h"

namespace sim {

// What a policy knows of the fight when it weighs a purchase.
struct SpendContext {
    double tapsPerSecond = 0;
    // log2 of the coins credited per second over the last minutes (-inf before any).
    double log2CoinsPerSecond = -std::numeric_limits<double>::infinity();
};

class Policy {
public:
    virtual ~Policy() = default;
    virtual std::string name() const = 0;
    // Buys what the policy wants now; returns the number of purchases.
    virtual int spend(DataManager& data, const SpendContext& context) = 0;
    // The levels, relics or armors changed outside the policy (a prestige).
    virtual void invalidate() {}
};

// A purchase on a coin button: a hero step, a mercenary level-up or hire, a passive skill.
struct Candidate {
    enum class Kind { Hero, Mercenary, Passive };
    Kind kind = Kind::Hero;
    int index = 0;  // the mercenary
    BigInt cost;
    BigInt gain;            // damage per second it adds (estimated for passive skills)
    double logPerCoin = 0;  // log2(gain / cost)
};

// The coin buttons the tabs would offer now, with their prices and gains.
std::vector<Candidate> candidates(DataManager& data, const SpendContext& context);
// Presses the candidate's button; false when the rule refused.
bool buy(DataManager& data, const Candidate& c);

// "greedy", "payback", "hero-first", "cheapest"; nullptr for an unknown name.
std::unique_ptr<Policy> makePolicy(const std::string& name);
std::vector<std::string> policyNames();

}  // namespace sim
