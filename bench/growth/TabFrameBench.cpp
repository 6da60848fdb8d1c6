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
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"
#include "growth/GrowthScreens.h"
#include "model/DataManager.h"
#include "model/Utils.h"

namespace {

using bench::kFrame;

enum class Stage { Early, Late };
enum class Open { None, HeroTab, MercenaryTab };

// A running battle warmed up until the fight runs, with one tab open or none.
// `busy`: automatic taps and skills 1 to 5 running; else the player idle and only the
// mercenaries fighting.
class Battle : public bench::BenchBattle {
public:
    Battle(Stage stage, Open open, bool busy = true) : BenchBattle("tab-frame") {
        installGrowthScreens();
        const bool late = stage == Stage::Late;
        busyFight(late ? 10'000 : 30, late ? 5'000 : 300, late ? 5'000 : 40);
        if (!busy) {
            data()->setAutoTapTime(0);
            for (int s = 1; s <= 5; ++s)
                data()->setSkillLv(s, 0);
        }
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

// The player idle with a tab open (or none), each frame drawn offscreen: per frame, the
// labels laid out again (a look-up of the text cache), those rasterised anew, and the
// pictures uploaded to the renderer. A label whose text, font and colours stay the same
// costs none of them.
void idleFrames(benchmark::State& state, Stage stage, Open open) {
    Battle battle(stage, open, false);
    if (!battle.opened()) {
        state.SkipWithError("the tab did not open");
        return;
    }
    eng::Director& director = eng::Director::instance();
    // The first drawn frame hands every picture to the renderer.
    director.mainLoop(kFrame);
    battle.renderer().drawScene(director.getRunningScene());
    eng::TextCache& texts = eng::TextCache::instance();
    const size_t hits = texts.hits();
    const size_t misses = texts.misses();
    const uint64_t uploads = eng::Texture::uploadCount();
    for (auto _ : state) {
        director.mainLoop(kFrame);
        battle.renderer().drawScene(director.getRunningScene());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] =
        static_cast<double>(texts.hits() + texts.misses() - hits - misses) / n;
    state.counters["rasterised"] = static_cast<double>(texts.misses() - misses) / n;
    state.counters["uploads"] = static_cast<double>(eng::Texture::uploadCount() - uploads) / n;
    state.counters["kills"] = DataManager::getInstance()->getZakoKillNum();
}

}  // namespace

static void BM_IdleFrame(benchmark::State& state) {
    idleFrames(state, state.range(0) != 0 ? Stage::Late : Stage::Early,
               static_cast<Open>(state.range(1)));
}
// Arguments: 0 early, 1 late; 0 no tab, 1 the hero tab, 2 the mercenary tab.
BENCHMARK(BM_IdleFrame)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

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
