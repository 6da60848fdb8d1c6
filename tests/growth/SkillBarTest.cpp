// The skill bar on a battle scene: faces that follow the record, firing and cooling down,
// the reset by video and its badge, and the armor-skill gauges.

#include <gtest/gtest.h>

#include "GrowthSceneFixture.h"
#include "engine/render/Label.h"
#include "growth/ArmorSkill.h"
#include "growth/Skill.h"
#include "growth/SkillReset.h"

namespace {

// Shared helpers for the skill bar tests. They change the record through data_ and then run
// frames, since the buttons take their look from the record and aren't told of changes.
class SkillBarTest : public GrowthSceneTest {
protected:
    Skill* skill(int i) const { return game_->getChildByTag<Skill>(tags::kSkillButtonBase + i); }
    SkillReset* reset() const { return game_->getChildByTag<SkillReset>(tags::kSkillReset); }
    // An empty string means the label exists but the reset isn't cooling, while the marker means
    // there is no label.
    std::string resetTime() const {
        auto* label = reset()->getChildByTag<eng::Label>(SkillReset::kTimeTag);
        return label != nullptr ? label->getString() : "<none>";
    }
};

TEST_F(SkillBarTest, ALearnedSkillTurnsItsEmptySlotIntoItsFaceOnTheNextFrame) {
    start();
    ASSERT_NE(skill(1), nullptr);
    frames(1);
    EXPECT_FALSE(skill(1)->isShown());
    EXPECT_EQ(skill(1)->getChildByTag(Skill::kIconTag), nullptr);
    EXPECT_FALSE(reset()->isShown());

    // Only the record is changed; the button has to notice on its own, and the reset button
    // appears along with the first learned skill.
    data_->setSkillLv(1, 1);  // learned on the hero tab
    frames(1);
    EXPECT_TRUE(skill(1)->isShown());
    EXPECT_NE(skill(1)->getChildByTag(Skill::kIconTag), nullptr);
    EXPECT_NE(skill(1)->getChildByTag(Skill::kTimerTag), nullptr);
    EXPECT_TRUE(reset()->isShown());
    // Learning one skill leaves the other slots empty.
    EXPECT_FALSE(skill(2)->isShown());
}

TEST_F(SkillBarTest, SkillThreeRedrawsTheDpsWhenFiredAndWhenItEndsAndTheFirstEndShowsTheResetHint) {
    int redraws = 0;
    // A bare node takes the place of the mercenary tab, and the second hook counts how often its
    // damage figures are redrawn.
    screenHooks().mercenaryTab = [] { return eng::Node::create(); };
    screenHooks().redrawMercenaryDps = [&redraws](eng::Node*) { ++redraws; };
    data_->setSkillLv(3, 1);
    start();
    frames(1);

    touch(centreOf(skill(3)));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(data_->isUsingSkill(3));
    // Firing through the button raises the count of used skills, which calling useSkill on the
    // record doesn't do.
    EXPECT_EQ(data_->getTotalUsedSkillNum(), 1);
    EXPECT_NE(game_->getChildByTag(tags::kNoticeBase + 3), nullptr);
    EXPECT_EQ(game_->getChildByTag(Skill::kResetHintTag), nullptr);

    // A second tap while it runs changes nothing.
    touch(centreOf(skill(3)));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(data_->getTotalUsedSkillNum(), 1);

    // The extra tenth of a second carries the skill past its end, where the second redraw, the
    // cooldown and the hint all follow.
    seconds(data_->getSkillUsingTime(3) + 0.1f);
    EXPECT_FALSE(data_->isUsingSkill(3));
    EXPECT_EQ(redraws, 2);
    EXPECT_GT(data_->getSkillHealTime(3), 0);
    ASSERT_NE(game_->getChildByTag(Skill::kResetHintTag), nullptr);

    // Tapping the reset asks for the video and takes the hint away; the answer resets.
    touch(centreOf(reset()));
    EXPECT_EQ(edition_->requests, std::vector<std::string>{"KivADOKSkillReset video"});
    EXPECT_EQ(game_->getChildByTag(Skill::kResetHintTag), nullptr);
    EXPECT_GT(data_->getSkillHealTime(3), 0);  // nothing happens until the video is watched
    post("KivADOKSkillReset");
    // The answer clears the skill's cooldown and starts the reset's own, so the button can't be
    // used again straight away.
    EXPECT_EQ(data_->getSkillHealTime(3), 0);
    EXPECT_GT(data_->getSkillResetHealTime(), 0);
    frames(1);
    EXPECT_FALSE(resetTime().empty());
}

TEST_F(SkillBarTest, ATouchOnACoolingSkillIsNotClaimedAndReachesTheBattleScene) {
    data_->setSkillLv(2, 1);
    // Run and ended on the record, without the button, so that the skill goes into its cooldown as
    // soon as frames are played.
    data_->useSkill(2);
    data_->setSkillTime(2, 0);
    start();
    frames(2);  // the cooldown starts
    ASSERT_GT(data_->getSkillHealTime(2), 0);
    const BigInt taps = data_->getTotalTapNum();
    touch(centreOf(skill(2)));
    // The tap counter belongs to the battle scene, so its increase proves that the touch passed
    // through the button.
    EXPECT_EQ(data_->getTotalTapNum(), taps + 1);
    EXPECT_EQ(data_->getTotalUsedSkillNum(), 0);
}

TEST_F(SkillBarTest, TheResetShowsItsPlayBadgeOnlyWhenReadyNoSkillRunsAndOneCools) {
    struct Case {
        const char* what;
        bool resetCooling, skillOneActive, skillTwoCooling;
        bool badge;
    };
    // The badge needs all three conditions at once; the first case meets them and each of the
    // others breaks one.
    const Case cases[] = {
        {"ready, one cooling", false, false, true, true},
        {"ready, one cooling, one active", false, true, true, false},
        {"ready, nothing cooling", false, false, false, false},
        {"reset cooling", true, false, true, false},
    };
    data_->setSkillLv(1, 1);
    data_->setSkillLv(2, 1);
    start();
    for (const Case& c : cases) {
        // Everything ready again: running skills end, cooldowns and the reset run out.
        data_->setSkillTime(1, 0);
        // Lets a skill ended just above enter its cooldown now, so that the clock jump below runs
        // it out together with the rest.
        frames(1);
        clock_->advance(DataManager::kSkillResetSeconds + 3600);
        // With nothing cooling the reset has to be dark, which also shows that no state is left
        // from the case before.
        ASSERT_FALSE(reset()->isEnabled()) << c.what;
        if (c.skillTwoCooling) data_->setSkillHealTime(2);
        if (c.skillOneActive) data_->useSkill(1);
        if (c.resetCooling) data_->setSkillResetHealTime();
        frames(1);
        EXPECT_EQ(reset()->isEnabled(), c.badge) << c.what;
        EXPECT_EQ(reset()->getChildByName(SkillReset::kPlayBadge) != nullptr, c.badge) << c.what;
        const eng::Color3B icon = reset()->getChildByTag(SkillReset::kIconTag)->getColor();
        const eng::Color3B want = c.badge ? eng::Color3B::white() : eng::Color3B(100, 100, 100);
        EXPECT_EQ(icon, want) << c.what;
        // The time is shown for the reset's own cooldown and for no other reason, so a dark button
        // may have an empty label.
        EXPECT_EQ(resetTime().empty(), !c.resetCooling) << c.what;
    }
    // A tap on a dark reset asks for nothing.
    data_->resetSkillTime();
    frames(1);
    touch(centreOf(reset()));
    EXPECT_TRUE(edition_->requests.empty());
}

TEST_F(SkillBarTest, AResetButtonThatGoesLeavesTheListenerOfItsSuccessor) {
    data_->setSkillLv(1, 1);
    start();
    SkillReset* old = reset();
    // The extra reference keeps the old button alive after its removal, so that it is destroyed
    // after its successor has registered.
    old->retain();
    game_->removeChildByTag(tags::kSkillReset, false);  // still alive, not yet destroyed
    game_->showSkill();                                 // its successor
    ASSERT_NE(reset(), old);
    old->release();
    frames(1);  // the old one is destroyed

    data_->setSkillHealTime(1);
    // If the old button's destruction had taken the listener with it, this answer would reach
    // nobody and the cooldown would remain.
    post("KivADOKSkillReset");
    EXPECT_EQ(data_->getSkillHealTime(1), 0);
    EXPECT_GT(data_->getSkillResetHealTime(), 0);
}

TEST_F(SkillBarTest, AnArmorGaugeCountsDownAndShowsStackedChargesAboveOne) {
    start();
    ArmorSkill* gauge = ArmorSkill::create(2);
    game_->addChild(gauge, tags::kArmorSkillBase + 2, tags::kArmorSkillBase + 2);
    auto count = [&] {
        return gauge->getChildByTag<eng::Label>(ArmorSkill::kCountTag)->getString();
    };

    // A single charge shows no number; the count appears from the second one on.
    data_->useArmorSkill(2);
    frames(1);
    EXPECT_EQ(count(), "");
    data_->useArmorSkill(2);
    frames(1);
    EXPECT_EQ(count(), "2");
    // One duration ends the whole stack: two charges used close together don't add up to twice the
    // time.
    seconds(DataManager::kArmorSkillSeconds + 0.1f);
    EXPECT_FALSE(data_->isUsingArmorSkill(2));
    EXPECT_EQ(count(), "");
}

}  // namespace
