#pragma once
// The mercenary tab: one row per hired mercenary plus the next one to hire, each with a
// level-up button that hires, buys levels in the chosen step, buys the evolution level
// at every multiple of 1000 and unlocks the passive skills. It keeps the total DPS and
// level on the battle scene's main status panel and the footer's "new" mark current,
// and opens the mercenary detail window and the book, where armor is equipped and
// strengthened with diamonds.
//
// Created once per battle scene, added hidden under tag 9275. The implementation is
// split by topic: MercenaryUpgrade.cpp (rows, buttons, header, totals) and
// MercenaryUpgradeArmor.cpp (the detail window, the book and the armor selectors).

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/ColorLayer.h"
#include "growth/GrowthKit.h"
#include "model/Utils.h"

class DataManager;
class Game;
namespace eng {
class Node;
class ScrollView;
}  // namespace eng

class MercenaryUpgrade : public eng::ColorLayer {
public:
    // Tags of the tab's own nodes (children of the tab unless noted).
    static constexpr int kScrollTag = 312;
    static constexpr int kHeaderBgTag = 313;
    static constexpr int kBookBtnTag = 314;
    static constexpr int kUnitBtnTag = 315;
    static constexpr int kHelpBtnTag = 316;
    static constexpr int kDiamondTag = 317;  // in the open window's content layer
    static constexpr int kUnitPopupTag = 318;
    static constexpr int kCloseBtnTag = 319;
    static constexpr int kTotalDpsTag = 320;
    static constexpr int kTotalDpsIconTag = 321;
    // In the scroll view, + mercenary index.
    static constexpr int kRowBase = 1;
    static constexpr int kLvUpBtnBase = 102;
    static constexpr int kPortraitBase = 204;
    static constexpr int kRareFrameBase = 327;
    // On a row / on a button.
    static constexpr int kInnerFrameTag = 203;
    static constexpr int kLvLabelTag = 310;
    static constexpr int kDpsLabelTag = 311;
    static constexpr int kNumberPlateTag = 305;
    static constexpr int kCoinIconTag = 309;
    static constexpr int kCostLabelTag = 306;
    static constexpr int kCaptionTag = 307;
    static constexpr int kSecondLineTag = 308;
    // On the battle scene and its main status panel.
    static constexpr int kNewMarkTag = 9283;
    static constexpr int kStatusDpsTag = 8253;
    static constexpr int kStatusLvTag = 8254;
    // On an armor slot button.
    static constexpr int kSlotPictureTag = 322;
    static constexpr int kSlotRareTag = 323;
    static constexpr int kSlotLvTag = 324;
    static constexpr int kSlotEquipMarkTag = 325;
    static constexpr int kSlotTypeTag = 326;

    // Button colours.
    static constexpr eng::Color3B kHireColor = growth::kLearnColor;
    static constexpr eng::Color3B kLvUpColor = growth::kLevelUpColor;
    static constexpr eng::Color3B kEvolutionColor{240, 151, 41};
    static constexpr eng::Color3B kSkillUnlockColor{91, 135, 201};
    static constexpr eng::Color3B kInactiveColor = growth::kInactiveColor;

    static MercenaryUpgrade* create();
    bool init() override;
    void setVisible(bool visible) override;
    // Schedules or unschedules the level-up buttons' per-frame refresh.
    void buttonScheduleUpdate(bool on);
    // Every frame, shown or not: the footer mark, the DPS labels and the totals.
    void update(float dt) override;

    // --- Rows ------------------------------------------------------------------------------
    void showScrollView();
    void showLvUpBg(int m, float innerHeight);
    void showChara(int m);
    void showLv(int m);
    void showDps(int m);
    void showPassiveSkillIcon(int m);
    void showLvUpBtn(int m);
    // The button of the row just opened, moving the rows above up when the list grows.
    void addLvUpBtn(int count);
    static float getInnerContainerHeight(int count);
    bool isVisibledBtn(int m) const;

    // --- Level-up logic ------------------------------------------------------------------
    // Levels one tap of the current step buys: never across a multiple of 1000.
    int getEvoLv(int m) const;
    BigInt getCost(int m);
    bool hasLvUpCost(int m);
    // Recolours and relabels the button of m; without `force` only when m has a mark.
    void setLvUpBtnColor(int m, bool force);
    void setAllLvUpBtnColor();
    void showLvUpLabel(int m);
    void tapLvUpBtn(int m);
    void tapSkillUpBtn(int m);
    static int getLvCap(int m);

    // --- Header and extras ---------------------------------------------------------------
    void showHeaderBtn();
    void showHelpBtn();
    void showBookBtn();
    void showUnitBtn();
    void toggleUnitBtn();
    // A step picked in the chooser: kept, shown on the header button, the pop-up closed
    // and every button marked.
    void chooseUnit(int unit);
    void showHelp();
    void showCloseBtn();
    void showNewMark();
    void showTotalDps();
    void redrawAllDps();

    // --- The detail window and the book (MercenaryUpgradeArmor.cpp) -------------------------
    void showDetailWindow(int m);
    void showBook();
    void showSelectEquip(eng::Node* node, int m, eng::Vec2 position);
    void showSelectBtnCharactor(eng::Node* node, int m, int a);
    void showArmorLv(eng::Node* node, int m, int a);
    void showDetail(eng::Node* node, int m, int a);
    void setArmorLvupBtnColor(eng::Node* node, int m, int a);
    void equip(eng::Node* node, int m, int a);
    // Strengthens armor a of m by one level for diamonds (the detail panel's "kbtn").
    void strengthen(eng::Node* node, int m, int a);
    void showDiamond();
    // The effect value an armor's text shows at its level.
    static int getArmorEffectValue(int m, int a, int level);
    int getSelectedArmor() const { return selectedArmor_; }

    // How many times a level-up button was recoloured and relabelled (the refresh work the
    // marks are there to limit).
    int getButtonRefreshCount() const { return buttonRefreshes_; }

private:
    eng::ScrollView* scrollView() const;
    eng::Node* row(int m) const;
    // The battle scene this tab is on, or nullptr.
    Game* game() const;
    // The content layer of the open window (tag 9326), or nullptr.
    eng::Node* windowLayer() const;
    // The help story of the armor windows, the first time one opens.
    void playArmorHelp();
    // A 550 × 850 window with close button at (cx, cy + 50), added under tag 9326.
    eng::Node* openArmorWindow(bool pauseButtons);

    eng::Size visibleSize_;
    eng::Vec2 origin_;
    DataManager* data_ = nullptr;
    float cx_ = 0, cy_ = 0;
    int selectedArmor_ = -1;  // the slot last tapped in any selector; outlives the windows
    int buttonRefreshes_ = 0;
};
