/*
 * Drives the hero as a small state machine over tagged actions: he enters, stands, walks and
 * attacks, and state_ decides which requests are accepted. A swing or a reload event comes back to
 * the stance through stay(false), which is refused during an entrance or a walk; a walk ends with
 * stay(true). Each pose shows a body and a weapon frame merged by getCombineSpriteFrame, which
 * keeps its results in a cache shared by all instances.
 */
#include "battle/Player.h"

#include <algorithm>
#include <unordered_map>

#include "battle/ActorKit.h"
#include "battle/Aura.h"
#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "engine/render/RenderTexture.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kBobHeight = 10.0f;
constexpr float kBobSeconds = 0.4f;
constexpr float kAttackPause = 0.1f;
constexpr float kFlashFadeSeconds = 0.5f;
constexpr float kWeaponRaise = 5.0f;
constexpr int kAutoTapSpeedUp = 7;

}  // namespace

Player* Player::create() {
    return makeAutoreleased<Player>();
}

bool Player::init() {
    if (!initWithSpriteFrame(actor::frame(bodyFrame("s", 0)))) return false;
    setAnchorPoint({0.5f, 0.0f});
    addEvents();
    return true;
}

void Player::addEvents() {
    auto& events = Director::instance().getEventDispatcher();
    // Replaces the listener of an earlier call, so one event triggers one reload.
    if (reloadListener_ != nullptr) events.removeListener(reloadListener_);
    // During an entrance or a walk stay(false) changes nothing, so newly worn avatars appear once
    // he stands again.
    reloadListener_ = events.addCustomListener(
        event::kPlayerReload, [this](CustomEvent&) { stay(false); }, this);
}

std::string Player::bodyFrame(const char* pose, int n) {
    int avatar = DataManager::getInstance()->getEquipAvatar(0);
    return formatString("p_form_%02d_%s_%d.png", avatar, pose, n);
}

std::string Player::weaponFrame(const char* pose, int n) {
    int avatar = DataManager::getInstance()->getEquipAvatar(1);
    return formatString("p_weapon_%02d_%s_%d.png", avatar, pose, n);
}

float Player::getAttackTime() {
    if (DataManager::getInstance()->getAutoTapTime() > 0) return kAttackTime / kAutoTapSpeedUp;
    return kAttackTime;
}

void Player::startMove() {
    // Set before move(), which would otherwise switch the state to kWalking. The caller must
    // already have placed the hero, as his current position becomes the base; from x = 200 he
    // starts at -200 and covers 400 units.
    state_ = kEntering;
    basePos_ = getPosition();
    setPosition(-basePos_.x, basePos_.y);
    move();
    runAction(
        Sequence::create({MoveTo::create(kEntranceSeconds, basePos_), CallFunc::create([this] {
                              // standStill refuses while the state is kEntering, so the state has
                              // to change first.
                              state_ = kStanding;
                              stay(false);
                          })}));
}

void Player::move() {
    stopActionByTag(kBobTag);
    if (state_ != kEntering) state_ = kWalking;
    const float frameTime = DataManager::getInstance()->getPlayerWalkFrameTime();
    std::vector<Ref*> walk = {
        getCombineSpriteFrame(bodyFrame("r", 0), weaponFrame("r", 0), false),
        getCombineSpriteFrame(bodyFrame("r", 1), weaponFrame("r", 0), false),
    };
    stopActionByTag(kWalkTag);
    Action* a = RepeatForever::create(Animate::create(Animation::create(walk, frameTime)));
    a->setTag(kWalkTag);
    runAction(a);
}

void Player::stay(bool fromWalk) {
    if (standStill(fromWalk)) startBobbing();
}

bool Player::standStill(bool fromWalk) {
    // Only stay(true) ends a walk. The stay(false) of a swing that was still running when the walk
    // began gets false below and can't halt it.
    if (fromWalk && state_ == kWalking) {
        stopAllActions();
        setPositionX(basePos_.x);
    } else if (state_ == kEntering || state_ == kWalking) {
        return false;
    }
    state_ = kStanding;
    showStanding();
    stopActionByTag(kWalkTag);
    // Bobbing is made of relative moves, so it must start from the base height; starting from
    // wherever the last bob was cut off would let him drift.
    setPositionY(basePos_.y);
    return true;
}

void Player::showStanding() {
    setSpriteFrame(getCombineSpriteFrame(bodyFrame("s", 0), weaponFrame("s", 0), false));
}

void Player::startBobbing() {
    stopActionByTag(kBobTag);
    Action* bob =
        RepeatForever::create(Sequence::create({MoveBy::create(kBobSeconds, {0, kBobHeight}),
                                                MoveBy::create(kBobSeconds, {0, -kBobHeight})}));
    bob->setTag(kBobTag);
    runAction(bob);
}

