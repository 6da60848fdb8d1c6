#include "battle/MercenaryTypeC.h"

#include "battle/ActorKit.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kAttackFrameSeconds = 0.2f;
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

void MercenaryTypeC::stay() {
    stopActionByTag(kAttackAnimationTag);
    runWalkFrames();
}

void MercenaryTypeC::move() {
    runWalkFrames();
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

void MercenaryTypeC::runAttackFrames() {
    auto shot = actor::frames({frameName("a", 0), frameName("a", 1)});
    Action* a = Animate::create(Animation::create(shot, kAttackFrameSeconds));
    a->setTag(kAttackAnimationTag);
    runAction(a);
}

void MercenaryTypeC::attackMove() {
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
                shot->setPosition({getPositionX(), getPositionY() + getContentSize().height / 2});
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

void MercenaryTypeC::attack() {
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
