/*
 * Checks how a monster looks, takes damage, dies, escapes and pays out, by driving it and reading
 * back the nodes, tags and counters it leaves. The first group stands a monster in a plain layer,
 * mostly calls its methods directly and advances time in frames of 1/60 s. The second runs a
 * battle scene, delivers hits as kDamageMob events and looks at the drops and armor skills that
 * follow. Both groups work on the shared DataManager through `data`, so its values are set before
 * the step that depends on them, and running totals are compared as differences.
 */
#include "battle/Mob.h"

#include "CharacterFixture.h"
#include "battle/Coin.h"
#include "battle/CrystalSeed.h"
#include "engine/core/Actions.h"
#include "model/GameEvents.h"
#include "model/SkillKinds.h"
#include "support/text/SettingsKeys.h"
#include "support/text/TranslateManager.h"

class MobTest : public CharacterTest {
protected:
    // A monster standing at its fighting place in a plain layer (no battle scene).
    Mob* standing(bool boss, const BigInt& hp = 100, const std::string& name = "monster_test.png") {
        Mob* mob = Mob::create(name, hp, boss);
        // The base position is where a recoil ends, so it has to match the current position;
        // otherwise the first hero hit would move the monster to another place.
        eng::Vec2 base = boss ? eng::Vec2{334, 472} : eng::Vec2{454, 612};
        mob->setBasePos(base);
        mob->setPosition(base);
        mob->setAnchorPoint({0, 0});
        // The stage feeds both expressions below: a boss on stage 9 gets a z order 9 lower and a
        // tag 9 higher than a stage 0 monster.
        mob->setStage(boss ? 9 : 0);
        plainLayer()->addChild(mob, tags::kMobBaseZ - mob->getStage(),
                               tags::kMobBase + mob->getStage());
        return mob;
    }
    // Damage numbers and hit effects are siblings of the monster in the layer, not its children,
    // so they are found by z order. The pointers are not retained: once a step lets a node finish
    // and leave the layer, they must not be used.
    std::vector<eng::Node*> atZ(int z) {
        std::vector<eng::Node*> out;
        for (eng::Node* c : plainLayer()->getChildren())
            if (c->getLocalZOrder() == z) out.push_back(c);
        return out;
    }
};

