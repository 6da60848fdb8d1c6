// The save database: save() and load() of a full record on the encrypted file, each next
// to the same statements on a plain SQLite file with the same rows (stock VFS, no key),
// so the ratio is what the page cipher costs.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/db/CipherVfs.h"
#include "engine/db/PageCipher.h"
#include "model/DataManager.h"
#include "model/Purchases.h"
#include "model/SaveFiles.h"
#include "model/Utils.h"
#include "orvel/BuildConfig.h"

namespace {

struct Fixture {
    DataManager* dm = nullptr;
    std::string plainPath;
    std::vector<std::string> loadKeys;  // every row, in the order load() reads them
};

std::string sqlQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Warnings and errors logged since start: a record that logs on every load (a value out
// of range) times the log as well, so each benchmark reports them.
std::atomic<int64_t> g_logLines{0};

// Per iteration: pages the cipher decrypted or encrypted, pages copied from the kept
// ones, lines logged.
class Counts {
public:
    Counts() : cipher_(eng::db::pageCounts()), logs_(g_logLines.load()) {}
    void report(benchmark::State& state) const {
        eng::db::PageCounts now = eng::db::pageCounts();
        auto per = [&](double n) {
            return benchmark::Counter(n / static_cast<double>(state.iterations()));
        };
        state.counters["aes_pages"] =
            per(static_cast<double>(now.transformed - cipher_.transformed));
        state.counters["kept_pages"] = per(static_cast<double>(now.copied - cipher_.copied));
        state.counters["log_lines"] = per(static_cast<double>(g_logLines.load() - logs_));
    }

private:
    eng::db::PageCounts cipher_;
    int64_t logs_;
};

// A record with every persisted key holding a value (each within what play reaches),
// saved once; and a plain copy of its rows.
Fixture& fixture() {
    static Fixture f = [] {
        Fixture x;
        eng::setLogSink([](eng::LogLevel level, const std::string& text) {
            if (level >= eng::LogLevel::Warn) ++g_logLines;
            std::fprintf(stderr, "%s\n", text.c_str());
        });
        auto dir = std::filesystem::temp_directory_path() /
                   ("orvel-bench-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        eng::files().setWritablePath(dir.string());
        DataManager::resetInstanceForTests();
        x.dm = DataManager::getInstance();
        DataManager* dm = x.dm;
        while (!dm->getTutorialEndFlg())
            dm->incTutorialState();
        dm->addCoin(Utils::pow(2, 400));
        dm->setPlayerLv(4321);
        dm->setArea(2345);
        dm->setDiamond(99999);
        for (int i = 0; i < DataManager::kRelicNum; ++i)
            dm->setRelicLv(i, 100 + i);
        for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
            dm->setMercenaryLv(m, 1000 + m);
            for (int k = 0; k < DataManager::kMercenaryArmorNum; ++k)
                dm->setMercenaryArmorLv(m, k, std::min(k + 2, purchase::kMaxArmorLv));
        }
        for (int i = 0; i < DataManager::kAchievementNum; ++i)
            dm->setAchievementLv(i, 4);
        for (int i = 0; i < DataManager::kSkillNum; ++i)
            dm->setSkillLv(i, 20 + i);
        for (int i = 0; i < DataManager::kHelpNum; ++i)
            dm->setShowHelp(i);
        for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind)
            for (int i = 0; i < DataManager::kAvatarNum[kind]; ++i)
                dm->setAvatar(i, kind, true);
        dm->getEnemyHp(15000, false);  // every checkpoint known
        dm->getEnemyHp(15000, true);
        dm->save();

        // The plain twin: the same rows in the same order.
        x.plainPath = (dir / "plain.sqlite").string();
        std::filesystem::remove(x.plainPath);
        sqlite3* enc = nullptr;
        sqlite3_open(dm->getDbPath().c_str(), &enc);
        sqlite3_key(enc, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
        sqlite3* plain = nullptr;
        sqlite3_open_v2(x.plainPath.c_str(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        "unix");
        std::optional<std::string> script = eng::files().readText("data/data.sql");
        sqlite3_exec(plain, script ? script->c_str() : "", nullptr, nullptr, nullptr);
        std::string insert = "BEGIN;";
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(enc, "SELECT key, value FROM params ORDER BY rowid", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string k = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            std::string v = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
            x.loadKeys.push_back(k);
            insert +=
                "INSERT INTO params (key,value) VALUES (" + sqlQuote(k) + "," + sqlQuote(v) + ");";
        }
        sqlite3_finalize(rows);
        sqlite3_exec(plain, (insert + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(plain);
        sqlite3_close(enc);
        return x;
    }();
    return f;
}

void BM_SaveEncrypted(benchmark::State& state) {
    DataManager* dm = fixture().dm;
    Counts counts;
    for (auto _ : state)
        dm->save();
    counts.report(state);
    state.counters["rows"] = static_cast<double>(dm->getSaveData().size());
}
BENCHMARK(BM_SaveEncrypted)->Unit(benchmark::kMillisecond);

// Opens the plain twin (stock VFS, no key) or the record's own file (keyed).
sqlite3* openFile(bool encrypted) {
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    if (encrypted) {
        sqlite3_open_v2(f.dm->getDbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
    } else {
        sqlite3_open_v2(f.plainPath.c_str(), &db, SQLITE_OPEN_READWRITE, "unix");
    }
    return db;
}

// What save() does, as bare statements: build the list, then one transaction of updates.
// Argument 0: the plain file; 1: the encrypted file.
void BM_SaveSameStatements(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        DataManager::SaveList list = f.dm->getSaveData();
        sqlite3* db = openFile(state.range(0) != 0);
        sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE params set value = ? where key = ?", -1, &update, nullptr);
        for (const auto& [k, v] : list) {
            sqlite3_bind_text(update, 1, v.c_str(), static_cast<int>(v.size()), SQLITE_STATIC);
            sqlite3_bind_text(update, 2, k.c_str(), static_cast<int>(k.size()), SQLITE_STATIC);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_SaveSameStatements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadEncrypted(benchmark::State& state) {
    DataManager* dm = fixture().dm;
    Counts counts;
    for (auto _ : state)
        dm->load();
    counts.report(state);
}
BENCHMARK(BM_LoadEncrypted)->Unit(benchmark::kMillisecond);

// The load of a file no page of which was decrypted before (as after a cloud load).
void BM_LoadEncryptedFirstOpen(benchmark::State& state) {
    DataManager* dm = fixture().dm;
    Counts counts;
    for (auto _ : state) {
        state.PauseTiming();
        eng::db::forgetKeptPages();
        state.ResumeTiming();
        dm->load();
    }
    counts.report(state);
}
BENCHMARK(BM_LoadEncryptedFirstOpen)->Unit(benchmark::kMillisecond);

// The load of a launch, in the launch's order: the save check (integrity check, every
// page read) runs first, untimed, on a file no page of which was decrypted before.
void BM_LoadEncryptedAfterCheck(benchmark::State& state) {
    DataManager* dm = fixture().dm;
    eng::db::PageCounts checked{};
    Counts counts;
    for (auto _ : state) {
        state.PauseTiming();
        eng::db::forgetKeptPages();
        eng::db::PageCounts before = eng::db::pageCounts();
        savefiles::checkSave(dm->getDbPath(), true);
        eng::db::PageCounts after = eng::db::pageCounts();
        checked.transformed += after.transformed - before.transformed;
        checked.copied += after.copied - before.copied;
        state.ResumeTiming();
        dm->load();
    }
    counts.report(state);
    // The check's pages are counted apart from the load's.
    const auto n = static_cast<double>(state.iterations());
    state.counters["aes_pages"] =
        state.counters["aes_pages"].value - static_cast<double>(checked.transformed) / n;
    state.counters["kept_pages"] =
        state.counters["kept_pages"].value - static_cast<double>(checked.copied) / n;
    state.counters["check_aes_pages"] = static_cast<double>(checked.transformed) / n;
}
BENCHMARK(BM_LoadEncryptedAfterCheck)->Unit(benchmark::kMillisecond);

// What load() does, as bare statements: one query per key inside one transaction.
// Argument 0: the plain file; 1: the encrypted file.
// One run of them; not inlined, so that a profiler can count one call's work.
[[gnu::noinline]] size_t loadSameStatements(bool encrypted) {
    Fixture& f = fixture();
    sqlite3* db = openFile(encrypted);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM params WHERE key=?", -1, &select, nullptr);
    sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
    size_t bytes = 0;
    for (const std::string& k : f.loadKeys) {
        sqlite3_bind_text(select, 1, k.c_str(), static_cast<int>(k.size()), SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW)
            bytes += static_cast<size_t>(sqlite3_column_bytes(select, 0));
        sqlite3_reset(select);
    }
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return bytes;
}

void BM_LoadSameStatements(benchmark::State& state) {
    fixture();
    Counts counts;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadSameStatements(state.range(0) != 0));
    counts.report(state);
}
BENCHMARK(BM_LoadSameStatements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The other way load() could read: one scan of the table, key and value of every row.
// Argument 0: the plain file; 1: the encrypted file.
[[gnu::noinline]] size_t loadScan(bool encrypted) {
    sqlite3* db = openFile(encrypted);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM params", -1, &select, nullptr);
    sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
        bytes +=
            static_cast<size_t>(sqlite3_column_bytes(select, 0) + sqlite3_column_bytes(select, 1));
    }
    sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return bytes;
}

void BM_LoadScan(benchmark::State& state) {
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadScan(state.range(0) != 0));
}
BENCHMARK(BM_LoadScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
