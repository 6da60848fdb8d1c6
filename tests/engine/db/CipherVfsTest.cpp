/*
 * Drives SQLite through the encrypting shim and compares the result with reference files, with a
 * separate OpenSSL decryption and with rows built in memory. Tests work in fresh temporary
 * folders: openKeyed opens a database and sets its key, insertRows fills the params table, and
 * exec and query turn errors into text, so one comparison covers both rows and failures. The key
 * has to be set before the first statement runs. The journal tests look at the disk while a
 * transaction or statement is still going on, because SQLite removes those files afterwards.
 */
#include "engine/db/CipherVfs.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/db/PageCipher.h"
#include "tests/common/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The passphrase of the reference files in data/ (their README).
constexpr char kVectorPassphrase[] = "Tq7vLp2WnXe9R";
// Has the same length as the right passphrase and differs in one character, so a refusal comes
// from the content and not from the length.
constexpr char kOtherPassphrase[] = "Xq7vLp2WnXe9R";

using Rows = std::vector<std::pair<std::string, std::string>>;

// A file that can't be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens like the game does: sqlite3_open, then the key before any statement.
sqlite3* openKeyed(const fs::path& path, const char* passphrase) {
    sqlite3* db = nullptr;
    // These are EXPECTs because a function that returns a value can't use ASSERT; the handle is
    // returned even after a failure and the caller still closes it.
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    if (passphrase != nullptr) {
        EXPECT_EQ(sqlite3_key(db, passphrase, static_cast<int>(std::strlen(passphrase))),
                  SQLITE_OK);
    }
    return db;
}

// Returns an empty string on success, so tests can compare with "". Result rows are dropped, and
// SQLite stops at the first statement that fails.
std::string exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string message = rc == SQLITE_OK ? "" : (err ? err : sqlite3_errstr(rc));
    // The message was copied above, so SQLite's buffer can go; freeing a null pointer does
    // nothing.
    sqlite3_free(err);
    return message;
}

// All rows of a two-column query, or the error message as the single row's key.
Rows query(sqlite3* db, const std::string& sql) {
    Rows rows;
    sqlite3_stmt* stmt = nullptr;
    // A wrong key shows up here already, since preparing a statement on a table has to read the
    // schema. No statement exists after a failure, so there is nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return {{std::string("error: ") + sqlite3_errmsg(db), ""}};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(stmt, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
        };
        rows.emplace_back(text(0), sqlite3_column_count(stmt) > 1 ? text(1) : "");
    }
    // An error halfway replaces the rows read so far, so a partial result can't pass for a full
    // one. The message is taken before sqlite3_finalize and belongs to the failed step.
    if (rc != SQLITE_DONE) rows = {{std::string("error: ") + sqlite3_errmsg(db), ""}};
    sqlite3_finalize(stmt);
    return rows;
}

// Rowid order is insertion order here, which lets the result be compared directly with the vector
// that was inserted.
Rows params(sqlite3* db) {
    return query(db, "SELECT key, value FROM params ORDER BY rowid");
}

std::string integrity(sqlite3* db) {
    Rows r = query(db, "PRAGMA integrity_check");
    return r.empty() ? "" : r[0].first;
}

// The number, then the same number padded with zeros to 100 digits: 3 gives "3", 99 zeros and "3",
// 101 characters in all. Even the longest int fits the buffer.
std::string fillerValue(int i) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d%0100d", i, i);
    return buf;
}

// Gives count rows in all, because the fillers start at 3 after the three named rows: 300 ends
// with _filler_299. A count below 3 still gives the three named rows.
Rows referenceRows(int count) {
    Rows rows = {{"_coin", "123456789012345678901234567890"}, {"_playerLv", "42"}, {"_area", "7"}};
    for (int i = 3; i < count; ++i)
        rows.emplace_back("_filler_" + std::to_string(i), fillerValue(i));
    return rows;
}

