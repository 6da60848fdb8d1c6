#pragma once
// The random service: every draw of the game goes through here so tests can seed it.
// By default 32-bit draws come from the system's arc4random and the Mersenne Twister is
// seeded from std::random_device; after seed(n) both are deterministic.

#include <cstdint>
#include <optional>
#include <random>

namespace eng {

class Random {
public:
    static Random& instance();

    // A uniformly distributed 32-bit value (arc4random).
    uint32_t next32();
    // Uniform in [0, upperBound) without modulo bias (arc4random_uniform); 0 for 0.
    uint32_t uniform(uint32_t upperBound);
    // The shared MT19937 engine, for std:: distributions.
    std::mt19937& mt() { return mt_; }

    // Makes every draw deterministic from `seed`.
    void seed(uint32_t seed);
    // Back to system entropy.
    void reseedFromDevice();

private:
    Random();

    std::mt19937 mt_;
    std::optional<std::mt19937> draws_;  // set when seeded: replaces arc4random
};

inline Random& random() {
    return Random::instance();
}

}  // namespace eng
