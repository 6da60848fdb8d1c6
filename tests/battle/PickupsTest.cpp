// Pickups and the goddess on a running battle scene: when rewards are credited (once, as
// they leave the screen, including the teardown of their layer), the goddess's rhythm and
// gifts, and the piggy-bank payout.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "battle/Coin.h"
#include "battle/CrystalSeed.h"
#include "battle/Diamond.h"
#include "battle/Goddess.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/text/SettingsKeys.h"
#include "tests/battle/GameSceneFixture.h"

namespace {

// Collects the direct children that are a T, in child order; deeper nodes are not searched. The
// pointers do not own their nodes.
template <typename T>
std::vector<T*> childrenOf(const eng::Node* parent) {
    std::vector<T*> out;
    for (eng::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    return out;
}

}  // namespace

class PickupsTest : public GameSceneTest {
protected:
    // Low effects are switched off after the base set-up, so tests start with full flights unless
    // they write 1 themselves.
    void SetUp() override {
        GameSceneTest::SetUp();
        setting::write(setting::kLowSpec, 0);
    }

    // Frames and the wall clock together, a whole second at a time.
    void live(int secondsToLive) {
        for (int s = 0; s < secondsToLive; ++s) {
            frames(60);
            clock_->advance(1);
        }
    }

    Goddess* goddess() const { return game_->getChildByTag<Goddess>(tags::kGoddess); }
    // The text of notice `id`, or "" when it is not showing.
    std::string noticeText(int id) const {
        eng::Node* bar = game_->getChildByTag(tags::kNoticeBase + id);
        auto* name = bar != nullptr ? bar->getChildByName<eng::Label>("name") : nullptr;
        return name != nullptr ? name->getString() : "";
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    std::vector<Coin*> coins() const { return childrenOf<Coin>(layer()); }
    eng::Vec2 centre() const { return {384, 512}; }
};

TEST_F(PickupsTest, CoinsAreCreditedWhenTheyLeaveTheScreenAndOnlyThen) {
    start();
    const BigInt before = data_->getCoin();
    game_->dropCoins(1234, 3, centre());
    ASSERT_EQ(coins().size(), 3u);

    // The earliest a coin can start to fly is after 1.3 s (no wait, the hop, the rest).
    seconds(1.25f);
    EXPECT_EQ(coins().size(), 3u);
    EXPECT_EQ(data_->getCoin(), before);

    // The latest one lands 0.3 + 0.3 + 1 + 1 s after the drop.
    seconds(1.4f);
    // 1.25 + 1.4 = 2.65 s have passed, just beyond the latest landing at 2.6 s.
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(data_->getCoin(), before + 3 * 1234);
    seconds(3);
    EXPECT_EQ(data_->getCoin(), before + 3 * 1234);
}

TEST_F(PickupsTest, LowEffectsCreditsAtTheStartOfTheFlightAndStillShowsTheAmount) {
    start();
    setting::write(setting::kLowSpec, 1);
    const BigInt before = data_->getCoin();
    game_->dropCoins(25000, 3, centre());

    seconds(1.65f);  // every coin has finished its hop and rest, none could have flown 1 s
    // A flight starts at the latest at 0.3 + 0.3 + 1 = 1.6 s, while with full effects the first
    // landing would be at 1.3 + 1 = 2.3 s. A credit seen at 1.65 s therefore comes from the start
    // of the flight.
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(data_->getCoin(), before + 3 * 25000);
    auto labels = childrenOf<eng::BitmapLabel>(layer());
    ASSERT_EQ(labels.size(), 3u);
    for (auto* label : labels) {
        EXPECT_EQ(label->getString(), Utils::formatNumberK(25000));
        EXPECT_EQ(label->getTag(), tags::kPickup);
    }
}

TEST_F(PickupsTest, DiamondsAndSeedsGoToTheirOwnCounters) {
    start();
    const int diamonds = data_->getDiamond();
    const int seeds = data_->getCrystalSeed();
    const BigInt coinsBefore = data_->getCoin();
    game_->dropCrystalSeeds(4, centre());
    Diamond* gem = Diamond::create(3);
    gem->setPosition(centre());
    layer()->addChild(gem, tags::kPickup, tags::kPickup);
    gem->remove();
    EXPECT_TRUE(childrenOf<eng::BitmapLabel>(layer()).empty()) << "a diamond shows no amount";

    seconds(3);
    EXPECT_EQ(data_->getDiamond(), diamonds + 3);
    EXPECT_EQ(data_->getCrystalSeed(), seeds + 4);
    EXPECT_EQ(data_->getCoin(), coinsBefore);
}

TEST_F(PickupsTest, PickupsOnScreenAreCreditedOnceWhenTheirLayerIsTornDown) {
    struct Case {
        const char* name;
        bool sceneSwitch;  // else a world rebuild of the battle layer
    };
    for (const Case& c : {Case{"world rebuild", false}, Case{"scene switch", true}}) {
        SCOPED_TRACE(c.name);
        // gtest has already set up once before the body runs, so each pass first ends that fixture
        // and begins a fresh one. The last one is left for gtest to tear down.
        TearDown();
        SetUp();
        start();
        const BigInt coinsBefore = data_->getCoin();
        const int seedsBefore = data_->getCrystalSeed();
        game_->dropCoins(777, 3, centre());
        game_->dropCrystalSeeds(2, centre());
        seconds(0.5f);  // mid-hop
        std::vector<Coin*> flying = coins();
        ASSERT_EQ(flying.size(), 3u);
        // One coin is now in flight while the other two are still hopping, so a single teardown
        // meets both states. The coin in flight must not be paid by its removal and again by its
        // flight.
        flying.front()->remove();  // one already on its way to the counter

        if (c.sceneSwitch) {
            // The frame lets the director carry out the switch. From here on the old scene is
            // gone, so the checks below use data_ and leave game_ and layer() alone.
            eng::Director::instance().replaceScene(eng::Scene::create());
            frames(1);
        } else {
            // The rebuild works in place and without a frame in between: the coins have left the
            // layer and are credited when the call returns.
            game_->showBg1();
            EXPECT_TRUE(coins().empty());
        }
        EXPECT_EQ(data_->getCoin(), coinsBefore + 3 * 777);
        EXPECT_EQ(data_->getCrystalSeed(), seedsBefore + 2);
        seconds(3);
        EXPECT_EQ(data_->getCoin(), coinsBefore + 3 * 777);
        EXPECT_EQ(data_->getCrystalSeed(), seedsBefore + 2);
    }
}

TEST_F(PickupsTest, AnUntappedGoddessGivesNothingAndTheNextComes120SecondsAfterSheLeaves) {
    start();
    frames(1);
    ASSERT_NE(goddess(), nullptr) << "a new game's first goddess is due at once";
    const BigInt coins = data_->getCoin();
    const int diamonds = data_->getDiamond();

    // She crosses in 18.5 s.
    const int64_t spawned = clock_->now();
    live(18);
    ASSERT_NE(goddess(), nullptr);
    // 18 s plus 31 frames comes to just over 18.5 s of flight. frames() leaves the wall clock
    // alone, which is why her leaving is stamped 18 s after her arrival and not 19.
    frames(31);
    ASSERT_EQ(goddess(), nullptr);
    const int64_t left = clock_->now();
    EXPECT_EQ(left - spawned, 18);
    EXPECT_EQ(data_->getCoin(), coins);
    EXPECT_EQ(data_->getDiamond(), diamonds);
    EXPECT_EQ(data_->getTapGoddessNum(), 0);

    // Her arrival alone would allow the next one at spawned + 120; her leaving moved that.
    clock_->set(left + 120);
    frames(1);
    // 120 s after her arrival would be left + 102, long past by now. The wait runs from her
    // leaving and has to be exceeded, so left + 120 is still too early and left + 121 brings her.
    EXPECT_EQ(goddess(), nullptr);
    clock_->set(left + 121);
    frames(1);
    ASSERT_NE(goddess(), nullptr);
    // She enters at the top right corner (one frame into her flight).
    EXPECT_NEAR(goddess()->getPosition().x, 768, 1);
    EXPECT_NEAR(goddess()->getPosition().y, 1024 - 200, 1);
}

TEST_F(PickupsTest, TappingTheGoddessTheFirstTimeTellsHelpNineAndGivesCoins) {
    start();
    frames(1);
    ASSERT_NE(goddess(), nullptr);
    frames(30);
    // touch() takes a point in world space, so the middle of her own box is converted, after half
    // a second of flight has changed her position.
    const eng::Vec2 at = goddess()->convertToWorldSpace(
        {goddess()->getContentSize().width / 2, goddess()->getContentSize().height / 2});
    const BigInt taps = data_->getTotalTapNum();
    const BigInt each = data_->getTotalEnemyCoin() / 5;
    ASSERT_GT(each, 0);
    const BigInt before = data_->getCoin();

    touch(at);
    EXPECT_EQ(data_->getTapGoddessNum(), 1);
    EXPECT_EQ(data_->getTotalTapNum(), taps) << "the goddess keeps her tap from the battle";
    EXPECT_FALSE(data_->isShowHelp(help::kGoddess));
    EXPECT_TRUE(data_->isShowStoryFile(story::helpFile(help::kGoddess)));
    std::vector<Coin*> gift = coins();
    ASSERT_EQ(gift.size(), 5u);
    for (Coin* coin : gift)
        EXPECT_EQ(coin->getValue(), each);
    EXPECT_TRUE(endsWith(noticeText(100), "+" + Utils::formatNumberK(each * 5))) << noticeText(100);

    touch(at);  // she is shrinking: nothing more
    EXPECT_EQ(data_->getTapGoddessNum(), 1);
    EXPECT_EQ(coins().size(), 5u);

    seconds(1.1f);
    EXPECT_EQ(goddess(), nullptr);
    EXPECT_EQ(data_->getCoin(), before + 5 * each);
    EXPECT_FALSE(data_->getGoddessFlg());
}

TEST_F(PickupsTest, GoddessGiftsFollowTheirProportions) {
    start();
    setting::write(setting::kLowSpec, 1);  // gifts are credited at once
    // Marking the help as shown takes the rolls past the fixed coin gift of a first tap. Level 3
    // is the lowest at which skill gifts are given; below it they turn into coins.
    data_->setShowHelp(help::kGoddess);
    data_->setPlayerLv(3);
    ASSERT_GT(data_->getTotalEnemyCoin() / 5, 0);

    constexpr int kRolls = 10000;
    std::map<std::string, int> outcomes;
    std::array<int, 6> skills{};
    for (int i = 0; i < kRolls; ++i) {
        // Skills left running from an earlier roll would be counted again, and with five running
        // the gift turns into coins.
        for (int s = 1; s <= 5; ++s)
            data_->setPresentSkillTime(s, 0);
        const BigInt coins = data_->getCoin();
        const int diamonds = data_->getDiamond();
        game_->tapGoddess();
        int skill = 0;
        for (int s = 1; s <= 5; ++s)
            if (data_->isUsingPresentSkill(s)) skill = s;
        // The outcome is read from what changed. Diamonds are recognised by exactly 3 more, and a
        // roll that changed neither counter and started no skill is taken to have opened the
        // window.
        if (data_->getDiamond() == diamonds + 3)
            ++outcomes["diamonds"];
        else if (data_->getCoin() > coins)
            ++outcomes["coins"];
        else if (skill != 0)
            ++outcomes["skill"], ++skills[skill];
        else
            ++outcomes["window"];
    }
    // Expected 60 %, 4 %, 12 % and 24 %, within 3.5 standard deviations.
    EXPECT_NEAR(outcomes["window"], 6000, 175);
    // The standard deviation is sqrt(n * p * (1 - p)): for diamonds sqrt(10000 * 0.04 * 0.96) is
    // about 19.6, times 3.5 about 69, rounded up to 70.
    EXPECT_NEAR(outcomes["diamonds"], 400, 70);
    EXPECT_NEAR(outcomes["coins"], 1200, 115);
    EXPECT_NEAR(outcomes["skill"], 2400, 150);
    EXPECT_EQ(outcomes.size(), 4u);
    // The skills share their part evenly. Of 2400 skill gifts each gets about 480 with a standard
    // deviation near 20, so 80 is about four of them.
    for (int s = 1; s <= 5; ++s)
        EXPECT_NEAR(skills[s], outcomes["skill"] / 5, 80) << "skill " << s;
}

TEST_F(PickupsTest, SkillGiftsFallBackToCoins) {
    struct Case {
        const char* name;
        int heroLv;
        bool allSkillsRunning;
    };
    for (const Case& c :
         {Case{"hero below level 3", 2, false}, Case{"every skill already running", 10, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        setting::write(setting::kLowSpec, 1);
        data_->setShowHelp(help::kGoddess);
        data_->setPlayerLv(c.heroLv);
        int skillGifts = 0, coinGifts = 0;
        for (int i = 0; i < 2000; ++i) {
            for (int s = 1; s <= 5; ++s)
                data_->setPresentSkillTime(s, c.allSkillsRunning ? 60 : 0);
            const BigInt coins = data_->getCoin();
            game_->tapGoddess();
            if (data_->getCoin() > coins) ++coinGifts;
            // Skipped when the skills were started beforehand, since a running skill then does not
            // tell whether a gift started it.
            for (int s = 1; s <= 5 && !c.allSkillsRunning; ++s)
                if (data_->isUsingPresentSkill(s)) ++skillGifts;
        }
        EXPECT_EQ(skillGifts, 0);
        // 12 % coins plus the 24 % of skill gifts: 36 % of 2000.
        EXPECT_NEAR(coinGifts, 720, 75);
    }
}

TEST_F(PickupsTest, PiggyBankPaysTenCoinsAndLosesTheRemainder) {
    struct Case {
        int saved;
        bool doubled;
        bool coin2x;
        int each;
    };
    // Both doublings are applied before the division by ten, which drops the remainder: 19 gives
    // 1, 19 * 2 = 38 gives 3, 19 * 4 = 76 gives 7. Dividing first would give 2 for the second
    // case, and 200 instead of 201 for 1005 saved coins.
    for (const Case& c : {Case{19, false, false, 1}, Case{19, true, false, 3},
                          Case{19, true, true, 7}, Case{1005, false, true, 201}}) {
        SCOPED_TRACE(testing::Message() << c.saved << " saved, doubled " << c.doubled
                                        << ", double-coin time " << c.coin2x);
        TearDown();
        SetUp();
        start();
        if (c.coin2x) data_->startCoin2xTime();
        data_->setSleepCoin(c.saved);
        // A bare node stands in for the pig button, so that its removal by tag can be seen.
        game_->addChild(eng::Node::create(), tags::kPigOrWarningButton, tags::kPigOrWarningButton);
        const BigInt before = data_->getCoin();

        game_->KivtapPig(c.doubled);
        std::vector<Coin*> paid = coins();
        ASSERT_EQ(paid.size(), 10u);
        for (Coin* coin : paid)
            EXPECT_EQ(coin->getValue(), c.each);
        EXPECT_EQ(data_->getSleepCoin(), 0);
        EXPECT_EQ(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
        const std::string shown = noticeText(102);
        EXPECT_TRUE(endsWith(shown, "+" + Utils::formatNumberK(10 * c.each))) << shown;

        seconds(1.05f);  // a gift coin flies for 1 s
        EXPECT_TRUE(coins().empty());
        EXPECT_EQ(data_->getCoin(), before + 10 * c.each);
    }
}

TEST_F(PickupsTest, AnEmptyPiggyBankPaysNothingAndKeepsItsButton) {
    start();
    data_->setSleepCoin(0);
    game_->addChild(eng::Node::create(), tags::kPigOrWarningButton, tags::kPigOrWarningButton);
    // Even with doubling asked for, zero saved coins end the call before a coin is dropped or the
    // button removed.
    game_->KivtapPig(true);
    EXPECT_TRUE(coins().empty());
    EXPECT_NE(game_->getChildByTag(tags::kPigOrWarningButton), nullptr);
}
