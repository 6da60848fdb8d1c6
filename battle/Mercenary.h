#pragma once
// A hired mercenary on the battle field. It walks in, then repeats an attack cycle on
// its own: an approach lasting the move time left, a hit, and an attack lasting half its
// attack speed. "stayMercenary" pauses the cycle (an approach cut short keeps the time it
// had left), "attackMercenary" resumes it. The four kinds differ in how they move.

#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/render/Sprite.h"

class Mercenary : public eng::Sprite {
public:
    enum State { kEntering = 0, kIdle = 1, kCalled = 2, kApproaching = 4, kAttacking = 5 };
    enum class Kind { A, B, C, D };
    // Action tags.
    static constexpr int kEntranceTag = 0;
    static constexpr int kWalkTag = 2;
    static constexpr int kIdleMotionTag = 3;  // breathing or hovering
    static constexpr int kApproachTag = 4;
    static constexpr int kAttackTag = 5;
    static constexpr int kAttackAnimationTag = 6;
    static constexpr int kDrawOrderBase = 5145;  // drawing order = 5145 - y

    // The kind that mercenary `index` moves as.
    static Kind kindOf(int index);
    // A mercenary of the right kind for `index` (nullptr for an index out of range).
    static Mercenary* createForIndex(int index);

    using eng::Sprite::init;
    bool init(int index);
    void update(float dt) override;

    // "stayMercenary", "attackMercenary" and "reloadMercenary_<index>".
    void addEvents();
    // The start place of its index.
    void setStartPos();
    // A fresh aim point on the current monster; the zero vector without one.
    eng::Vec2 getAttackPos() const;
    float getAttackSpeed() const;
    float getTime() const;      // one attack: half the attack speed
    float getMoveTime() const;  // move time left, never negative
    void showNewComer();

    virtual void stay() = 0;
    virtual void move() = 0;
    virtual void attack() = 0;
    virtual void attackMove() = 0;
    virtual void startMove() = 0;

    int getIndex() const { return index_; }
    int getState() const { return state_; }
    float getMoveTimeLeft() const { return moveTime_; }
    virtual Kind getKind() const = 0;

    // Frame names with its worn armor: pose "r" or "a", frame 0 or 1 (the "_m" pictures
    // from armor level 6 on).
    std::string frameName(const char* pose, int n) const;

protected:
    // The common part of a hit: restart the move time, the spark, the damage.
    void hit();
    // The walk or idle frames, forever (tag 2).
    void runWalkFrames();
    // Walks in from 500 units to the left of the start place in `seconds`.
    void enter(float seconds, bool approachState);
    // The approach of the kinds that run at the monster: over the move time left to the aim
    // point lowered by `aimDrop` (a wait in low-effects mode), then attack().
    void runAtMonster(float aimDrop);
    // Whether the attack phase is still running (the cycle continues from its end).
    bool isAttackRunning() const { return getActionByTag(kAttackTag) != nullptr; }
    void playAttackVoice();

    int index_ = 0;
    int state_ = kIdle;
    float moveTime_ = 0.0f;

private:
    eng::CustomListener* stayListener_ = nullptr;
    eng::CustomListener* attackListener_ = nullptr;
    eng::CustomListener* reloadListener_ = nullptr;
};
