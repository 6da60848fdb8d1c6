// The rows of a save as the record reads them. Each input sets rows of a first start's
// save, one "key=value" line each (a key the save lacks is added), then the record loads it
// and saves; a second load of what it wrote gives the same rows, and answers what the battle
// scene, the tabs and the windows ask of the record at start.

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/db/CipherVfs.h"
#include "fuzz/FuzzKit.h"
#include "model/DataManager.h"
#include "orvel/BuildConfig.h"

namespace {

// Filled once at start-up; every input then rewrites the file at this path.
std::string g_path;
// The bytes of a first start's save file. Each input begins from this copy, so rows set by one
// input don't carry over to the next.
std::string g_firstStart;

// Sets each "key=value" line of `input` as a row of the save at g_path.
bool setRows(std::string_view input) {
    sqlite3* db = nullptr;
    // The chain stops at the first step that fails, and everything below hangs on `ok`. The key
    // has to be given before the first statement touches the encrypted file. BEGIN puts all the
    // lines in one transaction, so they take effect together or not at all.
    bool ok = sqlite3_open(g_path.c_str(), &db) == SQLITE_OK &&
              sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY))) ==
                  SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Null until prepared: the finalize calls at the end run on every path, and finalizing a null
    // statement does nothing.
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "UPDATE params SET value=?1 WHERE key=?2", -1, &update, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db, "INSERT INTO params (key,value) VALUES (?2,?1)", -1, &insert,
                            nullptr) == SQLITE_OK;
    while (ok && !input.empty()) {
        // With no newline left, `end` is npos: substr then takes the whole rest as the line and
        // `input` becomes empty, which ends the loop. "a=1\nb=2" gives "a=1", then "b=2".
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // The first '=' splits the line, so "a=b=c" sets key "a" to "b=c". A line without '=' is
        // skipped, while "=5" is kept and sets the row with the empty key.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        // Both statements number the value ?1 and the key ?2, whatever their order in the SQL, so
        // one loop binds both. SQLITE_STATIC makes no copy: the views point into the caller's
        // input, which has to outlive the steps below. An empty value still has a non-null pointer
        // and so is bound as empty text, not as NULL.
        for (sqlite3_stmt* s : {update, insert}) {
            sqlite3_bind_text(s, 1, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(update) == SQLITE_DONE;
        // No changed row means that the save has no such key, so the row is inserted. When a key
        // comes twice in the input, the second line updates what the first one set, and the last
        // value stands.
        if (ok && sqlite3_changes(db) == 0) ok = sqlite3_step(insert) == SQLITE_DONE;
        // A stepped statement takes no new bindings until it is reset, so both are made ready for
        // the next line, also when the insert did not run.
        sqlite3_reset(update);
        sqlite3_reset(insert);
    }
    // Statements are finalized before the close, since sqlite3_close refuses a connection that
    // still has some. If a step failed, COMMIT is skipped and closing rolls the open transaction
    // back.
    sqlite3_finalize(update);
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The rows of a save list but the time it was taken (each list stamps the current second).
DataManager::SaveList rowsOf(DataManager& d) {
    DataManager::SaveList list = d.getSaveData();
    std::erase_if(list, [](const auto& row) { return row.first == "_lastSaveTime"; });
    return list;
}

// Prints the rows in which two save lists differ.
void printDifference(const DataManager::SaveList& a, const DataManager::SaveList& b) {
    // Runs to the end of the longer list and compares by position, so one row missing in the
    // middle also shows the rows after it as different.
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i].first + "=" + a[i].second : "(none)";
        const std::string y = i < b.size() ? b[i].first + "=" + b[i].second : "(none)";
        if (x != y) std::fprintf(stderr, "saved %s, read back %s\n", x.c_str(), y.c_str());
    }
}

