/*
 * Checks the hero's states, from the entrance through standing, swinging and walking, together
 * with his flash, his composite pictures and the shadow that strikes on its own. The hero tests
 * run on a plain layer with a hero who has finished walking in, and count frames to find where a
 * swing ends. The shadow test needs the whole battle scene, because it counts the damage messages
 * that the fixture logs there.
 */
#include "battle/Player.h"

#include "CharacterFixture.h"
#include "battle/Shadow.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "model/GameEvents.h"

#include <cmath>

class HeroTest : public CharacterTest {
protected:
    // A hero placed where the battle scene puts him, walked in and standing.
    Player* hero() {
        // Removing the previous hero lets a test call this once per case on the shared layer. The
        // 3.1 s outlast the 3 s entrance, during which a tap would be ignored.
        eng::Node* layer = plainLayer();
        layer->removeChildByTag(tags::kHero);
        Player* h = Player::create();
        h->setPosition(352, 607);
        layer->addChild(h, tags::kHero, tags::kHero);
        h->startMove();
        stepSeconds(3.1f);
        return h;
    }
    // The composite is cached per body, weapon and raised flag, so asking again gives the very
    // frame the hero shows.
    static eng::SpriteFrame* swingFrame1() {
        return Player::getCombineSpriteFrame("p_form_00_a_0.png", "p_weapon_00_a_0.png", true);
    }
    static eng::SpriteFrame* swingFrame2() {
        return Player::getCombineSpriteFrame("p_form_00_a_1.png", "p_weapon_00_a_0.png", false);
    }
    // Frames until an action of `seconds` has run out.
    static int framesFor(float seconds) {
        // The small allowance stops float error from adding a frame: 0.2 s is 12 frames, but a
        // product a hair above 12 would round up to 13.
        return static_cast<int>(std::ceil(seconds * testkit::kFramesPerSecond - 1e-3f));
    }
};

TEST_F(HeroTest, EntranceWalksInFromTheLeftThenStandsAtItsPlace) {
    eng::Node* layer = plainLayer();
    Player* h = Player::create();
    h->setPosition(352, 607);
    layer->addChild(h);
    h->startMove();
    EXPECT_EQ(h->getState(), Player::kEntering);
    EXPECT_FLOAT_EQ(h->getPositionX(), -352);
    stepSeconds(1.5f);
    // He covers 704 units in 180 frames, nearly 4 a frame, so the tolerance is about one frame of
    // walking.
    EXPECT_NEAR(h->getPositionX(), 0, 4);  // halfway in 3 s
    h->attack();                           // taps during the entrance do not swing
    EXPECT_EQ(h->getActionByTag(Player::kAttackTag), nullptr);
    stepSeconds(1.6f);
    EXPECT_EQ(h->getState(), Player::kStanding);
    EXPECT_FLOAT_EQ(h->getPositionX(), 352);
    EXPECT_NE(h->getActionByTag(Player::kBobTag), nullptr);
    EXPECT_TRUE(h->isFrameDisplayed(
        Player::getCombineSpriteFrame("p_form_00_s_0.png", "p_weapon_00_s_0.png", false)));
}

TEST_F(HeroTest, AttackLastsTwoThirdsOfTheAttackTimePlusAPauseAndAutoTapSpeedsItUp) {
    struct Case {
        float autoTapTime;
        float seconds;  // 2 × attack time / 3 + 0.1
    };
    // Auto-tap divides the attack time of 0.15 s by 7, hence the 21. The swing with its pause then
    // takes 0.2 s (12 frames) normally and about 0.114 s (7 frames) under auto-tap.
    const Case cases[] = {{0, 2 * 0.15f / 3 + 0.1f}, {20, 2 * 0.15f / 21 + 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoTapTime);
        data->setAutoTapTime(c.autoTapTime);
        Player* h = hero();
        EXPECT_FLOAT_EQ(Player::getAttackTime(), c.autoTapTime > 0 ? 0.15f / 7 : 0.15f);
        h->attack();
        EXPECT_EQ(h->getState(), Player::kAttacking);
        step(1);
        // Under auto-tap both swing frames pass within one frame of the game.
        EXPECT_TRUE(h->isFrameDisplayed(c.autoTapTime > 0 ? swingFrame2() : swingFrame1()));
        // One frame has already passed, so this stops one short of the end: at frame 11 of 12, or
        // 6 of 7. The next step must finish the swing.
        step(framesFor(c.seconds) - 2);
        EXPECT_EQ(h->getState(), Player::kAttacking);
        EXPECT_TRUE(h->isFrameDisplayed(swingFrame2()));
        step(1);
        EXPECT_EQ(h->getState(), Player::kStanding);
        EXPECT_NE(h->getActionByTag(Player::kBobTag), nullptr);
    }
}

