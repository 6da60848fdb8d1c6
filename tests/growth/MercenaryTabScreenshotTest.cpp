// Pictures of the mercenary tab drawn with the generated art through the offscreen
// renderer, written to <build>/screenshots/ to look at: the tab with several hires, its
// step chooser and help window, a detail window with an armor panel open and the book.
// Every sheet frame they name must be in the loaded sheets.

#include <gtest/gtest.h>

#include <filesystem>

#include "GrowthSceneFixture.h"
#include "engine/render/ScrollView.h"
#include "growth/MercenaryUpgrade.h"
#include "model/HelpPages.h"
#include "support/Modal.h"
#include "tests/common/ScreenshotFixture.h"

namespace {

// Takes the pictures and looks up the tab and the open window by tag. A picture must also be
// larger than 10000 bytes, so one that came out nearly empty fails without anyone looking at it.
class MercenaryTabScreenshotTest : public testkit::WithScreenshots<GrowthSceneTest> {
protected:
    void shoot(const std::string& name) {
        WithScreenshots::shoot(name);
        EXPECT_GT(std::filesystem::file_size(pictures_->path(name)), 10000u) << name;
    }
    MercenaryUpgrade* tab() const {
        return game_->getChildByTag<MercenaryUpgrade>(tags::kMercenaryTab);
    }
    // Gives the content layer of the open window, or null without one. A window must be gone
    // before the next is opened, or the lookup by tag could find the old one.
    eng::Node* windowLayer() const {
        auto* modal = game_->getChildByTag<Modal>(tags::kModal);
        return modal != nullptr ? modal->getChildLayer() : nullptr;
    }
};

TEST_F(MercenaryTabScreenshotTest, TheFramesOfTheTabAndItsWindowsAreInTheSheets) {
    // These names are fixed; the ones that depend on mercenary and armor are built in the loops
    // below. A name missing from the sheets is reported with its text and the check goes on to the
    // next.
    for (const char* name : {"tab_header_bg.png",
                             "tab_chara_bg.png",
                             "tab_chara_bg_1.png",
                             "tab_chara_rare.png",
                             "tab_main_button.png",
                             "tab_main_button_number.png",
                             "tab_main_button_c.png",
                             "tab_main_button_d.png",
                             "tab_member_icon.png",
                             "tab_member_skill_new.png",
                             "tab_header_button.png",
                             "hero_help.png",
                             "new.png",
                             "avatar_bonus.png",
                             "heroes_line.png",
                             "heroes_bg_0.png",
                             "heroes_bg_1.png",
                             "heroes_list_bg_0.png",
                             "heroes_list_bg_1.png",
                             "heroes_list_check.png",
                             "heroes_list_rare.png",
                             "heroes_list_plus.png",
                             "main_button_long.png",
                             "main_button_mini.png",
                             "main_button_mini_number.png",
                             "window_cost_bg.png"}) {
        EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
    }
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        for (int a = 0; a < DataManager::kMercenaryArmorNum; ++a) {
            // Each armor needs four frames: the tab portrait and the window picture, both in a
            // plain and an upgraded "_m" form. Mercenary 3 with armor 2 gives h_03_2_s_0.png and
            // heroes_03_2.png.
            for (const std::string& name : {eng::formatString("h_%02d_%d_s_0.png", m, a),
                                            eng::formatString("h_%02d_%d_s_0_m.png", m, a),
                                            eng::formatString("heroes_%02d_%d.png", m, a),
                                            eng::formatString("heroes_%02d_%d_m.png", m, a)}) {
                EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
            }
        }
    }
}

TEST_F(MercenaryTabScreenshotTest, TheTabWithSeveralHiresItsStepsItsHelpTheDetailWindowAndTheBook) {
    // Five hires at falling levels show different rows in one picture; the first, above 1000, has
    // its rarity frame as well.
    const int levels[] = {1450, 800, 230, 60, 12};
    for (int m = 0; m < 5; ++m)
        data_->setMercenaryLv(m, levels[m]);
    for (int i = 0; i < 7; ++i)
        data_->lvUpPassiveSkill(0);
    for (int i = 0; i < 6; ++i)
        data_->lvUpPassiveSkill(1);
    data_->lvUpPassiveSkill(3);  // mercenary 3 waits at 25 for its second skill
    // The armors are set to differ in the pictures: one at the top level, one strengthened twice,
    // and one owned and worn by mercenary 2.
    data_->setMercenaryArmorLv(0, 0, 6);
    data_->setMercenaryArmorLv(0, 1, 3);
    data_->setMercenaryArmorLv(2, 2, 1);
    data_->setMercenaryEquipArmorNo(2, 2);
    data_->setDiamond(320);
    // The amount, 4 x 10^19, is too large for a 64-bit integer and is therefore read from text.
    data_->addCoin(Utils::toBigInt("40000000000000000000"));
    data_->setUnitMercenary(1);
    // With the help marked as seen, no story lies over the detail window's picture.
    data_->setShowHelp(help::kMercenaryDetail);
    start();
    waitForFight();
    if (eng::Node* open = game_->getWindow()) open->removeFromParent();
    game_->toggleMercenaryUpgrade();
    frames(30);
    shoot("mercenary_tab.png");

    tab()->toggleUnitBtn();
    frames(20);
    shoot("mercenary_tab_steps.png");
    // The second toggle closes the step chooser, so it does not show in the help window's picture.
    tab()->toggleUnitBtn();
    tab()->showHelp();
    frames(30);
    shoot("mercenary_help.png");
    // The 30 frames after closing give the window time to leave before the next one is opened and
    // looked up.
    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    frames(30);

    tab()->showDetailWindow(0);
    frames(30);
    ASSERT_NE(windowLayer(), nullptr);
    // The detail window's selectors lie directly in its content layer, so that layer is passed
    // here; for the book it is the scroll view's inner container.
    tab()->showDetail(windowLayer(), 0, 1);
    frames(5);
    shoot("mercenary_detail.png");
    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    frames(30);

    tab()->showBook();
    frames(30);
    auto* book = windowLayer()->getChildByName<eng::ScrollView>("book");
    ASSERT_NE(book, nullptr);
    tab()->showDetail(book->getInnerContainer(), 0, 0);
    frames(5);
    shoot("mercenary_book.png");
}

}  // namespace
