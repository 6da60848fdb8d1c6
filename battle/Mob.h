#pragma once
// A monster of the current area. Once called to the front of the queue it listens for
// "damageMob": it takes the hit (with its boss bonuses), shows the hit effect and damage
// number, recoils, and reports its hit points to the battle scene, which starts its kill
// routine at zero. A dying monster keeps listening until it is removed but takes no more
// damage.

#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "model/Utils.h"

class Mob : public eng::Sprite {
public:
    static constexpr int kBreathTag = 1;
    static constexpr int kRecoilTag = 2;
    static constexpr int kShrinkTag = 3;
    static constexpr const char* kGoldMonster = "monster_g_00.png";

    static Mob* create(const std::string& fileName, const BigInt& hp, bool isBoss);
    using eng::Sprite::init;
    bool init(const std::string& fileName, const BigInt& hp, bool isBoss);

    virtual bool getBossFlg() const { return boss_; }
    virtual void setBossFlg(bool v) { boss_ = v; }
    virtual int getStage() const { return stage_; }
    virtual void setStage(int v) { stage_ = v; }
    virtual const std::string& getFileName() const { return fileName_; }
    virtual void setFileName(const std::string& v) { fileName_ = v; }
    virtual BigInt getHp() const { return hp_; }
    virtual void setHp(const BigInt& v) { hp_ = v; }
    virtual BigInt getMaxHp() const { return maxHp_; }
    virtual void setMaxHp(const BigInt& v) { maxHp_ = v; }
    virtual eng::Vec2 getBasePos() const { return basePos_; }
    virtual void setBasePos(eng::Vec2 v) { basePos_ = v; }

    int getSpKind() const { return spKind_; }
    bool isDying() const { return dying_; }
    bool isListening() const { return damageListener_ != nullptr; }

    // Starts (or restarts) listening for "damageMob".
    void addEvents();
    void removeEvents();
    // Breathing of an ordinary monster; bosses stand still.
    void scaleAction();
    // The special-boss overlay of the current area (bosses only).
    void spBoss();
    // The hit effect of the equipped aura avatar, played once at the monster.
    void attackEffect();
    // Receives one hit (the "damageMob" rules).
    void showDamage(const BigInt& damage, bool critical, bool fromHero);
    // The kill routine: rewards, counters, death animation. A second call does nothing.
    void remove();
    // Leaves the fight (boss time out): full hit points, no more hits, one slot back.
    void escape();
    // Coins of this monster after the double-coin boost and the gold-monster bonus.
    BigInt getPlusPrice(const BigInt& coins) const;

private:
    void showDamageNumber(const BigInt& damage, bool critical);
    void recoil();
    void dropRewards();
    // The box the monster covers in the battle layer, whatever its anchor.
    eng::Rect box() const;

    std::string fileName_;
    BigInt hp_ = 0;
    BigInt maxHp_ = 0;
    bool boss_ = false;
    int stage_ = 0;
    eng::Vec2 basePos_;
    int spKind_ = 0;
    bool dying_ = false;
    eng::CustomListener* damageListener_ = nullptr;
};
