// The save database: one encrypted SQLite file of text keys and values, created from
// "data/data.sql", read into the record by load(), written back by save() in one
// transaction, and replaced by a cloud payload in cloudLoad().
//
// Every connection is opened, keyed, used and closed inside one operation. One lock
// keeps database operations from overlapping; the background save after every tenth
// kill runs on a worker from a save list built on the calling thread.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Base64.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/db/CipherVfs.h"
#include "model/DataManager.h"
#include "model/Purchases.h"
#include "model/SaveFields.h"
#include "model/SaveFiles.h"
#include "orvel/BuildConfig.h"

namespace {

// Turns the fields of DataManager into key and value rows and back. At start the file is created
// if needed and load() fills the record, adding a default row for each key it misses. Both save()
// and saveInBackground() take a list from getSaveData() and end in writeSaveList(), the first on
// the calling thread and the second through SaveWorker. DbOperation puts the operations of all
// threads in order and decides whether a queued list is still worth writing. New files are
// prepared under another name and renamed into place, so the save's name does not point at a
// half-written one.
constexpr const char* kDbFileName = "data.sqlite";
constexpr const char* kCreateScript = "data/data.sql";
constexpr const char* kSelectSql = "SELECT value FROM params WHERE key=?";
constexpr const char* kInsertSql = "INSERT INTO params (key,value) VALUES (?,?)";
// Matches existing rows only: a key without a row changes nothing and raises no error. The rows
// that load() inserts for missing keys are what let a later save store them.
constexpr const char* kUpdateSql = "UPDATE params set value = ? where key = ?";
constexpr int kCheckpointStep = 500;
// With a step of 500, load() reads the areas 500, 1000 and so on up to 15000, which is 30 rows for
// each of the two maps.
constexpr int kCheckpointLastLoaded = 15000;
// A double-coin end further ahead than one whole period comes from a clock moved back.
constexpr int kCoin2xLongestAhead = 7200;

// --- Connections ---------------------------------------------------------------------------

// Opens an existing file (or creates it) and keys the connection before any statement.
sqlite3* openKeyed(const std::string& path, bool create, const char* what) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, savefiles::kBusyWaitMs);
    if (rc != SQLITE_OK) {
        eng::logError("%s: cannot open %s: %s", what, path.c_str(),
                      db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool exec(sqlite3* db, const char* sql, const char* what) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        eng::logError("%s: \"%s\" failed: %s", what, sql, err ? err : sqlite3_errstr(rc));
        // The message is allocated by SQLite and belongs to the caller of sqlite3_exec.
        sqlite3_free(err);
        return false;
    }
    return true;
}

