// Stage panels, the boss timer, the escape mode, the challenge and the world change.

#include <unistd.h>

#include "battle/Game.h"
#include "engine/render/Label.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "tests/battle/GameSceneFixture.h"

namespace {

// Stages count from 0 while the panel shows 1 for the first, so 9 is the tenth and last of an
// area.
constexpr int kBossStage = 9;

// Counts the escape-mode monsters still alive. The null test has to come first, since children
// that are no Mob give a null cast.
int escapeMobs(eng::Node* layer) {
    int n = 0;
    for (eng::Node* c : layer->getChildren()) {
        auto* mob = dynamic_cast<Mob*>(c);
        n += mob != nullptr && c->getTag() == tags::kEscapeMob && !mob->isDying();
    }
    return n;
}

}  // namespace

// Puts the boss tests on a common start. Area and stage are written before start() because the
// scene is built from the record. A failed ASSERT in startOnBoss leaves only that helper, not the
// test that called it.
class BossStageTest : public GameSceneTest {
protected:
    // A battle scene on the boss stage of `area`, the boss arrived.
    void startOnBoss(int area) {
        data_->setArea(area);
        data_->setStage(kBossStage);
        start();
        seconds(1.2f);
        ASSERT_NE(front(), nullptr);
        ASSERT_TRUE(front()->getBossFlg());
    }
};

TEST_F(BossStageTest, TheBossTimerRunsOutIntoTheEscapeModeAndTheChallengeBringsTheBossBack) {
    startOnBoss(2);
    Mob* boss = front();
    const BigInt full = boss->getMaxHp();
    // One point below full, so that the return to full hit points at the escape can be seen.
    boss->setHp(full - 1);
    // The timer already runs while the boss walks in, so the 1.2 s of startOnBoss are gone from
    // it.
    EXPECT_NEAR(game_->getBossTimeLeft(), data_->getBossTime() - 1.2f, 0.02f);

    // Until the last frame of the time the label counts down and never goes negative.
    seconds(data_->getBossTime() - 1.2f - 0.1f);
    ASSERT_EQ(data_->getEscape(), 0);
    auto* label =
        game_->getChildByTag(tags::kMobStatusPanel)->getChildByTag<eng::Label>(tags::kBossTimeText);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString().find('-'), std::string::npos);
    // About 0.1 s was left; twelve frames are 0.2 s and carry the timer past its end.
    frames(12);

    EXPECT_EQ(data_->getEscape(), 1);
    EXPECT_EQ(data_->getStage(), 8);
    EXPECT_EQ(boss->getHp(), full) << "the boss escapes with all its hit points";
    EXPECT_FALSE(boss->isListening());
    EXPECT_EQ(data_->getTotalEscapeNum(), 1);
    ASSERT_NE(front(), boss);
    EXPECT_EQ(front()->getTag(), tags::kEscapeMob);
    EXPECT_EQ(front()->getStage(), 8);
    EXPECT_EQ(front()->getHp(), data_->getEnemyHp(2, false));
    eng::Node* area = game_->getChildByTag(tags::kAreaPanel);
    EXPECT_NE(area->getChildByTag(tags::kChallengeMenu), nullptr);
    EXPECT_EQ(area->getChildByTag(tags::kEscapeMenu), nullptr);
    EXPECT_EQ(area->getChildByTag(tags::kStageNumber), nullptr)
        << "no stage counter in escape mode";

    // Endless stage-8 monsters, 0.5 s after each kill.
    for (int round = 0; round < 3; ++round) {
        // The checks at 0.4 s and 0.6 s enclose the 0.5 s wait: no living monster at the first,
        // exactly one at the second.
        killFront();
        EXPECT_EQ(data_->getStage(), 8);
        seconds(0.4f);
        EXPECT_EQ(escapeMobs(layer()), 0);
        seconds(0.2f);
        EXPECT_EQ(escapeMobs(layer()), 1);
        // The queue holds the escaped boss beside the current monster. The challenge later brings
        // back that same object and leaves a queue of one.
        EXPECT_EQ(game_->getMobQueue().size(), 2u);
    }
    EXPECT_EQ(data_->getBossKillNum(), 0);

    game_->challenge();
    EXPECT_EQ(data_->getStage(), kBossStage);
    EXPECT_EQ(data_->getEscape(), 0);
    ASSERT_EQ(front(), boss);
    EXPECT_EQ(game_->getMobQueue().size(), 1u);
    EXPECT_EQ(boss->getHp(), data_->getEnemyHp(2, true));
    EXPECT_FLOAT_EQ(game_->getBossTimeLeft(), data_->getBossTime());
    EXPECT_TRUE(boss->isListening()) << "from the call on, while it walks back in";
    seconds(1.2f);
    EXPECT_FLOAT_EQ(boss->getPositionX(), boss->getBasePos().x) << "back in its fighting place";
    EXPECT_TRUE(boss->isListening());
    killFront();
    EXPECT_EQ(data_->getBossKillNum(), 1);
    EXPECT_EQ(data_->getArea(), 3);
}

