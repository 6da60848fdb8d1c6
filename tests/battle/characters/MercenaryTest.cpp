/*
 * Checks how hired mercenaries enter, approach, strike, pause and resume, and which pictures,
 * shots and signs they show. Most tests build the battle scene with an unkillable monster, hire
 * onto its layer and compare the frame numbers of the logged hits with the times the mercenary
 * reports. Resetting the world clears that log and sets the frame count back to zero, so runs
 * within one test stay separate. The last test covers the cast that the battle scene puts up
 * itself.
 */
#include "battle/Mercenary.h"

#include <cmath>

#include "CharacterFixture.h"
#include "battle/Aura.h"
#include "model/GameEvents.h"
#include "support/text/SettingsKeys.h"

namespace {

constexpr int kTolerance = 2;  // frames

// Rounds to the nearest frame, as the callers compare with a tolerance and need no upper bound.
int framesOf(float seconds) {
    return static_cast<int>(std::lround(seconds * testkit::kFramesPerSecond));
}

float entranceSeconds(int m) {
    return Mercenary::kindOf(m) == Mercenary::Kind::A ? 2.0f : 3.0f;
}

}  // namespace

class MercenaryTest : public CharacterTest {
protected:
    // Hires mercenary m and puts it on the field as the mercenary tab does.
    Mercenary* hire(int m) {
        // The battle scene must already exist, since its layer takes the mercenary. Level 1 is
        // also what the damage check further down relies on.
        data->setMercenaryLv(m, 1);
        Mercenary* merc = Mercenary::createForIndex(m);
        battleLayer()->addChild(merc, Mercenary::kDrawOrderBase, tags::kMercenary);
        merc->startMove();
        return merc;
    }
    // A fight that goes on: the battle scene with an unkillable first monster.
    void startFight() {
        ASSERT_NE(startBattle(), nullptr);
        toughenTarget();
    }
    // Frames at which mercenary hits landed, from the given frame on.
    std::vector<long> hitFrames(long from = 0) const {
        // Frame numbers count from the last reset of the world, not from the hiring; pass the
        // current frame count to look only at later hits.
        std::vector<long> out;
        for (const auto& h : mercenaryHits())
            if (h.frame >= from) out.push_back(h.frame);
        return out;
    }
};

TEST_F(MercenaryTest, KindsByIndex) {
    using K = Mercenary::Kind;
    // One entry per index, 0 to 12, so a new mercenary needs a new entry here; index 13 is the
    // first that gives null.
    const K want[] = {K::A, K::A, K::D, K::A, K::B, K::B, K::A, K::D, K::D, K::C, K::A, K::A, K::A};
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        EXPECT_EQ(Mercenary::kindOf(m), want[m]) << m;
        // The mercenary gets no parent here, so the reference keeps it alive during the checks.
        eng::RefPtr<Mercenary> merc = Mercenary::createForIndex(m);
        ASSERT_TRUE(merc);
        EXPECT_EQ(merc->getKind(), want[m]);
        // Kinds A and C are placed by their feet, B and D by their centre.
        bool feet = want[m] == K::A || want[m] == K::C;
        EXPECT_EQ(merc->getAnchorPoint(), feet ? eng::Vec2(0.5f, 0.0f) : eng::Vec2(0.5f, 0.5f))
            << m;
    }
    EXPECT_EQ(Mercenary::createForIndex(13), nullptr);
}

