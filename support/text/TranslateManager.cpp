/*
 * Copies the game's text and number tables out of property lists into vectors and maps, then
 * answers look-ups from those copies. Number tables are read once, at construction; text tables
 * carry the locale in their file names and are read again when it changes. Rows are found by
 * index, so loading keeps a place even for a malformed element, and the text and number files of
 * one subject must list it in the same order. A table look-up that misses logs an error and gives
 * an empty text or 0. Line breaks and numbers are put into texts on reading.
 */
#include "support/text/TranslateManager.h"

#include <plist/plist.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "orvel/BuildConfig.h"
#include "support/text/PlistFile.h"

namespace {

// Kept outside the instance so that setLocale works before the manager exists. It starts as the
// build's locale.
std::string& chosenLocale() {
    static std::string code = ORVEL_LOCALE;
    return code;
}

// Separate from getInstance so that setLocale can ask whether a manager exists without creating
// one, which would load every table.
TranslateManager*& gameInstance() {
    static TranslateManager* instance = nullptr;
    return instance;
}

// The string table needs the keys trophie_title_0 to trophie_title_18; one that is absent gives an
// empty title in its place.
constexpr int kTrophyCount = 19;

// Every occurrence of `from`, scanning on after each inserted replacement.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    for (std::size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

// Plain substitution rather than printf: each "%d" gets the same number, and a percent sign
// elsewhere in the text stays as written.
std::string fillInt(std::string text, int value) {
    return replaceAll(std::move(text), "%d", std::to_string(value));
}

// The text of a string, integer or real value; anything else is logged and empty.
std::string textOf(plist_t node, const std::string& where) {
    // Silent on null, because textField reports an absent key itself before it gets here.
    if (node == nullptr) return {};
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* ptr = plist_get_string_ptr(node, &length);
            return ptr != nullptr ? std::string(ptr, length) : std::string{};
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // The signed cast brings back negative numbers, which libplist delivers as unsigned
            // 64-bit patterns.
            return std::to_string(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            char buf[64];
            // "%g" keeps six significant digits and drops trailing zeros, so 2.0 reads "2" and
            // 1.50 reads "1.5".
            std::snprintf(buf, sizeof buf, "%g", v);
            return buf;
        }
        default:
            eng::logError("%s: not a text", where.c_str());
            return {};
    }
}

// The integer of an integer or real value (a real is truncated); anything else is
// logged and 0.
int intOf(plist_t node, const std::string& where) {
    if (node == nullptr) {
        eng::logError("%s: missing", where.c_str());
        return 0;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<int>(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return static_cast<int>(v);
        }
        default:
            eng::logError("%s: not an integer", where.c_str());
            return 0;
    }
}

std::string textField(plist_t dict, const char* key, const std::string& where) {
    plist_t v = plist_dict_get_item(dict, key);
    if (v == nullptr) {
        eng::logError("%s: no \"%s\"", where.c_str(), key);
        return {};
    }
    return textOf(v, where + " \"" + key + "\"");
}

// Passes an absent key on as null, since intOf, unlike textOf, logs that case.
int intField(plist_t dict, const char* key, const std::string& where) {
    return intOf(plist_dict_get_item(dict, key), where + " \"" + key + "\"");
}

// Calls fn(element, where) for every dictionary element of an array table; other
// elements are logged and passed as null so indices keep their meaning.
template <typename Fn>
void forEachElement(plist_t array, const std::string& file, Fn&& fn) {
    const uint32_t n = plist_array_get_size(array);
    for (uint32_t i = 0; i < n; ++i) {
        plist_t item = plist_array_get_item(array, i);
        std::string where = file + " [" + std::to_string(i) + "]";
        if (plist_get_node_type(item) != PLIST_DICT) {
            eng::logError("%s: not a dictionary", where.c_str());
            item = nullptr;
        }
        fn(item, where);
    }
}

