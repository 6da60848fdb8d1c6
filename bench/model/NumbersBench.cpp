// Number display and coin arithmetic on the hot paths of the heads-up display.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "model/DataManager.h"
#include "model/Utils.h"

namespace {

BigInt digitsValue(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i)
        text.push_back(static_cast<char>('1' + i % 9));
    return Utils::toBigInt(text);
}

void BM_FormatNumberK(benchmark::State& state) {
    const BigInt value = digitsValue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::formatNumberK(value));
}
BENCHMARK(BM_FormatNumberK)->Arg(4)->Arg(30)->Arg(200);

void BM_FormatNumber(benchmark::State& state) {
    const BigInt value = digitsValue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::formatNumber(value));
}
BENCHMARK(BM_FormatNumber)->Arg(30);

// One coin pickup arriving at the counter, with a balance of about 30 digits.
void BM_AddCoin(benchmark::State& state) {
    // The record may open its save database: keep it away from the player's data.
    eng::files().setWritablePath(
        (std::filesystem::temp_directory_path() / "orvel-bench-model").string());
    DataManager::resetInstanceForTests();
    DataManager* dm = DataManager::getInstance();
    dm->addCoin(digitsValue(30));
    const BigInt drop = digitsValue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        dm->addCoin(drop);
    DataManager::resetInstanceForTests();
}
BENCHMARK(BM_AddCoin)->Arg(4)->Arg(28);

// The affordability check of a level-up button: two 100-digit amounts that differ last.
void BM_Compare100Digits(benchmark::State& state) {
    const BigInt a = digitsValue(100);
    const BigInt b = a + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a < b);
    }
}
BENCHMARK(BM_Compare100Digits);

// Reading a saved amount back: decimal text to a number.
void BM_ParseDecimal(benchmark::State& state) {
    const std::string text = Utils::toText(digitsValue(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::toBigInt(text));
}
BENCHMARK(BM_ParseDecimal)->Arg(30)->Arg(100)->Arg(300)->Arg(900);

}  // namespace
