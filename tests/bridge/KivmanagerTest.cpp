// The edition bridge: cooldowns restored at launch, the Java side's answers, and the
// welcome reward on a running battle scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/Kivmanager.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/render/MenuItem.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/bridge/SteadyFrames.h"
#include "tests/common/LogCapture.h"

namespace {

// Records what reaches the Java side.
class RecordingJavaSide : public JavaSide {
public:
    void callJava(const std::string& request) override { requests.push_back(request); }
    // Set and cancel go into one list, so their order can be checked too. A call with text "come
    // back", delay 3600 and id 2 is kept as "2@3600:come back".
    void showLocalNotification(const std::string& text, int delay, int id) override {
        notes.push_back(std::to_string(id) + "@" + std::to_string(delay) + ":" + text);
    }
    void cancelLocalNotification(int id) override {
        notes.push_back("cancel " + std::to_string(id));
    }
    std::vector<std::string> requests;
    std::vector<std::string> notes;
};

// Fixture for a battle scene with a fresh manager installed as the edition hooks. Tests feed
// numeric answers in through answer() and read the effects from the player data, the settings, the
// recorded Java calls and the recorded game events.
class KivmanagerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        java_ = std::make_shared<RecordingJavaSide>();
        kiv_ = std::make_shared<Kivmanager>();
        kiv_->setJavaSide(java_);
        setEditionHooks(kiv_);
        // Needed because one test calls TearDown and SetUp by hand on the same object; events of
        // its previous round would otherwise be counted in the next.
        events_.clear();
        setGameEventSink([this](const std::string& name) { events_.push_back(name); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it goes first: tasks run by the drain below can then
        // no longer write into events_.
        setGameEventSink(nullptr);
        eng::drainMainThreadTasks();
        GameSceneTest::TearDown();
        // Released after the base tear-down, so this reference lasts while the scene is being
        // taken down.
        kiv_.reset();
    }

    void frames(int n) { bridgetest::steadyFrames(n); }

    // An answer from the Java side, handled as on the phone: copied, then the main thread.
    void answer(int code) {
        kivCallC(code);
        // Runs the queued work at once, so a test can check the effects as soon as answer()
        // returns.
        eng::drainMainThreadTasks();
    }

    // The welcome layer on the running battle scene, or nullptr.
    eng::Node* rewardLayer() const {
        return game_ == nullptr ? nullptr : game_->getChildByTag(Kivmanager::kRewardLayerTag);
    }
    // Pages are children tagged 1 to 3. A page that was not built counts as hidden, so this works
    // for layers with fewer pages. The layer itself must exist: callers check rewardLayer() first.
    int visiblePages() const {
        int n = 0;
        for (int page = 1; page <= 3; ++page)
            if (eng::Node* p = rewardLayer()->getChildByTag(page); p != nullptr && p->isVisible())
                ++n;
        return n;
    }
    // Presses the close button of the page that shows.
    void closeShownPage() {
        for (int page = 1; page <= 3; ++page) {
            eng::Node* p = rewardLayer()->getChildByTag(page);
            if (p == nullptr || !p->isVisible()) continue;
            // Relies on the page's layout: its first child is the menu, and the menu's first child
            // is the close button. The cast is unchecked, so another child put in front of either
            // one breaks this helper.
            eng::Node* menu = p->getChildren().front();
            auto* button = static_cast<eng::MenuItem*>(menu->getChildren().front());
            button->activate();
            // Stops after one press. The press may show the next page or remove the layer, so
            // going on with the loop could close a second page or look into a layer that is gone.
            return;
        }
        // Reached only when none of the three pages is visible. FAIL returns from this helper
        // alone; the calling test runs on.
        FAIL() << "no page shows";
    }
    // Runs the battle scene with the tutorial at its last step, then ends it there.
    void finishTutorialOnTheBattleScene() {
        start(false);
        frames(1);
        endTutorial();
        // Ends this helper only, not the calling test, when the flag is not set.
        ASSERT_TRUE(data_->getTutorialEndFlg());
        frames(1);
    }

    std::shared_ptr<RecordingJavaSide> java_;
    std::shared_ptr<Kivmanager> kiv_;
    std::vector<std::string> events_;
};

// GetAllCD turns a stored start into the time left: the length minus the time elapsed, 0 once it
// is over, and the full length when the elapsed time is zero or negative. With 600 s for Auto, a
// start 100 s ago leaves 500; with 3600 s for YSCT, a start 600 s ago leaves 3000.
TEST_F(KivmanagerTest, StoredCooldownStartsGiveTheRemainingTime) {
    const int64_t now = kStart;
    struct Case {
        const char* key;
        int64_t start;
        int autoLeft;  // seconds until the button's cooldown ends
        int ysctLeft;
    };
    const Case cases[] = {
        {"Auto", now - 100, 500, 0},  // 100 s of 600 gone
        {"Auto", now - 700, 0, 0},    // over
        {"Auto", now + 50, 600, 0},   // in the future: the clock went back, full length
        {"Auto", now, 600, 0},        // elapsed 0 counts as the clock going back
        {"YSCT", now - 600, 0, 3000},
    };
    for (const Case& c : cases) {
        // Both keys are cleared because each case stores just one; the other button must then read
        // 0, not the start left by an earlier case.
        eng::settings().remove("Auto");
        eng::settings().remove("YSCT");
        eng::settings().setInt64(c.key, c.start);
        kiv_->GetAllCD();
        EXPECT_EQ(data_->GetAutoBTNCD(), c.autoLeft) << c.key << " " << c.start - now;
        EXPECT_EQ(data_->GetQuiteBTNCD(), c.ysctLeft) << c.key << " " << c.start - now;
    }
}

TEST_F(KivmanagerTest, WithNoBoxStoredTheBoxVisitorComesAfter45Seconds) {
    endTutorial();
    eng::settings().remove("Box");
    kiv_->GetAllCD();
    // The limit itself does not count: at exactly 45 s the flag is still off, and it is on one
    // second later.
    clock_->advance(45);
    EXPECT_FALSE(data_->getGoddessFlg());
    clock_->advance(1);
    EXPECT_TRUE(data_->getGoddessFlg());

    // A stored start 100 s ago leaves 20 s of the 120.
    eng::settings().setInt64("Box", clock_->now() - 100);
    // The flag was on just before this, so the check after 20 s also shows that restoring a
    // cooldown that still runs leaves it off. Again it comes on one second past the remaining
    // time, 21 s from here.
    kiv_->GetAllCD();
    clock_->advance(20);
    EXPECT_FALSE(data_->getGoddessFlg());
    clock_->advance(1);
    EXPECT_TRUE(data_->getGoddessFlg());
}

TEST_F(KivmanagerTest, GetCDmaxAndTheLossCounter) {
    // Indexes 0, 1 and 2 give the lengths that the cooldown tests above count with: 120 s for Box,
    // 600 s for Auto and 3600 s for YSCT.
    EXPECT_EQ(Kivmanager::GetCDmax(0), 120);
    EXPECT_EQ(Kivmanager::GetCDmax(1), 600);
    EXPECT_EQ(Kivmanager::GetCDmax(2), 3600);
    EXPECT_EQ(Kivmanager::GetCDmax(7), 15);
    kiv_->AddLostTimes();
    kiv_->AddLostTimes();
    EXPECT_EQ(eng::settings().getInt("LostTimes", 0), 2);
    // A second manager has nothing in memory, so the 2 it reports after GetAllCD can only have
    // come from the settings.
    Kivmanager restarted;
    restarted.GetAllCD();
    EXPECT_EQ(restarted.getLostTimes(), 2);
    kiv_->CleanLostTimes();
    // The default of -1 tells a stored 0 from a removed key: cleaning writes the zero.
    EXPECT_EQ(eng::settings().getInt("LostTimes", -1), 0);
}

// The shop tab's badge comes from the footer; the free-diamond button's is handed over
// as the shop would. One call shows or hides both, and either may be missing.
TEST_F(KivmanagerTest, SetNewVisableShowsAndHidesBothBadges) {
    kiv_->setNewVisable(false);  // none handed over yet: nothing to do
    start();
    frames(1);
    // The badge is handed over as a plain pointer, so the test holds its own reference and can
    // still read the node after the manager has been given nullptr.
    eng::RefPtr<eng::Node> movieBadge(eng::Node::create());
    kiv_->setMovieButtonBadge(movieBadge.get());
    eng::Node* tabBadge = kiv_->getShopTabBadge();
    ASSERT_NE(tabBadge, nullptr);
    ASSERT_TRUE(tabBadge->isVisible());
    kiv_->setNewVisable(false);
    EXPECT_FALSE(tabBadge->isVisible());
    EXPECT_FALSE(movieBadge->isVisible());
    kiv_->setNewVisable(true);
    EXPECT_TRUE(tabBadge->isVisible());
    EXPECT_TRUE(movieBadge->isVisible());
    // From here the manager has one badge left. The movie badge keeps the visible state it had,
    // while the tab badge still follows the call.
    kiv_->setMovieButtonBadge(nullptr);
    kiv_->setNewVisable(false);
    EXPECT_TRUE(movieBadge->isVisible());
    EXPECT_FALSE(tabBadge->isVisible());
}

TEST_F(KivmanagerTest, AnswersSetThePaceAndTheFlags) {
    kiv_->initJni();
    EXPECT_EQ(java_->requests, std::vector<std::string>{"Start"});
    struct Case {
        int code;
        int pace;
    };
    // The rows run in order on one manager, so the order matters: after 51 the pace is still the 7
    // of the row before, and after 47 and 0 it is still the 2 of 52. Where the pace changes, it is
    // the code minus 42 for 44 and 46, and the code minus 50 for 52, 57 and 60.
    const Case cases[] = {{57, 7}, {51, 7}, {44, 2}, {46, 4}, {60, 10}, {52, 2}, {47, 2}, {0, 2}};
    for (const Case& c : cases) {
        answer(c.code);
        EXPECT_EQ(kiv_->getAutoTapPace(), c.pace) << "answer " << c.code;
    }
    // The starting values, checked first so that the change after 98 and 99 is seen to come from
    // those answers.
    EXPECT_FALSE(kiv_->getTapButtonFlg());
    EXPECT_TRUE(kiv_->canQuitDirectly());
    answer(98);
    answer(99);
    EXPECT_TRUE(kiv_->getTapButtonFlg());
    EXPECT_FALSE(kiv_->canQuitDirectly());
    // The codes used here change only state; none of them raises a game event.
    EXPECT_TRUE(events_.empty());
}

TEST_F(KivmanagerTest, AVideoAnswerPaysOnlyWhileItsRequestIsPending) {
    kiv_->initJni();
    testkit::LogCapture log;
    // With no request pending, a "watched" code raises no event, even after initJni.
    answer(3);  // nothing asked
    EXPECT_TRUE(events_.empty());

    struct Case {
        const char* request;
        int code;
        const char* event;
    };
    // KivADOKDuBo and KivADOKPig each have two answers, one event for each outcome. Event names
    // are compared letter by letter, so the odd spellings KivNADOKDuBo and KivADNOKPig must stay
    // as they are.
    const Case cases[] = {
        {"KivADOKSJ", 1, "KivADOKSJ"},         {"KivADOKAuto", 2, "KivADOKAuto"},
        {"KivADOKShopZS", 3, "KivADOKShopZS"}, {"KivADOKSkillReset", 4, "KivADOKSkillReset"},
        {"KivADOKDuBo", 5, "KivADOKDuBo"},     {"KivADOKDuBo", 6, "KivNADOKDuBo"},
        {"KivADOKPig", 7, "KivADOKPig"},       {"KivADOKPig", 8, "KivADNOKPig"},
        {"KivADOKBox", 9, "KivADOKBox"},       {"KivADOK2xCoin", 10, "KivADOK2xCoin"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so the comparison below demands exactly one event from the two
        // answers.
        events_.clear();
        kiv_->KivManagerCallJni(c.request, true);
        answer(c.code);
        answer(c.code);  // twice: the second pays nothing
        EXPECT_EQ(events_, std::vector<std::string>{c.event}) << c.request;
    }
    // 5 and 6 answer one request: after "watched" the "not watched" has nothing to clear.
    events_.clear();
    kiv_->KivManagerCallJni("KivADOKDuBo", true);
    answer(5);
    answer(6);
    EXPECT_EQ(events_, std::vector<std::string>{"KivADOKDuBo"});
}

TEST_F(KivmanagerTest, AnAnswerBeforeInitJniIsOnlyLogged) {
    testkit::LogCapture log;
    // The request is made, yet the answer still has no effect: without initJni an answer is
    // dropped whether or not something is pending. Code 43 likewise leaves the reward level at 0.
    kiv_->KivManagerCallJni("KivADOKBox", true);
    answer(9);
    answer(43);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(kiv_->getRewardLevel(), 0);
    // Matched literally, spelling included, so changing the log text means changing it here as
    // well.
    EXPECT_TRUE(log.contains("Kiv ------ Java call C 9 faild!"));
    EXPECT_TRUE(log.contains("Kiv ------ Java call C 43 faild!"));
}

TEST_F(KivmanagerTest, RemindersGoToTheJavaSide) {
    kiv_->KivManagersetLocalNotification("come back", 3600, 2);
    kiv_->KivManagercancelLocalNotification(6);
    EXPECT_EQ(java_->notes, (std::vector<std::string>{"2@3600:come back", "cancel 6"}));
}

// --- Welcome reward ----------------------------------------------------------------------

TEST_F(KivmanagerTest, TheRewardLevelDecidesThePagesAndTheGifts) {
    struct Case {
        int answerCode;
        int pages;
        int diamonds;
        int tickets;
        bool avatar;
    };
    // Each level adds to the one before: 41 shows one page and gives coins only, 42 adds a page,
    // 20 diamonds and 2 tickets, and 43 adds a third page and the avatar. The 10000 coins come
    // with all three.
    const Case cases[] = {{41, 1, 0, 0, false}, {42, 2, 20, 2, false}, {43, 3, 20, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answerCode);
        // The reward comes once, so each row needs a new scene and a new manager. The framework
        // has already run SetUp, so the round starts with TearDown, and the framework's own final
        // TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        // The settings are put back to the state before any welcome: no "yyjl" and every marker at
        // its default.
        eng::settings().remove("yyjl");
        for (const Kivmanager::Marker& m : Kivmanager::kMarkers)
            eng::settings().remove(m.key);
        kiv_->initJni();
        answer(c.answerCode);
        // Read before the tutorial ends, as the coins are checked as an increase and not as a
        // total.
        BigInt coins = data_->getCoin();
        finishTutorialOnTheBattleScene();
        ASSERT_NE(rewardLayer(), nullptr);
        EXPECT_EQ(visiblePages(), 1);
        EXPECT_EQ(data_->getCoin(), coins + 10000);
        EXPECT_EQ(data_->getDiamond(), c.diamonds);
        EXPECT_EQ(data_->getCasinoTicket(), c.tickets);
        EXPECT_EQ(data_->hasAvatar(4, 0), c.avatar);
        EXPECT_EQ(eng::settings().getInt("yyjl", 0), 1);
        EXPECT_EQ(std::count(events_.begin(), events_.end(), "KivShowZS"), 1);
        // Granting moves every marker off its default. A marker that is off its default withholds
        // the gifts, as a later test shows, so this is also what stops a second grant.
        for (const Kivmanager::Marker& m : Kivmanager::kMarkers)
            EXPECT_NE(eng::settings().getInt(m.key, m.defaultValue), m.defaultValue) << m.key;
        // One page shows at a time and closing the last one removes the layer. For 43 the loop
        // closes three pages and ends with seen at 4, so seen - 1 is the page count. The bound of
        // 3 ends the loop even if the layer stays, and the check after it then fails.
        int seen = 1;
        for (; rewardLayer() != nullptr && seen <= 3; ++seen) {
            EXPECT_EQ(visiblePages(), 1);
            closeShownPage();
        }
        EXPECT_EQ(seen - 1, c.pages);
        EXPECT_EQ(rewardLayer(), nullptr);
    }
}

TEST_F(KivmanagerTest, ARestoredSaveKeepsWhatItHadAndTicketsStopAt99) {
    kiv_->initJni();
    answer(43);
    data_->setDiamond(500);
    // Two tickets on top of 98 would make 100; the total stops at 99. The diamonds are added to
    // the 500 already there.
    data_->setCasinoTicket(98);
    finishTutorialOnTheBattleScene();
    EXPECT_EQ(data_->getDiamond(), 520);
    EXPECT_EQ(data_->getCasinoTicket(), 99);
}

TEST_F(KivmanagerTest, FinishingTheTutorialBeforeAnyLevelShowsAndGrantsNothingThenOrLater) {
    kiv_->initJni();
    BigInt coins = data_->getCoin();
    finishTutorialOnTheBattleScene();
    // Set although nothing was given: the one chance is used up, so neither the later answer 43
    // nor a new battle scene brings the reward back.
    EXPECT_EQ(eng::settings().getInt("yyjl", 0), 1);
    answer(43);
    frames(2);
    // A new battle scene is built because a waiting reward is shown when a scene starts. game_
    // must then point to the new scene, as rewardLayer() looks there.
    game_->removeFromParent();
    eng::Director::instance().runWithScene(Game::scene());
    game_ = Game::running();
    frames(2);
    EXPECT_EQ(rewardLayer(), nullptr);
    EXPECT_EQ(data_->getCoin(), coins);
    EXPECT_EQ(data_->getDiamond(), 0);
}

TEST_F(KivmanagerTest, WithTheMarkersOverwrittenThePagesShowButNothingIsGranted) {
    eng::settings().remove("yyjl");
    // One marker that is off its default by 1 is enough to withhold all gifts. The pages do not
    // depend on the markers and still show.
    eng::settings().setInt(Kivmanager::kMarkers[1].key, Kivmanager::kMarkers[1].defaultValue + 1);
    kiv_->initJni();
    answer(43);
    BigInt coins = data_->getCoin();
    finishTutorialOnTheBattleScene();
    ASSERT_NE(rewardLayer(), nullptr);
    EXPECT_EQ(visiblePages(), 1);
    EXPECT_EQ(data_->getCoin(), coins);
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_FALSE(data_->hasAvatar(4, 0));
    EXPECT_NE(eng::settings().getInt(Kivmanager::kMarkers[0].key, 0),
              Kivmanager::kMarkers[0].defaultValue);
}

// The record may report the tutorial over before any battle scene exists (at launch):
// the reward waits for the scene and comes once, with the level of that moment.
TEST_F(KivmanagerTest, AWelcomeWithoutABattleSceneWaitsForIt) {
    kiv_->initJni();
    answer(42);
    endTutorial();
    ASSERT_TRUE(data_->getTutorialEndFlg());
    EXPECT_TRUE(kiv_->isWelcomeDeferred());
    EXPECT_EQ(data_->getDiamond(), 0);
    answer(43);  // announced afterwards: not used
    start();
    frames(1);
    ASSERT_NE(rewardLayer(), nullptr);
    // 20 diamonds without the avatar is the gift set of answer 42. Had the later 43 been used, the
    // avatar would be there too.
    EXPECT_EQ(data_->getDiamond(), 20);
    EXPECT_FALSE(data_->hasAvatar(4, 0));
    EXPECT_FALSE(kiv_->isWelcomeDeferred());
}

}  // namespace
