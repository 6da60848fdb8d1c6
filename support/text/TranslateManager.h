#pragma once
// The one reader of the game's property-list tables: every text shown to the player (by
// key), the names and descriptions of monsters, relics, mercenaries, their armor, avatars
// and active skills, the casino hostess's lines, and the numbers of relics, avatars and
// mercenaries that the balance formulas read. It also picks the locale and the font of
// every text label.
//
// Tables live under "plist/" among the resources: nine localized ones named with the
// locale ("plist/strings_zh-tw.plist", "plist/strings_en.plist") and five parameter
// tables without it. A table that
// is missing or malformed is logged and stays empty; lookups of a key or an index the
// tables do not hold are logged once and give the empty text or 0.

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {
class Label;
}

class TranslateManager {
public:
    // The game's instance, built (and every table read) on the first call.
    static TranslateManager* getInstance();

    // Reads the five parameter tables, then the localized ones (load()). The game uses
    // getInstance(); tests build their own instance after pointing the file search paths
    // at a fixture.
    TranslateManager();

    // Rereads the nine localized tables for the current locale, replacing them whole.
    // The parameter tables are read once, at construction.
    void load();

    // The locale codes the app carries tables, stories and a text sheet for.
    static const std::vector<std::string>& carriedLocales();
    // Chooses the locale of every later load, story, text sheet and loose picture with
    // words (eng::FileUtils::setLocale); the game's instance,
    // once built, rereads its localized tables. A code the app does not carry changes
    // nothing and gives false. Until it is called the locale is the edition's build
    // setting ORVEL_LOCALE ("zh-tw" by default).
    static bool setLocale(const std::string& code);

    // The chosen locale code, put into localized file names.
    static std::string getLocale();
    // The system font every text label is drawn with; the drawing layer falls back to a
    // bundled font when the file is not on the device.
    std::string getFontName() const;

    // --- Labels (new, autoreleased) ---------------------------------------------------
    // Defined on the drawing side (support/TranslateManagerLabels.cpp, target `support`);
    // code that links only support_text must not call them.

    // Shows the text unchanged in getFontName() at `size` points, with no fixed box,
    // aligned left and top.
    eng::Label* getLabel(const std::string& text, int size) const;
    // getLabel(getString(key), size).
    eng::Label* getTLabel(const std::string& key, int size) const;
    // The same as getLabel: the text is shown as it is, with no look-up.
    eng::Label* KivgetTLabel(const std::string& text, int size) const;

    // --- Texts --------------------------------------------------------------------------

    // Every backslash-n pair of a table or story text turned into a line break.
    static std::string withLineBreaks(std::string text);
    // The text of a key, with its line breaks (withLineBreaks).
    std::string getString(const std::string& key) const;
    // getString("trophie_title_0") ... getString("trophie_title_18").
    std::vector<std::string> getTrophieTitles() const;
    // The hero's title for a hero level: "player_title_0" (up to 25) ... "player_title_13"
    // (above 5000).
    std::string getLvTitle(int lv) const;
    // One line drawn at random from the casino lines of a situation ("start", "win",
    // "lose"); empty when there is none.
    std::string getCasinoMessage(const std::string& key) const;

    // Display name of a monster by its sprite file name ("monster_m_000.png"), unchanged.
    std::string getMobName(const std::string& fileName) const;

    // --- Mercenaries (index 0 to 12), their armor (0 to 4) and passive slots (0 to 6) ---

    std::string getMercenaryName(int m) const;
    std::string getMercenaryArmorName(int m, int a) const;
    // Effect type 0 to 10 of an armor.
    int getMercenaryArmorType(int m, int a) const;
    // The effect text of an armor type (with a "%d" for its value) and its step: 3 for
    // type 0, 2 for types 1 to 10 (0 for an unknown type).
    std::pair<std::string, int> getMercenaryArmorTypeDetail(int type) const;
    // Effect icon "heroes_type_%d.png"; types 6 to 10 reuse the pictures of 1 to 5.
    std::string getMercenaryArmorTypeFileName(int type) const;
    int getMercenaryPassiveSkillType(int m, int s) const;
    int getMercenaryPassiveSkillPercent(int m, int s) const;
    // "passive_skill_name_<type>" of the slot's type.
    std::string getPassiveSkillName(int m, int s) const;
    // "passive_skill_detail_<type>" with every "%d" filled with the slot's percent.
    std::string getPassiveSkillDetail(int m, int s) const;

    // --- Avatars: kind 0 armor (27), 1 weapon (36), 2 fairy (24) ------------------------

    // Name with backslash-n turned into line breaks.
    std::string getAvatarName(int i, int kind) const;
    // Percent added while owned ("num"): tap damage, critical damage or coins by kind.
    int getAvatarUpPercent(int i, int kind) const;
    int getAvatarRarity(int i, int kind) const;
    // Special bonus while equipped: its type 0 to 6 and size in percent.
    int getAvatarSpType(int i, int kind) const;
    int getAvatarSpUpPercent(int i, int kind) const;
    // "avatar_detail_<type>" with every "%d" filled with the special percent.
    std::string getAvatarDetail(int i, int kind) const;

    // --- Relics (index 0 to 22) ---------------------------------------------------------

    std::string getRelicName(int r) const;
    // Pattern with a "%d" for the gain of a purchase step (filled by the relic tab).
    std::string getRelicUnit(int r) const;
    // Effect text at a level: backslash-n turned into line breaks, every "%d" filled with
    // getRelicUpnum(r) x lv.
    std::string getRelicDetail(int r, int lv) const;
    int getRelicCost(int r) const;
    int getRelicUpnum(int r) const;
    int getRelicMaxLv(int r) const;

    // --- Active skills (type 0 to 6) ----------------------------------------------------

    std::string getActiveSkillName(int t) const;
    std::string getActiveSkillUnit(int t) const;
    // Strength in percent at a skill level (level 0 counts as 1).
    int getActiveSkillUpPercent(int t, int lv) const;
    // Detail text: backslash-n turned into line breaks, every "%s" filled with the decimal
    // getActiveSkillUpPercent(t, lv).
    std::string getActiveSkillDatail(int t, int lv) const;

private:
    struct TextRow {
        std::string name, unit, detail;
    };
    struct RelicParams {
        int cost = 0, upnum = 0, maxlv = 0;
    };
    struct MercenaryTexts {
        std::string name;
        std::vector<std::string> armor;
    };
    struct Passive {
        int type = 0, percent = 0;
    };
    struct MercenaryParams {
        std::vector<int> armorTypes;
        std::vector<Passive> passive;
    };
    struct AvatarParams {
        int type = 0, percent = 0, num = 0, rarity = 0;
    };

    void loadParams();
    // Kind 0 reads the "player_c" tables, kind 1 "player_w", every other kind "player_a".
    static int avatarSlot(int kind);
    const AvatarParams* avatarParams(int i, int kind, const char* what) const;

    std::unordered_map<std::string, std::string> strings_;
    std::unordered_map<std::string, std::string> mobNames_;
    std::unordered_map<std::string, std::vector<std::string>> casino_;
    std::vector<TextRow> relicTexts_;
    std::vector<RelicParams> relicParams_;
    std::vector<MercenaryTexts> mercenaryTexts_;
    std::vector<MercenaryParams> mercenaryParams_;
    std::array<std::vector<std::string>, 3> avatarNames_;    // by avatarSlot
    std::array<std::vector<AvatarParams>, 3> avatarParams_;  // by avatarSlot
    std::vector<TextRow> skillTexts_;
};
