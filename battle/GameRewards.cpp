// The reward offers of the battle scene: the double-coin cat and its window, the goddess
// window, the settlement of a watched video, the piggy bank of offline earnings with its
// video offer, and the daily login bonus with its calendar. Videos are asked of the
// edition bridge by name; the bridge answers with the custom event of the same name,
// which init() routes here.
//
// One window at a time holds tag 9326: an offer that finds the slot taken does not open,
// and a reward message that finds it taken is skipped (the reward is paid either way).

#include <algorithm>

#include "battle/ActorKit.h"
#include "battle/Diamond.h"
#include "battle/Game.h"
#include "battle/OneShotKeys.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr eng::Color3B kWatchTint{80, 164, 128};
constexpr eng::Color3B kNextTimeTint{255, 132, 132};
constexpr eng::Color3B kDisabledTint{146, 146, 146};
constexpr eng::Color3B kGold{254, 215, 0};
constexpr eng::Color3B kDayTint{125, 160, 145};
constexpr eng::Color3B kBoxTint{93, 93, 93};

// pendingVideoReward_ holds either a coin amount or one of these markers. They are negative so
// that they cannot be mistaken for an amount, and 0 means that nothing was offered.
constexpr int kVideoDoubleCoin = -2;
constexpr int kVideoDiamonds = -1;
constexpr int kVideoDiamondCount = 10;
constexpr int kGoddessCoinFactor = 4;
constexpr int kPigMinimum = 10;
constexpr int kCalendarDays = DataManager::kLoginBonusLastDay + 1;

constexpr const char* kButtonFrame = "window_button_00.png";

// Window and menu names that screens and tests find again.
constexpr const char* kLoginWindow = "loginbonuswin";
constexpr const char* kReceiveMenu = "okmenu";
constexpr const char* kReceiveItem = "okitem";
constexpr const char* kSpinner = "loading";
constexpr const char* kNextTimeMenu = "nobtn";
constexpr const char* kLoginTimeKey = "loginBonusTime";
constexpr float kLoginNoteWidth = 440;

void playButtonSound() {
    AudioManager::getInstance()->playSE("se/btn.mp3");
}

// The look of one button state. `flipped` mirrors the frame only, not the text, and `videoIcon`
// adds a picture to the right of the centre.
struct ButtonLook {
    eng::Color3B tint;
    std::string text;
    bool flipped = false;
    bool videoIcon = false;
};

// One picture of a window button: the tinted frame, its text centred in the same tint and
// the video icon of a watch button, all grown by `scale` about the middle.
eng::Node* buttonFace(const ButtonLook& look, float scale) {
    eng::Sprite* button = eng::Sprite::createWithSpriteFrameName(kButtonFrame);
    const eng::Size size = button->getContentSize();
    // The outer node keeps the unscaled size and only the inner one grows. Both states of a button
    // therefore have the same content size, and the 1.05 picture swells evenly on all sides
    // instead of shifting.
    eng::Node* face = eng::Node::create();
    face->setContentSize(size);
    eng::Node* inner = eng::Node::create();
    inner->setContentSize(size);
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(size.width / 2, size.height / 2);
    inner->setScale(scale);
    face->addChild(inner);

    button->setColor(look.tint);
    button->setFlippedX(look.flipped);
    button->setPosition(size.width / 2, size.height / 2);
    inner->addChild(button);
    eng::Label* text = TranslateManager::getInstance()->getLabel(look.text, 30);
    text->setColor(look.tint);
    text->enableOutline({20, 40, 32, 255}, 2);  // readable on the button of its own tint
    text->setPosition(size.width / 2, size.height / 2);
    inner->addChild(text, 1);
    if (look.videoIcon) {
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("item_window_ad.png");
        icon->setPosition(size.width / 2 + 70, size.height / 2);
        inner->addChild(icon, 2);
    }
    return face;
}

// Builds the pictures of a button from one look: normal, pressed at 1.05 and, if `disabled` is
// given, a third one. Without it the item gets no disabled picture, so pass one for a button that
// will be switched off.
eng::SpriteMenuItem* windowButton(const ButtonLook& look, std::function<void()> onPress,
                                  const ButtonLook* disabled = nullptr) {
    auto* item =
        eng::SpriteMenuItem::create(buttonFace(look, 1.0f), buttonFace(look, 1.05f),
                                    disabled != nullptr ? buttonFace(*disabled, 1.0f) : nullptr,
                                    [onPress = std::move(onPress)](eng::MenuItem*) { onPress(); });
    return item;
}

