// The casino: the bet window's button rules, the cards, wins and streaks, cash-out, the
// loss counter and the video offer, the help story and the ways out.

#include "features/Casino.h"

#include <set>
#include <string>

#include "engine/render/BitmapLabel.h"
#include "engine/render/Menu.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "features/CasinoKit.h"
#include "model/HelpPages.h"
#include "support/Modal.h"
#include "support/text/SettingsKeys.h"
#include "tests/features/FeatureSceneFixture.h"
#include "tests/model/SaveTestSupport.h"

class CasinoTest : public FeatureSceneTest {
protected:
    void SetUp() override {
        FeatureSceneTest::SetUp();
        // The counter is kept in the settings rather than with the game data, so it is removed
        // both before and after a test. A leftover 3 could bring the video offer in the middle of
        // another test's losses.
        eng::settings().remove(setting::kCasinoLosses.name);
        endTutorial();
        // With the help marked as told, the casino opens on the bet window and not on its story,
        // which the tests that bet straight away count on.
        data_->setShowHelp(help::kCasino);
    }
    void TearDown() override {
        eng::settings().remove(setting::kCasinoLosses.name);
        FeatureSceneTest::TearDown();
    }

    // Call it before the other helpers, as they read `casino_`. A second call runs a new scene, so
    // pointers taken from the earlier casino must not be used after it.
    Casino* enter(int coins, int tickets = 3) {
        // Taking away all the coins first makes the amount exactly `coins`, whatever the game
        // started with.
        data_->subCoin(data_->getCoin());
        data_->addCoin(coins);
        data_->setCasinoTicket(tickets);
        eng::Director::instance().runWithScene(Casino::scene());
        frames(1);
        casino_ = running();
        seconds(0.3f);
        return casino_;
    }
    static Casino* running() {
        eng::Scene* scene = eng::Director::instance().getRunningScene();
        return scene != nullptr ? scene->getChildByName<Casino>(Casino::kLayerName) : nullptr;
    }
    Modal* window() const { return casino_->getChildByTag<Modal>(Casino::kWindowTag); }
    // A missing window, menu or item gives nullptr, so a test can hand the result to press() and
    // get a failure there instead of a crash.
    eng::MenuItem* betItem(const char* name) const {
        Modal* w = window();
        eng::Node* menu = w ? w->getChildLayer()->getChildByName(casino::kBetMenuName) : nullptr;
        return menu ? menu->getChildByName<eng::MenuItem>(name) : nullptr;
    }
    eng::MenuItem* endItem(const char* name) const {
        eng::Node* menu = casino_->getChildByTag(Casino::kEndMenuTag);
        return menu ? menu->getChildByName<eng::MenuItem>(name) : nullptr;
    }
    void press(eng::MenuItem* item) {
        // A failed assertion in a helper leaves only the helper. The test itself goes on, without
        // the touch.
        ASSERT_NE(item, nullptr);
        touch(centreOf(item));
        frames(1);
    }
    // Bets coins / 100 `hundredths` times and places the bet.
    void bet(int hundredths) {
        // The bet window has to be open: it is after enter(), while later rounds call
        // showBetWindow() first. With 10000 coins one press stakes 100.
        for (int k = 0; k < hundredths; ++k)
            casino_->addBet(casino::kBetHundredthKind);
        casino_->placeBet();
        seconds(0.4f);
    }
    // A guess that cannot fail, or cannot win.
    void win() {
        // 2 is the lowest card and the next one is never the same, so high always wins and low
        // always loses.
        casino_->setCurrentCard(2);
        casino_->open(true);
    }
    void lose() {
        casino_->setCurrentCard(2);
        casino_->open(false);
    }
    bool offerOpen() const {
        // The offer hangs on the casino's parent, unlike the bet window, which is a child of the
        // casino itself.
        return casino_->getParent()->getChildByTag(Casino::kOfferTag) != nullptr;
    }

    Casino* casino_ = nullptr;
};