// An empty file counts as no save, so makeEncryptDatabase() builds a new one instead of keeping a
// file without tables.
bool fileHasBytes(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The result is ignored because callers also use this for files that may not exist.
void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

// Makes a rename in the directory of `path` durable.
void syncDirectoryOf(const std::string& path) {
    // Keeps the trailing slash: "a/b.sqlite" gives "a/". Without any slash, npos + 1 wraps round
    // to 0, the directory is empty and "." is opened instead.
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened and stays visible, only its survival of a power
    // loss is less certain.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Returns true only once all the bytes are written, flushed and closed. On failure a partial file
// can remain under the path, which the caller has to remove.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // One write may take only part of the data: if 4096 of 10000 bytes go out, done becomes 4096
    // and the next round continues from there. An interrupted call is repeated, while a result of
    // 0 counts as a failure so that the loop can't spin for ever.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? std::strerror(errno) : "no space written";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The contents have to be on disk before the caller renames the file over the save; otherwise
    // a crash could keep the new name but lose the data behind it.
    if (::fsync(fd) != 0) {
        *error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}

// --- Reading values ------------------------------------------------------------------------

// A connection and the statements of one load, prepared once and reused for every key.
struct ReadSession {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* update = nullptr;
    bool failed = false;  // a row that is there could not be read

    ReadSession() = default;
    // The destructor frees raw handles, so a copy would release them twice.
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;
    ~ReadSession() {
        // Statements go before the connection, because sqlite3_close refuses to close while any is
        // still open. Those that were never prepared are null, which finalize accepts.
        sqlite3_finalize(select);
        sqlite3_finalize(insert);
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
};

void bindText(sqlite3_stmt* stmt, int index, const char* text) {
    // SQLite takes its own copy of the text. The select statement keeps its binding after a reset,
    // so it would otherwise point at a key string that may already be gone.
    sqlite3_bind_text(stmt, index, text, -1, SQLITE_TRANSIENT);
}

// Writes the default of a missing row: a new row, or the value of a row that holds NULL
// (inserting a second row for the key would leave the NULL one in front).
void storeDefault(ReadSession& s, bool rowExists, const char* key, const char* value) {
    // A reference to the session's pointer, so the statement prepared on first need is stored
    // there, reused for later keys and finalized by the session. A load that finds every row
    // prepares neither of the two.
    sqlite3_stmt*& stmt = rowExists ? s.update : s.insert;
    if (stmt == nullptr && sqlite3_prepare_v2(s.db, rowExists ? kUpdateSql : kInsertSql, -1, &stmt,
                                              nullptr) != SQLITE_OK) {
        eng::logError("load: cannot prepare the row of %s: %s", key, sqlite3_errmsg(s.db));
        return;
    }
    // The parameters stand in opposite order: the insert takes key then value, the update takes
    // value then key.
    bindText(stmt, rowExists ? 2 : 1, key);
    bindText(stmt, rowExists ? 1 : 2, value);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        eng::logError("load: cannot store the row of %s: %s", key, sqlite3_errmsg(s.db));
    sqlite3_reset(stmt);
}

// The text of the row of `key`, valid until the next read of the session: the row's
// own, or the default (stored for a missing row or one holding NULL), or "" when the row
// cannot be read. `key` stays bound, so it must outlive the session.
const char* readText(ReadSession& s, const std::string& key, const char* defaultValue) {
    if (s.select == nullptr) return "";
    sqlite3_reset(s.select);
    sqlite3_bind_text(s.select, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s.select);
    if (rc == SQLITE_ROW && sqlite3_column_type(s.select, 0) != SQLITE_NULL)
        return reinterpret_cast<const char*>(sqlite3_column_text(s.select, 0));
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(s.select);
        storeDefault(s, rc == SQLITE_ROW, key.c_str(), defaultValue);
        return defaultValue;
    }
    eng::logError("load: cannot read %s: %s", key.c_str(), sqlite3_errmsg(s.db));
    s.failed = true;
    return "";
}

// --- Writing the save list -------------------------------------------------------------------

// One transaction: every existing row of the list gets its value, or none does. Returns
// SQLITE_OK once the rows are committed, else the error (the previous save is intact).
int writeSaveList(const std::string& path, const DataManager::SaveList& list) {
    sqlite3* db = openKeyed(path, false, "save");
    if (db == nullptr) return SQLITE_CANTOPEN;
    if (!exec(db, "begin;", "save")) {
        int rc = sqlite3_errcode(db);
        sqlite3_close(db);
        return rc != SQLITE_OK ? rc : SQLITE_ERROR;
    }
    sqlite3_stmt* update = nullptr;
    int rc = sqlite3_prepare_v2(db, kUpdateSql, -1, &update, nullptr);
    if (rc != SQLITE_OK) {
        eng::logError("save: cannot prepare the update: %s; nothing of this save is kept",
                      sqlite3_errmsg(db));
    } else {
        for (const auto& [key, value] : list) {
            sqlite3_bind_text(update, 1, value.c_str(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(update, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if ((rc = sqlite3_step(update)) != SQLITE_DONE) {
                eng::logError("save: cannot write %s: %s; nothing of this save is kept",
                              key.c_str(), sqlite3_errmsg(db));
                break;
            }
            rc = SQLITE_OK;
            sqlite3_reset(update);
        }
    }
    sqlite3_finalize(update);
    // A failed write must not leave the rows before it committed beside older ones.
    // (SQLite may have rolled back by itself after an I/O error.)
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) exec(db, "rollback;", "save");
    } else if (!exec(db, "commit;", "save")) {
        rc = sqlite3_extended_errcode(db);
        if (rc == SQLITE_OK) rc = SQLITE_ERROR;
        eng::logError("save: the commit failed; nothing of this save is kept");
        if (!sqlite3_get_autocommit(db)) exec(db, "rollback;", "save");
    }
    sqlite3_close(db);
    return rc;
}

// --- What a launch knows about its saves ------------------------------------------------------

// Guarded by the database lock, except the notices (taken on the main thread while a
// background save may add one) and the last result.
struct LaunchState {
    int64_t lastBackup = -1;  // when this launch last took a backup; -1: not yet
    bool toldNotSaving = false;
    // The last load could not read the save: the record holds defaults where the file has
    // the player's values, so nothing is written over the file until a load reads it whole.
    bool unreadAtLoad = false;
    bool toldUnread = false;
};
LaunchState g_launch;
std::atomic<bool> g_lastSaveFailed{false};
std::mutex g_noticeMutex;
std::deque<DataManager::SaveNotice> g_notices;

void tell(DataManager::SaveNotice notice) {
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    g_notices.push_back(std::move(notice));
}

std::string backupDirFor(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1) + "backups/";
}

bool isDamageCode(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// A save whose file turned out damaged is written anew: the rows that still read, with
// the record's list over them. The damaged file is kept aside.
int rebuildUnderTheRecord(const std::string& path, const DataManager::SaveList& list, int64_t now) {
    int lost = 0;
    savefiles::Rows rows = savefiles::readableRows(path, &lost);
    std::map<std::string, size_t> at;
    for (size_t i = 0; i < rows.size(); ++i)
        at[rows[i].first] = i;
    for (const auto& [key, value] : list) {
        auto it = at.find(key);
        if (it != at.end()) {
            rows[it->second].second = value;
        } else {
            at[key] = rows.size();
            rows.emplace_back(key, value);
        }
    }
    std::optional<std::string> script = eng::files().readText(kCreateScript);
    std::string keptAs, why;
    if (!script || !savefiles::writeNewSave(path, *script, rows, now, &keptAs, &why)) {
        eng::logError("save: the damaged save cannot be written anew (%s)",
                      script ? why.c_str() : "data/data.sql is missing");
        return SQLITE_CORRUPT;
    }
    eng::logWarn(
        "save: the save file was damaged; written anew from the game, the damaged "
        "file kept as %s",
        keptAs.c_str());
    return SQLITE_OK;
}

// Writes the list unless the file was not read at load (then it fails, the file untouched).
int writeUnlessUnread(const std::string& path, const DataManager::SaveList& list) {
    if (!g_launch.unreadAtLoad) return writeSaveList(path, list);
    if (!g_launch.toldUnread) {
        g_launch.toldUnread = true;
        eng::logError(
            "save: the save could not be read when it was loaded; it is kept as it is and "
            "nothing is written over it");
    }
    return SQLITE_CANTOPEN;
}

// After the rows of a save were written (or not): a damaged file is rebuilt, a failure is
// told once per launch, and a success takes a backup when one is due.
void settleSave(const std::string& path, const DataManager::SaveList& list, int rc, int64_t now) {
    if (isDamageCode(rc)) rc = rebuildUnderTheRecord(path, list, now);
    g_lastSaveFailed = rc != SQLITE_OK;
    if (rc != SQLITE_OK) {
        if (!g_launch.toldNotSaving) {
            g_launch.toldNotSaving = true;
            tell({DataManager::SaveNotice::Kind::NotSaving, 0, "", 0});
        }
        return;
    }
    if (g_launch.lastBackup < 0 || now - g_launch.lastBackup >= DataManager::kBackupEvery) {
        g_launch.lastBackup = now;
        savefiles::makeBackup(path, backupDirFor(path), now, DataManager::kBackupsKept);
    }
}

// --- The lock and the background save ------------------------------------------------------

class SaveWorker {
public:
    // Built on first use and destroyed at exit, when the destructor waits for a running or queued
    // save to be written.
    static SaveWorker& instance() {
        static SaveWorker worker;
        return worker;
    }

    // Held around every database operation; recursive because cloudLoad() loads.
    std::recursive_mutex& dbMutex() { return dbMutex_; }

    // Queues a save; one that has not started yet is superseded by the newer list.
    void submit(std::string path, DataManager::SaveList list, int64_t now) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = Job{std::move(path), std::move(list), now};
        if (!active_) {
            if (thread_.joinable()) thread_.join();
            active_ = true;
            thread_ = std::thread(&SaveWorker::run, this);
        }
    }

    // A save or cloud load on the calling thread makes a queued list obsolete.
    void dropPending() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only a list still waiting is dropped; one the worker has already taken is written to the
        // end, so callers that need quiet also call waitIdle().
        pending_.reset();
    }

    // Until no background save runs or waits.
    void waitIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Must not be called while holding dbMutex_, which the worker needs to finish its write,
        // nor from the worker itself, which would then join its own thread.
        idle_.wait(lock, [this] { return !active_; });
        if (thread_.joinable()) thread_.join();
    }

    ~SaveWorker() { waitIdle(); }

private:
    struct Job {
        std::string path;
        DataManager::SaveList list;
        int64_t now;
    };

    // The log outlives the worker: its state is built before this object.
    SaveWorker() { (void)eng::logLevel(); }

    void run() {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!pending_) {
                active_ = false;
                idle_.notify_all();
                return;
            }
            Job job = std::move(*pending_);
            pending_.reset();
            lock.unlock();
            std::lock_guard<std::recursive_mutex> db(dbMutex_);
            settleSave(job.path, job.list, writeUnlessUnread(job.path, job.list), job.now);
        }
    }

    std::recursive_mutex dbMutex_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    // True from the moment submit() starts a thread until run() finds nothing more to do,
    // including the time spent writing.
    bool active_ = false;
    std::thread thread_;
};

