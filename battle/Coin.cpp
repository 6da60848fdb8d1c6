/*
 * Makes a spinning coin that carries a BigInt amount and pays it into the player's coins. credit()
 * books the amount first and animates the counter afterwards, so the coins count even without a
 * game or UI to show them.
 */
#include "battle/Coin.h"

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "model/DataManager.h"

#include "battle/UI.h"

Coin* Coin::create(const BigInt& value) {
    return eng::createWith<Coin>([&](Coin* c) { return c->initWithValue(value); });
}

bool Coin::initWithValue(const BigInt& value) {
    initWithSpriteFrame(actor::frame("coin_0.png"));
    value_ = value;
    spin("coin_");
    return true;
}

void Coin::giftMove() {
    stopAllActions();
    collected_ = true;
    if (actor::lowSpec()) {
        leave();
        return;
    }
    // The remainders bound the curve: r3 % 200 puts the first control point's x between 101 and
    // 300, r2 % 400 its y up to 399 below the start.
    const uint32_t r1 = actor::rnd(), r2 = actor::rnd(), r3 = actor::rnd();
    const float side = actor::randomSign();
    const eng::Vec2 p = getPosition();
    const float y1 = p.y - static_cast<float>(r2 % 400);
    runAction(eng::Sequence::create({
        eng::BezierTo::create(1.0f, {{300.0f - static_cast<float>(r3 % 200), y1},
                                     {p.x + side * static_cast<float>(r1 % 400), y1 - 100},
                                     coinTarget()}),
        eng::RemoveSelf::create(),
    }));
}

std::string Coin::amountText() const {
    return Utils::formatNumberK(value_);
}

void Coin::credit(Game* game) {
    DataManager::getInstance()->addCoin(value_);
    if (game != nullptr && game->getUI() != nullptr) game->getUI()->animationCoin();
}