TEST_F(CasinoTest, BetButtonsFollowTheCoinsAndTheBet) {
    struct Case {
        int coins;
        int hundredths, tenths;  // presses before the check
        bool hundredth, tenth, max, ok;
    };
    // OK needs a bet above zero, so it is off in the first two rows. At 990 of 1000 the two step
    // buttons go off but max stays on, as it can still take the last 10.
    const Case cases[] = {
        {0, 0, 0, false, false, false, false},    {1000, 0, 0, true, true, true, false},
        {1000, 99, 0, false, false, true, true},   // 990: 1000 <= 990 + 10
        {1000, 0, 9, true, true, true, true},      // 900: 1000 < 900 + 100 is false
        {1000, 0, 10, false, false, false, true},  // 1000: all of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.hundredths) + "/" +
                     std::to_string(c.tenths));
        enter(c.coins);
        for (int k = 0; k < c.hundredths; ++k)
            casino_->addBet(casino::kBetHundredthKind);
        for (int k = 0; k < c.tenths; ++k)
            casino_->addBet(casino::kBetTenthKind);
        EXPECT_EQ(betItem(Casino::kBetHundredth)->isEnabled(), c.hundredth);
        EXPECT_EQ(betItem(Casino::kBetTenth)->isEnabled(), c.tenth);
        EXPECT_EQ(betItem(Casino::kBetMax)->isEnabled(), c.max);
        EXPECT_EQ(betItem(Casino::kBetOk)->isEnabled(), c.ok);
    }
    // The bet never passes the coins.
    enter(1000);
    // Fifteen tenths would make 1500, so the last five presses must add nothing.
    for (int k = 0; k < 15; ++k)
        casino_->addBet(casino::kBetTenthKind);
    EXPECT_EQ(casino_->getStake(), 1000);
}

TEST_F(CasinoTest, TheNextCardIsNeverTheCurrentOneAndEveryOtherComes) {
    for (int current = 2; current <= 14; ++current) {
        std::set<int> seen;
        // Thirteen cards less the current one leave 12. If the draws are even, a given card stays
        // unseen in 400 of them about once in 10^15 tries, so a failure here points to the drawing
        // and not to luck.
        for (int k = 0; k < 400; ++k) {
            const int next = Casino::drawNextCard(current);
            ASSERT_NE(next, current);
            ASSERT_GE(next, 2);
            ASSERT_LE(next, 14);
            seen.insert(next);
        }
        EXPECT_EQ(seen.size(), 12u) << current;
    }
    EXPECT_EQ(Casino::getCardString(10), "10");
    EXPECT_EQ(Casino::getCardString(11), "J");
    EXPECT_EQ(Casino::getCardString(14), "A");
}

TEST_F(CasinoTest, LowOnATwoAndHighOnAnAceAlwaysLose) {
    for (bool high : {false, true}) {
        // Each new bet takes a ticket, so twenty rounds need more than the usual 3.
        enter(10000, 99);
        for (int k = 0; k < 20; ++k) {
            if (casino_->getStake() == 0) {
                casino_->showBetWindow();
                bet(1);
            }
            casino_->setCurrentCard(high ? 14 : 2);
            casino_->open(high);
            EXPECT_EQ(casino_->getStake(), 0);
        }
    }
}

TEST_F(CasinoTest, AHundredWonThreeTimesCashesOutEightHundredAndIsSaved) {
    enter(10000);
    bet(1);  // 100
    EXPECT_EQ(data_->getCasinoTicket(), 2);
    EXPECT_EQ(data_->getCoin(), 9900);
    // The ticket is already gone in the save while the round is still being played.
    EXPECT_EQ(rowValue(readSaveRows(data_->getDbPath()), "_casinoTicket"), "2");
    // Each win doubles the stake: 200, 400, 800. Going on is pressed after the first two only,
    // which leaves the third win's menu open for cashing out.
    for (int round = 0; round < 3; ++round) {
        win();
        if (round < 2) press(endItem(Casino::kGoOn));  // continue
    }
    EXPECT_EQ(casino_->getStake(), 800);
    EXPECT_EQ(data_->getCasinoWinNum(), 3);
    press(endItem(Casino::kLeave));  // cancel: cash out
    // 9900 were left after the bet, and the 800 come on top.
    EXPECT_EQ(data_->getCoin(), 10700);
    EXPECT_EQ(casino_->getStake(), 0);
    // Playing on took no further tickets: one bet covers the whole run of rounds.
    EXPECT_EQ(data_->getCasinoTicket(), 2);
    // The winnings are in the save before anything else happens.
    EXPECT_EQ(rowValue(readSaveRows(data_->getDbPath()), "_coin"), "10700");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->getName(), std::string(casino::kResultWindowName));
}

TEST_F(CasinoTest, TheTenthStraightWinGrantsTheRareArmorOnceAndTheStreakShowsFromTheSecond) {
    enter(10000);
    bet(1);
    for (int n = 1; n <= 11; ++n) {
        win();
        EXPECT_EQ(casino_->getWinStreak(), n);
        // The streak label is looked for after every win, so the first win also checks that it is
        // absent.
        EXPECT_EQ(
            casino_->getChildByTag(Casino::kAwardTag)->getChildByTag(Casino::kStreakTag) != nullptr,
            n >= 2);
        // False up to the ninth win and true from the tenth. The eleventh round shows that the
        // armor stays.
        EXPECT_EQ(data_->hasMercenaryArmor(Casino::kStreakArmorMercenary, 4), n >= 10) << n;
        // Carries the won stake into the next round. A guess made without a game is ignored, so
        // the following win() needs this first.
        casino_->start(casino_->getStake());
    }
    // A new bet starts the streak again.
    casino_->showBetWindow();
    bet(1);
    EXPECT_EQ(casino_->getWinStreak(), 0);
}