TEST_F(HeroTest, ANewTapRestartsTheSwingFromItsFirstFrame) {
    Player* h = hero();
    h->attack();
    step(7);  // past the second frame, in the pause
    EXPECT_TRUE(h->isFrameDisplayed(swingFrame2()));
    h->attack();
    step(1);
    EXPECT_TRUE(h->isFrameDisplayed(swingFrame1()));
    // This makes 11 frames since the second tap. Had that tap been ignored, the first swing would
    // have ended after 5 of them.
    step(10);  // a whole swing from the second tap, not from the first
    EXPECT_EQ(h->getState(), Player::kAttacking);
    step(1);
    EXPECT_EQ(h->getState(), Player::kStanding);
}

TEST_F(HeroTest, WalkingBlocksSwingsUntilTheFightResumes) {
    Player* h = hero();
    h->move();
    EXPECT_EQ(h->getState(), Player::kWalking);
    EXPECT_EQ(h->getActionByTag(Player::kBobTag), nullptr);
    h->attack();
    EXPECT_EQ(h->getActionByTag(Player::kAttackTag), nullptr);
    h->stay(false);  // only the arrival of a monster ends a walk
    EXPECT_EQ(h->getState(), Player::kWalking);
    // Moving him off his place shows that the arrival also puts him back at 352, not just that it
    // changes his state.
    h->setPositionX(500);
    h->stay(true);
    EXPECT_EQ(h->getState(), Player::kStanding);
    EXPECT_FLOAT_EQ(h->getPositionX(), 352);
    EXPECT_EQ(h->getActionByTag(Player::kWalkTag), nullptr);
    h->attack();
    EXPECT_NE(h->getActionByTag(Player::kAttackTag), nullptr);
}

TEST_F(HeroTest, AttackFlashIsTintedByTheAuraAvatarAndShownOnceAtATime) {
    data->setEquipAvatar(4, 2);
    Player* h = hero();
    h->attack();
    step(1);
    eng::Node* flash = h->getChildByTag(Player::kFlashTag);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), -1);
    EXPECT_EQ(flash->getColor(), (eng::Color3B{52, 143, 255}));
    EXPECT_LT(flash->getOpacity(), 20);
    // Frame 30 is the peak of the flash, which brightens for half a second and fades for another
    // half.
    step(29);
    EXPECT_GT(flash->getOpacity(), 250);
    h->attack();
    EXPECT_EQ(h->getChildrenCount(), 1u);  // the running flash is not doubled
    // That is 61 frames from the first tap. A flash restarted by the second tap would still be
    // visible here.
    step(31);
    EXPECT_EQ(h->getChildByTag(Player::kFlashTag), nullptr);
}

TEST_F(HeroTest, PlayerReloadShowsTheNewlyWornAvatars) {
    Player* h = hero();
    data->setEquipAvatar(1, 0);
    data->setEquipAvatar(1, 1);
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(event::kPlayerReload);
    // No frame is stepped after the event, so the redraw has to happen inside its handler.
    EXPECT_TRUE(h->isFrameDisplayed(
        Player::getCombineSpriteFrame("p_form_01_s_0.png", "p_weapon_01_s_0.png", false)));
}