// One transaction holds all the inserts. On a new file the CREATE TABLE is the first write, so a
// page size has to be chosen before this is called.
void insertRows(sqlite3* db, const Rows& rows) {
    ASSERT_EQ(exec(db, "CREATE TABLE IF NOT EXISTS params (key TEXT, value TEXT); BEGIN"), "");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT INTO params (key,value) VALUES (?,?)", -1, &stmt, nullptr),
        SQLITE_OK);
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        // Reset makes the statement ready to run again; the next round's binds replace the old
        // values.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    ASSERT_EQ(exec(db, "COMMIT"), "");
}

fs::path vectorFile(const std::string& name) {
    return fs::path(ORVEL_TEST_SOURCE_DIR) / "tests/engine/db/data" / name;
}

// The documented decryption, done here with OpenSSL alone, so that the layout of the
// files the shim writes is checked without the shim's read path.
std::string decryptWholeFile(const std::string& stored, uint32_t pageSize) {
    // 13 is the length of the passphrase without its terminating zero.
    eng::db::Block16 fileKey = eng::db::deriveFileKey(kVectorPassphrase, 13);
    std::string plain(stored.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    auto run = [&](uint32_t page, const uint8_t* in, uint8_t* out, int n) {
        // Key and IV depend only on the file key and the page number, so a page can be decrypted
        // without its neighbours, and equal content at the same page gives equal bytes.
        eng::db::Block16 key = eng::db::pageKey(fileKey, page);
        eng::db::Block16 iv = eng::db::pageIv(page);
        int len = 0;
        EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data());
        // The data is whole 16-byte blocks without padding. With padding on, OpenSSL would hold
        // back the last block until a final call, which is not made here.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_DecryptUpdate(ctx, out, &len, in, n);
    };
    for (size_t at = 0; at < stored.size(); at += pageSize) {
        // Pages count from 1: with 4096-byte pages, offset 0 is page 1 and offset 8192 is page 3.
        auto page = static_cast<uint32_t>(at / pageSize + 1);
        auto* in = reinterpret_cast<const uint8_t*>(stored.data() + at);
        auto* out = reinterpret_cast<uint8_t*>(plain.data() + at);
        if (page == 1) {
            // Page 1 keeps bytes 16 to 23 in clear, and their encrypted form sits in bytes 8 to
            // 15. Joining those eight bytes to the rest from byte 24 restores one unbroken
            // ciphertext of pageSize - 16 bytes, which decrypts to the page from byte 16 on.
            std::string second(stored.substr(8, 8) + stored.substr(24, pageSize - 24));
            run(1, reinterpret_cast<const uint8_t*>(second.data()), out + 16,
                static_cast<int>(pageSize - 16));
            // The first 16 plain bytes are not recovered from the file but are SQLite's fixed
            // header string: 15 characters and the terminating zero, hence 16.
            std::memcpy(out, "SQLite format 3", 16);
        } else {
            run(page, in, out, static_cast<int>(pageSize));
        }
    }
    EVP_CIPHER_CTX_free(ctx);
    return plain;
}

// Returns what the command wrote to standard output; the exit status is dropped, and error output
// is included only if the command redirects it.
std::string shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    return out;
}

TEST(CipherVfs, ReferenceFilesReadBackTheirRows) {
    struct Case {
        const char* file;
        int rows;
    };
    for (const Case& c : {Case{"aes128-p4096.db", 300}, Case{"aes128-p1024.db", 40},
                          Case{"aes128-legacy-p1024.db", 300}}) {
        SCOPED_TRACE(c.file);
        testkit::TempDir dir("orvel-db");
        // The test opens a copy, so the reference file itself can't be changed by SQLite.
        fs::copy_file(vectorFile(c.file), dir / "save.db");
        sqlite3* db = openKeyed(dir / "save.db", kVectorPassphrase);
        EXPECT_EQ(params(db), referenceRows(c.rows));
        EXPECT_EQ(integrity(db), "ok");
        sqlite3_close(db);
        EXPECT_EQ(bytesOf(dir / "save.db"), bytesOf(vectorFile(c.file)));  // reading wrote nothing
    }
}

