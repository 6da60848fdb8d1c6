// The mercenary tab with all thirteen hired at high levels and a fortune of coins: its
// per-frame work with no mark (the DPS labels, the totals and the footer mark) and a full
// refresh of the visible buttons after a mark, for each step (Max asks how many levels the
// coins pay for, up to a thousand).

#include <benchmark/benchmark.h>

#include <string>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "bench/common/BenchBattle.h"
#include "growth/GrowthScreens.h"
#include "growth/MercenaryUpgrade.h"
#include "model/DataManager.h"
#include "model/Utils.h"

namespace {

using bench::kFrame;

// A battle scene with the growth screens and the mercenary tab open.
class OpenMercenaryTab : public bench::BenchBattle {
public:
    explicit OpenMercenaryTab(int unit) : BenchBattle("mercenary-tab") {
        installGrowthScreens();
        DataManager* data = this->data();
        for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
            data->setMercenaryLv(m, 4321 + 7 * m);
            for (int p = 0; p < DataManager::kPassiveSkillMax; ++p)
                data->lvUpPassiveSkill(m);
        }
        data->addCoin(Utils::toBigInt("1" + std::string(120, '0')));
        data->setUnitMercenary(unit);
        data->setPrestigeArmor(0);

        start(4);
        Game* game = Game::running();
        if (eng::Node* open = game->getWindow()) open->removeFromParent();
        game->toggleMercenaryUpgrade();
        frames(1);
        tab_ = game->getChildByTag<MercenaryUpgrade>(tags::kMercenaryTab);
    }

    MercenaryUpgrade* tab() const { return tab_; }

private:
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