TEST_F(MercenaryTest, AttackCycleLastsTheAttackSpeedAfterAnEntranceAndOneApproach) {
    // One mercenary of each kind, in the order A, B, C, D.
    for (int m : {0, 4, 9, 2}) {
        SCOPED_TRACE(m);
        resetWorld();
        startFight();
        Mercenary* merc = hire(m);
        const float speed = merc->getAttackSpeed();
        EXPECT_FLOAT_EQ(merc->getTime(), speed / 2);
        EXPECT_EQ(merc->getState(), Mercenary::kEntering);
        // Four hits need the entrance plus three and a half attack speeds. After a 3 s entrance
        // that leaves 11 s, enough for an attack speed of up to about 3.1 s.
        stepSeconds(14.0f);
        std::vector<long> frames = hitFrames();
        ASSERT_GE(frames.size(), 4u);
        // Entrance, then an approach of half the attack speed.
        EXPECT_NEAR(frames[0], framesOf(entranceSeconds(m) + speed / 2), kTolerance);
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i] - frames[i - 1], framesOf(speed), kTolerance) << i;
        for (const auto& h : mercenaryHits())
            EXPECT_EQ(h.damage, data->getMercenaryDmg(m, 1));
    }
}

TEST_F(MercenaryTest, AnInterruptedApproachResumesWithTheTimeItHadLeft) {
    for (int m : {0, 4, 9, 2}) {
        SCOPED_TRACE(m);
        resetWorld();
        startFight();
        Mercenary* merc = hire(m);
        const float time = merc->getTime();
        // Stops 0.4 s into the approach, before the first hit, so that some of the approach is
        // left to resume.
        stepSeconds(entranceSeconds(m) + 0.4f);
        ASSERT_EQ(merc->getState(), Mercenary::kApproaching);
        ASSERT_TRUE(hitFrames().empty());

        game->stayMercenary();
        EXPECT_EQ(merc->getState(), Mercenary::kIdle);
        const float left = merc->getMoveTimeLeft();
        EXPECT_NEAR(left, time - 0.4f, kTolerance * testkit::kFrame);
        stepSeconds(2.5f);
        // The pause must neither let a hit through nor use up the time that was left.
        EXPECT_TRUE(hitFrames().empty());
        EXPECT_FLOAT_EQ(merc->getMoveTimeLeft(), left);

        const long resumed = frameCount;
        game->attackMercenary();
        // Long enough for exactly two hits, one when the rest of the approach ends and one a full
        // attack speed later. The extra 0.2 s is 12 frames, well beyond the tolerance of 2.
        stepSeconds(left + merc->getAttackSpeed() + 0.2f);
        std::vector<long> frames = hitFrames(resumed);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_NEAR(frames[0] - resumed, framesOf(left), kTolerance);
        EXPECT_NEAR(frames[1] - frames[0], framesOf(merc->getAttackSpeed()), kTolerance);
    }
}

TEST_F(MercenaryTest, CalledBackWhileStillInTheAirItKeepsOneCycle) {
    startFight();
    Mercenary* merc = hire(0);
    const float speed = merc->getAttackSpeed();
    // The first hit falls at the end of the approach; 0.1 s later the mercenary is still in its
    // somersault.
    stepSeconds(entranceSeconds(0) + merc->getTime() + 0.1f);
    ASSERT_EQ(hitFrames().size(), 1u);
    ASSERT_EQ(merc->getState(), Mercenary::kAttacking);
    // A kill and the next arrival, both during the somersault.
    game->stayMercenary();
    // Both calls come without a frame between them, so the jump is still running when the new
    // attack is ordered. It is noted as a call and waits for the jump.
    game->attackMercenary();
    EXPECT_EQ(merc->getState(), Mercenary::kCalled);
    const long from = frameCount;
    stepSeconds(5 * speed);
    std::vector<long> frames = hitFrames(from);
    ASSERT_FALSE(frames.empty());
    // Five attack speeds hold about five hits. A second cycle running beside the first would
    // roughly double that and break the even gaps checked below.
    EXPECT_NEAR(static_cast<double>(frames.size()), 5.0, 1.0);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_NEAR(frames[i] - frames[i - 1], framesOf(speed), kTolerance) << i;
}

