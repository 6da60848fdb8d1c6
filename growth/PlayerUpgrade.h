#pragma once
// The hero tab: coins buy hero levels (in steps of 1, 10, 100 or as many as the coins
// pay for), learn and raise the five active skills, and open the prestige from its last
// row. Its header opens the story book, the step chooser and the avatar screen
// (PlayerUpgradeAvatar.cpp), whose lottery turns diamonds into avatars. While it lives
// it keeps the battle scene's main status panel and the footer's "new" mark current.
//
// Built once per battle scene, added hidden under tag 9274 and shown by
// Game::togglePlayerUpgrade(). Rows are refreshed in place: the hero row and the skill
// rows recompute their costs only after the model marks a change (coins spent or
// arrived, the step changed) or a level, the area or a row's visibility changed, and
// only while the tab is shown and no window of the tab covers it.

#include <array>
#include <functional>
#include <string>

#include "engine/render/ColorLayer.h"
#include "model/Purchases.h"
#include "model/SkillKinds.h"
#include "model/Utils.h"

class DataManager;
class Game;
namespace eng {
class Label;
class Node;
class ScrollView;
class SpriteFrame;
}  // namespace eng

class PlayerUpgrade : public eng::ColorLayer {
public:
    // Children of the tab.
    static constexpr int kScrollTag = 40;
    static constexpr int kHeaderBgTag = 41;
    static constexpr int kEquipBtnTag = 43;
    static constexpr int kUnitBtnTag = 44;
    static constexpr int kStoryBtnTag = 45;
    static constexpr int kUnitPopupTag = 62;
    static constexpr int kCloseBtnTag = 63;
    static constexpr int kTdmgTag = 64;
    static constexpr int kTdmgIconTag = 65;
    // Children of the scroll view.
    static constexpr int kHeroRowTag = 1;
    static constexpr int kBonusPanelTag = 30;
    static constexpr int kMiniPlayerTag = 32;
    static constexpr const char* kMiniPlayerName = "miniPlayer";
    static constexpr int kLvUpBtnTag = 24;
    static constexpr int kLvTag = 29;
    static constexpr int kTitleTag = 31;
    static constexpr int kCostTag = 34;
    static constexpr int kSkillRowBase = 2;   // + row 1..6
    static constexpr int kSkillBtnBase = 13;  // + row 1..6
    // Children of the hero level-up button.
    static constexpr int kPlateTag = 25;
    static constexpr int kCaptionTag = 26;
    static constexpr int kGainTag = 27;
    static constexpr int kCoinIconTag = 28;
    // Children of a skill row and of its button.
    static constexpr int kSkillLvTag = 33;
    static constexpr int kSkillDetailTag = 46;
    static constexpr int kSkillPlateTag = 35;
    static constexpr int kSkillCoinTag = 36;
    static constexpr int kSkillCostTag = 37;
    static constexpr int kSkillCaptionTag = 38;
    static constexpr int kSkillSecondTag = 39;
    // Children of the battle scene and of its main status panel.
    static constexpr int kNewMarkTag = 9284;
    static constexpr int kStatusTdmgTag = 8252;
    static constexpr int kStatusCriticalPerTag = 8255;
    static constexpr int kStatusCriticalDmgTag = 8256;
    // Children of the avatar window's content layer.
    static constexpr int kAvatarTabBase = 47;  // + category 0..2
    static constexpr int kGachaMenuTag = 58;
    static constexpr int kListFrameTag = 59;
    static constexpr int kBonusTag = 60;
    static constexpr int kAvatarScrollTag = 61;

    static constexpr int kPrestigeRow = skill::kPrestige;
    static constexpr int kMaxSkillLv = purchase::kMaxSkillLv;
    static constexpr int kMaxHeroLv = purchase::kMaxHeroLv;
    static constexpr int kPrestigeArea = purchase::kPrestigeArea;
    static constexpr int kGachaCost = 200;
    static constexpr int kRareArmorMercenary = 6;
    // The prestige window's answers and picture, and the iris on the battle scene.
    static constexpr const char* kPrestigeYesName = "yesbtn";
    static constexpr const char* kPrestigeNoName = "nobtn";
    static constexpr const char* kPrestigeSeedName = "seed";
    static constexpr const char* kPrestigeBoxName = "reward_%d";
    static constexpr int kIrisTag = 9333;
    static constexpr float kIrisSeconds = 2.2f;