TEST_F(MobTest, SpecialBossOverlayStandsOnTheBossOrFloatsAboveIt) {
    struct Case {
        int spBoss;
        bool boss;
        bool overlay;
        eng::Vec2 anchor;
        float y;
    };
    const Case cases[] = {
        {0, true, false, {}, 0},
        {1, true, true, {0.5f, 0.0f}, 110},
        {2, true, true, {0.5f, 0.0f}, 110},
        {3, true, true, {0.5f, 0.5f}, 300},
        {3, false, false, {}, 0},  // ordinary monsters carry none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spBoss << (c.boss ? " boss" : " mob"));
        plainLayer()->removeAllChildren();
        // The kind is set before creation because the overlay is looked up right after it. The
        // last case pairs kind 3 with an ordinary monster and expects getSpKind to be 0, so the
        // global value alone must not make a monster special.
        data->setSpBoss(c.spBoss);
        Mob* mob = Mob::create("monster_test.png", 100, c.boss);
        plainLayer()->addChild(mob);
        auto* overlay = mob->getChildByName<eng::Sprite>("spChara");
        ASSERT_EQ(overlay != nullptr, c.overlay);
        EXPECT_EQ(mob->getSpKind(), c.boss ? c.spBoss : 0);
        // Bosses stand still; ordinary monsters breathe.
        step(18);
        // After 18 frames (0.3 s) an ordinary monster is visibly squashed, while a boss keeps its
        // full height; on a boss, only the overlay moves.
        EXPECT_EQ(mob->getScaleY() < 0.99f, !c.boss);
        if (!overlay) continue;
        EXPECT_TRUE(
            overlay->isFrameDisplayed(frame(eng::formatString("monster_g_%02d.png", c.spBoss))));
        EXPECT_EQ(overlay->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(overlay->getPositionX(), chartest::kMonsterSize.width / 3);
        // Kind 3 floats instead of breathing, so it needs 6 more frames: 18 + 6 = 24 frames, where
        // y is 300 + 30 = 330 and the scale is still 1. Kinds 1 and 2 stay at y 110 and are
        // checked at frame 18.
        if (c.spBoss == 3) {
            step(6);  // 0.4 s after creation: at the top of its float
            EXPECT_NEAR(overlay->getPositionY(), c.y + 30, 0.5f);
            EXPECT_FLOAT_EQ(overlay->getScaleY(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(overlay->getPositionY(), c.y);
            EXPECT_LT(overlay->getScaleY(), 0.96f);  // breathing at its lowest
        }
    }
}

TEST_F(MobTest, HeroHitsShowNumberEffectAndRecoilWhileMercenaryHitsOnlyDamage) {
    struct Case {
        bool boss;
        bool critical;
        bool fromHero;
        float scale;
        eng::Color3B tint;
    };
    const Case cases[] = {
        {false, false, true, 0.5f, {255, 255, 255}},
        {false, true, true, 0.7f, {255, 36, 116}},
        {true, false, true, 0.5f, {255, 255, 255}},
        {false, false, false, 0, {}},
        {false, true, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boss << c.critical << c.fromHero);
        plainLayer()->removeAllChildren();
        data->setSpBoss(0);
        Mob* mob = standing(c.boss);
        // The critical total carries over from case to case, so only its growth is compared. It
        // grows by 1 for a critical hero hit and stays put for a critical mercenary hit.
        BigInt criticals = data->getTotalCriticalNum();
        mob->showDamage(30, c.critical, c.fromHero);
        EXPECT_EQ(mob->getHp(), 70);
        // The maximum is a record that earlier cases may already have raised, so only a lower
        // bound holds here.
        EXPECT_GE(data->getMaxDmg(), 30);
        auto numbers = atZ(tags::kDamageNumber);
        auto effects = atZ(tags::kHitEffectZ);
        ASSERT_EQ(numbers.size(), c.fromHero ? 1u : 0u);
        EXPECT_EQ(effects.size(), c.fromHero ? 1u : 0u);
        EXPECT_EQ(mob->getActionByTag(Mob::kRecoilTag) != nullptr, c.fromHero);
        EXPECT_EQ(data->getTotalCriticalNum() - criticals, c.fromHero && c.critical ? 1 : 0);
        if (!c.fromHero) continue;
        eng::Node* number = numbers.front();
        EXPECT_EQ(number->getTag(), tags::kDamageNumber);
        EXPECT_FLOAT_EQ(number->getScale(), c.scale);
        EXPECT_EQ(number->getColor(), c.tint);
        // Taken before any frame runs, while the recoil has not yet moved the monster. The number
        // starts at the middle of a boss but at the top edge of an ordinary monster.
        eng::Rect box = mob->getBoundingBox();
        EXPECT_FLOAT_EQ(number->getPositionX(), box.midX());
        EXPECT_FLOAT_EQ(number->getPositionY(), c.boss ? box.midY() : box.maxY());
        // The monster is pushed back 10 and snaps to its place; the number rises 160 and
        // is gone after 0.7 s.
        step(3);
        // Three frames in, the push has covered half of its 10 points, hence base x + 5. Four
        // frames later the monster must be exactly on its base again, without rounding drift.
        EXPECT_NEAR(mob->getPositionX(), mob->getBasePos().x + 5, 0.5f);
        step(4);
        EXPECT_EQ(mob->getPosition(), mob->getBasePos());
        float y0 = c.boss ? box.midY() : box.maxY();
        step(30);
        // 3 + 4 + 30 = 37 frames have run out of the 42 that make 0.7 s, so the number has risen
        // 160 × 37 / 42, about 141. The next 6 frames pass the end at 42, and from then on
        // `number` must not be used.
        EXPECT_NEAR(number->getPositionY(), y0 + 160 * 37.0f / 42.0f, 1);
        step(6);
        EXPECT_TRUE(atZ(tags::kDamageNumber).empty());
    }
}

TEST_F(MobTest, HitEffectFollowsTheAuraAvatar) {
    struct Case {
        int aura;
        int effect;
        int frames;
    };
    // Different auras can share an effect: 5 and 17 both play effect 3, and 12 falls back to
    // effect 0 like no aura at all. The frame count belongs to the effect: 6 for effect 0, 10 for
    // effect 4, and 8 for the others listed.
    const Case cases[] = {{0, 0, 6},  {12, 0, 6}, {1, 1, 8}, {5, 3, 8},
                          {11, 7, 8}, {17, 3, 8}, {6, 4, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aura);
        plainLayer()->removeAllChildren();
        data->setEquipAvatar(c.aura, 2);
        Mob* mob = standing(false);
        mob->attackEffect();
        auto effects = atZ(tags::kHitEffectZ);
        ASSERT_EQ(effects.size(), 1u);
        auto* effect = static_cast<eng::Sprite*>(effects.front());
        step(1);
        EXPECT_TRUE(effect->isFrameDisplayed(frame(eng::formatString("ef_%02d_0.png", c.effect))));
        // One frame has already run, so this stops at 3 × frames - 1, the last tick of the final
        // picture. For 6 pictures that is tick 17 of 18; two more ticks pass the end, and the
        // effect must have removed itself.
        step(3 * c.frames - 2);  // 0.05 s a frame, once
        EXPECT_TRUE(effect->isFrameDisplayed(
            frame(eng::formatString("ef_%02d_%d.png", c.effect, c.frames - 1))));
        step(2);
        EXPECT_TRUE(atZ(tags::kHitEffectZ).empty());
    }
}

TEST_F(MobTest, EffectTwoSitsBelowTheMonsterAnchoredAtItsFeet) {
    data->setEquipAvatar(2, 2);  // aura 2 plays effect 2
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        plainLayer()->removeAllChildren();
        Mob* mob = standing(boss);
        mob->attackEffect();
        auto effects = atZ(tags::kHitEffectZ);
        ASSERT_EQ(effects.size(), 1u);
        eng::Rect b = mob->getBoundingBox();
        // The boss is wide, so its effect sits a third of the way in from the left and a third of
        // the way up, less 30. For an ordinary monster it is centred 30 below the bottom edge.
        eng::Vec2 want =
            boss ? eng::Vec2{b.minX() + b.size.width / 3, b.minY() + b.size.height / 3 - 30}
                 : eng::Vec2{b.midX(), b.minY() - 30};
        EXPECT_EQ(effects.front()->getPosition(), want);
        EXPECT_EQ(effects.front()->getAnchorPoint(), (eng::Vec2{0.5f, 0.0f}));
    }
}

TEST_F(MobTest, LowEffectsModeDropsTheHitEffectAndSmokeButNotTheDamage) {
    for (int low : {0, 1}) {
        SCOPED_TRACE(low);
        setting::write(setting::kLowSpec, low);
        plainLayer()->removeAllChildren();
        Mob* mob = standing(false);
        mob->showDamage(40, false, true);
        EXPECT_EQ(mob->getHp(), 60);
        EXPECT_EQ(atZ(tags::kHitEffectZ).size(), low ? 0u : 1u);
        EXPECT_EQ(atZ(tags::kDamageNumber).size(), 1u);
        EXPECT_NE(mob->getActionByTag(Mob::kRecoilTag), nullptr);
        // Counted after the hit, so the number and the effect are already included and the
        // difference after remove() is the smoke alone. The dying monster stays in the layer while
        // it shrinks and does not lower the count.
        size_t before = plainLayer()->getChildrenCount();
        mob->remove();
        EXPECT_EQ(plainLayer()->getChildrenCount() - before, low ? 0u : 1u);  // the smoke
        EXPECT_NE(mob->getActionByTag(Mob::kShrinkTag), nullptr);
    }
}

TEST_F(MobTest, ADyingMonsterTakesNoDamageButStillShowsHeroHits) {
    Mob* mob = standing(false, 5);
    // remove() changes the anchor from the corner to the feet, which would shift the picture
    // unless the position is corrected too. Comparing the boxes proves that both changes cancel
    // out.
    eng::Rect before = mob->getBoundingBox();
    mob->remove();
    EXPECT_TRUE(mob->isDying());
    EXPECT_EQ(mob->getTag(), tags::kDyingMob);
    // Anchored at its feet without moving on screen.
    EXPECT_EQ(mob->getAnchorPoint(), (eng::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(mob->getBoundingBox(), before);

    BigInt maxDmg = data->getMaxDmg();
    // Hit points stay at 5 although 100 would kill, so a monster cannot die twice. The hit still
    // counts for the damage record, which is why the last check expects at least 100.
    mob->showDamage(100, false, false);
    EXPECT_EQ(mob->getHp(), 5);
    mob->showDamage(7, true, true);
    EXPECT_EQ(mob->getHp(), 5);
    EXPECT_EQ(atZ(tags::kDamageNumber).size(), 1u);
    EXPECT_EQ(atZ(tags::kHitEffectZ).size(), 1u);
    EXPECT_EQ(mob->getActionByTag(Mob::kRecoilTag), nullptr);  // no recoil while dying
    EXPECT_GE(data->getMaxDmg(), std::max<BigInt>(maxDmg, 100));

    // It shrinks away in 0.2 s.
    step(6);
    // 6 of the 12 frames have run, and 0.55 lies midway between full size and 0.1. After 7 more
    // the monster has left the layer and `mob` must not be used.
    EXPECT_NEAR(mob->getScale(), 0.55f, 0.05f);
    step(7);
    EXPECT_EQ(plainLayer()->getChildByTag(tags::kDyingMob), nullptr);
}

TEST_F(MobTest, CasinoBossGivesTwoTicketsUpToNinetyNine) {
    struct Case {
        int tickets;
        int after;
    };
    // The stock stops at 99 while the lifetime total still gains the full 2: from 98 the stock
    // rises by 1 and the total by 2. Both would be off if the second remove() paid again.
    for (const Case& c : {Case{10, 12}, Case{98, 99}, Case{99, 99}}) {
        SCOPED_TRACE(c.tickets);
        data->setSpBoss(3);
        data->setCasinoTicket(c.tickets);
        int total = data->getTotalCasinoTicketNum();
        Mob* mob = standing(true);
        mob->remove();
        mob->remove();  // a second call is ignored
        EXPECT_EQ(data->getCasinoTicket(), c.after);
        EXPECT_EQ(data->getTotalCasinoTicketNum(), total + 2);
        mob->removeFromParent();
    }
}

TEST_F(MobTest, CoinBonusDoublesInTheDoubleCoinTimeAndFivefoldsTheGoldMonster) {
    struct Case {
        const char* name;
        bool coin2x;
        int want;
    };
    const Case cases[] = {
        {"monster_test.png", false, 100},
        {"monster_test.png", true, 200},
        {Mob::kGoldMonster, false, 500},
        {Mob::kGoldMonster, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << c.coin2x);
        // A double coin time started by one case would leak into the next, so each case gets a
        // fresh instance, and `data` has to be fetched again because the old pointer no longer
        // refers to it.
        DataManager::resetInstanceForTests();
        data = DataManager::getInstance();
        if (c.coin2x) data->startCoin2xTime();
        ASSERT_EQ(data->isCoin2xTime(), c.coin2x);
        // This monster is never added to a layer, so the RefPtr is what keeps it alive. The two
        // bonuses multiply: 100 × 5 × 2 = 1000.
        eng::RefPtr<Mob> mob = Mob::create(c.name, 10, false);
        EXPECT_EQ(mob->getPlusPrice(100), c.want);
    }
}

TEST_F(MobTest, EscapeRestoresHitPointsStopsListeningAndStepsOneSlotBack) {
    data->setSpBoss(0);
    Mob* boss = standing(true, 1000);
    boss->addEvents();
    boss->showDamage(400, false, false);
    ASSERT_EQ(boss->getHp(), 600);
    boss->escape();
    EXPECT_EQ(boss->getHp(), 1000);
    EXPECT_FALSE(boss->isListening());
    // The boss stood at x 334, which is 384 - 50, and moves 150 to the right at once, without a
    // frame being run.
    EXPECT_FLOAT_EQ(boss->getPositionX(), 384 - 50 + 150);
    EXPECT_FLOAT_EQ(boss->getPositionY(), 472);
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
        event::kDamageMob, DamageMessage{BigInt(300), false, false});
    EXPECT_EQ(boss->getHp(), 1000);
    boss->addEvents();  // the challenge calls it to the front again
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
        event::kDamageMob, DamageMessage{BigInt(300), false, false});
    EXPECT_EQ(boss->getHp(), 700);

    Mob* dying = standing(false, 5);
    dying->remove();
    // Read after remove(), since changing the anchor has already shifted x. Escaping must leave a
    // dying monster where it is.
    float x = dying->getPositionX();
    dying->escape();
    EXPECT_FLOAT_EQ(dying->getPositionX(), x);
}

// The kill routine inside the battle scene: what a kill drops and what it may trigger.
class MobKillTest : public CharacterTest {
protected:
    // The battle scene on `stage` of `area`, its first monster arrived.
    Mob* fightOn(int area, int stage) {
        data->setArea(area);
        data->setStage(stage);
        // A null result is passed on for the caller to assert, because gtest's fatal assertions
        // cannot be used in a function that returns a value.
        if (startBattle() == nullptr) return nullptr;
        stepSeconds(1.05f);
        Mob* mob = game->getCurrentMob();
        EXPECT_TRUE(mob != nullptr && mob->isListening());
        return mob;
    }
    void heroHit(const BigInt& damage) {
        // Sent as an event rather than a direct call, so it reaches the monster only while it is
        // listening, which fightOn checks.
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
            event::kDamageMob, DamageMessage{damage, false, true});
    }
    template <typename T>
    std::vector<T*> pickups() {
        std::vector<T*> out;
        for (eng::Node* c : battleLayer()->getChildren())
            if (auto* p = dynamic_cast<T*>(c); p != nullptr && c->getTag() == tags::kPickup)
                out.push_back(p);
        return out;
    }
};

TEST_F(MobKillTest, AKillDropsThreeCoinsOrTenForABossOrSeedsForASpecialBoss) {
    struct Case {
        int area;
        int stage;
        int spBoss;
        size_t coins;
        size_t seeds;
    };
    const Case cases[] = {
        {0, 0, 0, 3, 0}, {2, 9, 0, 10, 0}, {30, 9, 1, 0, 2}, {47, 9, 2, 0, 3}, {14, 9, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "area " << c.area << " stage " << c.stage << " sp " << c.spBoss);
        resetWorld();
        Mob* mob = fightOn(c.area, c.stage);
        ASSERT_NE(mob, nullptr);
        // Set after the battle has started, because the start draws its own special boss and would
        // overwrite an earlier value. The spBoss() call then applies the new kind to the existing
        // monster.
        data->setSpBoss(c.spBoss);
        mob->spBoss();  // this area's special boss, whatever the roster drew
        const int zako = data->getZakoKillNum(), bosses = data->getBossKillNum();
        // Read before the kill. Each coin is expected to carry this whole value, so ten boss coins
        // pay ten times as much rather than sharing one price.
        const BigInt value = mob->getPlusPrice(data->getEnemyCoin());
        mob->setHp(3);
        heroHit(5);
        EXPECT_TRUE(mob->isDying());
        mob->remove();  // the routine runs once
        auto coins = pickups<Coin>();
        EXPECT_EQ(coins.size(), c.coins);
        for (Coin* coin : coins)
            EXPECT_EQ(coin->getValue(), value);
        EXPECT_EQ(pickups<CrystalSeed>().size(), c.seeds);
        EXPECT_EQ(data->getZakoKillNum() - zako, c.stage == 9 ? 0 : 1);
        EXPECT_EQ(data->getBossKillNum() - bosses, c.stage == 9 ? 1 : 0);
    }
}

TEST_F(MobKillTest, KillArmorsOfHiredMercenariesUpToTheFirstGapMayStartTheirSkill) {
    // An armor whose effect works on kills (types 6 to 10 start armor skills 1 to 5).
    TranslateManager* texts = TranslateManager::getInstance();
    int armorOf1 = -1, type = 0;
    for (int a = 0; a < DataManager::kMercenaryArmorNum && armorOf1 < 0; ++a) {
        // Stops at the first armor with a type above 5. Subtracting 5 gives the skill number, so
        // type 8 would start skill 3.
        int t = texts->getMercenaryArmorType(1, a);
        if (t > 5) armorOf1 = a, type = t;
    }
    if (armorOf1 < 0) GTEST_SKIP() << "the master data gives mercenary 1 no kill armor";
    for (bool gap : {false, true}) {
        SCOPED_TRACE(gap);
        resetWorld();
        // Leaving mercenary 0 unhired makes the gap: mercenary 1 is hired and wears the armor in
        // both runs, yet its skill must start only when the one before it is hired too.
        if (!gap) data->setMercenaryLv(0, 1);
        data->setMercenaryLv(1, 1);
        data->setMercenaryEquipArmorNo(1, armorOf1);
        data->setMercenaryArmorLv(1, armorOf1, 49);  // 49 × 2 + 3 > any roll of 0 to 99
        Mob* mob = fightOn(0, 0);
        ASSERT_NE(mob, nullptr);
        ASSERT_FALSE(data->isUsingArmorSkill(type - 5));
        mob->setHp(1);
        heroHit(1);
        EXPECT_EQ(data->isUsingArmorSkill(type - 5), !gap);
    }
}

TEST_F(MobKillTest, ArmorSkillFiveRainsItsStackOfCoinsOnEveryHeroHit) {
    Mob* mob = fightOn(0, 0);
    ASSERT_NE(mob, nullptr);
    // The monster has to outlive the hit, since a kill would drop three coins of its own and spoil
    // the count of two.
    toughenTarget();
    data->useArmorSkill(armorskill::kCoinRain);
    data->useArmorSkill(armorskill::kCoinRain);
    ASSERT_EQ(data->getUseArmorSkillNum(armorskill::kCoinRain), 2);
    // The rain is priced on three times the enemy coin, and each coin pays 5 percent of that. A
    // stack of 2 adds a second coin instead of raising the value.
    const BigInt base = mob->getPlusPrice(data->getEnemyCoin() * 3);
    heroHit(1);
    auto coins = pickups<Coin>();
    ASSERT_EQ(coins.size(), 2u);
    for (Coin* coin : coins)
        EXPECT_EQ(coin->getValue(), base * 5 / 100);
    // Mercenary hits bring no rain.
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
        event::kDamageMob, DamageMessage{BigInt(1), false, false});
    EXPECT_EQ(pickups<Coin>().size(), 2u);
}
