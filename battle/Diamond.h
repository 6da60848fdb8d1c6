#pragma once
// A diamond pickup worth `count` diamonds (the goddess's gift). It does not spin.

#include "battle/Pickup.h"

class Diamond : public Pickup {
public:
    static Diamond* create(int count);
    bool initWithCount(int count);

    int getCount() const { return count_; }

protected:
    eng::Vec2 target() const override { return diamondTarget(); }
    std::pair<eng::Vec2, eng::Vec2> flightControls() const override;
    void credit(Game* game) override;

private:
    int count_ = 0;
};
