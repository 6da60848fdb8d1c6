#pragma once
// Stays in place and shoots at the monster; hovers while walking (indices 2, 7 and 8).
// Anchored at its centre.

#include "battle/MercenaryShooter.h"

class MercenaryTypeD : public MercenaryShooter {
public:
    static MercenaryTypeD* create(int index);
    using Mercenary::init;
    bool init(int index);

    void move() override;
    void startMove() override;
    Kind getKind() const override { return Kind::D; }
};