TEST_F(CasinoTest, ABetWithoutTicketsIsRefused) {
    enter(10000, 0);
    // The bet itself is fine, as there are coins for it, so the missing ticket is the one reason
    // left to refuse.
    casino_->addBet(casino::kBetMaxKind);
    audio_->clearRecord();
    // A refusal has to come before anything is taken: coins and tickets stay as they were, the
    // window stays up and no cards appear.
    casino_->placeBet();
    EXPECT_EQ(played("se/error.mp3"), 1);
    EXPECT_EQ(data_->getCoin(), 10000);
    EXPECT_EQ(data_->getCasinoTicket(), 0);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->getCloseOkFlg());
    EXPECT_EQ(casino_->getChildByTag(Casino::kHighLowTag), nullptr);
}

TEST_F(CasinoTest, AGuessWithoutAGameDoesNothing) {
    enter(10000);
    // High on a 2 would surely win, so a win count of 0 comes from there being no game and not
    // from a bad draw.
    casino_->setCurrentCard(2);
    casino_->open(true);
    EXPECT_EQ(data_->getCasinoWinNum(), 0);
    EXPECT_EQ(casino_->getWinStreak(), 0);
    bet(1);
    lose();
    casino_->open(true);  // the game is over
    EXPECT_EQ(data_->getCasinoWinNum(), 0);
    EXPECT_EQ(casino_->getStake(), 0);
}

TEST_F(CasinoTest, LossesClimbToThreeThenOneInFiveBringsTheOffer) {
    enter(1'000'000, 99);
    // Starting from 2, this loss only brings the counter to 3. The offer can come with a later
    // loss, one that finds it at 3 already.
    eng::settings().setInt(setting::kCasinoLosses.name, 2);
    bet(1);
    lose();
    EXPECT_EQ(setting::read(setting::kCasinoLosses), 3);
    EXPECT_FALSE(offerOpen());
    int offers = 0, losses = 0;
    // Chance decides which loss brings the offer. The limit ends the loop if it never comes, and
    // the count checked after it then fails.
    while (offers == 0 && losses < 200) {
        casino_->showBetWindow();
        bet(1);
        // Read before the loss, which clears it. The offer must hold this same amount.
        const BigInt stake = casino_->getStake();
        lose();
        ++losses;
        if (offerOpen()) {
            ++offers;
            // The offer sets the counter back to 0, so the next one takes new losses to reach. A
            // loss without an offer leaves it at 3 and doesn't climb further.
            EXPECT_EQ(setting::read(setting::kCasinoLosses), 0);
            EXPECT_EQ(casino_->getHeldStake(), stake);
            EXPECT_EQ(casino_->getChildByTag(Casino::kHighLowTag), nullptr);
        } else {
            EXPECT_EQ(setting::read(setting::kCasinoLosses), 3);
        }
    }
    EXPECT_EQ(offers, 1);
    EXPECT_GT(losses, 0);
}

