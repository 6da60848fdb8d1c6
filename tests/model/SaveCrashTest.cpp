// The save under a hard kill (while saving, taking backups, rebuilding a damaged file,
// restoring a backup and salvaging a cut one), and saves and cloud loads on a full disk.
// They run the record in a forked child; the parent looks at the files afterwards.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "SaveTestSupport.h"
#include "engine/core/Base64.h"
#include "model/DataManager.h"
#include "model/SaveFiles.h"

namespace {

// Generation g of the state: rows spread over the whole file all hold g.
void applyGeneration(DataManager* dm, int g) {
    dm->setDiamond(g);
    dm->setCrystal(g);
    for (int i = 0; i < DataManager::kRelicNum; ++i)
        dm->setRelicLv(i, g);
    for (int i = 0; i < DataManager::kAchievementNum; ++i)
        dm->setAchievementLv(i, g);
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        dm->setMercenaryLv(m, g);
    for (int i = 0; i < DataManager::kSkillNum; ++i)
        dm->setSkillLv(i, g);
}

std::vector<std::string> generationKeys() {
    std::vector<std::string> keys = {"_diamond", "_crystal"};
    for (int i = 0; i < DataManager::kRelicNum; ++i)
        keys.push_back("_relicLv_" + std::to_string(i));
    for (int i = 0; i < DataManager::kAchievementNum; ++i)
        keys.push_back("_achievementLvs_" + std::to_string(i));
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        keys.push_back("_mercenaryLvs_" + std::to_string(m));
    for (int i = 0; i < DataManager::kSkillNum; ++i)
        keys.push_back("_skillLvs_" + std::to_string(i));
    return keys;
}

// The one generation that every row holds, or -1 (with the reason) for a mix or an error.
int storedGeneration(const std::string& path, std::string* why) {
    SaveRows rows = readSaveRows(path);
    if (!rows.empty() && rows[0].first == "error") {
        *why = rows[0].second;
        return -1;
    }
    const std::string first = rowValue(rows, "_diamond");
    for (const std::string& k : generationKeys()) {
        if (rowValue(rows, k) != first) {
            *why = k + " = " + rowValue(rows, k) + " beside _diamond = " + first;
            return -1;
        }
    }
    return std::stoi(first);
}

// The root page of the key index: breaking it damages the file but no row.
int indexRootPage(const std::string& path) {
    sqlite3* db = nullptr;
    int page = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_key(db, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY))) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        page = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}

