// The battle scene's HUD: notices and their stack, the header's counters and animations,
// the footer's tab buttons, the buttons along the top, the rare armor window, the
// warnings, and the stories opened through the installed story player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "battle/ScreenHooks.h"
#include "battle/UI.h"
#include "engine/core/Director.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "features/FeatureScreens.h"
#include "features/Scenario.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"
#include "support/text/StoryFile.h"
#include "support/text/TranslateManager.h"

namespace {

// Centre and top edge of a screen 768 wide and 1024 high. Positions in the tests are written as
// offsets from these, or from the right edge as 768 minus a distance.
constexpr float kCx = 384, kCy = 512, kTop = 1024;

// Runs the battle scene and checks it from outside: it touches screen positions, sends events or
// calls game_, lets frames pass, and then finds nodes by their tags. Nodes are often rebuilt by
// the code under test, so a pointer taken before such a step has to be looked up again after it.
class HudTest : public GameSceneTest {
protected:
    void TearDown() override {
        // Hooks are global and some tests install lambdas that capture their locals by reference.
        // Left in place, they would be called in a later test with those locals gone.
        screenHooks() = {};
        for (const std::string& name : dummies_)
            eng::spriteFrames().removeSpriteFrame(name);
        GameSceneTest::TearDown();
    }

    // Distinct stand-in frames, so a test can tell which picture a node shows.
    void dummyFrames(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            const uint32_t pixels[4] = {0xff00ff00u, 0xff00ff00u, 0xff00ff00u, 0xff00ff00u};
            // The pixels are the same for each name. What differs is the SpriteFrame object, and
            // that is what shows() compares.
            eng::Texture* texture = eng::Texture::createFromPixels(2, 2, pixels);
            eng::spriteFrames().addSpriteFrame(eng::SpriteFrame::create(texture, {0, 0, 2, 2}),
                                               name);
            dummies_.push_back(name);
        }
    }
    // False for a null node and for one that is not a sprite. The frame should have been
    // registered with dummyFrames() first, since the comparison needs it in the cache.
    static bool shows(eng::Node* picture, const std::string& frame) {
        auto* sprite = dynamic_cast<eng::Sprite*>(picture);
        return sprite != nullptr &&
               sprite->getSpriteFrame() == eng::spriteFrames().getSpriteFrame(frame);
    }
    // The one item of a menu of one button.
    static eng::SpriteMenuItem* item(eng::Node* menu) {
        // Checked before front(), which must not be called on an empty list. The null result lets
        // the caller fail with an assert.
        if (menu == nullptr || menu->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<eng::SpriteMenuItem*>(menu->getChildren().front());
    }
    // Null once the notice has expired, which is how the tests see it go.
    eng::Node* notice(int id) const { return game_->getChildByTag(tags::kNoticeBase + id); }
    // Windows that a test adds itself go under the same tag, so they count as the open window here
    // and for the game.
    eng::Node* window() const { return game_->getChildByTag(tags::kModal); }
    // Labels anywhere under `node` that show `text`.
    static int countText(const eng::Node* node, const std::string& text) {
        int n = 0;
        // Adds 1 for a match of the whole string, so "5" does not count a label reading "50". A
        // count also shows a text that appears twice, which a plain search would miss.
        if (auto* label = dynamic_cast<const eng::Label*>(node)) n += label->getString() == text;
        for (const eng::Node* child : node->getChildren())
            n += countText(child, text);
        return n;
    }
    // A hidden stand-in tab under the tag the footer toggles.
    eng::Node* addTab(int tag) {
        eng::Node* tab = eng::Node::create();
        tab->setVisible(false);
        // The tag doubles as the z-order, as it does for the tabs that the game creates through
        // its hooks.
        game_->addChild(tab, tag, tag);
        return tab;
    }

    std::vector<std::string> dummies_;
};

TEST_F(HudTest, ThreeNoticesStackDownwardsAndCloseUpWhenTheOldestExpires) {
    start();
    game_->showNotice(100, "50");  // 2 s
    game_->showNotice(11, "");     // the gift skill's 30 s + 0.1 s
    game_->showNotice(12, "");
    // The first notice sits 75 above the centre and each further one 38 lower: 75, 37, -1.
    EXPECT_EQ(notice(100)->getPosition(), (eng::Vec2{kCx - 284, kCy + 75}));
    EXPECT_EQ(notice(11)->getPositionY(), kCy + 37);
    EXPECT_EQ(notice(12)->getPositionY(), kCy - 1);
    TranslateManager* texts = TranslateManager::getInstance();
    EXPECT_EQ(notice(100)->getChildByName<eng::Label>("name")->getString(),
              texts->getString("get_coin") + " +50");
    // Id 11 takes the name of active skill 1. The empty text still leaves the space that separates
    // name and text.
    EXPECT_EQ(notice(11)->getChildByName<eng::Label>("name")->getString(),
              texts->getActiveSkillName(1) + " ");
    EXPECT_EQ(notice(100)->getColor(), (eng::Color3B{255, 168, 0}));
    EXPECT_EQ(notice(12)->getColor(), (eng::Color3B{80, 164, 128}));

    // Just short of the 2 s of notice 100. The next step brings the total to 2.1 s, just past it.
    seconds(1.9f);
    EXPECT_NE(notice(100), nullptr);
    seconds(0.2f);
    EXPECT_EQ(notice(100), nullptr);
    // The expired id leaves the list as well as the scene, and the two others move up one place of
    // 38 each.
    EXPECT_EQ(game_->getNoticeIds(), (std::vector<int>{11, 12}));
    EXPECT_EQ(notice(11)->getPositionY(), kCy + 75);
    EXPECT_EQ(notice(12)->getPositionY(), kCy + 37);

    seconds(28.5f);  // 30.6 s: the gift notices are gone too
    EXPECT_TRUE(game_->getNoticeIds().empty());
    EXPECT_EQ(notice(11), nullptr);
}

// A notice posted again while it shows is made anew at the bottom with a fresh lifetime.
TEST_F(HudTest, ARepostedNoticeMovesToTheBottomWithAFreshLifetimeAndLeavesNoGap) {
    start();
    game_->showNotice(100, "5");
    seconds(1.0f);
    game_->showNotice(101, "3");
    seconds(0.5f);
    // Posted at 1.5 s, while the first post from 0 s still shows. The new one runs until 3.5 s,
    // and notice 101, posted at 1 s, until 3 s.
    game_->showNotice(100, "7");
    // The list is in screen order from the top, so the reposted id comes last although it was
    // first.
    EXPECT_EQ(game_->getNoticeIds(), (std::vector<int>{101, 100}));
    EXPECT_EQ(notice(101)->getPositionY(), kCy + 75);
    EXPECT_EQ(notice(100)->getPositionY(), kCy + 37);
    EXPECT_NE(notice(100)->getChildByName<eng::Label>("name")->getString().find("+7"),
              std::string::npos);

    // Now at 2.1 s. If the first post's expiry were still pending, it would take the new notice
    // away here.
    seconds(0.6f);  // past the first post's 2 s
    EXPECT_NE(notice(100), nullptr);
    // Now at 3.1 s: 101 has gone, and 100 closes up to the top place with 0.4 s left.
    seconds(1.0f);  // past 101's 2 s
    EXPECT_EQ(game_->getNoticeIds(), (std::vector<int>{100}));
    EXPECT_EQ(notice(100)->getPositionY(), kCy + 75);
    // Now at 3.6 s, past the end of the second post.
    seconds(0.5f);
    EXPECT_EQ(notice(100), nullptr);
    EXPECT_TRUE(game_->getNoticeIds().empty());
}

TEST_F(HudTest, TheAutoTapNoticeCountsItsTimeDown) {
    start();
    data_->setAutoTapTime(10);
    game_->showNotice(20, "");
    // This notice has a time label where the others have a name, so the test looks for a different
    // child.
    auto* left = notice(20)->getChildByName<eng::Label>("skillTime");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getString(), "10.0s");
    EXPECT_EQ(notice(20)->getChildByName("name"), nullptr);
    EXPECT_EQ(left->getPositionX(), 280);
    seconds(1.0f);
    EXPECT_EQ(left->getString(), "9.0s");
    // 10.5 s in all, half a second more than the 10 s set. The label is still read through the old
    // pointer, so the notice has to stay up past the end of its count.
    seconds(9.5f);
    EXPECT_EQ(left->getString(), "0.0s");  // never below zero
}

