/*
 * Holds the game's record in one lazily created object and keeps its derived values in step with
 * it. Setters that do more than store compare the new value with the old one, raise lifetime
 * counters or maxima, and drop the cached amounts that depended on it. Coins enter through addCoin
 * and leave through subCoin, which also tells the level-up buttons to refresh. The refresh signals
 * are polled: one method raises them, and the matching getter answers true and uses them up. List
 * access goes through an index check first, so a bad index changes nothing and reads as a neutral
 * value.
 */
#include "model/DataManager.h"

#include <numeric>

#include "engine/core/Log.h"
#include "model/DeviceLanguage.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "model/RecordIndex.h"
#include "support/text/SettingsKeys.h"

namespace {

// Lifetime coins from which the rare armor of mercenary 3 is granted.
constexpr long long kRareArmor3TotalCoin = 1'000'000'000'000LL;
constexpr int kRareArmor3Mercenary = 3;
constexpr int kRareArmorNo = 4;

}  // namespace

// --- Creation and access -----------------------------------------------------------------

std::unique_ptr<DataManager>& DataManager::instanceSlot() {
    // A local static is built on first use, so no start-up order between source files matters.
    // Handing out the owning pointer itself lets the record be dropped and built again.
    static std::unique_ptr<DataManager> instance;
    return instance;
}

DataManager* DataManager::getInstance() {
    std::unique_ptr<DataManager>& slot = instanceSlot();
    // The constructor is private, so std::make_unique could not reach it. The slot stays empty
    // until the constructor returns, so nothing run from there may call getInstance(): it would
    // start building a second record.
    if (!slot) slot.reset(new DataManager());
    return slot.get();
}

int DataManager::defaultLanguageType() {
    const int code = language::deviceCode();
    const bool kept = code == language::kJapanese || code == language::kChineseTaiwan ||
                      code == language::kChineseHongKong;
    return kept ? code : 0;
}

DataManager::DataManager() {
    applyDefaults();
    // This array has no initial values of its own in the class; without the fill, leftover memory
    // would pass for bonuses already computed.
    passiveSkillUpPercents_.fill(-1);
    loadFromStore();
}

DataManager::~DataManager() = default;

// applyDefaults() and loadFromStore() (DataManagerSave.cpp): the persisted fields take the
// defaults of their table, makeEncryptDatabase() creates the save file if it is missing,
// then load() reads every value over those defaults. The test resets
// of the singleton live there too, since they deal with the save file.

// --- Properties --------------------------------------------------------------------------