TEST(CipherVfs, WrongOrMissingKeyIsNotADatabase) {
    testkit::TempDir dir("orvel-db");
    {
        sqlite3* db = openKeyed(dir / "ours.db", kVectorPassphrase);
        insertRows(db, referenceRows(50));
        sqlite3_close(db);
    }
    {
        // Written without a key, to show below that giving a key to an unencrypted file fails as
        // well.
        sqlite3* db = openKeyed(dir / "plain.db", nullptr);
        insertRows(db, referenceRows(5));
        sqlite3_close(db);
    }
    fs::copy_file(vectorFile("aes128-p4096.db"), dir / "current.db");
    fs::copy_file(vectorFile("aes128-legacy-p1024.db"), dir / "legacy.db");
    struct Case {
        const char* file;
        const char* key;
    };
    // Covers a wrong key and a missing key, on a file written by the shim and on reference files
    // in both layouts.
    for (const Case& c : {Case{"ours.db", kOtherPassphrase}, Case{"ours.db", nullptr},
                          Case{"current.db", kOtherPassphrase}, Case{"legacy.db", kOtherPassphrase},
                          Case{"legacy.db", nullptr}, Case{"plain.db", kVectorPassphrase}}) {
        SCOPED_TRACE(testing::Message() << c.file << " key " << (c.key ? c.key : "none"));
        std::string before = bytesOf(dir / c.file);
        sqlite3* db = openKeyed(dir / c.file, c.key);
        // Opening and setting the key succeed even when the key is wrong; the error comes only
        // with the first query, which has to read page 1.
        Rows rows = params(db);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].first, "error: file is not a database");
        sqlite3_close(db);
        // The failed attempt must leave the file byte for byte as it was, so that the right key
        // still works later.
        EXPECT_EQ(bytesOf(dir / c.file), before);
    }
}

TEST(CipherVfs, KeyAfterTheFirstStatementIsRefused) {
    testkit::TempDir dir("orvel-db");
    fs::copy_file(vectorFile("aes128-p4096.db"), dir / "save.db");
    sqlite3* db = openKeyed(dir / "save.db", nullptr);
    EXPECT_EQ(exec(db, "SELECT 1 FROM params LIMIT 1"), "file is not a database");
    // The statement above failed, yet it counts as the first one: from then on a key is refused,
    // even the right one.
    EXPECT_EQ(sqlite3_key(db, kVectorPassphrase, 13), SQLITE_MISUSE);
    sqlite3_close(db);

    sqlite3* memory = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &memory), SQLITE_OK);
    EXPECT_NE(sqlite3_key(memory, kVectorPassphrase, 13), SQLITE_OK);
    sqlite3_close(memory);
}

TEST(CipherVfs, WrittenFilesHaveTheReferenceLayout) {
    testkit::TempDir dir("orvel-db");
    const fs::path path = dir / "save.db";
    {
        sqlite3* db = openKeyed(path, kVectorPassphrase);
        insertRows(db, referenceRows(300));
        sqlite3_close(db);
    }
    const std::string stored = bytesOf(path);
    ASSERT_EQ(stored.size() % 4096, 0u);
    // The part of the SQLite header left in clear: page size 0x1000 = 4096 with the high byte
    // first, both format versions 1, no reserved bytes per page, and the fixed payload fractions
    // 64, 32 and 32.
    const uint8_t clearHeader[8] = {0x10, 0x00, 1, 1, 0, 0x40, 0x20, 0x20};
    EXPECT_EQ(std::memcmp(stored.data() + 16, clearHeader, 8), 0);
    // The length is given because the header string ends in a zero byte that belongs to the
    // comparison.
    EXPECT_NE(stored.compare(0, 16, std::string("SQLite format 3\0", 16)), 0);
    for (const char* text : {"_filler_", "params", "CREATE TABLE", "1234567890"})
        EXPECT_EQ(stored.find(text), std::string::npos) << text;

    // Decrypted by the documented procedure, it is an ordinary database with the rows.
    writeBytes(dir / "plain.db", decryptWholeFile(stored, 4096));
    sqlite3* plain = nullptr;
    // Naming SQLite's own "unix" VFS keeps the shim out of this read, so the rows come from the
    // OpenSSL decryption alone.
    ASSERT_EQ(sqlite3_open_v2((dir / "plain.db").c_str(), &plain, SQLITE_OPEN_READONLY, "unix"),
              SQLITE_OK);
    EXPECT_EQ(params(plain), referenceRows(300));
    sqlite3_close(plain);

    // The stock command-line tool sees no database in it.
    if (shell("command -v sqlite3").empty()) GTEST_SKIP() << "sqlite3 tool not installed";
    // The tool reports the failure on standard error, so 2>&1 is needed to catch the message.
    std::string out = shell("sqlite3 '" + path.string() + "' 'SELECT count(*) FROM params;' 2>&1");
    EXPECT_NE(out.find("file is not a database"), std::string::npos) << out;
}

