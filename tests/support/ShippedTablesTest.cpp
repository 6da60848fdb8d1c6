// The shipped tables of every carried locale hold every key and index the game asks for
// (the list in tests/support/data/text_keys.txt) with every placeholder its caller fills,
// and the numbers keep the balance formulas in range.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Random.h"
#include "support/text/TranslateManager.h"
#include "tests/common/LogCapture.h"
#include "tests/support/SupportTestUtil.h"

using supporttest::sourcePath;
using testkit::LogCapture;

namespace {

// A plain substring search that knows nothing of printf escapes: "%%d" still counts as one "%d".
// Only isPrintf3 reads the '%' pairs properly.
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// "rule{1..5}" -> rule1 ... rule5; "monster_m_{000..104}.png" keeps the padding.
std::vector<std::string> expand(const std::string& pattern) {
    static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
    std::smatch m;
    // A key without a range comes back as the only entry, so callers treat plain keys and patterns
    // alike. Only the first range is expanded; a second one would stay in the suffix as written.
    if (!std::regex_search(pattern, m, range)) return {pattern};
    const std::string from = m[1], to = m[2];
    // The lower bound alone decides the padding. "{000..104}" gives width 3, so 7 becomes "007",
    // while "{1..12}" and "{0..5}" give width 0 and leave the numbers bare.
    const std::size_t width = from.size() > 1 && from[0] == '0' ? from.size() : 0;
    std::vector<std::string> out;
    // Both bounds are included. If the upper bound is below the lower one, the result is empty and
    // nothing gets checked for that line.
    for (int i = std::stoi(from); i <= std::stoi(to); ++i) {
        std::string n = std::to_string(i);
        if (n.size() < width) n.insert(0, width - n.size(), '0');
        out.push_back(m.prefix().str() + n + m.suffix().str());
    }
    return out;
}

// The parsed key list. Ranges in the keys are already expanded, but the "@" lines are kept as raw
// words, because what their arguments mean depends on the kind in word 0.
struct KeyList {
    std::vector<std::pair<std::string, std::string>> keys;  // key, fill
    std::vector<std::vector<std::string>> tables;           // "@..." lines, split
};

KeyList readKeyList() {
    KeyList list;
    std::ifstream in(sourcePath("tests/support/data/text_keys.txt"));
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. With the file
    // missing the list stays empty, and the tests then fail on their own checks for keys and table
    // lines.
    EXPECT_TRUE(in) << "text_keys.txt is missing";
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // The empty test must come first, since w[0] needs at least one word. After that w[0][0]
        // exists, as reading with >> does not yield empty words.
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0][0] == '@') {
            list.tables.push_back(w);
            continue;
        }
        // EXPECT reports the bad line but goes on, so the check is repeated below to keep w[1]
        // from being read when there is no fill.
        EXPECT_GE(w.size(), 2u) << line;
        if (w.size() < 2) continue;
        // Every key from one range shares the fill of its line. Words after the second are
        // ignored.
        for (const auto& key : expand(w[0]))
            list.keys.emplace_back(key, w[1]);
    }
    return list;
}

// A printf pattern for three integers: exactly three "%d", every other '%' doubled.
bool isPrintf3(const std::string& text) {
    int conversions = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // A '%' as the last character has no partner, so the pattern is malformed.
        if (i + 1 >= text.size()) return false;
        if (text[i + 1] == 'd') {
            ++conversions;
        } else if (text[i + 1] != '%') {
            return false;
        }
        // Step over the second character of the pair, so that the second half of "%%" is not taken
        // for a new '%'. In "%%d" the pair is consumed and the 'd' is plain text, giving no
        // conversion.
        ++i;
    }
    return conversions == 3;
}

// Returns an empty string when the text suits its fill, otherwise the reason for the fault. The
// fills "%d" and "%s" accept one or more placeholders of their kind but none of the other;
// "printf3" also fixes the number.
std::string checkFill(const std::string& text, const std::string& fill) {
    const int d = count(text, "%d"), s = count(text, "%s");
    if (fill == "-") return d == 0 && s == 0 ? "" : "holds a placeholder nobody fills";
    if (fill == "%d") return d > 0 && s == 0 ? "" : "needs \"%d\" (and no \"%s\")";
    if (fill == "%s") return s > 0 && d == 0 ? "" : "needs \"%s\" (and no \"%d\")";
    if (fill == "printf3") return isPrintf3(text) ? "" : "needs exactly three \"%d\", \"%%\" for %";
    return "unknown fill \"" + fill + "\" in text_keys.txt";
}

