// Areas and stages: the monster roster, special bosses, backgrounds, boss time and the
// story and help files.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "model/DataManager.h"
#include "model/StoryFiles.h"

namespace {

// The roster is a list of picture names kept in mobHistory_. createMobFileNames gives this picture
// to at most one regular stage, while getPreChallengeMobFileNames can put it into stage 8 as well,
// so a roster may show it twice.
constexpr const char* kGoldenMonster = "monster_g_00.png";
constexpr int kRegularMonsterNum = 105;
constexpr int kTicketsMax = 98;  // no ticket boss while this many tickets are held

// Uniform in [0, range) the way the roster has always drawn: a 32-bit value modulo range.
int draw(int range) {
    // The range must be positive: zero would divide by zero, and a negative value would turn into
    // a huge unsigned one.
    return static_cast<int>(eng::random().next32() % static_cast<uint32_t>(range));
}

std::string regularMonster() {
    // The draw gives 0 to 104, so the names run from monster_m_000.png to monster_m_104.png.
    return eng::formatString("monster_m_%03d.png", draw(kRegularMonsterNum));
}

// The story files whose first showing the record keeps, in the order of their save keys:
// the tutorial, the helps, then the world changes.
constexpr int kWorldStoryNum = static_cast<int>(story::kWorldAreas.size());
static_assert(story::kTutorialNum + DataManager::kHelpNum + kWorldStoryNum ==
              DataManager::kStoryFileNum);

const std::array<std::string, DataManager::kStoryFileNum>& recordedStoryFiles() {
    static const std::array<std::string, DataManager::kStoryFileNum> files = [] {
        std::array<std::string, DataManager::kStoryFileNum> paths;
        size_t i = 0;
        for (int n = 0; n < story::kTutorialNum; ++n)
            paths[i++] = story::tutorialFile(n);
        for (int n = 0; n < DataManager::kHelpNum; ++n)
            paths[i++] = story::helpFile(n);
        for (int area : story::kWorldAreas)
            paths[i++] = story::worldFile(area);
        return paths;
    }();
    return files;
}

}  // namespace

// --- Monster roster ----------------------------------------------------------------------

bool DataManager::ticketBossDrawn(int r) const {
    // r is a draw from 0 to 99. With relic 22 at level 0 the values 80 to 99 pass, a 20 percent
    // chance; at level 5 the limit falls to 75 and the chance is 25 percent.
    return r >= 80 - relicLv_[22] && casinoTicket_ < kTicketsMax;
}

// Returns the regular pictures followed by the boss picture, and sets spBoss_ on the way. The boss
// number for area 7 is 2 × 1 + 0 = 2, for area 9 it is 2 × 1 + 1 = 3, and area 109 gives 3 again.
std::vector<std::string> DataManager::createMobFileNames(int area) {
    // One pair of boss pictures per five areas, the fifth area showing the second of the
    // pair; the pictures repeat every 100 areas.
    const int boss = 2 * ((area % 100) / 5) + (area % 5 == 4 ? 1 : 0);

    std::vector<std::string> names;
    names.reserve(kStageNum);
    const int goldenChance = relicLv_[14] + 1 + getSpAvatarUpPercent(2);
    bool golden = false;
    for (int stage = 0; stage < kStageNum - 1; ++stage) {
        // Once the golden monster is placed, the short circuit skips further chance draws, so the
        // count of random values used varies from roster to roster.
        if (!golden && draw(100) < goldenChance) {
            names.emplace_back(kGoldenMonster);
            golden = true;
        } else {
            names.push_back(regularMonster());
        }
    }

    // Cleared first, because several branches below leave it alone and the boss of an earlier
    // roster would otherwise stay.
    spBoss_ = 0;
    const int r = draw(100);
    if (area == 49) {
        spBoss_ = 1 + draw(2);
    } else if (area == 24) {
        // Area 24 gives this boss for certain, without the ticket limit that ticketBossDrawn
        // applies elsewhere.
        spBoss_ = 3;
    } else if (area >= 25 && area <= 48) {
        if (ticketBossDrawn(r)) spBoss_ = 3;
    } else if (area >= 50) {
        // Both tests share one r, from opposite ends of the range. Without relic or avatar
        // bonuses, 0 to 4 gives boss 1 or 2, 80 to 99 gives boss 3 if the tickets allow, and 5 to
        // 79 gives none.
        if (r < relicLv_[15] + 5 + getSpAvatarUpPercent(1)) {
            spBoss_ = 1 + draw(2);
        } else if (ticketBossDrawn(r)) {
            spBoss_ = 3;
        }
    }
    names.push_back(eng::formatString("monster_b_%03d.png", boss));
    return names;
}

