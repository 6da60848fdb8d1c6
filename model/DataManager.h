#pragma once
// The one record of the game's state: currencies, levels, counters, ownership, timers and
// the caches of expensive computed amounts. Every screen reads and changes the game
// through it. A process-wide singleton, created on first use; main thread only.
//
// Sources: DataManager.cpp (record, currency, levels, ownership, refresh signals,
// tutorial), DataManagerSkills.cpp (skills, timers and boosts), DataManagerSave.cpp (the
// save database), and one file per group of rules and formulas.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "model/HelpPages.h"
#include "model/HpCheckpoints.h"
#include "model/SkillKinds.h"
#include "model/Utils.h"

namespace persist {
struct Table;
}

class DataManager {
public:
    // --- Sizes of the record's lists -----------------------------------------------------

    static constexpr int kHelpNum = help::kNum;
    static constexpr int kRelicNum = 23;
    static constexpr int kStageNum = 10;  // stages of an area; 9 is the boss
    static constexpr int kAvatarKindNum = 3;
    static constexpr std::array<int, kAvatarKindNum> kAvatarNum = {27, 36, 24};
    static constexpr int kAchievementNum = 19;
    static constexpr int kMercenaryNum = 13;
    static constexpr int kMercenaryArmorNum = 5;  // armors per mercenary; 4 is the rare one
    static constexpr int kSkillNum = skill::kActiveNum;
    static constexpr int kArmorSkillNum = armorskill::kNum;  // armor skills 1 to 5; 0 unused
    static constexpr int kPassiveTypeNum = passive::kNum;    // passive bonus types 0 to 8
    static constexpr int kStoryFileNum = 38;
    static constexpr int kTutorialLastState = 24;  // the tutorial is over above this step

    // --- Creation and access -------------------------------------------------------------

    // The record, built on the first call (defaults, then the save database).
    static DataManager* getInstance();
    // Drops the record and deletes the save database (a new installation); the next
    // getInstance() builds a fresh one. Tests only.
    static void resetInstanceForTests();
    // Drops the record but keeps the save database (the app restarting). Tests only.
    static void restartInstanceForTests();
    // The default language type: the device's language code (model/DeviceLanguage.h)
    // when it is Japanese (9) or Traditional Chinese (19, 20), else 0.
    static int defaultLanguageType();

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // --- Properties (virtual accessors; setters only store unless noted) -----------------

    virtual int getPrestigeMovie() const;
    virtual void setPrestigeMovie(int v);
    virtual int getPrestigeArmor() const;
    virtual void setPrestigeArmor(int v);
    virtual int getLanguageType() const;
    virtual void setLanguageType(int v);
    virtual int getDisabledPopupAds() const;
    virtual void setDisabledPopupAds(int v);
    virtual int getStage() const;
    virtual void setStage(int v);
    virtual int getUnitRelic() const;
    virtual void setUnitRelic(int v);
    virtual int getEscape() const;
    virtual void setEscape(int v);
    virtual BigInt getTotalTapNum() const;
    virtual void setTotalTapNum(const BigInt& v);
    virtual BigInt getTapNum() const;
    virtual void setTapNum(const BigInt& v);
    virtual int getZakoKillNum() const;
    virtual void setZakoKillNum(int v);
    virtual int getBossKillNum() const;
    virtual void setBossKillNum(int v);
    virtual int getMaxPlayerLv() const;
    virtual void setMaxPlayerLv(int v);
    virtual int getTotalClearArea() const;
    virtual void setTotalClearArea(int v);
    virtual int getTotalUsedSkillNum() const;
    virtual void setTotalUsedSkillNum(int v);
    virtual BigInt getTotalCoin() const;
    virtual void setTotalCoin(const BigInt& v);
    virtual BigInt getMaxTotalCoin() const;
    virtual void setMaxTotalCoin(const BigInt& v);
    virtual BigInt getMaxCoin() const;
    virtual void setMaxCoin(const BigInt& v);
    virtual BigInt getTotalCriticalNum() const;
    virtual void setTotalCriticalNum(const BigInt& v);
    virtual bool getForgroundFlg() const;
    virtual void setForgroundFlg(bool v);
    virtual int getDailySnsGetDate() const;
    virtual void setDailySnsGetDate(int v);
    virtual int getTapGoddessNum() const;
    virtual void setTapGoddessNum(int v);
    virtual int getCrystal() const;
    virtual void setCrystal(int v);
    virtual int getCrystalSeed() const;
    virtual void setCrystalSeed(int v);
    virtual int getMaxTotalLevel() const;
    virtual void setMaxTotalLevel(int v);
    virtual float getAutoTapTime() const;
    virtual void setAutoTapTime(float v);
    virtual int getReviewFlg() const;
    virtual void setReviewFlg(int v);
    virtual BigInt getSleepCoin() const;
    virtual void setSleepCoin(const BigInt& v);
    virtual int getCasinoWinNum() const;
    virtual void setCasinoWinNum(int v);
    virtual int getDailyLoginNum() const;
    virtual void setDailyLoginNum(int v);
    virtual int getSpBoss() const;
    virtual void setSpBoss(int v);
    virtual int getCasinoTicket() const;
    virtual void setCasinoTicket(int v);
    virtual int getTotalCasinoTicketNum() const;
    virtual void setTotalCasinoTicketNum(int v);
    virtual int getTotalEscapeNum() const;
    virtual void setTotalEscapeNum(int v);
    virtual int getTotalPrestigeNum() const;
    virtual void setTotalPrestigeNum(int v);
    virtual int getMaxArea() const;       // raised by setArea
    virtual int getTotalDiamond() const;  // raised by setDiamond
    virtual BigInt getMaxDmg() const;
    virtual void setMaxDmg(const BigInt& v);  // keeps the larger value
    virtual int getDiamond() const;
    virtual void setDiamond(int v);  // a rise is added to TotalDiamond
    virtual int getArea() const;
    virtual void setArea(int v);  // raises MaxArea
    virtual int getPlayerLv() const;
    virtual void setPlayerLv(int v);  // raises MaxPlayerLv, counts the levels gained
    virtual int getUnitPlayer() const;
    virtual void setUnitPlayer(int v);
    virtual int getUnitMercenary() const;
    virtual void setUnitMercenary(int v);  // empties the mercenary cost caches

