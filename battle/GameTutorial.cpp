// The tutorial's state machine: stories that explain, a hand or a blinking arrow that
// shows where to tap, and the steps that wait for coins, a tap or a tab. Each story step
// moves the state past itself at once and again when its story ends. The hero and
// mercenary tabs advance states 7, 9, 19 and 21 themselves (their buttons and level-ups);
// Game::tap advances state 13.

#include "battle/Game.h"
#include "battle/OneShotKeys.h"
#include "battle/ScreenHooks.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/StoryFiles.h"

namespace {

constexpr const char* kHand = "op/tutorial_img_00.png";
constexpr const char* kArrow = "op/tutorial_img_01.png";
constexpr float kHandDelay = 3.0f;
constexpr int kFirstCoins = 5;
constexpr int kSecondCoins = 7;
constexpr int kStoryCoins = 50;

}  // namespace

void Game::tutorial() {
    // The tutorial waits while the window about the save is read.
    if (eng::Node* window = getWindow();
        window != nullptr && window->getName() == kSaveNoticeWindow)
        return;
    const int state = data_->getTutorialState();
    if (state != tutorialLogged_) {
        eng::logInfo("tutorial: state %d", state);
        tutorialLogged_ = state;
    }
    auto next = [this] { data_->incTutorialState(); };
    switch (state) {
        case 0:
            next();
            playTutorialStory(0, next);
            break;
        case 2:
            next();
            initCharactor();
            scheduleOnce(
                [this](float) {
                    if (data_->getTutorialState() == 3) showTutorialHand();
                },
                kHandDelay, oneshot::kTutorialHand);
            break;
        case 3:
            if (data_->getCoin() >= kFirstCoins) {
                next();
                removeTutorialPointer();
            }
            break;
        case 4:
            next();
            playTutorialStory(1, next);
            break;
        case 6:
            next();
            showTutorialArrow({cx_ - 211, cy_ - 271});
            if (ui_ != nullptr) ui_->showPlayerUpgradeBtn(true);
            break;
        case 8:
            next();
            removeTutorialPointer();
            showTutorialArrow({cx_ + 194, cy_ + 50});
            break;
        case 10:
            next();
            removeTutorialPointer();
            playTutorialStory(2, next);
            break;
        case 12:
            next();
            showTutorialHand();
            if (ui_ != nullptr) ui_->showPlayerUpgradeBtn(true);
            if (isVisiblePlayerUpgrade()) togglePlayerUpgrade();
            break;
        case 14:
            next();
            removeTutorialPointer();
            break;
        case 15:
            if (data_->getCoin() >= kSecondCoins) next();
            break;
        case 16:
            next();
            playTutorialStory(3, [this, next] {
                data_->addCoin(kStoryCoins);
                next();
            });
            break;
        case 18:
            next();
            showTutorialArrow({cx_ - 70, cy_ - 271});
            if (ui_ != nullptr) ui_->showMercenaryUpgradeBtn(true);
            break;
        case 20:
            next();
            removeTutorialPointer();
            showTutorialArrow({cx_ + 194, cy_ + 50});
            break;
        case 22:
            next();
            removeTutorialPointer();
            playTutorialStory(4, next);
            break;
        case 24:
            next();
            endTutorial();
            break;
        default:
            break;  // waits for a story, a tab or a tap
    }
}

void Game::playTutorialStory(int n, std::function<void()> onEnd) {
    const std::string file = story::tutorialFile(n);
    data_->setShowStoryFile(file);
    playStory(file, std::move(onEnd));
}

// The header and close buttons of the tabs, the buttons along the top, the relic and shop
// tab buttons, and the first save of the game.
void Game::endTutorial() {
    eng::logInfo("tutorial: ended");
    const ScreenHooks& hooks = screenHooks();
    if (hooks.heroTabTutorialEnded) {
        if (eng::Node* tab = getChildByTag(tags::kHeroTab)) hooks.heroTabTutorialEnded(tab);
    }
    if (hooks.mercenaryTabTutorialEnded) {
        if (eng::Node* tab = getChildByTag(tags::kMercenaryTab))
            hooks.mercenaryTabTutorialEnded(tab);
    }
    showSettingBtn();
    showAchievementBtn();
    showCasinoBtn();
    if (ui_ != nullptr) {
        ui_->showRelicBtn(true);
        ui_->showShopBtn(true);
    }
    data_->save();
}

void Game::showTutorialHand() {
    removeTutorialPointer();
    eng::Sprite* hand = eng::Sprite::create(kHand);
    hand->setPosition(cx_ + 127, cy_ - 22);
    hand->setOpacity(0);
    hand->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.1f), eng::CallFunc::create([hand] {
             hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
                 {eng::RotateTo::create(0.2f, 10.0f), eng::RotateTo::create(0.2f, -10.0f)})));
         })}));
    addChild(hand, tags::kTutorialArrow, tags::kTutorialArrow);
}

void Game::showTutorialArrow(eng::Vec2 at) {
    eng::Sprite* arrow = eng::Sprite::create(kArrow);
    arrow->setPosition(at);
    arrow->setOpacity(0);
    arrow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})));
    addChild(arrow, tags::kTutorialArrow, tags::kTutorialArrow);
}

void Game::removeTutorialPointer() {
    while (getChildByTag(tags::kTutorialArrow) != nullptr)
        removeChildByTag(tags::kTutorialArrow);
}