void damagePage(const std::string& path, int page) {
    std::string bytes = fileBytes(path);
    const size_t size = 4096;
    for (size_t i = static_cast<size_t>(page - 1) * size; i < static_cast<size_t>(page) * size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    writeFileBytes(path, bytes);
}

using SaveCrashTest = RulesTest;

TEST_F(SaveCrashTest, KilledWhileSavingLeavesThePreviousOrTheNewState) {
    endTutorial();
    applyGeneration(dm_, 1);
    dm_->save();
    const std::string path = dm_->getDbPath();
    DataManager::waitForBackgroundSave();  // no thread may be running at a fork

    std::mt19937 rng(20240611);
    int verified = 1;
    int killedMidSave = 0;
    int damagedAtStart = 0;
    int killedMidBackup = 0;
    int killedBeforeRebuilt = 0;
    for (int round = 0; round < 200; ++round) {
        // Now and then the file is damaged (no row lost), so the start rebuilds it.
        if (round % 5 == 4) {
            const int page = indexRootPage(path);
            ASSERT_GT(page, 1);
            damagePage(path, page);
            ++damagedAtStart;
        }
        clock_->advance(100000);  // each launch's backups under names of their own
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The app starting on the file, then saving one generation after another.
            close(fds[0]);
            DataManager::restartInstanceForTests();
            DataManager* dm = DataManager::getInstance();
            for (int g = dm->getDiamond() + 1;; ++g) {
                applyGeneration(dm, g);
                clock_->advance(DataManager::kBackupEvery / 3);  // every third save takes a backup
                dm->save();
                if (write(fds[1], &g, sizeof g) != sizeof g) _exit(3);
            }
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 50000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        int reported = verified;
        int g = 0;
        while (read(fds[0], &g, sizeof g) == sizeof g)
            reported = g;
        close(fds[0]);

        const bool hotJournal = std::filesystem::exists(path + "-journal");
        std::string why;
        int stored = storedGeneration(path, &why);
        ASSERT_NE(stored, -1) << "after kill " << round << ": " << why;
        // The last save it reported, or the one it was writing when it died.
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "after kill " << round << ": stored " << stored << ", reported " << reported;
        if (hotJournal) ++killedMidSave;
        if (round % 5 == 4 && savefiles::checkSave(path, true).health != savefiles::Health::Good)
            ++killedBeforeRebuilt;
        for (const auto& e : std::filesystem::directory_iterator(dm_->getBackupDir()))
            if (e.path().extension() == ".tmp") ++killedMidBackup;
        verified = stored;
        // A backup under its name is whole; a torn copy only ever has a temporary name.
        for (const savefiles::Backup& b : savefiles::listBackups(dm_->getBackupDir())) {
            ASSERT_EQ(savefiles::checkSave(b.path, false).health, savefiles::Health::Good)
                << "after kill " << round << ": " << b.path;
            ASSERT_NE(storedGeneration(b.path, &why), -1) << b.path << ": " << why;
        }
    }
    std::string why;
    EXPECT_EQ(storedGeneration(path, &why), verified) << why;
    // Kills must also have landed inside saves (a journal left behind, hot or not yet
    // begun), or the test proves little.
    EXPECT_GT(killedMidSave, 20) << "of 200 kills";
    RecordProperty("generations", verified);
    RecordProperty("killedMidSave", killedMidSave);
    RecordProperty("damagedAtStart", damagedAtStart);
    RecordProperty("killedMidBackup", killedMidBackup);
    RecordProperty("killedBeforeRebuilt", killedBeforeRebuilt);
    std::printf(
        "kills inside a save: %d, inside a backup: %d, starts on a damaged file: %d "
        "(killed before it was rebuilt: %d)\n",
        killedMidSave, killedMidBackup, damagedAtStart, killedBeforeRebuilt);
    EXPECT_GE(savefiles::listBackups(dm_->getBackupDir()).size(), 2u);
}

// A start on a save that does not read, killed at random points: while the newest backup
// is put back, or (with no backup) while a save cut short is rebuilt from its rows. The
// broken file is never lost (in place, or kept aside as it was), the save's name always
// holds either it or a save that checks, and the backups stay whole.
TEST_F(SaveCrashTest, KilledWhileRestoringOrSalvagingLosesNothing) {
    endTutorial();
    applyGeneration(dm_, 1);
    dm_->save();
    const std::string path = dm_->getDbPath();
    const std::string backups = dm_->getBackupDir();
    DataManager::waitForBackgroundSave();
    const std::string good = fileBytes(path);
    const std::string cut = good.substr(0, good.size() / 2);
    std::mt19937 rng(20270104);
    std::string random(good.size(), '\0');
    for (char& c : random)
        c = static_cast<char>(rng());
    const std::string dir = std::filesystem::path(path).parent_path().string();

    int untouched = 0, mended = 0, leftMidWay = 0;
    // 80 rounds, and more (up to 400) until the kills have landed before, inside and after
    // the mending: on a loaded machine the random delays can miss one of them.
    auto allSeen = [&] { return untouched > 0 && mended > 0 && leftMidWay > 0; };
    for (int round = 0; round < 80 || (round < 400 && !allSeen()); ++round) {
        const bool restore = round % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) + (restore ? ", restore" : ", salvage"));
        std::vector<std::filesystem::path> old;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("data.sqlite", 0) == 0) old.push_back(e.path());
        for (const auto& file : old)
            std::filesystem::remove(file);
        if (restore) {
            writeFileBytes(path, good);
            if (savefiles::listBackups(backups).empty()) {
                ASSERT_TRUE(savefiles::makeBackup(path, backups, clock_->now(), 5));
            }
        } else {
            std::filesystem::remove_all(backups);
        }
        const std::string& broken = restore ? random : cut;
        writeFileBytes(path, broken);
        clock_->advance(1000);

        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DataManager::restartInstanceForTests();
            DataManager* dm = DataManager::getInstance();
            for (int g = 100;; ++g) {
                applyGeneration(dm, g);
                dm->save();
            }
        }
        // Rebuilding a cut file reads it through grown copies: it takes longer.
        usleep(std::uniform_int_distribution<useconds_t>(0, restore ? 30000 : 150000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

        bool keptSomewhere = false;
        bool midWay = false;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name == "data.sqlite" || name.rfind("data.sqlite.damaged-", 0) == 0)
                keptSomewhere = keptSomewhere || fileBytes(e.path().string()) == broken;
            for (const char* step : {".new", ".restore", ".grown"})
                midWay = midWay || name == std::string("data.sqlite") + step;
        }
        ASSERT_TRUE(keptSomewhere) << "the broken file is gone";
        if (midWay) ++leftMidWay;
        if (fileBytes(path) == broken) {
            ++untouched;
        } else {
            ++mended;
            ASSERT_EQ(savefiles::checkSave(path, true).health, savefiles::Health::Good);
            std::string why;
            const int stored = storedGeneration(path, &why);
            if (restore) {
                ASSERT_TRUE(stored == 1 || stored >= 100) << stored << " " << why;
            } else if (stored == -1) {
                // Rebuilt from what read before the cut, not yet saved over.
                ASSERT_EQ(rowValue(readSaveRows(path), "_diamond"), "1") << why;
            }
        }
        for (const savefiles::Backup& b : savefiles::listBackups(backups)) {
            ASSERT_EQ(savefiles::checkSave(b.path, false).health, savefiles::Health::Good)
                << b.path;
        }
    }
    // The kills must land before, inside and after the mending, or the test proves little.
    EXPECT_GT(untouched, 0);
    EXPECT_GT(mended, 0);
    EXPECT_GT(leftMidWay, 0);
    RecordProperty("untouched", untouched);
    RecordProperty("mended", mended);
    RecordProperty("leftMidWay", leftMidWay);
    std::printf(
        "starts on a broken save killed before it was mended: %d, after: %d, "
        "with a step left half done: %d\n",
        untouched, mended, leftMidWay);
}

