#pragma once
// What coins, diamonds and crystal seeds share: a reward that pops out on the battle layer,
// flies to its counter in the header and is credited exactly once, when it leaves the
// screen. Leaving includes the teardown of its layer (a world change, a scene switch), so
// nothing that was dropped is ever lost.

#include <string>
#include <utility>

#include "engine/render/Sprite.h"

class Game;

class Pickup : public eng::Sprite {
public:
    // Pop: a short wait, one hop sideways, a second's rest, then remove().
    void move();
    // Collect: shows the amount, then flies to the counter and leaves (at once in
    // low-effects mode). Later calls do nothing.
    void remove();

    bool isCollected() const { return collected_; }
    bool isCredited() const { return credited_; }

    void onExit() override;

protected:
    // Header counters, in the coordinates of the battle layer.
    static eng::Vec2 coinTarget();
    static eng::Vec2 diamondTarget();
    static eng::Vec2 crystalSeedTarget();

    // Spins through the frames prefix + "0.png" to prefix + "3.png" from a random one,
    // 0.05 s each, forever.
    void spin(const std::string& prefix);

    virtual eng::Vec2 target() const = 0;
    // The two control points of the flight; each call draws fresh random numbers.
    virtual std::pair<eng::Vec2, eng::Vec2> flightControls() const;
    // The amount shown when collected; empty for none.
    virtual std::string amountText() const { return {}; }
    virtual eng::Color3B amountColor() const { return eng::Color3B::white(); }
    // Adds the reward to the model; `game` is the battle scene that shows it, or nullptr
    // when that scene is going away.
    virtual void credit(Game* game) = 0;

    // Leaves now, and so is credited now.
    void leave();

    bool collected_ = false;

private:
    void showAmount();

    bool popping_ = false;
    bool credited_ = false;
};