SaveWorker& worker() {
    return SaveWorker::instance();
}

// How deep the calling thread is inside database operations (cloudLoad() loads).
thread_local int t_dbDepth = 0;

// One database operation of the calling thread: the outermost first lets a background
// save finish (dropping a queued one when this operation supersedes it), then holds the
// lock until it ends.
class DbOperation {
public:
    explicit DbOperation(bool supersedesQueuedSave = false) {
        // A nested operation already holds the database lock, so waiting for the worker here could
        // block both threads for ever. Only the outermost one waits, and it does so before
        // locking.
        if (t_dbDepth == 0) {
            // Dropped before the wait; in the other order the obsolete list would be written first
            // and the caller held up for it.
            if (supersedesQueuedSave) worker().dropPending();
            worker().waitIdle();
        }
        worker().dbMutex().lock();
        ++t_dbDepth;
    }
    ~DbOperation() {
        --t_dbDepth;
        worker().dbMutex().unlock();
    }
    DbOperation(const DbOperation&) = delete;
    DbOperation& operator=(const DbOperation&) = delete;
};

// Every file the save database can leave beside itself.
constexpr const char* kSaveFileSuffixes[] = {"",
                                             "-journal",
                                             ".new",
                                             ".new-journal",
                                             ".cloud",
                                             ".cloud-journal",
                                             ".restore",
                                             ".inspect",
                                             ".inspect-journal",
                                             ".grown",
                                             ".grown-journal"};

}  // namespace

// --- Creation ------------------------------------------------------------------------------

void DataManager::loadFromStore() {
    recoverSave();
    makeEncryptDatabase();
    load();
}

void DataManager::restartInstanceForTests() {
    worker().waitIdle();
    instanceSlot().reset();
    // A new launch.
    g_launch = {};
    g_lastSaveFailed = false;
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    g_notices.clear();
}