TEST_F(HeroTest, CompositeFrameDrawsTheWeaponOverTheBodyAndRaisesItOnRequest) {
    eng::Director& d = eng::Director::instance();
    d.setDesignResolution({64, 64});
    d.setFrameSize({64, 64});
    auto renderer = eng::Renderer::createOffscreen({64, 64});
    ASSERT_NE(renderer, nullptr);
    const uint32_t red = 0xffff0000u, green = 0xff00ff00u;
    addFrame("body_test.png", 20, 30, std::vector<uint32_t>(20 * 30, red));
    addFrame("weapon_test.png", 4, 4, std::vector<uint32_t>(4 * 4, green));

    for (bool raised : {false, true}) {
        SCOPED_TRACE(raised);
        eng::SpriteFrame* f =
            Player::getCombineSpriteFrame("body_test.png", "weapon_test.png", raised);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 20);
        EXPECT_EQ(f->getTexture()->getPixelsHigh(), 30);
        EXPECT_TRUE(f->getTexture()->isLinearFilter());
        const eng::Texture* t = f->getTexture();
        // The weapon covers 4 × 4 at the centre (rows 13..16 from the top), 5 rows higher
        // when raised; the body shows everywhere else.
        int top = raised ? 8 : 13;
        // Row top + 1 lies inside the weapon and top + 6 below it: rows 14 and 19 normally, 9 and
        // 14 when raised. Column 10 is within the weapon's columns 8 to 11.
        EXPECT_EQ(t->getPixel(10, top + 1), green);
        EXPECT_EQ(t->getPixel(10, top + 6), red);
        EXPECT_EQ(t->getPixel(2, 2), red);
        // Each pass probes a row the weapon covers only in the other position: 15 belongs to rows
        // 13 to 16, and 10 to the raised rows 8 to 11.
        EXPECT_EQ(t->getPixel(10, raised ? 15 : 10), red);
        // Made once per combination.
        EXPECT_EQ(Player::getCombineSpriteFrame("body_test.png", "weapon_test.png", raised), f);
    }
}

class ShadowTest : public CharacterTest {};

TEST_F(ShadowTest, StrikesFiveTimesASecondWhileFightingAndRestsWhileTheScreenWalks) {
    // The skill goes into the record before the scene is built from it.
    data->usePresentSkill(1);
    ASSERT_NE(startBattle(), nullptr);
    toughenTarget();
    step(1);
    eng::Node* shadow = battleLayer()->getChildByTag(tags::kShadow);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getOpacity(), Shadow::kOpacity);
    // The first monster walks in for a second; the shadow waits for it.
    stepSeconds(1.05f);
    // Nobody taps in this test, so the hits marked as the hero's measure the shadow's strikes.
    auto heroHits = [this] {
        int n = 0;
        for (const auto& h : hits)
            n += h.fromHero ? 1 : 0;
        return n;
    };
    // Two seconds at five strikes each give 10; one more or less allows for where the window cuts
    // the rhythm.
    int before = heroHits();
    stepSeconds(2.0f);
    EXPECT_NEAR(heroHits() - before, 10, 1);
    for (const auto& h : hits) {
        if (h.fromHero) {
            EXPECT_GE(h.damage, data->getPlayerTdmg(data->getPlayerLv()) * 180 / 100);
        }
    }
    // Every strike lands within its box near the monster.
    eng::Vec2 c{384, 512};
    // With the centre at (384, 512), the box runs from 184 up to 484 across and from 652 up to 852
    // in height.
    EXPECT_GE(shadow->getPositionX(), c.x - 200);
    EXPECT_LT(shadow->getPositionX(), c.x + 100);
    EXPECT_GE(shadow->getPositionY(), c.y + 140);
    EXPECT_LT(shadow->getPositionY(), c.y + 340);

    game->startBg();
    // The count is taken right as the walk begins. It must not change during the walk, so it also
    // serves as the start for the count after the fight resumes.
    before = heroHits();
    stepSeconds(1.0f);
    EXPECT_EQ(heroHits(), before);
    game->stopBg();
    stepSeconds(1.0f);
    EXPECT_NEAR(heroHits() - before, 5, 1);
}
