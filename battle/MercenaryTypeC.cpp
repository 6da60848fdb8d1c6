/*
 * Adds a walk-in and a breathing loop to the shooter's cycle; the anchor at the feet keeps them on
 * the ground while the sprite squashes.
 */
#include "battle/MercenaryTypeC.h"

#include "engine/core/Actions.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kMotionSeconds = 0.3f;

}  // namespace

MercenaryTypeC* MercenaryTypeC::create(int index) {
    return makeAutoreleased<MercenaryTypeC>(index);
}

bool MercenaryTypeC::init(int index) {
    if (!Mercenary::init(index)) return false;
    setAnchorPoint({0.5f, 0.0f});
    return true;
}

void MercenaryTypeC::move() {
    runWalkFrames();
    // A reload event calls move() again; without this test a second loop would scale the sprite
    // alongside the first.
    if (getActionByTag(kIdleMotionTag) != nullptr) return;
    // Breathes: squashes to 95 % of its height and back.
    Action* m =
        RepeatForever::create(Sequence::create({ScaleTo::create(kMotionSeconds, 1.0f, 0.95f),
                                                ScaleTo::create(kMotionSeconds, 1.0f, 1.0f)}));
    m->setTag(kIdleMotionTag);
    runAction(m);
}

void MercenaryTypeC::startMove() {
    enter(kEntranceSeconds, false);
}
