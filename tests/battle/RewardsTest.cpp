// The reward offers of the battle scene: the double-coin cat and window, the goddess
// window, the settlement of a watched video, the piggy bank and the login bonus with its
// time check. The edition bridge is a fake that records the video requests and holds the
// time check's answer until the test gives it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "battle/UI.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "model/HelpPages.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr int64_t kDay = 24 * 3600;

// Stands in for the platform bridge and answers nothing by itself: a video ends when the test
// posts its event, and a time check when the test runs the stored callback.
class FakeBridge : public EditionHooks {
public:
    void KivManagerCallJni(const std::string& request, bool isVideo) override {
        if (isVideo) videos.push_back(request);
    }
    void checkServerTime(std::function<void(int)> done) override {
        // The callback stays in the list after it has run, so a test can give the same answer
        // twice or long after the window that asked has gone.
        checks.push_back(std::move(done));
    }
    std::vector<std::string> videos;
    std::vector<std::function<void(int)>> checks;
};

class RewardsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        bridge_ = std::make_shared<FakeBridge>();
        // The hooks are installed before the scene is started, so the time check of its first
        // frame already reaches the fake.
        setEditionHooks(bridge_);
    }

    // The battle scene after its first frame's time check, which stays unanswered.
    Game* begin() {
        Game* game = start();
        frames(1);
        // Dropping the first frame's callback leaves the list to the checks that a login window
        // asks for, which lets tests count them and take the last one.
        bridge_->checks.clear();
        return game;
    }

    void post(const char* name) {
        eng::Director::instance().getEventDispatcher().dispatchCustomEvent(name);
    }

    Modal* window() const { return dynamic_cast<Modal*>(game_->getWindow()); }
    // window() is null while the slot is empty or holds something that is not a Modal, and this
    // does not check for it, so a test makes sure of the window first.
    eng::Node* content() const { return window()->getChildLayer(); }

    // Presses a menu item the way a finger does, at its middle.
    void press(eng::Node* item) {
        ASSERT_NE(item, nullptr);
        const eng::Size size = item->getContentSize();
        touch(item->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // The item of the window's menu at `at`.
    eng::MenuItem* itemAt(eng::Node* layer, eng::Vec2 at) const {
        // The items are found by exact position, given as the screen centre (384, 512) plus an
        // offset. A shifted button in the window's layout makes this return null, and press() then
        // fails.
        for (eng::Node* child : layer->getChildren()) {
            auto* menu = dynamic_cast<eng::Menu*>(child);
            if (menu == nullptr) continue;
            for (eng::Node* entry : menu->getChildren()) {
                if (entry->getPosition() == at) return dynamic_cast<eng::MenuItem*>(entry);
            }
        }
        return nullptr;
    }
    eng::MenuItem* buttonOf(int tag) const {
        eng::Node* menu = game_->getChildByTag(tag);
        if (menu == nullptr || menu->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<eng::MenuItem*>(menu->getChildren().front());
    }
    static std::string text(const eng::Node* parent, const std::string& name) {
        auto* label = parent != nullptr ? parent->getChildByName<eng::Label>(name) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // Sends a video request's answer as the bridge would.
    void watched(const char* event) { post(event); }

    // The record as a restart reads it back from the save.
    void reload() {
        // The save has to be finished before the instance is dropped, or the new one could read an
        // older record. data_ is then pointed at the new instance, as the old pointer is no longer
        // valid.
        DataManager::waitForBackgroundSave();
        DataManager::restartInstanceForTests();
        data_ = DataManager::getInstance();
    }

    std::shared_ptr<FakeBridge> bridge_;
};

// --- The double-coin offer -------------------------------------------------------------------

TEST_F(RewardsTest, TheCatWaitsForTheTutorialStaysSingleAndStaysAwayDuringDoubleCoins) {
    start(false);
    game_->show2xBtn();
    EXPECT_EQ(game_->getChildByTag(tags::kCoin2xButton), nullptr) << "during the tutorial";

    endTutorial();
    game_->show2xBtn();
    game_->show2xBtn();
    int cats = 0;
    for (eng::Node* child : game_->getChildren())
        cats += child->getTag() == tags::kCoin2xButton;
    EXPECT_EQ(cats, 1);

    game_->removeChildByTag(tags::kCoin2xButton);
    data_->startCoin2xTime();
    game_->show2xBtn();
    EXPECT_EQ(game_->getChildByTag(tags::kCoin2xButton), nullptr) << "during double coins";
}

TEST_F(RewardsTest, WatchingFromTheCatWindowStartsDoubleCoinsAndSavesThem) {
    begin();
    game_->show2xBtn();
    seconds(1.1f);
    press(buttonOf(tags::kCoin2xButton));
    ASSERT_NE(window(), nullptr);
    // The pending reward doubles as the kind of offer: -2 stands for double coins, -1 for
    // diamonds, 0 for nothing offered, and a positive number is the coins to pay.
    EXPECT_EQ(game_->getPendingVideoReward(), -2);
    seconds(0.3f);
    press(itemAt(content(), {384 + 130, 512 - 190}));
    EXPECT_EQ(bridge_->videos, std::vector<std::string>{"KivADOK2xCoin"});
    // The press takes the cat away and begins to close the window without waiting for the video. A
    // false getCloseOkFlg() marks a window that is already closing.
    EXPECT_EQ(game_->getChildByTag(tags::kCoin2xButton), nullptr);
    EXPECT_FALSE(window()->getCloseOkFlg());

    watched(event::kKivADOK2xCoin);
    EXPECT_TRUE(data_->isCoin2xTime());
    // Other rewards bring their message one second after the settlement, so 1.5 s would show one
    // here too.
    seconds(1.5f);
    EXPECT_EQ(game_->getWindow(), nullptr) << "double coins bring no message window";
    // The scene is dropped before the record under it is replaced, so that no node goes on working
    // with the old instance.
    eng::Director::instance().reset();
    reload();
    EXPECT_TRUE(data_->isCoin2xTime()) << "the settlement was saved";
}

TEST_F(RewardsTest, TheNextTimeButtonOnlyClosesAndTheCatStays) {
    begin();
    game_->show2xBtn();
    game_->show2xWindow();
    seconds(0.3f);
    eng::Node* later = content()->getChildByName("nobtn");
    ASSERT_NE(later, nullptr);
    press(later->getChildren().front());
    seconds(0.4f);
    EXPECT_EQ(game_->getWindow(), nullptr);
    EXPECT_TRUE(bridge_->videos.empty());
    EXPECT_NE(game_->getChildByTag(tags::kCoin2xButton), nullptr);
}

// --- The goddess window and the settlement ---------------------------------------------------

TEST_F(RewardsTest, TheGoddessOffersFourAreasOfCoinsOrTenDiamondsAndPaysWhatShowed) {
    begin();
    const BigInt areaCoins = data_->getTotalEnemyCoin();
    bool sawCoins = false, sawDiamonds = false;
    // The random generator decides between coins and diamonds. Seeds 1 to 59 are tried until both
    // kinds have come up, and the final check fails if one did not.
    for (uint32_t seed = 1; seed < 60 && !(sawCoins && sawDiamonds); ++seed) {
        eng::random().seed(seed);
        game_->showGoddessWindow();
        ASSERT_NE(window(), nullptr);
        EXPECT_FALSE(window()->isTapClose());
        // Read while the window is open, since the payment has to match what it offered and not a
        // sum worked out again when the answer arrives.
        const BigInt pending = game_->getPendingVideoReward();
        const bool coins = pending != -1;
        // A kind that was already tested is closed again. The wait lets the window leave the slot,
        // because an offer does not open over another one.
        if ((coins && sawCoins) || (!coins && sawDiamonds)) {
            window()->close();
            seconds(0.4f);
            continue;
        }
        SCOPED_TRACE(coins ? "coins" : "diamonds");
        if (coins) {
            EXPECT_EQ(pending, areaCoins * 4);
        }
        seconds(0.3f);
        press(itemAt(content(), {384, 512 - 230}));
        EXPECT_EQ(bridge_->videos.back(), "KivADOKBox");
        seconds(0.4f);

        const BigInt coinsBefore = data_->getCoin();
        const int diamondsBefore = data_->getDiamond();
        watched(event::kKivADOKBox);
        if (coins) {
            EXPECT_EQ(data_->getCoin(), coinsBefore + pending);
        } else {
            EXPECT_EQ(data_->getDiamond(), diamondsBefore + 10);
        }
        // The payment is immediate and the message comes a second later, so the slot is still
        // empty here.
        EXPECT_EQ(game_->getWindow(), nullptr);
        seconds(1.05f);
        ASSERT_NE(game_->getWindow(), nullptr) << "the message a second later";
        EXPECT_EQ(game_->getWindow()->getParent(), game_->getParent());
        const std::string message =
            coins ? Utils::format(TranslateManager::getInstance()->getString("get_coin_format"),
                                  Utils::formatNumberK(pending))
                  : Utils::format(
                        TranslateManager::getInstance()->getString("get_free_diamond_format"), 10);
        int found = 0;
        for (eng::Node* child :
             dynamic_cast<Modal*>(game_->getWindow())->getChildLayer()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                found += label->getString() == message;
        EXPECT_EQ(found, 1) << message;
        game_->closeWindow();
        seconds(0.4f);
        (coins ? sawCoins : sawDiamonds) = true;
    }
    EXPECT_TRUE(sawCoins && sawDiamonds);
}

TEST_F(RewardsTest, TheWindowOpenedLastDecidesTheSettlement) {
    begin();
    game_->showGoddessWindow();
    game_->closeWindow();
    seconds(0.4f);
    game_->show2xWindow();
    game_->closeWindow();
    seconds(0.4f);
    const BigInt coins = data_->getCoin();
    const int diamonds = data_->getDiamond();
    // Closing a window leaves its pending reward in place, and opening the next replaces it. The
    // goddess's event therefore settles the double coins opened last: the pending value decides,
    // not the name of the event.
    watched(event::kKivADOKBox);
    EXPECT_TRUE(data_->isCoin2xTime());
    EXPECT_EQ(data_->getCoin(), coins);
    EXPECT_EQ(data_->getDiamond(), diamonds);
}

TEST_F(RewardsTest, AnOfferDoesNotStackOnAnOpenWindowAndAMessageThatFindsOneIsSkipped) {
    begin();
    // An unrelated window takes the slot, so both offers have to give way and leave the pending
    // reward at 0.
    game_->showWarningWindow("network_warning");
    game_->show2xWindow();
    game_->showGoddessWindow();
    EXPECT_EQ(game_->getPendingVideoReward(), 0) << "neither offer opened";

    game_->closeWindow();
    seconds(0.4f);
    eng::random().seed(3);
    game_->showGoddessWindow();
    const BigInt pending = game_->getPendingVideoReward();
    game_->closeWindow();
    seconds(0.4f);
    const BigInt coins = data_->getCoin();
    const int diamonds = data_->getDiamond();
    watched(event::kKivADOKBox);
    // Opened inside the second between the settlement and its message, so the message finds the
    // slot taken. The message is dropped while the payment stands.
    game_->showWarningWindow("network_warning");
    eng::Node* warning = game_->getWindow();
    seconds(1.1f);
    EXPECT_EQ(game_->getWindow(), warning) << "the message did not stack";
    EXPECT_TRUE(data_->getCoin() > coins || data_->getDiamond() > diamonds) << pending;
}

TEST_F(RewardsTest, AWatchedAnswerWithNothingOfferedPaysNothing) {
    begin();
    const BigInt coins = data_->getCoin();
    // Nothing is pending, so neither event pays, whatever its name says.
    watched(event::kKivADOKBox);
    watched(event::kKivADOK2xCoin);
    EXPECT_EQ(data_->getCoin(), coins);
    EXPECT_FALSE(data_->isCoin2xTime());
    seconds(1.1f);
    EXPECT_EQ(game_->getWindow(), nullptr);
}

// --- The piggy bank --------------------------------------------------------------------------

TEST_F(RewardsTest, NineSavedCoinsShowNoPigAndTenShowItWithItsHelpOnce) {
    begin();
    // The bank pays ten coins of a tenth each, so 9 saved coins, undoubled, would be worth 0
    // apiece and 10 is the least that pays. The help is kept for the pig that really appears.
    data_->setSleepCoin(9);
    game_->showSleepCoin();
    EXPECT_EQ(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
    EXPECT_TRUE(data_->isShowHelp(help::kPiggyBank));

    data_->setSleepCoin(10);
    game_->showSleepCoin();
    ASSERT_NE(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
    EXPECT_GT(game_->getChildByTag(tags::kPigOrWarningButton)->getLocalZOrder(),
              game_->getUI()->getLocalZOrder())
        << "drawn over the header strip it sits in";
    EXPECT_FALSE(data_->isShowHelp(help::kPiggyBank)) << "help 1 shown with the first pig";
    game_->showSleepCoin();
    int pigs = 0;
    for (eng::Node* child : game_->getChildren())
        pigs += child->getTag() == tags::kPigOrWarningButton;
    EXPECT_EQ(pigs, 1);
}

TEST_F(RewardsTest, ThePigWindowPaysOnceAtNextTimeAndAsksForTheVideoOtherwise) {
    begin();
    data_->setSleepCoin(1000);
    game_->showSleepCoin();
    // The help that came with the first pig is shown under this tag; it is removed so that the pig
    // button can be pressed.
    game_->removeChildByTag(tags::kStory);
    press(buttonOf(tags::kPigOrWarningButton));
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // This window hangs on the running scene and not in the game's window slot, so window() does
    // not see it and it is found by its tag.
    auto* pigWindow = dynamic_cast<Modal*>(scene->getChildByTag(tags::kPigWindow));
    ASSERT_NE(pigWindow, nullptr);
    EXPECT_EQ(pigWindow->getLocalZOrder(), tags::kModal);
    EXPECT_EQ(pigWindow->getChildLayer()->getChildByName(Modal::kFrameName) != nullptr, true);
    seconds(0.3f);
    press(itemAt(pigWindow->getChildLayer(), {384 + 130, 512 - 115}));
    EXPECT_EQ(bridge_->videos, std::vector<std::string>{"KivADOKPig"});
    seconds(0.4f);
    EXPECT_EQ(scene->getChildByTag(tags::kPigWindow), nullptr);
    EXPECT_EQ(data_->getSleepCoin(), 1000) << "the payout waits for the answer";

    press(buttonOf(tags::kPigOrWarningButton));
    pigWindow = dynamic_cast<Modal*>(scene->getChildByTag(tags::kPigWindow));
    ASSERT_NE(pigWindow, nullptr);
    seconds(0.3f);
    eng::MenuItem* later = itemAt(pigWindow->getChildLayer(), {384 - 130, 512 - 115});
    press(later);
    // The second press lands on a window that is already closing. The empty bank and the single
    // notice 102 show that one payout took place.
    press(later);
    EXPECT_EQ(data_->getSleepCoin(), 0);
    EXPECT_EQ(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
    EXPECT_EQ(game_->getNoticeIds(), std::vector<int>{102});
}

// --- The login bonus -------------------------------------------------------------------------

class LoginBonusTest : public RewardsTest {
protected:
    // Receives the bonus on `days` days in a row, ending yesterday.
    void streak(int days) {
        // The clock goes back by the whole streak and forward a day after each receipt, so it ends
        // where it began. For 4 days the bonus is received 4, 3, 2 and 1 days ago.
        clock_->advance(-days * kDay);
        for (int i = 0; i < days; ++i) {
            data_->getLoginBonusDay();
            data_->receiveLoginBonus();
            clock_->advance(kDay);
        }
    }
    // The names count from 0: "day4" is the fifth day, shown as DAY 5.
    eng::Node* cell(int day) const {
        return content()->getChildByName("day" + std::to_string(day));
    }
    bool highlighted(int day) const { return cell(day)->getChildByName("today") != nullptr; }
    bool marked(int day) const { return cell(day)->getChildByName("received") != nullptr; }
    eng::Node* box() const {
        for (eng::Node* child : content()->getChildren())
            if (child->getChildByName("time") != nullptr) return child;
        return nullptr;
    }
    std::string bigDay() const {
        for (eng::Node* child : box()->getChildren())
            if (child->getChildByName("day") != nullptr) return text(child, "day");
        return "<none>";
    }
    eng::MenuItem* receiveButton() const {
        eng::Node* menu = content()->getChildByName("okmenu");
        return menu != nullptr ? menu->getChildByName<eng::MenuItem>("okitem") : nullptr;
    }
    void answer(int result) {
        ASSERT_FALSE(bridge_->checks.empty());
        // The callback is copied out before it runs: if it asks for another check, the list grows
        // and may move the stored function while it is still executing.
        auto done = bridge_->checks.back();
        done(result);
    }
};

TEST_F(LoginBonusTest, TheCalendarHighlightsTodayWhileOpenAndYesterdaysDayOnceReceived) {
    struct Case {
        const char* what;
        int streak;
        bool receivedToday;
        int highlighted;
        const char* day;
        int gems;
    };
    // With n days received and today open, the highlight is on index n. Once today is received the
    // count goes up by one and the highlight stays: after 4 days plus today the count is 5 and
    // index 4 is lit, with cells 0 to 4 marked.
    const Case cases[] = {
        {"a first login", 0, false, 0, "DAY 1", 10},
        {"day five open", 4, false, 4, "DAY 5", 100},
        {"day five received", 4, true, 4, "DAY 5", 100},
        {"the fifteenth received", 14, true, 14, "DAY 15", 200},
        {"a broken streak", -3, false, 0, "DAY 1", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scene first, then record, then clock, so that each case starts from a fresh record at
        // the same time and no node of the last case meets the new record.
        eng::Director::instance().reset();
        DataManager::resetInstanceForTests();
        data_ = DataManager::getInstance();
        clock_->set(kStart);
        if (c.streak < 0) {
            // A negative number asks for a broken streak: 3 days received up to yesterday, then
            // two more days without a receipt. The count falls back to 0 and the calendar to DAY
            // 1.
            streak(-c.streak);
            clock_->advance(2 * kDay);
        } else {
            streak(c.streak);
        }
        if (c.receivedToday) {
            data_->getLoginBonusDay();
            data_->receiveLoginBonus();
        }
        begin();
        game_->showLoginBonusWindow();
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->getName(), "loginbonuswin");
        const int d = data_->getLoginBonusDay();
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(highlighted(i), i == c.highlighted) << "day index " << i;
            EXPECT_EQ(marked(i), i < d) << "day index " << i;
        }
        EXPECT_EQ(bigDay(), c.day);
        EXPECT_EQ(text(content(), "gems"), "x " + std::to_string(c.gems));
        const std::string key = c.receivedToday ? "next_bonus_time_format" : "bonus_time_format";
        // The remaining time is worked out again here and compared as text, which holds because
        // the clock has not moved since the window opened.
        EXPECT_EQ(text(box(), "time"),
                  Utils::format(TranslateManager::getInstance()->getString(key),
                                Utils::intToHMS(Utils::timeTomorrowUtc())));
        EXPECT_NE(content()->getChildByName("loading"), nullptr);
        EXPECT_EQ(bridge_->checks.size(), 1u) << "the window checks the time";
    }
}

TEST_F(LoginBonusTest, AConfirmedTimePaysOnceEvenWhenTheAnswerComesTwice) {
    begin();
    game_->showLoginBonusBtn();
    ASSERT_NE(game_->getChildByTag(tags::kLoginBonusButton), nullptr);
    press(buttonOf(tags::kLoginBonusButton));
    ASSERT_NE(window(), nullptr);
    seconds(0.3f);
    const int diamonds = data_->getDiamond();
    answer(1);
    answer(1);
    EXPECT_EQ(content()->getChildByName("loading"), nullptr);
    int menus = 0;
    for (eng::Node* child : content()->getChildren())
        menus += child->getName() == "okmenu";
    EXPECT_EQ(menus, 1) << "the button is replaced, not added twice";
    eng::MenuItem* receive = receiveButton();
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(receive->isEnabled());

    press(receive);
    // The day is used up at the press, while the diamonds follow as a pickup. The check on them
    // comes after 3 s, when the pickup has been credited.
    EXPECT_FALSE(data_->canReceiveLoginBonus());
    EXPECT_EQ(game_->getChildByTag(tags::kLoginBonusButton), nullptr);
    EXPECT_FALSE(window()->getCloseOkFlg());
    game_->showLoginBonusReceiveBtn(1);  // a late answer to the closing window
    seconds(3.0f);
    EXPECT_EQ(data_->getDiamond(), diamonds + 10) << "the diamond pickup was credited";

    game_->showLoginBonusWindow();
    seconds(0.3f);
    answer(1);
    ASSERT_NE(receiveButton(), nullptr);
    EXPECT_FALSE(receiveButton()->isEnabled()) << "received today";
    press(receiveButton());
    seconds(3.0f);
    EXPECT_EQ(data_->getDiamond(), diamonds + 10);
}

TEST_F(LoginBonusTest, AnUnconfirmedTimeMarksTheButtonAndOpensOnlyItsWarning) {
    // Besides 1 for a confirmed time, the check can answer 0, which leads to the network warning,
    // or 2, which leads to the device time warning.
    const struct {
        int result;
        const char* warning;
    } cases[] = {{0, "network_warning"}, {2, "device_time_warning"}};
    begin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        game_->showLoginBonusWindow();
        seconds(0.3f);
        answer(c.result);
        eng::MenuItem* receive = receiveButton();
        ASSERT_NE(receive, nullptr);
        EXPECT_NE(receive->getChildByName("mark"), nullptr);
        EXPECT_TRUE(receive->isEnabled()) << "today's bonus is open";
        press(receive);
        EXPECT_TRUE(data_->canReceiveLoginBonus()) << "nothing paid";
        auto* warning = dynamic_cast<Modal*>(game_->getWindow());
        ASSERT_NE(warning, nullptr) << "the warning took the login window's place";
        EXPECT_NE(warning->getName(), "loginbonuswin");
        const std::string expected = TranslateManager::getInstance()->getString(c.warning);
        bool says = false;
        for (eng::Node* child : warning->getChildLayer()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                says |= label->getString() == expected;
        EXPECT_TRUE(says);
        game_->closeWindow();
        seconds(0.4f);
    }
}

TEST_F(LoginBonusTest, AnAnswerAfterTheWindowClosedIsIgnored) {
    begin();
    game_->showLoginBonusWindow();
    seconds(0.3f);
    game_->closeWindow();
    answer(1);  // while it squashes away
    seconds(0.4f);
    answer(1);  // after it has gone
    EXPECT_EQ(game_->getWindow(), nullptr);
    EXPECT_TRUE(data_->canReceiveLoginBonus());

    // The slot is filled again, but by a different window, so checking that some window is open
    // would not be enough to ignore the answer.
    game_->showWarningWindow("network_warning");
    answer(1);  // another window holds the slot
    EXPECT_EQ(dynamic_cast<Modal*>(game_->getWindow())->getChildLayer()->getChildByName("okmenu"),
              nullptr);
}

TEST_F(LoginBonusTest, OpenedFromAnotherWindowThatWindowClosesFirst) {
    begin();
    game_->showWarningWindow("network_warning");  // stands in for the settings window
    auto* settings = dynamic_cast<Modal*>(game_->getWindow());
    game_->showLoginBonusWindow();
    // The old window is closing while the new one already holds the slot, so for a moment both are
    // children of the game. After 0.4 s one is left.
    EXPECT_FALSE(settings->getCloseOkFlg());
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->getName(), "loginbonuswin");
    seconds(0.4f);
    int windows = 0;
    for (eng::Node* child : game_->getChildren())
        windows += dynamic_cast<Modal*>(child) != nullptr;
    EXPECT_EQ(windows, 1);
}

}  // namespace
