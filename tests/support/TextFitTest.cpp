// Texts of every carried locale fit the labels with a width limit: laid out with the
// locale's real font at the label's size and wrapped at its width, as the labels do, each
// takes no more lines than the screen leaves room for, and no word is cut.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "support/text/PlistFile.h"
#include "support/text/StoryFile.h"
#include "support/text/TranslateManager.h"
#include "tests/common/LogCapture.h"
#include "tests/support/SupportTestUtil.h"

namespace {

using Texts = std::function<std::vector<std::string>(const TranslateManager&)>;

// One label with a width limit: where it is, its size in points, its width and the lines
// its box has room for (one point is one pixel at the design size).
struct Box {
    const char* where;
    int size;
    int width;
    int maxLines;
    Texts texts;
};

Texts keys(std::vector<std::string> names) {
    return [names](const TranslateManager& tm) {
        std::vector<std::string> out;
        for (const auto& k : names)
            out.push_back(tm.getString(k));
        return out;
    };
}

// Every "%d" of a text filled with a value, as the callers do ("%03d" zero-padded).
std::string filled(std::string text, int value) {
    std::string padded = std::to_string(value);
    padded.insert(0, padded.size() < 3 ? 3 - padded.size() : 0, '0');
    for (auto at = text.find("%03d"); at != std::string::npos; at = text.find("%03d", at))
        text.replace(at, 4, padded);
    for (auto at = text.find("%d"); at != std::string::npos; at = text.find("%d", at))
        text.replace(at, 2, std::to_string(value));
    return text;
}

std::vector<std::string> armorEffects(const TranslateManager& tm, int value) {
    std::vector<std::string> out;
    for (int type = 0; type <= 10; ++type)
        out.push_back(filled(tm.getMercenaryArmorTypeDetail(type).first, value));
    return out;
}

// Every story and help file of the chosen locale.
std::vector<StoryFile> storyFiles() {
    const std::string suffix = "_" + TranslateManager::getLocale() + ".plist";
    std::vector<StoryFile> out;
    for (const auto& entry :
         std::filesystem::directory_iterator(supporttest::sourcePath("resources/story"))) {
        const std::string file = entry.path().filename().string();
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        out.push_back(StoryFile::load("story/" + file));
    }
    return out;
}

// The pages of every story and help file of the chosen locale.
std::vector<std::string> storyTexts(const TranslateManager&) {
    std::vector<std::string> out;
    for (const StoryFile& story : storyFiles())
        for (const auto& page : story.pages)
            if (page.text) out.push_back(TranslateManager::withLineBreaks(*page.text));
    return out;
}

// The titles of every story and help file of the chosen locale.
std::vector<std::string> storyTitles(const TranslateManager&) {
    std::vector<std::string> out;
    for (const StoryFile& story : storyFiles())
        if (!story.title.empty()) out.push_back(story.title);
    return out;
}

// Every line of the casino hostess in the chosen locale.
std::vector<std::string> casinoLines(const TranslateManager&) {
    std::vector<std::string> out;
    PlistFile table =
        PlistFile::read("plist/casino_" + TranslateManager::getLocale() + ".plist", PLIST_DICT);
    if (!table) return out;
    for (const char* situation : {"start", "win", "lose"}) {
        plist_t lines = plist_dict_get_item(table.root(), situation);
        for (uint32_t i = 0; lines != nullptr && i < plist_array_get_size(lines); ++i) {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(plist_array_get_item(lines, i), &length);
            if (text != nullptr) out.emplace_back(text, length);
        }
    }
    return out;
}

const std::vector<Box>& boxes() {
    static const std::vector<Box> all = {
        {"hero tab: active skill detail", 16, 260, 2,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int t = 0; t <= 6; ++t)
                 out.push_back(tm.getActiveSkillDatail(t, 1000));
             return out;
         }},
        {"relic tab: relic detail", 16, 260, 2,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int r = 0; r <= 22; ++r)
                 out.push_back(tm.getRelicDetail(r, tm.getRelicMaxLv(r)));
             return out;
         }},
        {"relic draw: result detail", 20, 400, 2,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int r = 0; r <= 22; ++r)
                 out.push_back(tm.getRelicDetail(r, 1));
             return out;
         }},
        // Window titles from the left edge: up to a balance plate on their right (the
        // draws and the trophies), or up to the close button.
        {"window titles before a balance plate", 30, 270, 1,
         keys({"get_armor", "receive_new_armor", "get_relic_title", "get_new_relic",
               "trophies_title"})},
        {"window titles", 30, 420, 1,
         keys({"mercenary_status", "mercenary_book", "prestige", "story", "moviead_title",
               "receive_present", "setting", "status", "get_rare_mercenary_armor_title",
               "get_mercenary_armor_title", "save_notice_title", "relic_help_title", "about_dps"})},
        {"avatar draw: name", 20, 150, 2,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int kind = 0; kind < 3; ++kind)
                 for (int i = 0; i < (kind == 0 ? 27 : kind == 1 ? 36 : 24); ++i)
                     out.push_back(tm.getAvatarName(i, kind));
             return out;
         }},
        {"avatar draw: effect", 20, 150, 3,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int kind = 0; kind < 3; ++kind)
                 for (int i = 0; i < (kind == 0 ? 27 : kind == 1 ? 36 : 24); ++i)
                     out.push_back(tm.getAvatarDetail(i, kind));
             return out;
         }},
        {"rare armor window: effect", 18, 270, 3,
         [](const TranslateManager& tm) { return armorEffects(tm, 25); }},
        {"mercenary detail: armor effect", 16, 240, 3,
         [](const TranslateManager& tm) { return armorEffects(tm, 25); }},
        {"warning window", 26, 400, 4, keys({"network_warning", "device_time_warning"})},
        {"double coin window: balloon", 20, 200, 3, keys({"2x_words"})},
        {"double coin window: title", 40, 420, 1, keys({"2x_title"})},
        {"double coin window: offer", 30, 490, 2, keys({"2x_str"})},
        // The reward windows' buttons (200 wide): a caption across it, or the watch
        // caption before the video icon that starts 50 right of its middle.
        {"reward windows: button", 30, 170, 1, keys({"next_time", "receive"})},
        {"reward windows: watch button", 30, 100, 1, keys({"watch"})},
        // Across the 550-wide present and piggy-bank windows.
        {"present window: message", 30, 490, 1,
         [](const TranslateManager& tm) {
             std::string coins = tm.getString("get_coin_format");
             if (auto at = coins.find("%s"); at != std::string::npos)
                 coins.replace(at, 2, "999.99AA");
             return std::vector<std::string>{filled(tm.getString("get_free_diamond_format"), 100),
                                             coins, tm.getString("get_present")};
         }},
        {"piggy-bank window: offer", 30, 490, 3, keys({"piggy_video_offer"})},
        {"goddess window: balloon", 22, 200, 3, keys({"goddess_words"})},
        // One line: the goddess window's title up to the close button, its offer across it.
        {"goddess window: title", 40, 420, 1, keys({"goddess_title"})},
        {"goddess window: offer", 30, 480, 1, keys({"goddess_detail"})},
        // The desktop's advertisement and quit windows: the advertisement's yellow screen
        // (420 wide), its panel (480), and the captions of the 200-wide window buttons.
        {"advertisement: title", 44, 390, 1, keys({"desktop_ad_title"})},
        {"advertisement: pitch", 26, 390, 1, keys({"desktop_ad_pitch"})},
        {"advertisement: time left and end", 24, 440, 1,
         [](const TranslateManager& tm) {
             return std::vector<std::string>{filled(tm.getString("desktop_ad_seconds_format"), 30),
                                             tm.getString("desktop_ad_done")};
         }},
        {"quit window: question", 32, 480, 1, keys({"desktop_quit_question"})},
        // The save notice (from 90 above the middle of its 400-high window to its foot)
        // and the export window's message (above the preview of the text).
        {"save notice", 24, 440, 9,
         [](const TranslateManager& tm) {
             auto fill = [](std::string text, const std::string& value) {
                 for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s"))
                     text.replace(at, 2, value);
                 return text;
             };
             return std::vector<std::string>{
                 fill(tm.getString("save_restored"), "2027/01/04 23:59"),
                 fill(tm.getString("save_salvaged"), "120"),
                 fill(tm.getString("save_started_over"), "unreadable-20270104-235959.sqlite"),
                 tm.getString("save_not_saving")};
         }},
        {"save export window: message", 22, 460, 5,
         [](const TranslateManager& tm) {
             std::string text = tm.getString("save_export_copied");
             if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, "12345");
             return std::vector<std::string>{text, tm.getString("save_export_failed")};
         }},
        {"advertisement and quit window: buttons", 28, 170, 1,
         keys({"desktop_ad_close", "desktop_ad_claim", "desktop_quit_yes", "desktop_quit_no"})},
        // The prestige window's help in its 100-high box, and the captions on its reward tags.
        {"prestige window: help", 14, 430, 3, keys({"prestige_description"})},
        {"prestige window: reward tags", 16, 84, 1,
         keys(
             {"prestige_reward_0", "prestige_reward_1", "prestige_reward_2", "prestige_reward_3"})},
        {"prestige window: what is kept", 16, 470, 1, keys({"prestige_takeover"})},
        // The help windows' bodies end above the next heading.
        {"mercenary help: dps", 16, 400, 6, keys({"dps_description"})},
        {"mercenary help: party", 16, 400, 5, keys({"party_description"})},
        {"mercenary help: armor", 16, 400, 7, keys({"armor_description"})},
        {"relic help: relics", 16, 400, 4, keys({"relic_description"})},
        {"relic help: crystals", 16, 400, 6, keys({"crystal_description"})},
        {"relic help: rewind", 16, 400, 7, keys({"prestige_description"})},
        {"casino: hostess balloon", 16, 120, 5, casinoLines},
        // The first rule is centred 40 below the top of the help's scrolled page.
        {"casino help: rule 1", 20, 460, 3, keys({"rule1"})},
        {"casino help: rules 2 and 5", 20, 460, 6, keys({"rule2", "rule5"})},
        {"casino help: rule 3", 20, 460, 3, keys({"rule3"})},
        {"casino help: rule 4", 20, 460, 5, keys({"rule4"})},
        {"casino: bet warning", 16, 430, 2, keys({"casino_warning"})},
        {"login bonus window: title (up to the diamond plate)", 26, 240, 1,
         keys({"loginbonus_title"})},
        {"login bonus window: note", 16, 440, 2, keys({"loginbonus_warning"})},
        {"shop: free diamonds button", 16, 80, 1, keys({"movie_diamond"})},
        {"shop: item description", 16, 260, 3,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int i = 0; i < 3; ++i) {
                 std::string text = tm.getString("shop_item_description_" + std::to_string(i));
                 if (auto at = text.find("%s"); at != std::string::npos)
                     text.replace(at, 2, "999.99AA");
                 out.push_back(text);
             }
             return out;
         }},
        {"story page", 26, 450, 5, storyTexts},
        // A seen story's title in the hero tab's story book, before its date.
        {"story book: title", 20, 300, 1, storyTitles},
        // One line: a monster's name on the battle's monster panel (centred 10 right of the
        // 170-wide panel's middle, inside its rim), the captions of the header buttons (150
        // wide) and of the row buttons (180).
        {"monster panel: name", 12, 136, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int i = 0; i <= 104; ++i)
                 out.push_back(tm.getMobName(filled("monster_m_%03d.png", i)));
             out.push_back(tm.getMobName("monster_g_00.png"));
             for (int i = 0; i <= 39; ++i)
                 out.push_back(tm.getMobName(filled("monster_b_%03d.png", i)));
             return out;
         }},
        // The battle's notice bars (300 wide, text from 40): a reward, or a gift skill's
        // name with its time left 80 after it.
        {"notice bar: reward", 18, 250, 1,
         [](const TranslateManager& tm) {
             return std::vector<std::string>{tm.getString("get_coin") + " +999.99AA",
                                             tm.getString("get_diamond") + " +100"};
         }},
        {"notice bar: gift skill", 18, 180, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int t = 0; t <= 6; ++t)
                 out.push_back(tm.getActiveSkillName(t) + " ");
             return out;
         }},
        {"tab header buttons", 20, 140, 1, keys({"story", "change_equip", "book", "get_relic"})},
        // The names on the mercenary, relic and skill rows, before the row's "Lv.1000".
        {"tab rows: name", 16, 195, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int m = 0; m <= 12; ++m)
                 out.push_back(tm.getMercenaryName(m));
             for (int r = 0; r <= 22; ++r)
                 out.push_back(tm.getRelicName(r));
             for (int t = 0; t <= 6; ++t)
                 out.push_back(tm.getActiveSkillName(t));
             return out;
         }},
        // The trophy window's note, centred 120 left of the middle: clear of the window's
        // rim and of the collected percentage on its right.
        {"trophy window: note", 20, 260, 1, keys({"trophies_detail"})},
        // The settings window's captions under its buttons, 160 apart, and the words on
        // the save buttons.
        {"settings window: captions", 20, 150, 1,
         keys({"push", "status", "low_spec", "login_bonus", "save_export", "save_import"})},
        {"settings window: save buttons", 26, 100, 1,
         keys({"save_export_mark", "save_import_mark"})},
        // A statistics row's name, before its value (up to "999.99AA" or a date).
        {"statistics window: row name", 16, 300, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int k = 0; k <= 7; ++k)
                 out.push_back(tm.getString("status_now_" + std::to_string(k)));
             for (int k = 0; k <= 11; ++k)
                 out.push_back(tm.getString("status_total_" + std::to_string(k)));
             return out;
         }},
        // The mercenary codex's bonus and its count share one line across the window.
        {"mercenary codex: bonus and count", 16, 445, 1,
         [](const TranslateManager& tm) {
             return std::vector<std::string>{
                 filled(tm.getString("mercenary_armor_complete_bonus_format"), 5200) + "  " +
                 tm.getString("complete") + " 52/52(100%)"};
         }},
        // A trophy row's title, before the reward and progress column.
        {"trophy window: row title", 16, 195, 1,
         [](const TranslateManager& tm) { return tm.getTrophieTitles(); }},
        // The hero row: the title before "Lv.Max", the bonus caption on its tag (the row
        // shrinks either when it would not fit).
        {"hero row: title", 16, 205, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (int n = 0; n <= 13; ++n)
                 out.push_back(tm.getString("player_title_" + std::to_string(n)));
             return out;
         }},
        {"hero row: bonus caption", 14, 172, 1,
         [](const TranslateManager& tm) {
             return std::vector<std::string>{tm.getString("avatar_bonus") + ":"};
         }},
        {"row buttons", 18, 170, 1,
         [](const TranslateManager& tm) {
             std::vector<std::string> out;
             for (const char* key : {"lvup", "hire", "evolution", "skill_unlock", "unlock", "learn",
                                     "execute_prestige"})
                 out.push_back(tm.getString(key));
             out.push_back(filled(tm.getString("at_lv_format"), 1000));
             out.push_back(filled(tm.getString("at_area_format"), 50));
             return out;
         }},
    };
    return all;
}