TEST_F(HudTest, TheCoinAmountTurnsGoldAndTheBarCountsDownWhileCoinsAreDoubled) {
    start();
    UI* ui = game_->getUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getName(), "ui");
    auto* coins = ui->getChildByTag<eng::BitmapLabel>(UI::kCoinAmount);
    // Colour and bar are brought up to date as frames run, so each change of state below is
    // followed by a frame before it is checked.
    frames(1);
    EXPECT_EQ(coins->getColor(), eng::Color3B::white());
    EXPECT_EQ(ui->getChildByTag(UI::kCoin2xBar), nullptr);

    data_->startCoin2xTime();
    frames(1);
    EXPECT_EQ(coins->getColor(), UI::kGold);
    eng::Node* bar = ui->getChildByTag(UI::kCoin2xBar);
    ASSERT_NE(bar, nullptr);
    auto* time = bar->getChildByTag<eng::Label>(UI::kCoin2xTime);
    EXPECT_EQ(time->getString(), "2:00:00");

    // 7200 s less 65 s is 7135 s, which is 1 h 58 min 55 s. The time comes from the test clock, so
    // no real waiting is needed.
    clock_->advance(65);
    frames(1);
    EXPECT_EQ(time->getString(), "1:58:55");

    // The full length again on top of the 65 s, so the doubling has surely ended. The bar is
    // removed with its label, and bar and time must not be used after the next frame.
    clock_->advance(DataManager::kCoin2xSeconds);
    frames(1);
    EXPECT_EQ(ui->getChildByTag(UI::kCoin2xBar), nullptr);
    EXPECT_EQ(coins->getColor(), eng::Color3B::white());
}

