#pragma once
// The hero on the battle field. His picture is always a body frame (armor avatar, kind 0)
// with a weapon frame (kind 1) composited on top; he walks in, bobs while standing, walks
// while the screen scrolls and swings at the monster once per tap.

#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/render/Sprite.h"

class Player : public eng::Sprite {
public:
    enum State { kEntering = 0, kStanding = 1, kWalking = 3, kAttacking = 4 };
    // Action tags: one kind of motion can be stopped without the others.
    static constexpr int kBobTag = 0;
    static constexpr int kWalkTag = 1;
    static constexpr int kAttackTag = 2;
    static constexpr int kFlashTag = 1;  // the attack flash child
    static constexpr float kAttackTime = 0.15f;

    static Player* create();
    bool init() override;

    // Listens for "playerReload" (stands again with the avatars now worn).
    virtual void addEvents();
    // Entrance: walks in from the left edge to where it was placed, in 3 s.
    void startMove();
    // Walk cycle while the screen scrolls.
    void move();
    // Fighting stance; fromWalk ends a walk between two monsters.
    virtual void stay(bool fromWalk);
    // One swing (a tap): only while standing or already attacking.
    virtual void attack();
    // Shows the standing picture of the avatars now worn.
    void reload();
    // The hero hit of the battle scene: kind -1 for a tap, 1 for the shadow.
    void damage(int kind);
    // Seconds of one attack frame step (a third of it per frame).
    static float getAttackTime();

    // Body and weapon drawn into one off-screen picture the size of the body frame, the
    // weapon raised 5 units when asked. Made once per combination and kept.
    static eng::SpriteFrame* getCombineSpriteFrame(const std::string& body,
                                                   const std::string& weapon, bool raiseWeapon);
    // Forgets the kept combinations (after the sheets change; tests).
    static void clearCombineCache();

    // Frame names of the avatars now worn: "s" stand, "r" walk, "a" attack.
    static std::string bodyFrame(const char* pose, int n);
    static std::string weaponFrame(const char* pose, int n);

    int getState() const { return state_; }
    eng::Vec2 getBasePos() const { return basePos_; }
    void setBasePos(eng::Vec2 p) { basePos_ = p; }

protected:
    // The standing picture at the base place, a walk between two monsters ended; false
    // (nothing changed) while entering or still walking.
    bool standStill(bool fromWalk);
    void showStanding();
    void startBobbing();

    int state_ = kEntering;
    eng::Vec2 basePos_;
    eng::CustomListener* reloadListener_ = nullptr;
};
