// The tutorial on a battle scene with the hero tab: its stories in order, the hand and the
// arrow, the steps that wait for coins, a tap or a tab, the gates on taps and tab buttons,
// the end with its buttons and first save, and a scene built in the middle of it.

#include <gtest/gtest.h>

#include "../model/SaveTestSupport.h"
#include "GrowthSceneFixture.h"
#include "battle/UI.h"
#include "growth/MercenaryUpgrade.h"
#include "growth/PlayerUpgrade.h"
#include "model/StoryFiles.h"

namespace {

constexpr float kCx = 384, kCy = 512;
const eng::Vec2 kHeroButton{kCx - 210, kCy - 418};
const eng::Vec2 kMercenaryButton{kCx - 70, kCy - 418};
const eng::Vec2 kField{kCx + 100, kCy + 100};

class TutorialTest : public GrowthSceneTest {
protected:
    void SetUp() override {
        GrowthSceneTest::SetUp();
        // Stories wait for the test to end them, and say which one was asked for.
        screenHooks().story = [this](const std::string& file, std::function<void()> onEnd) {
            stories_.push_back(file);
            pendingEnd_ = std::move(onEnd);
            return static_cast<eng::Node*>(nullptr);
        };
    }

    int state() const { return data_->getTutorialState(); }
    int pointers() const {
        int n = 0;
        for (eng::Node* child : game_->getChildren())
            n += child->getTag() == tags::kTutorialArrow;
        return n;
    }
    eng::Node* pointer() const { return game_->getChildByTag(tags::kTutorialArrow); }
    PlayerUpgrade* heroTab() const { return game_->getChildByTag<PlayerUpgrade>(tags::kHeroTab); }
    MercenaryUpgrade* mercenaryTab() const {
        return game_->getChildByTag<MercenaryUpgrade>(tags::kMercenaryTab);
    }
    // Ends the story that is showing, as its close button would.
    void endStory() {
        ASSERT_TRUE(pendingEnd_) << "no story is showing";
        auto end = std::move(pendingEnd_);
        pendingEnd_ = nullptr;
        end();
    }
    void setCoins(const BigInt& coins) {
        data_->subCoin(data_->getCoin());
        data_->addCoin(coins);
    }
    // Steps one frame and checks the state the tutorial has moved to.
    void stepTo(int wanted) {
        frames(1);
        ASSERT_EQ(state(), wanted);
    }
    void expectStory(int n) {
        ASSERT_FALSE(stories_.empty());
        EXPECT_EQ(stories_.back(), story::tutorialFile(n));
    }