TEST_F(HudTest, TheMercenaryButtonWhileTheHeroTabIsOpenSwapsTheTabsAndTheirLooks) {
    start();
    // The tabs are added after start(), because they become children of the scene it builds.
    eng::Node* heroTab = addTab(tags::kHeroTab);
    eng::Node* mercenaryTab = addTab(tags::kMercenaryTab);
    UI* ui = game_->getUI();

    touch({kCx - 210, kCy - 418});
    EXPECT_TRUE(heroTab->isVisible());
    EXPECT_TRUE(ui->isFooterSelected(UI::kHeroButton));

    // One press has to do both halves: hide the open tab with its button's selected look, and show
    // the other. The two footer buttons are 140 apart.
    touch({kCx - 70, kCy - 418});
    EXPECT_FALSE(heroTab->isVisible());
    EXPECT_FALSE(ui->isFooterSelected(UI::kHeroButton));
    EXPECT_TRUE(mercenaryTab->isVisible());
    EXPECT_TRUE(ui->isFooterSelected(UI::kMercenaryButton));

    touch({kCx - 70, kCy - 418});  // pressed again: closed, normal look
    EXPECT_FALSE(mercenaryTab->isVisible());
    EXPECT_FALSE(ui->isFooterSelected(UI::kMercenaryButton));
}

TEST_F(HudTest, DuringTheTutorialTheHeroButtonWorksInStateSevenOnly) {
    start(false);
    eng::Node* heroTab = addTab(tags::kHeroTab);
    // Shown by hand so that the touch has a button to land on. Without it, a tab that stays hidden
    // would prove nothing about the tutorial state.
    game_->getUI()->showFooter();
    touch({kCx - 210, kCy - 418});
    EXPECT_FALSE(heroTab->isVisible());

    // Reaches state 7 step by step. The accepted press then moves the tutorial on to 8 by itself.
    while (data_->getTutorialState() < 7)
        data_->incTutorialState();
    touch({kCx - 210, kCy - 418});
    EXPECT_TRUE(heroTab->isVisible());
    EXPECT_EQ(data_->getTutorialState(), 8);
}

