/*
 * Checks that the game record comes back from its SQLite save as it went in, and what happens when
 * stored rows, the file or a cloud payload are bad. The usual loop is to set values on dm_,
 * save(), change the file with SQL, restart() and compare the record with the rows. save() writes
 * nothing until the tutorial is over, so endTutorial() comes before it where the file is to
 * change. A background save has to be finished before the file is read. The key lists at the top
 * fix the load and save orders.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RulesTestSupport.h"
#include "SaveTestSupport.h"
#include "engine/core/Base64.h"
#include "engine/core/FileUtils.h"
#include "model/DataManager.h"
#include "model/DeviceLanguage.h"
#include "model/SaveFields.h"

namespace {

// The scalar keys as the record loads them, and as it saves them.
const std::vector<std::string> kLoadScalars = {"_coin",
                                               "_totalCoin",
                                               "_maxDmg",
                                               "_maxTotalCoin",
                                               "_totalTapNum",
                                               "_tapNum",
                                               "_totalLvUpNum",
                                               "_totalCrystalGetNum",
                                               "_maxTotalMercenaryDps",
                                               "_maxCoin",
                                               "_totalCriticalNum",
                                               "_disabledPopupAds",
                                               "_tapGoddessNum",
                                               "_crystal",
                                               "_crystalSeed",
                                               "_reviewFlg",
                                               "_popupVersion",
                                               "_popupImageVersion",
                                               "_totalSkillLvUpNum",
                                               "_totalPassiveSkillOpenNum",
                                               "_totalUseSkillNum",
                                               "_tutorialState",
                                               "_escape",
                                               "_maxArea",
                                               "_unitPlayer",
                                               "_unitMercenary",
                                               "_unitRelic",
                                               "_playerLv",
                                               "_maxPlayerLv",
                                               "_maxTotalLevel",
                                               "_movieDiamondWaitTime",
                                               "_casinoWinNum",
                                               "_dailyLoginNum",
                                               "_spBoss",
                                               "_casinoTicket",
                                               "_totalCasinoTicketNum",
                                               "_totalEscapeNum",
                                               "_totalPrestigeNum",
                                               "_startNum",
                                               "_languageType",
                                               "_skillResetHealTimes",
                                               "_loginBonusDate",
                                               "_loginBonusDay",
                                               "_coin2xTime",
                                               "_lastSaveTime",
                                               "_diamond",
                                               "_totalDiamond",
                                               "_dailySnsGetDate",
                                               "_zakoKillNum",
                                               "_bossKillNum",
                                               "_totalUsedSkillNum",
                                               "_area",
                                               "_stage",
                                               "_totalClearArea"};
// Differs from the load list in three ways: _tapGoddessNum, _crystal and _crystalSeed come after
// the review and popup keys, _loginBonusDay comes before _loginBonusDate, and _forgroundInterTime
// is saved although it is not loaded. The tests compare whole sequences, so a key moved in the
// record's save order has to move here too.
const std::vector<std::string> kSaveScalars = {"_coin",
                                               "_totalCoin",
                                               "_maxDmg",
                                               "_maxTotalCoin",
                                               "_totalTapNum",
                                               "_tapNum",
                                               "_totalLvUpNum",
                                               "_totalCrystalGetNum",
                                               "_maxTotalMercenaryDps",
                                               "_maxCoin",
                                               "_totalCriticalNum",
                                               "_disabledPopupAds",
                                               "_reviewFlg",
                                               "_popupVersion",
                                               "_popupImageVersion",
                                               "_tapGoddessNum",
                                               "_crystal",
                                               "_crystalSeed",
                                               "_forgroundInterTime",
                                               "_totalSkillLvUpNum",
                                               "_totalPassiveSkillOpenNum",
                                               "_totalUseSkillNum",
                                               "_tutorialState",
                                               "_escape",
                                               "_maxArea",
                                               "_unitPlayer",
                                               "_unitMercenary",
                                               "_unitRelic",
                                               "_playerLv",
                                               "_maxPlayerLv",
                                               "_maxTotalLevel",
                                               "_movieDiamondWaitTime",
                                               "_casinoWinNum",
                                               "_dailyLoginNum",
                                               "_spBoss",
                                               "_casinoTicket",
                                               "_totalCasinoTicketNum",
                                               "_totalEscapeNum",
                                               "_totalPrestigeNum",
                                               "_startNum",
                                               "_languageType",
                                               "_skillResetHealTimes",
                                               "_loginBonusDay",
                                               "_loginBonusDate",
                                               "_coin2xTime",
                                               "_lastSaveTime",
                                               "_diamond",
                                               "_totalDiamond",
                                               "_dailySnsGetDate",
                                               "_zakoKillNum",
                                               "_bossKillNum",
                                               "_totalUsedSkillNum",
                                               "_area",
                                               "_stage",
                                               "_totalClearArea"};

std::string key(const char* prefix, int i) {
    return prefix + std::to_string(i);
}

// The list keys after the scalars: load steps 4 to 7.
std::vector<std::string> listKeys() {
    std::vector<std::string> keys;
    auto add = [&](const char* prefix, int n) {
        for (int i = 0; i < n; ++i)
            keys.push_back(key(prefix, i));
    };
    add("_help_", 12);
    add("_relicLv_", 23);
    add("_mobHistory_", 10);
    add("_avatarNo_", 3);
    add("_hasAvatarNo0_", 27);
    add("_hasAvatarNo1_", 36);
    add("_hasAvatarNo2_", 24);
    add("_achievementLvs_", 19);
    // These keys run mercenary by mercenary, not list by list. The armor levels lie in one flat
    // list with five places to a mercenary: armor 2 of mercenary 3 is _mercenaryArmorLv_17 (3 × 5
    // + 2).
    for (int m = 0; m < 13; ++m) {
        keys.push_back(key("_mercenaryLvs_", m));
        keys.push_back(key("_mercenaryArmorNo_", m));
        keys.push_back(key("_mercenaryPassiveSkills_", m));
        for (int k = 0; k < 5; ++k)
            keys.push_back(key("_mercenaryArmorLv_", m * 5 + k));
    }
    // Again one index at a time: the three keys of skill 0, then the three of skill 1.
    for (int i = 0; i < 7; ++i) {
        keys.push_back(key("_skillLvs_", i));
        keys.push_back(key("_skillHealTimes_", i));
        keys.push_back(key("_skillTimes_", i));
    }
    add("_showStoryFiles_", 38);
    return keys;
}

// rfind with position 0 can match at the very start alone, so each test is a prefix test.
bool isCheckpoint(const std::string& k) {
    return k.rfind("_zakoHps500_", 0) == 0 || k.rfind("_bossHps500_", 0) == 0;
}

// Takes the number after the last underscore, so _zakoHps500_6000 gives 6000 and not the 500 of
// the prefix. Meant for keys that pass isCheckpoint(): std::stoi throws when no number follows.
int checkpointArea(const std::string& k) {
    return std::stoi(k.substr(k.rfind('_') + 1));
}

// Fixture for the tests on the save file. rows() reads the file itself and not dm_, so it shows
// what was written, whatever the record holds in memory.
class SaveTest : public RulesTest {
protected:
    std::string path() const { return dm_->getDbPath(); }

    SaveRows rows() const { return readSaveRows(path()); }

    // The app starting again on the same file.
    void restart() {
        // The instance is replaced, so dm_ must be fetched again. The file stays, unlike after
        // resetInstanceForTests(), which the tests use to get a new game.
        DataManager::restartInstanceForTests();
        dm_ = DataManager::getInstance();
    }
};

TEST_F(SaveTest, FirstStartCreatesTheFileWithARowForEveryLoadedKey) {
    EXPECT_EQ(path(), eng::files().writablePath() + "data.sqlite");
    // Two level rows start at 1 and the others at 0. The comparison with rows() takes in the order
    // as well, so the loops add the keys in the order in which the file holds them.
    SaveRows expected;
    for (const std::string& k : kLoadScalars)
        expected.emplace_back(k, k == "_playerLv" || k == "_maxPlayerLv" ? "1" : "0");
    for (const std::string& k : listKeys())
        expected.emplace_back(k, "0");
    // 30 rows of each kind, 500 to 15000, with _zakoHps500_ first; the save list has the two kinds
    // the other way round.
    for (const char* prefix : {"_zakoHps500_", "_bossHps500_"})
        for (int a = 500; a <= 15000; a += 500)
            expected.emplace_back(key(prefix, a), "0");
    EXPECT_EQ(rows(), expected);

    // Armor 0 stored as 0 is level 1; nothing runs the script again on a restart.
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        EXPECT_EQ(dm_->getMercenaryArmorLv(m, 0), 1);
    const std::string bytes = fileBytes(path());
    testkit::LogCapture errors(eng::LogLevel::Error);
    restart();
    // Byte for byte the same: a start on an existing file reads it and writes nothing.
    EXPECT_EQ(fileBytes(path()), bytes);
    EXPECT_EQ(errors.count(), 0u);

    // The language row starts as the device's language when it is one of the three.
    for (auto [device, stored] : {std::pair{"zh-TW", "19"}, std::pair{"es-ES", "0"}}) {
        language::setLocaleSource([device] { return std::string(device); });
        // The language row gets its value when the new file is made, so the locale has to be set
        // before the reset.
        DataManager::resetInstanceForTests();
        dm_ = DataManager::getInstance();
        EXPECT_EQ(rowValue(rows(), "_languageType"), stored) << device;
    }
}

// Every row given a value of its own, loaded and saved again, comes back unchanged, in
// the order of the save list; only the fields that save() derives differ.
TEST_F(SaveTest, LoadThenSaveReproducesEveryStoredRow) {
    SaveRows stored = rows();
    std::string sql = "BEGIN;";
    // 1000 + r differs from row to row, so two keys exchanged on load or save show up. The
    // branches give some rows a value that suits their kind: names, seconds with a fraction, a
    // double-coin end near enough to the clock to be kept, and a coin count of 50 digits that no
    // 64-bit integer holds. The reference v changes stored itself, which later serves as the
    // expected result.
    for (size_t r = 0; r < stored.size(); ++r) {
        std::string& v = stored[r].second;
        const std::string& k = stored[r].first;
        if (k.rfind("_mobHistory_", 0) == 0)
            v = "enemy_" + std::to_string(r) + ".png";
        else if (k.rfind("_skillTimes_", 0) == 0)
            v = "12.7";
        else if (k == "_coin2xTime")
            v = std::to_string(kStart + 100);
        else if (k.rfind("_mercenaryArmorLv_", 0) == 0)
            v = std::to_string(1 + r % 6);  // armor goes up to level 6
        else if (k == "_coin")
            v = "98765432109876543210987654321098765432109876543210";
        else
            v = std::to_string(1000 + r);
        sql += "UPDATE params SET value='" + v + "' WHERE key='" + k + "';";
    }
    ASSERT_TRUE(execOnSave(path(), sql + "COMMIT;"));
    restart();

    EXPECT_EQ(dm_->getCoin(), big("98765432109876543210987654321098765432109876543210"));
    EXPECT_EQ(dm_->getPlayerLv(), std::stoi(rowValue(stored, "_playerLv")));
    EXPECT_EQ(dm_->getMercenaryArmorLv(3, 2), std::stoi(rowValue(stored, "_mercenaryArmorLv_17")));
    EXPECT_EQ(dm_->getSkillTime(4), 12.7f);

    DataManager::SaveList list = dm_->getSaveData();
    std::vector<std::string> order;
    for (const auto& [k, v] : list)
        order.push_back(k);
    std::vector<std::string> expectedOrder = kSaveScalars;
    for (const std::string& k : listKeys())
        expectedOrder.push_back(k);
    // The save list puts the boss checkpoints first and goes one step past the stored rows, to
    // 15500. That step has the value 0, which marks the end of the walk, and no row in the file,
    // so saving it changes nothing.
    for (const char* prefix : {"_bossHps500_", "_zakoHps500_"})
        for (int a = 500; a <= 15500; a += 500)
            expectedOrder.push_back(key(prefix, a));
    EXPECT_EQ(order, expectedOrder);

    // A row outside the list would keep its old value on each save, and the loop over the list
    // further down would not notice.
    std::set<std::string> listed(order.begin(), order.end());
    for (const auto& [k, v] : stored)
        EXPECT_TRUE(listed.count(k)) << k << " is never saved";
    for (const auto& [k, v] : list) {
        // Taken from the clock, which still stands at kStart, and not from the row.
        if (k == "_lastSaveTime") {
            EXPECT_EQ(v, std::to_string(kStart));
        } else if (k.rfind("_skillTimes_", 0) == 0) {
            EXPECT_EQ(v, "12") << k;
        } else if (k == "_forgroundInterTime" || (isCheckpoint(k) && checkpointArea(k) > 15000)) {
            EXPECT_EQ(v, "0") << k;  // not loaded / the end of the walk
        } else if (isCheckpoint(k) && checkpointArea(k) <= 5000) {
            // Checkpoints up to 5000 ignore their rows; from 5500 on the rows are read.
            EXPECT_NE(v, rowValue(stored, k)) << k << " keeps its built-in value";
        } else {
            EXPECT_EQ(v, rowValue(stored, k)) << k;
        }
    }

    // Saving writes exactly that list into the rows that exist.
    dm_->save();
    SaveRows after = rows();
    ASSERT_EQ(after.size(), stored.size());
    for (const auto& [k, v] : after) {
        // Stays empty for a row whose key is not in the list, so the comparison then fails.
        std::string want;
        for (const auto& [lk, lv] : list)
            if (lk == k) want = lv;
        EXPECT_EQ(v, want) << k;
    }
}

// The checks the field table of the save passes at compile time, on small tables: a field
// left out of an order, or an order with a gap or a doubtful shared place, is found.
TEST(SaveFieldsTest, TableChecksFindAFieldWithoutItsPlace) {
    using persist::Field;
    using persist::kNotLoaded;
    using persist::Shape;
    // firstFault gets the fields and no record, so a cell that points nowhere is enough.
    persist::CellOf cell = [](DataManager&, int) -> persist::Cell {
        return static_cast<int*>(nullptr);
    };
    // The last two arguments are the field's places in the load order and the save order, counted
    // from 0.
    auto scalar = [&](const char* k, int load, int save) {
        return Field{Shape::Scalar, k, 1, 1, cell, "0", load, save};
    };
    auto list = [&](const char* k, int count, int load, int save) {
        return Field{Shape::List, k, count, 1, cell, "0", load, save};
    };
    // The cases show the rules of the table. Both orders run from 0 without a gap: 0, 2, 3 lacks
    // place 1. A field may stay out of the load order with kNotLoaded but needs a save place.
    // Lists of equal length may share a place, 3 with 3 but not 3 with 4, and scalars may not. A
    // key may appear once.
    struct Case {
        const char* what;
        std::array<Field, 3> fields;
        bool sound;
    } cases[] = {
        {"sound", {scalar("_a", 0, 1), scalar("_b", kNotLoaded, 0), list("_c_%d", 3, 1, 2)}, true},
        {"lists walked together",
         {scalar("_a", 0, 0), list("_b_%d", 3, 1, 1), list("_c_%d", 3, 1, 1)},
         true},
        {"no save position", {scalar("_a", 0, 0), scalar("_b", 1, -1), scalar("_c", 2, 1)}, false},
        {"a gap in the load order",
         {scalar("_a", 0, 0), scalar("_b", 2, 1), scalar("_c", 3, 2)},
         false},
        {"a gap in the save order",
         {scalar("_a", 0, 0), scalar("_b", 1, 1), scalar("_c", 2, 3)},
         false},
        {"two scalars at one place",
         {scalar("_a", 0, 0), scalar("_b", 0, 1), scalar("_c", 1, 2)},
         false},
        {"lists of two lengths at one place",
         {scalar("_a", 0, 0), list("_b_%d", 3, 1, 1), list("_c_%d", 4, 1, 1)},
         false},
        {"a key twice", {scalar("_a", 0, 0), scalar("_b", 1, 1), scalar("_a", 2, 2)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(persist::firstFault(c.fields) == nullptr, c.sound) << c.what;
}

TEST_F(SaveTest, NothingIsWrittenDuringTheTutorial) {
    // After this many steps the record is still inside the tutorial; the single step further down
    // takes it out and lets save() write.
    for (int i = 0; i < DataManager::kTutorialLastState; ++i)
        dm_->incTutorialState();
    dm_->addCoin(500);
    const std::string before = fileBytes(path());
    dm_->save();
    dm_->saveInBackground();
    // Without the wait the file could be compared before the background thread had its turn.
    DataManager::waitForBackgroundSave();
    EXPECT_EQ(fileBytes(path()), before);
    dm_->incTutorialState();
    dm_->save();
    EXPECT_EQ(rowValue(rows(), "_coin"), "500");
    EXPECT_EQ(rowValue(rows(), "_tutorialState"), "25");
}

TEST_F(SaveTest, DoubleCoinEndFarAheadIsDropped) {
    endTutorial();
    struct Case {
        int ahead;
        bool kept;
    } cases[] = {{3 * 3600, false}, {3600, true}, {7200, true}, {7201, false}};
    // The end stays at kStart + 7200 and the clock is moved instead. A boost that has just begun
    // ends 7200 seconds ahead, so that distance is kept. 7201 means a clock at kStart − 1, before
    // the boost began, and the end is stored as 0.
    for (const Case& c : cases) {
        clock_->set(kStart);
        dm_->startCoin2xTime();  // ends at kStart + 7200
        clock_->set(kStart + 7200 - c.ahead);
        dm_->save();
        EXPECT_EQ(rowValue(rows(), "_coin2xTime"), c.kept ? std::to_string(kStart + 7200) : "0")
            << c.ahead;
        EXPECT_EQ(rowValue(rows(), "_lastSaveTime"), std::to_string(kStart + 7200 - c.ahead));
    }
}

// Times at the ends of the int range, as a damaged save may hold them, give saturated
// differences: a double-coin end long past stays past (and is kept), and a last save at
// the start of the range is the longest time away.
TEST_F(SaveTest, TimesFromADamagedSaveSaturate) {
    endTutorial();
    dm_->setArea(10);
    dm_->save();
    // Five hours already earn the sum for the longest time away; the far larger gap below must
    // give the same.
    clock_->advance(5 * 3600);
    dm_->addSleepCoin();
    const BigInt longestAway = dm_->getSleepCoin();
    ASSERT_GT(longestAway, 0);

    // With the clock at 0 or later, now minus INT_MIN does not fit an int, and a plain subtraction
    // would overflow. Saturated, it is INT_MAX.
    const std::string lowest = std::to_string(INT_MIN);
    ASSERT_TRUE(execOnSave(path(), "UPDATE params SET value='" + lowest +
                                       "' WHERE key IN ('_coin2xTime','_lastSaveTime');"));
    restart();
    EXPECT_EQ(dm_->getCoin2xTime(), INT_MIN);
    EXPECT_FALSE(dm_->isCoin2xTime());
    // Emptied first, so that the comparison sees the coins of one addSleepCoin() call.
    dm_->setSleepCoin(0);
    dm_->addSleepCoin();
    EXPECT_EQ(dm_->getSleepCoin(), longestAway);
    dm_->save();
    EXPECT_EQ(rowValue(rows(), "_coin2xTime"), lowest);

    ASSERT_TRUE(execOnSave(path(), "UPDATE params SET value='" + std::to_string(INT_MAX) +
                                       "' WHERE key IN ('_coin2xTime','_lastSaveTime');"));
    restart();
    dm_->addSleepCoin();  // a save in the future: nothing
    EXPECT_EQ(dm_->getSleepCoin(), 0);
    dm_->save();  // a double-coin end that far ahead is dropped
    EXPECT_EQ(rowValue(rows(), "_coin2xTime"), "0");
}

// Seconds rows a damaged save may hold: past the range of the integer part they are saved
// as, or no number, they read as 0 and are saved so.
TEST_F(SaveTest, SecondsPastTheirRangeReadAsZero) {
    endTutorial();
    // This save stores the finished tutorial. Without it the restarted record would be back inside
    // the tutorial and the save() at the end would write nothing.
    dm_->save();
    // 1e300 and inf lie past the int range and -3000000000 lies below its lower end, -2147483648;
    // converting such a value to int is undefined in C++. 42.5 is the counterexample: it loads
    // with its fraction and is saved as 42.
    ASSERT_TRUE(execOnSave(path(),
                           "UPDATE params SET value='1e300' WHERE key='_skillTimes_1';"
                           "UPDATE params SET value='-3000000000' WHERE key='_skillTimes_2';"
                           "UPDATE params SET value='inf' WHERE key='_skillTimes_4';"
                           "UPDATE params SET value='42.5' WHERE key='_skillTimes_3';"));
    restart();
    EXPECT_EQ(dm_->getSkillTime(1), 0.0f);
    EXPECT_EQ(dm_->getSkillTime(2), 0.0f);
    EXPECT_EQ(dm_->getSkillTime(4), 0.0f);
    EXPECT_EQ(dm_->getSkillTime(3), 42.5f);
    dm_->save();
    EXPECT_EQ(rowValue(rows(), "_skillTimes_1"), "0");
    EXPECT_EQ(rowValue(rows(), "_skillTimes_3"), "42");
}

TEST_F(SaveTest, LevelsPastWhatPlayReachesAreBroughtBackAndLoadAtOnce) {
    endTutorial();
    dm_->save();
    // With five armor places to a mercenary, _mercenaryArmorLv_5 is armor 0 of mercenary 1 and
    // _mercenaryArmorLv_6 is its armor 1. Both get -4, because their lowest levels differ.
    ASSERT_TRUE(execOnSave(path(),
                           "UPDATE params SET value='789012345' WHERE key='_playerLv';"
                           "UPDATE params SET value='789012345' WHERE key='_maxPlayerLv';"
                           "UPDATE params SET value='789012345' WHERE key='_mercenaryLvs_11';"
                           "UPDATE params SET value='-5' WHERE key='_mercenaryLvs_2';"
                           "UPDATE params SET value='10000' WHERE key='_mercenaryLvs_3';"
                           "UPDATE params SET value='2147483646' WHERE key='_mercenaryArmorLv_0';"
                           "UPDATE params SET value='-4' WHERE key='_mercenaryArmorLv_5';"
                           "UPDATE params SET value='-4' WHERE key='_mercenaryArmorLv_6';"
                           "UPDATE params SET value='1942617662' WHERE key='_area';"
                           "UPDATE params SET value='-7' WHERE key='_maxArea';"));
    restart();
    struct Case {
        int got, want;
    };
    // Too high values come down to 20099 for the player level, 20000 for the area and 6 for armor.
    // Mercenary 3 keeps 10000 while mercenary 11 comes down to 8000, so the highest level depends
    // on the mercenary. Negative values become 0, except for armor 0, whose lowest level is 1.
    for (const Case& c :
         {Case{dm_->getPlayerLv(), 20099}, Case{dm_->getMaxPlayerLv(), 20099},
          Case{dm_->getMercenaryLv(11), 8000}, Case{dm_->getMercenaryLv(2), 0},
          Case{dm_->getMercenaryLv(3), 10000}, Case{dm_->getMercenaryArmorLv(0, 0), 6},
          Case{dm_->getMercenaryArmorLv(1, 0), 1}, Case{dm_->getMercenaryArmorLv(1, 1), 0},
          // Mercenary 0's armor 0 (type 0, equipped) at level 6: 3 x 5.
          Case{dm_->getArmor0UpPercent(), 15}, Case{dm_->getArea(), 20000},
          Case{dm_->getMaxArea(), 0}})
        EXPECT_EQ(c.got, c.want);
    // Prices at those levels come back at once (at the stored levels they never did).
    EXPECT_GT(dm_->getMercenaryLvUpCost(11, 1), 0);
    EXPECT_GT(dm_->getPlayerLvUpCost(1, dm_->getPlayerLv()), 0);
}

TEST_F(SaveTest, SkillTimeIsSavedAsItsIntegerPart) {
    endTutorial();
    dm_->setSkillTime(2, 12.7f);
    // A free activation has a time of its own that is not part of the save: after the restart it
    // reads 0, while the bought skill's 12 seconds are back.
    dm_->usePresentSkill(2);
    dm_->save();
    EXPECT_EQ(rowValue(rows(), "_skillTimes_2"), "12");
    restart();
    EXPECT_EQ(dm_->getSkillTime(2), 12.0f);
    EXPECT_EQ(dm_->getPresentSkillTime(2), 0.0f);
}

TEST_F(SaveTest, CheckpointsAfterAPrestige) {
    endTutorial();
    dm_->getEnemyHp(6000, false);  // adds the checkpoints 5500 and 6000
    dm_->getEnemyHp(6000, true);
    dm_->save();
    const SaveRows before = rows();
    for (const char* prefix : {"_zakoHps500_", "_bossHps500_"}) {
        // 6000 is the last known checkpoint and 6500 the first unknown one, where the walk ends
        // with a 0.
        EXPECT_NE(rowValue(before, key(prefix, 6000)), "0");
        EXPECT_EQ(rowValue(before, key(prefix, 6500)), "0");
    }

    dm_->prestige();
    dm_->save();
    const SaveRows after = rows();
    for (const auto& [k, v] : after) {
        if (!isCheckpoint(k)) continue;
        // After the prestige the record knows no checkpoints, so the saved list ends at once with
        // a 0 for 500. The later keys are not in the list, and their rows keep the old values.
        EXPECT_EQ(v, checkpointArea(k) == 500 ? "0" : rowValue(before, k)) << k;
    }

    restart();
    // The restart brings the checkpoints back: those up to 5000 from the built-in values, so the 0
    // stored at 500 does not count, and 5500 and 6000 from their rows.
    for (const auto& [k, v] : dm_->getSaveData()) {
        if (isCheckpoint(k) && checkpointArea(k) <= 6000) {
            EXPECT_EQ(v, rowValue(before, k)) << k;
        }
    }
}

// Checkpoint rows are what getEnemyHp answers from and what the next save writes back;
// a row that is no plain number is read at load (with its error), not when first used.
TEST_F(SaveTest, CheckpointRowsAreReadAsTheSaveHoldsThem) {
    endTutorial();
    dm_->getEnemyHp(15000, false);
    dm_->getEnemyHp(15000, true);
    dm_->save();
    const SaveRows before = rows();
    const std::string z10500 = rowValue(before, key("_zakoHps500_", 10500));
    const std::string b10000 = rowValue(before, key("_bossHps500_", 10000));
    const std::string odd = "123456789012345678901234567890";  // not the formula's value
    // Three kinds of row: a plain number that differs from the formula's, a good number with a
    // leading zero, and text that is not a number. The last one alone causes the single error
    // counted at load.
    ASSERT_TRUE(execOnSave(
        path(), "UPDATE params SET value='" + odd + "' WHERE key='_zakoHps500_10000';" +
                    "UPDATE params SET value='0" + z10500 + "' WHERE key='_zakoHps500_10500';" +
                    "UPDATE params SET value='12a' WHERE key='_bossHps500_10000';"));
    {
        testkit::LogCapture errors(eng::LogLevel::Error);
        restart();
        EXPECT_EQ(errors.count(), 1u);
    }
    EXPECT_EQ(dm_->getEnemyHp(10000, false), big(odd.c_str()));
    // Looks a key up in the list that the next save would write. The text returned at the end
    // tells a key missing from the list from one saved as 0.
    auto saved = [&](const std::string& k) {
        for (const auto& [lk, lv] : dm_->getSaveData())
            if (lk == k) return lv;
        return std::string("(not saved)");
    };
    EXPECT_EQ(saved(key("_zakoHps500_", 10000)), odd);
    EXPECT_EQ(saved(key("_zakoHps500_", 10500)), z10500);
    EXPECT_EQ(saved(key("_bossHps500_", 10000)), "0");  // unknown: the walk ends there
    // The row for 10500 was not touched, but the walk stopped at 10000 and does not reach it.
    EXPECT_EQ(saved(key("_bossHps500_", 10500)), "(not saved)");
    // Asking for the value works it out again, equal to the one before the damage, and from then
    // on the list holds it.
    EXPECT_EQ(Utils::toText(dm_->getEnemyHp(10000, true)), b10000);
    EXPECT_EQ(saved(key("_bossHps500_", 10000)), b10000);
}

// --- Background save ---------------------------------------------------------------------

TEST_F(SaveTest, BackgroundSaveWritesTheListOfTheMomentItStarted) {
    endTutorial();
    dm_->setDiamond(7);
    dm_->saveInBackground();
    dm_->setDiamond(8);  // after the list was built: not part of that save
    DataManager::waitForBackgroundSave();
    EXPECT_EQ(rowValue(rows(), "_diamond"), "7");

    // Saves in a row end with the newest, whichever thread writes it.
    for (int i = 1; i <= 40; ++i) {
        dm_->setDiamond(100 + i);
        // The 40th and last save runs on this thread, so the file can be read without waiting. A
        // background save started earlier must not land after it, or 140 would be replaced by an
        // older number.
        if (i % 4 == 0)
            dm_->save();
        else
            dm_->saveInBackground();
    }
    EXPECT_EQ(rowValue(rows(), "_diamond"), "140");
    dm_->setDiamond(200);
    dm_->saveInBackground();
    restart();  // a restart waits for the running save
    EXPECT_EQ(dm_->getDiamond(), 200);
}

// --- Cloud payload -----------------------------------------------------------------------

class CloudTest : public SaveTest {
protected:
    // Gives some fields values that a new game does not have, then saves: payload() encodes the
    // file and not the record, so a change without a save would be missing from it. The tutorial
    // has to be over, or that save would write nothing.
    void SetUp() override {
        SaveTest::SetUp();
        endTutorial();
        dm_->addCoin(big("123456789012345678901234567890"));
        dm_->setPlayerLv(42);
        dm_->setArea(7);
        dm_->setRelicLv(5, 3);
        dm_->setMercenaryLv(2, 17);
        dm_->save();
    }

    std::string payload() const { return eng::base64::encode(fileBytes(path())); }

    // True if a load left something beside the save: the .cloud file or SQLite's rollback journal.
    // SQLite may play a journal it finds there back into the database at the next opening.
    bool leftovers() const {
        return std::filesystem::exists(path() + ".cloud") ||
               std::filesystem::exists(path() + "-journal");
    }
};

TEST_F(CloudTest, PayloadOfASavedFileReproducesTheRecord) {
    const std::string cloud = payload();
    const DataManager::SaveList saved = dm_->getSaveData();
    DataManager::resetInstanceForTests();  // another device, a fresh install
    dm_ = DataManager::getInstance();
    // A new game starts at level 1, so the values compared below have to come from the payload.
    ASSERT_EQ(dm_->getPlayerLv(), 1);
    dm_->usePresentSkill(3);  // a free activation running before the load ends with it
    testkit::LogCapture errors(eng::LogLevel::Error);
    dm_->cloudLoad(cloud);
    EXPECT_EQ(errors.count(), 0u);
    EXPECT_FALSE(dm_->isUsingPresentSkill(3));
    // The lists agree in _lastSaveTime too, because the clock has not moved between the two calls.
    EXPECT_EQ(dm_->getSaveData(), saved);
    EXPECT_EQ(dm_->getCoin(), big("123456789012345678901234567890"));
    // The payload's bytes became the file as they are; the load did not save the record over them.
    EXPECT_EQ(eng::base64::encode(fileBytes(path())), cloud);
    EXPECT_FALSE(leftovers());
}

TEST_F(CloudTest, BadPayloadsLeaveTheSaveAndTheRecordAlone) {
    const std::string good = payload();
    std::mt19937 rng(7);
    std::string random(8192, '\0');
    for (char& c : random)
        c = static_cast<char>(rng());

    const std::string other = eng::files().writablePath() + "other.db";
    // Builds a small database under the key k in a file of its own and returns it as a payload.
    // The file is removed beforehand, so that CREATE TABLE meets no table of an earlier call, and
    // again once its bytes are read.
    auto databaseWith = [&](const std::string& sql, const char* k) {
        std::filesystem::remove(other);
        EXPECT_TRUE(execOnSave(other, sql, k));
        std::string bytes = fileBytes(other);
        std::filesystem::remove(other);
        return eng::base64::encode(bytes);
    };
    // Level 99 differs from the saved 42, so a payload taken by mistake would change the record.
    const char* table =
        "CREATE TABLE params (key TEXT, value TEXT); INSERT INTO params VALUES ('_playerLv','99');";
    struct Case {
        const char* what;
        std::string payload;
    };
    // good.size() / 2 / 4 * 4 is half the length brought down to whole groups of four: 1000
    // characters give 500. With one more, 501, a lone symbol of six bits is left, too few for a
    // byte, so the text is bad Base64. At 500 the text decodes, and the fault shows only in the
    // database cut in half.
    const Case cases[] = {
        {"garbage", "this is not a save!"},
        {"Base64 cut to a lone symbol", good.substr(0, good.size() / 2 / 4 * 4 + 1)},
        {"Base64 of half the file", good.substr(0, good.size() / 2 / 4 * 4)},
        {"Base64 of a random file", eng::base64::encode(random)},
        {"empty", ""},
        {"a database with another key", databaseWith(table, "Zz9zZz9zZz9zZ")},
        {"a plain database", databaseWith(table, "")},
        {"a save without params", databaseWith("CREATE TABLE other (a);", ORVEL_SAVE_KEY)},
    };
    // The cases run one after another on the same record and file, so each failed load has to
    // leave both as these two snapshots hold them.
    const std::string before = fileBytes(path());
    const DataManager::SaveList record = dm_->getSaveData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::LogCapture errors(eng::LogLevel::Error);
        dm_->cloudLoad(c.payload);
        EXPECT_GE(errors.count(), 1u);
        for (const std::string& line : errors.lines())
            EXPECT_EQ(line.find(ORVEL_SAVE_KEY), std::string::npos) << "the key is logged";
        EXPECT_EQ(fileBytes(path()), before);
        EXPECT_EQ(dm_->getSaveData(), record);
        EXPECT_FALSE(leftovers());
    }
}

// A file that does not read as a save is never taken for an empty one: with no backup it
// is kept aside under its own name and a new game starts beside it, which saves.
// Another connection holding the file for one transaction (a second game on the same
// folder) is waited for: nothing reads as missing, so no zeros are saved over the save.
TEST_F(SaveTest, AFileHeldByAnotherConnectionIsWaitedFor) {
    endTutorial();
    dm_->setPlayerLv(777);
    dm_->save();
    ASSERT_EQ(rowValue(rows(), "_playerLv"), "777");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &other), SQLITE_OK);
    // The key has to be set before the first statement on this connection, or the encrypted pages
    // could not be read.
    ASSERT_EQ(sqlite3_key(other, ORVEL_SAVE_KEY, static_cast<int>(std::strlen(ORVEL_SAVE_KEY))),
              SQLITE_OK);
    // Takes the lock on the calling thread, so it is held before the lambda returns, and gives it
    // up 200 ms later from a helper thread. Both threads use other, so leave it alone until the
    // helper is joined. The join is also needed because destroying or reassigning a joinable
    // std::thread ends the program.
    auto holdFor200ms = [&] {
        EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        return std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
        });
    };
    testkit::LogCapture errors(eng::LogLevel::Error);
    std::thread release = holdFor200ms();
    // The file is locked at this moment. If the load did not wait, the level would be the default
    // 1 and not 777.
    restart();
    release.join();
    EXPECT_EQ(dm_->getPlayerLv(), 777);
    EXPECT_EQ(dm_->getTutorialEndFlg(), true);

    dm_->setPlayerLv(778);
    release = holdFor200ms();
    dm_->save();
    release.join();
    EXPECT_FALSE(DataManager::lastSaveFailed());
    EXPECT_EQ(rowValue(rows(), "_playerLv"), "778");
    EXPECT_EQ(errors.count(), 0u);

    // Held past the wait: the load reads nothing, and no save writes its defaults over
    // the file; the player is told progress is not being saved.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // This thread holds the lock and gives it up after restart() has returned, so however long the
    // load waits, it cannot get the file.
    restart();
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    EXPECT_GE(errors.count(), 1u);
    const std::string before = fileBytes(path());
    endTutorial();  // played through again from the defaults
    dm_->setPlayerLv(2);
    // The lock is gone by now: these saves are refused because the load failed, not because the
    // file is busy. Both ways of saving have to refuse.
    dm_->save();
    dm_->saveInBackground();
    dm_->waitForBackgroundSave();
    EXPECT_TRUE(DataManager::lastSaveFailed());
    EXPECT_TRUE(fileBytes(path()) == before);
    auto notice = DataManager::takeSaveNotice();
    // Ends the test when there is no notice, since the next line dereferences it.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind, DataManager::SaveNotice::Kind::NotSaving);
    sqlite3_close(other);
}

TEST_F(SaveTest, UnreadableSaveIsKeptAsideNotOverwritten) {
    // Puts a database with another key in the place of the save, so the game finds a file that is
    // there but cannot be read.
    std::filesystem::remove(path());
    ASSERT_TRUE(execOnSave(path(),
                           "CREATE TABLE params (key TEXT, value TEXT);"
                           "INSERT INTO params VALUES ('_playerLv', '50');",
                           "Zz9zZz9zZz9zZ"));
    const std::string before = fileBytes(path());
    testkit::LogCapture errors(eng::LogLevel::Error);
    restart();
    EXPECT_GE(errors.count(), 1u);
    // The level 50 in that file is out of reach, so the new game stands at its starting level.
    EXPECT_EQ(dm_->getPlayerLv(), 1);
    auto notice = DataManager::takeSaveNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind, DataManager::SaveNotice::Kind::StartedOver);
    EXPECT_TRUE(fileBytes(notice->keptAs) == before) << "kept aside as it was";
    // The new game begins inside the tutorial, where save() would write nothing.
    endTutorial();
    dm_->setPlayerLv(3);
    dm_->save();
    EXPECT_FALSE(DataManager::lastSaveFailed());
    EXPECT_EQ(rowValue(rows(), "_playerLv"), "3");
    // Compared once more after the save: writing the new game must not reach the file that was
    // kept aside.
    EXPECT_TRUE(fileBytes(notice->keptAs) == before) << "kept aside as it was";
}

}  // namespace