std::vector<std::string> DataManager::getMobFileNames(bool renew) {
    // An empty first entry (never loaded) counts as no roster, like "0".
    const bool none = mobHistory_[0].empty() || mobHistory_[0] == "0";
    // With renew false a stored roster comes back unchanged, and spBoss_ keeps its value too.
    if (renew || none) {
        const std::vector<std::string> names = createMobFileNames(area_);
        std::copy(names.begin(), names.end(), mobHistory_.begin());
    }
    return {mobHistory_.begin(), mobHistory_.end()};
}

std::vector<std::string> DataManager::getPreChallengeMobFileNames() {
    // Passing false is enough here, since an empty roster is created in any case. It must happen
    // before stage 8 is replaced, or the new roster would overwrite that entry.
    if (mobHistory_[0].empty() || mobHistory_[0] == "0") getMobFileNames(false);
    // Stage 8 again, with its own golden chance whatever else stands in the roster.
    const int goldenChance = relicLv_[14] + getSpAvatarUpPercent(2) + 1;
    // Every call draws this stage afresh, while the other stages and spBoss_ stay as they are.
    mobHistory_[8] = draw(100) < goldenChance ? std::string(kGoldenMonster) : regularMonster();
    return {mobHistory_.begin(), mobHistory_.end()};
}

// --- Backgrounds, boss time, first stage -------------------------------------------------

int DataManager::getBgNo() const {
    return (area_ / 5) % 20;
}

int DataManager::getPrevBgNo() const {
    return (area_ / 5 - 1) % 20;  // -1 for the first world
}

std::vector<std::string> DataManager::getAreaFile(int area) const {
    auto name = [](int bg) { return eng::formatString("main_area_%02d.png", bg); };
    // Previous, current and next area in that order. Area 0 has no previous one and gets an empty
    // name; area 5 gives backgrounds 00, 01 and 01.
    return {area == 0 ? std::string() : name(((area - 1) / 5) % 20), name((area / 5) % 20),
            name(((area + 1) / 5) % 20)};
}

float DataManager::getBossTime() const {
    return 30.0f + static_cast<float>(relicLv_[13]);
}

int DataManager::getFirstStageNo() const {
    return relicLv_[17];
}

// --- Story and help files ----------------------------------------------------------------

std::vector<std::string> DataManager::getStoryFileNames() const {
    std::vector<std::string> names;
    names.reserve(kStoryFileNum);
    const size_t folder = std::char_traits<char>::length(story::kFolder);
    for (const std::string& path : recordedStoryFiles())
        names.push_back(path.substr(folder));
    return names;
}

int DataManager::getStoryFileKey(const std::string& path) const {
    const auto& files = recordedStoryFiles();
    for (int i = 0; i < kStoryFileNum; ++i) {
        if (path == files[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

bool DataManager::isShowStoryFile(const std::string& path) const {
    return getShowStoryFileDate(path) >= 1;
}

void DataManager::setShowStoryFile(const std::string& path) {
    const int key = getStoryFileKey(path);
    if (key < 0) {
        eng::logError("setShowStoryFile: %s is not a story file", path.c_str());
        return;
    }
    // Only the first showing is recorded; a value below 1 means not shown yet, so later calls
    // leave the date alone.
    if (showStoryFiles_[key] < 1) showStoryFiles_[key] = Utils::now();
}

int DataManager::getShowStoryFileDate(const std::string& path) const {
    const int key = getStoryFileKey(path);
    if (key < 0) {
        eng::logError("story file %s is not in the list", path.c_str());
        // An unknown path gives the same 0 as a listed file that was never shown, so
        // isShowStoryFile answers false for both.
        return 0;
    }
    return showStoryFiles_[key];
}
