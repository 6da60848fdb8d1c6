#pragma once
// The shop tab: diamonds buy a bag of coins and crystals without a reset; a video gives
// automatic tapping (then a ten-minute wait), and the header's video button six free
// diamonds (then a three-minute wait). The waits live in the model as end times and
// count down every frame, shown or not. The edition bridge plays the videos and answers
// with the custom events this tab listens to.
//
// Built once per battle scene, added hidden under tag 9277 and shown by
// Game::toggleShop().

#include <string>

#include "engine/render/ColorLayer.h"
#include "model/Utils.h"

class DataManager;
class Game;
namespace eng {
class ScrollView;
}

struct ShopItem {
    std::string name;
    std::string description;  // may hold "%s"
    int price = 0;            // diamonds
};

class Shop : public eng::ColorLayer {
public:
    static constexpr int kItemNum = 3;
    static constexpr int kCoinBag = 0;
    static constexpr int kAutoTap = 1;
    static constexpr int kCrystals = 2;
    // Children of the tab.
    static constexpr int kScrollTag = 326;
    static constexpr int kHeaderBgTag = 327;
    static constexpr int kTitleTag = 328;
    static constexpr int kMovieMenuTag = 332;
    static constexpr int kCloseBtnTag = 334;
    static constexpr int kDiamondTag = 335;
    static constexpr int kDiamondIconTag = 336;
    // Children of the scroll view: row i has background i + 1 and button i + 102.
    static constexpr int kRowBase = 1;
    static constexpr int kBtnBase = 102;
    // Children of a row and of its button.
    static constexpr int kDetailTag = 324;
    static constexpr int kPlateTag = 317;
    static constexpr int kPriceTag = 318;  // the countdown on the automatic-tap row
    static constexpr int kCaptionTag = 320;
    static constexpr int kDiamondBtnIconTag = 322;
    // The header's video button.
    static constexpr const char* kMovieItemName = "item";
    static constexpr const char* kMovieLabelName = "movieLabel";
    static constexpr const char* kBadgeName = "badge";
    static constexpr const char* kRewardKey = "shopfinishedPlaying";
    static constexpr int kFreeDiamonds = 6;
    static constexpr int kAutoTapSeconds = 240;
    static constexpr int kAutoTapWaitSeconds = 600;
    static constexpr int kCoinBagStages = 10;
    // Keys of the automatic-tap row's texts (the caption, and the label the countdown
    // replaces).
    static constexpr const char* kWatchCaptionKey = "shop_watch";
    static constexpr const char* kWatchLabelKey = "shop_watch_video";

    static Shop* create();
    bool init() override;
    void update(float dt) override;

    static ShopItem getShopItem(int i);
    // Rewrites the three descriptions (they depend on coins and progress).
    void refreshDetail();
    void showScrollView();
    void showLine(int i);
    void showLvUpBtn(int i);
    void showItemDetail(int i);
    bool isEnabled(int i) const;
    void tapBuyBtn(int i);

    void showHeaderBtn();
    void showTitle();
    void showMovieBtn();
    void showMovieWindow();
    void showDiamondNum();
    void showCloseBtn();
    // The answer to a watched free-diamond video.
    void finishedPlaying();

private:
    Game* game() const;
    eng::ScrollView* scroll() const;
    void refreshBuyBtn(int i);
    void refreshAutoTapBtn();
    void tapMovieBtn();

    DataManager* data_ = nullptr;
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    float cx_ = 0, cy_ = 0;
};