TEST(CipherVfs, LegacyFileIsRewrittenInTheCurrentLayout) {
    testkit::TempDir dir("orvel-db");
    const fs::path path = dir / "save.db";
    fs::copy_file(vectorFile("aes128-legacy-p1024.db"), path);
    {
        sqlite3* db = openKeyed(path, kVectorPassphrase);
        // Changing a single row is enough to bring the file into the current layout.
        EXPECT_EQ(exec(db, "UPDATE params SET value = '43' WHERE key = '_playerLv'"), "");
        sqlite3_close(db);
    }
    const std::string stored = bytesOf(path);
    // Same clear header as in a new file, except that the page size stays the legacy file's own:
    // 0x0400 = 1024.
    const uint8_t clearHeader[8] = {0x04, 0x00, 1, 1, 0, 0x40, 0x20, 0x20};
    EXPECT_EQ(std::memcmp(stored.data() + 16, clearHeader, 8), 0);
    sqlite3* db = openKeyed(path, kVectorPassphrase);
    Rows expected = referenceRows(300);
    // Index 1 is _playerLv, the row updated above; the other 299 must come through the rewrite
    // unchanged.
    expected[1].second = "43";
    EXPECT_EQ(params(db), expected);
    EXPECT_EQ(integrity(db), "ok");
    sqlite3_close(db);
}

TEST(CipherVfs, WritesRoundTripAtEveryPageSize) {
    // 65536 is a case of its own, since the header's two-byte page size can't hold it and SQLite
    // stores 1 instead.
    for (int pageSize : {512, 1024, 4096, 65536}) {
        SCOPED_TRACE(pageSize);
        testkit::TempDir dir("orvel-db");
        const fs::path path = dir / "save.db";
        Rows rows = referenceRows(400);
        {
            sqlite3* db = openKeyed(path, kVectorPassphrase);
            // The page size can be chosen freely only while the database is still empty, so this
            // comes after the key and before the first table.
            ASSERT_EQ(exec(db, "PRAGMA page_size = " + std::to_string(pageSize)), "");
            insertRows(db, rows);
            ASSERT_EQ(exec(db,
                           "UPDATE params SET value = value || '+' WHERE rowid % 3 = 0;"
                           "DELETE FROM params WHERE rowid % 7 = 0;"),
                      "");
            sqlite3_close(db);
        }
        // The same changes are made to the rows in memory. Rowids start at 1, so rows[i] has rowid
        // i + 1: rows[2] is rowid 3 and gets the "+".
        for (size_t i = 0; i < rows.size(); ++i)
            if ((i + 1) % 3 == 0) rows[i].second += "+";
        // The survivors go to a new vector, so i + 1 remains the rowid throughout the loop. Rowid
        // 21 got its "+" and is then deleted, in the same order as in the SQL.
        Rows kept;
        for (size_t i = 0; i < rows.size(); ++i)
            if ((i + 1) % 7 != 0) kept.push_back(rows[i]);
        // Encryption must not add bytes to a page or to the end of the file.
        EXPECT_EQ(bytesOf(path).size() % static_cast<size_t>(pageSize), 0u);
        sqlite3* db = openKeyed(path, kVectorPassphrase);
        EXPECT_EQ(params(db), kept);
        EXPECT_EQ(integrity(db), "ok");
        // This is a new connection, so the page size can only come from the file.
        EXPECT_EQ(query(db, "PRAGMA page_size")[0].first, std::to_string(pageSize));
        sqlite3_close(db);
    }
}