TEST_F(HudTest, TheCasinoButtonShowsTheTicketCountOnlyWhenThereAreTickets) {
    // Before start(), so the frames are there when the button is first built.
    dummyFrames({"main_casino_0.png", "main_casino_1.png"});
    start();
    eng::SpriteMenuItem* button = item(game_->getChildByTag(tags::kCasinoButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), (eng::Vec2{768 - 185, kTop - 35}));
    EXPECT_TRUE(shows(button->getNormalImage(), "main_casino_0.png"));
    EXPECT_EQ(countText(button, "0"), 0);
    // Together with the check for "0" this shows that no count label is made at all, not even an
    // empty one.
    EXPECT_EQ(button->getChildrenCount(), 1u);  // the picture alone

    data_->setCasinoTicket(5);
    game_->showCasinoBtn();
    // showCasinoBtn() puts a new button under the tag, so the earlier pointer is replaced before
    // it is used again.
    button = item(game_->getChildByTag(tags::kCasinoButton));
    EXPECT_TRUE(shows(button->getNormalImage(), "main_casino_1.png"));
    EXPECT_EQ(countText(button, "5"), 1);
}

TEST_F(HudTest, ARareArmorWaitingBehindAWindowIsShownAtTheNextRequest) {
    start();
    Modal* other = Modal::create();
    other->createWindow({550, 500}, true);
    // Added under the tag that the game uses for its own window, which makes it the window in the
    // way.
    game_->addChild(other, tags::kModal, tags::kModal);
    data_->newRareMercenaryArmor(3);
    const int waiting = data_->getPrestigeArmor();
    // For mercenary 3 the waiting number is 3 * 5 + 4 = 19. It goes back to 0 once the armor has
    // been shown.
    ASSERT_EQ(waiting, 3 * 5 + 4);

    // The request is put off but not dropped: the number has to stay, or the armor would never be
    // shown.
    game_->showPrestigeArmor();
    EXPECT_EQ(window(), other);
    EXPECT_EQ(data_->getPrestigeArmor(), waiting);

    other->close();
    // The other window holds the tag until its closing animation is over, and as long as it does
    // the armor has to wait.
    seconds(0.4f);
    ASSERT_EQ(window(), nullptr);
    game_->getUI()->animationCoin();  // the next coin credit asks again
    auto* shown = dynamic_cast<Modal*>(window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(data_->getPrestigeArmor(), 0);
    TranslateManager* texts = TranslateManager::getInstance();
    eng::Node* content = shown->getChildLayer();
    EXPECT_EQ(countText(content, texts->getString("get_rare_mercenary_armor_title")), 1);
    // The condition text is picked by mercenary number, so the key ends in 3 like the armor made
    // above.
    EXPECT_EQ(countText(content, texts->getString("requirement") +
                                     texts->getString("rare_armor_conditions_3")),
              1);
    EXPECT_EQ(content->getChildByName(Modal::kFrameName)->getContentSize(), (eng::Size{550, 550}));

    game_->showPrestigeArmor();  // nothing waits any more
    EXPECT_EQ(window(), shown);
}

TEST_F(HudTest, TheWarningButtonOpensItsWindowAndGoes) {
    start();
    game_->showDeviceTimeWarning();
    ASSERT_NE(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
    EXPECT_GT(game_->getChildByTag(tags::kPigOrWarningButton)->getLocalZOrder(),
              game_->getUI()->getLocalZOrder())
        << "drawn over the header strip it sits in";
    // One touch both removes the button and opens the window, so the warning cannot be opened
    // twice from it.
    touch({50, kTop - 100});
    EXPECT_EQ(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
    auto* shown = dynamic_cast<Modal*>(window());
    ASSERT_NE(shown, nullptr);
    eng::Node* content = shown->getChildLayer();
    EXPECT_EQ(countText(content, "ERROR"), 1);
    EXPECT_EQ(countText(content, TranslateManager::getInstance()->getString("device_time_warning")),
              1);
    EXPECT_EQ(content->getChildByName(Modal::kFrameName)->getContentSize(), (eng::Size{550, 360}));
}

TEST_F(HudTest, TheTrophyFollowsTheAchievementsAndIsRebuiltOnlyWhenItChanges) {
    dummyFrames({"main_trophy_0.png", "main_trophy_1.png"});
    start();
    // Kept to tell a rebuilt button from one left alone: the same node under the tag after the
    // event means no rebuild.
    eng::Node* before = game_->getChildByTag(tags::kAchievementButton);
    ASSERT_NE(item(before), nullptr);
    EXPECT_TRUE(shows(item(before)->getNormalImage(), "main_trophy_0.png"));

    auto& events = eng::Director::instance().getEventDispatcher();
    events.dispatchCustomEvent(event::kReloadAchivement);
    EXPECT_EQ(game_->getChildByTag(tags::kAchievementButton), before);

    data_->setTotalTapNum(BigInt("1000000000000"));  // every tap goal reached
    events.dispatchCustomEvent(event::kReloadAchivement);
    // Looked up again because the button has been rebuilt. From here on before must not be used.
    eng::Node* after = game_->getChildByTag(tags::kAchievementButton);
    EXPECT_TRUE(shows(item(after)->getNormalImage(), "main_trophy_1.png"));
}

TEST_F(HudTest, ACoinCreditBouncesTheIconOnceAndThenFlagsTheLevelUpButtons) {
    start();
    int told = 0;
    // The listener captures told by reference and has to be removed before the test returns.
    // Checks up to that point should not be fatal, since an early return would leave it behind.
    auto* listener = eng::Director::instance().getEventDispatcher().addCustomListener(
        event::kReloadAchivement, [&](eng::CustomEvent&) { ++told; });
    data_->getReloadPlayerLvupBtn();  // clear any earlier mark
    UI* ui = game_->getUI();
    ui->animationCoin();
    ui->animationCoin();  // still bouncing: ignored
    // Two credits in a row give one event, as the second finds the icon still moving.
    EXPECT_EQ(told, 1);
    frames(3);
    EXPECT_GT(ui->getChildByTag(UI::kCoinIcon)->getScale(), 0.75f);
    // Reading the mark also clears it. Here it is not set yet, so the read does no harm to the
    // check after the bounce.
    EXPECT_FALSE(data_->getReloadPlayerLvupBtn());
    // Seven frames in all. The icon is back at exactly its resting scale of 0.75, and the level-up
    // mark is set at the end of the bounce, not at its start.
    frames(4);
    EXPECT_EQ(ui->getChildByTag(UI::kCoinIcon)->getScale(), 0.75f);
    EXPECT_TRUE(data_->getReloadPlayerLvupBtn());
    eng::Director::instance().getEventDispatcher().removeListener(listener);
}

TEST_F(HudTest, TheDiamondPanelSlidesInForASecond) {
    start();
    UI* ui = game_->getUI();
    eng::Node* panel = ui->getChildByTag(UI::kDiamondPanel);
    ASSERT_NE(panel->getChildByTag(UI::kDiamondIcon), nullptr);
    // Parked, the panel sits left of the screen by its own width, so nothing of it can be seen.
    const float parked = -panel->getContentSize().width;
    EXPECT_EQ(panel->getPosition(), (eng::Vec2{parked, kTop - 100}));

    data_->setDiamond(1234);
    game_->animationDiamond();
    frames(4);
    EXPECT_EQ(panel->getPositionX(), 0);
    // The amount is read a frame after the panel has arrived, when its label has the new number.
    frames(1);
    EXPECT_EQ(panel->getChildByTag<eng::BitmapLabel>(UI::kDiamondAmount)->getString(),
              Utils::formatNumberK(1234));
    // Past the second that the panel stays, so it has slid back to where it started.
    seconds(1.1f);
    EXPECT_EQ(panel->getPositionX(), parked);
}

TEST_F(HudTest, AReturnFromAPrestigeTellsHelpSevenOnceAndThePrestigeStoryAfterwards) {
    installFeatureScreens();
    // The story node gives away just its page count, so the counts of the two files serve to tell
    // which one is playing. That works as long as they differ, which is asserted first.
    const size_t helpPages = StoryFile::load(story::helpFile(help::kPrestigeReturn)).pages.size();
    const size_t prestigePages = StoryFile::load(story::prestigeFile()).pages.size();
    ASSERT_GT(helpPages, 0u);
    ASSERT_GT(prestigePages, 0u);
    ASSERT_NE(helpPages, prestigePages) << "the page counts tell the two files apart";

    // Set before start(), because the scene looks at it while it comes up and sets it back to 0.
    data_->setPrestigeMovie(1);
    start();
    EXPECT_EQ(data_->getPrestigeMovie(), 0);
    // The two flags run opposite ways: after the page has been told, isShowHelp is false and
    // isShowStoryFile is true.
    EXPECT_FALSE(data_->isShowHelp(help::kPrestigeReturn));
    EXPECT_TRUE(data_->isShowStoryFile(story::helpFile(help::kPrestigeReturn)));
    auto* story = game_->getChildByTag<Scenario>(tags::kStory);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getPageCount(), helpPages);

    // Plays a second return with help 7 already told, so this time the prestige story has to come
    // up.
    data_->setPrestigeMovie(1);
    eng::Director::instance().replaceScene(Game::scene());
    // The director needs a frame to switch scenes. After that game_ still points to the old one
    // and has to be fetched anew.
    frames(1);
    game_ = Game::running();
    ASSERT_NE(game_, nullptr);
    story = game_->getChildByTag<Scenario>(tags::kStory);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getPageCount(), prestigePages);
    EXPECT_EQ(data_->getPrestigeMovie(), 0);
}

TEST_F(HudTest, TheFirstRelicTabPlaysHelpEightAndPointsAtTheTabWhenItEnds) {
    installFeatureScreens();
    start();
    eng::Node* relicTab = addTab(tags::kRelicTab);
    game_->toggleRelic();
    EXPECT_TRUE(relicTab->isVisible());
    EXPECT_FALSE(data_->isShowHelp(help::kRelic));
    EXPECT_TRUE(data_->isShowStoryFile(story::helpFile(help::kRelic)));
    auto* story = game_->getChildByTag<Scenario>(tags::kStory);
    ASSERT_NE(story, nullptr);
    EXPECT_GT(story->getPageCount(), 0u);  // the shipped help file

    // Steps through to the end whatever the number of pages, so a longer help file does not break
    // the test.
    while (!story->isEnding())
        story->story();
    // The arrow is put up when the story ends, which takes one more frame.
    frames(1);
    eng::Node* arrow = game_->getChildByTag(tags::kTutorialArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getPosition(), (eng::Vec2{kCx + 180, kCy - 60}));
    // The arrow stays for about 5 s and then removes itself.
    seconds(5.1f);
    EXPECT_EQ(game_->getChildByTag(tags::kTutorialArrow), nullptr);
    EXPECT_EQ(game_->getChildByTag(tags::kStory), nullptr);

    // The tab is still open, so the first call closes it and the second is the new showing.
    game_->toggleRelic();
    game_->toggleRelic();  // the second showing plays nothing
    EXPECT_EQ(game_->getChildByTag(tags::kStory), nullptr);
}

TEST_F(HudTest, TheBackKeyClosesAWindowAsThePlayerWould) {
    start();
    Modal* modal = Modal::create();
    modal->createWindow({550, 500}, true);
    int closed = 0;
    modal->setCloseCallback([&] { ++closed; });
    game_->addChild(modal, tags::kModal, tags::kModal);
    auto& events = eng::Director::instance().getEventDispatcher();
    events.dispatchKey(eng::KeyCode::Back, true);
    // Sent before any frame has run, so the window is still in the scene. Its close callback must
    // not run a second time.
    events.dispatchKey(eng::KeyCode::Back, true);  // already closing
    EXPECT_EQ(closed, 1);
    seconds(0.4f);
    EXPECT_EQ(window(), nullptr);
}

// What the edition bridge is asked for and told.
class RecordingHooks : public EditionHooks {
public:
    // Lets the edition's tap buttons appear.
    bool getTapButtonFlg() override { return true; }
    void KivManagerCallJni(const std::string& request, bool isVideo) override {
        // The suffix makes a request sent with the video flag differ from the plain name, so the
        // comparison in the test checks the flag too.
        requests.push_back(request + (isVideo ? "+video" : ""));
    }
    void setShopTabBadge(eng::Node* node) override { badge = node; }
    std::vector<std::string> requests;
    eng::Node* badge = nullptr;
};

TEST_F(HudTest, TheEditionsTapButtonsShowOnceAndSendTheirRequests) {
    auto hooks = std::make_shared<RecordingHooks>();
    // Installed before start(), because the shop button hands over its badge while the HUD is
    // built. The test keeps its own shared pointer to read the records afterwards.
    setEditionHooks(hooks);
    start();
    game_->showRank();
    eng::Node* menu = game_->getChildByTag(tags::kEditionTapMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), tags::kEditionTapMenuZ);
    game_->showRank();  // already there: left as it is
    EXPECT_EQ(game_->getChildByTag(tags::kEditionTapMenu), menu);

    touch({70, kCy - 166});
    touch({70, kCy - 91});
    // Both requests in the order of the touches, and neither with the video flag.
    EXPECT_EQ(hooks->requests, (std::vector<std::string>{"TapTap", "TapTap2"}));
    // The shop button handed its badge over, placed at its corner.
    ASSERT_NE(hooks->badge, nullptr);
    // The badge is a child of the shop item, so its position counts from that item's own corner:
    // 33 in from the right and 25 down from the top.
    eng::Node* shopItem = hooks->badge->getParent();
    EXPECT_EQ(hooks->badge->getPosition(), (eng::Vec2{shopItem->getContentSize().width - 33,
                                                      shopItem->getContentSize().height - 25}));
}

