// A save that went bad is never lost: damaged pages are rebuilt around, broken files are
// replaced by the newest good backup and kept aside, and failed saves leave the old one.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "SaveTestSupport.h"
#include "engine/core/Base64.h"
#include "model/DataManager.h"
#include "model/SaveFiles.h"

namespace {

using Kind = DataManager::SaveNotice::Kind;

// The page size of a save, from the header bytes kept in clear.
size_t pageSizeOf(const std::string& bytes) {
    size_t size = (static_cast<uint8_t>(bytes[16]) << 8) | static_cast<uint8_t>(bytes[17]);
    return size == 1 ? 65536 : size;
}

std::string withPageDamaged(std::string bytes, size_t page, uint32_t seed) {
    const size_t size = pageSizeOf(bytes);
    std::mt19937 rng(seed);
    for (size_t i = (page - 1) * size; i < page * size && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(rng());
    return bytes;
}

std::map<std::string, std::string> asMap(const DataManager::SaveList& list) {
    std::map<std::string, std::string> m(list.begin(), list.end());
    m.erase("_lastSaveTime");
    return m;
}

bool isCheckpoint(const std::string& k) {
    return k.rfind("_zakoHps500_", 0) == 0 || k.rfind("_bossHps500_", 0) == 0;
}

class RecoveryTest : public RulesTest {
protected:
    std::string path() const { return dm_->getDbPath(); }

    void restart() {
        DataManager::restartInstanceForTests();
        dm_ = DataManager::getInstance();
    }

    std::vector<DataManager::SaveNotice> notices() {
        std::vector<DataManager::SaveNotice> all;
        while (auto n = DataManager::takeSaveNotice())
            all.push_back(*n);
        return all;
    }

    // The rows a reader can still get out of a broken file, looked at on a copy.
    savefiles::Rows readableIn(const std::string& bytes) {
        const std::string probe = path() + ".probe";
        writeFileBytes(probe, bytes);
        int unread = 0;
        savefiles::Rows readable = savefiles::readableRows(probe, &unread);
        std::filesystem::remove(probe);
        std::filesystem::remove(probe + "-journal");
        return readable;
    }

    // Every value of the record is the one read back from the file or its default (never
    // some other value); returns how many of the game's values went back to their
    // defaults (the hit-point checkpoints are a cache and left out).
    int expectKeptOrDefault(const std::map<std::string, std::string>& defaults,
                            const savefiles::Rows& readable) {
        const DataManager::SaveList record = dm_->getSaveData();
        const std::map<std::string, std::string> kept(readable.begin(), readable.end());
        int lost = 0;
        for (const auto& [key, value] : record) {
            if (isCheckpoint(key) || key == "_forgroundInterTime") continue;
            auto it = kept.find(key);
            if (it == kept.end()) ++lost;
            if (key == "_coin2xTime" || key == "_lastSaveTime") continue;
            if (it != kept.end()) {
                EXPECT_EQ(value, it->second) << key << " read back but was not kept";
            } else {
                EXPECT_EQ(value, defaults.at(key)) << key << " lost but not at its default";
            }
        }
        return lost;
    }

    // A game well under way, every row away from its default.
    void playSomeTime() {
        endTutorial();
        dm_->addCoin(big("987654321987654321"));
        dm_->setPlayerLv(42);
        dm_->setArea(7);
        dm_->setDiamond(55);
        for (int i = 0; i < DataManager::kRelicNum; ++i)
            dm_->setRelicLv(i, 3 + i);
        for (int m = 0; m < DataManager::kMercenaryNum; ++m)
            dm_->setMercenaryLv(m, 10 + m);
        for (int i = 0; i < DataManager::kAchievementNum; ++i)
            dm_->setAchievementLv(i, 2);
        for (int i = 0; i < DataManager::kSkillNum; ++i)
            dm_->setSkillLv(i, 4);
    }
};

// Each page of a save broken in turn: the rows that still read keep their values, the
// others take their defaults (never some other value), the broken file is kept aside, and
// the next save succeeds and reads back whole. The window counts the game's values lost;
// a page that held none of them (an index page, or only the hit-point cache) is rebuilt
// without one.
TEST_F(RecoveryTest, EachDamagedPageKeepsEveryReadableRow) {
    const std::map<std::string, std::string> defaults = asMap(dm_->getSaveData());
    playSomeTime();
    dm_->save();
    const std::string good = fileBytes(path());
    const size_t pages = good.size() / pageSizeOf(good);
    ASSERT_GE(pages, 8u);
    const SaveRows goodRows = readSaveRows(path());

    int salvagedWithLoss = 0;
    for (size_t page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        DataManager::resetInstanceForTests();  // no backups: only the damaged file to go on
        const std::string damaged = withPageDamaged(good, page, static_cast<uint32_t>(page));
        writeFileBytes(path(), damaged);
        const savefiles::Rows readable = readableIn(damaged);
        const std::map<std::string, std::string> kept(readable.begin(), readable.end());

        testkit::LogCapture logs(eng::LogLevel::Warn);
        dm_ = DataManager::getInstance();
        const int valuesLost = expectKeptOrDefault(defaults, readable);
        std::vector<DataManager::SaveNotice> told = notices();
        if (readable.empty()) {
            // Page 1 (the schema) or the table's root: nothing reads, so nothing is salvaged.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, Kind::StartedOver);
        } else if (valuesLost > 0) {
            ++salvagedWithLoss;
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, Kind::Salvaged);
            EXPECT_EQ(told[0].lostRows, valuesLost);
        } else {
            // No window: then every row of the save but the cache read back as it was.
            EXPECT_TRUE(told.empty());
            for (const auto& [key, value] : goodRows) {
                if (isCheckpoint(key)) continue;
                auto it = kept.find(key);
                EXPECT_TRUE(it != kept.end() && it->second == value) << key;
            }
        }
        // The game goes on saving.
        endTutorial();
        dm_->setDiamond(900 + static_cast<int>(page));
        dm_->save();
        EXPECT_FALSE(DataManager::lastSaveFailed());
        restart();
        EXPECT_EQ(dm_->getDiamond(), 900 + static_cast<int>(page));
        EXPECT_TRUE(notices().empty());
        EXPECT_EQ(savefiles::checkSave(path(), false).health, savefiles::Health::Good);
    }
    // Leaf pages lose rows; a file whose pages all rebuilt without loss proves nothing.
    EXPECT_GE(salvagedWithLoss, 3);
}

// Backups: the first save of a launch, then one every ten minutes of saves, each checked;
// the newest few are kept.
TEST_F(RecoveryTest, BackupsAfterTheFirstSaveOfALaunchAndEveryTenMinutes) {
    playSomeTime();
    auto backups = [&] { return savefiles::listBackups(dm_->getBackupDir()); };
    dm_->save();
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(backups()[0].time, clock_->now());
    clock_->advance(DataManager::kBackupEvery - 1);
    dm_->save();
    EXPECT_EQ(backups().size(), 1u);
    clock_->advance(1);
    dm_->saveInBackground();
    DataManager::waitForBackgroundSave();
    EXPECT_EQ(backups().size(), 2u);
    clock_->advance(5);
    restart();  // a new launch backs up at its first save
    dm_->save();
    EXPECT_EQ(backups().size(), 3u);
    for (int i = 0; i < 6; ++i) {
        clock_->advance(DataManager::kBackupEvery);
        dm_->setDiamond(i);
        dm_->save();
    }
    std::vector<savefiles::Backup> kept = backups();
    ASSERT_EQ(kept.size(), static_cast<size_t>(DataManager::kBackupsKept));
    EXPECT_EQ(kept[0].time, clock_->now());
    for (const savefiles::Backup& b : kept) {
        EXPECT_EQ(savefiles::checkSave(b.path, false).health, savefiles::Health::Good) << b.path;
        EXPECT_EQ(rowValue(readSaveRows(b.path), "_playerLv"), "42");
    }
    EXPECT_EQ(rowValue(readSaveRows(kept[0].path), "_diamond"), "5");
    // Nothing is left beside the backups.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dm_->getBackupDir())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, kept.size());
}

// A save that does not read as one, in its several forms: the newest good backup comes
// back, the window is due once with that backup's time, and the broken file is kept aside.
TEST_F(RecoveryTest, BrokenSaveRestoresTheNewestGoodBackup) {
    playSomeTime();
    dm_->save();  // the launch's backup
    const int64_t backupTime = clock_->now();
    clock_->advance(60);
    dm_->setPlayerLv(43);
    dm_->save();  // newer, but not backed up
    const std::string good = fileBytes(path());

    std::mt19937 rng(11);
    std::string random(good.size(), '\0');
    for (char& c : random)
        c = static_cast<char>(rng());
    const std::string other = path() + ".other";
    auto otherKey = [&] {
        std::filesystem::remove(other);
        EXPECT_TRUE(execOnSave(other,
                               "CREATE TABLE params (key TEXT, value TEXT);"
                               "INSERT INTO params VALUES ('_playerLv','99');",
                               "Zz9zZz9zZz9zZ"));
        std::string bytes = fileBytes(other);
        std::filesystem::remove(other);
        return bytes;
    };
    auto noParams = [&] {
        std::filesystem::remove(other);
        EXPECT_TRUE(execOnSave(other, "CREATE TABLE other (a);"));
        std::string bytes = fileBytes(other);
        std::filesystem::remove(other);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"random bytes", random},
        {"cut to half", good.substr(0, good.size() / 2)},
        {"cut inside a page", good.substr(0, good.size() - 100)},
        {"emptied", ""},
        {"another key", otherKey()},
        {"no params table", noParams()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(path(), c.bytes);
        testkit::LogCapture logs(eng::LogLevel::Warn);
        restart();
        EXPECT_GE(logs.count(), 1u);
        EXPECT_EQ(dm_->getPlayerLv(), 42);
        EXPECT_EQ(dm_->getCoin(), big("987654321987654321"));
        std::vector<DataManager::SaveNotice> told = notices();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, Kind::Restored);
        EXPECT_EQ(told[0].backupTime, backupTime);
        EXPECT_TRUE(fileBytes(told[0].keptAs) == c.bytes) << "kept aside as it was";
        EXPECT_EQ(savefiles::checkSave(path(), false).health, savefiles::Health::Good);
        restart();
        EXPECT_TRUE(notices().empty()) << "told twice";
    }
}

