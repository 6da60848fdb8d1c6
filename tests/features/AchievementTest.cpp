// The achievements window: each row at every level, the claim and its checks, the
// completion percent and its armor, the refresh on "reloadAchivement", and closing.

#include "features/Achievement.h"

#include <string>

#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/SpriteFrameCache.h"
#include "model/HelpPages.h"
#include "tests/features/FeatureSceneFixture.h"
#include "tests/model/SaveTestSupport.h"

namespace {

constexpr int kKills = 0;  // trophy 0 counts ordinary kills

// Compares with the frame in the shared cache. A null node or one that is no sprite gives false,
// so a missing child fails an expectation instead of crashing the test.
bool shows(eng::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    return sprite != nullptr && sprite->isFrameDisplayed(eng::spriteFrames().getSpriteFrame(frame));
}

}  // namespace

class AchievementTest : public FeatureSceneTest {
protected:
    // Starts the battle scene with the trophy help already told and opens the window.
    Achievement* open() {
        // The scene is started only when there is none, so a test can close the window and open it
        // again on the same battle.
        if (game_ == nullptr) {
            endTutorial();
            data_->setShowHelp(help::kAchievement);
            start();
        }
        frames(1);
        eng::Node* trophy = game_->getChildByTag(tags::kAchievementButton)->getChildren().front();
        touch(centreOf(trophy));
        seconds(0.3f);
        // Gives nullptr when no modal is up or the modal is some other window, which is why
        // callers assert on the result before using it.
        return dynamic_cast<Achievement*>(game_->getChildByTag(tags::kModal));
    }
    // Sets trophy 0 at `lv` with its value `ahead` of the current goal.
    void killsAt(int lv, int ahead) {
        // The level is stored first because the goal read next is the one for that level. With
        // `ahead` -1 the row is one kill short, with 0 it meets the goal exactly.
        data_->setAchievementLv(kKills, lv);
        const BigInt goal = data_->getAchievementGoal(kKills);
        data_->setZakoKillNum(static_cast<int>(goal) + ahead);
    }
    std::string text(eng::Node* row, int tag) const {
        auto* label = row->getChildByTag<eng::Label>(tag);
        return label != nullptr ? label->getString() : "(none)";
    }
    // Counts the points that show the reached picture. A row at level 3 should give 3, whatever
    // its progress toward the next goal.
    int pointsReached(eng::Node* row) const {
        int n = 0;
        for (int k = 0; k < Achievement::kLevels; ++k)
            n += shows(row->getChildByTag(Achievement::kPointBase + k), "trophy_point_0.png") ? 1
                                                                                              : 0;
        return n;
    }
};

TEST_F(AchievementTest, EachLevelShowsItsMedalPointsRewardAndBarOrButton) {
    struct Case {
        int level;
        int ahead;  // value minus goal
        const char* medal;
        const char* reward;
        bool button;
    };
    // One kill short gives a bar, at or past the goal gives the button, and level 5 has neither
    // because no goal is left. Levels 1 and 2 share a medal, so the medal isn't simply the level's
    // number.
    const Case cases[] = {
        {0, -1, "trophy_medal_0.png", "15", false},  {0, 0, "trophy_medal_0.png", "15", true},
        {1, -1, "trophy_medal_1.png", "25", false},  {2, 5, "trophy_medal_1.png", "50", true},
        {3, -1, "trophy_medal_2.png", "100", false}, {4, 0, "trophy_medal_3.png", "200", true},
        {5, 0, "trophy_medal_4.png", "---", false},
    };
    endTutorial();
    data_->setShowHelp(help::kAchievement);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " ahead " + std::to_string(c.ahead));
        killsAt(c.level, c.ahead);
        Achievement* w = open();
        ASSERT_NE(w, nullptr);
        eng::Node* row = w->getRow(kKills);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(shows(row->getChildByTag(Achievement::kMedalTag), c.medal));
        EXPECT_EQ(Achievement::medalFrame(c.level), c.medal);
        EXPECT_EQ(pointsReached(row), c.level);
        EXPECT_EQ(text(row, Achievement::kRewardAmountTag), c.reward);
        EXPECT_EQ(row->getChildByTag(Achievement::kRewardButtonTag) != nullptr, c.button);
        // Level 3 at -1 gives true. Level 5 has no button either, so the level check is what keeps
        // a bar from being expected there.
        const bool bar = !c.button && c.level < Achievement::kLevels;
        EXPECT_EQ(row->getChildByTag(Achievement::kBarTag) != nullptr, bar);
        if (bar) {
            const BigInt goal = data_->getAchievementGoal(kKills);
            // The cases that reach this line all have `ahead` -1, so the value shown is goal - 1.
            // A new bar case with another `ahead` would need that number here.
            EXPECT_EQ(text(row, Achievement::kProgressTag),
                      Utils::formatNumberK(goal - 1) + "/" + Utils::formatNumberK(goal));
        }
        if (c.level == Achievement::kLevels) {
            EXPECT_EQ(text(row, Achievement::kProgressTag),
                      TranslateManager::getInstance()->getString("achievievement"));
        }
        // The old window has to be gone before the next case, or open() could find it by its tag
        // and check a row of the wrong level.
        w->close();
        seconds(0.4f);
    }
}

