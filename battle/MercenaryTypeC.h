#pragma once
// Stays in place and shoots at the monster; breathes while walking (index 9). Anchored at
// its bottom centre.

#include "battle/MercenaryShooter.h"

class MercenaryTypeC : public MercenaryShooter {
public:
    static MercenaryTypeC* create(int index);
    using Mercenary::init;
    bool init(int index);

    void move() override;
    void startMove() override;
    Kind getKind() const override { return Kind::C; }
};
