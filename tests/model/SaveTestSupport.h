#pragma once
// Looking at the save database from outside the record: its rows read straight from the
// file (keyed as the game keys it), its bytes, and databases made for the tests.

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/db/CipherVfs.h"
#include "orvel/BuildConfig.h"

using SaveRows = std::vector<std::pair<std::string, std::string>>;

// Every row in file order, or one row ("error", message) when the file does not read.
inline SaveRows readSaveRows(const std::string& path, const char* key = ORVEL_SAVE_KEY) {
    sqlite3* db = nullptr;
    SaveRows rows;
    // Read-write, as the game opens it: a crash leaves a journal that this rolls back.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_key(db, key, static_cast<int>(std::strlen(key))) != SQLITE_OK) {
        rows = {{"error", sqlite3_errmsg(db)}};
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM params ORDER BY rowid", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        rows = {{"error", sqlite3_errmsg(db)}};
    } else {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(stmt, col);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
            };
            rows.emplace_back(text(0), text(1));
        }
        if (rc != SQLITE_DONE) rows = {{"error", sqlite3_errmsg(db)}};
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline std::string rowValue(const SaveRows& rows, const std::string& key) {
    for (const auto& [k, v] : rows)
        if (k == key) return v;
    return "<missing>";
}

// Runs statements on a database file keyed with `key` (created if missing).
inline bool execOnSave(const std::string& path, const std::string& sql,
                       const char* key = ORVEL_SAVE_KEY) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_key(db, key, static_cast<int>(std::strlen(key))) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