// What the screens ask of the record once it has loaded.
void ask(DataManager& d) {
    // The answers are thrown away: what counts is that each call returns for whatever values the
    // rows held. The area comes from the loaded record, so the enemy, prestige and file lookups
    // below get a value the input can set.
    const int area = d.getArea();
    (void)d.getEnemyHp(area, false);
    (void)d.getEnemyHp(area, true);
    (void)d.getEnemyCoin();
    (void)d.getTotalEnemyCoin();
    (void)d.getFormatCoin();
    (void)d.getPlayerTdmg(0);
    (void)d.getPlayerLvUpCost(1, d.getPlayerLv());
    (void)d.getPlayerMaxUpLv();
    (void)d.getTotalMercenaryDps();
    (void)d.getTotalLevel();
    (void)d.getCurrentMercenaryNum();
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        (void)d.getMercenaryDps(m, d.getMercenaryLv(m));
        (void)d.getMercenaryLvUpCost(m, 1);
        (void)d.getMercenaryMaxUpLv(m);
        (void)d.getMercenaryAttackSpeed(m);
        (void)d.getMercenaryPassiveSkillCost(m);
        (void)d.getNextFriendUpgradeLv(m);
        (void)d.getShowMercenaryPassiveSkillNo(m);
        (void)d.getArmorSkillChance(m);
        (void)d.getMercenaryEquipArmorNo(m);
        for (int k = 0; k < DataManager::kMercenaryArmorNum; ++k)
            (void)d.hasMercenaryArmor(m, k);
    }
    for (int s = 0; s < DataManager::kSkillNum; ++s) {
        (void)d.getSkillLvUpCost(s);
        (void)d.getSkillPer(s);
        (void)d.getFormatSkillTime(s);
        (void)d.getSkillHealTime(s);
        (void)d.availableSkill(s);
        (void)d.getSkillPrgressColor(s);
    }
    (void)d.getSkillResetPer();
    (void)d.getFormatSkillResetTime();
    // Starts at 1, unlike the other loops here, so index 0 is not asked for.
    for (int k = 1; k < DataManager::kArmorSkillNum; ++k)
        (void)d.getArmorSkillPer(k);
    (void)d.getRelicPrice();
    (void)d.getOpenRelic();
    (void)d.getRelicGachaRestNum();
    (void)d.getGachaRestNum();
    (void)d.getCriticalPer();
    (void)d.getCriticalDmgPer();
    (void)d.getOpenMercenaryArmorBonus();
    (void)d.getPrestigeLevelBonus();
    (void)d.getPrestigeAreaBonus(area);
    for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind)
        (void)d.getEquipAvatar(kind);
    for (int i = 0; i < DataManager::kAchievementNum; ++i) {
        (void)d.getAchievementGoal(i);
        (void)d.getAchievementValue(i);
        (void)d.getAchivementPercent(i);
        (void)d.getAchievementReward(i);
    }
    (void)d.hasAchievementReward();
    // The day is asked for only when the record says that a bonus can be received.
    if (d.canReceiveLoginBonus()) (void)d.getLoginBonusDay();
    (void)d.getNextOpenMercenaryArmorName();
    (void)d.getMobFileNames(true);
    (void)d.getAreaFile(area);
    (void)d.getBgNo();
    (void)d.getPrevBgNo();
    (void)d.getFirstStageNo();
    (void)d.getBossTime();
    (void)d.getMobSpeed();
    (void)d.getPigCoin(true);
    (void)d.getCoin2xTime();
    for (const std::string& f : d.getStoryFileNames())
        (void)d.isShowStoryFile(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::setUp();
    DataManager::resetInstanceForTests();
    g_path = DataManager::getInstance()->getDbPath();
    // The instance was needed to learn the path. It is restarted before the file is read, in the
    // same order as each input restarts it before replacing the file.
    DataManager::restartInstanceForTests();
    g_firstStart = fuzzkit::fileText(g_path);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataManager::restartInstanceForTests();
    FUZZ_CHECK(eng::FileUtils::writeAtomic(g_path, g_firstStart));
    // An input whose rows can't be set is dropped here. One without any "key=value" line passes
    // and runs the unchanged first start's save through the same load, save and load.
    if (!setRows(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;

    DataManager* d = DataManager::getInstance();
    // Taken before the save, as the record holds the rows after its first load. Values the load
    // has changed are therefore compared in their changed form, not as the input wrote them.
    const DataManager::SaveList saved = rowsOf(*d);
    d->save();
    DataManager::restartInstanceForTests();
    // The pointer is fetched again because the restart ends the use of the earlier instance.
    d = DataManager::getInstance();
    const DataManager::SaveList again = rowsOf(*d);
    // Printed before the check, so that a failing run shows which rows differ.
    if (again != saved) printDifference(saved, again);
    FUZZ_CHECK(again == saved);
    ask(*d);
    return 0;
}
