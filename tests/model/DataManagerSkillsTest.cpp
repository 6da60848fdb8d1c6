/*
 * Tests of the record's timed state: skills and their cooldowns, present activations, the skill
 * reset item, armor skills, boosts and the goddess. Two kinds of time meet here. Active, present
 * and armor times are floats that the caller counts down through setters, while cooldowns and
 * boosts follow the clock and move when a test moves clock_. A skill therefore needs barFrame() to
 * go on: once its active time is used up, it stays ended until a frame starts the cooldown.
 * expectFace() checks what the bar would show at such a step.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ModelTestSupport.h"
#include "model/DataManager.h"
#include "tests/common/Frames.h"

namespace {

// Green goes with a skill that is ready, active or running as a present, grey with one that has
// ended or is cooling.
constexpr eng::Color3B kGreen{125, 160, 145};
constexpr eng::Color3B kGrey{177, 177, 177};

class SkillTest : public RecordTest {
protected:
    // What the skill bar shows for skill i at this moment.
    struct Face {
        // The fields stand in the order of the values in face() and in the tests' braces, so a new
        // one must go to the same place in each. available stays true during the active time and
        // turns false from its end until the cooldown is over.
        bool active, ended, available;
        // healLeft is the cooldown left in seconds. per runs in two directions: it falls during
        // the active time and climbs again over the cooldown.
        int healLeft, per;
        std::string label;
        eng::Color3B color;
    };
    Face face(int i) const {
        return {dm_->isUsingSkill(i),        dm_->isEndSkill(i),  dm_->availableSkill(i),
                dm_->getSkillHealTime(i),    dm_->getSkillPer(i), dm_->getFormatSkillTime(i),
                dm_->getSkillPrgressColor(i)};
    }
    void expectFace(int i, const Face& want, const char* state) const {
        Face got = face(i);
        EXPECT_EQ(got.active, want.active) << state;
        EXPECT_EQ(got.ended, want.ended) << state;
        EXPECT_EQ(got.available, want.available) << state;
        EXPECT_EQ(got.healLeft, want.healLeft) << state;
        EXPECT_EQ(got.per, want.per) << state;
        EXPECT_EQ(got.label, want.label) << state;
        EXPECT_EQ(got.color, want.color) << state;
    }
    // One skill-bar frame as the bar runs it.
    void barFrame(int i, float dt) {
        // One branch runs per call, so the frame that uses up the active time does not start the
        // cooldown; a later one does. The present is tested before the end, so an ended skill
        // waits with its cooldown while a present is running.
        if (dm_->isUsingSkill(i))
            dm_->setSkillTime(i, dm_->getSkillTime(i) - dt);
        else if (dm_->isUsingPresentSkill(i))
            dm_->setPresentSkillTime(i, dm_->getPresentSkillTime(i) - dt);
        else if (dm_->isEndSkill(i))
            dm_->setSkillHealTime(i);
    }
};

// --- Active skills -----------------------------------------------------------------------

TEST_F(SkillTest, ASkillGoesReadyActiveEndedCoolingReady) {
    expectFace(1, {false, false, true, 0, 100, "", kGreen}, "ready");

    dm_->useSkill(1);
    EXPECT_EQ(dm_->getTotalUseSkillNum(), 1);
    expectFace(1, {true, false, true, 0, 100, "30.0", kGreen}, "active");
    // 7.5 of 30 seconds are left, which makes 25 percent.
    dm_->setSkillTime(1, 7.5f);
    expectFace(1, {true, false, true, 0, 25, "7.5", kGreen}, "active, a quarter left");

    // A time of exactly 0 already counts as ended. No cooldown is counting yet, so healLeft is 0,
    // but the skill is not available.
    dm_->setSkillTime(1, 0.0f);
    expectFace(1, {false, true, false, 0, 0, "00:00", kGrey}, "ended");

    barFrame(1, testkit::kFrame);  // starts the cooldown
    expectFace(1, {false, false, false, 600, 0, "10:00", kGrey}, "cooling");
    clock_->advance(150);
    expectFace(1, {false, false, false, 450, 25, "07:30", kGrey}, "cooling, a quarter done");
    // 599 of 600 seconds are done, 99.8 percent, and the bar shows 100. A full bar does not mean
    // that the skill is ready.
    clock_->advance(449);
    expectFace(1, {false, false, false, 1, 100, "00:01", kGrey}, "cooling, a second left");
    clock_->advance(1);
    expectFace(1, {false, false, true, 0, 100, "", kGreen}, "ready again");
}

TEST_F(SkillTest, SkillZeroHasNoActiveTimeAndEndsAtOnce) {
    dm_->setRelicLv(1, 5);
    dm_->useSkill(0);
    EXPECT_FALSE(dm_->isUsingSkill(0));
    EXPECT_TRUE(dm_->isEndSkill(0));
    EXPECT_EQ(dm_->getSkillHealTime(0), 0);  // heal time is -1, nothing left to count
    barFrame(0, testkit::kFrame);
    EXPECT_EQ(dm_->getSkillHealTime(0), 600 - 6 * 5);
}

TEST_F(SkillTest, RelicsLengthenActiveTimesAndShortenCooldowns) {
    // A level of a lengthening relic adds one second. A level of a shortening relic takes off one
    // percent of the base cooldown: skill 4 with relic 5 at level 1 cools for 1800 - 18 = 1782
    // seconds.
    struct Case {
        int skill, relic, relicLv;
        float using_, cool;
    } cases[] = {
        {0, 1, 0, 0, 600},   {0, 1, 5, 0, 570},    {1, 7, 10, 40, 600},  {1, 2, 3, 30, 582},
        {2, 8, 4, 34, 600},  {2, 3, 10, 30, 540},  {3, 4, 10, 30, 1620}, {3, 9, 2, 32, 1800},
        {4, 5, 1, 30, 1782}, {4, 10, 6, 36, 1800}, {5, 6, 10, 30, 3240}, {5, 11, 7, 37, 3600},
        {6, 6, 10, 30, 600},  // skill 6 has the fallback times
    };
    for (const auto& c : cases) {
        DataManager::resetInstanceForTests();
        // The reset replaces the record, so dm_ is fetched again. Without the reset, relics of
        // earlier rows would add to later ones.
        dm_ = DataManager::getInstance();
        dm_->setRelicLv(c.relic, c.relicLv);
        EXPECT_EQ(dm_->getSkillUsingTime(c.skill), c.using_) << c.skill << " relic " << c.relic;
        EXPECT_EQ(dm_->getSkillCoolTime(c.skill), c.cool) << c.skill << " relic " << c.relic;
    }
    // Numbers that belong to no skill get the fallback times too, 30 and 600 seconds.
    EXPECT_EQ(dm_->getSkillUsingTime(-1), 30.0f);
    EXPECT_EQ(dm_->getSkillCoolTime(9), 600.0f);
}

TEST_F(SkillTest, ResetEndsCooldownsButAnActiveSkillStillCoolsAfterwards) {
    dm_->useSkill(2);
    dm_->useSkill(3);
    dm_->setSkillTime(3, 0.0f);
    barFrame(3, 0.0f);  // skill 3 cooling
    // Without a running cooldown the checks after the reset would prove nothing, so the test stops
    // here.
    ASSERT_GT(dm_->getSkillHealTime(3), 0);

    dm_->resetSkillTime();
    EXPECT_TRUE(dm_->availableSkill(3));
    EXPECT_EQ(dm_->getSkillPer(3), 100);
    EXPECT_TRUE(dm_->isUsingSkill(2));

    dm_->setSkillTime(2, 0.0f);
    EXPECT_TRUE(dm_->isEndSkill(2));
    barFrame(2, 0.0f);
    EXPECT_EQ(dm_->getSkillHealTime(2), 600);
}

TEST_F(SkillTest, APresentActivationRunsBesideTheSkillAndStartsNoCooldown) {
    dm_->usePresentSkill(4);
    EXPECT_EQ(dm_->getPresentSkillTime(4), 30.0f);
    EXPECT_TRUE(dm_->isUsingPresentSkill(4));
    EXPECT_EQ(dm_->getTotalUseSkillNum(), 0);
    expectFace(4, {false, false, true, 0, 0, "", kGreen}, "present");

    // The frames outlast the 30 seconds on purpose: those after the present's end must not start a
    // cooldown for a skill that was not used.
    for (int f = 0; f < 31 * 60; ++f)
        barFrame(4, testkit::kFrame);
    EXPECT_FALSE(dm_->isUsingPresentSkill(4));
    expectFace(4, {false, false, true, 0, 100, "", kGreen}, "present over");

    // A gift on a cooling skill: the bar shows the gift until it runs out, then the
    // cooldown again, which the gift neither shortened nor restarted.
    dm_->useSkill(4);
    dm_->setSkillTime(4, 0.0f);
    barFrame(4, 0.0f);
    dm_->usePresentSkill(4);
    expectFace(4, {false, false, false, 1800, 0, "", kGreen}, "present while cooling");
    // These frames count down the present but leave clock_ alone, so the cooldown still reads 1800
    // afterwards.
    for (int f = 0; f < 31 * 60; ++f)
        barFrame(4, testkit::kFrame);
    expectFace(4, {false, false, false, 1800, 0, "30:00", kGrey}, "cooling after the present");
}

// --- Skill reset item --------------------------------------------------------------------

TEST_F(SkillTest, SkillResetRecharge) {
    struct Case {
        int after;
        int per;
        const char* label;
        eng::Color3B color;
    } cases[] = {
        {0, 0, "30:00", kGrey},    {1, 1, "29:59", kGrey},      {360, 20, "24:00", kGrey},
        {900, 50, "15:00", kGrey}, {1799, 100, "00:01", kGrey}, {1800, 100, "", kGreen},
        {5000, 100, "", kGreen},
    };
    EXPECT_EQ(dm_->getSkillResetPer(), 100);
    EXPECT_EQ(dm_->getFormatSkillResetTime(), "");
    dm_->setSkillResetHealTime();
    // The percent is rounded up: 1 of 1800 seconds is 0.06 percent and shows as 1, and 1799 show
    // as 100 with a second still to go.
    for (const auto& c : cases) {
        // The time is set from kStart, not advanced, so a row does not depend on the one before
        // it.
        clock_->set(kStart + c.after);
        EXPECT_EQ(dm_->getSkillResetHealTime(), std::max(1800 - c.after, 0)) << c.after;
        EXPECT_EQ(dm_->getSkillResetPer(), c.per) << c.after;
        EXPECT_EQ(dm_->getFormatSkillResetTime(), c.label) << c.after;
        EXPECT_EQ(dm_->getSkillResetPrgressColor(), c.color) << c.after;
    }
}

// --- Armor skills ------------------------------------------------------------------------

TEST_F(SkillTest, ArmorSkillTriggersStackToThreeAndRestartFiveSeconds) {
    for (int n = 1; n <= 4; ++n) {
        dm_->useArmorSkill(2);
        EXPECT_EQ(dm_->getUseArmorSkillNum(2), std::min(n, 3)) << n;
        EXPECT_EQ(dm_->getArmorSkillTime(2), 5.0f) << n;
        dm_->setArmorSkillTime(2, 1.0f);  // time passes between triggers
    }
    dm_->useArmorSkill(2);
    EXPECT_EQ(dm_->getArmorSkillPer(2), 100);
    dm_->setArmorSkillTime(2, 2.5f);
    EXPECT_EQ(dm_->getArmorSkillPer(2), 50);
    EXPECT_EQ(dm_->getUseArmorSkillNum(2), 3);
    EXPECT_EQ(dm_->getUseArmorSkillNum(1), 0);  // the types are independent

    // Below 0 the skill is over, but the stack is still stored. getArmorSkillPer() is what clears
    // it, so the order of the next checks matters.
    dm_->setArmorSkillTime(2, -0.01f);
    EXPECT_FALSE(dm_->isUsingArmorSkill(2));
    EXPECT_EQ(dm_->getUseArmorSkillNum(2), 3);  // dropped only when the bar asks
    EXPECT_EQ(dm_->getArmorSkillPer(2), 0);
    EXPECT_EQ(dm_->getUseArmorSkillNum(2), 0);
    dm_->useArmorSkill(2);
    EXPECT_EQ(dm_->getUseArmorSkillNum(2), 1);
}

// Times longer than a full run (an old or damaged save, relics changed since) show a full
// bar, however far beyond the integer range their percent would be.
TEST_F(SkillTest, BarsOfTimesBeyondTheirLengthAreFull) {
    // Skill 1 runs 30 seconds and an armor skill 5, hence t / 6. At 1.0e30f the percent would be
    // about 3.3e30, and C++ does not define the conversion of such a float to int.
    for (float t : {30.0f, 45.0f, 3.0e7f, 1.0e30f}) {
        dm_->setSkillTime(1, t);
        EXPECT_EQ(dm_->getSkillPer(1), 100) << t;
        dm_->setArmorSkillTime(3, t / 6);
        EXPECT_EQ(dm_->getArmorSkillPer(3), 100) << t;
    }
}

// --- Boosts and cooldowns ----------------------------------------------------------------

TEST_F(SkillTest, TimedBoostsRunUntilTheirEnd) {
    // The first two timers know their own length. The auto and quiet setters take an end time
    // instead, while their getters return the seconds left.
    struct Timer {
        const char* name;
        std::function<void()> start;
        std::function<int()> left;
        std::function<bool()> running;
        int seconds;
    } timers[] = {
        {"coin2x", [&] { dm_->startCoin2xTime(); }, [&] { return dm_->getCoin2xTime(); },
         [&] { return dm_->isCoin2xTime(); }, 7200},
        {"movie", [&] { dm_->startMovieDiamondWaitTime(); },
         [&] { return dm_->getMovieDiamondWaitTime(); },
         [&] { return dm_->isMovieDiamondWaitTime(); }, 180},
        {"auto", [&] { dm_->SetAutoBTNCD(Utils::now() + 600); },
         [&] { return dm_->GetAutoBTNCD(); }, [&] { return dm_->isAutoBTNCD(); }, 600},
        {"quiet", [&] { dm_->SetQuiteBTNCD(Utils::now() + 3600); },
         [&] { return dm_->GetQuiteBTNCD(); }, [&] { return dm_->isQuiteBTNCD(); }, 3600},
    };
    for (const auto& t : timers) {
        // The timer before has moved the clock past its own end, so each one starts again from
        // kStart.
        clock_->set(kStart);
        EXPECT_FALSE(t.running()) << t.name;
        t.start();
        EXPECT_TRUE(t.running()) << t.name;
        EXPECT_EQ(t.left(), t.seconds) << t.name;
        clock_->advance(t.seconds - 1);
        EXPECT_TRUE(t.running()) << t.name;
        // At the end time itself 0 seconds are left and the timer is over. Afterwards the getter
        // goes on below 0, unlike getSkillResetHealTime(), which stops there.
        clock_->advance(1);
        EXPECT_FALSE(t.running()) << t.name;
        EXPECT_EQ(t.left(), 0) << t.name;
        clock_->advance(5);
        EXPECT_EQ(t.left(), -5) << t.name;
    }
}

// End times from a damaged setting or save, at the ends of the int range.
TEST_F(SkillTest, EndTimesAtTheIntLimitsDoNotWrapAround) {
    // INT_MIN minus the current time does not fit an int, so the result is held at INT_MIN. A
    // wrapped one would be positive and look like a running cooldown.
    dm_->SetAutoBTNCD(INT_MIN);
    EXPECT_EQ(dm_->GetAutoBTNCD(), INT_MIN);
    EXPECT_FALSE(dm_->isAutoBTNCD());
    dm_->SetQuiteBTNCD(INT_MAX);
    EXPECT_EQ(dm_->GetQuiteBTNCD(), INT_MAX - kStart);
    EXPECT_TRUE(dm_->isQuiteBTNCD());

    // During the tutorial the answer is false anyway, so it has to be over for this check to be
    // about the time. A wrapped end time would lie in the past and bring the goddess at once.
    finishTutorial();
    dm_->KivSetGoddessFlg(INT_MAX);
    EXPECT_FALSE(dm_->getGoddessFlg());
}

TEST_F(SkillTest, TheGoddessComesOnlyAfterTheTutorialAndHerTime) {
    clock_->advance(1000);
    EXPECT_FALSE(dm_->getGoddessFlg());  // tutorial still running
    finishTutorial();
    EXPECT_TRUE(dm_->getGoddessFlg());

    // The end of the tutorial has left the welcome reward's calls in the list; they would spoil
    // the comparison below.
    hooks_->calls.clear();
    dm_->resetGoddessFlg();
    EXPECT_EQ(hooks_->calls, std::vector<std::string>{"SetBoxCD"});
    EXPECT_FALSE(dm_->getGoddessFlg());
    clock_->advance(120);
    EXPECT_FALSE(dm_->getGoddessFlg());  // strictly after her time
    clock_->advance(1);
    EXPECT_TRUE(dm_->getGoddessFlg());

    // The argument is a wait in seconds from now. After 45 seconds her time is reached but not
    // passed, so she comes at 46.
    dm_->KivSetGoddessFlg(45);
    clock_->advance(45);
    EXPECT_FALSE(dm_->getGoddessFlg());
    clock_->advance(1);
    EXPECT_TRUE(dm_->getGoddessFlg());
}

TEST_F(SkillTest, LeavingForTheBackgroundRecordsTheTime) {
    clock_->set(kStart + 4321);
    dm_->setForgroundInterTimer();
    EXPECT_EQ(dm_->getForgroundInterTime(), kStart + 4321);
}

}  // namespace
