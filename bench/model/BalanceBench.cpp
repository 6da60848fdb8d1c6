// The balance formulas the battle loop and the level-up tabs ask for on every refresh.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/FileUtils.h"
#include "model/DataManager.h"
#include "model/MasterData.h"
#include "model/Utils.h"

namespace {

// Master data without bonuses, so the numbers do not depend on the shipped tables.
class PlainMasterData final : public MasterData {
public:
    int getRelicUpnum(int) const override { return 0; }
    int getAvatarUpPercent(int, int) const override { return 0; }
    int getAvatarSpType(int, int) const override { return 0; }
    int getAvatarSpUpPercent(int, int) const override { return 0; }
    int getMercenaryArmorType(int, int) const override { return 1; }
    int getMercenaryArmorTypeStep(int) const override { return 2; }
    int getMercenaryPassiveSkillType(int, int) const override { return 0; }
    int getMercenaryPassiveSkillPercent(int, int) const override { return 0; }
    std::string getString(const std::string& key) const override { return key; }
};

// A fresh record away from the player's data.
DataManager* freshRecord() {
    eng::files().setWritablePath(
        (std::filesystem::temp_directory_path() / "orvel-bench-model").string());
    setMasterData(std::make_shared<PlainMasterData>());
    DataManager::resetInstanceForTests();
    return DataManager::getInstance();
}

void done() {
    DataManager::resetInstanceForTests();
    setMasterData(nullptr);
}

// Every hit-point map empty, as after a prestige: 15000 areas walked up at once.
void BM_EnemyHpColdAfterPrestige(benchmark::State& state) {
    DataManager* dm = freshRecord();
    for (auto _ : state) {
        state.PauseTiming();
        dm->prestige();
        state.ResumeTiming();
        benchmark::DoNotOptimize(dm->getEnemyHp(15000, true));
    }
    done();
}
BENCHMARK(BM_EnemyHpColdAfterPrestige)->Unit(benchmark::kMillisecond);

void BM_EnemyHpWarm(benchmark::State& state) {
    DataManager* dm = freshRecord();
    dm->getEnemyHp(15000, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm->getEnemyHp(15000, true));
    done();
}
BENCHMARK(BM_EnemyHpWarm);

// Coins for far more than 1000 hero levels; cold = a record that has never priced them.
void BM_PlayerMaxUpLvCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DataManager* dm = freshRecord();
        dm->setPlayerLv(500);
        dm->addCoin(Utils::pow(2, 200));
        state.ResumeTiming();
        benchmark::DoNotOptimize(dm->getPlayerMaxUpLv());
    }
    done();
}
BENCHMARK(BM_PlayerMaxUpLvCold)->Unit(benchmark::kMicrosecond);

void BM_PlayerMaxUpLvCached(benchmark::State& state) {
    DataManager* dm = freshRecord();
    dm->setPlayerLv(500);
    dm->addCoin(Utils::pow(2, 200));
    dm->getPlayerMaxUpLv();
    for (auto _ : state)
        benchmark::DoNotOptimize(dm->getPlayerMaxUpLv());
    done();
}
BENCHMARK(BM_PlayerMaxUpLvCached);

// Mercenary 5 at level 1001 with coins for every level up to the evolution at 2000 (999
// levels: "Max" never crosses a multiple of 1000). Cold = right after a level change.
void BM_MercenaryMaxUpLvCold(benchmark::State& state) {
    DataManager* dm = freshRecord();
    dm->addCoin(Utils::pow(2, 400));
    for (auto _ : state) {
        state.PauseTiming();
        dm->setMercenaryLv(5, 1001);  // empties the mercenary caches
        state.ResumeTiming();
        benchmark::DoNotOptimize(dm->getMercenaryMaxUpLv(5));
    }
    done();
}
BENCHMARK(BM_MercenaryMaxUpLvCold)->Unit(benchmark::kMicrosecond);

void BM_MercenaryMaxUpLvCached(benchmark::State& state) {
    DataManager* dm = freshRecord();
    dm->addCoin(Utils::pow(2, 400));
    dm->setMercenaryLv(5, 1001);
    dm->getMercenaryMaxUpLv(5);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm->getMercenaryMaxUpLv(5));
    done();
}
BENCHMARK(BM_MercenaryMaxUpLvCached);

void BM_TotalMercenaryDps13At5000(benchmark::State& state) {
    DataManager* dm = freshRecord();
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        dm->setMercenaryLv(m, 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm->getTotalMercenaryDps());
    done();
}
BENCHMARK(BM_TotalMercenaryDps13At5000)->Unit(benchmark::kMicrosecond);

}  // namespace
