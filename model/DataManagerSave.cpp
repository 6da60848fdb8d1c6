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

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Base64.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/db/CipherVfs.h"
#include "model/DataManager.h"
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
    // The caller owns the returned connection and has to close it. A non-null result does not
    // prove that the key fits the file; that shows only when a statement first reads it, which is
    // why load() and readableSave() check further.
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
    if (rc != SQLITE_OK) {
        eng::logError("%s: cannot open %s: %s", what, path.c_str(),
                      db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // SQLite can hand back a handle even when opening fails, so it has to be closed on this
        // path too. Closing a null handle does nothing.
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

// The session of the load running on this thread, used by getSqliteValue.
thread_local ReadSession* t_session = nullptr;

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

// Returns the stored text, or the default when the row is missing or NULL, in which case the
// default is written to the file as well. A read error or an unprepared statement gives an empty
// string, which the integer fields of load() turn into 0.
std::string readValue(ReadSession& s, const char* key, const char* defaultValue) {
    std::string result;
    if (s.select == nullptr) return result;
    bindText(s.select, 1, key);
    int rc = sqlite3_step(s.select);
    // The type is tested first because the text of a NULL column is a null pointer, from which a
    // std::string must not be built.
    if (rc == SQLITE_ROW && sqlite3_column_type(s.select, 0) != SQLITE_NULL) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(s.select, 0));
    } else if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        result = defaultValue;
        // Ends the read before the same connection writes the row. The return code stays in rc, so
        // it still tells whether a row was there.
        sqlite3_reset(s.select);
        storeDefault(s, rc == SQLITE_ROW, key, defaultValue);
    } else {
        eng::logError("load: cannot read %s: %s", key, sqlite3_errmsg(s.db));
    }
    sqlite3_reset(s.select);
    return result;
}

// --- Writing the save list -------------------------------------------------------------------

