// The battle frame's game logic early and late in a game, and late with the hero or the
// mercenary tab open while nothing changes: the tabs' share of a frame. Late is area
// 10,000 with thirteen mercenaries at level 5,000, the hero at 5,000, automatic taps and
// skills 1 to 5 running, so monsters' hit points and the coins have hundreds of digits.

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
#include "growth/GrowthScreens.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Stage { Early, Late };
enum class Open { None, HeroTab, MercenaryTab };

// A running battle in a throw-away data directory, warmed up until the fight runs, with
// one tab open or none.
class Battle {
public:
    Battle(Stage stage, Open open) {
        eng::setLogLevel(eng::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() / "orvel-bench-tab-frame";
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
        installGrowthScreens();

        DataManager::resetInstanceForTests();
        DataManager* data = DataManager::getInstance();
        while (data->getTutorialState() <= DataManager::kTutorialLastState)
            data->incTutorialState();
        const bool late = stage == Stage::Late;
        data->setArea(late ? 10'000 : 30);
        data->setPlayerLv(late ? 5'000 : 300);
        for (int m = 0; m < DataManager::kMercenaryNum; ++m)
            data->setMercenaryLv(m, late ? 5'000 : 40);
        for (int s = 1; s <= 5; ++s) {
            data->setSkillLv(s, 5);
            data->useSkill(s);
        }
        data->setAutoTapTime(1e9f);
        if (late) data->addCoin(Utils::toBigInt("7" + std::string(400, '3')));

        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        director.runWithScene(Game::scene());
        for (int i = 0; i < 4 * 60; ++i)
            director.mainLoop(kFrame);
        Game* game = Game::running();
        if (eng::Node* window = game->getWindow()) window->removeFromParent();
        if (open == Open::HeroTab) game->togglePlayerUpgrade();
        if (open == Open::MercenaryTab) game->toggleMercenaryUpgrade();
        for (int i = 0; i < 60; ++i)
            director.mainLoop(kFrame);
        opened_ = open == Open::None ||
                  game->getChildByTag(open == Open::HeroTab ? tags::kHeroTab
                                                            : tags::kMercenaryTab) != nullptr;
    }

    ~Battle() {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    bool opened() const { return opened_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Renderer> renderer_;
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
