#pragma once
// The casino: a high-or-low card game in a scene of its own. A ticket and a bet of coins
// start a game; the player guesses whether the hidden card is higher or lower than the
// face-up one. A right guess doubles the stake (go on, or cash it out), a wrong one loses
// it, and now and then a lost stake can be won back by watching a video (the offer). A
// host and a dealer react to every guess. Every way out builds a new battle scene.
//
// Casino.cpp holds the scene, the bet window and the game; CasinoWindows.cpp the result
// window, the video offer, the characters and the help page.

#include <random>
#include <string>

#include "engine/core/Scene.h"
#include "model/Utils.h"

class DataManager;
namespace eng {
class Label;
class MenuItem;
class Node;
}  // namespace eng

class Casino : public eng::Layer {
public:
    static constexpr const char* kLayerName = "Casino";
    // Children of the casino layer (tag = z-order unless noted).
    static constexpr int kBackgroundTag = 1;
    static constexpr int kHeaderTag = 2;  // the header band, bar, help button and coin icon
    static constexpr int kCoinsTag = 3;
    static constexpr int kCurrentCardTag = 10;
    static constexpr int kNextCardTag = 11;
    static constexpr int kOrTag = 12;
    static constexpr int kHighLowTag = 13;
    static constexpr int kAwardTag = 14;
    static constexpr int kHostTag = 20;
    static constexpr int kEffectTag = 21;
    static constexpr int kDealerTag = 22;
    static constexpr int kBalloonTag = 23;
    static constexpr int kBannerTag = 30;
    static constexpr int kResultLabelTag = 31;
    static constexpr int kEndMenuTag = 32;
    static constexpr int kWindowTag = 40;  // the bet, result and help windows
    static constexpr int kStoryTag = 50;
    // Children of the scene: the video offer, above the casino layer.
    static constexpr int kOfferTag = 41;
    // Children of the award box.
    static constexpr int kStakeLabelTag = 1;
    static constexpr int kStreakTag = 2;
    // Names of the bet window's items.
    static constexpr const char* kBetHundredth = "bet100";
    static constexpr const char* kBetTenth = "bet10";
    static constexpr const char* kBetMax = "betMax";
    static constexpr const char* kBetOk = "ok";
    static constexpr const char* kBetCancel = "cancel";
    static constexpr const char* kBetLabel = "bet";
    static constexpr const char* kTicketLabel = "tickets";
    // Names of the end-of-game items and of the High and Low items.
    static constexpr const char* kGoOn = "goOn";  // "continue" or "rechallenge"
    static constexpr const char* kLeave = "leave";
    static constexpr const char* kHigh = "high";
    static constexpr const char* kLow = "low";

    static constexpr int kStreakArmor = 10;  // the win streak that grants the rare armor
    static constexpr int kStreakArmorMercenary = 7;
    static constexpr int kLossesBeforeOffer = 3;

    enum class State { Start = 0, Win = 1, Lose = 2 };

    static eng::Scene* scene();
    static Casino* create();
    bool init() override;
    void onEnter() override;

    // --- The bet window -----------------------------------------------------------------
    void showBetWindow();
    void showBetLabel();
    // The three bet buttons (coins / 100, coins / 10, all the coins) and OK.
    void addBet(int kind);
    void placeBet();

    // --- The game ---------------------------------------------------------------------------
    void start(const BigInt& stake);
    // The guess: true for "High". Nothing happens without a game in progress.
    void open(bool high);
    // The end of a game: the award, the banner, and the go-on and leave buttons.
    void showEnd();
    // Cashes the stake out and shows the result window.
    void showResultWindow();
    void showAward(bool animate);
    void showHighAndLowBtn();
    void showHeaderLabel();
    void showCharactor(State state);
    void showHelp();
    // Back to a new battle scene.
    void leave();

    // --- The video offer -------------------------------------------------------------------
    void ShowKivDubowindow();
    void KivDuboResult();
    // The bridge's answers: the video was watched / was not.
    void KivADForDuBo();
    void KivNADForDuBo();

    static std::string getCardString(int value);
    // The next card after `current`: any other value, all equally likely.
    static int drawNextCard(int current);

    const BigInt& getStake() const { return stake_; }
    const BigInt& getHeldStake() const { return heldStake_; }
    int getCurrentCard() const { return currentCard_; }
    int getNextCard() const { return nextCard_; }
    int getWinStreak() const { return winStreak_; }
    // Puts up a face-up card of this value in place of the drawn one (tests).
    void setCurrentCard(int value);

private:
    eng::Node* makeCard(int value, bool faceDown);
    eng::MenuItem* betItem(const char* name) const;
    eng::Node* betWindowLayer() const;
    void flashTickets();

    DataManager* data_ = nullptr;
    eng::Vec2 c_;  // the centre of the visible area
    eng::Vec2 origin_;
    eng::Size visible_;
    BigInt stake_ = 0;
    BigInt heldStake_ = 0;
    int currentCard_ = 2;
    int nextCard_ = 2;
    int winStreak_ = 0;
    bool built_ = false;
    bool playing_ = false;       // a guess may be made
    bool videoPending_ = false;  // the offered video was asked for and has not answered
    std::mt19937 effects_;       // the host's effect pictures
};