TEST_F(HudTest, TheTopButtonsOpenTheScreensTheirLayersInstall) {
    // Comes first so that the hooks set below replace the installed ones for these screens, while
    // the story player stays in place for the help page.
    installFeatureScreens();
    int settings = 0, achievements = 0, casinos = 0;
    // The return type is spelled out because the lambda would otherwise return a Modal pointer,
    // not the Node pointer of the hook.
    screenHooks().settingWindow = [&]() -> eng::Node* {
        ++settings;
        return Modal::create();
    };
    screenHooks().achievementWindow = [&]() -> eng::Node* {
        ++achievements;
        return Modal::create();
    };
    screenHooks().casinoScene = [&]() -> eng::Scene* {
        ++casinos;
        return eng::Scene::create();
    };
    // A bare node is enough, since the test looks at where the game puts the buttons and not at
    // what they show.
    screenHooks().armorSkillButton = [](int) -> eng::Node* { return eng::Node::create(); };
    start();

    touch({768 - 40, kTop - 35});
    EXPECT_EQ(settings, 1);
    ASSERT_NE(window(), nullptr);
    touch({768 - 40, kTop - 35});  // the window takes the touch: nothing more opens
    EXPECT_EQ(settings, 1);
    game_->closeWindow();
    // The closing window still takes touches until it is gone, so the next press waits for it.
    seconds(0.4f);

    // The first press plays help 2 and opens the window when it ends.
    touch({768 - 110, kTop - 35});
    auto* story = game_->getChildByTag<Scenario>(tags::kStory);
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(data_->isShowHelp(help::kAchievement));
    // The window has not been opened yet: it waits for the story to end.
    EXPECT_EQ(achievements, 0);
    while (!story->isEnding())
        story->story();
    frames(1);
    EXPECT_EQ(achievements, 1);
    game_->closeWindow();
    seconds(1.0f);
    touch({768 - 110, kTop - 35});  // later presses open it at once
    EXPECT_EQ(achievements, 2);
    game_->closeWindow();
    seconds(0.4f);

    game_->showArmorSkill();
    for (int i = 1; i <= 5; ++i) {
        eng::Node* button = game_->getChildByTag(tags::kArmorSkillBase + i);
        ASSERT_NE(button, nullptr) << i;
        // Five buttons 30 apart: x runs from 536 for the first to 656 for the fifth.
        EXPECT_EQ(button->getPosition(), (eng::Vec2{768 - 262 + 30.0f * i, kTop - 160}));
    }

    // Pressed last, because this hook returns a whole scene and not a window on top of game_.
    touch({768 - 185, kTop - 35});
    EXPECT_EQ(casinos, 1);
}