void DataManager::resetInstanceForTests() {
    restartInstanceForTests();
    std::string path = eng::files().writablePath() + kDbFileName;
    for (const char* suffix : kSaveFileSuffixes)
        removeFile(path + suffix);
    std::error_code ec;
    std::filesystem::remove_all(backupDirFor(path), ec);
    for (const auto& entry : std::filesystem::directory_iterator(eng::files().writablePath(), ec))
        if (entry.path().filename().string().rfind(std::string(kDbFileName) + ".damaged-", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
}

std::string DataManager::getBackupDir() {
    return backupDirFor(getDbPath());
}

std::optional<DataManager::SaveNotice> DataManager::takeSaveNotice() {
    std::lock_guard<std::mutex> lock(g_noticeMutex);
    if (g_notices.empty()) return std::nullopt;
    SaveNotice notice = std::move(g_notices.front());
    g_notices.pop_front();
    return notice;
}

bool DataManager::lastSaveFailed() {
    return g_lastSaveFailed;
}

namespace {

// The values the game loads that are not among `rows`: what goes back to its default.
// The hit-point checkpoints are left out; they are a cache the game works out again.
int valuesMissingFrom(const savefiles::Rows& rows);

}  // namespace

// Writes a new save from the rows that still read in the broken file at `path` (kept
// aside) and says so. False when no row reads or the new file cannot be written; the
// file is then as it was.
bool DataManager::salvageSave(const std::string& path, const std::string& problem, int64_t now) {
    int unreadRowIds = 0;
    savefiles::Rows rows = savefiles::readableRows(path, &unreadRowIds);
    if (rows.empty()) return false;
    std::optional<std::string> script = eng::files().readText(kCreateScript);
    std::string keptAs, why;
    if (!script || !savefiles::writeNewSave(path, *script, rows, now, &keptAs, &why)) {
        eng::logError("load: the save is damaged (%s) and cannot be written anew (%s)",
                      problem.c_str(), script ? why.c_str() : "data/data.sql is missing");
        return false;
    }
    const int lost = valuesMissingFrom(rows);
    eng::logWarn(
        "load: the save was damaged (%s); %zu rows kept (%d row ids unread), %d of the game's "
        "values lost and at their defaults; the damaged file kept as %s",
        problem.c_str(), rows.size(), unreadRowIds, lost, keptAs.c_str());
    if (lost > 0) tell({SaveNotice::Kind::Salvaged, 0, keptAs, lost});
    return true;
}

// The save is looked at before anything reads it. Damaged in places: rebuilt from the rows
// that still read. Not a save (or gone, with backups beside it): the newest good backup
// takes its place; with none, whatever rows still read are rebuilt into a save, and only
// when none does a new game starts. The file found is always kept aside first.
void DataManager::recoverSave() {
    DbOperation operation;
    const std::string path = getDbPath();
    const int64_t now = eng::clock().now();
    savefiles::Check check = savefiles::checkSave(path, true);
    using savefiles::Health;
    switch (check.health) {
        case Health::Good:
            return;
        case Health::Unavailable:
            eng::logError("load: the save cannot be looked at (%s); it is left as it is",
                          check.why.c_str());
            return;
        case Health::Damaged:
            if (salvageSave(path, check.why, now)) return;
            check.why += "; no row reads";
            break;
        case Health::Missing:
        case Health::Unreadable:
            break;
    }
    const bool missing = check.health == Health::Missing;
    std::string keptAs;
    if (auto backup = savefiles::restoreNewestBackup(path, getBackupDir(), now, &keptAs)) {
        eng::logWarn("load: the save %s (%s); the backup of %s is restored%s%s",
                     missing ? "is missing" : "does not read", check.why.c_str(),
                     savefiles::localTimeText(backup->time).c_str(),
                     keptAs.empty() ? "" : ", the old file kept as ", keptAs.c_str());
        tell({SaveNotice::Kind::Restored, backup->time, keptAs, 0});
        return;
    }
    if (missing) return;  // a first start
    // No backup to go back to: a file cut short still holds the rows before the cut.
    if (check.health == Health::Unreadable && salvageSave(path, check.why, now)) return;
    keptAs = savefiles::keepAside(path, now);
    if (keptAs.empty()) return;  // left in place: the load keeps the defaults, saves fail
    removeFile(path);
    savefiles::syncDirectoryOf(path);
    eng::logError(
        "load: the save does not read (%s) and no backup is good; a new game starts, "
        "the old file kept as %s",
        check.why.c_str(), keptAs.c_str());
    tell({SaveNotice::Kind::StartedOver, 0, keptAs, 0});
}

std::string DataManager::getDbPath() {
    return eng::files().writablePath() + kDbFileName;
}

// The script runs on a file beside the save, which only takes the save's name once the
// script succeeded: a failed first start is tried again at the next one instead of
// leaving a file without the table for good.
void DataManager::makeEncryptDatabase() {
    // Taken before the existence check, so that check and creation are one step for other threads
    // using this lock.
    DbOperation operation;
    const std::string path = getDbPath();
    if (fileHasBytes(path)) return;

    const std::string fresh = path + ".new";
    // Leftovers of an interrupted start: the script could fail on tables that already exist, and
    // an old journal could be played back into the new file.
    removeFile(fresh);
    removeFile(fresh + "-journal");
    sqlite3* db = openKeyed(fresh, true, "makeEncryptDatabase");
    if (db == nullptr) return;
    std::optional<std::string> script = eng::files().readText(kCreateScript);
    char* err = nullptr;
    // A script that can't be read is treated as an SQL error, so both failures share one cleanup
    // path. In that case err stays null, which sqlite3_free accepts.
    int rc = script ? sqlite3_exec(db, script->c_str(), nullptr, nullptr, &err) : SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        eng::logError("error create sql, %s",
                      script ? (err ? err : sqlite3_errstr(rc)) : "data/data.sql is missing");
        sqlite3_free(err);
        sqlite3_close(db);
        removeFile(fresh);
        return;
    }
    eng::logInfo("create tables and insert data done");
    // Closed before the rename, so that no open connection still refers to the file by its
    // temporary name.
    sqlite3_close(db);
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        eng::logError("makeEncryptDatabase: cannot rename %s: %s", fresh.c_str(),
                      std::strerror(errno));
        removeFile(fresh);
        return;
    }
    syncDirectoryOf(path);
}

// --- Reading -------------------------------------------------------------------------------

std::string DataManager::getSqliteValue(const char* key, const char* defaultValue) {
    // A connection of its own, for this one value.
    DbOperation operation;
    const std::string k = key;  // bound until the session ends
    ReadSession session;
    session.db = openKeyed(getDbPath(), false, "getSqliteValue");
    if (session.db == nullptr) return "";
    if (sqlite3_prepare_v2(session.db, kSelectSql, -1, &session.select, nullptr) != SQLITE_OK)
        return "";
    return readText(session, k, defaultValue);
}

