#pragma once
// Stays in place and shoots at the monster; hovers while walking (indices 2, 7 and 8).
// Anchored at its centre.

#include "battle/Mercenary.h"

class MercenaryTypeD : public Mercenary {
public:
    static MercenaryTypeD* create(int index);
    using Mercenary::init;
    bool init(int index);

    void stay() override;
    void move() override;
    void attack() override;
    void attackMove() override;
    void startMove() override;
    Kind getKind() const override { return Kind::D; }

private:
    void runAttackFrames();
};
