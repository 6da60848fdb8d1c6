#include "battle/MercenaryTypeD.h"

#include "battle/ActorKit.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kAttackFrameSeconds = 0.2f;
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

void MercenaryTypeD::stay() {
    stopActionByTag(kAttackAnimationTag);
    runWalkFrames();
}

void MercenaryTypeD::move() {
    runWalkFrames();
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

void MercenaryTypeD::runAttackFrames() {
    auto shot = actor::frames({frameName("a", 0), frameName("a", 1)});
    Action* a = Animate::create(Animation::create(shot, kAttackFrameSeconds));
    a->setTag(kAttackAnimationTag);
    runAction(a);
}

void MercenaryTypeD::attackMove() {
    stopActionByTag(kWalkTag);
    stopActionByTag(kAttackAnimationTag);
    float seconds = getMoveTime();
    if (state_ != kApproaching) {
        runAttackFrames();
        Node* layer = actor::layerOf(this);
        if (!actor::lowSpec() && layer != nullptr) {
            Vec2 target = getAttackPos();
            if (target != Vec2{0, 0}) {
                Sprite* shot = Sprite::createWithSpriteFrame(
                    actor::frame(formatString("h_%02d_e_0.png", index_)));
                shot->setPosition(getPosition());
                layer->addChild(shot, tags::kProjectileZ);
                shot->runAction(
                    Sequence::create({MoveTo::create(seconds, target), RemoveSelf::create()}));
            }
        }
    }
    state_ = kApproaching;
    stopActionByTag(kEntranceTag);
    stopActionByTag(kApproachTag);
    Action* a =
        Sequence::create({DelayTime::create(seconds), CallFunc::create([this] { attack(); })});
    a->setTag(kApproachTag);
    runAction(a);
}

void MercenaryTypeD::attack() {
    playAttackVoice();
    state_ = kAttacking;
    hit();
    stopActionByTag(kAttackTag);
    Action* a = Sequence::create({DelayTime::create(getTime()), CallFunc::create([this] {
                                      if (state_ != kIdle) attackMove();
                                  })});
    a->setTag(kAttackTag);
    runAction(a);
}