    // Declared after the properties so that their accessors keep their order.
    virtual ~DataManager();

    // --- Lifetime counters without a property ------------------------------------------

    BigInt getTotalLvUpNum() const { return totalLvUpNum_; }
    BigInt getTotalCrystalGetNum() const { return totalCrystalGetNum_; }
    BigInt getMaxTotalMercenaryDps() const { return maxTotalMercenaryDps_; }
    int getTotalSkillLvUpNum() const { return totalSkillLvUpNum_; }
    int getTotalPassiveSkillOpenNum() const { return totalPassiveSkillOpenNum_; }
    int getTotalUseSkillNum() const { return totalUseSkillNum_; }
    int getLastSaveTime() const { return lastSaveTime_; }

    // --- Currency ------------------------------------------------------------------------

    // Raises TotalCoin (granting the rare armor of mercenary 3 from 10^12 on), the coins,
    // and MaxTotalCoin and MaxCoin to the new balance. A negative amount is refused.
    void addCoin(const BigInt& x);
    // Pays x (callers check affordability; the balance never goes below 0), then
    // reloadLvUpBtn().
    void subCoin(const BigInt& x);
    BigInt getCoin() const { return coin_; }
    std::string getFormatCoin() const;

    // --- Purchase steps ("x1", "x10", "x100", "Max" for 1, 10, 100, 1000 levels) ---------

    static std::string getUnitString(int unit);
    static int getUnitNum(int unit);

    // --- Levels and ownership (indices out of range are logged and ignored) -------------

    int getMercenaryLv(int m) const;
    // Empties the mercenary cost caches, counts the levels gained, stores, then
    // getTotalLevel().
    void setMercenaryLv(int m, int lv);
    int getCurrentMercenaryNum() const;  // mercenaries hired
    // Sum of the mercenary levels (raising MaxTotalLevel to it) plus the hero level.
    int getTotalLevel();

    int getSkillLv(int i) const;
    void setSkillLv(int i, int lv);  // also counts one skill level-up

    int getRelicLv(int r) const;
    void setRelicLv(int r, int lv);
    std::vector<int> getOpenRelic() const;  // relics with a level, ascending

    int getMercenaryEquipArmorNo(int m) const;
    void setMercenaryEquipArmorNo(int m, int k);
    int getMercenaryArmorLv(int m, int k) const;
    void setMercenaryArmorLv(int m, int k, int lv);
    bool hasMercenaryArmor(int m, int k) const;  // armor 0 is always owned
    // Gives armor 4 of mercenary m level 1 and records it in PrestigeArmor, unless owned.
    void newRareMercenaryArmor(int m);