// The temporary copy of the payload cannot be written in full: the save stays as it was.
TEST_F(SaveCrashTest, CloudLoadOnAFullDiskKeepsTheSave) {
    endTutorial();
    dm_->setPlayerLv(42);
    dm_->save();
    const std::string path = dm_->getDbPath();
    const std::string before = fileBytes(path);

    // A valid save, larger than the room left on the "disk".
    const std::string big = path + ".big";
    std::filesystem::copy_file(path, big);
    ASSERT_TRUE(execOnSave(big,
                           "CREATE TABLE filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 200) INSERT INTO filler SELECT "
                           "randomblob(1000) FROM n;"));
    const std::string payload = eng::base64::encode(fileBytes(big));
    std::filesystem::remove(big);
    DataManager::waitForBackgroundSave();

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
        rlimit limit{static_cast<rlim_t>(before.size() + 20000), RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        DataManager* dm = DataManager::getInstance();
        dm->cloudLoad(payload);
        bool kept = dm->getPlayerLv() == 42 && fileBytes(path) == before &&
                    !std::filesystem::exists(path + ".cloud");
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(path), before);
}

// Saves that cannot be written (the disk full, the file and folder not writable by the
// game) keep the previous save, say so once per launch, and work again once they can.
TEST_F(SaveCrashTest, FailedSavesKeepThePreviousSaveAndAreToldOnce) {
    endTutorial();
    dm_->setPlayerLv(42);
    dm_->save();
    const std::string path = dm_->getDbPath();
    DataManager::waitForBackgroundSave();
    enum class Block { DiskFull, ReadOnly };
    for (Block block : {Block::DiskFull, Block::ReadOnly}) {
        SCOPED_TRACE(block == Block::DiskFull ? "disk full" : "read-only");
        if (block == Block::ReadOnly && geteuid() != 0) {
            // Without root the test cannot come back from a mode it takes away, so only
            // the disk-full case runs.
            continue;
        }
        const std::string before = fileBytes(path);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            DataManager::restartInstanceForTests();
            DataManager* dm = DataManager::getInstance();
            while (DataManager::takeSaveNotice()) {
            }
            if (block == Block::DiskFull) {
                signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
                rlimit limit{512, RLIM_INFINITY};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
            } else if (setgid(65534) != 0 || setuid(65534) != 0) {  // another user's files
                _exit(10);
            }
            for (int i = 0; i < 3; ++i) {
                dm->setPlayerLv(50 + i);
                dm->save();
                if (!DataManager::lastSaveFailed()) _exit(11 + i);
            }
            auto notice = DataManager::takeSaveNotice();
            if (!notice || notice->kind != DataManager::SaveNotice::Kind::NotSaving) _exit(14);
            if (DataManager::takeSaveNotice()) _exit(15);  // once per launch
            if (block == Block::DiskFull && fileBytes(path) != before) _exit(16);
            if (block == Block::DiskFull) {
                rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(17);
                dm->save();  // the next save point tries again
                if (DataManager::lastSaveFailed() || readSaveRows(path, ORVEL_SAVE_KEY).empty())
                    _exit(18);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that failed, see the child";
        if (block == Block::ReadOnly) {
            EXPECT_TRUE(fileBytes(path) == before);
        } else {
            EXPECT_EQ(rowValue(readSaveRows(path), "_playerLv"), "52");
        }
        EXPECT_EQ(savefiles::checkSave(path, false).health, savefiles::Health::Good);
    }
}

}  // namespace
