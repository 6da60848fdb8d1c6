#pragma once
// The save database as files: checking that a file reads as a save, reading what is
// left of a damaged one, writing a new save from rows, keeping a broken file aside, and
// the rolling backups beside the save. The record (DataManagerSave.cpp) decides when;
// these only act on files, each step written so that a crash at any point leaves the
// save, or a file it can be rebuilt from, in place.
//
// Callers hold the database lock; nothing here keeps a connection open.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace savefiles {

using Rows = std::vector<std::pair<std::string, std::string>>;

// How long a connection waits for another one's transaction on the same file (a second
// game on the same folder, a backup being read) before taking the file as unavailable.
constexpr int kBusyWaitMs = 3000;

// --- Checking --------------------------------------------------------------------------

enum class Health {
    Good,         // opens with the key, has `params`, passes the integrity check
    Damaged,      // opens with the key and has `params`, but some pages are broken
    Unreadable,   // not a save: another key, random bytes, no `params`, cut short
    Missing,      // no file, or an empty one
    Unavailable,  // cannot be looked at right now (I/O error, locked); left alone
};

struct Check {
    Health health;
    std::string why;  // the reason, for the log, when not Good
};

// A save that is being written to (a journal beside it) is opened read-write so that
// SQLite settles the journal first; backups and incoming files are opened read-only.
Check checkSave(const std::string& path, bool readWrite);

// Every row of `params` that still reads, in row order, walking the table by row id past
// broken pages. *lost counts the row ids that could not be read (an estimate where a
// broken page hid how many rows it held).
Rows readableRows(const std::string& path, int* lost);

// --- Writing ---------------------------------------------------------------------------

// Builds a save at `path + ".new"` from the creation script and `rows`, checks it and
// moves it over `path`. A file already at `path` is first kept aside (keepAside); its
// name is returned in *keptAs. False (with the reason) leaves `path` as it was.
bool writeNewSave(const std::string& path, const std::string& script, const Rows& rows, int64_t now,
                  std::string* keptAs, std::string* why);

// Keeps the file at `path` (and its journal) under a name with the time of `now`
// ("data.sqlite.damaged-20261225-004500"), as a hard link, or a copy where links are
// not possible, so `path` stays in place until something replaces it. Returns the new
// name, or "" on failure.
std::string keepAside(const std::string& path, int64_t now);

// Copies `from` to `to` through a synced temporary and a rename.
bool copyAtomically(const std::string& from, const std::string& to, std::string* why);

// Makes a rename or a new file in the directory of `path` durable.
void syncDirectoryOf(const std::string& path);

// --- Backups ---------------------------------------------------------------------------

struct Backup {
    std::string path;
    int64_t time;  // when it was taken (Unix seconds, UTC)
};

// The backups in `dir`, newest first.
std::vector<Backup> listBackups(const std::string& dir);

// Copies the save at `savePath` into `dir` under the time of `now`, checks the copy and
// only then gives it its name; keeps the newest `keep`. False (logged) when the save has
// a journal beside it, does not check good, or cannot be copied.
bool makeBackup(const std::string& savePath, const std::string& dir, int64_t now, int keep);

// Puts the newest backup that checks good at `savePath`, keeping a file already there
// aside (*keptAs). The backup restored, or nullopt when none is good or it cannot be
// copied.
std::optional<Backup> restoreNewestBackup(const std::string& savePath, const std::string& dir,
                                          int64_t now, std::string* keptAs);

// "2026-12-25 00:45" in the local time zone of the engine's clock.
std::string localTimeText(int64_t unixSeconds);

}  // namespace savefiles
