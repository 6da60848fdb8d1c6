// Pictures of the HUD drawn with the generated art through the offscreen renderer, written
// to <build>/screenshots/ to look at: the battle screen with header and footer, a stack of
// notices, the rare armor window and a story page. Every sheet frame the HUD, the window
// kit and the story player name must be in the loaded sheets.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameSceneFixture.h"
#include "battle/Loading.h"
#include "battle/ScreenHooks.h"
#include "battle/UI.h"
#include "engine/render/MenuItem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "features/FeatureScreens.h"
#include "features/Scenario.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"
#include "tests/common/Screenshots.h"

namespace {

// Draws with the game's own sheets, so the shared state it fills (director, frame and texture
// caches, screen hooks) has to be emptied after each test. A test prepares data_ first, calls
// start() to build the scene, lets time pass with seconds() and then shoots. A picture shows the
// scene at that moment, so the waits decide what is in it.
class HudScreenshotTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        pictures_.emplace();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // the clean-up has to cope with a half-finished set-up.
        ASSERT_TRUE(pictures_->ok());
        const std::string locale = TranslateManager::getInstance()->getLocale();
        for (const char* stem : Loading::LOAD_IMAGE)
            Loading::loadSheet(stem, locale);
        installFeatureScreens();
    }
    void TearDown() override {
        screenHooks() = {};
        // The order goes from users to what they use: the director first, then the frames, then
        // the textures those frames point into, and the renderer behind pictures_ last.
        eng::Director::instance().reset();
        eng::spriteFrames().removeAll();
        eng::textures().removeAll();
        pictures_.reset();
        GameSceneTest::TearDown();
    }

    void shoot(const std::string& name) { pictures_->shoot(name); }

    // Optional so that it can be made after the base set-up and dropped before the base tear-down,
    // instead of living as long as the fixture.
    std::optional<testkit::Screenshots> pictures_;
};

TEST_F(HudScreenshotTest, TheFramesOfTheHudWindowsAndStoriesAreInTheSheets) {
    // The sheet Scenario names for itself is added by hand, so its frames can be looked up
    // together with those loaded in SetUp.
    eng::spriteFrames().addSpriteFrames(Scenario::kSheet, Scenario::kSheetTexture);
    for (const char* name :
         {"main_coin.png",          "main_get_bg.png",          "tab_main_button_d.png",
          "tab_main_button_s0.png", "main_ad_2x_bar.png",       "footer_bg_0.png",
          "footer_bg_1.png",        "footer_p_0.png",           "footer_p_1.png",
          "footer_h_0.png",         "footer_h_1.png",           "footer_a_0.png",
          "footer_a_1.png",         "footer_c_0.png",           "footer_c_1.png",
          "main_setting.png",       "main_trophy_0.png",        "main_trophy_1.png",
          "main_casino_0.png",      "main_casino_1.png",        "main_status.png",
          "main_event_bg.png",      "main_event_c.png",         "main_event_d.png",
          "main_event_i.png",       "main_event_s_1.png",       "main_event_s_5.png",
          "heroes_get_bg.png",      "heroes_get_txt.png",       "heroes_00_4.png",
          "heroes_12_4.png",        "main_pig_0.png",           "main_pig_x_0.png",
          "main_pig_x_1.png",       "window_waku.png",          "window_x.png",
          "window_button_00.png",   "story_header_balloon.png", "story_name.png",
          "story_tap.png"}) {
        // Not fatal, and the name is printed, so one run lists all the missing frames.
        EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
    }
    for (const char* file : {"main_bg/bg_header.png", "window/window_bg2.png",
                             "op/tutorial_img_01.png", "KivRes/KivNew.png", "KivRes/KivTap.png",
                             "KivRes/KivTap2.png", "plist/particle_texture.plist"}) {
        EXPECT_TRUE(eng::files().exists(file)) << file;
    }
}

TEST_F(HudScreenshotTest, BattleScreenNoticesRareArmorAndAStoryPage) {
    // Set before start(), so the header has these amounts when the first picture is taken.
    data_->addCoin(BigInt("123456789"));
    data_->setDiamond(320);
    data_->setCasinoTicket(3);
    data_->startCoin2xTime();
    start();
    waitForFight();
    shoot("hud_battle.png");

    // Four different ids give a stack of four. Notices 100 and 101 last 2 s, so the picture 0.3 s
    // later still has them.
    game_->showNotice(100, Utils::formatNumberK(BigInt("4500000")));
    game_->showNotice(11, "");
    game_->showNotice(101, "5");
    // Has to come before notice 20, which counts this time down.
    data_->setAutoTapTime(95);
    game_->showNotice(20, "");
    game_->getUI()->animationDiamond();
    // Long enough for the diamond panel to slide in, and well inside the second or so that it
    // stays.
    seconds(0.3f);
    shoot("hud_notices.png");

    data_->newRareMercenaryArmor(3);
    game_->showPrestigeArmor();
    seconds(0.6f);
    shoot("hud_rare_armor.png");
    game_->closeWindow();
    // A closed window stays in the scene until its closing animation ends, so the story waits for
    // that.
    seconds(0.4f);

    game_->playStory(story::helpFile(help::kAchievement));
    auto* story = game_->getChildByTag<Scenario>(tags::kStory);
    ASSERT_NE(story, nullptr);
    seconds(0.3f);
    shoot("story_zh-tw.png");
    // Moves the story on by one step, so the second picture differs from the first.
    story->story();
    seconds(0.1f);
    shoot("story_zh-tw_2.png");
}

}  // namespace

