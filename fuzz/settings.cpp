// The settings store's file, read at start-up: whatever it holds, the typed reads answer,
// and what the store then writes reads back the same.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "fuzz/FuzzKit.h"
#include "support/text/SettingsKeys.h"

namespace {

// The game's keys, and keys with the characters the file escapes.
const char* const kKeys[] = {setting::kSound.name,
                             setting::kEffects.name,
                             setting::kPush.name,
                             setting::kLowSpec.name,
                             setting::kEquipBadge.name,
                             setting::kCasinoLosses.name,
                             setting::kWelcomeShown.name,
                             setting::kBoxCooldown.name,
                             "",
                             "a\tb",
                             "\\n"};

struct Seen {
    std::string text;
    int i;
    int64_t l;
    bool b;
    double d;
    // A stored "nan" reads as NaN both times.
    bool operator==(const Seen& o) const {
        return text == o.text && i == o.i && l == o.l && b == o.b &&
               (d == o.d || (std::isnan(d) && std::isnan(o.d)));
    }
};

Seen read(const std::string& key) {
    auto& s = eng::settings();
    (void)s.getFloat(key, 0.5f);
    return {s.getString(key, "?"), s.getInt(key, -7), s.getInt64(key, -7), s.getBool(key, true),
            s.getDouble(key, -7.5)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& store = eng::settings();
    if (!eng::FileUtils::writeAtomic(store.filePath(), fuzzkit::text(data, size))) return 0;
    store.reload();
    Seen before[std::size(kKeys)];
    for (size_t k = 0; k < std::size(kKeys); ++k)
        before[k] = read(kKeys[k]);

    // Written out and read again, every value is the same.
    FUZZ_CHECK(store.flush());
    store.reload();
    for (size_t k = 0; k < std::size(kKeys); ++k)
        FUZZ_CHECK(read(kKeys[k]) == before[k]);
    return 0;
}
