// The simulator's time line against the headless game: the same finger, the same policy and
// the same challenge rule, 20 minutes each, from a fresh record past the tutorial.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/Tags.h"
#include "model/Purchases.h"
#include "tests/battle/GameSceneFixture.h"
#include "tools/sim/Policy.h"
#include "tools/sim/Simulator.h"

namespace {

constexpr double kTapsPerSecond = 5;
constexpr int kSeconds = 20 * 60;

struct Outcome {
    long long kills = 0;
    int area = 0;
    double coins = 0;  // lifetime coins
};

double coinsOf(const DataManager& d) {
    return Utils::toDouble(d.getTotalCoin());
}

class SimulatorVsGameTest : public GameSceneTest {
protected:
    // The headless game: a touch on the front monster every 12 frames, the policy after
    // every frame's coins, hires put on the field as the mercenary tab does, stories and
    // windows closed as the player would tap them away.
    Outcome playGame() {
        start();
        std::unique_ptr<sim::Policy> policy = sim::makePolicy("greedy");
        sim::SpendContext context;
        context.tapsPerSecond = kTapsPerSecond;
        const int every = static_cast<int>(std::lround(testkit::kFramesPerSecond / kTapsPerSecond));
        const int frameCount = kSeconds * testkit::kFramesPerSecond;
        for (int f = 1; f <= frameCount; ++f) {
            frames(1);
            if (f % testkit::kFramesPerSecond == 0) clock_->advance(1);
            if (eng::Node* story = game_->getChildByTag(tags::kStory)) story->removeFromParent();
            if (game_->getWindow() != nullptr) game_->closeWindow();
            if (f % every == 0) touch(front() != nullptr ? onFront() : eng::Vec2{384, 600});

            std::vector<int> before;
            for (int m = 0; m < DataManager::kMercenaryNum; ++m)
                before.push_back(data_->getMercenaryLv(m));
            if (policy->spend(*data_, context) > 0) {
                for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
                    if (before[static_cast<size_t>(m)] == 0 && data_->getMercenaryLv(m) > 0)
                        game_->addMercenary(m, true);
                }
            }
            if (data_->getEscape() == 1 && !game_->isWorldChangePending() &&
                sim::shouldChallenge(*data_, kTapsPerSecond))
                game_->challenge();
        }
        return {data_->getZakoKillNum() + data_->getBossKillNum(), data_->getArea(),
                coinsOf(*data_)};
    }

    Outcome playSimulator() {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        data_ = DataManager::getInstance();
        endTutorial();
        clock_->set(kStart);
        sim::Options options;
        options.seconds = kSeconds;
        options.tapsPerSecond = kTapsPerSecond;
        sim::Simulator simulator(*data_, clock_, options, sim::makePolicy("greedy"));
        simulator.run(nullptr);
        EXPECT_EQ(simulator.totals().kills, data_->getZakoKillNum() + data_->getBossKillNum());
        return {simulator.totals().kills, data_->getArea(), coinsOf(*data_)};
    }
};

TEST_F(SimulatorVsGameTest, AgreesWithTheHeadlessGameOnKillsAreaAndCoinsAfterTwentyMinutes) {
    const Outcome game = playGame();
    const Outcome simulated = playSimulator();
    RecordProperty("game_kills", static_cast<int>(game.kills));
    RecordProperty("sim_kills", static_cast<int>(simulated.kills));
    std::printf(
        "20 min at %.0f taps/s: game %lld kills, area %d, %.0f coins; "
        "simulator %lld kills, area %d, %.0f coins\n",
        kTapsPerSecond, game.kills, game.area + 1, game.coins, simulated.kills, simulated.area + 1,
        simulated.coins);
    ASSERT_GT(game.kills, 100);  // the game really played
    EXPECT_NEAR(static_cast<double>(simulated.kills), static_cast<double>(game.kills),
                0.1 * static_cast<double>(game.kills));
    EXPECT_NEAR(simulated.area, game.area, 0.1 * game.area);
    EXPECT_NEAR(simulated.coins, game.coins, 0.1 * game.coins);
}

}  // namespace