TEST_F(MercenaryTest, EntersFromFiveHundredToTheLeftOfItsStartPlace) {
    struct Case {
        int m;
        eng::Vec2 offset;
    };
    startFight();
    // For index 0 the start place is (394, 642), so it enters at x = -106; for index 9 it is (144,
    // 632), entering at -356.
    for (const Case& c : {Case{0, {10, 130}}, Case{12, {-220, 100}}, Case{9, {-240, 120}}}) {
        SCOPED_TRACE(c.m);
        Mercenary* merc = hire(c.m);
        const eng::Vec2 start{384 + c.offset.x, 512 + c.offset.y};
        EXPECT_FLOAT_EQ(merc->getPositionX(), start.x - 500);
        stepSeconds(entranceSeconds(c.m) - 0.05f);
        EXPECT_EQ(merc->getState(), Mercenary::kEntering);
        // Three frames before the end, kind A at 500 units in 120 frames is still about 12.5 units
        // away, hence the 15. The four steps that follow cross the end of the entrance.
        EXPECT_NEAR(merc->getPositionX(), start.x, 15);
        step(4);
        EXPECT_EQ(merc->getState(), Mercenary::kApproaching);
        // Lower on the screen is drawn in front.
        EXPECT_EQ(merc->getLocalZOrder(), static_cast<int>(5145 - merc->getPositionY()));
    }
}

TEST_F(MercenaryTest, ArmorLevelSixAndUpUsesTheMFrames) {
    struct Case {
        int m;
        int armor;
        int level;
        const char* pose;  // the pose seen while fighting: walk frames, or shots
        const char* suffix;
    };
    // Levels 5 and 6 of the same armor stand side by side to pin the change; the other rows try
    // further armors and all four kinds. The third row, for example, expects names such as
    // h_04_2_r_0_m.png.
    const Case cases[] = {
        {0, 0, 5, "r", ""}, {0, 0, 6, "r", "_m"}, {4, 2, 9, "r", "_m"},
        {9, 0, 5, "a", ""}, {9, 0, 6, "a", "_m"}, {2, 1, 6, "a", "_m"},
    };
    startFight();
    for (const Case& c : cases) {
        auto name = [&c](const char* pose, int n) {
            return eng::formatString("h_%02d_%d_%s_%d%s.png", c.m, c.armor, pose, n, c.suffix);
        };
        SCOPED_TRACE(name(c.pose, 0));
        // Leaves only the mercenary of this case on the field; its armor is then recorded before
        // it is created.
        battleLayer()->removeChildByTag(tags::kMercenary);
        data->setMercenaryArmorLv(c.m, c.armor, c.level);
        data->setMercenaryEquipArmorNo(c.m, c.armor);
        Mercenary* merc = hire(c.m);
        EXPECT_EQ(merc->frameName(c.pose, 1), name(c.pose, 1));
        step(1);
        // Everyone walks in on the r frames, shooters too, so the pose of the case can be checked
        // only after the entrance.
        EXPECT_TRUE(merc->isFrameDisplayed(frame(name("r", 0))));
        stepSeconds(entranceSeconds(c.m) + 0.02f);
        EXPECT_TRUE(merc->isFrameDisplayed(frame(name(c.pose, 0))) ||
                    merc->isFrameDisplayed(frame(name(c.pose, 1))));
    }
}

TEST_F(MercenaryTest, ReloadEventRedrawsThatMercenaryWithItsNewArmor) {
    startFight();
    Mercenary* m0 = hire(0);
    Mercenary* m1 = hire(1);
    step(1);
    data->setMercenaryArmorLv(0, 0, 6);
    // The second mercenary gets the same new level but no event, which shows that the event
    // reaches only the index it names.
    data->setMercenaryArmorLv(1, 0, 6);
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(event::reloadMercenary(0));
    step(1);
    EXPECT_TRUE(m0->isFrameDisplayed(frame("h_00_0_r_0_m.png")));
    EXPECT_TRUE(m1->isFrameDisplayed(frame("h_01_0_r_0.png")));  // not its event
}

