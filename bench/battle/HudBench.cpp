// The HUD's recurring work: the trophy check that every tap triggers ("reloadAchivement"
// at up to 30 taps a second under auto-tap), the header's per-frame refresh during
// double-coin time, and posting a notice onto a stack of three.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/Game.h"
#include "battle/UI.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"

namespace {

// Sets up one running battle scene in a data directory of its own for a benchmark, and takes it
// down again afterwards.
class Hud {
public:
    Hud() {
        eng::setLogLevel(eng::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() / "orvel-bench-hud";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::files().setWritablePath(dir_.string());
        eng::setClock(std::make_shared<eng::ManualClock>(1'700'000'000));
        eng::Director& director = eng::Director::instance();
        director.reset();
        director.setDesignResolution({768, 1024});
        // The data instance is renewed after the writable path and the clock are set, so that it
        // starts from the emptied directory and the fixed time.
        DataManager::resetInstanceForTests();
        DataManager* data = DataManager::getInstance();
        while (data->getTutorialState() <= DataManager::kTutorialLastState)
            data->incTutorialState();
        // Thirty digits, more than 64 bits can hold, so the header has a truly big number to
        // format.
        data->addCoin(BigInt("123456789012345678901234567890"));
        data->startCoin2xTime();
        director.runWithScene(Game::scene());
        // One frame runs before the game is asked for, so that the scene is under way.
        director.mainLoop(1.0f / 60.0f);
        game = Game::running();
    }
    ~Hud() {
        // The scene goes before the data, because nodes such as UI keep a plain pointer to the
        // DataManager.
        eng::Director::instance().reset();
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    Game* game = nullptr;

private:
    std::filesystem::path dir_;
};

// Sends the event directly, without the bounce in UI::animationCoin() that would hold back most of
// the calls.
void BM_TrophyCheckPerTap(benchmark::State& state) {
    Hud hud;
    auto& events = eng::Director::instance().getEventDispatcher();
    for (auto _ : state)
        events.dispatchCustomEvent(event::kReloadAchivement);
}
BENCHMARK(BM_TrophyCheckPerTap);

// Calls update() alone, so no other scene work is timed; the double-coin time keeps show2xTime()
// off its early return.
void BM_HeaderRefreshPerFrame(benchmark::State& state) {
    Hud hud;
    UI* ui = hud.game->getUI();
    for (auto _ : state)
        ui->update(1.0f / 60.0f);
}
BENCHMARK(BM_HeaderRefreshPerFrame);

void BM_NoticeOntoAStackOfThree(benchmark::State& state) {
    Hud hud;
    hud.game->showNotice(11, "");
    hud.game->showNotice(12, "");
    hud.game->showNotice(13, "");
    // The notice is removed in the same pass, so each pass starts from the same three and the time
    // covers both calls.
    for (auto _ : state) {
        hud.game->showNotice(100, "4.50M");
        hud.game->removeNotice(100);
    }
}
BENCHMARK(BM_NoticeOntoAStackOfThree);

}  // namespace