TEST_F(AchievementTest, ClaimPaysMovesOnSavesAndStaysWhileTheNextGoalIsMet) {
    killsAt(0, 0);
    data_->setDiamond(3);
    Achievement* w = open();
    ASSERT_NE(w, nullptr);
    // The row is fetched once and read again after the claim, so the test also relies on the claim
    // refreshing this row in place rather than building another.
    eng::Node* row = w->getRow(kKills);
    eng::Node* button = row->getChildByTag(Achievement::kRewardButtonTag);
    ASSERT_NE(button, nullptr);
    touch(centreOf(button));
    frames(1);
    // Level 0 pays 15, so 3 becomes 18, the same number looked for in the save below.
    EXPECT_EQ(data_->getDiamond(), 3 + 15);
    EXPECT_EQ(data_->getAchievementLv(kKills), 1);
    EXPECT_EQ(pointsReached(row), 1);
    EXPECT_TRUE(shows(row->getChildByTag(Achievement::kMedalTag), "trophy_medal_1.png"));
    EXPECT_NE(row->getChildByTag(Achievement::kBarTag), nullptr);  // the next goal is ahead
    EXPECT_EQ(row->getChildByTag(Achievement::kRewardButtonTag), nullptr);
    // Saved at once.
    const SaveRows rows = readSaveRows(data_->getDbPath());
    EXPECT_EQ(rowValue(rows, "_diamond"), "18");
    EXPECT_EQ(rowValue(rows, "_achievementLvs_0"), "1");
}

TEST_F(AchievementTest, ClaimWithTheNextGoalMetKeepsTheButtonAndAStaleButtonPaysNothing) {
    // Level 1 is set only to read the second goal, then undone. With kills equal to that goal,
    // both the first and the second claim are met.
    data_->setAchievementLv(kKills, 1);
    const BigInt second = data_->getAchievementGoal(kKills);
    data_->setAchievementLv(kKills, 0);
    data_->setZakoKillNum(static_cast<int>(second));
    Achievement* w = open();
    ASSERT_NE(w, nullptr);
    eng::Node* row = w->getRow(kKills);
    // Pays 15 and moves to level 1. The kills still meet the new goal, so the button stays.
    w->claim(kKills);
    EXPECT_EQ(data_->getAchievementLv(kKills), 1);
    EXPECT_NE(row->getChildByTag(Achievement::kRewardButtonTag), nullptr);
    w->claim(kKills);
    EXPECT_EQ(data_->getAchievementLv(kKills), 2);
    // 15 + 25 = 40 holds only because the game starts without diamonds. The kills now equal the
    // second goal, and the row waits for the third.
    const int diamonds = data_->getDiamond();
    EXPECT_EQ(diamonds, 15 + 25);
    // Progress fell behind the goal (a restored save): the press pays nothing.
    w->claim(kKills);
    EXPECT_EQ(data_->getAchievementLv(kKills), 2);
    EXPECT_EQ(data_->getDiamond(), diamonds);
    EXPECT_EQ(row->getChildByTag(Achievement::kRewardButtonTag), nullptr);
    // At the last level nothing is paid either.
    killsAt(5, 0);
    // The kills were set to whatever goal is given at level 5, so it is the level and not a lack
    // of progress that stops the payment.
    w->claim(kKills);
    EXPECT_EQ(data_->getAchievementLv(kKills), 5);
    EXPECT_EQ(data_->getDiamond(), diamonds);
}