int DataManager::getPrestigeMovie() const {
    return prestigeMovie_;
}
void DataManager::setPrestigeMovie(int v) {
    prestigeMovie_ = v;
}
int DataManager::getPrestigeArmor() const {
    return prestigeArmor_;
}
void DataManager::setPrestigeArmor(int v) {
    prestigeArmor_ = v;
}
int DataManager::getLanguageType() const {
    return languageType_;
}
void DataManager::setLanguageType(int v) {
    languageType_ = v;
}
int DataManager::getDisabledPopupAds() const {
    return disabledPopupAds_;
}
void DataManager::setDisabledPopupAds(int v) {
    disabledPopupAds_ = v;
}
int DataManager::getStage() const {
    return stage_;
}
void DataManager::setStage(int v) {
    stage_ = v;
}
int DataManager::getUnitRelic() const {
    return unitRelic_;
}
void DataManager::setUnitRelic(int v) {
    unitRelic_ = v;
}
int DataManager::getEscape() const {
    return escape_;
}
void DataManager::setEscape(int v) {
    escape_ = v;
}
BigInt DataManager::getTotalTapNum() const {
    return totalTapNum_;
}
void DataManager::setTotalTapNum(const BigInt& v) {
    totalTapNum_ = v;
}
BigInt DataManager::getTapNum() const {
    return tapNum_;
}
void DataManager::setTapNum(const BigInt& v) {
    tapNum_ = v;
}
int DataManager::getZakoKillNum() const {
    return zakoKillNum_;
}
void DataManager::setZakoKillNum(int v) {
    zakoKillNum_ = v;
}
int DataManager::getBossKillNum() const {
    return bossKillNum_;
}
void DataManager::setBossKillNum(int v) {
    bossKillNum_ = v;
}
int DataManager::getMaxPlayerLv() const {
    return maxPlayerLv_;
}
// Stores even a lower value; it is setPlayerLv that only ever raises this maximum.
void DataManager::setMaxPlayerLv(int v) {
    maxPlayerLv_ = v;
}
int DataManager::getTotalClearArea() const {
    return totalClearArea_;
}
void DataManager::setTotalClearArea(int v) {
    totalClearArea_ = v;
}
int DataManager::getTotalUsedSkillNum() const {
    return totalUsedSkillNum_;
}
void DataManager::setTotalUsedSkillNum(int v) {
    totalUsedSkillNum_ = v;
}
BigInt DataManager::getTotalCoin() const {
    return totalCoin_;
}
// Writes the lifetime total directly, without the rare armor check that addCoin makes.
void DataManager::setTotalCoin(const BigInt& v) {
    totalCoin_ = v;
}
BigInt DataManager::getMaxTotalCoin() const {
    return maxTotalCoin_;
}
void DataManager::setMaxTotalCoin(const BigInt& v) {
    maxTotalCoin_ = v;
}
BigInt DataManager::getMaxCoin() const {
    return maxCoin_;
}
void DataManager::setMaxCoin(const BigInt& v) {
    maxCoin_ = v;
}
BigInt DataManager::getTotalCriticalNum() const {
    return totalCriticalNum_;
}
void DataManager::setTotalCriticalNum(const BigInt& v) {
    totalCriticalNum_ = v;
}
bool DataManager::getForgroundFlg() const {
    return forgroundFlg_;
}
void DataManager::setForgroundFlg(bool v) {
    forgroundFlg_ = v;
}
int DataManager::getDailySnsGetDate() const {
    return dailySnsGetDate_;
}
void DataManager::setDailySnsGetDate(int v) {
    dailySnsGetDate_ = v;
}
int DataManager::getTapGoddessNum() const {
    return tapGoddessNum_;
}
void DataManager::setTapGoddessNum(int v) {
    tapGoddessNum_ = v;
}
int DataManager::getCrystal() const {
    return crystal_;
}
void DataManager::setCrystal(int v) {
    crystal_ = v;
}
int DataManager::getCrystalSeed() const {
    return crystalSeed_;
}
void DataManager::setCrystalSeed(int v) {
    crystalSeed_ = v;
}
int DataManager::getMaxTotalLevel() const {
    return maxTotalLevel_;
}
// A plain store as well; getTotalLevel is where the maximum follows the mercenary levels.
void DataManager::setMaxTotalLevel(int v) {
    maxTotalLevel_ = v;
}
float DataManager::getAutoTapTime() const {
    return autoTapTime_;
}
void DataManager::setAutoTapTime(float v) {
    autoTapTime_ = v;
}
int DataManager::getReviewFlg() const {
    return reviewFlg_;
}
void DataManager::setReviewFlg(int v) {
    reviewFlg_ = v;
}
BigInt DataManager::getSleepCoin() const {
    return sleepCoin_;
}
void DataManager::setSleepCoin(const BigInt& v) {
    sleepCoin_ = v;
}
int DataManager::getCasinoWinNum() const {
    return casinoWinNum_;
}
void DataManager::setCasinoWinNum(int v) {
    casinoWinNum_ = v;
}
int DataManager::getDailyLoginNum() const {
    return dailyLoginNum_;
}
void DataManager::setDailyLoginNum(int v) {
    dailyLoginNum_ = v;
}
int DataManager::getSpBoss() const {
    return spBoss_;
}
void DataManager::setSpBoss(int v) {
    spBoss_ = v;
}
int DataManager::getCasinoTicket() const {
    return casinoTicket_;
}
void DataManager::setCasinoTicket(int v) {
    casinoTicket_ = v;
}
int DataManager::getTotalCasinoTicketNum() const {
    return totalCasinoTicketNum_;
}
void DataManager::setTotalCasinoTicketNum(int v) {
    totalCasinoTicketNum_ = v;
}
int DataManager::getTotalEscapeNum() const {
    return totalEscapeNum_;
}
void DataManager::setTotalEscapeNum(int v) {
    totalEscapeNum_ = v;
}
int DataManager::getTotalPrestigeNum() const {
    return totalPrestigeNum_;
}
void DataManager::setTotalPrestigeNum(int v) {
    totalPrestigeNum_ = v;
}
int DataManager::getMaxArea() const {
    return maxArea_;
}
int DataManager::getTotalDiamond() const {
    return totalDiamond_;
}
BigInt DataManager::getMaxDmg() const {
    return maxDmg_;
}

