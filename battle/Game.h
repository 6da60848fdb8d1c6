#pragma once
// The battle scene: the hub of the game while it runs. It owns the fight against the
// monster queue, the per-frame step, taps and the routing of damage, kills and their
// rewards, the advance through stages, areas and worlds, the scenery, the pickups and the
// HUD operations that other screens call. It is rebuilt from the game state record every
// time it is entered (Game::scene()).
//
// The implementation is split by topic: GameBattle.cpp (building, frame step, taps, hits,
// kills, the queue), GameStage.cpp (panels, boss, escape mode, world change),
// GameCharacters.cpp (creating the actors), GamePickups.cpp (goddess, piggy bank, pickup
// credits), GameScenery.cpp (backdrops and strips), GameHud.cpp (HUD operations),
// GameRewards.cpp (the reward offers and their windows), GameTutorial.cpp (the tutorial),
// GameSaveNotice.cpp (what happened to the save).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "model/DataManager.h"
#include "model/Utils.h"

class UI;
class BgObj;
class Mob;
namespace eng {
class CallFunc;
}

// The payload of "damageMob".
struct DamageMessage {
    BigInt damage;
    bool critical = false;
    bool fromHero = false;
};

class Game : public eng::Layer {
public:
    static constexpr const char* kLayerName = "GameScene";

    static eng::Scene* scene();
    static Game* create();
    bool init() override;
    void onExit() override;
    ~Game() override;

    // The running battle scene, or nullptr when another scene runs (checks the name of
    // the running scene's first child).
    static Game* running();

    // --- Frame step, taps and damage -----------------------------------------------------
    void update(float dt) override;
    void tap(eng::Vec2 position);
    // A hero hit: kind −1 for a tap, 1 for the shadow.
    void playerHit(int kind);
    // A mercenary hit of mercenary `index`.
    void mercenaryHit(int index);
    void showHp(BigInt hp, BigInt maxHp);
    void nextStage();
    void queke();
    void skillParticle();
    void shadowSkill();
    // One step of the tutorial, run by update() every frame until it has ended.
    void tutorial();
    // The tutorial's pointers (tag 9325): the wagging hand over the field, a blinking
    // arrow at `at`; removeTutorialPointer removes every pointer node.
    void showTutorialHand();
    void showTutorialArrow(eng::Vec2 at);
    void removeTutorialPointer();

    // --- Monster queue ---------------------------------------------------------------------
    void showMob(bool newArea);
    float getMobSpeed() const;
    eng::Vec2 getCurrentMobPos() const;
    eng::Size getCurrentMobSize() const;
    Mob* getCurrentMob() const;
    const std::vector<Mob*>& getMobQueue() const { return mobs_; }
    // Called by a monster's kill routine; the counters and the background save.
    void countKill(bool boss);

    // --- Characters --------------------------------------------------------------------------
    void initCharactor();
    // Puts hired mercenary m on the battle field; a newcomer shows its sign as it runs in.
    void addMercenary(int m, bool newcomer);
    void stayMercenary();
    void attackMercenary();
    void startBg();
    void stopBg();

    // --- Stage panels, boss, escape mode, world change ------------------------------------
    void showStage();
    void showArea();
    void showBossTime();
    void bossCutin();
    void newAreaCutin();
    void showEscape();
    void showChallenge();
    void lose();
    void prevChallenge();
    void challenge();
    void changeBg();
    float getBossTimeLeft() const { return bossTime_; }
    bool isWorldChangePending() const { return worldChangePending_; }

    // --- Scenery ----------------------------------------------------------------------------
    void showBg();
    void showBg1();
    eng::Node* getBattleLayer() const;

    // --- Pickups and visitors ---------------------------------------------------------------
    // Drops `count` coin pickups worth `value` each from `from` (they pop, then fly).
    void dropCoins(const BigInt& value, int count, eng::Vec2 from);
    void dropCrystalSeeds(int count, eng::Vec2 from);
    void spawnGoddess();
    void tapGoddess();
    void goddessCoin();
    void KivtapPig(bool doubled);
    void animationDiamond();
    void showCrystalSeed();
    void showShopDiamond();
    // The goddess window of the reward screens (most goddess taps open it).
    void showGoddessWindow();