// With the newest backup broken too, the one before it is used; with none good, a new
// game starts and the broken save is still kept.
TEST_F(RecoveryTest, BrokenBackupsAreSkipped) {
    playSomeTime();
    dm_->save();
    const int64_t first = clock_->now();
    clock_->advance(DataManager::kBackupEvery);
    dm_->setPlayerLv(50);
    dm_->save();
    std::vector<savefiles::Backup> backups = savefiles::listBackups(dm_->getBackupDir());
    ASSERT_EQ(backups.size(), 2u);
    writeFileBytes(backups[0].path, withPageDamaged(fileBytes(backups[0].path), 1, 3));
    writeFileBytes(path(), "not a save");
    restart();
    EXPECT_EQ(dm_->getPlayerLv(), 42);
    std::vector<DataManager::SaveNotice> told = notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].backupTime, first);

    for (const savefiles::Backup& b : savefiles::listBackups(dm_->getBackupDir()))
        writeFileBytes(b.path, "broken");
    writeFileBytes(path(), "not a save either");
    restart();
    EXPECT_EQ(dm_->getPlayerLv(), 1);
    told = notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, Kind::StartedOver);
    EXPECT_EQ(fileBytes(told[0].keptAs), "not a save either");
}

// With no backup to go back to, a save cut short keeps the rows before the cut (a window
// counts the values lost, if any were); one where nothing reads starts a new game. Either
// way the file found is kept aside as it was and the game saves again.
TEST_F(RecoveryTest, WithNoGoodBackupWhatStillReadsIsKept) {
    const std::map<std::string, std::string> defaults = asMap(dm_->getSaveData());
    playSomeTime();
    dm_->save();
    const std::string good = fileBytes(path());
    std::mt19937 rng(5);
    std::string random(good.size(), '\0');
    for (char& c : random)
        c = static_cast<char>(rng());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut to half", good.substr(0, good.size() / 2)},
        {"cut inside its last page", good.substr(0, good.size() - 100)},
        {"only its first page", good.substr(0, pageSizeOf(good))},
        {"random bytes", random},
    };
    int salvaged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dm_->getBackupDir());
        writeFileBytes(path(), c.bytes);
        const savefiles::Rows readable = readableIn(c.bytes);
        restart();
        const int lost = expectKeptOrDefault(defaults, readable);
        std::vector<DataManager::SaveNotice> told = notices();
        if (readable.empty()) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, Kind::StartedOver);
        } else {
            ++salvaged;
            EXPECT_EQ(savefiles::checkSave(path(), false).health, savefiles::Health::Good);
            ASSERT_EQ(told.size(), lost > 0 ? 1u : 0u);
            if (lost > 0) {
                EXPECT_EQ(told[0].kind, Kind::Salvaged);
                EXPECT_EQ(told[0].lostRows, lost);
            }
        }
        std::vector<std::string> aside;
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(path()).parent_path()))
            if (e.path().filename().string().rfind("data.sqlite.damaged-", 0) == 0)
                aside.push_back(e.path().string());
        bool keptAsItWas = false;
        for (const std::string& file : aside)
            keptAsItWas = keptAsItWas || fileBytes(file) == c.bytes;
        EXPECT_TRUE(keptAsItWas);

        endTutorial();
        dm_->setDiamond(77);
        dm_->save();
        EXPECT_FALSE(DataManager::lastSaveFailed());
        restart();
        EXPECT_EQ(dm_->getDiamond(), 77);
        EXPECT_TRUE(notices().empty());
        writeFileBytes(path(), good);
    }
    EXPECT_GE(salvaged, 2) << "the cuts kept nothing";
}

