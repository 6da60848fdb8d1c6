// What the locale's copy costs a picture's look-up (eng::FileUtils::fullPathFor): the
// copy is looked for in every search path before the plain file. Over the game's own two
// search paths (the generated resources, then the authored ones), one picture that has a
// copy and one that has none, each with no locale (the look-up of the plain file alone)
// and with one.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FileUtils.h"

namespace {

struct Case {
    const char* name;
    const char* locale;
};

// A welcome page drawn per locale, and a scenery strip that has no copy.
constexpr Case kCases[] = {
    {"KivRes/Kivyyjl1.png", ""},            // plain file only
    {"KivRes/Kivyyjl1.png", "en"},          // the copy, found in the first path
    {"main_bg/main_bg_a_00.png", ""},       // plain file only
    {"main_bg/main_bg_a_00.png", "en"},     // no copy: two misses, then the plain file
    {"main_bg/main_bg_a_00.png", "zh-tw"},  // the edition's locale: the same two misses
};

void BM_PictureLookup(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    eng::FileUtils& files = eng::files();
    const std::string saved = files.locale();
    files.setLocale(c.locale);
    if (files.fullPathFor(c.name).empty()) {
        state.SkipWithError("the build's resources do not hold the picture");
        files.setLocale(saved);
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(files.fullPathFor(c.name));
    state.SetLabel(std::string(c.name) + (*c.locale ? std::string(" in ") + c.locale : ""));
    files.setLocale(saved);
}
BENCHMARK(BM_PictureLookup)->DenseRange(0, 4);

}  // namespace
