// The mercenary tab with all thirteen hired at high levels and a fortune of coins: its
// per-frame work with no mark (the DPS labels, the totals and the footer mark) and a full
// refresh of the visible buttons after a mark, for each step (Max asks how many levels the
// coins pay for, up to a thousand).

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
#include "growth/MercenaryUpgrade.h"
#include "model/DataManager.h"
#include "model/Utils.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A battle scene with the growth screens and the mercenary tab open, in a throw-away data
// directory.
class OpenMercenaryTab {
public:
    explicit OpenMercenaryTab(int unit) {
        eng::setLogLevel(eng::LogLevel::Off);
        dir_ = std::filesystem::temp_directory_path() / "orvel-bench-mercenary-tab";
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
        data_ = DataManager::getInstance();
        while (data_->getTutorialState() <= DataManager::kTutorialLastState)
            data_->incTutorialState();
        for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
            data_->setMercenaryLv(m, 4321 + 7 * m);
            for (int p = 0; p < DataManager::kPassiveSkillMax; ++p)
                data_->lvUpPassiveSkill(m);
        }
        data_->addCoin(Utils::toBigInt("1" + std::string(120, '0')));
        data_->setUnitMercenary(unit);
        data_->setPrestigeArmor(0);

        renderer_ = eng::Renderer::createOffscreen({768, 1024});
        director.runWithScene(Game::scene());
        for (int i = 0; i < 4 * 60; ++i)
            director.mainLoop(kFrame);
        Game* game = Game::running();
        if (eng::Node* open = game->getWindow()) open->removeFromParent();
        game->toggleMercenaryUpgrade();
        director.mainLoop(kFrame);
        tab_ = game->getChildByTag<MercenaryUpgrade>(tags::kMercenaryTab);
    }

    ~OpenMercenaryTab() {
        eng::Director::instance().reset();
        DataManager::waitForBackgroundSave();
        DataManager::resetInstanceForTests();
        eng::setClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    MercenaryUpgrade* tab() const { return tab_; }
    DataManager* data() const { return data_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Renderer> renderer_;
    DataManager* data_ = nullptr;
    MercenaryUpgrade* tab_ = nullptr;
};

}  // namespace

// The tab's own per-frame work without a mark: every row's DPS label and the totals.
static void BM_MercenaryTabIdleUpdate(benchmark::State& state) {
    OpenMercenaryTab open(0);
    for (auto _ : state)
        open.tab()->update(kFrame);
}
BENCHMARK(BM_MercenaryTabIdleUpdate)->Unit(benchmark::kMicrosecond);

// A mark for every mercenary, then the polls of one frame: the visible rows recompute
// their costs and texts. The argument is the step (0 x1, 1 x10, 2 x100, 3 Max).
static void BM_MercenaryTabRefreshAfterAMark(benchmark::State& state) {
    OpenMercenaryTab open(static_cast<int>(state.range(0)));
    const int before = open.tab()->getButtonRefreshCount();
    for (auto _ : state) {
        open.data()->reloadMercenaryLvupBtn();
        open.tab()->setAllLvUpBtnColor();
    }
    state.counters["rows refreshed per mark"] =
        static_cast<double>(open.tab()->getButtonRefreshCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_MercenaryTabRefreshAfterAMark)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