TEST_F(BossStageTest, TheCalledBackBossTakesTheMercenariesHitsOnItsWayBack) {
    for (int m = 0; m < 6; ++m)  // the quick ones, none strong enough to end a fight
        data_->setMercenaryLv(m, 1);
    startOnBoss(2);
    Mob* boss = front();
    // Calls the escape directly instead of waiting for the timer to run out.
    game_->lose();
    ASSERT_EQ(data_->getEscape(), 1);
    // The mercenaries fight an escape-mode monster that does not fall.
    const BigInt tough = Utils::toBigInt("1000000000000000000000000000000");
    // Current and maximum hit points are raised together, so any loss shows up as a value below
    // tough while the monster stays alive.
    front()->setHp(tough);
    front()->setMaxHp(tough);
    seconds(5.0f);
    ASSERT_LT(front()->getHp(), tough) << "the mercenaries strike the escape-mode monster";

    game_->challenge();
    ASSERT_EQ(front(), boss);
    // Set after challenge(), because the call gives the boss its normal hit points again and would
    // overwrite an earlier value.
    boss->setHp(tough);
    boss->setMaxHp(tough);
    // Stops 0.1 s before the end of the walk. The boss comes from the right, so its x is still
    // above its fighting place; the 0.2 s further down take it past the arrival.
    seconds(game_->getMobSpeed() - 0.1f);
    EXPECT_GT(boss->getPositionX(), boss->getBasePos().x) << "still walking back";
    EXPECT_LT(boss->getHp(), tough) << "their hits land while it walks";
    EXPECT_EQ(hero()->getState(), Player::kWalking);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(boss->getPositionX(), boss->getBasePos().x);
    EXPECT_NE(hero()->getState(), Player::kWalking) << "the fight starts at its arrival";
}

TEST_F(BossStageTest, TheChallengeButtonWorksOneSecondAfterItAppears) {
    startOnBoss(1);
    game_->lose();
    ASSERT_EQ(data_->getEscape(), 1);
    eng::Node* menu = game_->getChildByTag(tags::kAreaPanel)->getChildByTag(tags::kChallengeMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->getChildren().empty());
    eng::Node* button = menu->getChildren().front();
    // Touches are sent in screen positions, so the box is needed in world coordinates rather than
    // relative to the menu.
    eng::Rect box = button->getWorldBoundingBox();
    eng::Vec2 at{box.midX(), box.midY()};

    touch(at);
    EXPECT_EQ(data_->getEscape(), 1) << "disabled at first";
    // The same spot is touched twice, once at the button's appearance and once after its second of
    // rest, so the delay alone makes the difference.
    seconds(1.1f);
    touch(at);
    EXPECT_EQ(data_->getEscape(), 0);
    EXPECT_EQ(data_->getStage(), kBossStage);
}

