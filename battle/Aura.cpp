/*
 * Runs three independent motions on one sprite, entrance or drift, bob and frame animation, each
 * under its own tag so that one can be replaced without stopping the others. move() sets the base
 * position and builds the glow, then startAnimation() picks frames and tint from the equipped
 * avatar, again on each reload event. The entrance ends by calling randomMove(), which chains
 * itself from then on.
 */
#include "battle/Aura.h"

#include <array>

#include "battle/ActorKit.h"
#include "engine/core/Actions.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"

using namespace eng;

namespace {

constexpr float kEntranceSeconds = 3.0f;
constexpr float kBobHeight = 10.0f;
constexpr float kBobSeconds = 0.4f;
constexpr float kGlowFadeSeconds = 0.5f;
constexpr float kGlowScale = 1.5f;
constexpr float kFrameSeconds = 0.1f;
constexpr int kColoredAuras = 12;  // avatars above 11 have their own frames

constexpr std::array<Color3B, kColoredAuras> kAuraColors = {{
    {199, 255, 65},
    {107, 255, 68},
    {90, 255, 113},
    {95, 255, 231},
    {52, 143, 255},
    {68, 90, 255},
    {255, 212, 61},
    {255, 160, 49},
    {255, 122, 42},
    {255, 35, 102},
    {255, 0, 84},
    {210, 78, 181},
}};

}  // namespace

Aura* Aura::create() {
    return makeAutoreleased<Aura>();
}

bool Aura::init() {
    return initWithSpriteFrame(actor::frame("p_aura_00_0.png"));
}

Color3B Aura::getAuraColor(int avatar) {
    // A negative remainder cast to size_t would index far outside the table.
    if (avatar < 0) avatar = 0;
    return kAuraColors[static_cast<size_t>(avatar % kColoredAuras)];
}

void Aura::move() {
    auto& events = Director::instance().getEventDispatcher();
    // A repeated move() would otherwise leave two listeners, each restarting the animation.
    if (reloadListener_ != nullptr) events.removeListener(reloadListener_);
    reloadListener_ = events.addCustomListener(
        event::kPlayerReload, [this](CustomEvent&) { startAnimation(); }, this);

    Vec2 c = actor::center();
    basePos_ = {c.x - 32, c.y + 275};
    // Starts at the mirror image of the base x: with a centre x of 320 it flies from -288 to 288.
    setPosition(-(c.x - 32), basePos_.y);

    stopActionByTag(kBobTag);
    Action* bob =
        RepeatForever::create(Sequence::create({MoveBy::create(kBobSeconds, {0, kBobHeight}),
                                                MoveBy::create(kBobSeconds, {0, -kBobHeight})}));
    bob->setTag(kBobTag);
    runAction(bob);

    removeChildByName("light");
    Sprite* light = Sprite::createWithSpriteFrame(actor::frame("p_aura_e.png"));
    Size size = getContentSize();
    light->setPosition(size.width / 2, size.height / 2);
    light->setScale(kGlowScale);
    light->setOpacity(0);
    addChild(light, 1, "light");
    light->runAction(RepeatForever::create(
        Sequence::create({FadeIn::create(kGlowFadeSeconds), FadeOut::create(kGlowFadeSeconds)})));

    // Must follow the addChild above, since the glow is looked up by name to be tinted.
    startAnimation();

    stopActionByTag(kDriftTag);
    Action* in = Sequence::create(
        {MoveTo::create(kEntranceSeconds, basePos_), CallFunc::create([this] { randomMove(); })});
    in->setTag(kDriftTag);
    runAction(in);
}

void Aura::startAnimation() {
    int v = DataManager::getInstance()->getEquipAvatar(2);
    Node* light = getChildByName("light");
    if (light != nullptr) {
        light->setColor(getAuraColor(v));
        // Undoes the -1 that an earlier avatar above 11 may have left.
        light->setLocalZOrder(1);
    }
    std::vector<Ref*> frames;
    if (v > kColoredAuras - 1) {
        // These avatars have the glow behind the sprite; avatar 14 uses the p_aura_02 frames and
        // colour 2.
        if (light != nullptr) light->setLocalZOrder(-1);
        int n = v % kColoredAuras;
        frames = actor::frames(
            {formatString("p_aura_%02d_0.png", n), formatString("p_aura_%02d_1.png", n)});
    } else {
        frames = actor::frames({"p_aura_k_0.png", "p_aura_k_1.png"});
    }
    stopActionByTag(kAnimationTag);
    Action* a = RepeatForever::create(Animate::create(Animation::create(frames, kFrameSeconds)));
    a->setTag(kAnimationTag);
    runAction(a);
}

void Aura::randomMove() {
    // The integer division yields 0 or 1, hence 2 or 3 seconds.
    float seconds = 2.0f + static_cast<float>((actor::rnd() % 20) / 10);
    float dx = static_cast<float>(actor::rnd() % 100);
    float dy = static_cast<float>(actor::rnd() % 50);
    float sign = actor::randomSign();
    // Offsets start from the base, not the current position, so drifts never add up: at most 99
    // sideways and 49 up, never below it.
    Vec2 target{basePos_.x + sign * dx, basePos_.y + dy};
    stopActionByTag(kDriftTag);
    Action* drift = Sequence::create(
        {MoveTo::create(seconds, target), CallFunc::create([this] { randomMove(); })});
    drift->setTag(kDriftTag);
    runAction(drift);
}
