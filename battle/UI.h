#pragma once
// The header and footer of the battle scene: the coin, diamond and crystal seed counters
// with their animations, the double-coin timer, and the four footer buttons that open the
// hero, mercenary, relic and shop tabs one at a time. A transparent layer added to the
// battle scene with tag 9282 and named "ui"; it refreshes its counters every frame.

#include <string>

#include "engine/render/ColorLayer.h"

class DataManager;
class Game;

class UI : public eng::ColorLayer {
public:
    // Children, by tag.
    enum Tag : int {
        kCoin2xBar = 0,
        kCoin2xTime = 1,  // inside the bar
        kHeader = 2,
        kCoinAmount = 3,
        kHeroButton = 4,
        kMercenaryButton = 5,
        kRelicButton = 6,
        kShopButton = 7,
        kCoinIcon = 8,
        kDiamondPanel = 9,
        kDiamondAmount = 10,  // inside the panel
        kDiamondIcon = 11,    // inside the panel
        kSeedPanel = 12,
        kSeedAmount = 13,  // inside the panel
        kSeedIcon = 14,    // inside the panel
    };
    // Tabs passed to closeOther().
    enum TabType : int { kHeroTab = 1, kMercenaryTab = 2, kRelicTab = 3, kShopTab = 4 };
    // The footer button's menu item, inside its background.
    static constexpr int kFooterItemTag = 1;
    static constexpr const char* kFont = "fonts/sf-intellivised.fnt";
    static constexpr eng::Color3B kGold{254, 215, 0};

    static UI* create();
    bool init() override;
    void onExit() override;

    // Starts the per-frame refresh and makes the counters.
    void showHeader();
    void showCoin();
    void showDiamond();
    void showCrystalSeed();
    // At each coin credit: the icon bounces, the coin sound plays, achievements are told
    // and a waiting rare armor is shown. The first call only makes the icon.
    void animationCoin();
    // The panel slides in for a second with the icon popping. The first call only makes
    // the icon.
    void animationDiamond();
    void animationCrystalSeed();
    void show2xTime();

    // The four tab buttons, once the tutorial has ended.
    void showFooter();
    // With false: the look the button has once its tab is toggled; with true: normal.
    void showPlayerUpgradeBtn(bool normal);
    void showMercenaryUpgradeBtn(bool normal);
    void showRelicBtn(bool normal);
    void showShopBtn(bool normal);
    // Redraws the other three buttons normal and hides their tabs (after the tutorial).
    void closeOther(int type);

    void update(float dt) override;

    // Whether a footer button shows its selected look.
    bool isFooterSelected(int tag) const;

private:
    Game* game() const;
    void showFooterButton(int tag, const char* frameFormat, float dx, bool selected);
    void pressTab(int type);
    eng::Node* makePanel(int tag, int amountTag, float y);
    void slidePanel(int panelTag, int iconTag, float y, const char* sound);
    void makeIcon(int panelTag, int iconTag, const char* frame, float fromRight);

    DataManager* data_ = nullptr;
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    float cx_ = 0, cy_ = 0, top_ = 0;
};