    static PlayerUpgrade* create();
    bool init() override;

    // Shown: the buttons refresh themselves; hidden: they rest.
    void setVisible(bool visible) override;
    void buttonScheduleUpdate(bool on);
    // Every frame, shown or not: the "new" mark and the main status panel.
    void update(float dt) override;

    void showScrollView();

    // --- Hero row ------------------------------------------------------------------------
    void showLvUpBtn();
    void showLv();
    void showLvUpLabel();
    // Recolours the button and rewrites its labels: always with force, otherwise only
    // after a marked change.
    void setLvUpBtnColor(bool force);
    bool hasLvUpCost();
    BigInt getCost();
    void tapLvUpBtn();

    // --- Skill rows (1..5 the active skills, 6 the prestige) --------------------------------
    void showSkillBtn(int i);
    void showSkillLv(int i);
    void showActiveSkillDetail(int i);
    bool isVisibledSkillBtn(int i) const;
    bool hasSkillUpCost(int i);
    void tapSkillBtn(int i);

    // --- Header ------------------------------------------------------------------------------
    void showHeaderBtn();
    void showUnitBtn();
    void showEquipBtn();
    void showStoryBtn();
    void toggleUnitBtn();
    void showCloseBtn();

    void showNewMark();
    void showTdmg();
    // The hero's portrait with his worn avatars, and the avatar bonus panel.
    void showMiniPlayer();
    // The story book window.
    void showStory();
    // --- Prestige (PlayerUpgradePrestige.cpp) ---------------------------------------------
    // The confirmation window with the four rewards of a prestige now.
    void prestige();
    // Its yes button: the answers go dead, the iris closes over the battle scene (touches
    // blocked) and the reset scene replaces it. Runs once per window.
    void execPrestige();

    // --- Avatar screen, lottery and result (PlayerUpgradeAvatar.cpp) --------------------------
    void showEquip();
    void showEquipSc();
    void showAvatar(eng::ScrollView* view, int index, int category);
    eng::Vec2 getAvatarPos(int index) const;
    void showPlayer();
    static eng::SpriteFrame* getCombineSpriteFrame(const std::string& form,
                                                   const std::string& weapon, bool raised);
    void showSpSkill();
    void gacha();
    void showGachaBtn(eng::Node* layer);
    void gachaResult();
    int getAvatarCategory() const { return category_; }

    // How many level-up or skill costs the tab has asked of the model (tests count them).
    long getCostCount() const { return costCount_; }

private:
    Game* game() const;
    eng::ScrollView* scroll() const;
    float rowY(int i) const;
    // Takes the model's mark and looks for level, area or skill changes; any of them
    // makes every row and the "new" mark due for a refresh.
    void pollMarks();
    void markAll();
    void refreshSkillBtn(int i);
    BigInt skillCost(int i);
    int maxUpLv();
    // A label found by tag under `parent`, made on first use.
    eng::Label* labelOn(eng::Node* parent, int tag, int size, bool outline = false);
    void playHelpStory(int page, std::function<void()> onEnd);
    void blinkArrow(float x, float y, int tag);
    // Avatar window helpers.
    // Keeps the avatar screen's sheet in memory while `layer` (its window) lives.
    static void holdAvatarSheet(eng::Node* layer);
    eng::Node* windowLayer() const;
    void showDiamondPlate(eng::Node* layer, float y);
    void flashPrice(eng::Node* layer);
    void wobble(eng::Node* node);
    void showStars(eng::Node* parent, int count, eng::Vec2 first, eng::Vec2 step);

    DataManager* data_ = nullptr;
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    float cx_ = 0, cy_ = 0;
    int category_ = 0;  // avatar list shown: 0 form, 1 weapon, 2 fairy

    // What the rows were last refreshed for.
    struct Seen {
        int playerLv = -1;
        int area = -1;
        std::array<int, 7> skillLvs{};
        bool operator==(const Seen&) const = default;
    };
    Seen seen_;
    bool heroDue_ = true;
    std::array<bool, 7> skillDue_{true, true, true, true, true, true, true};
    std::array<bool, 7> rowShown_{};  // inside the visible band at the last refresh
    bool newMarkDue_ = true;
    long costCount_ = 0;
};