namespace {

TEST_F(HudScreenshotTest, RewardWindows) {
    for (const char* name :
         {"main_ad_2x_cat.png", "main_ad_2x_0.png", "ad_window_balloon.png", "ad_window_4h2x.png",
          "ad_window_goddess.png", "heroes_bg_0.png", "main_diamond.png", "item_window_ad.png",
          "main_pig_1.png", "main_login_0.png", "main_login_1.png", "window_cost_bg.png",
          "login_day_0.png", "login_day_1.png", "login_day_2.png", "avatar_bonus_bg.png",
          "login_r_day.png", "login_r_diamond.png"}) {
        EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
    }
    EXPECT_TRUE(eng::files().exists("op/loading.png"));

    // Four days of the streak received, the fifth open.
    clock_->advance(-4 * 24 * 3600);
    // Each round receives one day and moves the clock on by one. Four days back and four forward
    // end at the starting time, with the fifth day's bonus still to be received.
    for (int i = 0; i < 4; ++i) {
        data_->getLoginBonusDay();
        data_->receiveLoginBonus();
        clock_->advance(24 * 3600);
    }
    data_->setDiamond(1234);
    data_->setSleepCoin(5000);
    start();
    waitForFight();
    game_->show2xBtn();
    game_->showSleepCoin();
    game_->removeChildByTag(tags::kStory);
    game_->showLoginBonusBtn();
    seconds(1.2f);
    shoot("rewards_buttons.png");

    // Opens one window, lets it settle, shoots it and removes it at once without a closing
    // animation, so the next call starts from a clear scene.
    auto window = [this](const char* file, const std::function<void()>& open) {
        open();
        seconds(0.5f);
        shoot(file);
        // The pig window hangs under the running scene and not under game_, so it needs a lookup
        // of its own.
        if (eng::Node* pig =
                eng::Director::instance().getRunningScene()->getChildByTag(tags::kPigWindow))
            pig->removeFromParent();
        if (eng::Node* open_ = game_->getWindow()) open_->removeFromParent();
    };
    window("rewards_2x.png", [this] { game_->show2xWindow(); });
    // A fixed seed right before opening makes the window's random choice the same in each run.
    eng::random().seed(1);
    window("rewards_goddess_1.png", [this] { game_->showGoddessWindow(); });
    eng::random().seed(2);
    window("rewards_goddess_2.png", [this] { game_->showGoddessWindow(); });
    window("rewards_pig.png", [this] { game_->KivShowADForPigCoinWindows(); });
    window("rewards_login_waiting.png", [this] { game_->showLoginBonusWindow(); });
    // The number given to showLoginBonusReceiveBtn selects the variant: 1 for a confirmed time, 0
    // for no network, 2 for a wrong device time.
    window("rewards_login_confirmed.png", [this] {
        game_->showLoginBonusWindow();
        game_->showLoginBonusReceiveBtn(1);
    });
    window("rewards_login_no_network.png", [this] {
        game_->showLoginBonusWindow();
        game_->showLoginBonusReceiveBtn(0);
    });
    window("rewards_login_device_time.png", [this] {
        game_->showLoginBonusWindow();
        game_->showLoginBonusReceiveBtn(2);
    });
    // The receive button after an unconfirmed time opens only the warning.
    window("rewards_login_warning.png", [this] {
        game_->showLoginBonusWindow();
        game_->showLoginBonusReceiveBtn(0);
        eng::Node* menu =
            dynamic_cast<Modal*>(game_->getWindow())->getChildLayer()->getChildByName("okmenu");
        // A fatal assert in a lambda leaves just the lambda: the picture is still taken and the
        // test goes on.
        ASSERT_NE(menu, nullptr);
        menu->getChildByName<eng::MenuItem>("okitem")->activate();
    });
    // Receives the fifth day too, so the next window shows a bonus already taken.
    data_->getLoginBonusDay();
    data_->receiveLoginBonus();
    window("rewards_login_received.png", [this] {
        game_->showLoginBonusWindow();
        game_->showLoginBonusReceiveBtn(1);
    });
    // Starts from the same random state as rewards_goddess_1.png. The goddess window is removed
    // before the event is sent, so the window that is up 1.5 s later is a new one.
    eng::random().seed(1);
    game_->showGoddessWindow();
    game_->getWindow()->removeFromParent();
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent("KivADOKBox");
    seconds(1.5f);
    shoot("rewards_present.png");

    // The present's window has to go before the second round, which repeats the steps with the
    // seed of rewards_goddess_2.png.
    game_->getWindow()->removeFromParent();
    eng::random().seed(2);
    game_->showGoddessWindow();
    game_->getWindow()->removeFromParent();
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent("KivADOKBox");
    seconds(1.5f);
    shoot("rewards_present_diamonds.png");
}

}  // namespace
