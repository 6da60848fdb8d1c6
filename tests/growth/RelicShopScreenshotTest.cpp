// Pictures of the relic tab, the prestige window with its iris and the shop, drawn with the
// generated art through the offscreen renderer and written to <build>/screenshots/ to look
// at. Every sheet frame they name must be in the loaded sheets.

#include <gtest/gtest.h>

#include <filesystem>

#include "GrowthSceneFixture.h"
#include "engine/render/TextureCache.h"
#include "growth/PlayerUpgrade.h"
#include "growth/Relic.h"
#include "growth/Shop.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"
#include "tests/common/ScreenshotFixture.h"

namespace {

class RelicShopScreenshotTest : public testkit::WithScreenshots<GrowthSceneTest> {
protected:
    void shoot(const std::string& name) {
        WithScreenshots::shoot(name);
        shots_.push_back(name);
    }
    void expectShots() const {
        for (const std::string& shot : shots_)
            EXPECT_GT(std::filesystem::file_size(pictures_->path(shot)), 10000u) << shot;
    }
    // A run at area 72 with seeds, levels, a few relics, crystals and diamonds; every help
    // page already told so no story covers the tabs.
    void prepare() {
        data_->setArea(72);
        data_->setPlayerLv(1800);
        data_->setMercenaryLv(0, 700);
        data_->setMercenaryLv(1, 450);
        data_->setCrystalSeed(7);
        data_->setCrystal(260);
        data_->setDiamond(420);
        data_->addCoin(Utils::toBigInt("45000000"));
        for (int r : {0, 3, 5, 9, 14})
            data_->setRelicLv(r, 1 + r);
        for (int page = 0; page < help::kNum; ++page) {
            data_->setShowHelp(page);
            data_->setShowStoryFile(story::helpFile(page));
        }
    }
    Modal* modal() const { return game_->getChildByTag<Modal>(tags::kModal); }

    std::vector<std::string> shots_;
};

TEST_F(RelicShopScreenshotTest, TheFramesOfTheRelicTabThePrestigeAndTheShopAreInTheSheets) {
    for (const char* name : {"tab_header_bg.png",     "tab_chara_bg.png",
                             "tab_main_button.png",   "tab_main_button_number.png",
                             "tab_main_button_s.png", "tab_main_button_s0.png",
                             "tab_main_button_d.png", "tab_header_button.png",
                             "tab_unit_bg.png",       "relic_help.png",
                             "relic_icon_00.png",     "relic_icon_22.png",
                             "gacha_icon_1.png",      "window_cost_bg.png",
                             "cost_bg.png",           "gacha_complete.png",
                             "avatar_bonus_bg.png",   "window_button_00.png",
                             "risutora_img_0.png",    "risutora_img_1.png",
                             "risutora_img_2.png",    "risutora_help_bg.png",
                             "risutora_bg.png",       "risutora_txt.png",
                             "main_seed_1.png",       "heroes_00_1.png",
                             "item_help.png",         "item_icon_0.png",
                             "item_icon_1.png",       "item_icon_2.png",
                             "item_window_ad.png"}) {
        EXPECT_TRUE(eng::spriteFrames().hasSpriteFrame(name)) << name;
    }
}

TEST_F(RelicShopScreenshotTest, TheRelicTabItsLotteryThePrestigeWindowAndTheIris) {
    prepare();
    start();
    waitForFight();
    game_->toggleRelic();
    frames(30);
    shoot("relic_tab.png");

    auto* relic = game_->getChildByTag<Relic>(tags::kRelicTab);
    relic->gacha();
    frames(30);
    shoot("relic_lottery.png");
    // What the window's yes does: pay, then draw.
    data_->setCrystal(data_->getCrystal() - data_->getRelicPrice());
    relic->gachaResult();
    frames(20);
    shoot("relic_lottery_result.png");
    modal()->closeByPlayer();
    frames(30);
    game_->toggleRelic();

    game_->togglePlayerUpgrade();
    auto* hero = game_->getChildByTag<PlayerUpgrade>(tags::kHeroTab);
    hero->prestige();
    frames(30);
    shoot("prestige_window.png");

    hero->execPrestige();
    // Open and held at full size, then half way closed (the hole shrinks from 1 to 0 in
    // the last 0.3 s of 2.2 s).
    seconds(1.0f);
    shoot("prestige_iris_open.png");
    seconds(0.95f);
    shoot("prestige_iris_half.png");
    expectShots();
}

TEST_F(RelicShopScreenshotTest, TheShopWithItsVideoWindowAndItsWaits) {
    prepare();
    start();
    waitForFight();
    game_->toggleShop();
    frames(30);
    shoot("shop.png");

    auto* shop = game_->getChildByTag<Shop>(tags::kShop);
    shop->showMovieWindow();
    frames(30);
    shoot("shop_video_window.png");
    modal()->closeByPlayer();
    frames(30);

    // Both videos watched: the header counts down its three minutes, the automatic-tap
    // row its ten, and the message of the free diamonds is up.
    data_->SetAutoBTNCD(Utils::timeAfter(Shop::kAutoTapWaitSeconds));
    post(event::kKivADOKShopZS);
    seconds(1.5f);
    shoot("shop_free_diamonds.png");
    modal()->closeByPlayer();
    frames(30);
    shoot("shop_waiting.png");
    expectShots();
}

}  // namespace
