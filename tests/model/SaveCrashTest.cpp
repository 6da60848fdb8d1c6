// The save under a hard kill, and the cloud load on a full disk. Both run the record in a
// forked child; the parent looks at the file afterwards.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "SaveTestSupport.h"
#include "engine/core/Base64.h"
#include "model/DataManager.h"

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
    for (int round = 0; round < 200; ++round) {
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
                dm->save();
                if (write(fds[1], &g, sizeof g) != sizeof g) _exit(3);
            }
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(rng));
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
        verified = stored;
    }
    std::string why;
    EXPECT_EQ(storedGeneration(path, &why), verified) << why;
    // Kills must also have landed inside saves (a journal left behind, hot or not yet
    // begun), or the test proves little.
    EXPECT_GT(killedMidSave, 20) << "of 200 kills";
    RecordProperty("generations", verified);
    RecordProperty("killedMidSave", killedMidSave);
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

}  // namespace
