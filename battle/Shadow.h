#pragma once
// The hero's double while skill 1 runs: a translucent copy that blinks to a random spot
// near the monster and strikes five times a second while the battle scene lets it.

#include "battle/Player.h"

class Shadow : public Player {
public:
    static constexpr uint8_t kOpacity = 150;
    static constexpr float kAttackInterval = 0.2f;
    static constexpr float kFrameSeconds = 0.05f;

    static Shadow* create();
    bool init() override;

    void onEnter() override;
    void update(float dt) override;
    // Like the hero's, without the bobbing.
    void stay(bool fromWalk) override;
    // Blinks to a random spot, plays the two strike frames and deals a shadow hit.
    void attack() override;

private:
    float countdown_ = 0.0f;
    bool placed_ = false;
};