void DataManager::setMaxDmg(const BigInt& v) {
    if (v > maxDmg_) maxDmg_ = v;
}

int DataManager::getDiamond() const {
    return diamond_;
}

void DataManager::setDiamond(int v) {
    // Has to come before the new balance is stored. Going from 10 to 25 adds 15 to the lifetime
    // total; going from 25 to 5 adds nothing, so spending never lowers it.
    if (v > diamond_) totalDiamond_ += v - diamond_;
    diamond_ = v;
}

int DataManager::getArea() const {
    return area_;
}

void DataManager::setArea(int v) {
    area_ = v;
    // A later return to a lower area leaves the maximum where it was.
    if (v > maxArea_) maxArea_ = v;
}

int DataManager::getPlayerLv() const {
    return playerLv_;
}

void DataManager::setPlayerLv(int v) {
    if (v > maxPlayerLv_) maxPlayerLv_ = v;
    // Adds the difference, so it must be worked out while playerLv_ still holds the old level:
    // from 10 to 20 counts 10 level-ups, not one.
    totalLvUpNum_ += v - playerLv_;
    playerLv_ = v;
}

int DataManager::getUnitPlayer() const {
    return unitPlayer_;
}
void DataManager::setUnitPlayer(int v) {
    unitPlayer_ = v;
}
int DataManager::getUnitMercenary() const {
    return unitMercenary_;
}

void DataManager::setUnitMercenary(int v) {
    clearMercenaryCostCaches();
    unitMercenary_ = v;
}

// --- Currency ----------------------------------------------------------------------------

void DataManager::addCoin(const BigInt& x) {
    // A negative amount would lower the lifetime total and take coins without the floor that
    // subCoin keeps.
    if (x.sign() < 0) {
        eng::logError("addCoin: negative amount %s refused", Utils::toText(x).c_str());
        return;
    }
    totalCoin_ += x;
    // The lifetime total stays above the limit once it has passed it, so this runs on every later
    // gain; newRareMercenaryArmor returns early when the armor is already owned.
    if (totalCoin_ >= kRareArmor3TotalCoin) newRareMercenaryArmor(kRareArmor3Mercenary);
    coin_ += x;
    // Both maxima follow the balance held at one moment, not the sum earned: earning 100, spending
    // 80 and earning 50 gives a balance of 70, a maximum of 100 and a lifetime total of 150.
    if (coin_ > maxTotalCoin_) maxTotalCoin_ = coin_;
    if (coin_ > maxCoin_) maxCoin_ = coin_;
}

void DataManager::subCoin(const BigInt& x) {
    if (x.sign() < 0) {
        eng::logError("subCoin: negative amount %s refused", Utils::toText(x).c_str());
        return;
    }
    // The caller is not told of a shortage: asked for 50 with 30 held, this logs both amounts,
    // leaves 0 and returns as usual. Affordability therefore has to be checked before the call.
    if (x > coin_) {
        eng::logError("subCoin: paying %s with %s coins held; balance set to 0",
                      Utils::toText(x).c_str(), Utils::toText(coin_).c_str());
        coin_ = 0;
    } else {
        coin_ -= x;
    }
    // Reached after a shortage too, since the balance has changed then as well and what the
    // buttons offer depends on it.
    reloadLvUpBtn();
}

std::string DataManager::getFormatCoin() const {
    return Utils::formatNumberK(coin_);
}

// --- Purchase steps ----------------------------------------------------------------------

namespace {
// The two arrays run in parallel: index i gives the label and the level count of the same step, so
// they must be changed together. "Max" pairs with 1000, an upper limit rather than a fixed amount.
constexpr std::array<const char*, 4> kUnitStrings = {"x1", "x10", "x100", "Max"};
constexpr std::array<int, 4> kUnitNums = {1, 10, 100, 1000};
}  // namespace

