#pragma once
// The fairy companion that floats above the hero: a two-frame animation of the equipped
// aura avatar (kind 2) with a pulsing glow named "light" tinted by the same avatar. It
// flies in with the hero and then drifts around its place.

#include "engine/core/EventDispatcher.h"
#include "engine/render/Sprite.h"

class Aura : public eng::Sprite {
public:
    static constexpr int kAnimationTag = 1;
    static constexpr int kDriftTag = 2;
    static constexpr int kBobTag = 3;

    static Aura* create();
    bool init() override;

    // Flies in from the left in 3 s, bobbing, then drifts; listens for "playerReload".
    void move();
    // The frames and glow of the aura avatar now worn.
    void startAnimation();
    // One drift of 2 or 3 s to a random spot near the base position, then the next.
    void randomMove();

    // Glow colour of an aura avatar (by index mod 12; a negative index gives that of 0).
    static eng::Color3B getAuraColor(int avatar);

    eng::Vec2 getBasePos() const { return basePos_; }

private:
    eng::Vec2 basePos_;
    eng::CustomListener* reloadListener_ = nullptr;
};
