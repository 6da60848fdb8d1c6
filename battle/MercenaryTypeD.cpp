/*
 * Adds a walk-in and an up-and-down loop to the shooter's cycle, at a pace set by the index: one
 * full hover takes 0.8 s for index 2.
 */
#include "battle/MercenaryTypeD.h"

#include "engine/core/Actions.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kHoverHeight = 10.0f;

float hoverSeconds(int index) {
    if (index == 2) return 0.4f;
    if (index == 7) return 0.35f;
    return 0.3f;
}

}  // namespace

MercenaryTypeD* MercenaryTypeD::create(int index) {
    return makeAutoreleased<MercenaryTypeD>(index);
}

bool MercenaryTypeD::init(int index) {
    return Mercenary::init(index);  // anchored at its centre
}

void MercenaryTypeD::move() {
    runWalkFrames();
    // Reload events call move() again. A second loop on top of this one could double the hover to
    // 20 units.
    if (getActionByTag(kIdleMotionTag) != nullptr) return;
    // Hovers 10 units up and down.
    float t = hoverSeconds(index_);
    Action* m = RepeatForever::create(Sequence::create(
        {MoveBy::create(t, {0, kHoverHeight}), MoveBy::create(t, {0, -kHoverHeight})}));
    m->setTag(kIdleMotionTag);
    runAction(m);
}

void MercenaryTypeD::startMove() {
    enter(kEntranceSeconds, false);
}
