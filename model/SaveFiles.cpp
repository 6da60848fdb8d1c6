/*
 * Checks, salvages, rewrites and backs up an encrypted SQLite file whose rows sit in a `params`
 * table of keys and values. A file meant to replace the save or become a backup is built under a
 * side name first (".new", ".restore", ".tmp") and takes its real name by rename, so a reader
 * finds the old file or the new one. checkSave is the gate on these paths: a rewritten save, a
 * fresh backup and a backup about to be restored must all come back Good. An old save is kept
 * aside before the rename that replaces it. Nothing is remembered between calls; the files and
 * their names are the only state.
 */
#include "model/SaveFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/db/CipherVfs.h"
#include "orvel/BuildConfig.h"

namespace savefiles {

namespace {

// makeBackup builds names from this pair and listBackups recognises them by it, so changing either
// hides existing backups from both restoring and pruning.
constexpr const char* kBackupPrefix = "save-";
constexpr const char* kBackupSuffix = ".sqlite";
// Row ids tried one by one past a broken page before the rest of the table counts as lost.
constexpr int kMostRowIdsSkipped = 4096;
// How many times its length a cut file is grown to at most, for reading.
constexpr int64_t kMostGrowth = 16;

// Owns a handle, also one left by a failed open. A Statement must be declared after its
// Connection: locals are destroyed in reverse, and sqlite3_close refuses while a statement is
// still alive. Closing null does nothing.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The key has to be given before the first statement reads the file. SQLite opens lazily, so OK
// here does not prove that the content is readable; the first prepare that needs the schema does
// that.
int openKeyed(Connection& c, const std::string& path, int flags) {
    int rc = sqlite3_open_v2(path.c_str(), &c.db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(c.db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY)));
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(c.db, kBusyWaitMs);
    return rc;
}

// The handle is null only if SQLite could not allocate one; the general text for the code serves
// then. The message belongs to the connection, so it is copied out before the close.
std::string messageOf(const Connection& c, int rc) {
    return c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
}

// A broken file, as opposed to one that cannot be reached at the moment.
bool isDamage(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    // SQLITE_ERROR counts because a missing `params` table is reported with that code.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

// -1 when there is no regular file, 0 for an empty one, so callers test `>= 0` for "something is
// there". Symbolic links are followed.
int64_t fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_size;
}

// lstat, so even a dangling link counts as a name already taken.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// UTC keeps the names independent of the time zone and of clock changes, and the fixed-width
// fields make name order equal time order for four-digit years.
std::string stamp(int64_t unixSeconds) {
    std::tm t = eng::clock().utcTime(unixSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::optional<int64_t> parseStamp(const std::string& text) {
    std::tm t{};
    char rest = 0;
    // The final %c catches trailing text: "20261225-004500" fills six fields and passes,
    // "20261225-004500x" fills seven and is refused.
    if (std::sscanf(text.c_str(), "%4d%2d%2d-%2d%2d%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &rest) != 6)
        return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm reads the fields as UTC, the inverse of what stamp wrote; mktime would shift the
    // result by the local offset.
    return static_cast<int64_t>(::timegm(&t));
}

// write may take only part of the data, so the loop goes on from `done` until all of it is
// accepted; an interrupted call is simply repeated.
bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and the caller builds its message from errno.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Copies the bytes of `from` into a new file `to`, synced. No rename.
bool copyBytes(const std::string& from, const std::string& to, std::string* why) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *why = std::string("cannot read ") + from + ": " + std::strerror(errno);
        return false;
    }
    // O_TRUNC lets a leftover from an interrupted run be overwritten under the same name.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        *why = std::string("cannot create ") + to + ": " + std::strerror(errno);
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n > 0 && !writeAll(out, buffer, static_cast<size_t>(n)))) {
            ok = false;
            break;
        }
        if (n == 0) break;
    }
    // The data must reach the disk before a caller renames the file, or a crash could leave the
    // final name on incomplete content.
    if (ok && ::fsync(out) != 0) ok = false;
    if (!ok) *why = std::string("cannot write ") + to + ": " + std::strerror(errno);
    // close can still report a delayed write error. It runs in either case, but `ok` keeps an
    // earlier reason from being overwritten.
    if (::close(out) != 0 && ok) {
        *why = std::string("cannot write ") + to + ": " + std::strerror(errno);
        ok = false;
    }
    ::close(in);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// The length the header of an open file gives it (pages times page size), or -1.
int64_t lengthInHeader(const Connection& c) {
    auto pragma = [&](const char* sql) -> sqlite3_int64 {
        Statement s;
        if (sqlite3_prepare_v2(c.db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) return -1;
        if (sqlite3_step(s.stmt) != SQLITE_ROW) return -1;
        return sqlite3_column_int64(s.stmt, 0);
    };
    const sqlite3_int64 pageSize = pragma("PRAGMA page_size");
    const sqlite3_int64 pages = pragma("PRAGMA page_count");
    // For example 4096 * 25 = 102400 bytes. The -1 is smaller than any real size, so checkSave's
    // comparison then finds no cut.
    return pageSize > 0 && pages > 0 ? pageSize * pages : -1;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that "/data.sqlite" gives "/" rather than an empty name; a bare file
    // name gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

// --- Checking ----------------------------------------------------------------------------

Check checkSave(const std::string& path, bool readWrite) {
    const int64_t size = fileSize(path);
    // Decided before opening, because SQLite takes an empty file for a valid, empty database.
    if (size <= 0) return {Health::Missing, size < 0 ? "no file" : "an empty file"};
    Connection c;
    int rc = openKeyed(c, path, readWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (rc != SQLITE_OK) return {Health::Unavailable, messageOf(c, rc)};

    // The schema: unreadable means the file is not a save of ours at all.
    Statement count;
    // Preparing already reads the schema, so a wrong key, random bytes or a missing table fail
    // here, before any row is counted.
    rc = sqlite3_prepare_v2(c.db, "SELECT count(*) FROM params", -1, &count.stmt, nullptr);
    if (rc != SQLITE_OK)
        return {isDamage(rc) ? Health::Unreadable : Health::Unavailable, messageOf(c, rc)};

    // A file shorter than its header says was cut: its tail is gone, not damaged in place.
    const int64_t length = lengthInHeader(c);
    // The size is asked for again because a read-write open may have played back a journal and
    // changed it. With 100 pages of 4096 bytes, anything under 409600 bytes is cut short.
    if (length > fileSize(path))
        return {Health::Unreadable, "the file is cut short (" + std::to_string(fileSize(path)) +
                                        " of " + std::to_string(length) + " bytes)"};

    // Counting walks the pages of a tree, so a broken one among them shows up here as an error
    // instead of a row.
    rc = sqlite3_step(count.stmt);
    if (rc != SQLITE_ROW)
        return {isDamage(rc) ? Health::Damaged : Health::Unavailable, messageOf(c, rc)};

    Statement check;
    rc = sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW)
        return {isDamage(rc) ? Health::Damaged : Health::Unavailable, messageOf(c, rc)};
    // The check answers with a single "ok" or with rows of problems; the first problem is enough
    // for the reason.
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0)
        return {Health::Damaged, verdict ? verdict : "the integrity check gave no answer"};
    return {Health::Good, ""};
}

namespace {

// *schemaBroken: the first page reads as ours but the schema does not.
Rows rowsThatRead(const std::string& path, int* lost, bool* schemaBroken) {
    *lost = 0;
    *schemaBroken = false;
    Rows rows;
    Connection c;
    if (openKeyed(c, path, SQLITE_OPEN_READWRITE) != SQLITE_OK) return rows;
    Statement scan;
    // The bound start makes each new try a direct seek to `next`, without passing through the
    // pages before it.
    int rc = sqlite3_prepare_v2(c.db, "SELECT rowid, key, value FROM params WHERE rowid >= ?", -1,
                                &scan.stmt, nullptr);
    // Only a corrupt schema sets the flag. A wrong key gives another code, and readableRows then
    // does not bother with grown copies.
    if (rc != SQLITE_OK) {
        *schemaBroken = (rc & 0xff) == SQLITE_CORRUPT;
        return rows;
    }
    // One read transaction for the whole scan: each seek past a broken page would otherwise
    // take and drop the file lock and read the header again (thousands on a bad file).
    sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
    std::map<std::string, bool> seen;
    sqlite3_int64 next = 1;
    int missesInARow = 0;
    for (;;) {
        sqlite3_bind_int64(scan.stmt, 1, next);
        while ((rc = sqlite3_step(scan.stmt)) == SQLITE_ROW) {
            // A damaged tree can hand back row ids out of order: the scan only moves on,
            // so it ends even then.
            const sqlite3_int64 rowid = sqlite3_column_int64(scan.stmt, 0);
            // The largest row id is refused too, as `rowid + 1` would overflow. Both cases are
            // then treated like a broken page.
            if (rowid < next || rowid == std::numeric_limits<sqlite3_int64>::max()) {
                rc = SQLITE_CORRUPT;
                break;
            }
            next = rowid + 1;
            missesInARow = 0;
            const unsigned char* key = sqlite3_column_text(scan.stmt, 1);
            const unsigned char* value = sqlite3_column_text(scan.stmt, 2);
            if (key == nullptr || value == nullptr) continue;  // NULL: the default is taken
            std::string k(reinterpret_cast<const char*>(key));
            // The first row with a key wins; later duplicates are dropped.
            if (seen.emplace(k, true).second)
                rows.emplace_back(std::move(k), reinterpret_cast<const char*>(value));
        }
        // A statement must be reset before it can be bound again. `rc` still holds the result of
        // the last step.
        sqlite3_reset(scan.stmt);
        if (rc == SQLITE_DONE) break;
        // A broken page: step over one row id and seek again below the page.
        ++*lost;
        // If rows 1 to 40 read and a broken page holds 41 to 60, the seeks from 41 to 60 fail, 61
        // reads, and *lost is 20.
        ++next;
        if (++missesInARow > kMostRowIdsSkipped) break;
    }
    sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    // Row ids tried past the last readable row were never rows.
    *lost -= missesInARow;
    // Giving up means a broken page was met, so at least one row is reported: 4097 misses less
    // 4097 in a row would otherwise give 0.
    if (missesInARow > kMostRowIdsSkipped) *lost = std::max(*lost, 1);
    return rows;
}

}  // namespace

Rows readableRows(const std::string& path, int* lost) {
    bool schemaBroken = false;
    Rows rows = rowsThatRead(path, lost, &schemaBroken);
    if (!rows.empty() || !schemaBroken) return rows;
    // A file cut short: SQLite refuses a schema that names pages past the end. A copy grown
    // back with empty pages reads up to the cut. The header does not say how long the file
    // was, so a few longer copies are tried.
    const int64_t size = fileSize(path);
    // Only this copy is stretched; the cut file itself keeps its length.
    const std::string grown = path + ".grown";
    std::string why;
    if (size <= 0 || !copyBytes(path, grown, &why)) {
        eng::logWarn("salvage: cannot copy the cut file to read it (%s)", why.c_str());
        return rows;
    }
    // A 100 KB file is tried at 200, 400, 800 and 1600 KB. The loop ends early once rows are found
    // or the schema is no longer the obstacle. Each try resets *lost, so the count belongs to the
    // last one.
    for (int64_t to = size * 2; to <= size * kMostGrowth && rows.empty() && schemaBroken; to *= 2) {
        if (::truncate(grown.c_str(), to) != 0) {
            eng::logWarn("salvage: cannot grow the copy of the cut file: %s", std::strerror(errno));
            break;
        }
        rows = rowsThatRead(grown, lost, &schemaBroken);
    }
    ::unlink(grown.c_str());
    ::unlink((grown + "-journal").c_str());
    return rows;
}

// --- Writing -----------------------------------------------------------------------------

void syncDirectoryOf(const std::string& path) {
    int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so callers are not told of a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool copyAtomically(const std::string& from, const std::string& to, std::string* why) {
    // Beside the target, because rename replaces a file in one step only within the same file
    // system.
    const std::string temporary = to + ".tmp";
    if (!copyBytes(from, temporary, why)) return false;
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        *why = std::string("cannot rename ") + temporary + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(to);
    return true;
}

std::string keepAside(const std::string& path, int64_t now) {
    std::string aside = path + ".damaged-" + stamp(now);
    // A second file set aside within the same second gets "-2", the next "-3", so an earlier one
    // is not overwritten.
    for (int n = 2; exists(aside); ++n)
        aside = path + ".damaged-" + stamp(now) + "-" + std::to_string(n);
    std::string why;
    // A link is a second name for the same data: replacing `path` by rename leaves the kept file
    // alone, whereas writing into `path` in place would change both.
    if (::link(path.c_str(), aside.c_str()) != 0 && !copyBytes(path, aside, &why)) {
        eng::logError("save: cannot keep %s aside: %s", path.c_str(), why.c_str());
        return "";
    }
    // The journal belongs to the broken file: it goes with it, and must not be played back
    // into whatever replaces the file.
    const std::string journal = path + "-journal";
    // Named after the kept file, the journal is still found by SQLite when that file is opened.
    if (exists(journal) && ::rename(journal.c_str(), (aside + "-journal").c_str()) != 0) {
        eng::logError("save: cannot move %s aside: %s", journal.c_str(), std::strerror(errno));
        ::unlink(journal.c_str());
    }
    syncDirectoryOf(path);
    return aside;
}

bool writeNewSave(const std::string& path, const std::string& script, const Rows& rows, int64_t now,
                  std::string* keptAs, std::string* why) {
    const std::string fresh = path + ".new";
    ::unlink(fresh.c_str());
    ::unlink((fresh + "-journal").c_str());
    {
        // The block closes the connection before the new file is checked and renamed.
        Connection c;
        int rc = openKeyed(c, fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        char* err = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, script.c_str(), nullptr, nullptr, &err);
        // One transaction for all rows, so the disk is synced once rather than for each insert.
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "begin;", nullptr, nullptr, &err);
        Statement insert;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(c.db, "INSERT OR REPLACE INTO params (key,value) VALUES (?,?)",
                                    -1, &insert.stmt, nullptr);
        // Each step runs only while `rc` is OK, so the first failure falls through to the cleanup
        // below with its code intact.
        for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
            // SQLITE_STATIC makes no copy, which holds because `rows` outlives the step. Length -1
            // ends the text at its first zero byte.
            sqlite3_bind_text(insert.stmt, 1, rows[i].first.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert.stmt, 2, rows[i].second.c_str(), -1, SQLITE_STATIC);
            rc = sqlite3_step(insert.stmt);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(insert.stmt);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "commit;", nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            *why = err ? err : messageOf(c, rc);
            sqlite3_free(err);
            // Finalized and closed by hand, statement first, so the file is closed before it is
            // deleted; the nulls turn the destructors into no-ops.
            sqlite3_finalize(insert.stmt);
            insert.stmt = nullptr;
            sqlite3_close(c.db);
            c.db = nullptr;
            ::unlink(fresh.c_str());
            ::unlink((fresh + "-journal").c_str());
            return false;
        }
    }
    Check check = checkSave(fresh, false);
    if (check.health != Health::Good) {
        *why = "the new file does not check: " + check.why;
        ::unlink(fresh.c_str());
        return false;
    }
    keptAs->clear();
    // An empty file is kept aside too; only when there is no file does *keptAs stay empty on
    // success.
    if (fileSize(path) >= 0) {
        *keptAs = keepAside(path, now);
        if (keptAs->empty()) {
            *why = "the old file cannot be kept aside";
            ::unlink(fresh.c_str());
            return false;
        }
    }
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        *why = std::string("cannot rename ") + fresh + ": " + std::strerror(errno);
        ::unlink(fresh.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

// --- Backups -----------------------------------------------------------------------------

std::vector<Backup> listBackups(const std::string& dir) {
    std::vector<Backup> found;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return found;
    const size_t prefix = std::strlen(kBackupPrefix), suffix = std::strlen(kBackupSuffix);
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        // The length test also keeps the substr below from wrapping: "save-20261225-004500.sqlite"
        // has 27 characters, and less 5 and 7 leaves the 15 of the stamp. Names ending in ".tmp"
        // fail on the suffix.
        if (name.size() <= prefix + suffix || name.compare(0, prefix, kBackupPrefix) != 0 ||
            name.compare(name.size() - suffix, suffix, kBackupSuffix) != 0)
            continue;
        // The time comes from the name, not from the file's own dates. `dir` must end in a slash,
        // since the name is appended directly.
        if (auto time = parseStamp(name.substr(prefix, name.size() - prefix - suffix)))
            found.push_back({dir + name, *time});
    }
    ::closedir(d);
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) {
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    return found;
}

bool makeBackup(const std::string& savePath, const std::string& dir, int64_t now, int keep) {
    // With a journal present the main file may be halfway through a transaction, and its bytes
    // alone would not be a consistent save.
    if (exists(savePath + "-journal")) {
        eng::logWarn("backup: the save has a journal beside it; no backup this time");
        return false;
    }
    if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        eng::logError("backup: cannot create %s: %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    // A copy cut short by a crash kept its temporary name; it goes now.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            // Every ".tmp" name in `dir` goes, so the directory must not be shared with other
            // writers.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                ::unlink((dir + name).c_str());
        }
        ::closedir(d);
    }
    const std::string target = dir + kBackupPrefix + stamp(now) + kBackupSuffix;
    const std::string temporary = target + ".tmp";
    std::string why;
    if (!copyBytes(savePath, temporary, &why)) {
        eng::logError("backup: %s", why.c_str());
        return false;
    }
    // Checking the copy covers both damage already in the save and a fault in the copying.
    Check check = checkSave(temporary, false);
    if (check.health != Health::Good) {
        eng::logError("backup: the copy of the save does not check (%s); not kept",
                      check.why.c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        eng::logError("backup: cannot rename %s: %s", temporary.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(target);
    std::vector<Backup> all = listBackups(dir);
    // Runs only once the new backup is in place. With `keep` 3 and five files, indexes 3 and 4,
    // the oldest, are deleted; a negative `keep` becomes a huge index and deletes nothing.
    for (size_t i = static_cast<size_t>(keep); i < all.size(); ++i)
        ::unlink(all[i].path.c_str());
    return true;
}

std::optional<Backup> restoreNewestBackup(const std::string& savePath, const std::string& dir,
                                          int64_t now, std::string* keptAs) {
    keptAs->clear();
    for (const Backup& backup : listBackups(dir)) {
        Check check = checkSave(backup.path, false);
        if (check.health != Health::Good) {
            eng::logWarn("restore: the backup %s does not check (%s)", backup.path.c_str(),
                         check.why.c_str());
            continue;
        }
        const std::string incoming = savePath + ".restore";
        std::string why;
        // Copied rather than moved, so the backup stays available for another restore. The copy is
        // finished before the current save is touched.
        if (!copyBytes(backup.path, incoming, &why)) {
            eng::logError("restore: %s", why.c_str());
            return std::nullopt;
        }
        if (fileSize(savePath) >= 0) {
            *keptAs = keepAside(savePath, now);
            if (keptAs->empty()) {
                ::unlink(incoming.c_str());
                return std::nullopt;
            }
        }
        if (::rename(incoming.c_str(), savePath.c_str()) != 0) {
            eng::logError("restore: cannot rename %s: %s", incoming.c_str(), std::strerror(errno));
            ::unlink(incoming.c_str());
            return std::nullopt;
        }
        syncDirectoryOf(savePath);
        return backup;
    }
    return std::nullopt;
}

// For display only; file names use the UTC form from stamp.
std::string localTimeText(int64_t unixSeconds) {
    std::tm t = eng::clock().localTime(unixSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min);
    return text;
}

}  // namespace savefiles