ButtonLook watchLook() {
    return {kWatchTint, TranslateManager::getInstance()->getString("watch"), false, true};
}

ButtonLook nextTimeLook() {
    return {kNextTimeTint, TranslateManager::getInstance()->getString("next_time"), true, false};
}

// The menu sits at the origin of its parent, so `at` is read directly in the parent's coordinates.
eng::Menu* menuOf(eng::MenuItem* item, eng::Vec2 at) {
    item->setPosition(at);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    return menu;
}

// A button picture with a second picture centred on it that fades out and in forever.
eng::Sprite* blinkingPicture(const char* base, const char* top) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(base);
    eng::Sprite* light = eng::Sprite::createWithSpriteFrameName(top);
    const eng::Size size = picture->getContentSize();
    light->setPosition(size.width / 2, size.height / 2);
    // Starts invisible so that the first fade-in has no jump; one full blink takes a second.
    light->setOpacity(0);
    light->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})));
    picture->addChild(light, 1);
    return picture;
}

eng::Scene* runningScene() {
    return eng::Director::instance().getRunningScene();
}

// The login calendar's day index clamped to the table (restored or odd data can ask for
// index -1 or 15).
int calendarDay(int day) {
    return std::clamp(day, 0, kCalendarDays - 1);
}

}  // namespace

// --- Windows -------------------------------------------------------------------------------

void Game::releaseWindow() {
    eng::Node* window = getWindow();
    if (window == nullptr) return;
    // The tag goes first: getWindow() must stop finding this window at once, even if close()
    // leaves it attached for a while. showLoginBonusWindow() relies on this to add its own window
    // after the call.
    window->setTag(-1);
    if (auto* modal = dynamic_cast<Modal*>(window)) {
        modal->close();
    } else {
        window->removeFromParent();
    }
}

// --- The double-coin offer -------------------------------------------------------------------

void Game::show2xBtn() {
    // No offer during the tutorial or while double coins already run, and no second button beside
    // an existing one. These guards allow repeated calls, such as the one in finishedPlaying().
    if (!data_->getTutorialEndFlg() || data_->isCoin2xTime()) return;
    if (getChildByTag(tags::kCoin2xButton) != nullptr) return;

    auto* cat =
        eng::SpriteMenuItem::createWithFrames("main_ad_2x_cat.png", "", "", [this](eng::MenuItem*) {
            actor::playSE("se/cat.mp3");
            show2xWindow();
        });
    // Anchored at the bottom right corner with a height scale of 0, the cat rises from its lower
    // edge to full size within one second.
    cat->setAnchorPoint({1, 0});
    cat->setScale(1, 0);
    cat->runAction(eng::ScaleTo::create(1.0f, 1.0f));
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("main_ad_2x_0.png");
    badge->setPosition(140, 50);
    badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.5f, 0.9f), eng::ScaleTo::create(0.5f, 1.0f)})));
    cat->addChild(badge, 1);
    addChild(menuOf(cat, {origin_.x + visibleSize_.width, cy_ - 40}), tags::kCoin2xButton,
             tags::kCoin2xButton);
}