    // --- HUD ----------------------------------------------------------------------------------
    UI* getUI() const { return ui_; }
    // Creates the header and footer layer (tag 9282, named "ui") and shows the header.
    void createUI();
    // The footer's tab buttons, once the tutorial has ended.
    void showFooter();
    // Closes the open window (tag 9326) unless it is still animating.
    void closeWindow();
    // The open window (tag 9326) on this layer or on its scene, or nullptr.
    eng::Node* getWindow() const;
    void showSettingBtn();
    void showAchievementBtn();
    void showCasinoBtn();
    void showRank();
    void showMainStatus();
    void showArmorSkill();
    void showNotice(int id, const std::string& text);
    void removeNotice(int id);
    void showPresentSkillTime(int id);
    void showPrestigeArmor();
    void showNetWorkWarning();
    void showDeviceTimeWarning();
    void showWarningWindow(const std::string& textKey);
    // The next notice about the save (DataManager::takeSaveNotice) in a window, when no
    // other window is open (GameSaveNotice.cpp). The frame update calls it.
    void showSaveNotice();
    static std::string saveNoticeText(const DataManager::SaveNotice& notice);
    static constexpr const char* kSaveNoticeText = "saveNotice";  // the text's label
    static constexpr const char* kSaveNoticeWindow = "saveNoticeWindow";
    void togglePlayerUpgrade();
    void toggleMercenaryUpgrade();
    void toggleRelic();
    void toggleShop();
    bool isVisiblePlayerUpgrade() const;
    bool isVisibleMercenaryUpgrade() const;
    bool isVisibleRelic() const;
    bool isVisibleShop() const;
    const std::vector<int>& getNoticeIds() const { return notices_; }

    // --- Reward offers (GameRewards.cpp) -------------------------------------------------------
    // The double-coin cat (tag 9269), after the tutorial and outside double-coin time.
    void show2xBtn();
    void show2xWindow();
    // Settles the pending video reward ("KivADOK2xCoin", "KivADOKBox").
    void finishedPlaying();
    // The piggy-bank button (tag 9280) while at least 10 coins are saved.
    void showSleepCoin();
    void tapPig();
    // The piggy bank's video offer (tag 147501 on the running scene).
    void KivShowADForPigCoinWindows();
    // The login bonus button (tag 9279) while today's bonus can be received.
    void showLoginBonusBtn();
    // The login bonus window; a window already open (the settings window it is opened
    // from) closes first. It asks for a server time check and offers its receive button
    // when the answer comes.
    void showLoginBonusWindow();
    // The receive button for a time check answer: 1 confirmed, 0 no network, 2 the device
    // clock was changed.
    void showLoginBonusReceiveBtn(int result);
    // What the next settlement pays: -2 double-coin time, -1 ten diamonds, else coins.
    const BigInt& getPendingVideoReward() const { return pendingVideoReward_; }

    // --- Other screens ------------------------------------------------------------------------
    // The four tabs (hero 9274, mercenary 9275, relic 9276, shop 9277), created hidden.
    void createTabs();
    // Redraws the small hero of the hero tab (after a return to the foreground).
    void reloadPlayerUpgradeHero();
    void showSkill();
    void refreshShopDetail();
    void redrawMercenaryDps();
    // Plays a story file in tag 9327; `onEnd` runs once when it closes.
    void playStory(const std::string& file, std::function<void()> onEnd = nullptr);

private:
    void onBackKey();
    void autoTap(float dt);
    void onTimeCheck(int result);  // the answer of the server time check
    // Sets the four strips scrolling (startBg) or stops them (stopBg).
    void moveStrips(bool on);
    void bossHp(Mob* mob);  // the boss hit-point reduction of relic 12 and avatar 4
    // HUD helpers (GameHud.cpp).
    bool isAchievementReady() const;
    void tapAchievementBtn();
    float getNoticeY(size_t k) const;
    void addNoticeBar(int id, const std::string& text, float y);
    void showWarningButton(const std::string& mark, const std::string& textKey);
    bool toggleTab(int tag);
    void playTutorialStory(int n, std::function<void()> onEnd);
    void endTutorial();
    // Reward helpers (GameRewards.cpp).
    void receiveLoginBonus(int result);
    void showPresentWindow(const std::string& message);
    // Closes the open window and frees its tag at once, so that another can take it.
    void releaseWindow();
    // The end of a target's walk into its place: it starts taking hits, the fight starts.
    eng::CallFunc* arrival(Mob* mob);

    DataManager* data_ = nullptr;
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    float cx_ = 0, cy_ = 0;
    UI* ui_ = nullptr;                // child, tag 9282
    std::array<BgObj*, 4> strips_{};  // children of the battle layer
    std::vector<Mob*> mobs_;          // front = current target; children of the battle layer
    float bossTime_ = 30.0f;
    float coin2xButtonTime_ = 30.0f;
    bool autoTapGate_ = false;
    bool worldChangePending_ = false;
    BigInt pendingVideoReward_ = 0;
    std::vector<int> notices_;       // open notice ids, oldest first
    bool achievementReady_ = false;  // the trophy shown is the "ready" one
    eng::CustomListener* achievementListener_ = nullptr;
    int tutorialLogged_ = -1;  // the last tutorial state written to the log
};
