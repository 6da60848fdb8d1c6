/*
 * Takes a dropped reward from its pop to its payout. move() ends by calling remove(), which may
 * also be called earlier to cut the pop short; remove() then flies the node to target(), and the
 * last step of the flight takes it off the layer. The payout hangs on onExit() alone, so it does
 * not matter what removes the node, and credited_ keeps a second exit from paying again.
 */
#include "battle/Pickup.h"

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/render/BitmapLabel.h"

namespace {

constexpr int kPopTag = 1;
constexpr const char* kAmountFont = "fonts/sf-intellivised.fnt";

eng::Vec2 origin() {
    return eng::Director::instance().getVisibleOrigin();
}

}  // namespace

eng::Vec2 Pickup::coinTarget() {
    return {origin().x + 50, actor::center().y + 425};
}

eng::Vec2 Pickup::diamondTarget() {
    return {origin().x + 105, actor::center().y + 399};
}

eng::Vec2 Pickup::crystalSeedTarget() {
    return {origin().x + 105, actor::center().y + 349};
}

// With first = 2 the frames run 2, 3, 0, 1, so rewards dropped together need not spin in step. One
// turn takes 0.2 s.
void Pickup::spin(const std::string& prefix) {
    const uint32_t first = actor::rnd() % 4;
    std::vector<eng::Ref*> frames;
    for (uint32_t i = 0; i < 4; ++i)
        frames.push_back(actor::frame(prefix + std::to_string((first + i) % 4) + ".png"));
    runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, 0.05f))));
}

void Pickup::move() {
    const uint32_t r1 = actor::rnd(), r2 = actor::rnd(), r3 = actor::rnd(), r4 = actor::rnd();
    // An odd r4 hops to the left: r2 = 130 then gives a shift of -30, and r3 = 250 a hop 50 high.
    const float side = (r4 & 1u) != 0 ? -1.0f : 1.0f;
    auto* pop = eng::Sequence::create({
        eng::DelayTime::create(static_cast<float>(r1 % 4) * 0.1f),
        eng::JumpBy::create(0.3f, {side * static_cast<float>(r2 % 100), 0},
                            static_cast<float>(r3 % 200), 1),
        eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this] {
            popping_ = false;  // the pop ends with this call
            remove();
        }),
    });
    pop->setTag(kPopTag);
    popping_ = true;
    runAction(pop);
}

std::pair<eng::Vec2, eng::Vec2> Pickup::flightControls() const {
    const float H = eng::Director::instance().getVisibleSize().height;
    const uint32_t r1 = actor::rnd(), r2 = actor::rnd();
    return {{300.0f - static_cast<float>(r1 % 200), H - 150},
            {300.0f - static_cast<float>(r2 % 200), H - 250}};
}

void Pickup::remove() {
    if (collected_) return;
    collected_ = true;
    // A pop that has reached its own last step has already cleared popping_, so the sequence is
    // not stopped from inside its own callback.
    if (popping_) stopActionByTag(kPopTag);
    popping_ = false;
    showAmount();
    if (actor::lowSpec()) {
        leave();
        return;
    }
    auto [c1, c2] = flightControls();
    runAction(eng::Sequence::create({
        eng::BezierTo::create(1.0f, {c1, c2, target()}),
        eng::RemoveSelf::create(),
    }));
}

void Pickup::showAmount() {
    const std::string text = amountText();
    eng::Node* layer = getParent();
    if (text.empty() || layer == nullptr) return;
    auto* label = eng::BitmapLabel::create(text, kAmountFont);
    label->setScale(0.4f);
    label->setColor(amountColor());
    label->setPosition(getPositionX(), getPositionY() + getContentSize().height * getScaleY() / 2);
    label->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveBy::create(1.5f, {0, 40}), eng::FadeOut::create(1.5f)}),
        eng::RemoveSelf::create(),
    }));
    // The label hangs on the layer, not on the pickup, so it can finish its 1.5 s drift even when
    // leave() removes the pickup at once.
    layer->addChild(label, tags::kPickup, tags::kPickup);
}

void Pickup::leave() {
    // Keep this node alive through its own removal: credit() may run code that drops the
    // last other reference.
    eng::RefPtr<Pickup> self(this);
    removeFromParent();
}

void Pickup::onExit() {
    // The battle scene, when it is still on stage; during its own teardown only the model
    // hears of the reward.
    Game* game = actor::gameOf(this);
    if (game != nullptr && !game->isRunning()) game = nullptr;
    eng::Sprite::onExit();
    if (credited_) return;
    // Set before credit(), so that code run by it cannot reach a second payout through another
    // exit.
    credited_ = true;
    credit(game);
}