// forEachElement over the array under `key` of a row; a missing one is logged.
template <typename Fn>
void forEachElementOf(plist_t dict, const char* key, const std::string& where, Fn&& fn) {
    plist_t array = plist_dict_get_item(dict, key);
    if (array == nullptr || plist_get_node_type(array) != PLIST_ARRAY) {
        eng::logError("%s: no \"%s\" array", where.c_str(), key);
        return;
    }
    forEachElement(array, where + " " + key, std::forward<Fn>(fn));
}

// One Row per element of an array table, filled by fill(row, element, where) from the
// dictionary elements; a missing or malformed table gives none.
template <typename Row, typename Fill>
std::vector<Row> readTable(const std::string& file, Fill&& fill) {
    std::vector<Row> rows;
    // The tree lives only as long as this block, so fill must copy what it needs out of the
    // element and keep no node.
    if (auto plist = PlistFile::read(file, PLIST_ARRAY)) {
        forEachElement(plist.root(), file, [&](plist_t e, const std::string& where) {
            Row row;
            if (e != nullptr) fill(row, e, where);
            // Also reached for a null element: if element 1 of 3 is malformed, a row that fill has
            // not touched stands at rows[1] and element 2 still lands at rows[2].
            rows.push_back(std::move(row));
        });
    }
    return rows;
}

// Calls fn(key, value) for every entry of a dictionary.
template <typename Fn>
void forEachEntry(plist_t dict, Fn&& fn) {
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        if (key == nullptr) break;
        std::string k(key);
        // libplist allocates the key for the caller, so it is copied and freed before fn runs; the
        // value stays part of the tree.
        std::free(key);
        fn(k, value);
    }
    std::free(it);
}

std::unordered_map<std::string, std::string> readTextDictionary(const std::string& file) {
    std::unordered_map<std::string, std::string> out;
    PlistFile plist = PlistFile::read(file, PLIST_DICT);
    if (!plist) return out;
    forEachEntry(plist.root(), [&](const std::string& k, plist_t value) {
        // A value that is not a text still makes an entry, with empty text. The error is logged
        // here at load time, and a later look-up of that key finds the empty text without logging.
        out[k] = textOf(value, file + " \"" + k + "\"");
    });
    return out;
}

// File stems of the avatar tables by avatar slot.
constexpr const char* kAvatarStems[3] = {"player_c", "player_w", "player_a"};

bool inRange(std::size_t size, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < size;
}

void logMissing(const char* what, int i) {
    // The once-only key joins the table's name and the index, so two different bad indices are
    // both reported while repeats of one stay quiet.
    eng::logErrorOnce(std::string(what) + "#" + std::to_string(i), "no %s at index %d", what, i);
}

void logMissing(const char* what, int i, int j) {
    eng::logErrorOnce(std::string(what) + "#" + std::to_string(i) + "," + std::to_string(j),
                      "no %s at index %d, %d", what, i, j);
}

// Row i of a table, or nullptr (logged once) when there is none.
template <typename Row>
const Row* rowAt(const std::vector<Row>& rows, int i, const char* what) {
    if (!inRange(rows.size(), i)) {
        logMissing(what, i);
        return nullptr;
    }
    // Points into the table itself, so it is good only until load() replaces that table. The
    // getters copy from it at once and do not keep it.
    return &rows[i];
}

// Entry j of the list of row i, or nullptr (logged once) when there is none.
template <typename Row, typename Entry>
const Entry* entryAt(const std::vector<Row>& rows, int i, std::vector<Entry> Row::*list, int j,
                     const char* what) {
    // The row is tested first, since the list can be reached only through an existing row. Either
    // failure is logged with both indices.
    if (!inRange(rows.size(), i) || !inRange((rows[i].*list).size(), j)) {
        logMissing(what, i, j);
        return nullptr;
    }
    return &(rows[i].*list)[j];
}

}  // namespace

TranslateManager* TranslateManager::getInstance() {
    TranslateManager*& instance = gameInstance();
    // The first call reads all tables, so a locale set before it saves loading the texts twice.
    if (instance == nullptr) instance = new TranslateManager();
    return instance;
}

const std::vector<std::string>& TranslateManager::carriedLocales() {
    static const std::vector<std::string> codes = {"zh-tw", "en", "ja"};
    return codes;
}

