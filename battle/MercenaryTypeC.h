#pragma once
// Stays in place and shoots at the monster; breathes while walking (index 9). Anchored at
// its bottom centre.

#include "battle/Mercenary.h"

class MercenaryTypeC : public Mercenary {
public:
    static MercenaryTypeC* create(int index);
    using Mercenary::init;
    bool init(int index);

    void stay() override;
    void move() override;
    void attack() override;
    void attackMove() override;
    void startMove() override;
    Kind getKind() const override { return Kind::C; }

private:
    void runAttackFrames();
};
