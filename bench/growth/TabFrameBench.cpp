// The battle frame's game logic early and late in a game, and late with the hero or the
// mercenary tab open while nothing changes: the tabs' share of a frame. Late is area
// 10,000 with thirteen mercenaries at level 5,000, the hero at 5,000, automatic taps and
// skills 1 to 5 running, so monsters' hit points and the coins have hundreds of digits.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "bench/common/BenchBattle.h"
#include "engine/core/Director.h"
#include "growth/GrowthScreens.h"
#include "model/DataManager.h"
#include "model/Utils.h"

namespace {

using bench::kFrame;

enum class Stage { Early, Late };
enum class Open { None, HeroTab, MercenaryTab };

// A running battle warmed up until the fight runs, with one tab open or none.
class Battle : public bench::BenchBattle {
public:
    Battle(Stage stage, Open open) : BenchBattle("tab-frame") {
        installGrowthScreens();
        const bool late = stage == Stage::Late;
        busyFight(late ? 10'000 : 30, late ? 5'000 : 300, late ? 5'000 : 40);
        if (late) data()->addCoin(Utils::toBigInt("7" + std::string(400, '3')));

        start(4);
        Game* game = Game::running();
        if (eng::Node* window = game->getWindow()) window->removeFromParent();
        if (open == Open::HeroTab) game->togglePlayerUpgrade();
        if (open == Open::MercenaryTab) game->toggleMercenaryUpgrade();
        frames(60);
        opened_ = open == Open::None ||
                  game->getChildByTag(open == Open::HeroTab ? tags::kHeroTab
                                                            : tags::kMercenaryTab) != nullptr;
    }

    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

void frames(benchmark::State& state, Stage stage, Open open) {
    Battle battle(stage, open);
    if (!battle.opened()) {
        state.SkipWithError("the tab did not open");
        return;
    }
    eng::Director& director = eng::Director::instance();
    for (auto _ : state)
        director.mainLoop(kFrame);
    DataManager* data = DataManager::getInstance();
    state.counters["area"] = data->getArea();
    state.counters["coin digits"] = static_cast<double>(Utils::toText(data->getCoin()).size());
}

}  // namespace

static void BM_FrameEarly(benchmark::State& state) {
    frames(state, Stage::Early, Open::None);
}
BENCHMARK(BM_FrameEarly)->Unit(benchmark::kMicrosecond);

static void BM_FrameLate(benchmark::State& state) {
    frames(state, Stage::Late, Open::None);
}
BENCHMARK(BM_FrameLate)->Unit(benchmark::kMicrosecond);

static void BM_FrameLateHeroTab(benchmark::State& state) {
    frames(state, Stage::Late, Open::HeroTab);
}
BENCHMARK(BM_FrameLateHeroTab)->Unit(benchmark::kMicrosecond);

static void BM_FrameLateMercenaryTab(benchmark::State& state) {
    frames(state, Stage::Late, Open::MercenaryTab);
}
BENCHMARK(BM_FrameLateMercenaryTab)->Unit(benchmark::kMicrosecond);