bool TranslateManager::setLocale(const std::string& code) {
    const auto& codes = carriedLocales();
    // An unknown code is refused before anything changes, so files, chosen locale and texts stay
    // in step.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return false;
    // Comes before the equality test so that the file search learns the locale even when it is the
    // one the build started with.
    eng::files().setLocale(code);  // loose pictures with words follow the texts
    if (chosenLocale() == code) return true;
    // Must precede load(), which takes the locale from here to build its file names. Without an
    // instance there is nothing to reload, as the constructor will use the new code.
    chosenLocale() = code;
    if (TranslateManager* instance = gameInstance()) instance->load();
    return true;
}

TranslateManager::TranslateManager() {
    // Numbers do not depend on the locale, so they are read here only and a locale change leaves
    // them alone.
    loadParams();
    load();
}

std::string TranslateManager::getLocale() {
    return chosenLocale();
}

std::string TranslateManager::getFontName() const {
    return "/system/fonts/Roboto-Bold.ttf";
}

void TranslateManager::loadParams() {
    relicParams_ = readTable<RelicParams>("plist/relic_params.plist",
                                          [](RelicParams& p, plist_t e, const std::string& where) {
                                              p.cost = intField(e, "cost", where);
                                              p.upnum = intField(e, "upnum", where);
                                              p.maxlv = intField(e, "maxlv", where);
                                          });
    // Avatar tables in the order of the files: player_a (kind 2), player_w, player_c.
    for (int kind : {2, 1, 0}) {
        // Files are read in a different order than slots are numbered, so each result is stored by
        // slot: kind 2 reads player_a into slot 2 and kind 0 reads player_c into slot 0.
        const int slot = avatarSlot(kind);
        avatarParams_[slot] =
            readTable<AvatarParams>(std::string("plist/") + kAvatarStems[slot] + "_params.plist",
                                    [](AvatarParams& p, plist_t e, const std::string& where) {
                                        p.type = intField(e, "type", where);
                                        p.percent = intField(e, "percent", where);
                                        p.num = intField(e, "num", where);
                                        p.rarity = intField(e, "rarity", where);
                                    });
    }
    mercenaryParams_ = readTable<MercenaryParams>(
        "plist/mercenary_params.plist",
        [](MercenaryParams& p, plist_t e, const std::string& where) {
            forEachElementOf(e, "armor", where, [&](plist_t a, const std::string& w) {
                // A malformed armor element adds type 0 rather than being skipped, so that armor
                // index a matches the same place in the mercenary's list of armor names.
                p.armorTypes.push_back(a != nullptr ? intField(a, "type", w) : 0);
            });
            forEachElementOf(e, "passive", where, [&](plist_t s, const std::string& w) {
                Passive ps;
                if (s != nullptr) {
                    ps.type = intField(s, "type", w);
                    ps.percent = intField(s, "percent", w);
                }
                // Added even when the element was malformed, for the same reason: skill index s
                // must stay the position in the file.
                p.passive.push_back(ps);
            });
        });
}

