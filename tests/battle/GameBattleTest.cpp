// The battle loop: taps, hits, kills and their coins, the queue, automatic taps and the
// low-effects switch.

#include <unistd.h>

#include <vector>

#include "battle/Game.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "model/SkillKinds.h"
#include "support/text/SettingsKeys.h"
#include "tests/battle/GameSceneFixture.h"

namespace {

int tapCountOf(DataManager* data) {
    return static_cast<int>(data->getTapNum());
}

// A missing panel or label gives a marker text instead of a null access, so a failed comparison
// prints which of the two was absent.
std::string hpText(Game* game) {
    eng::Node* panel = game->getChildByTag(tags::kMobStatusPanel);
    if (panel == nullptr) return "<no panel>";
    auto* label = panel->getChildByTag<eng::Label>(tags::kMobHpText);
    return label != nullptr ? label->getString() : "<no label>";
}

// Pace of the edition set by the test.
class PacedHooks : public EditionHooks {
public:
    explicit PacedHooks(int pace) : pace_(pace) {}
    // Installed through setEditionHooks, which the fixture sets back to null in both SetUp and
    // TearDown; a test must therefore install it after SetUp.
    int getAutoTapPace() override { return pace_; }

private:
    int pace_;
};

}  // namespace

TEST_F(GameSceneTest, TapsKillTheFirstMonsterAndItsCoinsArriveWhenTheyLeaveTheScreen) {
    start();
    ASSERT_NE(hero(), nullptr);
    waitForFight();
    Mob* first = front();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStage(), 0);
    // The worth of one coin is taken before the kill, while the first monster is still the target;
    // three such coins are expected at the end.
    const BigInt each = first->getPlusPrice(data_->getEnemyCoin());
    ASSERT_GT(each, 0);

    int taps = 0;
    // Six frames pass between taps, and 500 taps are the limit, so a monster that does not fall
    // ends in the assertion below rather than in an endless loop.
    while (data_->getZakoKillNum() == 0 && taps < 500) {
        touch(onFront());
        ++taps;
        frames(6);
    }
    ASSERT_EQ(data_->getZakoKillNum(), 1) << "the monster survived " << taps << " taps";
    EXPECT_EQ(tapCountOf(data_), taps);
    EXPECT_EQ(data_->getStage(), 1);
    EXPECT_EQ(data_->getCoin(), 0) << "coins are credited on arrival, not at the kill";
    ASSERT_NE(front(), nullptr);
    EXPECT_EQ(front()->getStage(), 1);

    // The longest path of a coin is 0.6 + 1 + 1 = 2.6 s, so three seconds cover it.
    seconds(3.0f);  // pop (at most 0.6 s), 1 s wait, 1 s flight
    EXPECT_EQ(data_->getCoin(), each * 3);
}

TEST_F(GameSceneTest, TapsWhileTheHeroWalksDealNoDamageButCount) {
    start();
    // The entrance is a walk too.
    BigInt before = front()->getHp();
    touch(onFront());
    EXPECT_EQ(front()->getHp(), before);
    EXPECT_EQ(tapCountOf(data_), 1);
    EXPECT_NE(game_->getChildByTag(tags::kTapFlash), nullptr) << "the flash shows all the same";

    waitForFight();
    killFront();
    ASSERT_EQ(data_->getStage(), 1);
    ASSERT_EQ(hero()->getState(), Player::kWalking);
    // Taken anew for the second monster. The same value also serves the last check, where a drop
    // shows that the tap after the arrival is the one that did damage.
    before = front()->getHp();
    touch(onFront());
    EXPECT_EQ(front()->getHp(), before);
    EXPECT_EQ(tapCountOf(data_), 2);
    EXPECT_EQ(data_->getTotalTapNum(), 2);

    seconds(1.2f);  // the next monster has arrived
    touch(onFront());
    EXPECT_LT(front()->getHp(), before);
}

TEST_F(GameSceneTest, TheTwoHundredThousandthTapGivesMercenaryTwelveItsRareArmorOnce) {
    // Two taps short of 200000: the first makes 199999 and grants nothing, the second reaches the
    // mark.
    data_->setTotalTapNum(199998);
    start();
    touch({100, 600});
    EXPECT_FALSE(data_->hasMercenaryArmor(12, 4));
    touch({100, 600});
    EXPECT_TRUE(data_->hasMercenaryArmor(12, 4));
    // The armor is stored as one number, mercenary × 5 + armor, here 12 × 5 + 4 = 64.
    EXPECT_EQ(data_->getPrestigeArmor(), 12 * 5 + 4);

    // Clearing the stored armor makes a second grant visible, as the mercenary already owns it and
    // hasMercenaryArmor would stay true either way.
    data_->setPrestigeArmor(0);
    touch({100, 600});
    EXPECT_EQ(data_->getPrestigeArmor(), 0) << "a later tap grants nothing new";
    EXPECT_EQ(data_->getTotalTapNum(), 200001);
}

