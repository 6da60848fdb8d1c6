// TranslateManager against small fixture tables (tests/support/data/tables): the rules of
// every getter, and what broken or missing tables give.

#include "support/text/TranslateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "orvel/BuildConfig.h"
#include "tests/common/LogCapture.h"
#include "tests/support/SupportTestUtil.h"

using supporttest::SearchPaths;
using supporttest::sourcePath;
using testkit::LogCapture;

namespace {

// Members are built in the order they are declared, so the search path is in place before the
// TranslateManager constructor reads the tables. Swapping the two would load from whatever path
// was set earlier.
class TranslateManagerFixture : public ::testing::Test {
protected:
    SearchPaths paths_{{sourcePath("tests/support/data/tables")}};
    TranslateManager tm_;
};

TEST_F(TranslateManagerFixture, ActiveSkillStrengthByTypeCountsLevelZeroAsOne) {
    struct Case {
        int type, lv, percent;
    };
    // Level 0 counts as level 1 even for types whose level 0 and level 1 are not both listed. Type
    // 0 grows by its whole base, 100 to 300 at level 3, while type 4 grows by a step, 50 to 70 at
    // level 2. Types outside the known range, -1 and 7 among them, give 0 and do not fail.
    const Case cases[] = {
        {1, 0, 100}, {1, 1, 100}, {3, 2, 120}, {0, 0, 100}, {0, 3, 300}, {2, 0, 15},
        {5, 10, 33}, {4, 0, 50},  {4, 2, 70},  {6, 5, 0},   {7, 1, 0},   {-1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tm_.getActiveSkillUpPercent(c.type, c.lv), c.percent)
            << "type " << c.type << " level " << c.lv;
}

TEST_F(TranslateManagerFixture, HeroTitleBands) {
    // Both edges of each inner band are listed, because an off-by-one in a comparison only shows
    // there: 25 is still title 0 and 26 is already title 1. The bands are not evenly wide, and the
    // last one has no upper end, so 99999 shares title 13 with 5001.
    const std::pair<int, int> cases[] = {
        {0, 0},     {25, 0},    {26, 1},    {50, 1},    {51, 2},    {100, 2},   {101, 3},
        {200, 3},   {201, 4},   {300, 4},   {301, 5},   {400, 5},   {401, 6},   {500, 6},
        {501, 7},   {700, 7},   {701, 8},   {1000, 8},  {1001, 9},  {2000, 9},  {2001, 10},
        {3000, 10}, {3001, 11}, {4000, 11}, {4001, 12}, {5000, 12}, {5001, 13}, {99999, 13},
    };
    for (const auto& [lv, n] : cases)
        EXPECT_EQ(tm_.getLvTitle(lv), "title " + std::to_string(n)) << "level " << lv;
}

TEST_F(TranslateManagerFixture, TrophyTitlesInOrder) {
    const auto titles = tm_.getTrophieTitles();
    // ASSERT, not EXPECT: with a shorter list the loop below would index past its end.
    ASSERT_EQ(titles.size(), 19u);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(titles[i], "trophy " + std::to_string(i));
}

TEST_F(TranslateManagerFixture, ArmorTypeIconsAndDetails) {
    // Types 6 to 10 have no icons of their own and reuse those of 1 to 5, so 6 shows icon 1 and 10
    // shows icon 5. Type 0 stands apart and is not reused.
    const std::pair<int, const char*> icons[] = {
        {0, "heroes_type_0.png"}, {1, "heroes_type_1.png"}, {5, "heroes_type_5.png"},
        {6, "heroes_type_1.png"}, {9, "heroes_type_4.png"}, {10, "heroes_type_5.png"},
    };
    for (const auto& [type, file] : icons)
        EXPECT_EQ(tm_.getMercenaryArmorTypeFileName(type), file) << "type " << type;

    // The getter returns the stored text with both %d still in it, paired with a step of 3 for
    // type 0 and 2 for types 1 to 10. Filling the placeholders is left to the caller.
    EXPECT_EQ(tm_.getMercenaryArmorTypeDetail(0),
              std::make_pair(std::string("armor 0: %d and %d"), 3));
    for (int type = 1; type <= 10; ++type) {
        auto [text, step] = tm_.getMercenaryArmorTypeDetail(type);
        EXPECT_EQ(text, "armor " + std::to_string(type) + ": %d and %d");
        EXPECT_EQ(step, 2) << "type " << type;
    }
    // Just past the last type the step falls to 0; the text is not checked here.
    EXPECT_EQ(tm_.getMercenaryArmorTypeDetail(11).second, 0);
}

// getString, getAvatarName, getRelicDetail and getActiveSkillDatail turn the two characters
// backslash-n into a line break; the plain name getters return the stored text.
TEST_F(TranslateManagerFixture, BackslashNBecomesALineBreakOnlyWhereTheGetterSaysSo) {
    EXPECT_EQ(tm_.getString("lines"), "a\nb\nc");
    EXPECT_EQ(tm_.getAvatarName(0, 0), "form\n0");
    EXPECT_EQ(tm_.getRelicDetail(0, 1), "up 3\nand 3");
    EXPECT_EQ(tm_.getActiveSkillDatail(1, 1), "skill 1: 100\n100");
    // The passive skill detail breaks its lines as well, after its number has been put in.
    EXPECT_EQ(tm_.getPassiveSkillDetail(0, 0), "passive 2: 15\n15");

    // In these literals the doubled backslash stands for one, so the expected text holds a
    // backslash followed by the letter n, exactly as stored.
    EXPECT_EQ(tm_.getRelicName(0), "relic\\n0");
    EXPECT_EQ(tm_.getMercenaryName(0), "merc\\n0");
    EXPECT_EQ(tm_.getMercenaryArmorName(0, 0), "armor\\n0");
    EXPECT_EQ(tm_.getMobName("monster_m_000.png"), "mob\\nname");
    EXPECT_EQ(tm_.getActiveSkillName(0), "skill\\n0");
    EXPECT_EQ(tm_.getActiveSkillUnit(0), "unit\\n0");
}

TEST_F(TranslateManagerFixture, EveryPlaceholderIsFilledWithTheSameNumber) {
    // A relic at level 0 really gives 0 (3 x 0), unlike an active skill, where level 0 counts as
    // 1.
    EXPECT_EQ(tm_.getRelicDetail(0, 0), "up 0\nand 0");
    EXPECT_EQ(tm_.getRelicDetail(0, 7), "up 21\nand 21");  // upnum 3 x level 7
    // A text without a placeholder must come through unchanged, whatever the level.
    EXPECT_EQ(tm_.getRelicDetail(1, 4), "no number");
    EXPECT_EQ(tm_.getRelicUnit(0), "+%d");  // filled by the relic tab
    // The detail joins two look-ups for the same pair of indices: the type (8) picks the text and
    // the percent (40) fills both of its placeholders.
    EXPECT_EQ(tm_.getPassiveSkillDetail(0, 1), "passive 8: 40\n40");
    // Kind 1 has special type 2 and percent 12, which select the text and fill it. The second
    // argument is therefore the avatar kind, not a level.
    EXPECT_EQ(tm_.getAvatarDetail(0, 1), "special 2: 12");
    EXPECT_EQ(tm_.getActiveSkillDatail(0, 0), "skill 0: 100");
    EXPECT_EQ(tm_.getActiveSkillDatail(0, 4), "skill 0: 400");
}

// These are the raw numbers behind the composed texts: relic 0's upnum of 3 is the factor in its
// detail, and passive type 8 with 40 percent makes up the passive detail.
TEST_F(TranslateManagerFixture, NumbersAndTypesOfTheParameterTables) {
    EXPECT_EQ(tm_.getRelicCost(0), 5);
    EXPECT_EQ(tm_.getRelicUpnum(0), 3);
    EXPECT_EQ(tm_.getRelicMaxLv(0), 10);
    EXPECT_EQ(tm_.getMercenaryArmorType(0, 1), 7);
    EXPECT_EQ(tm_.getMercenaryPassiveSkillType(0, 1), 8);
    EXPECT_EQ(tm_.getMercenaryPassiveSkillPercent(0, 1), 40);
    EXPECT_EQ(tm_.getPassiveSkillName(0, 1), "passive 8");
    EXPECT_EQ(tm_.getString("number"), "42");  // a non-text value is converted
}

// Kind 0 reads "player_c", kind 1 "player_w", every other kind "player_a".
TEST_F(TranslateManagerFixture, AvatarKindsReadTheirOwnFiles) {
    struct Case {
        int kind;
        const char* name;
        int type, percent, num, rarity;
    };
    // The percent and num values differ for each file (11 and 21, 12 and 22, 13 and 23), so
    // reading the wrong file or swapping those two fields shows up. Kind 7 stands for the kinds
    // beyond 2, which share the last file.
    const Case cases[] = {
        {0, "form\n0", 1, 11, 21, 1},
        {1, "weapon 0", 2, 12, 22, 2},
        {2, "fairy 0", 3, 13, 23, 3},
        {7, "fairy 0", 3, 13, 23, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tm_.getAvatarName(0, c.kind), c.name) << "kind " << c.kind;
        EXPECT_EQ(tm_.getAvatarSpType(0, c.kind), c.type) << "kind " << c.kind;
        EXPECT_EQ(tm_.getAvatarSpUpPercent(0, c.kind), c.percent) << "kind " << c.kind;
        // The names are close: getAvatarUpPercent returns the "num" column, while
        // getAvatarSpUpPercent returns "percent".
        EXPECT_EQ(tm_.getAvatarUpPercent(0, c.kind), c.num) << "kind " << c.kind;
        EXPECT_EQ(tm_.getAvatarRarity(0, c.kind), c.rarity) << "kind " << c.kind;
    }
}

TEST_F(TranslateManagerFixture, CasinoLinesAreDrawnFromTheirSituation) {
    // The generator is shared, so a fixed seed makes the draws below the same on each run.
    eng::random().seed(12345);
    EXPECT_EQ(tm_.getCasinoMessage("start"), "only");
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(tm_.getCasinoMessage("win"));
    // The set drops repeats, so equality proves two things: each of the three lines can be drawn,
    // and nothing else ever was in the 60 draws.
    EXPECT_EQ(seen, (std::set<std::string>{"w0", "w1", "w2"}));
    EXPECT_EQ(tm_.getCasinoMessage("lose"), "");  // an empty array
    EXPECT_EQ(tm_.getCasinoMessage("draw"), "");
    // Later tests use the same generator and should not inherit the fixed sequence.
    eng::random().reseedFromDevice();
}

TEST_F(TranslateManagerFixture, UnknownKeysAndIndicesGiveEmptyTextAndZero) {
    // The manager has loaded its tables by now, so what is captured comes from the look-ups below.
    LogCapture log;
    EXPECT_EQ(tm_.getString("no_such_key"), "");
    EXPECT_EQ(tm_.getMobName("monster_m_999.png"), "");
    EXPECT_EQ(tm_.getRelicName(5), "");
    EXPECT_EQ(tm_.getRelicDetail(-1, 3), "");
    EXPECT_EQ(tm_.getRelicCost(9), 0);
    EXPECT_EQ(tm_.getMercenaryName(1), "");
    // Here the mercenary exists and only the inner index is out of range; both levels have to be
    // checked.
    EXPECT_EQ(tm_.getMercenaryArmorName(0, 4), "");
    EXPECT_EQ(tm_.getMercenaryArmorType(0, 4), 0);
    EXPECT_EQ(tm_.getMercenaryPassiveSkillPercent(0, 6), 0);
    EXPECT_EQ(tm_.getAvatarName(3, 1), "");
    EXPECT_EQ(tm_.getAvatarRarity(3, 1), 0);
    EXPECT_EQ(tm_.getActiveSkillName(6), "");
    EXPECT_TRUE(log.contains("no_such_key"));
}

// load() replaces the localized tables whole; the parameter tables are read once.
TEST_F(TranslateManagerFixture, LoadReplacesTheLocalizedTablesOnly) {
    {
        // The inner block ends the second path and the capture before the checks, so these read
        // what load() left in the manager.
        SearchPaths second({sourcePath("tests/support/data/tables2")});
        LogCapture log;  // the other eight localized tables are missing there
        tm_.load();
    }
    EXPECT_EQ(tm_.getString("fresh"), "reloaded");
    // The key was in the first table and is not in the second: the new table takes the old one's
    // place and is not merged into it.
    EXPECT_EQ(tm_.getString("lines"), "");
    // A localized table that is missing on reload ends up empty; the old texts do not linger.
    EXPECT_EQ(tm_.getRelicName(0), "");
    EXPECT_EQ(tm_.getRelicCost(0), 5);
    EXPECT_EQ(tm_.getAvatarUpPercent(0, 0), 21);
}

TEST(TranslateManagerBadInput, MalformedTablesAreLoggedAndGiveEmptyTextsAndZeros) {
    // The order matters: the constructor reads the tables and reports problems as it goes, so both
    // the path and the capture must exist before the manager does.
    SearchPaths paths({sourcePath("tests/support/data/bad")});
    LogCapture log;
    TranslateManager tm;

    EXPECT_TRUE(log.contains("plist/strings_zh-tw.plist: not a property list")) << log.joined();
    EXPECT_TRUE(log.contains("plist/mob_zh-tw.plist: the root is not a dictionary"));
    EXPECT_TRUE(log.contains("plist/relic_params.plist"));
    // A report names the file, the index of the element and the field, which is enough to find the
    // fault in a long table.
    EXPECT_TRUE(log.contains("plist/relic_zh-tw.plist [0]: no \"unit\""));
    EXPECT_TRUE(log.contains("plist/relic_zh-tw.plist [1]: not a dictionary"));
    EXPECT_TRUE(log.contains("plist/mercenary_params.plist [0]: no \"armor\" array"));
    EXPECT_TRUE(log.contains("\"percent\": not an integer"));
    EXPECT_TRUE(log.contains("plist/skill_zh-tw.plist"));  // missing file

    EXPECT_EQ(tm.getString("lvup"), "");
    EXPECT_EQ(tm.getMobName("monster_m_000.png"), "");
    // A bad element keeps its index: the third relic is still relic 2.
    EXPECT_EQ(tm.getRelicName(0), "first");
    EXPECT_EQ(tm.getRelicUnit(0), "");
    EXPECT_EQ(tm.getRelicName(1), "");
    EXPECT_EQ(tm.getRelicName(2), "third");
    // Level 4 times an upnum of 0 fills in 0; the text is still shown although its parameters are
    // gone.
    EXPECT_EQ(tm.getRelicDetail(0, 4), "d 0");  // no relic parameters: upnum 0
    EXPECT_EQ(tm.getRelicCost(0), 0);
    EXPECT_EQ(tm.getMercenaryArmorType(0, 0), 0);
    // A bad field costs only itself: the type beside the rejected percent is still read as 4.
    EXPECT_EQ(tm.getMercenaryPassiveSkillType(0, 0), 4);
    EXPECT_EQ(tm.getMercenaryPassiveSkillPercent(0, 0), 0);
    EXPECT_EQ(tm.getAvatarName(0, 0), "");
    EXPECT_EQ(tm.getAvatarUpPercent(0, 2), 0);
    EXPECT_EQ(tm.getActiveSkillDatail(1, 1), "");
    EXPECT_EQ(tm.getCasinoMessage("start"), "");
    // The list keeps its 19 places when the texts are missing, so callers can index it without
    // checking its size.
    EXPECT_EQ(tm.getTrophieTitles(), std::vector<std::string>(19));
}

TEST(TranslateManagerBadInput, NoTablesAtAll) {
    SearchPaths paths({sourcePath("tests/support/data/no_such_dir")});
    LogCapture log;
    TranslateManager tm;
    EXPECT_GE(log.lines().size(), 14u);  // every table is reported
    EXPECT_EQ(tm.getLvTitle(30), "");
    EXPECT_EQ(tm.getPassiveSkillDetail(3, 2), "");
    EXPECT_EQ(tm.getAvatarDetail(1, 1), "");
    EXPECT_EQ(tm.getRelicMaxLv(0), 0);
    // The step is 2 even with no tables, so it comes from the code and not from the data.
    EXPECT_EQ(tm.getMercenaryArmorTypeDetail(4), std::make_pair(std::string(), 2));
}

// Labels are drawn in the system font at the point size, with no box, left and top.
TEST_F(TranslateManagerFixture, LabelsShowTheirTextInTheGameFont) {
    struct Case {
        eng::Label* label;
        const char* text;
        float size;
    };
    // The first and third rows differ from the second in skipping the table: "lines" is a real
    // key, yet KivgetTLabel shows the key itself.
    const Case cases[] = {
        {tm_.getLabel("a\\nb", 26), "a\\nb", 26},  // shown unchanged
        {tm_.getTLabel("lines", 18), "a\nb\nc", 18},
        {tm_.KivgetTLabel("lines", 30), "lines", 30},  // no look-up
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->getString(), c.text);
        EXPECT_EQ(c.label->getFont(), "/system/fonts/Roboto-Bold.ttf");
        EXPECT_EQ(c.label->getFontSize(), c.size);
        EXPECT_EQ(c.label->getDimensions().width, 0);
        EXPECT_EQ(c.label->getDimensions().height, 0);
        EXPECT_EQ(c.label->getAlignment(), eng::TextAlign::Left);
        EXPECT_EQ(c.label->getVerticalAlignment(), eng::TextVAlign::Top);
    }
    // The array holds plain pointers to these labels, so the pool is drained only after the last
    // check has used them.
    eng::AutoreleasePool::instance().drain();  // no frame runs here to end the labels
}

TEST(TranslateManagerSingleton, LocaleAndFont) {
    TranslateManager* tm = TranslateManager::getInstance();
    EXPECT_EQ(tm, TranslateManager::getInstance());
    EXPECT_EQ(tm->getLocale(), ORVEL_LOCALE);
    EXPECT_EQ(tm->getFontName(), "/system/fonts/Roboto-Bold.ttf");
    const auto& carried = TranslateManager::carriedLocales();
    // zh-tw is the locale whose table files the fixtures hold.
    EXPECT_NE(std::find(carried.begin(), carried.end(), "zh-tw"), carried.end());
}

TEST(TranslateManagerSingleton, ALocaleTheAppDoesNotCarryChangesNothing) {
    const std::string before = TranslateManager::getLocale();
    const std::string title = TranslateManager::getInstance()->getString("player_title_0");
    // A code must match exactly: no shortening to the language, no ignoring of case and no
    // trimming of the trailing space. A refused code leaves both the locale and the loaded texts
    // as they were.
    for (const char* code : {"", "fr", "zh", "ZH-TW", "zh-tw "}) {
        EXPECT_FALSE(TranslateManager::setLocale(code)) << code;
        EXPECT_EQ(TranslateManager::getLocale(), before);
    }
    EXPECT_EQ(TranslateManager::getInstance()->getString("player_title_0"), title);
}

}  // namespace
