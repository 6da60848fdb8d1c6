/*
 * Checks the pictures and light an aura takes from the worn avatar, how it changes them on a
 * reload event, and the path it flies. Each test on a live aura puts it on the fixture's plain
 * layer, steps the clock by hand, then reads frame, colour or position back. Expected places
 * follow from the fixture's 768 × 1024 screen, whose centre is (384, 512).
 */
#include "battle/Aura.h"

#include "CharacterFixture.h"
#include "model/GameEvents.h"

class AuraTest : public CharacterTest {
protected:
    Aura* flyingAura() {
        eng::Node* layer = plainLayer();
        // The fixture hands out the same layer on each call, so the aura of an earlier case has to
        // go first, or two would share the tag.
        layer->removeChildByTag(tags::kAura);
        Aura* aura = Aura::create();
        layer->addChild(aura, tags::kAura, tags::kAura);
        aura->move();
        return aura;
    }
    // Which of the two frames is shown, or -1 for neither.
    static int shownFrame(const Aura* aura, const std::string& f0, const std::string& f1) {
        if (aura->isFrameDisplayed(frame(f0))) return 0;
        if (aura->isFrameDisplayed(frame(f1))) return 1;
        return -1;
    }
};

TEST_F(AuraTest, AvatarPicksFramesLightColourAndLightDepth) {
    struct Case {
        int avatar;
        const char* frame0;
        const char* frame1;
        eng::Color3B light;
        int lightZ;
    };
    // The rows lie on both sides of the change at 12. Up to 11 the k pictures serve and the light
    // is in front (z 1); from 12 the avatar less 12 names the picture, so 23 gives p_aura_11, with
    // the light behind. Colours repeat after twelve: 12 matches 0, and 23 matches 11.
    const Case cases[] = {
        {0, "p_aura_k_0.png", "p_aura_k_1.png", {199, 255, 65}, 1},
        {5, "p_aura_k_0.png", "p_aura_k_1.png", {68, 90, 255}, 1},
        {11, "p_aura_k_0.png", "p_aura_k_1.png", {210, 78, 181}, 1},
        {12, "p_aura_00_0.png", "p_aura_00_1.png", {199, 255, 65}, -1},
        {13, "p_aura_01_0.png", "p_aura_01_1.png", {107, 255, 68}, -1},
        {23, "p_aura_11_0.png", "p_aura_11_1.png", {210, 78, 181}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        data->setEquipAvatar(c.avatar, 2);
        Aura* aura = flyingAura();
        eng::Node* light = aura->getChildByName("light");
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->getColor(), c.light);
        EXPECT_EQ(light->getLocalZOrder(), c.lightZ);
        step(1);
        EXPECT_EQ(shownFrame(aura, c.frame0, c.frame1), 0);
        // The checks fall on frames 1, 7 and 13, which is one full loop of the two pictures.
        step(6);  // 0.1 s per frame
        EXPECT_EQ(shownFrame(aura, c.frame0, c.frame1), 1);
        step(6);
        EXPECT_EQ(shownFrame(aura, c.frame0, c.frame1), 0);
    }
}

TEST_F(AuraTest, PlayerReloadSwitchesToTheNewAuraAvatar) {
    Aura* aura = flyingAura();
    // The aura already exists with the old avatar, so the new look has to come through the event.
    data->setEquipAvatar(13, 2);
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(event::kPlayerReload);
    step(1);
    EXPECT_EQ(shownFrame(aura, "p_aura_01_0.png", "p_aura_01_1.png"), 0);
    EXPECT_EQ(aura->getChildByName("light")->getLocalZOrder(), -1);
    EXPECT_EQ(aura->getChildByName("light")->getColor(), (eng::Color3B{107, 255, 68}));
}

TEST_F(AuraTest, FliesInThenDriftsNearItsPlaceForever) {
    Aura* aura = flyingAura();
    const eng::Vec2 base{352, 787};  // (cx - 32, cy + 275)
    EXPECT_EQ(aura->getBasePos(), base);
    EXPECT_FLOAT_EQ(aura->getPositionX(), -352);
    eng::Node* light = aura->getChildByName("light");
    EXPECT_FLOAT_EQ(light->getScale(), 1.5f);
    stepSeconds(3.0f);
    EXPECT_NEAR(aura->getPositionX(), base.x, 1);
    EXPECT_NEAR(aura->getPositionY(), base.y, 11);  // plus the bobbing
    // Drifts of 2 or 3 s stay within 100 to the sides and 50 above, give or take the
    // 10 units of bobbing.
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f, minY = 1e9f;
    // Thirty seconds hold about ten drifts even at 3 s each; sampling every frame catches the
    // extremes between them.
    for (int i = 0; i < 60 * 30; ++i) {
        step(1);
        minX = std::min(minX, aura->getPositionX());
        maxX = std::max(maxX, aura->getPositionX());
        minY = std::min(minY, aura->getPositionY());
        maxY = std::max(maxY, aura->getPositionY());
    }
    // Around the base (352, 787), x must stay between 252 and 452, and y between 776 and 848.
    EXPECT_GT(minX, base.x - 100);
    EXPECT_LT(maxX, base.x + 100);
    EXPECT_GT(maxX - minX, 20);  // it does move about
    EXPECT_GT(minY, base.y - 11);
    EXPECT_LT(maxY, base.y + 50 + 11);
    EXPECT_NE(aura->getActionByTag(Aura::kDriftTag), nullptr);
}

TEST_F(AuraTest, ColourTableWrapsEveryTwelveAndNegativeIndicesUseTheFirst) {
    EXPECT_EQ(Aura::getAuraColor(-3), Aura::getAuraColor(0));
    EXPECT_EQ(Aura::getAuraColor(7), (eng::Color3B{255, 160, 49}));
    EXPECT_EQ(Aura::getAuraColor(19), (eng::Color3B{255, 160, 49}));
    EXPECT_EQ(Aura::getAuraColor(10), (eng::Color3B{255, 0, 84}));
}