// The game's instance switched to one carried locale, and back to the edition's after.
class ShippedTables : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        saved_ = TranslateManager::getLocale();
        ASSERT_TRUE(TranslateManager::setLocale(GetParam()));
        TranslateManager::getInstance();  // built (or reread) in that locale
    }
    void TearDown() override { TranslateManager::setLocale(saved_); }

private:
    std::string saved_;
};

TEST_P(ShippedTables, EveryListedTextKeyExistsWithThePlaceholdersItsCallerFills) {
    const KeyList list = readKeyList();
    ASSERT_FALSE(list.keys.empty());
    TranslateManager* tm = TranslateManager::getInstance();
    LogCapture log;
    std::string faults;
    for (const auto& [key, fill] : list.keys) {
        const std::string text = tm->getString(key);
        if (text.empty()) {
            faults += key + ": missing or empty\n";
            continue;
        }
        if (std::string why = checkFill(text, fill); !why.empty())
            faults += key + ": " + why + " (\"" + text + "\")\n";
    }
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST_P(ShippedTables, EveryIndexTheGameWalksHasItsTextsAndNumbers) {
    const KeyList list = readKeyList();
    TranslateManager* tm = TranslateManager::getInstance();
    LogCapture log;
    std::string faults;
    auto fault = [&](const std::string& what) { faults += what + "\n"; };
    int tablesChecked = 0;
    for (const auto& w : list.tables) {
        const std::string& kind = w[0];
        ++tablesChecked;
        if (kind == "@mob") {
            for (const auto& file : expand(w.at(1)))
                if (tm->getMobName(file).empty()) fault("no name for " + file);
        } else if (kind == "@relics") {
            for (int r = 0; r < std::stoi(w.at(1)); ++r) {
                const std::string at = "relic " + std::to_string(r);
                if (tm->getRelicName(r).empty()) fault(at + ": no name");
                if (count(tm->getRelicUnit(r), "%d") != 1) fault(at + ": unit needs one \"%d\"");
                const std::string full = tm->getRelicDetail(r, tm->getRelicMaxLv(r));
                if (full.find("%d") != std::string::npos) fault(at + ": detail keeps a \"%d\"");
                if (tm->getRelicDetail(r, 1) == tm->getRelicDetail(r, 2))
                    fault(at + ": detail does not show the level's effect");
                if (tm->getRelicUpnum(r) < 1) fault(at + ": upnum below 1");
                if (tm->getRelicMaxLv(r) < 1) fault(at + ": maxlv below 1");
                if (tm->getRelicCost(r) < 0) fault(at + ": negative cost");
            }
        } else if (kind == "@mercenaries") {
            const int n = std::stoi(w.at(1)), armors = std::stoi(w.at(2)),
                      passives = std::stoi(w.at(3));
            for (int m = 0; m < n; ++m) {
                const std::string at = "mercenary " + std::to_string(m);
                if (tm->getMercenaryName(m).empty()) fault(at + ": no name");
                for (int a = 0; a < armors; ++a) {
                    if (tm->getMercenaryArmorName(m, a).empty())
                        fault(at + " armor " + std::to_string(a) + ": no name");
                    // Armor 0 shows (level - 1) x 3 and feeds the armor-0 bonus; the other
                    // slots show level x 2 + 3, the chance of an armor skill (types 1-10).
                    const int type = tm->getMercenaryArmorType(m, a);
                    if (a == 0 ? type != 0 : (type < 1 || type > 10))
                        fault(at + " armor " + std::to_string(a) + ": type " +
                              std::to_string(type));
                }
                for (int s = 0; s < passives; ++s) {
                    const std::string ps = at + " passive " + std::to_string(s);
                    const int type = tm->getMercenaryPassiveSkillType(m, s);
                    if (type < 0 || type > 8) fault(ps + ": type " + std::to_string(type));
                    if (tm->getMercenaryPassiveSkillPercent(m, s) < 1) fault(ps + ": no percent");
                    if (tm->getPassiveSkillName(m, s).empty()) fault(ps + ": no name");
                    if (tm->getPassiveSkillDetail(m, s).find("%d") != std::string::npos)
                        fault(ps + ": detail keeps a \"%d\"");
                }
            }
        } else if (kind == "@avatars") {
            const int k = std::stoi(w.at(1));
            for (int i = 0; i < std::stoi(w.at(2)); ++i) {
                const std::string at = "avatar " + std::to_string(i) + " of kind " + w[1];
                const int type = tm->getAvatarSpType(i, k), pct = tm->getAvatarSpUpPercent(i, k);
                if (tm->getAvatarName(i, k).empty()) fault(at + ": no name");
                if (tm->getAvatarRarity(i, k) < 1 || tm->getAvatarRarity(i, k) > 5)
                    fault(at + ": rarity out of 1-5");
                if (type < 0 || type > 6) fault(at + ": special type " + std::to_string(type));
                if ((type == 0) != (pct == 0)) fault(at + ": special percent without a type");
                if (tm->getAvatarUpPercent(i, k) < 0) fault(at + ": negative bonus");
                const std::string detail = tm->getAvatarDetail(i, k);
                if (detail.empty() || detail.find("%d") != std::string::npos)
                    fault(at + ": detail \"" + detail + "\"");
            }
        } else if (kind == "@skills") {
            for (int t = 0; t < std::stoi(w.at(1)); ++t) {
                const std::string at = "skill " + std::to_string(t);
                if (tm->getActiveSkillName(t).empty()) fault(at + ": no name");
                const std::string d1 = tm->getActiveSkillDatail(t, 1);
                const std::string d2 = tm->getActiveSkillDatail(t, 2);
                if (d1.empty() || d1.find("%s") != std::string::npos)
                    fault(at + ": detail \"" + d1 + "\"");
                // A skill with a strength shows it; one without shows the same text always.
                const bool strong = tm->getActiveSkillUpPercent(t, 1) != 0;
                if (strong != (d1 != d2)) fault(at + ": detail and strength disagree");
            }
        } else if (kind == "@casino") {
            eng::random().seed(99);
            for (std::size_t i = 1; i < w.size(); ++i)
                for (int draw = 0; draw < 20; ++draw)
                    if (tm->getCasinoMessage(w[i]).empty()) fault("casino \"" + w[i] + "\" empty");
            eng::random().reseedFromDevice();
        } else {
            fault("unknown table line " + kind);
        }
    }
    EXPECT_EQ(tablesChecked, 10);
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

// Numbers the model uses directly: the tables must keep every formula in range, and a
// relic's "upnum" must state the effect the model applies per level, so its text is true.
TEST(ShippedParams, RelicNumbersKeepTheFormulasInRange) {
    TranslateManager* tm = TranslateManager::getInstance();
    // Relics whose level the model applies itself, with the per-level effect in the unit
    // of their text: cooldown seconds (1-6), seconds (7-11, 13), percent, stages (17).
    const std::pair<int, int> upnums[] = {
        {1, 6},  {2, 6},  {3, 6},  {4, 18}, {5, 18}, {6, 36}, {7, 1},  {8, 1},  {9, 1},  {10, 1},
        {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {17, 1}, {18, 9}, {20, 1}, {22, 1},
    };
    for (const auto& [r, upnum] : upnums)
        EXPECT_EQ(tm->getRelicUpnum(r), upnum) << "relic " << r;

    // Cooldowns 600 - 6 L, 1800 - 18 L, 3600 - 36 L stay positive.
    for (int r = 1; r <= 6; ++r)
        EXPECT_LT(tm->getRelicMaxLv(r), 100) << "relic " << r;
    // A new area starts on a regular stage, before the boss (stage 9).
    EXPECT_LE(tm->getRelicMaxLv(17), 8);
    // Monster walk 1 - 0.09 L s and scenery 7 - 0.9 L s stay positive.
    EXPECT_LT(tm->getRelicMaxLv(18) * 9, 100);
    // Boss hit points are cut by relic 12's level plus the type-4 special bonus of the
    // three equipped avatars (one per kind); the cut stays well below 100 %.
    int cut = tm->getRelicMaxLv(12);
    const int avatars[3] = {27, 36, 24};
    for (int kind = 0; kind < 3; ++kind) {
        int best = 0;
        for (int i = 0; i < avatars[kind]; ++i)
            if (tm->getAvatarSpType(i, kind) == 4)
                best = std::max(best, tm->getAvatarSpUpPercent(i, kind));
        cut += best;
    }
    EXPECT_LT(cut, 60);
}

std::string localeName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Carried, ShippedTables,
                         ::testing::ValuesIn(TranslateManager::carriedLocales()), localeName);

}  // namespace