TEST_F(GameSceneTest, AHitFromFiveToMinusThreeKillsOnceAndTheNextMonsterWalksIn) {
    start();
    waitForFight();
    Mob* first = front();
    first->setHp(5);
    // 5 - 8 = -3: the kill must come from reaching or passing zero, not from hitting it exactly.
    hit(8, false);
    EXPECT_EQ(data_->getZakoKillNum(), 1);
    EXPECT_TRUE(first->isDying());
    EXPECT_EQ(first->getTag(), tags::kDyingMob);
    EXPECT_EQ(data_->getStage(), 1);
    // The dying monster is no longer the target although its node stays on the layer for a moment;
    // stage and panel already belong to its successor.
    ASSERT_NE(front(), first);
    EXPECT_EQ(front()->getStage(), 1);
    EXPECT_EQ(hpText(game_), Utils::formatNumberK(front()->getHp()));
    EXPECT_GT(front()->getNumberOfRunningActions(), 0u) << "the next monster walks in";

    seconds(0.3f);
    EXPECT_EQ(layer()->getChildByTag(tags::kDyingMob), nullptr) << "removed after its 0.2 s";
    EXPECT_EQ(data_->getZakoKillNum(), 1);
}

// In the escape mode the panel keeps the dead monster's figures until the next one comes.
TEST_F(GameSceneTest, HitPointsBelowZeroShowAsZero) {
    data_->setStage(8);
    data_->setEscape(1);
    start();
    seconds(1.2f);
    front()->setHp(5);
    hit(8, false);
    EXPECT_EQ(hpText(game_), "0");
    eng::Node* panel = game_->getChildByTag(tags::kMobStatusPanel);
    auto* bar = panel->getChildByTag<eng::ProgressTimer>(tags::kMobHpBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_EQ(data_->getZakoKillNum(), 1);
}

TEST_F(GameSceneTest, HitsOnADyingMonsterChangeNoHitPoints) {
    start();
    waitForFight();
    Mob* first = front();
    // The damage equals the hit points, so this monster dies at exactly zero, the other edge of
    // the kill condition.
    first->setHp(3);
    hit(3, false);
    ASSERT_TRUE(first->isDying());
    const BigInt left = first->getHp();

    frames(3);  // inside the 0.2 s of its death
    size_t numbersBefore = 0;
    for (eng::Node* n : layer()->getChildren())
        numbersBefore += n->getTag() == tags::kDamageNumber;
    const BigInt next = front()->getHp();
    // One hit from the hero and one from a mercenary, both far above what is left: neither the
    // dying monster nor the one walking in may lose anything.
    hit(1000, true);
    hit(1000, false);
    EXPECT_EQ(first->getHp(), left);
    EXPECT_EQ(front()->getHp(), next) << "the next monster is still walking in";
    EXPECT_EQ(data_->getZakoKillNum(), 1);
    EXPECT_EQ(data_->getStage(), 1);
    size_t numbersAfter = 0;
    for (eng::Node* n : layer()->getChildren())
        numbersAfter += n->getTag() == tags::kDamageNumber;
    EXPECT_GT(numbersAfter, numbersBefore) << "a hero hit still shows its number";
}

TEST_F(GameSceneTest, SkillFiveRainsOneCoinPerHeroHitOnABoss) {
    struct Case {
        int skillLv;
        int factor;  // (2 × max(level, 1) + 13)
    };
    // Level 0 counts as level 1, so the factor is 2 × 1 + 13 = 15; level 3 gives 2 × 3 + 13 = 19.
    for (Case c : {Case{0, 15}, Case{3, 19}}) {
        SCOPED_TRACE(c.skillLv);
        // Ends the current fixture and builds a new one, so that each case starts with a fresh
        // record and no coins from the case before.
        TearDown();
        SetUp();
        data_->setArea(50);
        data_->setStage(9);
        data_->setSkillLv(skill::kGoldRain, c.skillLv);
        start();
        seconds(1.2f);
        Mob* boss = front();
        ASSERT_TRUE(boss->getBossFlg());
        data_->useSkill(skill::kGoldRain);
        // The product is formed before the division because integers drop the remainder: 200 × 15
        // / 100 is 30, whereas 15 / 100 on its own would be 0.
        const BigInt expected = boss->getPlusPrice(data_->getEnemyCoin() * 10) * c.factor / 100;
        ASSERT_GT(expected, 0);
        hit(1, true);
        hit(1, false);  // mercenaries bring no rain
        seconds(3.0f);
        EXPECT_EQ(data_->getCoin(), expected);
    }
}

TEST_F(GameSceneTest, AutoTapsComeEverySecondFrameAtPaceOneAndEveryThirdAtPaceThree) {
    struct Case {
        int pace;
        int tapsPerSecond;
    };
    // Over the 60 frames stepped below, a tap every second frame makes 30 and one every third
    // frame makes 20.
    for (Case c : {Case{1, 30}, Case{3, 20}}) {
        SCOPED_TRACE(c.pace);
        TearDown();
        SetUp();
        setEditionHooks(std::make_shared<PacedHooks>(c.pace));
        start();
        data_->setAutoTapTime(100);
        const int before = tapCountOf(data_);
        std::vector<eng::Vec2> spots;
        for (int f = 0; f < 60; ++f) {
            frames(1);
            for (eng::Node* n : game_->getChildren()) {
                // A small scale picks out flashes that have just appeared. One seen in two frames
                // is noted twice, which does not matter to the range checks.
                if (n->getTag() == tags::kTapFlash && n->getScale() < 0.35f)
                    spots.push_back(n->getPosition());
            }
        }
        EXPECT_EQ(tapCountOf(data_) - before, c.tapsPerSecond);
        EXPECT_NEAR(data_->getAutoTapTime(), 99.0f, 0.01f);
        for (eng::Vec2 p : spots) {
            // On the 768 wide screen the taps fall from 256, with one unit of tolerance, up to but
            // not including 640, and in height from 512 up to 1024.
            EXPECT_GE(p.x, 768.0f / 3 - 1);
            EXPECT_LT(p.x, 768.0f / 3 + 768.0f / 2);
            EXPECT_GE(p.y, 512.0f);
            EXPECT_LT(p.y, 1024.0f);
        }
    }
}

TEST_F(GameSceneTest, LowEffectsSkipTheDecorationButNotTheDamage) {
    setting::write(setting::kLowSpec, 1);
    start();
    waitForFight();
    const BigInt before = front()->getHp();
    touch(onFront());
    EXPECT_LT(front()->getHp(), before) << "the hit lands";
    EXPECT_EQ(game_->getChildByTag(tags::kTapFlash), nullptr);
    EXPECT_EQ(game_->getChildByTag(tags::kTapParticles), nullptr);

    hit(1, false, true);  // a critical hit would shake the screen
    EXPECT_EQ(layer()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(layer()->getScale(), 1.0f);

    // Switched back while the battle runs: the very next critical hit has to shake, without a new
    // scene. It also leaves the setting off.
    setting::write(setting::kLowSpec, 0);
    hit(1, false, true);
    EXPECT_GT(layer()->getNumberOfRunningActions(), 0u) << "the shake runs with effects on";
    seconds(0.2f);
    EXPECT_FLOAT_EQ(layer()->getScale(), 1.0f);
}

TEST_F(GameSceneTest, EveryTenthOrdinaryKillSavesInTheBackground) {
    start();
    waitForFight();
    // Nine ordinary monsters and the boss in the first area, then one more.
    for (int i = 0; i < 11; ++i) {
        // The pause lets the next monster arrive before it is killed in turn.
        killFront();
        seconds(1.2f);
    }
    ASSERT_EQ(data_->getZakoKillNum(), 10);
    ASSERT_EQ(data_->getBossKillNum(), 1);
    // The save runs in the background, so it has to be finished before the record is changed and
    // read again.
    DataManager::waitForBackgroundSave();
    // This 3 exists only in memory. Reading 10 after the restart shows that the value comes from
    // the save at the tenth ordinary kill.
    data_->setZakoKillNum(3);  // the record changes after the save
    DataManager::restartInstanceForTests();
    data_ = DataManager::getInstance();
    EXPECT_EQ(data_->getZakoKillNum(), 10);
}

TEST_F(GameSceneTest, TheBackKeyClosesStoryThenWindowThenSavesAndQuits) {
    class QuitHooks : public EditionHooks {
    public:
        bool canQuitDirectly() override { return direct; }
        void KivManagerCallJni(const std::string& request, bool) override {
            requests.push_back(request);
        }
        bool direct = true;
        std::vector<std::string> requests;
    };
    // The test keeps its own pointer to the hooks, to switch direct between key presses and to
    // read the collected requests.
    auto hooks = std::make_shared<QuitHooks>();
    setEditionHooks(hooks);
    start();
    game_->addChild(eng::Node::create(), tags::kStory, tags::kStory);
    game_->addChild(eng::Node::create(), tags::kModal, tags::kModal);
    auto& events = eng::Director::instance().getEventDispatcher();

    // Story and window are both open, yet one press closes the story alone; the window takes a
    // second press.
    events.dispatchKey(eng::KeyCode::Back, true);
    EXPECT_EQ(game_->getChildByTag(tags::kStory), nullptr);
    EXPECT_NE(game_->getChildByTag(tags::kModal), nullptr);
    events.dispatchKey(eng::KeyCode::Back, true);
    EXPECT_EQ(game_->getChildByTag(tags::kModal), nullptr);
    EXPECT_FALSE(eng::Director::instance().isEnded());

    // When quitting directly is not allowed, the key sends a request through the hooks and the
    // director keeps running.
    hooks->direct = false;
    events.dispatchKey(eng::KeyCode::Back, true);
    EXPECT_EQ(hooks->requests, std::vector<std::string>{"Quite"});
    EXPECT_FALSE(eng::Director::instance().isEnded());

    hooks->direct = true;
    // Changed right before the last press, so finding 1234 after the restart proves that quitting
    // itself wrote the record.
    data_->setTotalTapNum(1234);
    events.dispatchKey(eng::KeyCode::Back, true);
    EXPECT_TRUE(eng::Director::instance().isEnded());
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getTotalTapNum(), 1234) << "quitting saved";
}
