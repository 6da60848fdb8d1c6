#pragma once
// A crystal seed pickup worth `count` seeds (dropped by the special bosses).

#include "battle/Pickup.h"

class CrystalSeed : public Pickup {
public:
    static CrystalSeed* create(int count);
    bool initWithCount(int count);

    int getCount() const { return count_; }

protected:
    eng::Vec2 target() const override { return crystalSeedTarget(); }
    std::string amountText() const override;
    eng::Color3B amountColor() const override { return {0, 255, 180}; }
    void credit(Game* game) override;

private:
    int count_ = 0;
};
