/*
 * Repeats a run, a strike and a hop back: runAtMonster() leads to attack(), attack() to land(),
 * and land() to the next run unless the state is kIdle. The mirror image set for the hop is undone
 * in land().
 */
#include "battle/MercenaryTypeB.h"

#include "battle/ActorKit.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {
constexpr float kEntranceSeconds = 3.0f;
}  // namespace

MercenaryTypeB* MercenaryTypeB::create(int index) {
    return makeAutoreleased<MercenaryTypeB>(index);
}

bool MercenaryTypeB::init(int index) {
    return Mercenary::init(index);  // anchored at its centre
}

void MercenaryTypeB::stay() {}

void MercenaryTypeB::move() {
    runWalkFrames();
}

void MercenaryTypeB::startMove() {
    enter(kEntranceSeconds, true);
}

void MercenaryTypeB::attackMove() {
    runAtMonster(0);  // anchored at its centre
}

void MercenaryTypeB::attack() {
    playAttackVoice();
    state_ = kAttacking;
    hit();
    bool low = actor::lowSpec();
    if (!low) setFlippedX(true);  // hops back facing the other way

    float seconds = getTime();
    FiniteTimeAction* back = nullptr;
    if (low) {
        // Waits as long as the hop would take, so the rhythm of hits is unchanged.
        back = DelayTime::create(seconds);
    } else {
        Vec2 c = actor::center();
        // Comes down 91 to 240 left of the centre and 300 to 359 above it, after an arc 21 to 50
        // high.
        float x = c.x - 240 + static_cast<float>(actor::rnd() % 150);
        float y = c.y + 300 + static_cast<float>(actor::rnd() % 60);
        float height = 50 - static_cast<float>(actor::rnd() % 30);
        back = JumpTo::create(seconds, {x, y}, height, 1);
    }
    stopActionByTag(kAttackTag);
    Action* a = Sequence::create({back, CallFunc::create([this] { land(); })});
    a->setTag(kAttackTag);
    runAction(a);
}

void MercenaryTypeB::land() {
    setFlippedX(false);
    if (state_ != kIdle) attackMove();
}
