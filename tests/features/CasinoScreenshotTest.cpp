// Pictures of the casino's video offer and help page drawn with the generated art through
// the offscreen renderer, written to <build>/screenshots/ to look at.

#include <filesystem>
#include <optional>

#include "features/Casino.h"
#include "features/CasinoKit.h"
#include "model/HelpPages.h"
#include "support/Modal.h"
#include "support/text/SettingsKeys.h"
#include "tests/common/ScreenshotFixture.h"
#include "tests/features/FeatureSceneFixture.h"

class CasinoScreenshotTest : public testkit::WithScreenshots<FeatureSceneTest> {
protected:
    // The loss counter is kept in the settings, and the test leaves it changed. Removing it keeps
    // a later test from starting with that value.
    void TearDown() override {
        eng::settings().remove(setting::kCasinoLosses.name);
        WithScreenshots::TearDown();
    }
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
    // The offer comes by chance, so losing rounds are played until it does. The counter is put
    // back to 3 each time, because a loss starting from 3 is the kind that can bring it. The loop
    // has an end, so an offer that never comes fails the assertion below instead of hanging.
    for (int tries = 0; tries < 200; ++tries) {
        eng::settings().setInt(setting::kCasinoLosses.name, 3);
        casino->showBetWindow();
        casino->addBet(casino::kBetTenthKind);
        casino->placeBet();
        seconds(0.4f);
        // 14 is the highest card and the next one is never equal to it, so guessing high here must
        // lose.
        casino->setCurrentCard(14);
        casino->open(true);
        if (casino->getParent()->getChildByTag(Casino::kOfferTag) != nullptr) break;
    }
    ASSERT_NE(casino->getParent()->getChildByTag(Casino::kOfferTag), nullptr);
    seconds(0.5f);
    shoot("casino_offer.png");

    post(event::kKivNADOKDuBo);  // no video asked for: ignored
    // The stake is still held, so the event changed nothing before a video was asked for.
    EXPECT_GT(casino->getHeldStake(), 0);
    casino->getParent()->getChildByTag<Modal>(Casino::kOfferTag)->close();
    casino->KivDuboResult();
    seconds(1);
    casino->showHelp();
    seconds(0.5f);
    shoot("casino_help.png");
}