    std::vector<std::string> stories_;
    std::function<void()> pendingEnd_;
};

TEST_F(TutorialTest, ANewGameIsLedThroughEveryStepToTheEnd) {
    start(false);
    ASSERT_EQ(state(), 0);
    EXPECT_EQ(hero(), nullptr) << "the hero arrives with the tutorial";

    stepTo(1);
    expectStory(0);
    frames(5);
    EXPECT_EQ(state(), 1) << "waits for the story";
    endStory();
    EXPECT_EQ(state(), 2);

    stepTo(3);
    EXPECT_NE(hero(), nullptr);
    EXPECT_EQ(pointers(), 0) << "the hand comes after three seconds";
    seconds(3.1f);
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(pointer()->getPosition(), (eng::Vec2{kCx + 127, kCy - 22}));
    setCoins(4);
    frames(2);
    EXPECT_EQ(state(), 3) << "four coins are not enough";
    setCoins(5);
    stepTo(4);
    EXPECT_EQ(pointers(), 0);

    stepTo(5);
    expectStory(1);
    endStory();
    stepTo(7);
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(pointer()->getPosition(), (eng::Vec2{kCx - 211, kCy - 271}));
    ASSERT_NE(game_->getUI()->getChildByTag(UI::kHeroButton), nullptr);

    // The hero button opens its tab; the field ignores taps while the tabs are the lesson.
    const BigInt taps = data_->getTapNum();
    touch(kField);
    EXPECT_EQ(data_->getTapNum(), taps);
    touch(kHeroButton);
    EXPECT_EQ(state(), 8);
    ASSERT_TRUE(game_->isVisiblePlayerUpgrade());
    EXPECT_EQ(heroTab()->getChildByTag(PlayerUpgrade::kCloseBtnTag), nullptr)
        << "no close button while the tutorial runs";
    EXPECT_EQ(heroTab()->getChildByTag(PlayerUpgrade::kUnitBtnTag), nullptr);
    touch(kField);
    EXPECT_EQ(data_->getTapNum(), taps) << "state 8 ignores taps";

    stepTo(9);
    EXPECT_EQ(pointers(), 1) << "the arrow moved, not doubled";
    EXPECT_EQ(pointer()->getPosition(), (eng::Vec2{kCx + 194, kCy + 50}));
    heroTab()->tapLvUpBtn();
    EXPECT_EQ(state(), 10);
    EXPECT_EQ(data_->getPlayerLv(), 2);

    stepTo(11);
    EXPECT_EQ(pointers(), 0);
    expectStory(2);
    endStory();
    stepTo(13);
    EXPECT_FALSE(game_->isVisiblePlayerUpgrade()) << "the tutorial closes the hero tab";
    EXPECT_FALSE(game_->getUI()->isFooterSelected(UI::kHeroButton));
    EXPECT_EQ(pointers(), 1);
    touch(kHeroButton);
    EXPECT_FALSE(game_->isVisiblePlayerUpgrade()) << "the hero button rests in state 13";
    EXPECT_EQ(state(), 13);

    // The first tap moves the tutorial on and counts as a tap.
    touch(kField);
    EXPECT_EQ(state(), 14);
    EXPECT_EQ(data_->getTapNum(), taps + BigInt(1));
    stepTo(15);
    EXPECT_EQ(pointers(), 0);
    setCoins(6);
    frames(2);
    EXPECT_EQ(state(), 15);
    setCoins(7);
    stepTo(16);

    stepTo(17);
    expectStory(3);
    endStory();
    EXPECT_EQ(data_->getCoin(), BigInt(57)) << "the story gives 50 coins";
    stepTo(19);
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(pointer()->getPosition(), (eng::Vec2{kCx - 70, kCy - 271}));
    ASSERT_NE(game_->getUI()->getChildByTag(UI::kMercenaryButton), nullptr);
    touch(kHeroButton);
    EXPECT_FALSE(game_->isVisiblePlayerUpgrade()) << "only the mercenary button works now";
    touch(kField);
    EXPECT_EQ(data_->getTapNum(), taps + BigInt(1)) << "state 19 ignores taps";
    touch(kMercenaryButton);
    EXPECT_EQ(state(), 20);
    ASSERT_TRUE(game_->isVisibleMercenaryUpgrade());
    EXPECT_EQ(mercenaryTab()->getChildByTag(MercenaryUpgrade::kCloseBtnTag), nullptr);

    stepTo(21);
    EXPECT_EQ(pointers(), 1);
    EXPECT_EQ(pointer()->getPosition(), (eng::Vec2{kCx + 194, kCy + 50}));
    mercenaryTab()->tapLvUpBtn(0);  // the hire, paid by the story's coins
    EXPECT_EQ(data_->getMercenaryLv(0), 1);
    EXPECT_EQ(state(), 22);

    stepTo(23);
    EXPECT_EQ(pointers(), 0);
    expectStory(4);
    endStory();
    stepTo(25);
    EXPECT_TRUE(data_->getTutorialEndFlg());
    EXPECT_NE(mercenaryTab()->getChildByTag(MercenaryUpgrade::kCloseBtnTag), nullptr);
    EXPECT_NE(mercenaryTab()->getChildByTag(MercenaryUpgrade::kBookBtnTag), nullptr);
    EXPECT_EQ(stories_.size(), 5u);
    touch(kField);
    EXPECT_EQ(data_->getTapNum(), taps + BigInt(2)) << "taps work after the tutorial";
}

TEST_F(TutorialTest, TheDelayedHandStaysAwayOnceTheCoinsHaveArrived) {
    start(false);
    frames(1);
    endStory();
    frames(1);
    ASSERT_EQ(state(), 3);
    setCoins(5);
    frames(1);
    ASSERT_EQ(state(), 4);
    seconds(3.1f);
    EXPECT_EQ(pointers(), 0);
}

TEST_F(TutorialTest, TheLastStepShowsTheButtonsAndMakesTheFirstSave) {
    start(false);
    for (int i = 0; i < 24; ++i)
        data_->incTutorialState();
    data_->addCoin(123);
    for (int tag : {tags::kSettingButton, tags::kAchievementButton, tags::kCasinoButton})
        EXPECT_EQ(game_->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(rowValue(readSaveRows(data_->getDbPath()), "_tutorialState"), "0");

    frames(1);
    EXPECT_EQ(state(), 25);
    EXPECT_TRUE(data_->getTutorialEndFlg());
    for (int tag : {tags::kSettingButton, tags::kAchievementButton, tags::kCasinoButton})
        EXPECT_NE(game_->getChildByTag(tag), nullptr) << tag;
    for (int tag : {UI::kRelicButton, UI::kShopButton})
        EXPECT_NE(game_->getUI()->getChildByTag(tag), nullptr) << tag;
    EXPECT_NE(heroTab()->getChildByTag(PlayerUpgrade::kCloseBtnTag), nullptr);
    EXPECT_NE(heroTab()->getChildByTag(PlayerUpgrade::kUnitBtnTag), nullptr);
    EXPECT_NE(mercenaryTab()->getChildByTag(MercenaryUpgrade::kCloseBtnTag), nullptr);
    const SaveRows rows = readSaveRows(data_->getDbPath());
    EXPECT_EQ(rowValue(rows, "_tutorialState"), "25");
    EXPECT_EQ(rowValue(rows, "_coin"), "123");
    frames(5);
    EXPECT_EQ(state(), 25) << "the tutorial is over";
}

// Nothing is saved during the tutorial, so only a cloud copy brings a record in its
// middle; its buttons and characters are not there, and the tutorial starts over.
TEST_F(TutorialTest, ASceneBuiltInTheMiddleOfTheTutorialStartsItAgainKeepingTheRest) {
    for (int inMiddle : {1, 13, 24}) {
        eng::Director::instance().reset();  // the last scene reads the record it replaces
        eng::Director::instance().setDesignResolution({768, 1024});
        DataManager::resetInstanceForTests();
        data_ = DataManager::getInstance();
        for (int i = 0; i < inMiddle; ++i)
            data_->incTutorialState();
        data_->addCoin(40);
        data_->setPlayerLv(3);
        stories_.clear();
        start(false);
        EXPECT_EQ(state(), 0) << inMiddle;
        EXPECT_EQ(data_->getCoin(), BigInt(40)) << inMiddle;
        EXPECT_EQ(data_->getPlayerLv(), 3) << inMiddle;
        frames(1);
        EXPECT_EQ(state(), 1) << inMiddle;
        EXPECT_EQ(stories_, std::vector<std::string>{story::tutorialFile(0)}) << inMiddle;
    }
}

}  // namespace