    int getMercenaryPassiveSkillLv(int m) const;  // passive skills opened
    bool isOpenPassiveSkill(int m, int n) const;
    // Opens the next passive skill of m; empties the mercenary cost caches and the passive
    // bonus totals.
    void lvUpPassiveSkill(int m);

    bool hasAvatar(int i, int kind) const;  // avatar 0 of every kind is always owned
    void setAvatar(int i, int kind, bool owned);
    int getEquipAvatar(int kind) const;
    void setEquipAvatar(int i, int kind);

    int getAchievementLv(int i) const;
    void setAchievementLv(int i, int lv);

    bool isShowHelp(int i) const;  // true while help page i has not been shown
    void setShowHelp(int i);

    // --- Screen refresh signals ----------------------------------------------------------

    void reloadPlayerLvupBtn();
    bool getReloadPlayerLvupBtn();  // true once after reloadPlayerLvupBtn()
    void reloadMercenaryLvupBtn();
    bool getReloadMercenaryLvupBtn(int m);  // true once per mercenary after the reload
    // Empties the mercenary cost caches and raises both refresh signals.
    void reloadLvUpBtn();

    // --- Tutorial ------------------------------------------------------------------------

    int getTutorialState() const { return tutorialState_; }
    void incTutorialState() { ++tutorialState_; }
    // Back to the tutorial's first step (a battle scene built in the middle of it).
    void restartTutorial() { tutorialState_ = 0; }
    // True when the step is above 24. The first time in a process it answers true, the
    // welcome reward of the edition is shown (once per installation, setting::kWelcomeShown)
    // and "KivShowZS" is posted.
    bool getTutorialEndFlg();

    // --- Active skills (index 0 to 6) ----------------------------------------------------

    static constexpr std::array<int, kSkillNum> SKILL_UNLOCK_LV = {25, 25, 50, 100, 200, 300, 400};

    // Starts skill i: counts the use, active time = getSkillUsingTime(i), heal time = -1.
    void useSkill(int i);
    // A free activation: only the present time runs, no cooldown follows.
    void usePresentSkill(int i);
    float getSkillUsingTime(int i) const;  // active seconds
    float getSkillCoolTime(int i) const;   // cooldown seconds
    float getSkillTime(int i) const;
    void setSkillTime(int i, float seconds);
    float getPresentSkillTime(int i) const;
    void setPresentSkillTime(int i, float seconds);
    bool isUsingSkill(int i) const;
    bool isUsingPresentSkill(int i) const;
    bool isActiveSkill(int i) const;  // its own or its present time is running
    // Active time over and cooldown not started yet (the skill bar starts it next frame).
    bool isEndSkill(int i) const;
    void setSkillHealTime(int i);       // cooldown ends at now + getSkillCoolTime(i)
    int getSkillHealTime(int i) const;  // cooldown seconds left, 0 when none
    bool availableSkill(int i) const;   // neither just ended nor cooling
    // Ends every cooldown. A skill that is active or just ended keeps its -1 heal time, so
    // it still cools down after its active time.
    void resetSkillTime();
    int getSkillPer(int i) const;  // progress bar percent 0 to 100
    std::string getFormatSkillTime(int i) const;
    eng::Color3B getSkillPrgressColor(int i) const;
    static int getSkillUnlockLv(int i);

    // --- Skill reset item ----------------------------------------------------------------

    static constexpr int kSkillResetSeconds = 1800;

    void setSkillResetHealTime();       // recharges for 1800 s from now
    int getSkillResetHealTime() const;  // seconds left, 0 when ready
    int getSkillResetPer() const;
    std::string getFormatSkillResetTime() const;  // empty when ready
    eng::Color3B getSkillResetPrgressColor() const;

    // --- Armor skills (type 1 to 5) ------------------------------------------------------

    static constexpr float kArmorSkillSeconds = 5.0f;
    static constexpr int kArmorSkillMaxUses = 3;

    // Restarts the 5 s and stacks one more use, at most 3.
    void useArmorSkill(int k);
    bool isUsingArmorSkill(int k) const;
    float getArmorSkillTime(int k) const;
    void setArmorSkillTime(int k, float seconds);
    int getUseArmorSkillNum(int k) const;
    // Percent of the 5 s left; once run out it clears the use count and answers 0.
    int getArmorSkillPer(int k);

    // --- Boosts and cooldowns (Unix seconds; "left" values are end - now) ----------------

    static constexpr int kCoin2xSeconds = 7200;
    static constexpr int kMovieDiamondWaitSeconds = 180;
    static constexpr int kGoddessIntervalSeconds = 120;

