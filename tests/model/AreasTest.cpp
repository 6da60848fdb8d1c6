// Areas and stages: monster rosters, special bosses, backgrounds, boss time, story files.

#include <set>

#include "RulesTestSupport.h"
#include "model/DataManager.h"

namespace {

// The number of "monster_m_%03d.png", or -1 for any other name.
int regularNumber(const std::string& name) {
    // A match is the prefix, three digits and ".png", so exactly 7 characters follow the prefix.
    // The length is tested first because the later `compare` and `substr` offsets rely on it.
    const std::string prefix = "monster_m_";
    if (name.size() != prefix.size() + 7 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(prefix.size() + 3, 4, ".png") != 0) {
        return -1;
    }
    const std::string digits = name.substr(prefix.size(), 3);
    // `std::stoi` alone would not do: it throws on letters and accepts a sign, so "+05" would pass
    // as 5.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

// Each comparison adds 0 or 1, so the result is how many stages hold the golden monster.
int goldenCount(const std::vector<std::string>& names) {
    int n = 0;
    for (const std::string& s : names)
        n += s == "monster_g_00.png";
    return n;
}

}  // namespace

TEST_F(RulesTest, RosterBossPictures) {
    // Every five areas use two pictures, one for the first four areas and one for the fifth, and
    // the numbering starts over at area 100. Area 9 is group 1, fifth area: 1 × 2 + 1 = 3. Area
    // 204 counts as area 4: 0 × 2 + 1 = 1.
    const std::pair<int, const char*> cases[] = {
        {0, "monster_b_000.png"},  {3, "monster_b_000.png"},   {4, "monster_b_001.png"},
        {5, "monster_b_002.png"},  {9, "monster_b_003.png"},   {98, "monster_b_038.png"},
        {99, "monster_b_039.png"}, {100, "monster_b_000.png"}, {204, "monster_b_001.png"},
    };
    for (auto [area, boss] : cases) {
        const std::vector<std::string> names = dm_->createMobFileNames(area);
        // A fatal check, since `names[9]` below would read past the end of a shorter roster.
        ASSERT_EQ(names.size(), 10u);
        EXPECT_EQ(names[9], boss) << area;
    }
}

TEST_F(RulesTest, RosterStagesAreRegularMonstersOrOneGolden) {
    std::set<int> numbers;
    int golden = 0;
    // The areas run through 0 to 59 again and again, so the checks do not depend on one area.
    for (int n = 0; n < 2000; ++n) {
        const std::vector<std::string> names = dm_->createMobFileNames(n % 60);
        ASSERT_LE(goldenCount(names), 1);
        golden += goldenCount(names);
        for (int stage = 0; stage < 9; ++stage) {
            // The golden name has no regular number: `regularNumber` would give -1 and fail the
            // range check below.
            if (names[stage] == "monster_g_00.png") continue;
            const int number = regularNumber(names[stage]);
            ASSERT_GE(number, 0) << names[stage];
            ASSERT_LE(number, 104);
            numbers.insert(number);
        }
    }
    // All of 0 to 104 must turn up. 2000 rosters hold 18000 regular stages, less the few golden
    // ones, so an even draw gives each number about 170 chances.
    EXPECT_EQ(numbers.size(), 105u);
    // 1 % a stage until one is golden: 1 − 0.99^9 ≈ 8.6 % of the rosters.
    EXPECT_GT(golden, 2000 * 5 / 100);
    // About 173 golden rosters are expected. The bounds of 100 and 260 are wide enough that chance
    // alone hardly ever breaks them.
    EXPECT_LT(golden, 2000 * 13 / 100);
}

TEST_F(RulesTest, RosterGoldenChanceFromRelic14AndAvatars) {
    dm_->setRelicLv(14, 60);
    // The map key is {kind, number}, while `setEquipAvatar` takes the number first and then the
    // kind.
    master_->avatars[{2, 3}] = {0, 2, 39};  // special type 2 on the equipped fairy
    dm_->setEquipAvatar(3, 2);              // 60 + 1 + 39: certain
    for (int n = 0; n < 50; ++n) {
        const std::vector<std::string> names = dm_->createMobFileNames(7);
        // At 100 % the first stage takes the golden monster, and the draw for the other stages has
        // to stop there.
        EXPECT_EQ(names[0], "monster_g_00.png");
        EXPECT_EQ(goldenCount(names), 1);
    }
}

TEST_F(RulesTest, SpecialBossesByArea) {
    std::set<int> seen49, seen30, seen60;
    // `createMobFileNames` also draws the special boss, which `getSpBoss` then reports, so the
    // returned names are dropped here. The many rounds let every possible outcome of an area show
    // up in its set.
    for (int n = 0; n < 400; ++n) {
        dm_->createMobFileNames(23);
        EXPECT_EQ(dm_->getSpBoss(), 0);
        dm_->createMobFileNames(49);
        seen49.insert(dm_->getSpBoss());
        dm_->createMobFileNames(30);
        seen30.insert(dm_->getSpBoss());
        dm_->createMobFileNames(60);
        seen60.insert(dm_->getSpBoss());
    }
    // Area 49 has a special boss every time and area 30 may have none. Area 60 can give any of the
    // four results.
    EXPECT_EQ(seen49, (std::set<int>{1, 2}));
    EXPECT_EQ(seen30, (std::set<int>{0, 3}));
    EXPECT_EQ(seen60, (std::set<int>{0, 1, 2, 3}));

    dm_->setCasinoTicket(98);  // no ticket boss while 98 tickets are held ...
    for (int n = 0; n < 200; ++n) {
        dm_->createMobFileNames(24);
        EXPECT_EQ(dm_->getSpBoss(), 3);  // ... except the one of area 24
        dm_->createMobFileNames(40);
        // Area 40 had 3 as its one possible special boss, so without it nothing is left but 0.
        EXPECT_EQ(dm_->getSpBoss(), 0);
        dm_->createMobFileNames(80);
        EXPECT_NE(dm_->getSpBoss(), 3);
    }
}

TEST_F(RulesTest, SpecialBossChancesFromRelics) {
    dm_->setRelicLv(22, 80);  // r ≥ 0: a ticket boss every time in areas 25 to 48
    dm_->setRelicLv(15, 95);  // r < 100: a special boss every time from area 50
    for (int n = 0; n < 100; ++n) {
        dm_->createMobFileNames(25);
        EXPECT_EQ(dm_->getSpBoss(), 3);
        dm_->createMobFileNames(50);
        // Relic 22 is still at 80 here, so this also shows that its ticket boss does not displace
        // bosses 1 and 2 at area 50.
        EXPECT_TRUE(dm_->getSpBoss() == 1 || dm_->getSpBoss() == 2);
    }
}

TEST_F(RulesTest, StoredRosterIsKeptUntilRenewed) {
    dm_->setArea(12);
    const std::vector<std::string> first = dm_->getMobFileNames(false);
    // Regular stages are drawn at random, so an equal second answer means the stored roster came
    // back and not a new draw.
    EXPECT_EQ(dm_->getMobFileNames(false), first);
    dm_->setArea(13);  // a new area is asked for with renew = true
    const std::vector<std::string> renewed = dm_->getMobFileNames(true);
    EXPECT_EQ(renewed[9], "monster_b_004.png");
    // The renewed roster has replaced the stored one.
    EXPECT_EQ(dm_->getMobFileNames(false), renewed);
}

TEST_F(RulesTest, PreChallengeRosterRedrawsStage8Only) {
    dm_->setArea(3);
    const std::vector<std::string> roster = dm_->getMobFileNames(false);
    // 99 from the relic and the basic 1 % make the golden draw certain.
    dm_->setRelicLv(14, 99);  // stage 8 is golden now, whatever else is
    const std::vector<std::string> again = dm_->getPreChallengeMobFileNames();
    for (int stage = 0; stage < 10; ++stage) {
        if (stage != 8) {
            EXPECT_EQ(again[stage], roster[stage]) << stage;
        }
    }
    EXPECT_EQ(again[8], "monster_g_00.png");
    // The redrawn stage is written back, so the normal call returns the changed roster too.
    EXPECT_EQ(dm_->getMobFileNames(false), again);
    dm_->setRelicLv(14, 0);
    int golden = 0;
    for (int n = 0; n < 500; ++n)
        golden += dm_->getPreChallengeMobFileNames()[8] == "monster_g_00.png";
    // Each of the 500 calls draws stage 8 anew, so about 5 golden ones are expected and 25 leaves
    // ample room.
    EXPECT_LT(golden, 25);  // 1 %
}

TEST_F(RulesTest, Backgrounds) {
    struct Case {
        int area;
        int bg;
        int prev;
        std::vector<std::string> files;
    };
    // A background lasts five areas and there are 20 of them, so area 100 is back at 0. The
    // previous number is -1 in the first five areas but 19 at area 100. The files belong to the
    // area before, the area itself and the area after, with an empty name before area 0.
    const Case cases[] = {
        {0, 0, -1, {"", "main_area_00.png", "main_area_00.png"}},
        {4, 0, -1, {"main_area_00.png", "main_area_00.png", "main_area_01.png"}},
        {5, 1, 0, {"main_area_00.png", "main_area_01.png", "main_area_01.png"}},
        {99, 19, 18, {"main_area_19.png", "main_area_19.png", "main_area_00.png"}},
        {100, 0, 19, {"main_area_19.png", "main_area_00.png", "main_area_00.png"}},
    };
    for (const Case& c : cases) {
        dm_->setArea(c.area);
        EXPECT_EQ(dm_->getBgNo(), c.bg) << c.area;
        EXPECT_EQ(dm_->getPrevBgNo(), c.prev) << c.area;
        EXPECT_EQ(dm_->getAreaFile(c.area), c.files) << c.area;
    }
}

TEST_F(RulesTest, BossTimeAndFirstStage) {
    EXPECT_FLOAT_EQ(dm_->getBossTime(), 30.0f);
    EXPECT_EQ(dm_->getFirstStageNo(), 0);
    dm_->setRelicLv(13, 5);
    dm_->setRelicLv(17, 3);
    // Relic 13 adds a second per level: 30 + 5. Relic 17 moves the first stage on by one per
    // level.
    EXPECT_FLOAT_EQ(dm_->getBossTime(), 35.0f);
    EXPECT_EQ(dm_->getFirstStageNo(), 3);
}

TEST_F(RulesTest, StoryFileKeys) {
    const std::vector<std::string> names = dm_->getStoryFileNames();
    ASSERT_EQ(names.size(), 38u);
    // A key is the index in the name list: 0 to 4 tutorials, 5 to 16 help, 17 to 37 stories. The
    // listed names lack the "story/" folder, but a path without it is not found.
    const std::pair<const char*, int> cases[] = {
        {"story/_tutorial_00.plist", 0}, {"story/_tutorial_04.plist", 4},
        {"story/_help_00.plist", 5},     {"story/_help_11.plist", 16},
        {"story/_story_11.plist", 17},   {"story/_story_101.plist", 27},
        {"story/_story_601.plist", 37},  {"_help_00.plist", -1},
        {"story/_story_12.plist", -1},   {"", -1},
    };
    for (auto [path, key] : cases) {
        EXPECT_EQ(dm_->getStoryFileKey(path), key) << path;
        // Unknown paths have key -1, which must not be used as an index.
        if (key >= 0) {
            EXPECT_EQ("story/" + names[key], path);
        }
    }
}

TEST_F(RulesTest, StoryFileKeepsTheTimeItWasFirstShown) {
    const std::string path = "story/_story_51.plist";
    EXPECT_FALSE(dm_->isShowStoryFile(path));
    EXPECT_EQ(dm_->getShowStoryFileDate(path), 0);
    dm_->setShowStoryFile(path);
    EXPECT_TRUE(dm_->isShowStoryFile(path));
    EXPECT_EQ(dm_->getShowStoryFileDate(path), kStart);
    clock_->advance(500);
    // Showing the file again 500 later must leave the first date in place.
    dm_->setShowStoryFile(path);
    EXPECT_EQ(dm_->getShowStoryFileDate(path), kStart);
    EXPECT_FALSE(dm_->isShowStoryFile("story/_story_61.plist"));

    // The capture has to exist before the call so that the error logged for the unknown file is
    // counted.
    testkit::LogCapture errors(eng::LogLevel::Error);
    dm_->setShowStoryFile("story/none.plist");
    EXPECT_FALSE(dm_->isShowStoryFile("story/none.plist"));
    EXPECT_GE(errors.count(), 1u);
}
