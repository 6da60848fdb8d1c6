#pragma once
// Runs to the monster, strikes and hops back facing the other way (indices 4 and 5).
// Anchored at its centre.

#include "battle/Mercenary.h"

class MercenaryTypeB : public Mercenary {
public:
    static MercenaryTypeB* create(int index);
    using Mercenary::init;
    bool init(int index);

    void stay() override;
    void move() override;
    void attack() override;
    void attackMove() override;
    void startMove() override;
    Kind getKind() const override { return Kind::B; }

private:
    void land();
};