// A bad index gives "x1", and getUnitNum then gives 1, so label and count still agree.
std::string DataManager::getUnitString(int unit) {
    if (!validRecordIndex(unit, static_cast<int>(kUnitStrings.size()), "getUnitString"))
        return kUnitStrings[0];
    return kUnitStrings[unit];
}

int DataManager::getUnitNum(int unit) {
    if (!validRecordIndex(unit, static_cast<int>(kUnitNums.size()), "getUnitNum"))
        return kUnitNums[0];
    return kUnitNums[unit];
}

// --- Levels and ownership ----------------------------------------------------------------

int DataManager::getMercenaryLv(int m) const {
    if (!validRecordIndex(m, kMercenaryNum, "getMercenaryLv")) return 0;
    return mercenaryLvs_[m];
}

// The cost cache is keyed by mercenary and level count, not by the current level, so prices from
// the old level would be served again if it were not emptied. The level difference is taken before
// the store, and getTotalLevel is called after it, only for its effect on the stored maximum.
void DataManager::setMercenaryLv(int m, int lv) {
    if (!validRecordIndex(m, kMercenaryNum, "setMercenaryLv")) return;
    clearMercenaryCostCaches();
    totalLvUpNum_ += lv - mercenaryLvs_[m];
    mercenaryLvs_[m] = lv;
    getTotalLevel();
}

int DataManager::getCurrentMercenaryNum() const {
    int n = 0;
    for (int lv : mercenaryLvs_)
        if (lv >= 1) ++n;
    return n;
}

// Not const, because asking may raise the maximum. That maximum leaves out the hero: with
// mercenaries at 30 and 20 and the hero at 15, it is raised to 50 while the answer is 65.
int DataManager::getTotalLevel() {
    int sum = std::accumulate(mercenaryLvs_.begin(), mercenaryLvs_.end(), 0);
    if (sum > maxTotalLevel_) maxTotalLevel_ = sum;
    return sum + playerLv_;
}

int DataManager::getSkillLv(int i) const {
    if (!validRecordIndex(i, kSkillNum, "getSkillLv")) return 0;
    return skillLvs_[i];
}

void DataManager::setSkillLv(int i, int lv) {
    if (!validRecordIndex(i, kSkillNum, "setSkillLv")) return;
    ++totalSkillLvUpNum_;
    skillLvs_[i] = lv;
}

int DataManager::getRelicLv(int r) const {
    if (!validRecordIndex(r, kRelicNum, "getRelicLv")) return 0;
    return relicLv_[r];
}

void DataManager::setRelicLv(int r, int lv) {
    if (!validRecordIndex(r, kRelicNum, "setRelicLv")) return;
    relicLv_[r] = lv;
}

std::vector<int> DataManager::getOpenRelic() const {
    std::vector<int> open;
    for (int r = 0; r < kRelicNum; ++r)
        if (relicLv_[r] > 0) open.push_back(r);
    return open;
}

int DataManager::getMercenaryEquipArmorNo(int m) const {
    if (!validRecordIndex(m, kMercenaryNum, "getMercenaryEquipArmorNo")) return 0;
    return mercenaryArmorNo_[m];
}

// Equipping changes which armors count towards the type 0 bonus, so that cache is reset to "not
// computed". The count of owned armors does not depend on what is worn and is kept.
void DataManager::setMercenaryEquipArmorNo(int m, int k) {
    if (!validRecordIndex(m, kMercenaryNum, "setMercenaryEquipArmorNo")) return;
    if (!validRecordIndex(k, kMercenaryArmorNum, "setMercenaryEquipArmorNo armor")) return;
    armor0UpPercent_ = -1;
    mercenaryArmorNo_[m] = k;
}

int DataManager::getMercenaryArmorLv(int m, int k) const {
    if (!validRecordIndex(m, kMercenaryNum, "getMercenaryArmorLv")) return 0;
    if (!validRecordIndex(k, kMercenaryArmorNum, "getMercenaryArmorLv armor")) return 0;
    // One flat list holds five armors per mercenary: armor 4 of mercenary 3 is at 3 * 5 + 4 = 19.
    // Checking k by itself matters, because k = 5 would silently land on armor 0 of the next
    // mercenary.
    return mercenaryArmorLv_[m * kMercenaryArmorNum + k];
}

