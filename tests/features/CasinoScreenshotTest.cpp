// Pictures of the casino's video offer and help page drawn with the generated art through
// the offscreen renderer, written to <build>/screenshots/ to look at.

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"
#include "features/Casino.h"
#include "features/CasinoKit.h"
#include "model/HelpPages.h"
#include "support/Modal.h"
#include "support/text/SettingsKeys.h"
#include "tests/features/FeatureSceneFixture.h"

class CasinoScreenshotTest : public FeatureSceneTest {
protected:
    void SetUp() override {
        FeatureSceneTest::SetUp();
        eng::Director::instance().setFrameSize({768, 1024});
        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        ASSERT_NE(renderer_, nullptr);
        out_ = std::filesystem::path(ORVEL_TEST_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(out_);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        renderer_.reset();
        eng::settings().remove(setting::kCasinoLosses.name);
        FeatureSceneTest::TearDown();
    }
    void shoot(const std::string& name) {
        renderer_->drawScene(eng::Director::instance().getRunningScene());
        EXPECT_TRUE(renderer_->savePng((out_ / name).string())) << name;
    }

    std::unique_ptr<eng::Renderer> renderer_;
    std::filesystem::path out_;
};

TEST_F(CasinoScreenshotTest, TheVideoOfferAndTheHelpPage) {
    endTutorial();
    data_->setShowHelp(help::kCasino);
    data_->addCoin(100000);
    data_->setCasinoTicket(99);
    eng::Director::instance().runWithScene(Casino::scene());
    frames(1);
    auto* casino =
        eng::Director::instance().getRunningScene()->getChildByName<Casino>(Casino::kLayerName);
    ASSERT_NE(casino, nullptr);
    seconds(0.3f);
    for (int tries = 0; tries < 200; ++tries) {
        eng::settings().setInt(setting::kCasinoLosses.name, 3);
        casino->showBetWindow();
        casino->addBet(casino::kBetTenthKind);
        casino->placeBet();
        seconds(0.4f);
        casino->setCurrentCard(14);
        casino->open(true);
        if (casino->getParent()->getChildByTag(Casino::kOfferTag) != nullptr) break;
    }
    ASSERT_NE(casino->getParent()->getChildByTag(Casino::kOfferTag), nullptr);
    seconds(0.5f);
    shoot("casino_offer.png");

    post(event::kKivNADOKDuBo);  // no video asked for: ignored
    EXPECT_GT(casino->getHeldStake(), 0);
    casino->getParent()->getChildByTag<Modal>(Casino::kOfferTag)->close();
    casino->KivDuboResult();
    seconds(1);
    casino->showHelp();
    seconds(0.5f);
    shoot("casino_help.png");
}