    void startCoin2xTime();  // 2 hours of double coins from now
    int getCoin2xTime() const;
    bool isCoin2xTime() const;
    void startMovieDiamondWaitTime();  // 180 s until the next free-diamond video
    int getMovieDiamondWaitTime() const;
    bool isMovieDiamondWaitTime() const;
    void SetAutoBTNCD(int endTime);
    int GetAutoBTNCD() const;
    bool isAutoBTNCD() const;
    void SetQuiteBTNCD(int endTime);
    int GetQuiteBTNCD() const;
    bool isQuiteBTNCD() const;
    // Next goddess in 120 s; the edition bridge records the moment.
    void resetGoddessFlg();
    void KivSetGoddessFlg(int seconds);  // next goddess in the given seconds
    bool getGoddessFlg();                // tutorial over and the goddess time has passed
    // Records when the app went to the background (after that trip's save).
    void setForgroundInterTimer();
    int getForgroundInterTime() const { return forgroundInterTime_; }

    // === Balance formulas (DataManagerBalance.cpp) =======================================

    static constexpr int kAchievementGoalNum = 5;  // goals per achievement
    static constexpr int kPassiveSkillMax = 7;     // passive skills a mercenary can open
    static constexpr int kMaxUpLv = 1000;          // the "Max" step buys at most this many
    static constexpr int kSpAvatarTypeNum = 7;     // special avatar bonus types 0 to 6

    static const BigInt PLAYER_INIT_DPS;   // 2
    static const BigInt PLAYER_INIT_COST;  // 5
    // Per mercenary: hire cost, base damage, first passive skill cost, seconds per attack.
    static const std::array<BigInt, kMercenaryNum> MERCENARY_INIT_COST;
    static const std::array<BigInt, kMercenaryNum> MERCENARY_INIT_DMG;
    static const std::array<BigInt, kMercenaryNum> MERCENARY_INIT_PASSIVE_SKILL_COST;
    static constexpr std::array<float, kMercenaryNum> MERCENARY_ATTACK_SPEEDS = {
        2.2f, 1.5f, 1.4f, 1.1f, 1.2f, 1.4f, 1.7f, 1.9f, 2.5f, 2.3f, 2.1f, 2.0f, 2.4f};
    static constexpr std::array<int, kSkillNum> SKILL_INIT_COST = {150,   150,    350, 1500,
                                                                   10000, 150000, 0};
    // Mercenary level needed for the next passive skill, by passive skills opened; the
    // last entry is out of reach.
    static constexpr std::array<int, 8> PASSIVE_SKILL_UNLOCK_LV = {10,  25,  50,  100,
                                                                   200, 500, 800, 10000000};
    // Goals of the five levels of every achievement.
    static const std::array<std::array<BigInt, kAchievementGoalNum>, kAchievementNum>
        ACHIEVEMENT_GOALS;

    static const std::array<int, 8>& getPassiveSkillUnlockLvs();
    static int getPassiveSkillUnlockLv(int n);

    // Hit points of a monster of an area (a boss when the flag is set). Cached per area,
    // and at multiples of 500 in the checkpoint maps.
    BigInt getEnemyHp(int area, bool boss);
    // Puts the built-in checkpoints of areas 500 ... 5000 into both checkpoint maps
    // (load() does so after reading the stored ones).
    void applyBuiltInHpCheckpoints();
    // Brings hero and mercenary levels past the highest that play reaches (a damaged save)
    // back to it, with a log line; load() does so after reading.
    void limitLoadedLevels();
    BigInt getEnemyCoin();       // coins of one regular monster of the current area
    BigInt getTotalEnemyCoin();  // coins of a whole area: 37 regular drops

    BigInt getPlayerTdmg(int lv);  // one tap at a hero level (0 = current level)
    BigInt getMercenaryDmg(int m, int lv);
    BigInt getMercenaryDps(int m, int lv);
    // Sum over the hired mercenaries; raises the stored maximum.
    BigInt getTotalMercenaryDps();
    float getMercenaryAttackSpeed(int m) const;  // seconds per attack, halved by skill 3