// True when a line break of the wrapped text falls inside a word of alphabetic text, or
// parts a number from a short unit after it ("-12" / "s").
bool cutsAWord(const std::string& text, const std::vector<std::string>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& prev = lines[i - 1];
        const std::string& next = lines[i];
        if (prev.empty() || next.empty()) continue;
        const auto a = static_cast<unsigned char>(prev.back());
        const auto b = static_cast<unsigned char>(next.front());
        if (a < 0x80 && b < 0x80 && std::isalnum(a) && std::isalnum(b) &&
            text.find(prev + next) != std::string::npos)
            return true;
        const std::string unit = next.substr(0, next.find(' '));
        if (std::isdigit(a) && unit.size() <= 2 &&
            std::all_of(unit.begin(), unit.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
            text.find(prev + " " + next) != std::string::npos)
            return true;
    }
    return false;
}

class TextFit : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        saved_ = TranslateManager::getLocale();
        ASSERT_TRUE(TranslateManager::setLocale(GetParam()));
        TranslateManager::getInstance();
        eng::fonts().setLanguage(GetParam());
    }
    void TearDown() override {
        TranslateManager::setLocale(saved_);
        eng::fonts().setLanguage(saved_);
    }
    std::string saved_;
};

TEST_P(TextFit, EveryLimitedLabelHasRoomForItsText) {
    testkit::LogCapture log;
    const TranslateManager& tm = *TranslateManager::getInstance();
    const eng::FontFace face = eng::fonts().resolve(tm.getFontName());
    ASSERT_FALSE(face.path.empty()) << "no font for " << GetParam();
    std::string faults;
    int checked = 0;
    for (const Box& box : boxes()) {
        TTF_Font* font = eng::fonts().open(face, box.size);
        ASSERT_NE(font, nullptr) << face.path;
        auto measure = [font](const std::string& s) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, s.c_str(), &w, &h);
            return w;
        };
        for (const std::string& text : box.texts(tm)) {
            if (text.empty()) {
                faults += std::string(box.where) + ": an empty text\n";
                continue;
            }
            ++checked;
            EXPECT_TRUE(eng::fonts().covers(face, text)) << box.where << ": " << text;
            const auto lines = eng::wrapText(text, box.width, measure);
            if (static_cast<int>(lines.size()) > box.maxLines)
                faults += std::string(box.where) + ": " + std::to_string(lines.size()) +
                          " lines, room for " + std::to_string(box.maxLines) + ": \"" + text +
                          "\"\n";
            else if (cutsAWord(text, lines))
                faults += std::string(box.where) + ": a word or a number's unit is cut: \"" + text +
                          "\"\n";
        }
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(faults, "");
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

std::string localeName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Carried, TextFit, ::testing::ValuesIn(TranslateManager::carriedLocales()),
                         localeName);

}  // namespace