TEST_F(MercenaryTest, WithoutAMonsterTheAimIsTheOriginAndShootersLaunchNothing) {
    // The boss of area 5: its death starts a world change and leaves the queue empty.
    data->setArea(4);
    data->setStage(9);
    ASSERT_NE(startBattle(), nullptr);
    Mercenary* shooterC = hire(9);
    Mercenary* shooterD = hire(2);
    Mob* boss = game->getCurrentMob();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->getBossFlg());
    // The killing message below needs a boss that already listens, while the shooters, with 3 s
    // entrances, have not yet fired by themselves.
    stepSeconds(1.05f);  // the boss walks to its place
    ASSERT_TRUE(boss->isListening());
    EXPECT_NE(shooterC->getAttackPos(), eng::Vec2{});

    // With a monster, an approach launches a projectile.
    shooterC->attackMove();
    EXPECT_EQ(countAtZ(battleLayer(), tags::kProjectileZ), 1);

    // With 1 hit point left, the 10 damage surely kills. No frame is stepped afterwards, so the
    // earlier projectile is still on the layer and the count must stay at 1.
    boss->setHp(1);
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(
        event::kDamageMob, DamageMessage{BigInt(10), false, true});
    ASSERT_EQ(game->getCurrentMob(), nullptr);
    ASSERT_TRUE(game->isWorldChangePending());
    for (Mercenary* merc : {shooterC, shooterD}) {
        SCOPED_TRACE(merc->getIndex());
        EXPECT_EQ(merc->getAttackPos(), eng::Vec2{});
        merc->attackMove();
        EXPECT_EQ(countAtZ(battleLayer(), tags::kProjectileZ), 1);  // only the earlier one
        // The approach itself still starts without a target; only the shot is left out.
        EXPECT_EQ(merc->getState(), Mercenary::kApproaching);
    }
}

TEST_F(MercenaryTest, LowEffectsModeKeepsEveryHitOnTimeWithoutSparksShotsJumpsOrTurns) {
    struct Seen {
        std::vector<long> hitFrames;
        int sparks = 0;
        int shots = 0;
        bool turned = false;   // kind A somersaults
        bool flipped = false;  // kind B hops back facing away
        bool aMoved = false;   // kind A left its start place
    };
    auto run = [this](int low) {
        resetWorld();
        // Both runs start from the same seed, so their hit frames can be compared exactly, without
        // a tolerance. The setting is written before the scene is built.
        eng::random().seed(99);
        setting::write(setting::kLowSpec, low);
        Seen seen;
        startFight();
        Mercenary* a = hire(0);
        Mercenary* b = hire(4);
        hire(9);
        hire(2);
        stepSeconds(3.0f);
        // Taken after kind A's 2 s entrance, so walking in does not count as movement. The box
        // changes with a shift as well as with a turn.
        const eng::Rect aStart = a->getBoundingBox();
        // Sparks and shots come and go, so each frame is looked at and the highest count or any
        // sighting is kept.
        for (int i = 0; i < 8 * testkit::kFramesPerSecond; ++i) {
            step(1);
            seen.sparks = std::max(seen.sparks, countAtZ(battleLayer(), tags::kSparkZ));
            seen.shots = std::max(seen.shots, countAtZ(battleLayer(), tags::kProjectileZ));
            seen.turned = seen.turned || a->getRotation() != 0;
            seen.flipped = seen.flipped || b->isFlippedX();
            seen.aMoved = seen.aMoved || a->getBoundingBox() != aStart;
        }
        seen.hitFrames = hitFrames();
        return seen;
    };
    Seen full = run(0);
    Seen low = run(1);
    // Guards the comparison below, which two empty lists would also pass.
    ASSERT_GE(full.hitFrames.size(), 12u);
    EXPECT_EQ(low.hitFrames, full.hitFrames);
    EXPECT_GT(full.sparks, 0);
    EXPECT_GT(full.shots, 0);
    EXPECT_TRUE(full.turned);
    EXPECT_TRUE(full.flipped);
    EXPECT_TRUE(full.aMoved);
    EXPECT_EQ(low.sparks, 0);
    EXPECT_EQ(low.shots, 0);
    EXPECT_FALSE(low.turned);
    EXPECT_FALSE(low.flipped);
    EXPECT_FALSE(low.aMoved);
}