// Replaces each text table as a whole. A file that cannot be read leaves its table empty, so texts
// of the previous locale do not linger among the new ones.
void TranslateManager::load() {
    const std::string locale = getLocale();
    // The stem "strings" with the locale "ja" gives "plist/strings_ja.plist".
    auto name = [&](const char* stem) {
        return "plist/" + std::string(stem) + "_" + locale + ".plist";
    };
    auto readRows = [](const std::string& file, bool withUnitAndDetail) {
        return readTable<TextRow>(file, [&](TextRow& row, plist_t e, const std::string& where) {
            row.name = textField(e, "name", where);
            // Avatar files are read for names alone; asking them for a unit and a detail would log
            // an error for each field they lack.
            if (withUnitAndDetail) {
                row.unit = textField(e, "unit", where);
                row.detail = textField(e, "detail", where);
            }
        });
    };

    strings_ = readTextDictionary(name("strings"));
    mobNames_ = readTextDictionary(name("mob"));
    relicTexts_ = readRows(name("relic"), true);
    mercenaryTexts_ = readTable<MercenaryTexts>(
        name("mercenary"), [](MercenaryTexts& row, plist_t e, const std::string& where) {
            row.name = textField(e, "name", where);
            forEachElementOf(e, "armor", where, [&](plist_t a, const std::string& w) {
                row.armor.push_back(a != nullptr ? textField(a, "name", w) : "");
            });
        });
    for (int kind : {2, 0, 1}) {  // player_a, player_c, player_w
        const int slot = avatarSlot(kind);
        std::vector<std::string> names;
        for (auto& row : readRows(name(kAvatarStems[slot]), false))
            names.push_back(std::move(row.name));
        avatarNames_[slot] = std::move(names);
    }
    skillTexts_ = readRows(name("skill"), true);
    {
        const std::string file = name("casino");
        std::unordered_map<std::string, std::vector<std::string>> lines;
        if (auto plist = PlistFile::read(file, PLIST_DICT)) {
            forEachEntry(plist.root(), [&](const std::string& k, plist_t value) {
                // The entry is made before the type check, so a malformed value leaves an empty
                // list, which getCasinoMessage treats as a missing key.
                std::vector<std::string>& out = lines[k];
                if (plist_get_node_type(value) != PLIST_ARRAY) {
                    eng::logError("%s \"%s\": not an array", file.c_str(), k.c_str());
                    return;
                }
                const uint32_t n = plist_array_get_size(value);
                for (uint32_t i = 0; i < n; ++i)
                    out.push_back(textOf(plist_array_get_item(value, i),
                                         file + " \"" + k + "\" [" + std::to_string(i) + "]"));
            });
        }
        casino_ = std::move(lines);
    }
}

int TranslateManager::avatarSlot(int kind) {
    // Any kind other than 0 and 1 falls into slot 2, so the result is a valid index into the three
    // avatar tables whatever the caller passes.
    return kind == 0 ? 0 : kind == 1 ? 1 : 2;
}

// --- Texts ---------------------------------------------------------------------------

std::string TranslateManager::withLineBreaks(std::string text) {
    // The tables hold a backslash followed by the letter n; this turns the pair into a real
    // newline.
    return replaceAll(std::move(text), "\\n", "\n");
}

std::string TranslateManager::getString(const std::string& key) const {
    auto it = strings_.find(key);
    if (it == strings_.end()) {
        eng::logErrorOnce("text#" + key, "no text for the key \"%s\"", key.c_str());
        return {};
    }
    // Returns a converted copy, so the caller's text survives a later reload of the table.
    return withLineBreaks(it->second);
}

std::vector<std::string> TranslateManager::getTrophieTitles() const {
    std::vector<std::string> titles;
    titles.reserve(kTrophyCount);
    for (int i = 0; i < kTrophyCount; ++i)
        titles.push_back(getString("trophie_title_" + std::to_string(i)));
    return titles;
}

std::string TranslateManager::getLvTitle(int lv) const {
    // Upper hero level of each title band; above the last one is title 13.
    static constexpr int kBandTops[] = {25,  50,   100,  200,  300,  400, 500,
                                        700, 1000, 2000, 3000, 4000, 5000};
    int n = 0;
    // Each top belongs to its own band: level 25 gives title 0, level 26 title 1, level 5000 title
    // 12 and level 5001 title 13. A new band needs another player_title_ text.
    while (n < static_cast<int>(std::size(kBandTops)) && lv > kBandTops[n])
        ++n;
    return getString("player_title_" + std::to_string(n));
}

std::string TranslateManager::getCasinoMessage(const std::string& key) const {
    auto it = casino_.find(key);
    // The test for an empty list also protects the remainder below from dividing by zero.
    if (it == casino_.end() || it->second.empty()) {
        eng::logErrorOnce("casino#" + key, "no casino lines for \"%s\"", key.c_str());
        return {};
    }
    const std::vector<std::string>& lines = it->second;
    return lines[eng::random().next32() % lines.size()];
}

std::string TranslateManager::getMobName(const std::string& fileName) const {
    auto it = mobNames_.find(fileName);
    if (it == mobNames_.end()) {
        eng::logErrorOnce("mob#" + fileName, "no monster name for \"%s\"", fileName.c_str());
        return {};
    }
    // Returned as stored: unlike getString, this does not convert line breaks.
    return it->second;
}

