// The game's big numbers (Boost's cpp_int) next to GMP's through the same Boost front end,
// at the sizes play reaches: 30 digits early, hundreds late. GMP is linked here only, as
// the yardstick; the ratio per operation says where the backend would matter.

#include <benchmark/benchmark.h>

#include <boost/multiprecision/gmp.hpp>
#include <string>

#include "model/Utils.h"

namespace {

using GmpInt = boost::multiprecision::mpz_int;

std::string digitsText(int digits) {
    std::string text;
    for (int i = 0; i < digits; ++i)
        text.push_back(static_cast<char>('1' + i % 9));
    return text;
}

template <typename Int>
Int valueOf(int digits) {
    return Int(digitsText(digits));
}

template <typename Int>
void BM_Add(benchmark::State& state) {
    const Int a = valueOf<Int>(static_cast<int>(state.range(0)));
    const Int b = a / 7;
    Int sum;
    for (auto _ : state) {
        sum = a + b;
        benchmark::DoNotOptimize(sum);
    }
}

template <typename Int>
void BM_MultiplySmall(benchmark::State& state) {
    const Int a = valueOf<Int>(static_cast<int>(state.range(0)));
    Int product;
    for (auto _ : state) {
        product = a * 1234567;
        benchmark::DoNotOptimize(product);
    }
}

// Two amounts that differ in their last digit, as an affordability check sees them.
template <typename Int>
void BM_Compare(benchmark::State& state) {
    const Int a = valueOf<Int>(static_cast<int>(state.range(0)));
    const Int b = a + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a < b);
    }
}

template <typename Int>
void BM_DecimalText(benchmark::State& state) {
    const Int a = valueOf<Int>(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.str());
}

void BM_FormatNumberKBySize(benchmark::State& state) {
    const BigInt a = valueOf<BigInt>(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::formatNumberK(a));
}

BENCHMARK_TEMPLATE(BM_Add, BigInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_Add, GmpInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_MultiplySmall, BigInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_MultiplySmall, GmpInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_Compare, BigInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_Compare, GmpInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_DecimalText, BigInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK_TEMPLATE(BM_DecimalText, GmpInt)->Arg(30)->Arg(100)->Arg(300)->Arg(600);
BENCHMARK(BM_FormatNumberKBySize)->Arg(30)->Arg(100)->Arg(300)->Arg(600);

}  // namespace