// One transaction: every existing row of the list gets its value, or none does.
void writeSaveList(const std::string& path, const DataManager::SaveList& list) {
    // Opened without the create flag: if the save is missing, this fails and is logged instead of
    // leaving an empty database under the save's name.
    sqlite3* db = openKeyed(path, false, "save");
    if (db == nullptr) return;
    if (!exec(db, "begin;", "save")) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* update = nullptr;
    bool failed = false;
    if (sqlite3_prepare_v2(db, kUpdateSql, -1, &update, nullptr) != SQLITE_OK) {
        // No row has been touched at this point, so the commit below merely ends an empty
        // transaction.
        eng::logError("save: cannot prepare the update: %s", sqlite3_errmsg(db));
    } else {
        for (const auto& [key, value] : list) {
            // No copies are made here: the bound pointers lead into the list, which has to stay
            // unchanged until the statement is finalized.
            sqlite3_bind_text(update, 1, value.c_str(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(update, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(update) != SQLITE_DONE) {
                eng::logError("save: cannot write %s: %s; nothing of this save is kept",
                              key.c_str(), sqlite3_errmsg(db));
                failed = true;
                break;
            }
            sqlite3_reset(update);
        }
    }
    sqlite3_finalize(update);
    // A failed write must not leave the rows before it committed beside older ones.
    exec(db, failed ? "rollback;" : "commit;", "save");
    sqlite3_close(db);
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
    void submit(std::string path, DataManager::SaveList list) {
        // mutex_ guards pending_, active_ and thread_. If B and then C arrive while A is being
        // written, C replaces B in the single slot and B is never written, which loses nothing
        // because each list holds the whole record.
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = Job{std::move(path), std::move(list)};
        if (!active_) {
            // A finished thread stays joinable, and assigning over a joinable std::thread ends the
            // program. Joining while holding mutex_ can't deadlock, because run() does not take it
            // again after clearing active_.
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
    // Holds its own path and values, so the worker never reads the DataManager while the game
    // changes it.
    struct Job {
        std::string path;
        DataManager::SaveList list;
    };

    // The log outlives the worker: its state is built before this object.
    SaveWorker() { (void)eng::logLevel(); }

    // Takes jobs until the slot is empty, then ends the thread; the next submit() starts another.
    void run() {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!pending_) {
                // Cleared under the same lock as the check of the slot. A concurrent submit()
                // therefore either leaves its job in time for this loop to see it, or finds
                // active_ false and starts a new thread, so no job is stranded.
                active_ = false;
                idle_.notify_all();
                return;
            }
            Job job = std::move(*pending_);
            pending_.reset();
            // Released before the slow part, so that submit() on the game's thread does not wait
            // for the disk.
            lock.unlock();
            std::lock_guard<std::recursive_mutex> db(dbMutex_);
            writeSaveList(job.path, job.list);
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
constexpr const char* kSaveFileSuffixes[] = {"",       "-journal",      ".new", ".new-journal",
                                             ".cloud", ".cloud-journal"};

}  // namespace

// --- Creation ------------------------------------------------------------------------------

void DataManager::loadFromStore() {
    // The order matters: load() opens the file without creating it. If creation fails, load() logs
    // the error and leaves the record unchanged.
    makeEncryptDatabase();
    load();
}

void DataManager::restartInstanceForTests() {
    // A queued save is written out first, so the next instance reads the latest values.
    worker().waitIdle();
    instanceSlot().reset();
}

void DataManager::resetInstanceForTests() {
    restartInstanceForTests();
    std::string path = eng::files().writablePath() + kDbFileName;
    for (const char* suffix : kSaveFileSuffixes)
        removeFile(path + suffix);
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
    // During a load, each key goes through the open session and its transaction, instead of
    // opening and keying a connection per value.
    if (t_session != nullptr) return readValue(*t_session, key, defaultValue);
    // Outside a load: a connection of its own, for this one value.
    DbOperation operation;
    // Declared after the operation and so destroyed before it: the connection is closed while the
    // lock is still held.
    ReadSession session;
    session.db = openKeyed(getDbPath(), false, "getSqliteValue");
    // A save that can't be opened yields an empty string, not the default.
    if (session.db == nullptr) return "";
    if (sqlite3_prepare_v2(session.db, kSelectSql, -1, &session.select, nullptr) != SQLITE_OK)
        return "";
    return readValue(session, key, defaultValue);
}

namespace {

// A persisted scalar of the record: an int or a big integer field.
struct Scalar {
    // Exactly one of the two field pointers is set in each entry, and the loops test intField to
    // choose the conversion. The default is used only when loading; null there stands for the
    // device language.
    const char* key;
    int DataManager::*intField;
    BigInt DataManager::*bigField;
    const char* defaultValue;
};

// Has to match the number of entries in kLoadOrder. A larger number would leave trailing entries
// with a null key, from which a std::string can't be built; a smaller one does not compile.
constexpr int kScalarCount = 54;

}  // namespace

void DataManager::load() {
    DbOperation operation;
    ReadSession session;
    session.db = openKeyed(getDbPath(), false, "load");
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
    // From here on getSqliteValue() on this thread uses this session. There must be no return
    // before it is cleared below.
    t_session = &session;

    auto value = [&](const std::string& key, const char* def = "0") {
        return getSqliteValue(key.c_str(), def);
    };
    // Text that holds no number, including the empty string of a failed read, becomes 0.
    auto intValue = [&](const std::string& key, const char* def = "0") {
        return std::atoi(value(key, def).c_str());
    };
    auto indexed = [](const char* pattern, int i) { return Utils::format(pattern, i); };

    // Worked out at each load, while the table below is static and built once; that is why the
    // language entry carries a null default that is filled in by the loop.
    const std::string languageDefault = std::to_string(defaultLanguageType());
    static const Scalar kLoadOrder[kScalarCount] = {
        {"_coin", nullptr, &DataManager::coin_, "0"},
        {"_totalCoin", nullptr, &DataManager::totalCoin_, "0"},
        {"_maxDmg", nullptr, &DataManager::maxDmg_, "0"},
        {"_maxTotalCoin", nullptr, &DataManager::maxTotalCoin_, "0"},
        {"_totalTapNum", nullptr, &DataManager::totalTapNum_, "0"},
        {"_tapNum", nullptr, &DataManager::tapNum_, "0"},
        {"_totalLvUpNum", nullptr, &DataManager::totalLvUpNum_, "0"},
        {"_totalCrystalGetNum", nullptr, &DataManager::totalCrystalGetNum_, "0"},
        {"_maxTotalMercenaryDps", nullptr, &DataManager::maxTotalMercenaryDps_, "0"},
        {"_maxCoin", nullptr, &DataManager::maxCoin_, "0"},
        {"_totalCriticalNum", nullptr, &DataManager::totalCriticalNum_, "0"},
        {"_disabledPopupAds", &DataManager::disabledPopupAds_, nullptr, "0"},
        {"_tapGoddessNum", &DataManager::tapGoddessNum_, nullptr, "0"},
        {"_crystal", &DataManager::crystal_, nullptr, "0"},
        {"_crystalSeed", &DataManager::crystalSeed_, nullptr, "0"},
        {"_reviewFlg", &DataManager::reviewFlg_, nullptr, "0"},
        {"_popupVersion", &DataManager::popupVersion_, nullptr, "0"},
        {"_popupImageVersion", &DataManager::popupImageVersion_, nullptr, "0"},
        {"_totalSkillLvUpNum", &DataManager::totalSkillLvUpNum_, nullptr, "0"},
        {"_totalPassiveSkillOpenNum", &DataManager::totalPassiveSkillOpenNum_, nullptr, "0"},
        {"_totalUseSkillNum", &DataManager::totalUseSkillNum_, nullptr, "0"},
        {"_tutorialState", &DataManager::tutorialState_, nullptr, "0"},
        {"_escape", &DataManager::escape_, nullptr, "0"},
        {"_maxArea", &DataManager::maxArea_, nullptr, "0"},
        {"_unitPlayer", &DataManager::unitPlayer_, nullptr, "0"},
        {"_unitMercenary", &DataManager::unitMercenary_, nullptr, "0"},
        {"_unitRelic", &DataManager::unitRelic_, nullptr, "0"},
        {"_playerLv", &DataManager::playerLv_, nullptr, "1"},
        {"_maxPlayerLv", &DataManager::maxPlayerLv_, nullptr, "1"},
        {"_maxTotalLevel", &DataManager::maxTotalLevel_, nullptr, "0"},
        {"_movieDiamondWaitTime", &DataManager::movieDiamondWaitTime_, nullptr, "0"},
        {"_casinoWinNum", &DataManager::casinoWinNum_, nullptr, "0"},
        {"_dailyLoginNum", &DataManager::dailyLoginNum_, nullptr, "0"},
        {"_spBoss", &DataManager::spBoss_, nullptr, "0"},
        {"_casinoTicket", &DataManager::casinoTicket_, nullptr, "0"},
        {"_totalCasinoTicketNum", &DataManager::totalCasinoTicketNum_, nullptr, "0"},
        {"_totalEscapeNum", &DataManager::totalEscapeNum_, nullptr, "0"},
        {"_totalPrestigeNum", &DataManager::totalPrestigeNum_, nullptr, "0"},
        {"_startNum", &DataManager::startNum_, nullptr, "0"},
        {"_languageType", &DataManager::languageType_, nullptr, nullptr},  // device default
        {"_skillResetHealTimes", &DataManager::skillResetHealTimes_, nullptr, "0"},
        {"_loginBonusDate", &DataManager::loginBonusDate_, nullptr, "0"},
        {"_loginBonusDay", &DataManager::loginBonusDay_, nullptr, "0"},
        {"_coin2xTime", &DataManager::coin2xTime_, nullptr, "0"},
        {"_lastSaveTime", &DataManager::lastSaveTime_, nullptr, "0"},
        {"_diamond", &DataManager::diamond_, nullptr, "0"},
        {"_totalDiamond", &DataManager::totalDiamond_, nullptr, "0"},
        {"_dailySnsGetDate", &DataManager::dailySnsGetDate_, nullptr, "0"},
        {"_zakoKillNum", &DataManager::zakoKillNum_, nullptr, "0"},
        {"_bossKillNum", &DataManager::bossKillNum_, nullptr, "0"},
        {"_totalUsedSkillNum", &DataManager::totalUsedSkillNum_, nullptr, "0"},
        {"_area", &DataManager::area_, nullptr, "0"},
        {"_stage", &DataManager::stage_, nullptr, "0"},
        {"_totalClearArea", &DataManager::totalClearArea_, nullptr, "0"},
    };
    for (const Scalar& s : kLoadOrder) {
        std::string text = value(s.key, s.defaultValue ? s.defaultValue : languageDefault.c_str());
        if (s.intField)
            this->*s.intField = std::atoi(text.c_str());
        else
            this->*s.bigField = Utils::toBigInt(text);
    }

    // The index is the end of the key, so relicLv_[3] comes from "_relicLv_3". The size of the
    // container decides how many rows are read and, if missing, created.
    auto readInts = [&](auto& list, const char* pattern) {
        for (size_t i = 0; i < list.size(); ++i)
            list[i] = intValue(indexed(pattern, static_cast<int>(i)));
    };
    readInts(help_, "_help_%d");
    readInts(relicLv_, "_relicLv_%d");
    for (int i = 0; i < kStageNum; ++i)
        mobHistory_[i] = value(indexed("_mobHistory_%d", i));
    readInts(avatarNo_, "_avatarNo_%d");
    readInts(hasAvatarNo0_, "_hasAvatarNo0_%d");
    readInts(hasAvatarNo1_, "_hasAvatarNo1_%d");
    readInts(hasAvatarNo2_, "_hasAvatarNo2_%d");
    readInts(achievementLvs_, "_achievementLvs_%d");

    for (int m = 0; m < kMercenaryNum; ++m) {
        mercenaryLvs_[m] = intValue(indexed("_mercenaryLvs_%d", m));
        mercenaryArmorNo_[m] = intValue(indexed("_mercenaryArmorNo_%d", m));
        mercenaryPassiveSkills_[m] = intValue(indexed("_mercenaryPassiveSkills_%d", m));
        for (int k = 0; k < kMercenaryArmorNum; ++k) {
            int lv = intValue(indexed("_mercenaryArmorLv_%d", m * kMercenaryArmorNum + k));
            // Every mercenary owns armor 0, so a stored 0 is raised to level 1 for it; the other
            // armors keep 0 as not owned.
            mercenaryArmorLv_[m * kMercenaryArmorNum + k] = (k == 0 && lv == 0) ? 1 : lv;
        }
    }
    for (int i = 0; i < kSkillNum; ++i) {
        skillLvs_[i] = intValue(indexed("_skillLvs_%d", i));
        skillHealTimes_[i] = intValue(indexed("_skillHealTimes_%d", i));
        skillTimes_[i] = static_cast<float>(std::atof(value(indexed("_skillTimes_%d", i)).c_str()));
        // This field has no row in the save, so it starts from zero after every load.
        presentSkillTimes_[i] = 0.0f;
    }
    readInts(showStoryFiles_, "_showStoryFiles_%d");

    for (auto [map, pattern] :
         {std::pair{&zakoHps500_, "_zakoHps500_%d"}, std::pair{&bossHps500_, "_bossHps500_%d"}}) {
        // A cloud load runs on a filled record, and checkpoints of the old save must not survive
        // in the new one.
        map->clear();
        for (int a = kCheckpointStep; a <= kCheckpointLastLoaded; a += kCheckpointStep)
            (*map)[a] = Utils::toBigInt(value(indexed(pattern, a)));
    }
    applyBuiltInHpCheckpoints();

    // Cleared before the session object goes out of scope; a later getSqliteValue() would
    // otherwise follow a pointer to a closed connection.
    t_session = nullptr;
    exec(session.db, "commit;", "load");

    // Amounts computed from the values just replaced (a cloud load changes them).
    clearMercenaryCostCaches();
    passiveSkillUpPercents_.fill(-1);
    armor0UpPercent_ = -1;
    openMercenaryArmorNum_ = -1;
}

// --- Writing -------------------------------------------------------------------------------

DataManager::SaveList DataManager::getSaveData() {
    // Building the list also changes the record: it stamps the save time and may clear the
    // double-coin end. Both happen before the fields are copied, so the list and the record agree.
    const int now = Utils::now();
    // With now at 1000, an end at 9000 lies 8000 seconds ahead and is cleared, while one at 8000
    // lies 7000 ahead and is kept.
    if (coin2xTime_ - now > kCoin2xLongestAhead) coin2xTime_ = 0;
    // addSleepCoin() measures the time away from this stamp.
    lastSaveTime_ = now;

    // The keys have to be spelled as in kLoadOrder, or a value would not come back. The extra
    // entry is _forgroundInterTime, which the load table does not contain.
    static const Scalar kSaveOrder[kScalarCount + 1] = {
        {"_coin", nullptr, &DataManager::coin_, nullptr},
        {"_totalCoin", nullptr, &DataManager::totalCoin_, nullptr},
        {"_maxDmg", nullptr, &DataManager::maxDmg_, nullptr},
        {"_maxTotalCoin", nullptr, &DataManager::maxTotalCoin_, nullptr},
        {"_totalTapNum", nullptr, &DataManager::totalTapNum_, nullptr},
        {"_tapNum", nullptr, &DataManager::tapNum_, nullptr},
        {"_totalLvUpNum", nullptr, &DataManager::totalLvUpNum_, nullptr},
        {"_totalCrystalGetNum", nullptr, &DataManager::totalCrystalGetNum_, nullptr},
        {"_maxTotalMercenaryDps", nullptr, &DataManager::maxTotalMercenaryDps_, nullptr},
        {"_maxCoin", nullptr, &DataManager::maxCoin_, nullptr},
        {"_totalCriticalNum", nullptr, &DataManager::totalCriticalNum_, nullptr},
        {"_disabledPopupAds", &DataManager::disabledPopupAds_, nullptr, nullptr},
        {"_reviewFlg", &DataManager::reviewFlg_, nullptr, nullptr},
        {"_popupVersion", &DataManager::popupVersion_, nullptr, nullptr},
        {"_popupImageVersion", &DataManager::popupImageVersion_, nullptr, nullptr},
        {"_tapGoddessNum", &DataManager::tapGoddessNum_, nullptr, nullptr},
        {"_crystal", &DataManager::crystal_, nullptr, nullptr},
        {"_crystalSeed", &DataManager::crystalSeed_, nullptr, nullptr},
        {"_forgroundInterTime", &DataManager::forgroundInterTime_, nullptr, nullptr},
        {"_totalSkillLvUpNum", &DataManager::totalSkillLvUpNum_, nullptr, nullptr},
        {"_totalPassiveSkillOpenNum", &DataManager::totalPassiveSkillOpenNum_, nullptr, nullptr},
        {"_totalUseSkillNum", &DataManager::totalUseSkillNum_, nullptr, nullptr},
        {"_tutorialState", &DataManager::tutorialState_, nullptr, nullptr},
        {"_escape", &DataManager::escape_, nullptr, nullptr},
        {"_maxArea", &DataManager::maxArea_, nullptr, nullptr},
        {"_unitPlayer", &DataManager::unitPlayer_, nullptr, nullptr},
        {"_unitMercenary", &DataManager::unitMercenary_, nullptr, nullptr},
        {"_unitRelic", &DataManager::unitRelic_, nullptr, nullptr},
        {"_playerLv", &DataManager::playerLv_, nullptr, nullptr},
        {"_maxPlayerLv", &DataManager::maxPlayerLv_, nullptr, nullptr},
        {"_maxTotalLevel", &DataManager::maxTotalLevel_, nullptr, nullptr},
        {"_movieDiamondWaitTime", &DataManager::movieDiamondWaitTime_, nullptr, nullptr},
        {"_casinoWinNum", &DataManager::casinoWinNum_, nullptr, nullptr},
        {"_dailyLoginNum", &DataManager::dailyLoginNum_, nullptr, nullptr},
        {"_spBoss", &DataManager::spBoss_, nullptr, nullptr},
        {"_casinoTicket", &DataManager::casinoTicket_, nullptr, nullptr},
        {"_totalCasinoTicketNum", &DataManager::totalCasinoTicketNum_, nullptr, nullptr},
        {"_totalEscapeNum", &DataManager::totalEscapeNum_, nullptr, nullptr},
        {"_totalPrestigeNum", &DataManager::totalPrestigeNum_, nullptr, nullptr},
        {"_startNum", &DataManager::startNum_, nullptr, nullptr},
        {"_languageType", &DataManager::languageType_, nullptr, nullptr},
        {"_skillResetHealTimes", &DataManager::skillResetHealTimes_, nullptr, nullptr},
        {"_loginBonusDay", &DataManager::loginBonusDay_, nullptr, nullptr},
        {"_loginBonusDate", &DataManager::loginBonusDate_, nullptr, nullptr},
        {"_coin2xTime", &DataManager::coin2xTime_, nullptr, nullptr},
        {"_lastSaveTime", &DataManager::lastSaveTime_, nullptr, nullptr},
        {"_diamond", &DataManager::diamond_, nullptr, nullptr},
        {"_totalDiamond", &DataManager::totalDiamond_, nullptr, nullptr},
        {"_dailySnsGetDate", &DataManager::dailySnsGetDate_, nullptr, nullptr},
        {"_zakoKillNum", &DataManager::zakoKillNum_, nullptr, nullptr},
        {"_bossKillNum", &DataManager::bossKillNum_, nullptr, nullptr},
        {"_totalUsedSkillNum", &DataManager::totalUsedSkillNum_, nullptr, nullptr},
        {"_area", &DataManager::area_, nullptr, nullptr},
        {"_stage", &DataManager::stage_, nullptr, nullptr},
        {"_totalClearArea", &DataManager::totalClearArea_, nullptr, nullptr},
    };

    SaveList list;
    // Only saves reallocations; the list may grow beyond it.
    list.reserve(700);
    for (const Scalar& s : kSaveOrder)
        list.emplace_back(s.key, s.intField ? std::to_string(this->*s.intField)
                                            : Utils::toText(this->*s.bigField));

    auto indexed = [](const char* pattern, int i) { return Utils::format(pattern, i); };
    // The mirror of readInts in load(): the same patterns and the same index at the end of the
    // key.
    auto addInts = [&](const auto& values, const char* pattern) {
        for (size_t i = 0; i < values.size(); ++i)
            list.emplace_back(indexed(pattern, static_cast<int>(i)), std::to_string(values[i]));
    };
    addInts(help_, "_help_%d");
    addInts(relicLv_, "_relicLv_%d");
    for (int i = 0; i < kStageNum; ++i)
        list.emplace_back(indexed("_mobHistory_%d", i), mobHistory_[i]);
    addInts(avatarNo_, "_avatarNo_%d");
    addInts(hasAvatarNo0_, "_hasAvatarNo0_%d");
    addInts(hasAvatarNo1_, "_hasAvatarNo1_%d");
    addInts(hasAvatarNo2_, "_hasAvatarNo2_%d");
    addInts(achievementLvs_, "_achievementLvs_%d");
    for (int m = 0; m < kMercenaryNum; ++m) {
        list.emplace_back(indexed("_mercenaryLvs_%d", m), std::to_string(mercenaryLvs_[m]));
        list.emplace_back(indexed("_mercenaryArmorNo_%d", m), std::to_string(mercenaryArmorNo_[m]));
        list.emplace_back(indexed("_mercenaryPassiveSkills_%d", m),
                          std::to_string(mercenaryPassiveSkills_[m]));
        for (int k = 0; k < kMercenaryArmorNum; ++k) {
            // The flattened index load() uses: all armors of one mercenary, then those of the
            // next.
            int i = m * kMercenaryArmorNum + k;
            list.emplace_back(indexed("_mercenaryArmorLv_%d", i),
                              std::to_string(mercenaryArmorLv_[i]));
        }
    }
    for (int i = 0; i < kSkillNum; ++i) {
        list.emplace_back(indexed("_skillLvs_%d", i), std::to_string(skillLvs_[i]));
        list.emplace_back(indexed("_skillHealTimes_%d", i), std::to_string(skillHealTimes_[i]));
        // The integer part: 12.7 seconds are stored as "12".
        list.emplace_back(indexed("_skillTimes_%d", i),
                          std::to_string(static_cast<int>(skillTimes_[i])));
    }
    addInts(showStoryFiles_, "_showStoryFiles_%d");

    // Checkpoints up to and including the first unknown one, written as "0".
    for (auto [map, pattern] :
         {std::pair{&bossHps500_, "_bossHps500_%d"}, std::pair{&zakoHps500_, "_zakoHps500_%d"}}) {
        // If 500 and 1000 are known and 1500 is not, three entries are written, the last as "0". A
        // checkpoint behind such a gap is not written. Using find() keeps the search from adding
        // empty entries to the map.
        for (int a = kCheckpointStep;; a += kCheckpointStep) {
            auto it = map->find(a);
            bool known = it != map->end() && it->second != 0;
            list.emplace_back(indexed(pattern, a), known ? Utils::toText(it->second) : "0");
            if (!known) break;
        }
    }
    return list;
}

void DataManager::save() {
    // Until the tutorial is finished nothing is written, so the file keeps its earlier state.
    if (!getTutorialEndFlg()) return;
    SaveList list = getSaveData();
    // The list just built is newer than any queued one, so the queued one is dropped; a save
    // already running is waited for, and this one then overwrites it.
    DbOperation operation(true);
    writeSaveList(getDbPath(), list);
}

void DataManager::saveInBackground() {
    if (!getTutorialEndFlg()) return;
    // The list is built here, on the calling thread, and only the writing is left to the worker.
    // Errors are therefore logged there and not reported to the caller.
    worker().submit(getDbPath(), getSaveData());
}

void DataManager::waitForBackgroundSave() {
    worker().waitIdle();
}

// --- Cloud payload -------------------------------------------------------------------------

namespace {

// Whether a file is a save this build can read: it opens with the key and every row of
// `params` reads back from an intact file.
bool readableSave(const std::string& path, std::string* why) {
    sqlite3* db = nullptr;
    // Read-only, so that testing the payload can't create a file or change its rows.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT key, value FROM params", -1, &stmt, nullptr);
    // Each row sets rc back to OK so that the loop goes on; it stops at the end of the table or at
    // the first error. Stepping through all rows makes SQLite actually read them, which preparing
    // the statement does not.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rc = SQLITE_OK;
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    // Set to null because the next prepare is skipped after an error, and the finalize at the end
    // would then free the same statement twice.
    stmt = nullptr;
    // Reading the rows does not examine the structure of the whole file; this check does, and
    // answers with the single text "ok" when it finds nothing.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        if (verdict != nullptr && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0) {
            rc = SQLITE_OK;
        } else {
            *why = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db);
            // The verdict text belongs to the statement, so it has to be copied into why before
            // this call frees it.
            sqlite3_finalize(stmt);
            sqlite3_close(db);
            return false;
        }
    }
    if (rc != SQLITE_OK) *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// A journal left beside the save belongs to the file about to be replaced: let SQLite
// settle it there first, so that it is never played back into the new file.
void settleJournal(const std::string& path) {
    const std::string journal = path + "-journal";
    if (!eng::FileUtils::isFile(journal)) return;
    if (sqlite3* db = openKeyed(path, false, "cloudLoad")) {
        // Any read will do: SQLite rolls an unfinished transaction back before it answers. The
        // result itself is not needed, since this file is about to be replaced.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Removed even if the save could not be opened, because SQLite finds a journal by its name and
    // would match it to the new file.
    removeFile(journal);
}

}  // namespace

// The payload only replaces the save once it has proved to be one: it is written beside
// the save, opened with the key and read, then renamed over the save and loaded. Any
// failure leaves the file and the record as they were.
void DataManager::cloudLoad(const std::string& payload) {
    // A queued list comes from the record about to be replaced; written later, it would overwrite
    // the cloud save with the old progress. The lock is held until load() is done, so no save can
    // slip in between.
    DbOperation operation(true);

    std::string error;
    std::optional<std::vector<uint8_t>> bytes = eng::base64::decode(payload, &error);
    if (!bytes) {
        eng::logError("cloudLoad: the payload is not Base64 (%s); the save is kept", error.c_str());
        return;
    }
    const std::string path = getDbPath();
    const std::string incoming = path + ".cloud";
    // A journal left by an earlier attempt under this name could be applied to the new payload
    // when it is opened.
    removeFile(incoming + "-journal");
    if (!writeWholeFile(incoming, *bytes, &error)) {
        eng::logError("cloudLoad: cannot write %s (%s); the save is kept", incoming.c_str(),
                      error.c_str());
        removeFile(incoming);
        return;
    }
    if (!readableSave(incoming, &error)) {
        eng::logError("cloudLoad: the payload is not a readable save (%s); the save is kept",
                      error.c_str());
        removeFile(incoming);
        return;
    }
    // Done only after the payload has passed its checks. If the rename then fails, the old save is
    // still there in a settled state.
    settleJournal(path);
    // Both names are in one directory, so the rename replaces the save in one step: the name leads
    // to either the old file or the new one.
    if (::rename(incoming.c_str(), path.c_str()) != 0) {
        eng::logError("cloudLoad: cannot replace the save (%s); the save is kept",
                      std::strerror(errno));
        removeFile(incoming);
        return;
    }
    syncDirectoryOf(path);
    // Runs as a nested operation under the lock already held, and brings the record in line with
    // the new file.
    load();
}