// --- The persisted fields --------------------------------------------------------------------

namespace {

using persist::Cell;
using persist::Checkpoints;
using persist::Field;
using persist::kDeviceLanguage;
using persist::kNotLoaded;
using persist::Shape;

template <auto Member>
Cell cellOf(DataManager& d, int) {
    return &(d.*Member);
}
template <auto Member>
Cell cellAt(DataManager& d, int index) {
    return &(d.*Member)[static_cast<size_t>(index)];
}

template <auto Member>
constexpr Field scalar(const char* key, const char* defaultValue, int loadPos, int savePos) {
    return {Shape::Scalar, key, 1, 1, &cellOf<Member>, defaultValue, loadPos, savePos};
}
// A list as long as its array; `Per` rows per index of the walk.
template <auto Member, int Per = 1>
constexpr Field list(const char* pattern, int loadPos, int savePos) {
    using Array = std::remove_cvref_t<decltype(std::declval<DataManager&>().*Member)>;
    constexpr int size = static_cast<int>(std::tuple_size_v<Array>);
    static_assert(size % Per == 0);
    return {Shape::List, pattern, size / Per, Per, &cellAt<Member>, "0", loadPos, savePos};
}
template <auto Member>
constexpr Field checkpoints(const char* pattern, int loadPos, int savePos) {
    return {Shape::Map, pattern, 1, 1, &cellOf<Member>, "0", loadPos, savePos};
}

}  // namespace

// Every persisted key once: where it lives, its default text, its load and save position.
struct persist::Table {
    using D = DataManager;

    static constexpr auto fields() {
        return std::array{
            // Scalars: key, default, load position, save position.
            scalar<&D::coin_>("_coin", "0", 0, 0),
            scalar<&D::totalCoin_>("_totalCoin", "0", 1, 1),
            scalar<&D::maxDmg_>("_maxDmg", "0", 2, 2),
            scalar<&D::maxTotalCoin_>("_maxTotalCoin", "0", 3, 3),
            scalar<&D::totalTapNum_>("_totalTapNum", "0", 4, 4),
            scalar<&D::tapNum_>("_tapNum", "0", 5, 5),
            scalar<&D::totalLvUpNum_>("_totalLvUpNum", "0", 6, 6),
            scalar<&D::totalCrystalGetNum_>("_totalCrystalGetNum", "0", 7, 7),
            scalar<&D::maxTotalMercenaryDps_>("_maxTotalMercenaryDps", "0", 8, 8),
            scalar<&D::maxCoin_>("_maxCoin", "0", 9, 9),
            scalar<&D::totalCriticalNum_>("_totalCriticalNum", "0", 10, 10),
            scalar<&D::disabledPopupAds_>("_disabledPopupAds", "0", 11, 11),
            scalar<&D::reviewFlg_>("_reviewFlg", "0", 15, 12),
            scalar<&D::popupVersion_>("_popupVersion", "0", 16, 13),
            scalar<&D::popupImageVersion_>("_popupImageVersion", "0", 17, 14),
            scalar<&D::tapGoddessNum_>("_tapGoddessNum", "0", 12, 15),
            scalar<&D::crystal_>("_crystal", "0", 13, 16),
            scalar<&D::crystalSeed_>("_crystalSeed", "0", 14, 17),
            scalar<&D::forgroundInterTime_>("_forgroundInterTime", "0", kNotLoaded, 18),
            scalar<&D::totalSkillLvUpNum_>("_totalSkillLvUpNum", "0", 18, 19),
            scalar<&D::totalPassiveSkillOpenNum_>("_totalPassiveSkillOpenNum", "0", 19, 20),
            scalar<&D::totalUseSkillNum_>("_totalUseSkillNum", "0", 20, 21),
            scalar<&D::tutorialState_>("_tutorialState", "0", 21, 22),
            scalar<&D::escape_>("_escape", "0", 22, 23),
            scalar<&D::maxArea_>("_maxArea", "0", 23, 24),
            scalar<&D::unitPlayer_>("_unitPlayer", "0", 24, 25),
            scalar<&D::unitMercenary_>("_unitMercenary", "0", 25, 26),
            scalar<&D::unitRelic_>("_unitRelic", "0", 26, 27),
            scalar<&D::playerLv_>("_playerLv", "1", 27, 28),
            scalar<&D::maxPlayerLv_>("_maxPlayerLv", "1", 28, 29),
            scalar<&D::maxTotalLevel_>("_maxTotalLevel", "0", 29, 30),
            scalar<&D::movieDiamondWaitTime_>("_movieDiamondWaitTime", "0", 30, 31),
            scalar<&D::casinoWinNum_>("_casinoWinNum", "0", 31, 32),
            scalar<&D::dailyLoginNum_>("_dailyLoginNum", "0", 32, 33),
            scalar<&D::spBoss_>("_spBoss", "0", 33, 34),
            scalar<&D::casinoTicket_>("_casinoTicket", "0", 34, 35),
            scalar<&D::totalCasinoTicketNum_>("_totalCasinoTicketNum", "0", 35, 36),
            scalar<&D::totalEscapeNum_>("_totalEscapeNum", "0", 36, 37),
            scalar<&D::totalPrestigeNum_>("_totalPrestigeNum", "0", 37, 38),
            scalar<&D::startNum_>("_startNum", "0", 38, 39),
            scalar<&D::languageType_>("_languageType", kDeviceLanguage, 39, 40),
            scalar<&D::skillResetHealTimes_>("_skillResetHealTimes", "0", 40, 41),
            scalar<&D::loginBonusDay_>("_loginBonusDay", "0", 42, 42),
            scalar<&D::loginBonusDate_>("_loginBonusDate", "0", 41, 43),
            scalar<&D::coin2xTime_>("_coin2xTime", "0", 43, 44),
            scalar<&D::lastSaveTime_>("_lastSaveTime", "0", 44, 45),
            scalar<&D::diamond_>("_diamond", "0", 45, 46),
            scalar<&D::totalDiamond_>("_totalDiamond", "0", 46, 47),
            scalar<&D::dailySnsGetDate_>("_dailySnsGetDate", "0", 47, 48),
            scalar<&D::zakoKillNum_>("_zakoKillNum", "0", 48, 49),
            scalar<&D::bossKillNum_>("_bossKillNum", "0", 49, 50),
            scalar<&D::totalUsedSkillNum_>("_totalUsedSkillNum", "0", 50, 51),
            scalar<&D::area_>("_area", "0", 51, 52),
            scalar<&D::stage_>("_stage", "0", 52, 53),
            scalar<&D::totalClearArea_>("_totalClearArea", "0", 53, 54),
            // Lists, each value "0" by default: pattern, load position, save position.
            list<&D::help_>("_help_%d", 54, 55),
            list<&D::relicLv_>("_relicLv_%d", 55, 56),
            list<&D::mobHistory_>("_mobHistory_%d", 56, 57),
            list<&D::avatarNo_>("_avatarNo_%d", 57, 58),
            list<&D::hasAvatarNo0_>("_hasAvatarNo0_%d", 58, 59),
            list<&D::hasAvatarNo1_>("_hasAvatarNo1_%d", 59, 60),
            list<&D::hasAvatarNo2_>("_hasAvatarNo2_%d", 60, 61),
            list<&D::achievementLvs_>("_achievementLvs_%d", 61, 62),
            // Mercenary by mercenary: level, armor worn, passive skills, five armor levels.
            list<&D::mercenaryLvs_>("_mercenaryLvs_%d", 62, 63),
            list<&D::mercenaryArmorNo_>("_mercenaryArmorNo_%d", 62, 63),
            list<&D::mercenaryPassiveSkills_>("_mercenaryPassiveSkills_%d", 62, 63),
            list<&D::mercenaryArmorLv_, D::kMercenaryArmorNum>("_mercenaryArmorLv_%d", 62, 63),
            // Skill by skill: level, cooldown end, active seconds.
            list<&D::skillLvs_>("_skillLvs_%d", 63, 64),
            list<&D::skillHealTimes_>("_skillHealTimes_%d", 63, 64),
            list<&D::skillTimes_>("_skillTimes_%d", 63, 64),
            list<&D::showStoryFiles_>("_showStoryFiles_%d", 64, 65),
            // Checkpoints: loaded regular first, saved boss first.
            checkpoints<&D::zakoHps500_>("_zakoHps500_%d", 65, 67),
            checkpoints<&D::bossHps500_>("_bossHps500_%d", 66, 66),
        };
    }
};

