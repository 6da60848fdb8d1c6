// One frame of a busy battle: thirteen hired mercenaries, automatic taps at the default
// pace, skills 1 to 5 running (the coin rain keeps pickups in the air) — the game logic
// alone, and the logic with the frame drawn offscreen at 768 × 1024; both report the
// decoded size of the pictures held.

#include <benchmark/benchmark.h>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "bench/common/BenchBattle.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "model/DataManager.h"

namespace {

using bench::kFrame;

// The battle warmed up until the fight runs.
class BusyBattle : public bench::BenchBattle {
public:
    BusyBattle() : BenchBattle("battle") {
        busyFight(30, 300, 40);
        start(6);
    }

    // Counts direct children of the battle layer only; each comparison adds 0 or 1. Without a
    // running game or a layer the result is 0.
    static int pickupsInFlight() {
        Game* game = Game::running();
        eng::Node* layer = game != nullptr ? game->getBattleLayer() : nullptr;
        if (layer == nullptr) return 0;
        int n = 0;
        for (eng::Node* child : layer->getChildren())
            n += child->getTag() == tags::kPickup;
        return n;
    }
};

void report(benchmark::State& state) {
    Game* game = Game::running();
    int mercenaries = 0;
    if (game != nullptr && game->getBattleLayer() != nullptr) {
        for (eng::Node* child : game->getBattleLayer()->getChildren())
            mercenaries += child->getTag() == tags::kMercenary;
    }
    state.counters["mercenaries"] = mercenaries;
    state.counters["pickups"] = BusyBattle::pickupsInFlight();
    state.counters["kills"] = DataManager::getInstance()->getZakoKillNum();
    // the pictures held while the battle runs: the loading screen's sheets and the world's
    state.counters["decoded_MB"] =
        static_cast<double>(eng::textures().decodedBytes()) / (1024.0 * 1024.0);
}

}  // namespace

static void BM_BattleFrameLogic(benchmark::State& state) {
    BusyBattle battle;
    eng::Director& director = eng::Director::instance();
    for (auto _ : state)
        director.mainLoop(kFrame);
    report(state);
}
BENCHMARK(BM_BattleFrameLogic)->Unit(benchmark::kMicrosecond);

static void BM_BattleFrameLogicAndDrawing(benchmark::State& state) {
    BusyBattle battle;
    eng::Director& director = eng::Director::instance();
    for (auto _ : state) {
        director.mainLoop(kFrame);
        // Drawn after the step, so the image shows the state just computed. The gap to the
        // logic-only benchmark is roughly the cost of drawing.
        battle.renderer().drawScene(director.getRunningScene());
    }
    report(state);
}
BENCHMARK(BM_BattleFrameLogicAndDrawing)->Unit(benchmark::kMicrosecond);