void Player::attack() {
    // Drops the previous swing together with its pending stay(false), which would otherwise cut
    // the new swing short.
    stopActionByTag(kAttackTag);
    if (state_ == kEntering || state_ == kWalking) return;
    stopActionByTag(kBobTag);
    // The bob may have been stopped at any height, so the swing begins from the base position.
    setPosition(basePos_);
    actor::playSE("se/tap.mp3");
    std::vector<Ref*> swing = {
        getCombineSpriteFrame(bodyFrame("a", 0), weaponFrame("a", 0), true),
        getCombineSpriteFrame(bodyFrame("a", 1), weaponFrame("a", 0), false),
    };
    // Each of the two frames lasts a third of the attack time: 0.05 s, so a swing with its pause
    // takes 0.2 s. During auto tap a frame lasts about 0.007 s and the whole about 0.11 s.
    Action* a = Sequence::create({Animate::create(Animation::create(swing, getAttackTime() / 3)),
                                  DelayTime::create(kAttackPause),
                                  CallFunc::create([this] { stay(false); })});
    a->setTag(kAttackTag);
    runAction(a);
    state_ = kAttacking;

    // The flash lasts 1 s, longer than a swing, so quick taps share the one already showing. Its
    // tag equals kWalkTag without a clash, since one marks a child and the other an action.
    if (getChildByTag(kFlashTag) == nullptr) {
        Sprite* flash = Sprite::createWithSpriteFrame(actor::frame("p_form_a_e.png"));
        Size size = getContentSize();
        flash->setPosition(size.width / 2, size.height / 2);
        flash->setOpacity(0);
        flash->setColor(Aura::getAuraColor(DataManager::getInstance()->getEquipAvatar(2)));
        addChild(flash, -1, kFlashTag);
        flash->runAction(
            Sequence::create({FadeIn::create(kFlashFadeSeconds), FadeOut::create(kFlashFadeSeconds),
                              RemoveSelf::create()}));
    }
    // The hit is reported as the swing starts, so a tap counts even if the next one interrupts its
    // animation.
    damage(-1);
}

void Player::reload() {
    showStanding();
}

void Player::damage(int kind) {
    if (Game* game = actor::gameOf(this)) game->playerHit(kind);
}

// --- Composite frames ------------------------------------------------------------------

namespace {

struct Combined {
    RefPtr<SpriteFrame> frame;
    bool drawn = false;  // made with a renderer (else a blank stand-in, redrawn later)
};

std::unordered_map<std::string, Combined>& combineCache() {
    static std::unordered_map<std::string, Combined> cache;
    return cache;
}

// Draws `parts` (placed in a canvas of `size`, y up) into one new frame. Without a
// renderer (logic-only runs) the picture stays transparent.
SpriteFrame* composeFrame(Size size, std::initializer_list<Node*> parts) {
    // Rounds to the nearest whole pixel, 99.6 becoming 100, and keeps at least 1 so that an empty
    // size still gives a valid canvas.
    int w = std::max(1, static_cast<int>(size.width + 0.5f));
    int h = std::max(1, static_cast<int>(size.height + 0.5f));
    RefPtr<RenderTexture> target = RenderTexture::create(w, h);
    target->render(parts);
    target->getTexture()->setLinearFilter(true);
    return target->getSpriteFrame();
}

}  // namespace

void Player::clearCombineCache() {
    combineCache().clear();
}

SpriteFrame* Player::getCombineSpriteFrame(const std::string& body, const std::string& weapon,
                                           bool raiseWeapon) {
    std::string key = body + "|" + weapon + (raiseWeapon ? "|up" : "");
    auto& cache = combineCache();
    auto it = cache.find(key);
    bool canDraw = Renderer::current() != nullptr;
    // A blank made without a renderer is good enough while there is still none; once one exists,
    // the entry is drawn again and overwritten below.
    if (it != cache.end() && (it->second.drawn || !canDraw)) return it->second.frame.get();

    RefPtr<Sprite> bodySprite = Sprite::createWithSpriteFrame(actor::frame(body));
    RefPtr<Sprite> weaponSprite = Sprite::createWithSpriteFrame(actor::frame(weapon));
    // The body sets the canvas size and the weapon is centred on it, so any part of the weapon
    // reaching past the body frame is cut off.
    Size size = bodySprite->getContentSize();
    bodySprite->setPosition(size.width / 2, size.height / 2);
    weaponSprite->setPosition(size.width / 2, size.height / 2 + (raiseWeapon ? kWeaponRaise : 0));
    SpriteFrame* made = composeFrame(size, {bodySprite.get(), weaponSprite.get()});
    Combined& slot = cache[key];
    // The cache holds its own reference, which keeps the frame alive between uses until
    // clearCombineCache.
    slot.frame = made;
    slot.drawn = canDraw;
    return made;
}