    // Cost of n hero levels from a start level (0 = current level); cached, never emptied.
    BigInt getPlayerLvUpCost(int n, int from);
    int getPlayerMaxUpLv();  // hero levels the coins pay for, at most 1000
    // Cost of n levels of mercenary m from its current level; the first costs the hire.
    BigInt getMercenaryLvUpCost(int m, int n);
    // Levels of m the coins pay for, at most 1000 and never past a multiple of 1000 (so 0
    // for an unhired mercenary and at level 1000, 2000 ...).
    int getMercenaryMaxUpLv(int m);
    BigInt getSkillLvUpCost(int s) const;  // next level of active skill s; 0 for skill 6
    // Opening the next passive skill of m (0 once all seven are open).
    BigInt getMercenaryPassiveSkillCost(int m) const;
    int getNextFriendUpgradeLv(int m) const;          // level needed for the next passive
    int getShowMercenaryPassiveSkillNo(int m) const;  // passive slots shown, at most 7
    int getRelicPrice() const;                        // crystals for the next relic

    int getCriticalPer();     // critical chance in percent
    int getCriticalDmgPer();  // critical damage in percent of a normal hit

    // Sums of "num" over the owned avatars of kind 0, 1 and 2.
    int getAvatarUpTDmg() const;
    int getAvatarUpCriticalDmg() const;
    int getAvatarUpCoin() const;
    // Special bonus of type t (0 to 6) summed over the three equipped avatars.
    int getSpAvatarUpPercent(int t) const;
    // Passive bonus of type t (1 to 8) over every opened passive skill; cached.
    int getMercenaryPassiveSkillUpPercent(int t);
    int getArmor0UpPercent();          // equipped armors of type 0: 3 per level above 1
    int getOpenMercenaryArmorNum();    // owned armors 1 to 4 of every mercenary
    int getOpenMercenaryArmorBonus();  // 100 per owned armor

    int getPrestigeLevelBonus();               // getTotalLevel() / 1000
    int getPrestigeAreaBonus(int area) const;  // 10 per started ten areas from area 59
    int getPrestigeCrystalNum();               // what a prestige now pays: seeds plus both bonuses
    BigInt getAchievementGoal(int i) const;    // goal of the current level

    // === Battle rules: hits, kill rewards, armor skill rolls, relic 18, counters ========
    // (DataManagerBattle.cpp)

    static constexpr int kMaxCasinoTickets = 99;
    static constexpr int kRareArmorTaps = 200000;  // total taps for mercenary 12's rare armor

    struct Hit {
        BigInt damage;
        bool critical = false;
    };
    // A hero hit at the current level (the shadow's adds skill 1's bonus) and its critical
    // roll (one random draw).
    Hit rollPlayerHit(bool shadow);
    // A hit as a monster takes it: bosses add passive type 8, then for hero hits avatar type 3.
    BigInt getMobDmg(const BigInt& hit, bool boss, bool fromHero);
    BigInt getCutBossHp(const BigInt& hp);  // less avatar type 4 plus relic 12's level in %
    // Coins after the double-coin boost and, for the gold monster, ×5 and its bonuses.
    BigInt getMobCoin(const BigInt& coins, bool goldMonster);
    static int getMobCoinDrops(bool boss);  // coin pickups of a kill: 10 for a boss, else 3
    // One drop of skill 5's coin rain and one of armor skill 5's, for a hero hit.
    BigInt getSkillCoinRain(bool boss, bool goldMonster);
    BigInt getArmorCoinRain(bool boss, bool goldMonster);
    int getSpBossCrystalSeeds() const;     // crystal seeds of special bosses 1 and 2: area / 15
    void addSpBossCasinoTickets();         // special boss 3: 2 tickets (at most 99), counted
    int getArmorSkillChance(int m) const;  // equipped armor: level × type step + 3, percent
    // After a mercenary hit: an equipped armor of type 1 to 5 may start that armor skill.
    void rollArmorSkillOnHit(int m);
    // At a kill, for the hired mercenaries up to the first unhired one: an equipped armor of
    // type 6 to 10 may start armor skill type − 5. One random draw per roll.
    void rollArmorSkillsOnKill();
    float getMobSpeed() const;             // seconds of a monster's walk over one slot
    float getPlayerWalkFrameTime() const;  // seconds per frame of the hero's walk
    float getBgObjMoveTime() const;        // seconds of one scenery scroll step
    void countTap();                       // the 200000th gives mercenary 12 its rare armor
    void countKill(bool boss);             // every tenth ordinary kill saves in the background
    bool countEscape();                    // true when the 100th gave mercenary 9 its rare armor
    bool clearArea();  // area + 1; true when entering 155 or 355 gave a rare armor
    BigInt getPigCoin(bool doubled) const;  // piggy bank: ×2 with the video, ×2 double coins