// A write transaction whose page cache spills: the main file is written before the
// commit, the journal holds the old pages. A copy of both taken then is what a crash
// leaves behind; opening it with the key must roll the old content back from the
// encrypted journal.
TEST(CipherVfs, HotJournalIsEncryptedAndRollsBack) {
    for (int pageSize : {512, 4096, 65536}) {
        SCOPED_TRACE(pageSize);
        testkit::TempDir dir("orvel-db");
        const fs::path path = dir / "save.db";
        Rows old;
        for (int i = 0; i < 600; ++i)
            old.emplace_back("_k" + std::to_string(i), "OLD-" + std::string(400, 'a' + i % 26));
        sqlite3* db = openKeyed(path, kVectorPassphrase);
        ASSERT_EQ(exec(db, "PRAGMA page_size = " + std::to_string(pageSize)), "");
        insertRows(db, old);
        // Read after insertRows has committed, so this is the complete old state that recovery has
        // to bring back.
        const std::string before = bytesOf(path);

        // A cache of one page with spilling allowed forces changed pages into the main file before
        // any commit. substr(value, 5) drops the four characters "OLD-", so the values keep their
        // length.
        ASSERT_EQ(exec(db,
                       "PRAGMA cache_size = 1; PRAGMA cache_spill = 1; BEGIN;"
                       "UPDATE params SET value = 'NEW-' || substr(value, 5)"),
                  "");
        // The copies are taken while the transaction is open and go to a folder of their own, out
        // of reach of the ROLLBACK below. The journal keeps its name because SQLite looks for the
        // database's name plus "-journal".
        fs::create_directory(dir / "crash");
        fs::copy_file(path, dir / "crash/save.db");
        fs::copy_file(dir / "save.db-journal", dir / "crash/save.db-journal");
        ASSERT_EQ(exec(db, "ROLLBACK"), "");
        sqlite3_close(db);

        const std::string journal = bytesOf(dir / "crash/save.db-journal");
        const std::string crashed = bytesOf(dir / "crash/save.db");
        // The journal must hold at least one saved page; otherwise the search for "OLD-" in it
        // would prove nothing.
        ASSERT_GT(journal.size(), static_cast<size_t>(pageSize));
        EXPECT_NE(crashed, before) << "the cache did not spill; the test proves nothing";
        EXPECT_EQ(journal.find("OLD-"), std::string::npos);
        EXPECT_EQ(crashed.find("NEW-"), std::string::npos);
        const uint8_t magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        EXPECT_EQ(std::memcmp(journal.data(), magic, 8), 0);  // headers stay as written

        sqlite3* recovered = openKeyed(dir / "crash/save.db", kVectorPassphrase);
        // The rollback happens here, not in openKeyed: SQLite notices the leftover journal when it
        // first reads the database.
        EXPECT_EQ(params(recovered), old);
        EXPECT_EQ(integrity(recovered), "ok");
        sqlite3_close(recovered);
        EXPECT_FALSE(fs::exists(dir / "crash/save.db-journal"));
        // Bytes can be compared, not only rows, because restoring the same page content under the
        // same key and page number gives the same ciphertext.
        EXPECT_EQ(bytesOf(dir / "crash/save.db"), before);
    }
}

