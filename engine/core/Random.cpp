/*
 * Serves 32-bit draws from the system source until seed() fills draws_, which then replaces it;
 * reseedFromDevice() empties draws_ again.
 */
#include "engine/core/Random.h"

#include <cstdlib>

namespace eng {

Random& Random::instance() {
    static Random r;
    return r;
}

Random::Random() {
    reseedFromDevice();
}

uint32_t Random::next32() {
    if (draws_) return (*draws_)();
    return arc4random();
}

uint32_t Random::uniform(uint32_t upperBound) {
    if (upperBound < 2) return 0;
    if (!draws_) return arc4random_uniform(upperBound);
    // Rejection sampling, as arc4random_uniform does.
    uint32_t min = (-upperBound) % upperBound;
    // For upperBound 10, min is 6: draws 0 to 5 are repeated, which leaves a multiple of 10
    // accepted values.
    for (;;) {
        uint32_t r = (*draws_)();
        if (r >= min) return r % upperBound;
    }
}

void Random::seed(uint32_t s) {
    mt_.seed(s);
    draws_.emplace(s ^ 0x9e3779b9u);
}

void Random::reseedFromDevice() {
    std::random_device device;
    mt_.seed(device());
    draws_.reset();
}

}  // namespace eng