TEST_F(BossStageTest, TheHundredthEscapeGivesMercenaryNineItsRareArmor) {
    // From 98 the escape is the ninety-ninth and gives nothing; from 99 it is the hundredth and
    // gives the armor.
    for (int before : {98, 99}) {
        SCOPED_TRACE(before);
        TearDown();
        SetUp();
        data_->setTotalEscapeNum(before);
        startOnBoss(1);
        game_->lose();
        EXPECT_EQ(data_->getTotalEscapeNum(), before + 1);
        EXPECT_EQ(data_->hasMercenaryArmor(9, 4), before == 99);
    }
}

TEST_F(BossStageTest, TheTimeRunningOutWithoutABossCountsOneEscapeAndRestartsTheTimer) {
    startOnBoss(1);
    front()->setTag(tags::kDyingMob);  // the boss is no longer the stage's monster
    // With the 1.2 s already spent, the timer runs out about 1.2 s before this wait ends. The
    // restarted timer has then lost about as much, which the margin of 2 s below allows for.
    seconds(data_->getBossTime());
    EXPECT_EQ(data_->getTotalEscapeNum(), 1) << "once, not once per frame";
    EXPECT_EQ(data_->getEscape(), 0);
    EXPECT_EQ(data_->getStage(), kBossStage);
    EXPECT_FALSE(data_->isShowHelp(help::kEscape)) << "the help story still plays";
    EXPECT_GT(game_->getBossTimeLeft(), data_->getBossTime() - 2.0f) << "started over";
}

TEST_F(BossStageTest, TheFirstEscapePlaysTheEscapeHelpOnce) {
    startOnBoss(1);
    // A fresh record still has this help to show; without that, the false after the escape would
    // prove nothing.
    ASSERT_TRUE(data_->isShowHelp(help::kEscape));
    game_->lose();
    EXPECT_FALSE(data_->isShowHelp(help::kEscape));
    EXPECT_TRUE(data_->isShowStoryFile(story::helpFile(help::kEscape)));
}

TEST_F(BossStageTest, TheBossOfAreaFourStartsTheWorldChangeAndAreaThreesDoesNot) {
    startOnBoss(3);
    killFront();
    EXPECT_EQ(data_->getArea(), 4) << "straight to the next area";
    EXPECT_FALSE(game_->isWorldChangePending());
    EXPECT_EQ(data_->getStage(), data_->getFirstStageNo());
    EXPECT_EQ(data_->getTotalClearArea(), 1);

    // The second half needs a new record and scene, since area 3 has just been cleared and the
    // clear count must start from zero again.
    TearDown();
    SetUp();
    startOnBoss(4);
    killFront();
    EXPECT_TRUE(game_->isWorldChangePending());
    EXPECT_EQ(data_->getArea(), 4);
    // Both calls have to be ignored here: an escape or a new boss fight would disturb the change
    // that is already under way.
    game_->lose();
    game_->challenge();
    EXPECT_EQ(data_->getEscape(), 0) << "nothing happens while the change is pending";
    EXPECT_EQ(data_->getStage(), kBossStage);

    // Just over one second, the delay between the boss's death and the new world. Area, stage and
    // clear count move on here, not at the kill.
    seconds(1.05f);
    EXPECT_FALSE(game_->isWorldChangePending());
    EXPECT_EQ(data_->getArea(), 5);
    EXPECT_EQ(data_->getStage(), data_->getFirstStageNo());
    EXPECT_EQ(data_->getTotalClearArea(), 1);
    EXPECT_NE(game_->getChildByTag(tags::kWorldChangeFlash), nullptr);
    EXPECT_NE(game_->getChildByTag(tags::kWorldChangeDark), nullptr);
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(front()->getStage(), data_->getFirstStageNo());
    EXPECT_NE(hero(), nullptr) << "the characters are rebuilt on the new battle layer";

    seconds(2.0f);  // the flash has faded: the new world's letters come in
    EXPECT_NE(game_->getChildByTag(tags::kNewWorldCutin), nullptr);
    seconds(2.0f);
    // About four seconds after the change, the dark cover and the letters must both have removed
    // themselves.
    EXPECT_EQ(game_->getChildByTag(tags::kWorldChangeDark), nullptr);
    EXPECT_EQ(game_->getChildByTag(tags::kNewWorldCutin), nullptr);
}