// A new level can change both the bonus of the worn armors and, when it goes from 0 to 1, the
// number owned, so both caches are reset.
void DataManager::setMercenaryArmorLv(int m, int k, int lv) {
    if (!validRecordIndex(m, kMercenaryNum, "setMercenaryArmorLv")) return;
    if (!validRecordIndex(k, kMercenaryArmorNum, "setMercenaryArmorLv armor")) return;
    armor0UpPercent_ = -1;
    openMercenaryArmorNum_ = -1;
    mercenaryArmorLv_[m * kMercenaryArmorNum + k] = lv;
}

bool DataManager::hasMercenaryArmor(int m, int k) const {
    if (!validRecordIndex(m, kMercenaryNum, "hasMercenaryArmor")) return false;
    if (!validRecordIndex(k, kMercenaryArmorNum, "hasMercenaryArmor armor")) return false;
    // Armor 0 counts as owned whatever level is stored for it; the others need level 1.
    return k == 0 || mercenaryArmorLv_[m * kMercenaryArmorNum + k] >= 1;
}

void DataManager::newRareMercenaryArmor(int m) {
    if (!validRecordIndex(m, kMercenaryNum, "newRareMercenaryArmor")) return;
    // Makes repeated calls harmless: without it, an armor already raised would fall back to level
    // 1 and be recorded as new again.
    if (hasMercenaryArmor(m, kRareArmorNo)) return;
    setMercenaryArmorLv(m, kRareArmorNo, 1);
    // Same numbering as the armor level list, so one number names both mercenary and armor: 19 for
    // mercenary 3.
    prestigeArmor_ = m * kMercenaryArmorNum + kRareArmorNo;
}

int DataManager::getMercenaryPassiveSkillLv(int m) const {
    if (!validRecordIndex(m, kMercenaryNum, "getMercenaryPassiveSkillLv")) return 0;
    return mercenaryPassiveSkills_[m];
}

bool DataManager::isOpenPassiveSkill(int m, int n) const {
    if (!validRecordIndex(m, kMercenaryNum, "isOpenPassiveSkill")) return false;
    // Passive skills open in order, so a single count stands for the whole set: with 3 opened, n =
    // 3 is open and n = 4 is not.
    return mercenaryPassiveSkills_[m] >= n;
}

void DataManager::lvUpPassiveSkill(int m) {
    if (!validRecordIndex(m, kMercenaryNum, "lvUpPassiveSkill")) return;
    ++mercenaryPassiveSkills_[m];
    ++totalPassiveSkillOpenNum_;
    clearMercenaryCostCaches();
    // The totals are kept per bonus type over all mercenaries, and the type just opened is not
    // known here, so all of them are marked for recomputing.
    passiveSkillUpPercents_.fill(-1);
}

namespace {
// The ownership cell of avatar i in one kind's list, or nullptr (logged) when i is outside it.
template <typename Flags>
auto avatarCell(Flags& flags, int i) -> decltype(&flags[0]) {
    // The return type follows the list: a const list, as in hasAvatar, gives a const pointer, and
    // setAvatar gets a writable one. That lets one helper serve three arrays of different lengths.
    return validRecordIndex(i, static_cast<int>(flags.size()), "avatar") ? &flags[i] : nullptr;
}
}  // namespace

bool DataManager::hasAvatar(int i, int kind) const {
    if (!validRecordIndex(kind, kAvatarKindNum, "hasAvatar kind")) return false;
    if (i == 0) return true;
    const int* cell = kind == 0   ? avatarCell(hasAvatarNo0_, i)
                      : kind == 1 ? avatarCell(hasAvatarNo1_, i)
                                  : avatarCell(hasAvatarNo2_, i);
    return cell && *cell == 1;
}

