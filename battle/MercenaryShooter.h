#pragma once
// The kinds that stay in place and shoot at the monster (C and D): on each approach the
// shot frames and a projectile from its middle to the aim point, then the hit, then the
// next approach after the attack time. The kinds differ in their anchor and idle motion.

#include "battle/Mercenary.h"

class MercenaryShooter : public Mercenary {
public:
    void stay() override;
    void attack() override;
    void attackMove() override;

private:
    void runAttackFrames();
    void launchShot(float seconds);
};
