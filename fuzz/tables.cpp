// The text and parameter tables through the game's table reader. The first byte of an
// input picks which of the fourteen table files the rest of it is; the reader is built
// over a folder that holds only that file, and every getter is asked for indices in and
// out of range.

#include <cstdint>
#include <string>

#include "engine/core/FileUtils.h"
#include "fuzz/FuzzKit.h"
#include "support/text/TranslateManager.h"

namespace {

// An input's first byte, modulo the length of this list, is the position here: 16 % 14 = 2 picks
// "relic_zh-tw". Reordering or adding names changes which table a stored input stands for.
constexpr const char* kTables[] = {
    "strings_zh-tw",    "mob_zh-tw",       "relic_zh-tw",     "relic_params",   "mercenary_zh-tw",
    "mercenary_params", "player_c_zh-tw",  "player_c_params", "player_a_zh-tw", "player_a_params",
    "player_w_zh-tw",   "player_w_params", "skill_zh-tw",     "casino_zh-tw",
};
constexpr size_t kTableNum = sizeof kTables / sizeof kTables[0];
std::string g_root;

void askEverything(const TranslateManager& t) {
    for (int lv : {-1, 0, 25, 26, 5000, 5001, 1 << 30})
        (void)t.getLvTitle(lv);
    (void)t.getTrophieTitles();
    for (const char* key : {"start", "win", "lose", ""})
        (void)t.getCasinoMessage(key);
    (void)t.getMobName("monster_m_000.png");
    for (int m = -1; m <= 14; ++m) {
        (void)t.getMercenaryName(m);
        // The armor type that the table gives goes straight back into the file name and detail
        // getters, so these also see whatever type the input's file holds.
        for (int a = -1; a <= 5; ++a) {
            (void)t.getMercenaryArmorName(m, a);
            (void)t.getMercenaryArmorTypeFileName(t.getMercenaryArmorType(m, a));
            (void)t.getMercenaryArmorTypeDetail(t.getMercenaryArmorType(m, a));
        }
        for (int s = -1; s <= 7; ++s) {
            (void)t.getPassiveSkillName(m, s);
            (void)t.getPassiveSkillDetail(m, s);
        }
    }
    for (int kind = 0; kind <= 3; ++kind) {
        // The same index range is used for every kind, whatever number of entries a kind has.
        for (int i = -1; i <= 37; ++i) {
            (void)t.getAvatarName(i, kind);
            (void)t.getAvatarUpPercent(i, kind);
            (void)t.getAvatarRarity(i, kind);
            (void)t.getAvatarDetail(i, kind);
        }
    }
    for (int r = -1; r <= 24; ++r) {
        (void)t.getRelicName(r);
        (void)t.getRelicUnit(r);
        (void)t.getRelicCost(r);
        (void)t.getRelicMaxLv(r);
        // The large level (1048576) puts big factors through whatever the detail text works out
        // from the level.
        for (int lv : {0, 1, 1 << 20})
            (void)t.getRelicDetail(r, lv);
    }
    for (int s = -1; s <= 7; ++s) {
        (void)t.getActiveSkillName(s);
        (void)t.getActiveSkillUnit(s);
        for (int lv : {0, 1, 1 << 20})
            (void)t.getActiveSkillDatail(s, lv);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzzkit::setUp().str() + "/tables/";
    eng::FileUtils::makeDirs(g_root + "plist");
    // This folder becomes the only search path, so a table that the input does not supply isn't
    // picked up from elsewhere. The path is the parent of "plist", where the files are written.
    eng::files().setSearchPaths({g_root});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file = g_root + "plist/" + kTables[data[0] % kTableNum] + ".plist";
    if (!eng::FileUtils::writeAtomic(file, fuzzkit::text(data + 1, size - 1))) return 0;
    {
        // A new reader for each input, so no table stays loaded from the one before. It is asked
        // once before load() and once after, as the getters have to answer in both states.
        TranslateManager tables;
        askEverything(tables);
        tables.load();
        askEverything(tables);
    }
    // Removed once the reader is gone; otherwise the next input, which may pick another table,
    // would find this one in the folder too.
    std::remove(file.c_str());
    return 0;
}