TEST_F(AchievementTest, HalfOfAllGoalsGrantsTheRareArmorOnce) {
    // 95 goals in all: 47 is 49 %, 48 is 50 %.
    struct Case {
        int sum;
        int percent;
        bool armor;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{47, 49, false}, Case{48, 50, true}, Case{95, 100, true}}) {
        // Fills the trophies from the first, five levels each. For 47, trophies 0 to 8 get 5,
        // trophy 9 gets 47 - 45 = 2 and the rest get 0.
        for (int i = 0; i < DataManager::kAchievementNum; ++i)
            data_->setAchievementLv(i, std::min(5, std::max(0, c.sum - 5 * i)));
        // The percent is rounded down: 4700 / 95 is 49.47 and gives 49, while 4800 / 95 is 50.5
        // and gives 50.
        EXPECT_EQ(Achievement::completionPercent(*data_), c.percent) << c.sum;
    }

    // The table ended with every trophy full, so the levels are cleared before the 47 are built
    // again in another shape.
    for (int i = 0; i < DataManager::kAchievementNum; ++i)
        data_->setAchievementLv(i, 0);
    // Trophy 0 is left at level 0, since its claim has to be the one that brings the 48th level.
    for (int i = 1; i < DataManager::kAchievementNum && i <= 9; ++i)
        data_->setAchievementLv(i, 5);  // 45 claimed
    data_->setAchievementLv(10, 2);     // 47: 49 %
    killsAt(0, 0);
    Achievement* w = open();
    ASSERT_NE(w, nullptr);
    const std::string complete = TranslateManager::getInstance()->getString("complete");
    EXPECT_EQ(w->getChildLayer()->getChildByTag<eng::Label>(Achievement::kCompleteTag)->getString(),
              complete + ":49%");
    // The table above already went through 48 and 95 levels, so this also shows that setting
    // levels, or working out the percent, doesn't grant the armor.
    EXPECT_FALSE(data_->hasMercenaryArmor(Achievement::kArmorMercenary, 4));
    w->claim(kKills);  // 48 of 95
    EXPECT_EQ(w->getChildLayer()->getChildByTag<eng::Label>(Achievement::kCompleteTag)->getString(),
              complete + ":50%");
    EXPECT_TRUE(data_->hasMercenaryArmor(Achievement::kArmorMercenary, 4));
}

TEST_F(AchievementTest, ReloadEventRefreshesTheBarsAndCloseStopsListening) {
    killsAt(0, -2);
    Achievement* w = open();
    ASSERT_NE(w, nullptr);
    eng::Node* row = w->getRow(kKills);
    EXPECT_EQ(row->getChildByTag(Achievement::kRewardButtonTag), nullptr);
    // Two short plus two meets the goal exactly, and the event makes the open window put the
    // button in the row.
    data_->setZakoKillNum(data_->getZakoKillNum() + 2);
    post(event::kReloadAchivement);
    EXPECT_NE(row->getChildByTag(Achievement::kRewardButtonTag), nullptr);

    // The record is cleared so that sounds from opening the window don't count. Two back presses
    // with no frame between them must sound the button once, so the second finds nothing more to
    // close.
    audio_->clearRecord();
    backKey();
    backKey();
    EXPECT_EQ(played("se/btn.mp3"), 1);
    seconds(0.4f);
    EXPECT_EQ(game_->getChildByTag(tags::kModal), nullptr);
    post(event::kReloadAchivement);  // nobody left to answer
}