TEST_F(HudTest, TheGrowthScreensArriveThroughTheirHooksAndTheirOperationsFindThemByTag) {
    std::vector<std::pair<std::string, eng::Node*>> calls;
    // Makes a factory that records its name. The name is copied into the inner lambda because the
    // parameter is gone by the time the game calls it. The null entry tells a creation from an
    // operation.
    auto tab = [&](const char* name) {
        return [&calls, name]() -> eng::Node* {
            calls.emplace_back(name, nullptr);
            return eng::Node::create();
        };
    };
    // Records the node an operation was given, so the test can check that the game found the right
    // tab.
    auto operation = [&](const char* name) {
        return [&calls, name](eng::Node* node) { calls.emplace_back(name, node); };
    };
    ScreenHooks& hooks = screenHooks();
    hooks.heroTab = tab("hero");
    hooks.mercenaryTab = tab("mercenary");
    hooks.relicTab = tab("relic");
    hooks.shop = tab("shop");
    hooks.reloadHeroTabHero = operation("reloadHero");
    hooks.refreshShopDetail = operation("refreshShop");
    hooks.redrawMercenaryDps = operation("redrawDps");
    hooks.skillButton = [](int) -> eng::Node* { return eng::Node::create(); };
    hooks.skillResetButton = []() -> eng::Node* { return eng::Node::create(); };
    start();

    const int tabTags[] = {tags::kHeroTab, tags::kMercenaryTab, tags::kRelicTab, tags::kShop};
    // The game gives each new tab its tag and the same number as z-order, and hides it until its
    // button is pressed.
    for (int tag : tabTags) {
        eng::Node* node = game_->getChildByTag(tag);
        ASSERT_NE(node, nullptr) << tag;
        EXPECT_FALSE(node->isVisible()) << tag;
        EXPECT_EQ(node->getLocalZOrder(), tag);
    }
    EXPECT_EQ(calls.size(), 4u);
    // The count stays at 4 because a tab already found under its tag is not asked for again.
    game_->createTabs();  // a second call keeps the tabs it has
    EXPECT_EQ(calls.size(), 4u);

    game_->togglePlayerUpgrade();
    EXPECT_TRUE(game_->isVisiblePlayerUpgrade());
    game_->toggleShop();
    EXPECT_TRUE(game_->isVisibleShop());
    // Opening the shop has left the hero tab open, so this call closes it. Had the shop closed it,
    // the same call would have opened it again.
    game_->togglePlayerUpgrade();
    EXPECT_FALSE(game_->isVisiblePlayerUpgrade());

    // Drops the four creations, so the indices below belong to the operations alone.
    calls.clear();
    game_->reloadPlayerUpgradeHero();
    game_->refreshShopDetail();
    game_->redrawMercenaryDps();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0],
              std::make_pair(std::string("reloadHero"), game_->getChildByTag(tags::kHeroTab)));
    EXPECT_EQ(calls[1],
              std::make_pair(std::string("refreshShop"), game_->getChildByTag(tags::kShop)));
    EXPECT_EQ(calls[2],
              std::make_pair(std::string("redrawDps"), game_->getChildByTag(tags::kMercenaryTab)));

    for (int i = 1; i <= 5; ++i) {
        eng::Node* button = game_->getChildByTag(tags::kSkillButtonBase + i);
        ASSERT_NE(button, nullptr) << i;
        // Skill buttons are 95 apart, at x 146, 241, 336, 431 and 526.
        EXPECT_EQ(button->getPosition(), (eng::Vec2{kCx - 238 + 95.0f * (i - 1), kCy - 270}));
    }
    eng::Node* reset = game_->getChildByTag(tags::kSkillReset);
    ASSERT_NE(reset, nullptr);
    // At x 621, which is one more step of 95 after the fifth skill button, in the same row.
    EXPECT_EQ(reset->getPosition(), (eng::Vec2{kCx + 237, kCy - 270}));

    // A tab that went is skipped by its operation.
    game_->removeChildByTag(tags::kShop);
    calls.clear();
    game_->refreshShopDetail();
    // The hook is not called at all, so an operation never gets a null node in place of the
    // missing tab.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