TEST_F(MercenaryTest, NewComerSignSitsOnItsHeadForThreeSecondsThenFades) {
    startFight();
    Mercenary* merc = hire(3);
    merc->showNewComer();
    ASSERT_EQ(merc->getChildrenCount(), 1u);
    eng::Node* sign = merc->getChildren().front();
    EXPECT_EQ(sign->getAnchorPoint(), (eng::Vec2{0.5f, 0.0f}));
    // The sign's bottom centre meets the top centre of the 30 × 40 picture, at (15, 40).
    EXPECT_EQ(sign->getPosition(),
              (eng::Vec2{chartest::kMercenarySize.width / 2, chartest::kMercenarySize.height}));
    stepSeconds(3.0f);
    EXPECT_EQ(sign->getOpacity(), 255);
    stepSeconds(0.5f);
    // Halfway through a fade of one second. Opacity drops about 4 a frame, so the tolerance is a
    // little over one frame.
    EXPECT_NEAR(sign->getOpacity(), 128, 6);
    // 4.05 s in all, just past the end of the fade, when the sign must be removed and not merely
    // transparent.
    stepSeconds(0.55f);
    EXPECT_EQ(merc->getChildrenCount(), 0u);
}

class CastTest : public CharacterTest {};

TEST_F(CastTest, InitCharactorPutsTheHeroAuraAndHiredMercenariesUpToTheFirstGap) {
    data->setMercenaryLv(0, 3);
    data->setMercenaryLv(1, 1);
    data->setMercenaryLv(2, 7);
    data->setMercenaryLv(4, 2);  // after the gap at 3: not on the field
    ASSERT_NE(startBattle(), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        if (pass == 1) game->initCharactor();  // built again, not doubled
        std::vector<int> indices;
        int heroes = 0, auras = 0;
        for (eng::Node* c : battleLayer()->getChildren()) {
            if (auto* merc = dynamic_cast<Mercenary*>(c)) {
                indices.push_back(merc->getIndex());
                // Before its first update it sits at its tag's z-order.
                if (pass == 1) {
                    EXPECT_EQ(merc->getLocalZOrder(), tags::kMercenary);
                }
            }
            heroes += c->getTag() == tags::kHero ? 1 : 0;
            auras += dynamic_cast<Aura*>(c) != nullptr ? 1 : 0;
        }
        // The order of the layer's children is not under test, only which mercenaries are there.
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(heroes, 1);
        EXPECT_EQ(auras, 1);
    }
    // Fetched after the second build, so this is the hero now on the field, at the very start of
    // his entrance.
    auto* hero = battleLayer()->getChildByTag<Player>(tags::kHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getBasePos(), (eng::Vec2{384 - 32, 512 + 95}));
    EXPECT_EQ(hero->getState(), Player::kEntering);
    EXPECT_EQ(hero->getAnchorPoint(), (eng::Vec2{0.5f, 0.0f}));

    // The first monster arrives during the hero's entrance; he keeps walking in.
    stepSeconds(1.1f);
    EXPECT_EQ(hero->getState(), Player::kEntering);
    // With the 1.1 s before, this makes 3.1 s and so passes the end of the 3 s entrance.
    stepSeconds(2.0f);
    EXPECT_EQ(hero->getState(), Player::kStanding);
    game->startBg();
    EXPECT_EQ(hero->getState(), Player::kWalking);
    game->stopBg();
    EXPECT_EQ(hero->getState(), Player::kStanding);
    EXPECT_EQ(hero->getPosition().x, 384 - 32);
}
