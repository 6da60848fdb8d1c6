/*
 * Sends a runner to the monster and back: attackMove() runs in, attack() strikes and leaps away,
 * and land() starts the next run unless the state is kIdle. attack() and land() work as a pair on
 * the anchor and y, so a leap must end in land() or the sprite keeps its centre anchor and raised
 * y.
 */
#include "battle/MercenaryTypeA.h"

#include "battle/ActorKit.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {
constexpr float kEntranceSeconds = 2.0f;
constexpr float kTurnDegrees = -720.0f;
}  // namespace

MercenaryTypeA* MercenaryTypeA::create(int index) {
    return makeAutoreleased<MercenaryTypeA>(index);
}

bool MercenaryTypeA::init(int index) {
    if (!Mercenary::init(index)) return false;
    setAnchorPoint({0.5f, 0.0f});
    return true;
}

// Nothing to do here: the pause listener cuts the run, and land() checks for kIdle.
void MercenaryTypeA::stay() {}

void MercenaryTypeA::move() {
    runWalkFrames();
}

void MercenaryTypeA::startMove() {
    enter(kEntranceSeconds, true);
}

void MercenaryTypeA::attackMove() {
    runAtMonster(getContentSize().height / 2);  // its middle meets the aim point
}

void MercenaryTypeA::attack() {
    playAttackVoice();
    state_ = kAttacking;
    hit();
    // The somersault turns about its middle.
    setAnchorPoint({0.5f, 0.5f});
    // Makes up for the anchor change: with height 80, y 100 becomes 140 and the feet stay at 100.
    setPositionY(getPositionY() + getContentSize().height / 2);

    float seconds = getTime();
    FiniteTimeAction* back = nullptr;
    if (actor::lowSpec()) {
        back = DelayTime::create(seconds);
    } else {
        Vec2 c = actor::center();
        // The landing place is 91 to 240 left of the centre and 160 to 219 above it.
        float x = c.x - 240 + static_cast<float>(actor::rnd() % 150);
        float y = c.y + 160 + static_cast<float>(actor::rnd() % 60);
        float height = 200 - static_cast<float>(actor::rnd() % 100);
        back = Spawn::create(
            {JumpTo::create(seconds, {x, y}, height, 1), RotateBy::create(seconds, kTurnDegrees)});
    }
    stopActionByTag(kAttackTag);
    Action* a = Sequence::create({back, CallFunc::create([this] { land(); })});
    a->setTag(kAttackTag);
    runAction(a);
}

void MercenaryTypeA::land() {
    setRotation(0);
    setAnchorPoint({0.5f, 0.0f});
    setPositionY(getPositionY() - getContentSize().height / 2);
    if (state_ != kIdle) attackMove();
}
