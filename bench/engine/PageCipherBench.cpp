// The save file's page cipher alone: the key derivation a keyed open pays, and one page
// through each direction, so the cost of load() and save() over plain SQLite can be
// split into what the cipher does and what the file layer around it does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/db/PageCipher.h"

namespace {

constexpr char kPassphrase[] = "a passphrase of the usual length";

void BM_DeriveFileKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::db::deriveFileKey(kPassphrase, sizeof kPassphrase - 1));
}
BENCHMARK(BM_DeriveFileKey);

// What a keyed open pays for the same passphrase again.
void BM_FileKeyForKnownPassphrase(benchmark::State& state) {
    eng::db::fileKeyFor(kPassphrase, sizeof kPassphrase - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::db::fileKeyFor(kPassphrase, sizeof kPassphrase - 1));
}
BENCHMARK(BM_FileKeyForKnownPassphrase);

// Argument: the page number (1 has its own layout).
void BM_EncryptPage(benchmark::State& state) {
    eng::db::PageCipher cipher(eng::db::deriveFileKey(kPassphrase, sizeof kPassphrase - 1));
    std::vector<uint8_t> in(4096, 0x5a);
    std::vector<uint8_t> out(in.size());
    const auto page = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        eng::db::forgetKeptPages();  // the transform itself, not a kept page's copy
        state.ResumeTiming();
        benchmark::DoNotOptimize(cipher.encrypt(page, in.data(), out.data(), in.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_EncryptPage)->Arg(1)->Arg(7);

void BM_DecryptPage(benchmark::State& state) {
    eng::db::PageCipher cipher(eng::db::deriveFileKey(kPassphrase, sizeof kPassphrase - 1));
    std::vector<uint8_t> plain(4096, 0);
    std::memcpy(plain.data(), "SQLite format 3", 16);
    const uint8_t header[8] = {0x10, 0x00, 1, 1, 0, 0x40, 0x20, 0x20};  // 4096-byte pages
    std::memcpy(plain.data() + 16, header, sizeof header);
    const auto page = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> stored(plain.size());
    cipher.encrypt(page, plain.data(), stored.data(), plain.size());
    std::vector<uint8_t> out(plain.size());
    const bool kept = state.range(1) != 0;
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            eng::db::forgetKeptPages();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(cipher.decrypt(page, stored.data(), out.data(), out.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
// Arguments: the page number; 1 when the page is kept from the transform before.
BENCHMARK(BM_DecryptPage)->Args({1, 0})->Args({7, 0})->Args({7, 1});

}  // namespace