void Game::show2xWindow() {
    if (getWindow() != nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    // Set after the slot check, so a refused offer cannot replace the reward of the window that is
    // open. finishedPlaying() takes no argument and learns from this field what to pay.
    pendingVideoReward_ = kVideoDoubleCoin;

    Modal* window = Modal::create();
    window->createWindow({550, 550}, true);
    eng::Node* layer = window->getChildLayer();

    eng::Sprite* balloon = eng::Sprite::createWithSpriteFrameName("ad_window_balloon.png");
    balloon->setPosition(cx_ - 80, cy_ + 70);
    const eng::Size b = balloon->getContentSize();
    eng::Label* words = texts->getTLabel("2x_words", 20);
    words->setDimensions({200, 0});
    words->setAlignment(eng::TextAlign::Center);
    words->setPosition(b.width / 2 - 10, b.height / 2);
    balloon->addChild(words, 1);
    layer->addChild(balloon, 2);

    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("ad_window_4h2x.png");
    picture->setPosition(cx_ + 150, cy_ + 75);
    layer->addChild(picture, 1);

    eng::Label* text = texts->getTLabel("2x_str", 30);
    text->setAlignment(eng::TextAlign::Center);
    text->setPosition(cx_, cy_ - 90);
    layer->addChild(text, 1);

    eng::Label* title = texts->getTLabel("2x_title", 40);
    title->setColor(kGold);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(cx_ - 230, cy_ + 215);
    layer->addChild(title, 1);

    // The callback keeps a plain pointer to the window, which works because the button is part of
    // that window. The offer counts as taken on the press, so the cat goes before the video is
    // asked for.
    auto* watch = windowButton(watchLook(), [this, window] {
        // A press while the window is not ready to close is dropped whole, without sound or video
        // request. The other window buttons follow the same rule.
        if (!window->getCloseOkFlg()) return;
        playButtonSound();
        window->close();
        removeChildByTag(tags::kCoin2xButton);
        editionHooks().KivManagerCallJni("KivADOK2xCoin", true);
    });
    layer->addChild(menuOf(watch, {cx_ + 130, cy_ - 190}), 3);
    // Declining leaves the cat button in place, so the offer can be opened again.
    auto* later = windowButton(nextTimeLook(), [window] {
        if (!window->getCloseOkFlg()) return;
        playButtonSound();
        window->close();
    });
    eng::Menu* laterMenu = menuOf(later, {cx_ - 130, cy_ - 190});
    laterMenu->setName(kNextTimeMenu);
    layer->addChild(laterMenu, 3);
    addChild(window, tags::kModal, tags::kModal);
}

// --- The goddess window ----------------------------------------------------------------------

void Game::showGoddessWindow() {
    if (getWindow() != nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    const bool coins = actor::rnd() % 10 < 6;
    // The amount is fixed when the window opens, so the sum shown is the sum paid, even if the
    // total changes while the video plays.
    pendingVideoReward_ =
        coins ? data_->getTotalEnemyCoin() * kGoddessCoinFactor : BigInt(kVideoDiamonds);

    Modal* window = Modal::create();
    window->createWindow({550, 600}, true);
    window->setTapClose(false);
    eng::Node* layer = window->getChildLayer();

    eng::Sprite* balloon = eng::Sprite::createWithSpriteFrameName("ad_window_balloon.png");
    balloon->setPosition(cx_ - 100, cy_ + 100);
    const eng::Size b = balloon->getContentSize();
    eng::Label* words = texts->getTLabel("goddess_words", 22);
    words->setDimensions({200, 0});
    words->setAlignment(eng::TextAlign::Center);
    words->setPosition(b.width / 2 - 10, b.height / 2);
    balloon->addChild(words, 1);
    layer->addChild(balloon, 2);

    eng::Label* title = texts->getTLabel("goddess_title", 40);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(cx_ - 230, cy_ + 240);
    layer->addChild(title, 1);

    eng::Sprite* goddess = eng::Sprite::createWithSpriteFrameName("ad_window_goddess.png");
    goddess->setPosition(cx_ + 150, cy_ + 120);
    layer->addChild(goddess, 1);

    auto* row =
        eng::NineSliceSprite::createWithSpriteFrameName("heroes_bg_0.png", {30, 30, 30, 30});
    row->setContentSize({400, 60});
    row->setPosition(cx_, cy_ - 135);
    layer->addChild(row, 1);
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(coins ? "main_coin.png" : "main_diamond.png");
    icon->setPosition(cx_ - 140, cy_ - 135);
    layer->addChild(icon, 2);
    // For diamonds the pending reward is only the marker -1, so the label takes its number from
    // the constant.
    eng::Label* amount = texts->getLabel(
        coins ? Utils::formatNumberK(pendingVideoReward_) : std::to_string(kVideoDiamondCount), 26);
    amount->setPosition(cx_, cy_ - 135);
    layer->addChild(amount, 2);

    eng::Label* detail = texts->getTLabel("goddess_detail", 30);
    detail->setAlignment(eng::TextAlign::Center);
    detail->setPosition(cx_, cy_ - 55);
    layer->addChild(detail, 1);

    auto* watch = windowButton(watchLook(), [window] {
        if (!window->getCloseOkFlg()) return;
        playButtonSound();
        window->close();
        editionHooks().KivManagerCallJni("KivADOKBox", true);
    });
    layer->addChild(menuOf(watch, {cx_, cy_ - 230}), 3);
    addChild(window, tags::kModal, tags::kModal);
}

// --- Settlement of a watched video -----------------------------------------------------------

void Game::finishedPlaying() {
    const BigInt reward = pendingVideoReward_;
    if (reward == 0) {
        eng::logWarn("video reward: a video was reported watched but none was offered");
        return;
    }
    // This case ends here, without a message window and without asking for the cat button again.
    if (reward == kVideoDoubleCoin) {
        data_->startCoin2xTime();
        data_->save();
        return;
    }

    // Brings back the cat button if it is missing and allowed; with the button already there the
    // call does nothing.
    show2xBtn();
    TranslateManager* texts = TranslateManager::getInstance();
    const bool diamonds = reward == kVideoDiamonds;
    std::string message;
    if (diamonds) {
        data_->setDiamond(data_->getDiamond() + kVideoDiamondCount);
        message = Utils::format(texts->getString("get_free_diamond_format"), kVideoDiamondCount);
    } else {
        message = Utils::format(texts->getString("get_coin_format"), Utils::formatNumberK(reward));
        data_->addCoin(reward);
        data_->reloadLvUpBtn();
    }
    // Saved before the delay below, so leaving the game during that second does not lose the
    // reward.
    data_->save();

    // The lambda runs a second later, after the locals are gone, so it holds copies of the flag
    // and the text. The diamond animation also waits until then, although the balance is already
    // raised.
    scheduleOnce(
        [this, diamonds, message](float) {
            if (diamonds) animationDiamond();
            showPresentWindow(message);
        },
        1.0f, oneshot::kGameFinishedPlaying);
}

// `message` is displayed as given, while the title is looked up by key, so callers pass finished,
// translated text.
void Game::showPresentWindow(const std::string& message) {
    eng::Scene* scene = runningScene();
    if (scene == nullptr || getWindow() != nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = Modal::create();
    window->createWindow({550, 300}, true);
    eng::Node* layer = window->getChildLayer();
    eng::Label* title = texts->getTLabel("get_present", 36);
    title->setPosition(cx_, cy_ + 90);
    layer->addChild(title, 1);
    eng::Label* text = texts->getLabel(message, 30);
    text->setPosition(cx_, cy_ - 30);
    layer->addChild(text, 1);
    scene->addChild(window, tags::kModal, tags::kModal);
}

// --- The piggy bank --------------------------------------------------------------------------

void Game::showSleepCoin() {
    removeChildByTag(tags::kPigOrWarningButton);
    if (data_->getSleepCoin() < kPigMinimum) return;
    // Unlike the goddess's introduction this does not return: the button is added along with the
    // story.
    if (data_->isShowHelp(help::kPiggyBank)) {
        const std::string file = story::helpFile(help::kPiggyBank);
        data_->setShowHelp(help::kPiggyBank);
        data_->setShowStoryFile(file);
        playStory(file);
    }
    auto* pig = eng::SpriteMenuItem::create(blinkingPicture("main_pig_0.png", "main_pig_1.png"),
                                            nullptr, nullptr, [this](eng::MenuItem*) { tapPig(); });
    addChild(menuOf(pig, {origin_.x + 50, origin_.y + visibleSize_.height - 110}),
             tags::kPigOrWarningButtonZ, tags::kPigOrWarningButton);
}

void Game::tapPig() {
    playButtonSound();
    KivShowADForPigCoinWindows();
}

void Game::KivShowADForPigCoinWindows() {
    // This window carries its own tag instead of that of the shared slot, so checking getWindow()
    // alone would allow a second copy.
    eng::Scene* scene = runningScene();
    if (scene == nullptr || getWindow() != nullptr || scene->getChildByTag(tags::kPigWindow))
        return;
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = Modal::create();
    window->createWindow({550, 400}, false);
    eng::Node* layer = window->getChildLayer();

    eng::Label* title = texts->getTLabel("moviead_title", 30);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(cx_ - 230, cy_ + 140);
    layer->addChild(title, 1);
    eng::Label* message = texts->getTLabel("piggy_video_offer", 30);
    message->setAlignment(eng::TextAlign::Center);
    message->setPosition(cx_, cy_);
    layer->addChild(message, 1);

    // Declining here still pays, unlike in the other offers: KivtapPig(false) hands out the plain
    // amount.
    auto* later = windowButton(nextTimeLook(), [this, window] {
        if (!window->getCloseOkFlg()) return;
        playButtonSound();
        window->close();
        KivtapPig(false);
    });
    layer->addChild(menuOf(later, {cx_ - 130, cy_ - 115}), 3);
    // Only the video is requested; this press leaves the stored coins untouched, and they are
    // cleared when KivtapPig() pays them out.
    auto* watch = windowButton(watchLook(), [window] {
        if (!window->getCloseOkFlg()) return;
        playButtonSound();
        window->close();
        editionHooks().KivManagerCallJni("KivADOKPig", true);
    });
    layer->addChild(menuOf(watch, {cx_ + 130, cy_ - 115}), 3);
    scene->addChild(window, tags::kModal, tags::kPigWindow);
}

// --- The login bonus -------------------------------------------------------------------------

void Game::showLoginBonusBtn() {
    removeChildByTag(tags::kLoginBonusButton);
    if (!data_->canReceiveLoginBonus()) return;
    auto* button =
        eng::SpriteMenuItem::create(blinkingPicture("main_login_0.png", "main_login_1.png"),
                                    nullptr, nullptr, [this](eng::MenuItem*) {
                                        playButtonSound();
                                        showLoginBonusWindow();
                                    });
    addChild(menuOf(button, {origin_.x + 50, origin_.y + visibleSize_.height - 180}),
             tags::kLoginBonusButton, tags::kLoginBonusButton);
}

// Unlike the offers, this window clears the slot instead of giving way. It opens with a spinner
// and asks for the server time; the receive button takes the spinner's place when the answer
// comes.
void Game::showLoginBonusWindow() {
    releaseWindow();
    TranslateManager* texts = TranslateManager::getInstance();
    // `d` counts the days already received, which makes it the index of the next one. With d = 3
    // and a bonus open, cells 0 to 2 are marked as received and cell 3 is today, shown as DAY 4.
    const int d = data_->getLoginBonusDay();
    const bool can = data_->canReceiveLoginBonus();

    Modal* window = Modal::create();
    window->setName(kLoginWindow);
    window->createWindow({550, 700}, true);
    eng::Node* layer = window->getChildLayer();

    eng::Sprite* cost = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    cost->setPosition(cx_ + 137, cy_ + 295);
    eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    gem->setPosition(30, 35);
    cost->addChild(gem, 1);
    layer->addChild(cost, 1);
    auto* diamonds = eng::BitmapLabel::create(Utils::formatNumberK(data_->getDiamond()),
                                              "fonts/sf-intellivised.fnt");
    diamonds->setScale(0.5f);
    diamonds->setName("diamond");
    diamonds->setAnchorPoint({1, 0.5f});
    diamonds->setPosition(cx_ + 197, cy_ + 300);
    layer->addChild(diamonds, 2);

    eng::Label* title = texts->getTLabel("loginbonus_title", 26);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(cx_ - 210, cy_ + 290);
    layer->addChild(title, 1);
    eng::Label* warning = texts->getTLabel("loginbonus_warning", 16);
    warning->setWidth(kLoginNoteWidth);  // wraps inside the window, above the calendar
    warning->setAnchorPoint({0, 0.5f});
    warning->setPosition(cx_ - 210, cy_ + 220);
    layer->addChild(warning, 1);

    // After today's bonus is taken, today is the last received cell: d = 4 gives index 3. With d =
    // 0 and nothing to receive, d - 1 is -1 and the clamp turns it into 0.
    const int today = can ? calendarDay(d) : calendarDay(d - 1);
    for (int i = 0; i < kCalendarDays; ++i) {
        eng::Sprite* cell = eng::Sprite::createWithSpriteFrameName("login_day_0.png");
        // Five columns 90 apart and rows 110 apart going down. Cell 7 is in column 2 of row 1, at
        // x = cx_ - 180 + 180 and y = cy_ + 140 - 110; i / 5 must stay an integer division.
        cell->setPosition(cx_ - 180 + 90.0f * static_cast<float>(i % 5),
                          cy_ + 140 - 110.0f * static_cast<float>(i / 5));
        const eng::Size size = cell->getContentSize();
        eng::Label* gems =
            texts->getLabel(std::to_string(DataManager::getLoginBonusDiamondNum(i)), 16);
        gems->setPosition(size.width / 2, 40);
        cell->addChild(gems, 2);
        eng::Label* day = texts->getLabel(eng::formatString("DAY %d", i + 1), 16);
        day->setColor(kDayTint);
        day->setPosition(size.width / 2, 10);
        cell->addChild(day, 2);
        if (i < d) {
            eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("login_day_1.png");
            mark->setName("received");
            mark->setPosition(size.width / 2, size.height / 2);
            cell->addChild(mark, 3);
        }
        if (i == today) {
            eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("login_day_2.png");
            light->setName("today");
            light->setPosition(size.width / 2, size.height / 2);
            cell->addChild(light, 1);
        }
        cell->setName(eng::formatString("day%d", i));
        layer->addChild(cell, 1);
    }

    auto* box =
        eng::NineSliceSprite::createWithSpriteFrameName("avatar_bonus_bg.png", {30, 30, 30, 30});
    box->setContentSize({460, 170});
    box->setColor(kBoxTint);
    // Without this the dark tint of the box would carry over to the countdown and the day label
    // inside it.
    box->setCascadeColorEnabled(false);
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(cx_, cy_ - 310);
    layer->addChild(box, 1);
    const eng::Size boxSize = box->getContentSize();
    eng::Label* countdown = texts->getLabel("", 16);
    countdown->setName("time");
    countdown->setPosition(boxSize.width / 2, 20);
    box->addChild(countdown, 1);
    // The state is asked for on each tick, so the text changes from one wording to the other by
    // itself when the bonus opens or has been taken.
    auto tick = [this, countdown](float) {
        const char* key =
            data_->canReceiveLoginBonus() ? "bonus_time_format" : "next_bonus_time_format";
        countdown->setString(Utils::format(TranslateManager::getInstance()->getString(key),
                                           Utils::intToHMS(Utils::timeTomorrowUtc())));
    };
    // The first call fills the label before it is shown; afterwards the timer with interval 0
    // refreshes it every frame and is tied to the label it writes to.
    tick(0);
    countdown->schedule(tick, 0, kLoginTimeKey);

    // Follows the same choice as `today`: d = 3 with a bonus open shows DAY 4 and the gems of
    // index 3; once taken, d = 4 shows the same pair.
    const int shownDay = can ? d + 1 : d;
    const int shownGems =
        DataManager::getLoginBonusDiamondNum(can ? calendarDay(d) : calendarDay(d - 1));
    eng::Sprite* tagPicture = eng::Sprite::createWithSpriteFrameName("login_r_day.png");
    tagPicture->setAnchorPoint({0, 0.5f});
    tagPicture->setPosition(0, 130);
    eng::Label* dayText = texts->getLabel(eng::formatString("DAY %d", shownDay), 26);
    dayText->setName("day");
    dayText->setAnchorPoint({0, 0.5f});
    dayText->setPosition(10, 20);
    tagPicture->addChild(dayText, 1);
    box->addChild(tagPicture, 1);

    eng::Sprite* reward = eng::Sprite::createWithSpriteFrameName("login_r_diamond.png");
    reward->setPosition(cx_ - 160, cy_ - 240);
    layer->addChild(reward, 2);
    eng::Label* gemsText = texts->getLabel(eng::formatString("x %d", shownGems), 26);
    gemsText->setName("gems");
    gemsText->setAnchorPoint({0, 0.5f});
    gemsText->setPosition(cx_ - 110, cy_ - 250);
    layer->addChild(gemsText, 2);

    eng::Sprite* spinner = eng::Sprite::create("op/loading.png");
    spinner->setName(kSpinner);
    spinner->setScale(0.5f);
    spinner->setPosition(cx_ + 100, cy_ - 230);
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
    layer->addChild(spinner, 3);
    // The window must be in place before the time check starts, since the callback looks it up
    // through getWindow().
    addChild(window, tags::kModal, tags::kModal);

    // The answer may come when the scene or the window is gone or another window is open. The
    // callback therefore captures nothing, finds the running game anew and checks the window by
    // name.
    editionHooks().checkServerTime([](int result) {
        Game* game = Game::running();
        if (game == nullptr) return;
        auto* open = dynamic_cast<Modal*>(game->getWindow());
        if (open == nullptr || open->getName() != kLoginWindow || !open->getCloseOkFlg()) return;
        game->showLoginBonusReceiveBtn(result);
    });
}

// Takes the answer of the time check: 1 is a confirmed time, while 0 and 2 put a mark on the
// button. The button can be pressed in those cases too, as the press leads to the warning.
void Game::showLoginBonusReceiveBtn(int result) {
    auto* window = dynamic_cast<Modal*>(getWindow());
    if (window == nullptr || window->getName() != kLoginWindow || !window->getCloseOkFlg()) return;
    eng::Node* layer = window->getChildLayer();
    // Both are removed by name, so a repeated answer replaces the button instead of stacking a
    // second one.
    layer->removeChildByName(kSpinner);
    layer->removeChildByName(kReceiveMenu);

    const std::string receive = TranslateManager::getInstance()->getString("receive");
    const ButtonLook normal{kWatchTint, receive};
    const ButtonLook disabled{kDisabledTint, receive};
    auto* item = windowButton(
        normal, [this, result] { receiveLoginBonus(result); }, &disabled);
    item->setName(kReceiveItem);
    if (result == 0 || result == 2) {
        eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(
            result == 0 ? "main_pig_x_0.png" : "main_pig_x_1.png");
        mark->setName("mark");
        const eng::Size size = item->getContentSize();
        mark->setPosition(size.width / 2, size.height / 2);
        item->addChild(mark, 5);
    }
    // Once today's bonus is taken the button stays visible but disabled, in the grey look passed
    // above.
    item->setEnabled(data_->canReceiveLoginBonus());
    eng::Menu* menu = menuOf(item, {cx_ + 100, cy_ - 230});
    menu->setName(kReceiveMenu);
    layer->addChild(menu, 3);
}

// The press of the receive button: pays only on a confirmed time and only while today's
// bonus is still open, so a second answer of the time check cannot pay twice.
void Game::receiveLoginBonus(int result) {
    auto* window = dynamic_cast<Modal*>(getWindow());
    if (window == nullptr || window->getName() != kLoginWindow || !window->getCloseOkFlg()) return;
    playButtonSound();
    // Any answer but 1 ends without payment: 0 leads to the network warning, everything else to
    // the one about the device time. The slot is released first so that the warning can take it.
    if (result != 1) {
        releaseWindow();
        showWarningWindow(result == 0 ? "network_warning" : "device_time_warning");
        return;
    }
    eng::Node* menu = window->getChildLayer()->getChildByName(kReceiveMenu);
    // Switched off before paying, so further presses on the closing window have no effect.
    if (auto* item = menu != nullptr ? menu->getChildByName<eng::MenuItem>(kReceiveItem) : nullptr)
        item->setEnabled(false);
    if (!data_->canReceiveLoginBonus()) return;

    // The amount must be read before receiveLoginBonus() records the claim, because it depends on
    // the day that is still open.
    const int gems = DataManager::getLoginBonusDiamondNum(data_->getLoginBonusDay());
    // With a battle layer the gems go out as a single pickup, starting at a point of the scene
    // turned into layer coordinates. Without one the balance is raised directly, so that the bonus
    // is not lost.
    if (eng::Node* battle = getBattleLayer()) {
        Diamond* pickup = Diamond::create(gems);
        pickup->setPosition(battle->convertToNodeSpace(convertToWorldSpace({cx_ - 80, cy_ + 100})));
        battle->addChild(pickup, tags::kPickup, tags::kPickup);
        pickup->remove();
    } else {
        data_->setDiamond(data_->getDiamond() + gems);
    }
    // Recorded before the button is refreshed: showLoginBonusBtn() asks canReceiveLoginBonus()
    // again and would otherwise put the button back.
    data_->receiveLoginBonus();
    showLoginBonusBtn();
    window->close();
}
