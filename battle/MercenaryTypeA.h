#pragma once
// Runs to the monster, strikes and somersaults back through the air (indices 0, 1, 3, 6, 10,
// 11, 12). Anchored at its bottom centre, at its centre while in the air.

#include "battle/Mercenary.h"

class MercenaryTypeA : public Mercenary {
public:
    static MercenaryTypeA* create(int index);
    using Mercenary::init;
    bool init(int index);

    void stay() override;
    void move() override;
    void attack() override;
    void attackMove() override;
    void startMove() override;
    Kind getKind() const override { return Kind::A; }

private:
    void land();
};