    // === Lotteries, prestige, achievements, login bonus (DataManagerGacha.cpp) ===========

    static constexpr int kLoginBonusLastDay = 14;
    static constexpr std::array<int, kLoginBonusLastDay + 1> LOGIN_BONUS_DIAMOND_NUM = {
        10, 10, 10, 10, 100, 15, 15, 15, 15, 150, 20, 20, 20, 20, 200};

    // Draws an unowned relic (never relic 1; the first draw gives 0, 19 or 21), gives it
    // level 1 and returns it; -1 when none is left.
    int getRelicGacha();
    int getRelicGachaRestNum() const;
    // Draws an unowned avatar, every one equally likely, marks it owned and returns (kind,
    // index); (-1, -1) when none is left.
    std::pair<int, int> getAvatarGacha();
    int getGachaRestNum() const;

    // Pays the crystals, resets the run and grants the next mercenary armor.
    void prestige();
    // Crystal seeds plus the level and area bonuses, as crystals.
    void seedToCrystal();
    // A tenth of that (single precision, truncated) plus 1: the edition's video reward.
    void KivADseedToCrystal();
    // Armor 1 of mercenaries 0 to 12, then armor 2, then armor 3: the first not owned gets
    // level 1 and is recorded in PrestigeArmor.
    void newMercenaryArmor();
    // "heroes_%02d_%d.png" of the armor the next prestige grants; empty when none is left.
    std::string getNextOpenMercenaryArmorName() const;

    BigInt getAchievementValue(int i) const;
    double getAchivementPercent(int i) const;  // value / goal × 100
    bool hasAchievementReward() const;         // some achievement below level 5 reached its goal
    int getAchievementReward(int i) const;     // diamonds for the current level

    bool canReceiveLoginBonus() const;  // the last bonus was before today (UTC)
    // Today's day index 0 to 14; a missed day or a finished streak starts again at 0.
    int getLoginBonusDay();
    static int getLoginBonusDiamondNum(int day);
    // Counts the bonus, moves to the next day (granting the rare armor of mercenary 4 after
    // the fifteenth) and dates it today.
    void receiveLoginBonus();

    // === Offline earnings and reminders (DataManagerOffline.cpp) =========================

    // The coins earned since the last save (at least a minute, at most three hours' worth)
    // replace the sleep coin.
    void addSleepCoin();
    // Cancels the reminders, then schedules them again (not during the tutorial, not with
    // setting::kPush at 0).
    void setNotification();
    void resetNotification();  // cancels reminders 1 to 6

    // === Areas, stages and the monster roster (DataManagerAreas.cpp) =====================

    // The 10 sprite names of the current area's stages; a new roster when renew is set or
    // none is stored.
    std::vector<std::string> getMobFileNames(bool renew);
    // A new roster for an area; also decides SpBoss.
    std::vector<std::string> createMobFileNames(int area);
    // The stored roster with stage 8 drawn again.
    std::vector<std::string> getPreChallengeMobFileNames();
    // "main_area_%02d.png" of the previous (empty for area 0), current and next area.
    std::vector<std::string> getAreaFile(int area) const;
    int getBgNo() const;
    int getPrevBgNo() const;      // -1 in the first world
    int getFirstStageNo() const;  // stage a new area starts at
    float getBossTime() const;    // seconds allowed for a boss

    std::vector<std::string> getStoryFileNames() const;  // the 38 story and help files
    int getStoryFileKey(const std::string& path) const;  // of "story/<name>"; -1 if none
    bool isShowStoryFile(const std::string& path) const;
    void setShowStoryFile(const std::string& path);  // keeps the time first shown
    int getShowStoryFileDate(const std::string& path) const;

    // --- Save database (DataManagerSave.cpp) ---------------------------------------------

    using SaveList = std::vector<std::pair<std::string, std::string>>;

    std::string getDbPath();
    void makeEncryptDatabase();
    std::string getSqliteValue(const char* key, const char* defaultValue);
    void load();
    SaveList getSaveData();
    void save();
    bool cloudLoad(const std::string& payload);  // true once the payload is the save
    // The save after every tenth kill: the save list is built here and written on a
    // worker thread. Database operations never overlap; a save or cloud load started
    // meanwhile waits for it, and supersedes a queued one that has not started.
    void saveInBackground();
    // Returns once no background save runs or waits; quitting calls it.
    static void waitForBackgroundSave();

