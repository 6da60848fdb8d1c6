/*
 * Times a standing shooter's cycle so that the projectile arrives when the damage falls:
 * attackMove() gives the shot and the wait before attack() the same length. attack() hits, waits
 * getTime() and calls attackMove() again unless the state is kIdle. With an attack speed of 2 that
 * is 1 s of flight and 1 s of pause.
 */
#include "battle/MercenaryShooter.h"

#include "battle/ActorKit.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {
constexpr float kAttackFrameSeconds = 0.2f;
}  // namespace

void MercenaryShooter::stay() {
    stopActionByTag(kAttackAnimationTag);
    runWalkFrames();
}

void MercenaryShooter::runAttackFrames() {
    auto shot = actor::frames({frameName("a", 0), frameName("a", 1)});
    Action* a = Animate::create(Animation::create(shot, kAttackFrameSeconds));
    a->setTag(kAttackAnimationTag);
    runAction(a);
}

void MercenaryShooter::launchShot(float seconds) {
    Node* layer = actor::layerOf(this);
    if (actor::lowSpec() || layer == nullptr) return;
    Vec2 target = getAttackPos();
    // Without a monster to aim at nothing flies, though attackMove() still runs its wait.
    if (target == Vec2{0, 0}) return;
    Sprite* shot =
        Sprite::createWithSpriteFrame(actor::frame(formatString("h_%02d_e_0.png", index_)));
    // Its middle, whether it stands on its feet or is anchored at its centre.
    float middleY = getPositionY() + getContentSize().height * (0.5f - getAnchorPoint().y);
    // With height 100 and y 50, an anchor at the feet gives 100 and one at the centre gives 50.
    shot->setPosition({getPositionX(), middleY});
    layer->addChild(shot, tags::kProjectileZ);
    shot->runAction(Sequence::create({MoveTo::create(seconds, target), RemoveSelf::create()}));
}

void MercenaryShooter::attackMove() {
    stopActionByTag(kWalkTag);
    stopActionByTag(kAttackAnimationTag);
    float seconds = getMoveTime();
    // Tested before state_ changes. The entrance arrives here still in kEntering, so the first
    // approach shoots too.
    if (state_ != kApproaching) {
        runAttackFrames();
        launchShot(seconds);
    }
    state_ = kApproaching;
    stopActionByTag(kEntranceTag);
    stopActionByTag(kApproachTag);
    Action* a =
        Sequence::create({DelayTime::create(seconds), CallFunc::create([this] { attack(); })});
    a->setTag(kApproachTag);
    runAction(a);
}

void MercenaryShooter::attack() {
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