// --- Mercenaries ---------------------------------------------------------------------

std::string TranslateManager::getMercenaryName(int m) const {
    const MercenaryTexts* row = rowAt(mercenaryTexts_, m, "mercenary name");
    return row != nullptr ? row->name : std::string{};
}

std::string TranslateManager::getMercenaryArmorName(int m, int a) const {
    const std::string* armor =
        entryAt(mercenaryTexts_, m, &MercenaryTexts::armor, a, "mercenary armor name");
    return armor != nullptr ? *armor : std::string{};
}

int TranslateManager::getMercenaryArmorType(int m, int a) const {
    const int* type =
        entryAt(mercenaryParams_, m, &MercenaryParams::armorTypes, a, "mercenary armor type");
    return type != nullptr ? *type : 0;
}

std::pair<std::string, int> TranslateManager::getMercenaryArmorTypeDetail(int type) const {
    if (type < 0 || type > 10) {
        logMissing("armor effect type", type);
        return {std::string{}, 0};
    }
    // The second number is 3 for type 0 and 2 for types 1 to 10; 0 comes back only with a rejected
    // type.
    return {getString("armor_type_detail_" + std::to_string(type)), type == 0 ? 3 : 2};
}

std::string TranslateManager::getMercenaryArmorTypeFileName(int type) const {
    // Types 6 to 10 reuse the pictures of types 1 to 5, so 6 gives heroes_type_1.png and 10 gives
    // heroes_type_5.png. Types 0 to 5 have their own.
    return fillInt("heroes_type_%d.png", type < 6 ? type : type - 5);
}

int TranslateManager::getMercenaryPassiveSkillType(int m, int s) const {
    const Passive* p = entryAt(mercenaryParams_, m, &MercenaryParams::passive, s, "passive skill");
    return p != nullptr ? p->type : 0;
}

int TranslateManager::getMercenaryPassiveSkillPercent(int m, int s) const {
    const Passive* p = entryAt(mercenaryParams_, m, &MercenaryParams::passive, s, "passive skill");
    return p != nullptr ? p->percent : 0;
}

std::string TranslateManager::getPassiveSkillName(int m, int s) const {
    // A missing passive counts as type 0, so the result is then the text of passive_skill_name_0
    // and not an empty one.
    return getString("passive_skill_name_" + std::to_string(getMercenaryPassiveSkillType(m, s)));
}

std::string TranslateManager::getPassiveSkillDetail(int m, int s) const {
    // The wording is chosen by the skill's type and shared by all skills of that type; the
    // percentage comes from the mercenary's own entry.
    const std::string text =
        getString("passive_skill_detail_" + std::to_string(getMercenaryPassiveSkillType(m, s)));
    return fillInt(text, getMercenaryPassiveSkillPercent(m, s));
}

// --- Avatars -------------------------------------------------------------------------

const TranslateManager::AvatarParams* TranslateManager::avatarParams(int i, int kind,
                                                                     const char* what) const {
    const auto& rows = avatarParams_[avatarSlot(kind)];
    if (!inRange(rows.size(), i)) {
        // Logs the kind the caller asked for, not the slot it was mapped to.
        logMissing(what, i, kind);
        return nullptr;
    }
    return &rows[i];
}

std::string TranslateManager::getAvatarName(int i, int kind) const {
    const auto& names = avatarNames_[avatarSlot(kind)];
    // Names come from a file of their own, so their count is checked apart from that of the avatar
    // parameters.
    if (!inRange(names.size(), i)) {
        logMissing("avatar name", i, kind);
        return {};
    }
    return withLineBreaks(names[i]);
}

int TranslateManager::getAvatarUpPercent(int i, int kind) const {
    const AvatarParams* p = avatarParams(i, kind, "avatar");
    // This percentage is the row's num field. The field called percent belongs to the special
    // effect and is returned by getAvatarSpUpPercent.
    return p != nullptr ? p->num : 0;
}

