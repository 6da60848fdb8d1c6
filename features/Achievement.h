#pragma once
// The achievements window over the battle scene: the nineteen trophies, each with its
// medal, five points for the goals reached, a bar towards the next goal or, once the goal
// is met, a reward button that pays diamonds and moves the trophy on. The header shows the
// completion over all trophies and the diamond balance. It closes like every window.
//
// Rows are rebuilt in place from the model: at opening, after a claim and whenever
// "reloadAchivement" is posted (coins arriving, purchases). A trophy with its five goals
// claimed reads no reward, goal or progress.

#include <string>

#include "support/Modal.h"

class DataManager;
namespace eng {
class ScrollView;
}

class Achievement : public Modal {
public:
    // Children of the content layer.
    static constexpr int kTitleTag = 2;
    static constexpr int kScrollTag = 4;
    static constexpr int kDiamondTag = 24;
    static constexpr int kCompleteTag = 26;
    static constexpr const char* kDetailName = "h2";
    // Children of a row ("bg_<i>" in the scroll view).
    static constexpr int kRewardButtonTag = 5;
    static constexpr int kRewardPlateTag = 6;
    static constexpr int kRewardAmountTag = 7;
    static constexpr int kBarBackTag = 8;
    static constexpr int kBarTag = 9;
    static constexpr int kProgressTag = 10;  // the progress text, or the "done" text
    static constexpr int kMedalTag = 11;
    static constexpr int kPointBase = 12;  // + goal 0..4

    static constexpr int kLevels = 5;
    // Half of every goal claimed grants the rare armor of this mercenary.
    static constexpr int kArmorPercent = 50;
    static constexpr int kArmorMercenary = 5;

    static Achievement* create();
    bool init() override;

    void showScrollView();
    // Every row, made on first use and refreshed from the model.
    void showContents();
    void showBtnOrBar(eng::Node* row, int i);
    void showMedal(eng::Node* row, int i);
    void showCompleteLabel();
    void showDiamond();
    // Pays trophy i's reward and moves it to its next goal; nothing unless it is below
    // the last level with its goal met.
    void claim(int i);

    eng::ScrollView* getScrollView() const;
    eng::Node* getRow(int i) const;

    // floor(levels claimed over all trophies × 100 / 95).
    static int completionPercent(const DataManager& data);
    static std::string medalFrame(int level);
    static std::string rowName(int i);

private:
    DataManager* data_ = nullptr;
    float cx_ = 0, cy_ = 0;
};
