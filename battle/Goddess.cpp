/*
 * Runs a visitor who crosses the screen and can be tapped once. Creation sets up her picture and
 * touch listener, and move() starts a flight that ends in her own removal. A tap cuts the flight
 * short, tells the battle scene and removes her early. Either way she passes through onExit, which
 * resets the model's flag a single time.
 */
#include "battle/Goddess.h"

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "model/DataManager.h"

Goddess* Goddess::create() {
    return eng::createWith<Goddess>([](Goddess* g) { return g->init(); });
}

bool Goddess::init() {
    initWithSpriteFrame(actor::frame("main_ad_random_0.png"));
    auto* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch& touch) {
        return onTouchBegan(touch.getLocation());
    };
    listener->onTouchEnded = [this](eng::Touch&) { onTapped(); };
    eng::Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                     this);
    return true;
}

void Goddess::move() {
    auto* flap = eng::Animation::create(
        actor::frames({"main_ad_random_0.png", "main_ad_random_1.png"}), 0.2f);
    runAction(eng::RepeatForever::create(eng::Animate::create(flap)));
    runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::RotateBy::create(0.4f, 10),
        eng::RotateBy::create(0.4f, -10),
    })));

    const eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    const eng::Size s = eng::Director::instance().getVisibleSize();
    std::vector<eng::FiniteTimeAction*> path;
    for (int k = 100; k <= 700; k += 100) {
        // Each height lies 100 to 299 below the top of the visible area, while x steps leftwards
        // by 100 per leg.
        const float y = o.y + s.height - 100 - static_cast<float>(actor::rnd() % 200);
        path.push_back(eng::MoveTo::create(2.5f, {o.x + s.width - static_cast<float>(k), y}));
    }
    path.push_back(eng::FadeOut::create(1.0f));
    path.push_back(eng::RemoveSelf::create());
    runAction(eng::Sequence::create(path));
}

bool Goddess::onTouchBegan(const eng::Vec2& location) const {
    const eng::Node* parent = getParent();
    if (parent == nullptr) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not her own.
    return getBoundingBox().contains(parent->convertToNodeSpace(location));
}

void Goddess::onTapped() {
    if (tapped_) return;
    tapped_ = true;
    DataManager* data = DataManager::getInstance();
    data->setTapGoddessNum(data->getTapGoddessNum() + 1);
    // This also drops the fade and removal queued by move(), so the shrinking sequence below has
    // to end in a RemoveSelf of its own.
    stopAllActions();
    if (Game* game = actor::gameOf(this)) game->tapGoddess();
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 0.1f), eng::RemoveSelf::create()}));
}

void Goddess::onExit() {
    eng::Sprite::onExit();
    if (left_) return;
    left_ = true;
    DataManager::getInstance()->resetGoddessFlg();
}