    // --- Keeping the save safe (DataManagerSave.cpp) -------------------------------------
    // At start-up a damaged save is rebuilt from the rows that still read, and one that
    // does not read as a save is replaced by the newest good backup; neither is ever
    // deleted (it is kept aside under a time-stamped name). Backups are taken after the
    // first save of a launch, every kBackupEvery seconds of saves after it, and before a
    // cloud load or an import. A failed save leaves the previous one in place.

    static constexpr int kBackupEvery = 600;
    static constexpr int kBackupsKept = 5;

    // What the player is to be told about the save, each once.
    struct SaveNotice {
        enum class Kind {
            Restored,     // the save did not read; a backup was put in its place
            Salvaged,     // part of the save was damaged; those values are at their defaults
            StartedOver,  // the save did not read and no backup was good: a new game
            NotSaving,    // a save failed (once per launch, at the first failure)
        };
        Kind kind;
        int64_t backupTime = 0;  // Restored: when that backup was taken
        std::string keptAs;      // the broken file's name, where one was kept aside
        int lostRows = 0;        // Salvaged: the game's values that could not be read
    };
    static std::optional<SaveNotice> takeSaveNotice();
    // Whether the latest save that was tried failed (quitting looks at it).
    static bool lastSaveFailed();
    // The folder of the backups, beside the save.
    std::string getBackupDir();

    // The whole save as text (the cloud payload's Base64 form), or nullopt with the reason.
    std::optional<std::string> exportSave(std::string* why);
    // What a save given as text holds, checked like a cloud payload; nullopt with the
    // reason when it is not a readable save.
    struct SaveSummary {
        int area = 0;
        int playerLv = 1;
        BigInt coin;
    };
    std::optional<SaveSummary> inspectSave(const std::string& text, std::string* why);
    // Replaces the save by one given as text (backing the current one up first) and
    // reloads the record. False, with the reason, leaves the save and the record alone.
    bool importSave(const std::string& text, std::string* why);

private:
    // The table of persisted fields (DataManagerSave.cpp) names them.
    friend struct persist::Table;

    DataManager();

    // Where creation reads the save database; see DataManagerSave.cpp.
    void loadFromStore();
    // Before the first load: rebuilds, restores or sets aside a save that does not check.
    void recoverSave();
    bool salvageSave(const std::string& path, const std::string& problem, int64_t now);
    // Puts a checked save given as text in place of the file and loads it.
    bool replaceSave(const std::string& payload, const char* what, std::string* why);
    // Every persisted field at its default, as a load of rows that are all missing gives.
    void applyDefaults();
    // Fills every loaded field from textOf(key, default), the text of each row (valid
    // until the next call).
    template <class TextOf>
    void readFields(TextOf&& textOf);
    // Empties the mercenary cost, "Max" total and "Max" count caches.
    void clearMercenaryCostCaches();

    static std::unique_ptr<DataManager>& instanceSlot();

    // --- Properties ----------------------------------------------------------------------

    int prestigeMovie_ = 0;
    int prestigeArmor_ = 0;
    int languageType_ = 0;
    int disabledPopupAds_ = 0;
    int stage_ = 0;
    int unitRelic_ = 0;
    int escape_ = 0;
    BigInt totalTapNum_ = 0;
    BigInt tapNum_ = 0;
    int zakoKillNum_ = 0;
    int bossKillNum_ = 0;
    int maxPlayerLv_ = 1;
    int totalClearArea_ = 0;
    int totalUsedSkillNum_ = 0;
    BigInt totalCoin_ = 0;
    BigInt maxTotalCoin_ = 0;
    BigInt maxCoin_ = 0;
    BigInt totalCriticalNum_ = 0;
    bool forgroundFlg_ = true;
    int dailySnsGetDate_ = 0;
    int tapGoddessNum_ = 0;
    int crystal_ = 0;
    int crystalSeed_ = 0;
    int maxTotalLevel_ = 0;
    float autoTapTime_ = 0.0f;
    int reviewFlg_ = 0;
    BigInt sleepCoin_ = 0;
    int casinoWinNum_ = 0;
    int dailyLoginNum_ = 0;
    int spBoss_ = 0;
    int casinoTicket_ = 0;
    int totalCasinoTicketNum_ = 0;
    int totalEscapeNum_ = 0;
    int totalPrestigeNum_ = 0;
    int maxArea_ = 0;
    int totalDiamond_ = 0;
    BigInt maxDmg_ = 0;
    int diamond_ = 0;
    int area_ = 0;
    int playerLv_ = 1;
    int unitPlayer_ = 0;
    int unitMercenary_ = 0;

