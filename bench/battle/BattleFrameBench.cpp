// One frame of a busy battle: thirteen hired mercenaries, automatic taps at the default
// pace, skills 1 to 5 running (the coin rain keeps pickups in the air) — the game logic
// alone, and the logic with the frame drawn offscreen at 768 × 1024.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/Game.h"
#include "battle/Loading.h"
#include "battle/Tags.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "model/DataManager.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A battle scene in a throw-away data directory, warmed up until the fight runs.
class BusyBattle {
public:
    BusyBattle() {
        eng::setLogLevel(eng::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() / "orvel-bench-battle";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::files().setWritablePath(dir_.string());
        eng::setClock(std::make_shared<eng::ManualClock>(1'700'000'000));
        eng::random().seed(11);
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setFrameSize({768, 1024});
        director.setDesignResolution({768, 1024});
        for (const char* stem : Loading::LOAD_IMAGE)
            Loading::loadSheet(stem, TranslateManager::getInstance()->getLocale());

        DataManager::resetInstanceForTests();
        DataManager* data = DataManager::getInstance();
        while (data->getTutorialState() <= DataManager::kTutorialLastState)
            data->incTutorialState();
        data->setArea(30);
        data->setPlayerLv(300);
        for (int m = 0; m < DataManager::kMercenaryNum; ++m)
            data->setMercenaryLv(m, 40);
        for (int s = 1; s <= 5; ++s) {
            data->setSkillLv(s, 5);
            data->useSkill(s);
        }
        data->setAutoTapTime(1e9f);

        // Render targets (the hero's composite frames) need a renderer, drawn or not.
        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        director.runWithScene(Game::scene());
        for (int i = 0; i < 6 * 60; ++i)
            director.mainLoop(kFrame);
    }

    ~BusyBattle() {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static int pickupsInFlight() {
        Game* game = Game::running();
        eng::Node* layer = game != nullptr ? game->getBattleLayer() : nullptr;
        if (layer == nullptr) return 0;
        int n = 0;
        for (eng::Node* child : layer->getChildren())
            n += child->getTag() == tags::kPickup;
        return n;
    }

    eng::Renderer& renderer() { return *renderer_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Renderer> renderer_;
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
        battle.renderer().drawScene(director.getRunningScene());
    }
    report(state);
}
BENCHMARK(BM_BattleFrameLogicAndDrawing)->Unit(benchmark::kMicrosecond);