int TranslateManager::getAvatarRarity(int i, int kind) const {
    const AvatarParams* p = avatarParams(i, kind, "avatar");
    return p != nullptr ? p->rarity : 0;
}

int TranslateManager::getAvatarSpType(int i, int kind) const {
    const AvatarParams* p = avatarParams(i, kind, "avatar");
    return p != nullptr ? p->type : 0;
}

int TranslateManager::getAvatarSpUpPercent(int i, int kind) const {
    const AvatarParams* p = avatarParams(i, kind, "avatar");
    return p != nullptr ? p->percent : 0;
}

std::string TranslateManager::getAvatarDetail(int i, int kind) const {
    // An avatar without parameters reads as type 0 and 0 percent, so it shows the text of
    // avatar_detail_0 with a 0 filled in.
    const std::string text = getString("avatar_detail_" + std::to_string(getAvatarSpType(i, kind)));
    return fillInt(text, getAvatarSpUpPercent(i, kind));
}

// --- Relics --------------------------------------------------------------------------

std::string TranslateManager::getRelicName(int r) const {
    const TextRow* row = rowAt(relicTexts_, r, "relic text");
    return row != nullptr ? row->name : std::string{};
}

std::string TranslateManager::getRelicUnit(int r) const {
    const TextRow* row = rowAt(relicTexts_, r, "relic text");
    return row != nullptr ? row->unit : std::string{};
}

std::string TranslateManager::getRelicDetail(int r, int lv) const {
    const TextRow* row = rowAt(relicTexts_, r, "relic text");
    if (row == nullptr) return {};
    // The effect grows in proportion to the level: an upnum of 5 at level 3 shows 15. The wording
    // comes from the locale's table and upnum from the parameters, so a relic with text but no
    // parameters shows 0.
    return fillInt(withLineBreaks(row->detail), getRelicUpnum(r) * lv);
}

int TranslateManager::getRelicCost(int r) const {
    const RelicParams* p = rowAt(relicParams_, r, "relic parameters");
    return p != nullptr ? p->cost : 0;
}

int TranslateManager::getRelicUpnum(int r) const {
    const RelicParams* p = rowAt(relicParams_, r, "relic parameters");
    return p != nullptr ? p->upnum : 0;
}

int TranslateManager::getRelicMaxLv(int r) const {
    const RelicParams* p = rowAt(relicParams_, r, "relic parameters");
    return p != nullptr ? p->maxlv : 0;
}

// --- Active skills -------------------------------------------------------------------

std::string TranslateManager::getActiveSkillName(int t) const {
    const TextRow* row = rowAt(skillTexts_, t, "active skill text");
    return row != nullptr ? row->name : std::string{};
}

std::string TranslateManager::getActiveSkillUnit(int t) const {
    const TextRow* row = rowAt(skillTexts_, t, "active skill text");
    return row != nullptr ? row->unit : std::string{};
}

int TranslateManager::getActiveSkillUpPercent(int t, int lv) const {
    // Levels below 1 count as level 1, so a skill not yet learned shows its first-level figure.
    if (lv < 1) lv = 1;
    // At level 1, types 0 to 5 give 100, 100, 15, 100, 50 and 15. Each further level adds 100 for
    // type 0, 20 for types 1, 3 and 4, and 2 for types 2 and 5, so type 4 at level 5 gives 130. An
    // unknown type gives 0 without a log line.
    switch (t) {
        case 0:
            return 100 * lv;
        case 1:
        case 3:
            return 20 * lv + 80;
        case 2:
        case 5:
            return 2 * lv + 13;
        case 4:
            return 20 * lv + 30;
        default:
            return 0;
    }
}

std::string TranslateManager::getActiveSkillDatail(int t, int lv) const {
    const TextRow* row = rowAt(skillTexts_, t, "active skill text");
    if (row == nullptr) return {};
    // Skill texts mark the number with "%s", where relic, passive and avatar texts use "%d", so
    // fillInt would leave the mark in the text.
    return replaceAll(withLineBreaks(row->detail), "%s",
                      std::to_string(getActiveSkillUpPercent(t, lv)));
}