TEST_F(CasinoTest, TheOfferWatchedRestoresTheStakeDeclinedLosesIt) {
    enum class Answer { Watched, NotWatched, Declined };
    for (Answer answer : {Answer::Watched, Answer::NotWatched, Answer::Declined}) {
        enter(10000, 99);
        bet(1);
        win();  // 200, streak 1
        // The 200 won go back into play, so the loss that follows puts a doubled stake and a
        // streak of 1 at risk rather than a plain bet.
        casino_->start(casino_->getStake());
        edition_->requests.clear();
        // Until the offer comes.
        eng::settings().setInt(setting::kCasinoLosses.name, 3);
        // A loss without an offer ends the round, so the same position is built again with a bet,
        // a win and a restart. The break keeps a new bet from being placed while the offer is
        // open.
        while (!offerOpen()) {
            lose();
            if (offerOpen()) break;
            casino_->showBetWindow();
            bet(1);
            win();
            casino_->start(casino_->getStake());
            eng::settings().setInt(setting::kCasinoLosses.name, 3);
        }
        // Both are read before the answer, since the held stake drops to 0 with it. They are what
        // the checks below compare against.
        const BigInt held = casino_->getHeldStake();
        const int streak = casino_->getWinStreak();
        ASSERT_GT(held, 0);
        seconds(0.3f);
        Modal* offer = casino_->getParent()->getChildByTag<Modal>(Casino::kOfferTag);
        ASSERT_NE(offer, nullptr);
        EXPECT_FALSE(offer->isTapClose());
        eng::Node* menu = offer->getChildLayer()->getChildByName(casino::kOfferMenuName);
        if (answer == Answer::Declined) {
            press(menu->getChildByName<eng::MenuItem>(Casino::kLeave));
            EXPECT_EQ(casino_->getStake(), 0);
        } else {
            press(menu->getChildByName<eng::MenuItem>(Casino::kGoOn));
            // The requests were cleared at the start of this pass, so exactly one means that the
            // press asked for one video.
            ASSERT_EQ(edition_->requests.size(), 1u);
            EXPECT_EQ(edition_->requests[0], "KivADOKDuBo video");
            EXPECT_EQ(endItem(Casino::kGoOn), nullptr) << "the game waits for the video";
            post(answer == Answer::Watched ? event::kKivADOKDuBo : event::kKivNADOKDuBo);
            EXPECT_EQ(casino_->getStake(), answer == Answer::Watched ? held : BigInt(0));
            post(event::kKivADOKDuBo);  // a late second answer changes nothing
            EXPECT_EQ(casino_->getStake(), answer == Answer::Watched ? held : BigInt(0));
        }
        // Whatever the answer, nothing is held afterwards, so there is no stake left for a later
        // event to give back.
        EXPECT_EQ(casino_->getHeldStake(), 0);
        // The streak outlives even a declined offer. It goes back to 0 when a new bet is placed.
        EXPECT_EQ(casino_->getWinStreak(), streak);
        ASSERT_NE(endItem(Casino::kGoOn), nullptr);
        seconds(0.4f);
        EXPECT_FALSE(offerOpen());
    }
}

TEST_F(CasinoTest, TheHelpStoryIsToldOnceAndEveryWayOutBuildsTheBattle) {
    // SetUp marked the casino's help as told, and this test needs it untold, so it starts from new
    // game data. `data_` has to be fetched again, as the reset replaces the object it pointed to.
    DataManager::resetInstanceForTests();
    data_ = DataManager::getInstance();
    endTutorial();
    ASSERT_TRUE(data_->isShowHelp(help::kCasino));
    enter(100);
    EXPECT_NE(casino_->getChildByTag(Casino::kStoryTag), nullptr);
    // The help counts as told once its story is on screen, not when the story ends.
    EXPECT_FALSE(data_->isShowHelp(help::kCasino));
    EXPECT_EQ(audio_->getMusic(), "bgm/casino_bgm.mp3");
    casino_->getChildByTag(Casino::kStoryTag)->removeFromParent();  // told
    press(betItem(Casino::kBetCancel));
    frames(2);
    EXPECT_NE(Game::running(), nullptr);

    // On the second visit the help is already told, so there is no story and the bet window can be
    // closed straight away.
    enter(100);
    EXPECT_EQ(casino_->getChildByTag(Casino::kStoryTag), nullptr);
    window()->closeByPlayer();  // the close button
    frames(2);
    EXPECT_NE(Game::running(), nullptr);
}

// Its pictures come from its own sheet, loaded while it is open and let go when the battle
// is back.
TEST_F(CasinoTest, HoldsItsSheetOnlyWhileOpen) {
    const std::string plist = std::string(casino::kSheet) + ".plist";
    const std::string png = std::string(casino::kSheet) + ".png";
    // Looked at before entering, so that the sheet found later was surely loaded by opening the
    // casino.
    EXPECT_FALSE(eng::spriteFrames().isSheetLoaded(plist));
    enter(100);
    EXPECT_TRUE(eng::spriteFrames().isSheetLoaded(plist));
    eng::SpriteFrame* back = eng::spriteFrames().getSpriteFrame("casino_card_x.png");
    ASSERT_NE(back, nullptr);
    // A frame that isn't null may still be a placeholder. This check and the texture comparison
    // together show that the picture comes from the casino's own sheet.
    EXPECT_FALSE(back->isPlaceholder());
    EXPECT_EQ(back->getTexture(), eng::textures().getTexture(png));
    // `back` must not be read past this point, as the sheet it belongs to is let go. Both the
    // frames and the texture are checked, since dropping one alone would keep the other in memory.
    window()->closeByPlayer();
    frames(2);
    ASSERT_NE(Game::running(), nullptr);
    EXPECT_FALSE(eng::spriteFrames().isSheetLoaded(plist));
    EXPECT_FALSE(eng::textures().hasTexture(png));
}
