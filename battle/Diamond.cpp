/*
 * Makes a pickup that carries a diamond count; credit() adds it to the stored total and then, if a
 * game is given, plays the counter's animation.
 */
#include "battle/Diamond.h"

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "model/DataManager.h"

Diamond* Diamond::create(int count) {
    return eng::createWith<Diamond>([&](Diamond* d) { return d->initWithCount(count); });
}

bool Diamond::initWithCount(int count) {
    initWithSpriteFrame(actor::frame("tab_main_button_d.png"));
    count_ = count;
    return true;
}

std::pair<eng::Vec2, eng::Vec2> Diamond::flightControls() const {
    // Each control point gets an x from 101 to 300: 300 less a remainder of 0 to 199.
    const float cy = actor::center().y;
    const uint32_t r1 = actor::rnd(), r2 = actor::rnd();
    return {{300.0f - static_cast<float>(r1 % 200), cy + 299},
            {300.0f - static_cast<float>(r2 % 200), cy + 199}};
}

void Diamond::credit(Game* game) {
    DataManager* data = DataManager::getInstance();
    data->setDiamond(data->getDiamond() + count_);
    if (game != nullptr) game->animationDiamond();
}