void DataManager::setAvatar(int i, int kind, bool owned) {
    if (!validRecordIndex(kind, kAvatarKindNum, "setAvatar kind")) return;
    // The kind has been checked to be 0, 1 or 2, so the last branch can only mean 2. A bad avatar
    // index gives nullptr, and nothing is written.
    int* cell = kind == 0   ? avatarCell(hasAvatarNo0_, i)
                : kind == 1 ? avatarCell(hasAvatarNo1_, i)
                            : avatarCell(hasAvatarNo2_, i);
    if (cell) *cell = owned ? 1 : 0;
}

int DataManager::getEquipAvatar(int kind) const {
    if (!validRecordIndex(kind, kAvatarKindNum, "getEquipAvatar")) return 0;
    return avatarNo_[kind];
}

void DataManager::setEquipAvatar(int i, int kind) {
    if (!validRecordIndex(kind, kAvatarKindNum, "setEquipAvatar")) return;
    // The kind must be checked before this line, as it picks the limit here. The limits differ:
    // avatar 30 is accepted for kind 1, which has 36, but not for kind 0, which has 27.
    if (!validRecordIndex(i, kAvatarNum[kind], "setEquipAvatar avatar")) return;
    avatarNo_[kind] = i;
}

int DataManager::getAchievementLv(int i) const {
    if (!validRecordIndex(i, kAchievementNum, "getAchievementLv")) return 0;
    return achievementLvs_[i];
}

void DataManager::setAchievementLv(int i, int lv) {
    if (!validRecordIndex(i, kAchievementNum, "setAchievementLv")) return;
    achievementLvs_[i] = lv;
}

bool DataManager::isShowHelp(int i) const {
    if (!validRecordIndex(i, kHelpNum, "isShowHelp")) return false;
    // The stored flag means "already shown", so the answer is its opposite. A page out of range
    // answers false, so no caller is told to show it.
    return help_[i] == 0;
}

void DataManager::setShowHelp(int i) {
    if (!validRecordIndex(i, kHelpNum, "setShowHelp")) return;
    help_[i] = 1;
}

// --- Screen refresh signals --------------------------------------------------------------

void DataManager::clearMercenaryCostCaches() {
    // The running totals and counts are two halves of one search state per mercenary; emptying
    // only one would make the search resume from values that do not match.
    mercenaryLvUpCosts_.clear();
    mercenaryMaxUpTotals_.clear();
    mercenaryMaxUpCounts_.clear();
}

void DataManager::reloadPlayerLvupBtn() {
    reloadPlayerLvupBtn_ = true;
}

bool DataManager::getReloadPlayerLvupBtn() {
    // Reading takes the signal, so only one place should poll it; a second reader would get false.
    // Several raises before a read count as one.
    bool pending = reloadPlayerLvupBtn_;
    reloadPlayerLvupBtn_ = false;
    return pending;
}

void DataManager::reloadMercenaryLvupBtn() {
    // The set holds the mercenaries already refreshed, so emptying it raises the signal for all of
    // them at once.
    mercenaryReloadMarks_.clear();
}

bool DataManager::getReloadMercenaryLvupBtn(int m) {
    // The insert succeeds only the first time. After a reload, asking for mercenary 2 gives true
    // and then false, while mercenary 5 still gets its own true. The set starts empty, so the
    // first question about each also gives true.
    return mercenaryReloadMarks_.insert(m).second;
}

void DataManager::reloadLvUpBtn() {
    clearMercenaryCostCaches();
    reloadPlayerLvupBtn();
    reloadMercenaryLvupBtn();
}

// --- Tutorial ----------------------------------------------------------------------------

bool DataManager::getTutorialEndFlg() {
    // Step 24 still belongs to the tutorial; 25 is the first that counts as over.
    bool over = tutorialState_ > kTutorialLastState;
    // welcomeChecked_ lasts for this run only and spares the later calls from reading the setting;
    // the stored setting is what stops the reward from appearing again after a restart.
    if (over && !welcomeChecked_) {
        // Marked first: the welcome reward saves the record, and saving asks this again.
        welcomeChecked_ = true;
        if (setting::read(setting::kWelcomeShown) == 0) {
            editionHooks().CreateYYlayer();
            editionHooks().Showyyjl();
            setting::write(setting::kWelcomeShown, 1);
            postGameEvent(event::kKivShowZS);
        }
    }
    return over;
}