// What a probe() SQL function saw of SQLite's spilled statement journals while the
// statement ran: temporary files are unlinked at once, but /proc/self/fd still has them.
struct SpillProbe {
    // Counts the rows that passed through probe(); it decides when a scan is due.
    int calls = 0;
    size_t largest = 0;
    bool sawMarker = false;
};

void probeTempFiles(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* probe = static_cast<SpillProbe*>(sqlite3_user_data(ctx));
    // Scans the open files on every 100th call only, which makes 20 scans over the 2000 rows
    // instead of one for each.
    DIR* d = ++probe->calls % 100 == 0 ? opendir("/proc/self/fd") : nullptr;
    if (d != nullptr) {
        while (dirent* e = readdir(d)) {
            std::string fd = std::string("/proc/self/fd/") + e->d_name;
            char target[512] = {};
            // Entries that aren't links, such as "." and "..", are skipped here. readlink adds no
            // terminating zero, so the buffer starts zeroed and its last byte is held back.
            if (readlink(fd.c_str(), target, sizeof target - 1) <= 0) continue;
            // SQLite names its temporary files with this prefix. A substring search is used
            // because the link target holds the whole path, and Linux adds a note that the file is
            // deleted.
            if (std::strstr(target, "etilqs_") == nullptr) continue;
            // Opening the /proc entry reaches the unlinked file with a read position of its own,
            // so SQLite's descriptor is not disturbed.
            std::string content = bytesOf(fd);
            probe->largest = std::max(probe->largest, content.size());
            if (content.find("MARK-") != std::string::npos) probe->sawMarker = true;
        }
        closedir(d);
    }
    // Hands the argument back unchanged, so probe(b) can stand in for b in an UPDATE.
    sqlite3_result_value(ctx, argv[0]);
}

TEST(CipherVfs, SpilledStatementJournalIsEncryptedAndRollsBack) {
    testkit::TempDir dir("orvel-db");
    const fs::path path = dir / "save.db";
    sqlite3* db = openKeyed(path, kVectorPassphrase);
    SpillProbe probe;
    ASSERT_EQ(sqlite3_create_function(db, "probe", 1, SQLITE_UTF8, &probe, probeTempFiles, nullptr,
                                      nullptr),
              SQLITE_OK);
    // UNIQUE is what lets an UPDATE fail after it has already changed rows, and so makes SQLite
    // keep a statement journal.
    ASSERT_EQ(exec(db, "CREATE TABLE t (a TEXT UNIQUE, b TEXT)"), "");
    ASSERT_EQ(exec(db,
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                   "WHERE i < 2000) INSERT INTO t SELECT 'a' || i, 'MARK-' || "
                   "printf('%0100d', i) FROM n"),
              "");
    // Inside a transaction, a multi-row statement that may abort copies the pages that
    // the transaction had already changed to a statement journal, which SQLite moves to
    // a file past 64 KiB.
    ASSERT_EQ(exec(db, "BEGIN; UPDATE t SET b = b || 'w'"), "");
    ASSERT_EQ(exec(db, "UPDATE t SET a = a || 'x', b = probe(b) || 'x'"), "");
    EXPECT_GT(probe.largest, 65536u) << "no statement journal reached the disk";
    EXPECT_FALSE(probe.sawMarker);
    // A statement that fails on its last row is undone from the spilled journal alone.
    EXPECT_NE(exec(db,
                   "UPDATE t SET a = CASE WHEN rowid = 2000 THEN 'a1xy' ELSE a || 'y' END, "
                   "b = b || 'z'"),
              "");
    // Row 2000 was given 'a1xy', the value row 1 gets from 'a1x' || 'y', so the UNIQUE column
    // refused it. Only that statement is undone; the transaction is still open and commits the two
    // earlier updates.
    ASSERT_EQ(exec(db, "COMMIT"), "");
    sqlite3_close(db);

    db = openKeyed(path, kVectorPassphrase);
    // Each comparison counts as 0 or 1, so a sum of 2000 means every row has both earlier updates;
    // a leftover 'y' or 'z' from the failed one would lower it.
    Rows changed = query(db, "SELECT count(*), sum(b LIKE '%wx' AND a LIKE '%x') FROM t");
    EXPECT_EQ(changed, (Rows{{"2000", "2000"}}));
    EXPECT_EQ(integrity(db), "ok");
    sqlite3_close(db);
}

