/*
 * Strikes on its own clock instead of on taps: update() counts down and calls attack(), which
 * moves the double, plays the strike and deals its hit. It starts in kStanding because it has no
 * entrance, and attack() moves basePos_ along, so the stay() after a strike leaves it where it
 * struck.
 */
#include "battle/Shadow.h"

#include "battle/ActorKit.h"
#include "engine/core/Actions.h"

using namespace eng;

Shadow* Shadow::create() {
    return makeAutoreleased<Shadow>();
}

bool Shadow::init() {
    if (!initWithSpriteFrame(actor::frame(bodyFrame("a", 0)))) return false;
    state_ = kStanding;
    setOpacity(kOpacity);
    addEvents();
    scheduleUpdate();
    return true;
}

void Shadow::onEnter() {
    Player::onEnter();
    // Its place stands in for the hero's entrance: where it stands between strikes.
    if (!placed_) {
        basePos_ = getPosition();
        placed_ = true;
    }
}

void Shadow::update(float dt) {
    // The countdown begins at zero, so the first frame already strikes. It restarts without
    // carrying the overshoot over, so a slow frame gives one strike, not several.
    countdown_ -= dt;
    if (countdown_ < 0) {
        countdown_ = kAttackInterval;
        attack();
    }
}

void Shadow::stay(bool fromWalk) {
    standStill(fromWalk);
}

void Shadow::attack() {
    stopActionByTag(kWalkTag);
    stopActionByTag(kAttackTag);
    Vec2 c = actor::center();
    float x = c.x - 200 + static_cast<float>(actor::rnd() % 300);
    float y = c.y + 140 + static_cast<float>(actor::rnd() % 200);
    setPosition(x, y);
    basePos_ = {x, y};
    std::vector<Ref*> strike = {
        getCombineSpriteFrame(bodyFrame("a", 0), weaponFrame("a", 0), false),
        getCombineSpriteFrame(bodyFrame("a", 1), weaponFrame("a", 0), true),
    };
    Action* a = Sequence::create({Animate::create(Animation::create(strike, kFrameSeconds)),
                                  CallFunc::create([this] { stay(false); })});
    a->setTag(kAttackTag);
    runAction(a);
    state_ = kAttacking;
    damage(1);
}
