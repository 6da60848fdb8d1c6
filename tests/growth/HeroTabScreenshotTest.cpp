// Pictures of the hero tab drawn with the generated art through the offscreen renderer,
// written to <build>/screenshots/ to look at: the tab, the step chooser, the avatar
// screen, a lottery result and the story book. Every sheet frame they name must be in the
// loaded sheets.

#include <gtest/gtest.h>

#include <filesystem>

#include "GrowthSceneFixture.h"
#include "engine/render/TextureCache.h"
#include "growth/PlayerUpgrade.h"
#include "model/HelpPages.h"
#include "model/SkillKinds.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"
#include "tests/common/ScreenshotFixture.h"

namespace {

// Adds the picture output to the growth scene fixture, whose suite set-up loads the sheets of the
// loading screen. The frame check below relies on those sheets and never starts a battle.
class HeroTabScreenshotTest : public testkit::WithScreenshots<GrowthSceneTest> {
protected:
    // Looked up by tag on each call instead of being kept. The tab must be open: the tests use the
    // result without checking it for null.
    PlayerUpgrade* tab() const { return game_->getChildByTag<PlayerUpgrade>(tags::kHeroTab); }
};

TEST_F(HeroTabScreenshotTest, TheFramesOfTheTabAndTheAvatarScreenAreInTheSheets) {
    // Frames are asked for by their exact names, so a picture that is renamed or dropped from the
    // art shows up here by name, not just as a wrong spot in a screenshot.
    for (const char* name : {"tab_header_bg.png",
                             "tab_chara_bg.png",
                             "tab_chara_bg_1.png",
                             "tab_main_button.png",
                             "tab_main_button_number.png",
                             "tab_main_button_c.png",
                             "tab_player_skill_title.png",
                             "tab_player_skill_title_1.png",
                             "tab_player_skill_1.png",
                             "tab_player_skill_6.png",
                             "tab_header_button.png",
                             "tab_unit_bg.png",
                             "tab_unit_0.png",
                             "tab_unit_1.png",
                             "tab_player_icon.png",
                             "tab_player_bonus.png",
                             "new.png",
                             "avatar_profile_bg.png",
                             "avatar_gacha_cost.png",
                             "cost_bg.png",
                             "avatar_gacha_icon.png",
                             "window_cost_bg.png",
                             "avatar_list_tab.png",
                             "avatar_list_tab_bg.png",
                             "avatar_bonus_bg.png",
                             "avatar_bonus.png",
                             "avatar_list_waku.png",
                             "avatar_list_label.png",
                             "avatar_star.png",
                             "avatar_list_e.png",
                             "avatar_form_26.png",
                             "avatar_weapon_35.png",
                             "avatar_aura_23.png",
                             "p_form_a_e.png",
                             "avatar_player_f_00_a_0.png",
                             "avatar_player_f_26_a_1.png",
                             "avatar_player_w_35_a_0.png",
                             "avatar_player_k_0.png",
                             "avatar_player_k_1.png",
                             "avatar_player_a_11_1.png",
                             "avatar_player_a_e.png",
                             "gacha_icon.png",
                             "window_x.png",
                             "window_button_00.png",
                             "gacha_complete.png",
                             "p_form_26_s_0.png",
                             "p_weapon_35_s_0.png",
                             "tab_main_button_d.png"}) {
        // An EXPECT, so that one run reports every absent frame; the name is added because the
        // failed condition alone would not tell which one it was.
        EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
    }
}

// One walk through the screens in a fixed order, since each step starts from the state the one
// before left. The screens are driven by direct calls, not touches, and frames run before each
// picture so that it shows the result of the call.
TEST_F(HeroTabScreenshotTest, TheTabTheAvatarScreenALotteryResultAndTheStoryBook) {
    // The save is filled before start(), so that the battle scene and the tab are built from it,
    // with levels, coins, skills and avatars to show.
    data_->setPlayerLv(120);
    // Coins are a big integer, so the amount is given as a string and converted.
    data_->addCoin(Utils::toBigInt("3000000"));
    data_->setSkillLv(skill::kShadow, 3);
    data_->setSkillLv(skill::kHawkEye, 1);
    data_->setDiamond(400);
    data_->setAvatar(3, 0, true);
    data_->setAvatar(5, 1, true);
    data_->setShowStoryFile("story/_story_01.plist");
    data_->setShowStoryFile(story::helpFile(help::kSkill));
    for (int page : {help::kSkill, help::kEquip, help::kPrestige})
        data_->setShowHelp(page);
    start();
    // The tab is opened only once the fight is on, so the first picture shows it over a running
    // battle.
    waitForFight();
    game_->togglePlayerUpgrade();
    frames(30);
    shoot("hero_tab.png");

    tab()->toggleUnitBtn();
    frames(20);
    shoot("hero_tab_steps.png");
    // The same call opens and closes the step chooser. It is closed again here so that it is not
    // left open for the next pictures.
    tab()->toggleUnitBtn();

    tab()->showEquip();
    frames(30);
    shoot("hero_avatars.png");

    tab()->gacha();
    frames(30);
    // The draw and its result are two separate calls. The result is called for directly, after 30
    // frames, instead of being waited for.
    tab()->gachaResult();
    frames(20);
    shoot("hero_lottery_result.png");
    // The result is a modal window on the battle scene. It is closed, and given 30 frames to go,
    // so that it does not cover the story book.
    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    frames(30);

    tab()->showStory();
    frames(30);
    shoot("hero_story_book.png");
    for (const char* shot : {"hero_tab.png", "hero_tab_steps.png", "hero_avatars.png",
                             "hero_lottery_result.png", "hero_story_book.png"}) {
        // Only a rough guard against empty or nearly blank pictures; what they show is left to the
        // eye. A picture that was not written makes file_size throw, which fails the test as well.
        EXPECT_GT(std::filesystem::file_size(pictures_->path(shot)), 10000u) << shot;
    }
}

}  // namespace