// SQLite itself only reads 100 or 16 bytes of page 1 outside whole pages; the shim
// answers any range, and merges writes that are not whole pages.
TEST(CipherVfs, PartialReadsAndWritesSeeThePlainPages) {
    testkit::TempDir dir("orvel-db");
    sqlite3* db = openKeyed(dir / "save.db", kVectorPassphrase);
    insertRows(db, referenceRows(300));
    sqlite3_file* file = nullptr;
    // Fetches the open file beneath SQLite's page cache, so the reads and writes below go straight
    // to the shim's methods.
    ASSERT_EQ(sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file), SQLITE_OK);
    sqlite3_int64 size = 0;
    ASSERT_EQ(file->pMethods->xFileSize(file, &size), SQLITE_OK);
    std::string image(static_cast<size_t>(size), '\0');
    // One read over the whole file gives the plain image that all later ranges are compared with.
    ASSERT_EQ(file->pMethods->xRead(file, image.data(), static_cast<int>(size), 0), SQLITE_OK);
    ASSERT_EQ(image.compare(0, 16, std::string("SQLite format 3\0", 16)), 0);

    struct Range {
        sqlite3_int64 off;
        int len;
    };
    // With 4096-byte pages, {4000, 200} runs over the end of page 1, and {8209, 5000} starts off a
    // 16-byte block in page 3 and ends in page 4. {1, 4095} is page 1 without its first byte.
    const Range ranges[] = {{0, 100},          {24, 16},      {4000, 200},
                            {8192 + 17, 5000}, {size - 7, 7}, {1, 4095}};
    for (const Range& r : ranges) {
        std::string part(static_cast<size_t>(r.len), '\0');
        EXPECT_EQ(file->pMethods->xRead(file, part.data(), r.len, r.off), SQLITE_OK);
        EXPECT_EQ(part, image.substr(static_cast<size_t>(r.off), static_cast<size_t>(r.len)))
            << r.off;
    }
    // Only four of the ten bytes exist, so the call reports a short read and the other six must be
    // zero.
    std::string tail(10, '\0');
    EXPECT_EQ(file->pMethods->xRead(file, tail.data(), 10, size - 4), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(tail, image.substr(static_cast<size_t>(size) - 4) + std::string(6, '\0'));

    // Bytes in the free tail of the last page: a write across no page boundary and one
    // across two.
    const std::string patch = "patched!";
    // The second offset is 8189: three bytes of the patch land at the end of page 2 and five at
    // the start of page 3, so two pages have to be merged.
    for (sqlite3_int64 off : {size - 100, sqlite3_int64{8192 - 3}}) {
        std::string saved(patch.size(), '\0');
        file->pMethods->xRead(file, saved.data(), static_cast<int>(saved.size()), off);
        ASSERT_EQ(file->pMethods->xWrite(file, patch.data(), static_cast<int>(patch.size()), off),
                  SQLITE_OK);
        // The whole file is read again, not just the patch, because a merge that damaged the rest
        // of a page would show only there.
        std::string now(static_cast<size_t>(size), '\0');
        file->pMethods->xRead(file, now.data(), static_cast<int>(size), 0);
        std::string expected = image;
        expected.replace(static_cast<size_t>(off), patch.size(), patch);
        EXPECT_EQ(now, expected) << off;
        // Puts the old bytes back, so the next round can again start from image and the integrity
        // check below sees an undamaged database.
        file->pMethods->xWrite(file, saved.data(), static_cast<int>(saved.size()), off);
    }
    EXPECT_EQ(integrity(db), "ok");
    sqlite3_close(db);
}

}  // namespace