// Export gives the cloud payload's text; it reads back on another install with the
// summary shown before replacing; bad text changes nothing; an import backs up first.
TEST_F(RecoveryTest, ExportAndImport) {
    playSomeTime();
    dm_->save();
    std::string why;
    std::optional<std::string> text = dm_->exportSave(&why);
    ASSERT_TRUE(text) << why;
    EXPECT_EQ(*text, eng::base64::encode(fileBytes(path())));
    const DataManager::SaveList saved = dm_->getSaveData();

    DataManager::resetInstanceForTests();
    dm_ = DataManager::getInstance();
    endTutorial();
    dm_->setPlayerLv(5);
    dm_->save();
    clock_->advance(30);
    std::optional<DataManager::SaveSummary> summary = dm_->inspectSave(*text, &why);
    ASSERT_TRUE(summary) << why;
    EXPECT_EQ(summary->area, 7);
    EXPECT_EQ(summary->playerLv, 42);
    EXPECT_EQ(summary->coin, big("987654321987654321"));
    EXPECT_EQ(dm_->getPlayerLv(), 5) << "looking changes nothing";

    // Bad text: garbage, a foreign database, another key's file.
    const std::string other = path() + ".other";
    auto database = [&](const char* key) {
        std::filesystem::remove(other);
        EXPECT_TRUE(execOnSave(other, "CREATE TABLE params (key TEXT, value TEXT);", key));
        std::string bytes = fileBytes(other);
        std::filesystem::remove(other);
        return eng::base64::encode(bytes);
    };
    const std::string before = fileBytes(path());
    for (const std::string& bad :
         {std::string("not base64 at all!"), database(""), database("Zz9zZz9zZz9zZ")}) {
        testkit::LogCapture errors(eng::LogLevel::Error);
        EXPECT_FALSE(dm_->inspectSave(bad, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(dm_->importSave(bad, &why));
        EXPECT_EQ(fileBytes(path()), before);
        EXPECT_EQ(dm_->getPlayerLv(), 5);
    }

    const size_t backupsBefore = savefiles::listBackups(dm_->getBackupDir()).size();
    ASSERT_TRUE(dm_->importSave(*text, &why)) << why;
    EXPECT_EQ(asMap(dm_->getSaveData()), asMap(saved));
    std::vector<savefiles::Backup> backups = savefiles::listBackups(dm_->getBackupDir());
    ASSERT_EQ(backups.size(), backupsBefore + 1);
    EXPECT_EQ(rowValue(readSaveRows(backups[0].path), "_playerLv"), "5");
}

}  // namespace
