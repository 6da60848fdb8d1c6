#pragma once
// The relic tab: crystals buy relic levels (in steps of 1, 10, 100 or as many as the
// crystals pay for) and, by lottery, relics not yet owned. Its header holds the help
// window, the step chooser and the lottery; the crystal and seed balances sit above the
// list. It has no per-frame update: every change of the open relics, the step or the
// crystals redraws what depends on it.
//
// Built once per battle scene, added hidden under tag 9276 and shown by
// Game::toggleRelic().

#include "engine/render/ColorLayer.h"
#include "model/Purchases.h"
#include "model/Utils.h"

class DataManager;
class Game;
namespace eng {
class Node;
class ScrollView;
}  // namespace eng

// What a relic row buys with one tap (model/Purchases.h).
using RelicStep = purchase::RelicStep;

class Relic : public eng::ColorLayer {
public:
    // Children of the tab.
    static constexpr int kScrollTag = 214;
    static constexpr int kHeaderBgTag = 215;
    static constexpr int kHelpBtnTag = 216;
    static constexpr int kUnitBtnTag = 219;
    static constexpr int kGachaBtnTag = 220;
    static constexpr int kUnitPopupTag = 221;
    static constexpr int kCloseBtnTag = 222;
    static constexpr int kCrystalTag = 223;
    static constexpr int kSeedTag = 224;
    static constexpr int kCrystalIconTag = 225;
    static constexpr int kSeedIconTag = 226;
    // Children of the scroll view: row k has background k + 1 and button k + 102.
    static constexpr int kRowBase = 1;
    static constexpr int kBtnBase = 102;
    // Children of a row and of its button.
    static constexpr int kLvTag = 211;
    static constexpr int kDetailTag = 212;
    static constexpr int kPlateTag = 205;
    static constexpr int kCostTag = 206;
    static constexpr int kSecondTag = 207;
    static constexpr int kCaptionTag = 208;
    static constexpr int kCrystalBtnIconTag = 210;
    // Relics still to draw when a draw also gives mercenary 0 his rare armor.
    static constexpr int kRareArmorRest = purchase::kRareArmorRelicRest;
    // Names in the lottery window.
    static constexpr const char* kPriceName = "labelCrystal";
    static constexpr const char* kPricePlateName = "pricePlate";
    static constexpr const char* kAnswersName = "answers";
    static constexpr const char* kCompleteName = "complete";
    static constexpr const char* kRelicImageName = "relic";

    static Relic* create();
    bool init() override;

    void showScrollView();
    void redrawScrollView();
    void showLine(int row, int r, float height);
    void showLvUpBtn(int row, int r);
    void redrawLvUpBtn();

    // Levels bought by one tap and their price. Level L + i costs (L + i) * c crystals, or
    // one crystal when c is 0; `step` is 1, 10, 100 or 1000 ("Max", bounded by the maximum).
    static RelicStep stepFor(int lv, int costFactor, int maxLv, int crystals, int step);
    int getMaxUpLv(int r) const;
    long long getCost(int r) const;
    bool hasLvUpCost(int r) const;
    void tapLvUpBtn(int row, int r);

    // The crystal and seed balances; with `redrawButtons` every row button follows.
    void showCrystalNum(bool redrawButtons);

    void showHeaderBtn();
    void showHelpBtn();
    void showUnitBtn();
    void showBuyRelicBtn();
    void toggleUnitBtn();
    void showCloseBtn();
    void showHelp();

    // The lottery window, its buttons and a draw.
    void gacha();
    void showGachaBtn(eng::Node* layer);
    void gachaResult();

    static float getInnerContainerHeight(int n);

private:
    Game* game() const;
    eng::ScrollView* scroll() const;
    RelicStep stepOf(int r) const;
    eng::Node* windowLayer() const;
    void flashPrice(eng::Node* layer);

    DataManager* data_ = nullptr;
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    float cx_ = 0, cy_ = 0;
};