TEST_F(BossStageTest, AreasOneFiftyFiveAndThreeFiftyFiveGiveRareArmors) {
    struct Case {
        int bossArea;
        int mercenary;
    };
    // The armor comes with entering the area after the boss: 154 leads to 155 and mercenary 2, 354
    // to 355 and mercenary 10. In the third case -1 matches neither number, so both must go
    // without.
    for (Case c : {Case{154, 2}, Case{354, 10}, Case{159, -1}}) {
        SCOPED_TRACE(c.bossArea);
        TearDown();
        SetUp();
        startOnBoss(c.bossArea);
        killFront();
        seconds(1.05f);
        ASSERT_EQ(data_->getArea(), c.bossArea + 1);
        for (int m : {2, 10})
            EXPECT_EQ(data_->hasMercenaryArmor(m, 4), m == c.mercenary) << m;
    }
}

TEST_F(BossStageTest, TheStoryOfAnAreaIsRecordedOnTheFirstEntryOnly) {
    const std::string story = story::worldFile(10);
    startOnBoss(9);
    killFront();
    seconds(1.05f);
    ASSERT_EQ(data_->getArea(), 10);
    EXPECT_TRUE(data_->isShowStoryFile(story));
    const int first = data_->getShowStoryFileDate(story);

    // A later run reaches area 10 again (after a prestige).
    clock_->advance(3600);
    // Drops the first scene but leaves the record in memory, so the story still counts as shown
    // when the new scene starts.
    eng::Director::instance().reset();
    data_->setArea(9);
    data_->setStage(kBossStage);
    start();
    seconds(1.2f);
    killFront();
    seconds(1.05f);
    ASSERT_EQ(data_->getArea(), 10);
    EXPECT_EQ(data_->getShowStoryFileDate(story), first);
}

TEST_F(GameSceneTest, AnEscapeSavedInTheRecordStartsOnStageEightWithTheChallengeButton) {
    data_->setStage(8);
    data_->setEscape(1);
    start();
    eng::Node* area = game_->getChildByTag(tags::kAreaPanel);
    EXPECT_NE(area->getChildByTag(tags::kChallengeMenu), nullptr);
    EXPECT_EQ(area->getChildByTag(tags::kStageNumber), nullptr);
    seconds(1.2f);
    killFront();
    // Covers the 0.5 s until the next escape-mode monster appears; a kill in this mode must not
    // move the stage on.
    seconds(0.6f);
    EXPECT_EQ(data_->getStage(), 8);
    EXPECT_EQ(front()->getTag(), tags::kEscapeMob);
}

TEST_F(GameSceneTest, TheStagePanelCountsStagesOfTen) {
    start();
    eng::Node* area = game_->getChildByTag(tags::kAreaPanel);
    auto* number = area->getChildByTag<eng::Label>(tags::kStageNumber);
    auto* ofTen = area->getChildByTag<eng::Label>(tags::kStageOfTen);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(ofTen, nullptr);
    EXPECT_EQ(number->getString(), "1");
    EXPECT_EQ(ofTen->getString(), "/ 10");
    waitForFight();
    killFront();
    // Looked up again, so the check does not rely on the first label surviving the stage change.
    // Stage 1 in the record reads as 2 on the panel.
    number = area->getChildByTag<eng::Label>(tags::kStageNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "2");
}
