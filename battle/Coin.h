#pragma once
// A coin pickup worth `value` coins, dropped by monsters, skills and gifts.

#include "battle/Pickup.h"
#include "model/Utils.h"

class Coin : public Pickup {
public:
    static Coin* create(const BigInt& value);
    bool initWithValue(const BigInt& value);

    // Flies straight to the coin counter (goddess and piggy-bank coins).
    void giftMove();

    const BigInt& getValue() const { return value_; }

protected:
    eng::Vec2 target() const override { return coinTarget(); }
    std::string amountText() const override;
    eng::Color3B amountColor() const override { return {254, 215, 0}; }
    void credit(Game* game) override;

private:
    BigInt value_ = 0;
};