namespace {

constexpr auto kFields = persist::Table::fields();
// A field missing from an order, a gap in one, or a key listed twice: see firstFault.
static_assert(persist::firstFault(kFields) == nullptr);
constexpr auto kLoadOrder = persist::orderOf(kFields, &Field::loadPos);
constexpr auto kSaveOrder = persist::orderOf(kFields, &Field::savePos);

// One row of an order: its field, its index in a list and its key. A checkpoint field is
// one row with its pattern as the key and the keys of the rows load() reads.
struct Row {
    const Field* field;
    int index;
    std::string key;
    std::vector<std::string> checkpointKeys;  // 500, 1000 ... 15000
};

std::vector<Row> rowsOf(const std::array<int, kFields.size()>& order, int Field::*pos) {
    std::vector<Row> rows;
    size_t g = 0;
    while (g < order.size() && order[g] >= 0) {
        const Field& lead = kFields[static_cast<size_t>(order[g])];
        size_t end = g + 1;
        while (end < order.size() && order[end] >= 0 &&
               kFields[static_cast<size_t>(order[end])].*pos == lead.*pos)
            ++end;
        for (int i = 0; i < lead.count; ++i) {
            for (size_t f = g; f < end; ++f) {
                const Field& field = kFields[static_cast<size_t>(order[f])];
                if (field.shape == Shape::List) {
                    for (int k = 0; k < field.per; ++k) {
                        const int index = i * field.per + k;
                        rows.push_back({&field, index, Utils::format(field.key, index), {}});
                    }
                    continue;
                }
                Row row{&field, 0, field.key, {}};
                if (field.shape == Shape::Map) {
                    for (int a = kCheckpointStep; a <= kCheckpointLastLoaded; a += kCheckpointStep)
                        row.checkpointKeys.push_back(Utils::format(field.key, a));
                }
                rows.push_back(std::move(row));
            }
        }
        g = end;
    }
    return rows;
}

// The rows of each order, with their keys made once: every load and save walks them.
const std::vector<Row>& loadRows() {
    static const std::vector<Row> rows = rowsOf(kLoadOrder, &Field::loadPos);
    return rows;
}
const std::vector<Row>& saveRows() {
    static const std::vector<Row> rows = rowsOf(kSaveOrder, &Field::savePos);
    return rows;
}

int valuesMissingFrom(const savefiles::Rows& rows) {
    std::set<std::string> read;
    for (const auto& row : rows)
        read.insert(row.first);
    int missing = 0;
    for (const Row& row : loadRows())
        if (row.field->shape != Shape::Map && read.count(row.key) == 0) ++missing;
    return missing;
}

// A row of seconds. Text that is no number, or one past what the integer part it is saved
// as can hold, reads as 0.
float secondsOf(const std::string& key, const char* text) {
    constexpr double kLongest = 1e9;
    const double seconds = std::atof(text);
    if (std::isfinite(seconds) && std::fabs(seconds) <= kLongest)
        return static_cast<float>(seconds);
    eng::logError("load: %s is no number of seconds: \"%.40s\"; read as 0", key.c_str(), text);
    return 0;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Sets a cell from text(key), the text of its row (valid until the next call); a
// checkpoint map reads the rows of 500, 1000 ... 15000.
template <class Text>
void readCell(Cell cell, const Row& row, Text&& text) {
    const std::string& key = row.key;
    std::visit(Overloaded{
                   [&](int* v) { *v = std::atoi(text(key)); },
                   [&](BigInt* v) { *v = Utils::toBigInt(text(key)); },
                   [&](std::string* v) { *v = text(key); },
                   [&](float* v) { *v = secondsOf(key, text(key)); },
                   [&](Checkpoints* map) {
                       map->clear();
                       int a = kCheckpointStep;
                       for (const std::string& k : row.checkpointKeys) {
                           map->setText(a, text(k));
                           a += kCheckpointStep;
                       }
                   },
               },
               cell);
}

// Adds the rows of a cell to the save list.
void addCell(DataManager::SaveList& list, const Row& row, Cell cell) {
    const std::string& key = row.key;
    std::visit(
        Overloaded{
            [&](const int* v) { list.emplace_back(key, std::to_string(*v)); },
            [&](const BigInt* v) { list.emplace_back(key, Utils::toText(*v)); },
            [&](const std::string* v) { list.emplace_back(key, *v); },
            // The integer part: 12.7 seconds are stored as "12".
            [&](const float* v) { list.emplace_back(key, std::to_string(static_cast<int>(*v))); },
            // Up to and including the first unknown checkpoint, written as "0".
            [&](Checkpoints* map) {
                for (size_t i = 0;; ++i) {
                    const int a = kCheckpointStep * static_cast<int>(i + 1);
                    const std::string& text = map->text(a);
                    list.emplace_back(i < row.checkpointKeys.size() ? row.checkpointKeys[i]
                                                                    : Utils::format(key, a),
                                      text);
                    if (text == "0") break;
                }
            },
        },
        cell);
}

}  // namespace

template <class TextOf>
void DataManager::readFields(TextOf&& textOf) {
    const std::string languageDefault = std::to_string(defaultLanguageType());
    for (const Row& row : loadRows()) {
        const Field& field = *row.field;
        const char* def = field.defaultValue ? field.defaultValue : languageDefault.c_str();
        readCell(field.cell(*this, row.index), row,
                 [&](const std::string& k) -> const char* { return textOf(k, def); });
    }
    // Armor 0 of every mercenary is owned: a stored 0 is level 1.
    for (int m = 0; m < kMercenaryNum; ++m) {
        int& lv = mercenaryArmorLv_[static_cast<size_t>(m * kMercenaryArmorNum)];
        if (lv == 0) lv = 1;
    }
}

void DataManager::applyDefaults() {
    readFields([](const std::string&, const char* defaultValue) { return defaultValue; });
}

void DataManager::load() {
    DbOperation operation;
    ReadSession session;
    session.db = openKeyed(getDbPath(), false, "load");
    g_launch.unreadAtLoad = true;
    if (session.db == nullptr) return;
    // A file that does not read as a save (wrong key, damaged, no table) leaves the
    // record as it is rather than filling it with zeros.
    if (sqlite3_prepare_v2(session.db, kSelectSql, -1, &session.select, nullptr) != SQLITE_OK) {
        eng::logError("load: the save cannot be read (%s); the record is kept",
                      sqlite3_errmsg(session.db));
        return;
    }
    // One transaction, so that the rows a first start inserts reach the disk together.
    exec(session.db, "begin;", "load");
    readFields([&session](const std::string& key, const char* defaultValue) {
        return readText(session, key, defaultValue);
    });
    presentSkillTimes_.fill(0.0f);
    applyBuiltInHpCheckpoints();
    limitLoadedLevels();
    sqlite3_reset(session.select);
    exec(session.db, "commit;", "load");
    g_launch.unreadAtLoad = session.failed;

    // Amounts computed from the values just replaced (a cloud load changes them).
    clearMercenaryCostCaches();
    passiveSkillUpPercents_.fill(-1);
    armor0UpPercent_ = -1;
    openMercenaryArmorNum_ = -1;
}

void DataManager::limitLoadedLevels() {
    // The hero's x100 step may pass the last buyable level; nothing goes further. A level
    // past these would make every price a power with millions of digits.
    constexpr int kHighestHeroLv = purchase::kMaxHeroLv - 1 + 100;
    auto limit = [](const char* what, int& level, int lowest, int highest) {
        if (level >= lowest && level <= highest) return;
        eng::logError("load: %s %d is past what play reaches; read as %d", what, level,
                      std::clamp(level, lowest, highest));
        level = std::clamp(level, lowest, highest);
    };
    // Areas far past what play reaches (it stalls near area 150; the simulator's run kept
    // at pace by hand reaches 16,000 in 80 hours): hit points double every five areas and
    // each area on the way from the last stored checkpoint (15,000) is computed and kept,
    // so two billion would take hours and all the memory.
    constexpr int kHighestArea = 20'000;
    limit("hero level", playerLv_, 1, kHighestHeroLv);
    limit("highest hero level", maxPlayerLv_, 1, kHighestHeroLv);
    limit("area", area_, 0, kHighestArea);
    limit("highest area", maxArea_, 0, kHighestArea);
    for (int m = 0; m < kMercenaryNum; ++m) {
        limit("mercenary level", mercenaryLvs_[static_cast<size_t>(m)], 0,
              purchase::mercenaryLvCap(m));
        // Armor 0 is always owned (level 1 at least); the others have 0 for not owned.
        for (int k = 0; k < kMercenaryArmorNum; ++k)
            limit("armor level", mercenaryArmorLv_[static_cast<size_t>(m * kMercenaryArmorNum + k)],
                  k == 0 ? 1 : 0, purchase::kMaxArmorLv);
    }
}

// --- Writing -------------------------------------------------------------------------------

DataManager::SaveList DataManager::getSaveData() {
    if (Utils::secondsUntil(coin2xTime_) > kCoin2xLongestAhead) coin2xTime_ = 0;
    lastSaveTime_ = Utils::now();

    SaveList list;
    list.reserve(700);
    for (const Row& row : saveRows())
        addCell(list, row, row.field->cell(*this, row.index));
    return list;
}

void DataManager::save() {
    if (!getTutorialEndFlg()) return;
    SaveList list = getSaveData();
    DbOperation operation(true);
    const std::string path = getDbPath();
    settleSave(path, list, writeUnlessUnread(path, list), eng::clock().now());
}

void DataManager::saveInBackground() {
    if (!getTutorialEndFlg()) return;
    worker().submit(getDbPath(), getSaveData(), eng::clock().now());
}

void DataManager::waitForBackgroundSave() {
    worker().waitIdle();
}

// --- Cloud payload, export and import -------------------------------------------------------

namespace {

// A journal left beside the save belongs to the file about to be replaced: let SQLite
// settle it there first, so that it is never played back into the new file.
void settleJournal(const std::string& path) {
    const std::string journal = path + "-journal";
    if (!eng::FileUtils::isFile(journal)) return;
    if (sqlite3* db = openKeyed(path, false, "settle")) {
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    removeFile(journal);
}

// Decodes a save given as text into `file` beside the save and checks it there; the
// reason in *why when it is not a save this build reads.
bool stageSave(const std::string& text, const std::string& file, std::string* why) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = eng::base64::decode(text, &error);
    if (!bytes) {
        *why = "it is not Base64 (" + error + ")";
        return false;
    }
    removeFile(file + "-journal");
    if (!writeWholeFile(file, *bytes, &error)) {
        *why = "cannot write " + file + " (" + error + ")";
        removeFile(file);
        return false;
    }
    savefiles::Check check = savefiles::checkSave(file, false);
    if (check.health != savefiles::Health::Good) {
        *why = "it is not a readable save (" +
               (check.health == savefiles::Health::Missing ? std::string("empty") : check.why) +
               ")";
        removeFile(file);
        return false;
    }
    return true;
}

}  // namespace

// The text only replaces the save once it has proved to be one: it is written beside the
// save and checked, the current save is backed up, then the text's file is renamed over
// the save and loaded. Any failure leaves the file and the record as they were.
bool DataManager::replaceSave(const std::string& payload, const char* what, std::string* why) {
    DbOperation operation(true);
    const std::string path = getDbPath();
    const std::string incoming = path + ".cloud";
    if (!stageSave(payload, incoming, why)) {
        eng::logError("%s: %s; the save is kept", what, why->c_str());
        return false;
    }
    settleJournal(path);
    const int64_t now = eng::clock().now();
    if (savefiles::checkSave(path, false).health == savefiles::Health::Good)
        savefiles::makeBackup(path, getBackupDir(), now, kBackupsKept);
    if (::rename(incoming.c_str(), path.c_str()) != 0) {
        *why = std::string("cannot replace the save (") + std::strerror(errno) + ")";
        eng::logError("%s: %s; the save is kept", what, why->c_str());
        removeFile(incoming);
        return false;
    }
    syncDirectoryOf(path);
    load();
    return true;
}

bool DataManager::cloudLoad(const std::string& payload) {
    std::string why;
    return replaceSave(payload, "cloudLoad", &why);
}

bool DataManager::importSave(const std::string& text, std::string* why) {
    return replaceSave(text, "import", why);
}

std::optional<std::string> DataManager::exportSave(std::string* why) {
    DbOperation operation(true);
    const std::string path = getDbPath();
    settleJournal(path);
    savefiles::Check check = savefiles::checkSave(path, false);
    if (check.health != savefiles::Health::Good) {
        *why = "the save does not read (" + check.why + ")";
        eng::logError("export: %s", why->c_str());
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = eng::files().readBytes(path);
    if (!bytes) {
        *why = "cannot read " + path;
        return std::nullopt;
    }
    return eng::base64::encode(*bytes);
}

std::optional<DataManager::SaveSummary> DataManager::inspectSave(const std::string& text,
                                                                 std::string* why) {
    DbOperation operation;
    const std::string file = getDbPath() + ".inspect";
    if (!stageSave(text, file, why)) return std::nullopt;
    std::map<std::string, std::string> values;
    if (sqlite3* db = openKeyed(file, false, "inspect")) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT key, value FROM params WHERE key IN "
                               "('_area', '_playerLv', '_coin')",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* k = sqlite3_column_text(stmt, 0);
                const unsigned char* v = sqlite3_column_text(stmt, 1);
                if (k && v)
                    values[reinterpret_cast<const char*>(k)] = reinterpret_cast<const char*>(v);
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    removeFile(file);
    removeFile(file + "-journal");
    auto text_ = [&](const char* key, const char* def) {
        auto it = values.find(key);
        return it != values.end() ? it->second : std::string(def);
    };
    SaveSummary summary;
    summary.area = std::atoi(text_("_area", "0").c_str());
    summary.playerLv = std::atoi(text_("_playerLv", "1").c_str());
    summary.coin = Utils::toBigInt(text_("_coin", "0"));
    return summary;
}