    // --- Other persisted scalars ---------------------------------------------------------

    BigInt coin_ = 0;
    BigInt totalLvUpNum_ = 0;
    BigInt totalCrystalGetNum_ = 0;
    BigInt maxTotalMercenaryDps_ = 0;
    int popupVersion_ = 0;
    int popupImageVersion_ = 0;
    int forgroundInterTime_ = 0;  // saved, never read back
    int totalSkillLvUpNum_ = 0;
    int totalPassiveSkillOpenNum_ = 0;
    int totalUseSkillNum_ = 0;
    int tutorialState_ = 0;
    int movieDiamondWaitTime_ = 0;
    int startNum_ = 0;
    int skillResetHealTimes_ = 0;
    int loginBonusDay_ = 0;
    int loginBonusDate_ = 0;  // UTC yyyymmdd
    int coin2xTime_ = 0;
    int lastSaveTime_ = 0;

    // --- Persisted lists -----------------------------------------------------------------

    std::array<int, kHelpNum> help_{};  // 1 once shown
    std::array<int, kRelicNum> relicLv_{};
    std::array<std::string, kStageNum> mobHistory_;  // "0" = no roster yet
    std::array<int, kAvatarKindNum> avatarNo_{};     // equipped avatar per kind
    std::array<int, 27> hasAvatarNo0_{};
    std::array<int, 36> hasAvatarNo1_{};
    std::array<int, 24> hasAvatarNo2_{};
    std::array<int, kAchievementNum> achievementLvs_{};
    std::array<int, kMercenaryNum> mercenaryLvs_{};
    std::array<int, kMercenaryNum> mercenaryArmorNo_{};
    std::array<int, kMercenaryNum> mercenaryPassiveSkills_{};
    // Armor k of mercenary m at m * 5 + k; armor 0 is always at least level 1.
    std::array<int, kMercenaryNum * kMercenaryArmorNum> mercenaryArmorLv_{};
    std::array<int, kSkillNum> skillLvs_{};
    std::array<int, kSkillNum> skillHealTimes_{};      // -1 from use until the cooldown starts
    std::array<float, kSkillNum> skillTimes_{};        // saved as the integer part
    std::array<int, kStoryFileNum> showStoryFiles_{};  // time first shown, 0 = never
    // Hit-point checkpoints by area (500, 1000 ... 15000); 0 = not known.
    HpCheckpoints zakoHps500_;
    HpCheckpoints bossHps500_;

    // --- Runtime state (never saved) -----------------------------------------------------

    std::array<float, kSkillNum> presentSkillTimes_{};
    std::array<float, kArmorSkillNum> armorSkillTimes_{};
    std::array<int, kArmorSkillNum> armorSkillUseNums_{};
    std::array<int, kPassiveTypeNum> passiveSkillUpPercents_;  // -1 = not computed
    int goddessTime_ = 0;
    int autoBtnCD_ = 0;
    int quiteBtnCD_ = 0;
    bool reloadPlayerLvupBtn_ = false;
    int armor0UpPercent_ = -1;        // -1 = not computed
    int openMercenaryArmorNum_ = -1;  // -1 = not computed
    bool welcomeChecked_ = false;     // getTutorialEndFlg() has answered true once

    // --- Caches of computed amounts ------------------------------------------------------

    // Hero level cost by (level count, start level); never emptied.
    std::map<std::pair<int, int>, BigInt> playerLvUpCosts_;
    // Mercenary level cost by (mercenary, level count).
    std::map<std::pair<int, int>, BigInt> mercenaryLvUpCosts_;
    // State of the "Max" search per mercenary: the running total and the count.
    std::map<int, BigInt> mercenaryMaxUpTotals_;
    std::map<int, int> mercenaryMaxUpCounts_;
    // Mercenaries whose row has been told to refresh since reloadMercenaryLvupBtn().
    std::set<int> mercenaryReloadMarks_;
    // Monster hit points by area.
    std::map<int, BigInt> zakoHps_;
    std::map<int, BigInt> bossHps_;

    // === Helpers of the rules and formulas ===============================================

    BigInt mercenaryLevelCost(int m, int fromLv) const;  // one level from fromLv
    int avatarUpPercent(int kind) const;
    void addCrystalPayout(int crystals);
    // The armor the next prestige grants, in grant order; false when all are owned.
    bool nextPrestigeArmor(int& m, int& k) const;
    BigInt withRelic16(BigInt coins) const;  // offline coins raised by relic 16
    bool ticketBossDrawn(int r) const;
};
