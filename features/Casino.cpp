// The casino scene, its bet window and the game itself.

#include "features/Casino.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "features/CasinoKit.h"
#include "features/Scenario.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/SettingsKeys.h"
#include "support/text/TranslateManager.h"

using namespace casino;

eng::Scene* Casino::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Casino::create());
    return scene;
}

Casino* Casino::create() {
    return eng::makeAutoreleased<Casino>();
}

bool Casino::init() {
    if (!eng::Layer::init()) return false;
    setName(kLayerName);
    // Added before any of the scene's own sprites are built; those made by frame name come later,
    // from onEnter on.
    addChild(eng::SheetHold::create(std::string(kSheet) + ".plist", std::string(kSheet) + ".png"));
    data_ = DataManager::getInstance();
    effects_.seed(eng::random().next32());
    AudioManager::getInstance()->playBGM(kMusic);
    eng::EventDispatcher& events = eng::Director::instance().getEventDispatcher();
    events.addCustomListener(
        event::kKivADOKDuBo, [this](eng::CustomEvent&) { KivADForDuBo(); }, this);
    events.addCustomListener(
        event::kKivNADOKDuBo, [this](eng::CustomEvent&) { KivNADForDuBo(); }, this);
    return true;
}

void Casino::onEnter() {
    eng::Layer::onEnter();
    // onEnter can run again when the layer re-enters the running scene. Without this flag the
    // background, header and bet window would be built twice and a bet in progress would lose its
    // stake to showBetWindow.
    if (built_) return;
    built_ = true;
    eng::Director& director = eng::Director::instance();
    // visible_, origin_ and c_ are set before anything is placed, because the show methods and the
    // cards take their positions from them.
    visible_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    c_ = {origin_.x + visible_.width / 2, origin_.y + visible_.height / 2};
    const float top = origin_.y + visible_.height;
    const float right = origin_.x + visible_.width;

    eng::Sprite* background = eng::Sprite::create("casino/casino_bg.jpg");
    background->setPosition(c_);
    addChild(background, kBackgroundTag, kBackgroundTag);

    eng::Node* header = eng::Node::create();
    eng::Sprite* band = eng::Sprite::createWithSpriteFrameName("casino_header_hl.png");
    band->setAnchorPoint({1, 0.5f});
    band->setPosition(right, top - 90);
    header->addChild(band, 0);
    eng::ColorLayer* bar = eng::ColorLayer::create({0, 0, 0, 130}, visible_.width, 60);
    bar->setPosition(origin_.x, top - 60);
    header->addChild(bar, 1);
    auto* help = eng::SpriteMenuItem::createWithFrames(
        "casino_header_title.png", "", "", [this](eng::MenuItem*) {
            AudioManager::getInstance()->playSE(kButtonSound);
            showHelp();
        });
    help->setAnchorPoint({1, 0.5f});
    help->setPosition(right - 10, top - 30);
    header->addChild(menuOf(help), 2);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("main_coin.png");
    coin->setScale(0.75f);
    coin->setPosition(origin_.x + 25, top - 32);
    header->addChild(coin, 3);
    addChild(header, kHeaderTag, kHeaderTag);

    showBetWindow();
    showHeaderLabel();

    if (data_->isShowHelp(help::kCasino)) {
        const std::string file = story::helpFile(help::kCasino);
        // The help page is marked and the story file recorded before the story starts. The bet
        // window already exists by then, and the story is added to the same layer.
        data_->setShowHelp(help::kCasino);
        data_->setShowStoryFile(file);
        Scenario* story = Scenario::create();
        story->loadFile(file);
        addChild(story, kStoryTag, kStoryTag);
        story->start();
    }
}

// No coins move here. The bet window may call it freely, since a chosen stake is not deducted
// until placeBet; a caller holding a won stake has to settle it first, which is why the end menu
// goes to showResultWindow instead.
void Casino::leave() {
    eng::Director::instance().replaceScene(Game::scene());
}

// The Ace is the highest card, 14, above the King's 13. Values without a letter are written as
// digits, so 10 gives "10".
std::string Casino::getCardString(int value) {
    switch (value) {
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        case 14:
            return "A";
        default:
            return std::to_string(value);
    }
}

// Leaves out the current value, so two equal cards cannot meet and open() needs no rule for a
// draw. The other values are equally likely: after the highest card each of them is lower, and Low
// is sure to win.
int Casino::drawNextCard(int current) {
    std::vector<int> others;
    for (int v = kLowestCard; v <= kHighestCard; ++v) {
        if (v != current) others.push_back(v);
    }
    std::shuffle(others.begin(), others.end(), eng::random().mt());
    return others.front();
}

eng::Node* Casino::makeCard(int value, bool faceDown) {
    // The back looks the same for any value, so the value is ignored here; start() passes 0 for a
    // card that is not drawn yet.
    if (faceDown) return eng::Sprite::createWithSpriteFrameName("casino_card_x.png");
    // The two lowest bits give a suit from 0 to 3, which picks the picture; the odd suits get the
    // red label. The suit plays no part in the comparison of cards.
    const uint32_t suit = eng::random().next32() & 3;
    eng::Sprite* card =
        eng::Sprite::createWithSpriteFrameName("casino_card_" + std::to_string(suit) + ".png");
    card->setCascadeColorEnabled(false);
    eng::Label* label = TranslateManager::getInstance()->getLabel(getCardString(value), 120);
    label->setColor(suit % 2 == 1 ? kRedSuit : eng::Color3B{0, 0, 0});
    const eng::Size size = card->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    card->addChild(label, 1);
    return card;
}

void Casino::setCurrentCard(int value) {
    // open() compares against this field, so the clamped value is stored and the same one is
    // drawn. Calling this again with an equal value still picks a new suit.
    currentCard_ = std::clamp(value, kLowestCard, kHighestCard);
    removeChildByTag(kCurrentCardTag);
    eng::Node* card = makeCard(currentCard_, false);
    card->setPosition(c_.x, c_.y + 270);
    addChild(card, kCurrentCardTag, kCurrentCardTag);
}

// --- Header --------------------------------------------------------------------------------

void Casino::showHeaderLabel() {
    // The label is made once and then only gets new text, so whoever changes the coins, as
    // placeBet does, has to call this for the header to follow.
    auto* coins = getChildByTag<eng::BitmapLabel>(kCoinsTag);
    if (coins == nullptr) {
        coins = eng::BitmapLabel::create(data_->getFormatCoin(), kDigits);
        coins->setScale(0.5f);
        coins->setAnchorPoint({0, 0.5f});
        coins->setPosition(origin_.x + 45, origin_.y + visible_.height - 27);
        addChild(coins, kCoinsTag, kCoinsTag);
        return;
    }
    coins->setString(data_->getFormatCoin());
    coins->setColor(data_->isCoin2xTime() ? kGold : eng::Color3B{255, 255, 255});
}

// --- The bet window ------------------------------------------------------------------------

eng::Node* Casino::betWindowLayer() const {
    // Other windows can use the same tag, so the name is checked too. While getCloseOkFlg() is
    // false the window counts as absent, and the bet methods that start from this lookup do
    // nothing.
    auto* window = getChildByTag<Modal>(kWindowTag);
    if (window == nullptr || window->getName() != kBetWindowName || !window->getCloseOkFlg())
        return nullptr;
    return window->getChildLayer();
}

eng::MenuItem* Casino::betItem(const char* name) const {
    // Null when the window, its menu or the item is missing, which callers must check; placeBet
    // takes a missing ok button as a reason not to bet.
    eng::Node* layer = betWindowLayer();
    eng::Node* menu = layer != nullptr ? layer->getChildByName(kBetMenuName) : nullptr;
    return menu != nullptr ? menu->getChildByName<eng::MenuItem>(name) : nullptr;
}

void Casino::showBetWindow() {
    // Clears whatever window holds the tag, so that lookups by kWindowTag find the new one.
    if (eng::Node* old = getChildByTag(kWindowTag)) old->removeFromParent();
    TranslateManager* texts = TranslateManager::getInstance();
    // A new window starts with nothing chosen. This also drops the stake of a former game, so it
    // must not run while a won stake is still unpaid.
    stake_ = 0;
    Modal* window = Modal::create();
    window->setName(kBetWindowName);
    window->setTapClose(false);
    window->createWindow({550, 600}, c_, true);
    window->setCloseCallback([this] { leave(); });
    eng::Node* layer = window->getChildLayer();

    eng::Label* title = texts->getTLabel("casino_bet_title", 40);
    title->setPosition(c_.x, c_.y + 240);
    layer->addChild(title, 1);

    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("casino_number.png");
    plate->setPosition(c_.x, c_.y + 130);
    plate->setCascadeColorEnabled(false);
    auto* bet = eng::BitmapLabel::create("0", kDigits);
    bet->setScale(0.7f);
    bet->setAnchorPoint({1, 0.5f});
    bet->setName(kBetLabel);
    const eng::Size plateSize = plate->getContentSize();
    bet->setPosition(plateSize.width - 30, 40);
    plate->addChild(bet, 1);
    // Plate and digits carry the same name. showBetLabel looks it up twice, first in the window's
    // layer for the plate and then in the plate for the digits.
    plate->setName(kBetLabel);
    layer->addChild(plate, 1);

    // The captions show fractions of the balance at opening, rounded down: 2550 coins give +25 and
    // +255. addBet works the fraction out again from the balance at the moment of the press.
    const BigInt coins = data_->getCoin();
    // The press handler copies kind, since it runs long after this function and its locals are
    // gone. All three buttons go through it and differ in caption, kind and horizontal offset.
    auto betButton = [&](const char* name, const std::string& top, const char* bottom, int kind,
                         float dx) {
        auto* item = tintedButton(
            "casino_betbutton.png", kGreen, false,
            [&](eng::Sprite* picture) {
                const eng::Size s = picture->getContentSize();
                eng::Label* upper = texts->getLabel(top, 22);
                upper->setPosition(s.width / 2, s.height / 2 + 14);
                picture->addChild(upper, 1);
                if (bottom != nullptr) {
                    eng::Label* lower = texts->getLabel(bottom, 18);
                    lower->setPosition(s.width / 2, s.height / 2 - 20);
                    picture->addChild(lower, 1);
                }
            },
            [this, kind](eng::MenuItem*) {
                AudioManager::getInstance()->playSE(kButtonSound);
                addBet(kind);
            });
        item->setName(name);
        item->setPosition(c_.x + dx, c_.y + 40);
        return item;
    };
    auto* hundredth = betButton(kBetHundredth, "+" + Utils::formatNumberK(coins / 100), "(1/100)",
                                kBetHundredthKind, -165);
    auto* tenth =
        betButton(kBetTenth, "+" + Utils::formatNumberK(coins / 10), "(1/10)", kBetTenthKind, 0);
    auto* all = betButton(kBetMax, "MAX", nullptr, kBetMaxKind, 165);
    auto* ok = textButton("ok", kGreen, false, [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        placeBet();
    });
    ok->setName(kBetOk);
    ok->setPosition(c_.x + 125, c_.y - 180);
    // Nothing is chosen yet; showBetLabel enables it as soon as the stake is above zero.
    ok->setEnabled(false);
    auto* cancel = textButton("cancel", kPink, true, [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        leave();
    });
    cancel->setName(kBetCancel);
    cancel->setPosition(c_.x - 125, c_.y - 180);
    eng::Menu* menu = eng::Menu::create({hundredth, tenth, all, ok, cancel});
    menu->setPosition(0, 0);
    menu->setName(kBetMenuName);
    layer->addChild(menu, 2);

    eng::Label* rule = texts->getTLabel("casino_str", 26);
    rule->setAlignment(eng::TextAlign::Center);
    rule->setPosition(c_.x, c_.y - 40);
    layer->addChild(rule, 1);
    eng::Sprite* ticket = eng::Sprite::createWithSpriteFrameName("casino_ticket.png");
    ticket->setPosition(c_.x, c_.y - 100);
    layer->addChild(ticket, 1);
    auto* tickets = eng::BitmapLabel::create(std::to_string(data_->getCasinoTicket()), kDigits);
    tickets->setScale(0.5f);
    tickets->setAnchorPoint({0.5f, 0});
    tickets->setPosition(c_.x + 35, c_.y - 115);
    tickets->setName(kTicketLabel);
    layer->addChild(tickets, 2);
    eng::Label* warning = texts->getTLabel("casino_warning", 16);
    warning->setWidth(430);
    warning->setColor({255, 0, 0});
    warning->setPosition(c_.x, c_.y - 250);
    layer->addChild(warning, 1);

    // The window has to be in the tree before showBetLabel runs, because that finds it by tag and
    // name.
    addChild(window, kWindowTag, kWindowTag);
    showBetLabel();
}

void Casino::showBetLabel() {
    eng::Node* layer = betWindowLayer();
    if (layer == nullptr) return;
    if (eng::Node* plate = layer->getChildByName(kBetLabel)) {
        if (auto* label = plate->getChildByName<eng::BitmapLabel>(kBetLabel))
            label->setString(Utils::formatNumberK(stake_));
    }
    const BigInt coins = data_->getCoin();
    // Disabled buttons stay disabled while the window is open.
    auto disableWhen = [this](const char* name, bool off) {
        if (eng::MenuItem* item = betItem(name); item != nullptr && off) item->setEnabled(false);
    };
    // A hundredth is switched off when one more step would reach the balance or pass it, a tenth
    // only when it would pass it. With 1000 coins, a stake of 990 turns off the hundredth (990 +
    // 10 = 1000), while a stake of 900 still allows a tenth and 910 does not. MAX covers the rest.
    disableWhen(kBetHundredth, coins <= stake_ + coins / 100);
    disableWhen(kBetTenth, coins < stake_ + coins / 10);
    // With the whole balance staked, no button can add anything, so all three go off, whichever of
    // them led here.
    const bool all = stake_ >= coins;
    for (const char* name : {kBetHundredth, kBetTenth, kBetMax})
        disableWhen(name, all);
    if (eng::MenuItem* ok = betItem(kBetOk)) ok->setEnabled(stake_ > 0);
}

// Each step is a fraction of the whole balance, not of what remains, and the sum is capped at the
// balance: with 1000 coins, a stake of 950 plus a tenth gives 1000, not 1050. No coins are taken
// yet.
void Casino::addBet(int kind) {
    if (betWindowLayer() == nullptr) return;
    const BigInt coins = data_->getCoin();
    switch (kind) {
        case kBetHundredthKind:
            stake_ = std::min<BigInt>(stake_ + coins / 100, coins);
            break;
        case kBetTenthKind:
            stake_ = std::min<BigInt>(stake_ + coins / 10, coins);
            break;
        default:
            stake_ = coins;
            break;
    }
    showBetLabel();
}

void Casino::flashTickets() {
    eng::Node* layer = betWindowLayer();
    eng::Node* tickets = layer != nullptr ? layer->getChildByName(kTicketLabel) : nullptr;
    if (tickets == nullptr) return;
    // A quick second press would otherwise start from a half-stretched scale and run two
    // animations at once. Stopping and resetting first makes each flash begin alike.
    tickets->stopAllActions();
    tickets->setScale(0.5f);
    tickets->setColor({255, 0, 0});
    // Two vertical pulses of 0.2 seconds each, then the last step, which takes no time, turns the
    // digits white again.
    tickets->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 0.5f, 0.6f), eng::ScaleTo::create(0.1f, 0.5f),
         eng::ScaleTo::create(0.1f, 0.5f, 0.6f), eng::ScaleTo::create(0.1f, 0.5f),
         eng::TintTo::create(0.0f, {255, 255, 255})}));
}

void Casino::placeBet() {
    eng::MenuItem* ok = betItem(kBetOk);
    // The button's state is tested here as well as in the menu, so a direct call cannot place a
    // bet that the window does not offer.
    if (ok == nullptr || !ok->isEnabled() || stake_ <= 0) return;
    // Without a ticket neither coins nor stake change and the window stays open, so the player can
    // still cancel.
    if (data_->getCasinoTicket() < 1) {
        AudioManager::getInstance()->playSE("se/error.mp3");
        flashTickets();
        return;
    }
    // Switched off before anything is paid, so a second press while the window closes cannot cost
    // another ticket.
    ok->setEnabled(false);
    data_->setCasinoTicket(data_->getCasinoTicket() - 1);
    // Reset here and not in start(), because start() also continues a game after a win, where the
    // streak has to go on counting.
    winStreak_ = 0;
    // The balance may have changed since the stake was chosen, so the bet is limited to what is
    // there now.
    const BigInt bet = std::min<BigInt>(stake_, data_->getCoin());
    // The stake leaves the balance when the bet is placed. A loss therefore takes nothing more,
    // and a win stays in stake_ until it is paid out or risked again.
    data_->subCoin(bet);
    showHeaderLabel();
    data_->save();
    start(bet);
    if (auto* window = getChildByTag<Modal>(kWindowTag)) {
        // Takes the closing window out of lookups by kWindowTag, so betWindowLayer no longer finds
        // it and the tag is free for the next window.
        window->setTag(-1);
        window->close();
    }
}

// --- The game ------------------------------------------------------------------------------

void Casino::start(const BigInt& stake) {
    // Serves both a fresh bet from placeBet and the next round after a win from the end menu,
    // which passes the doubled stake_. It takes no coins, so a fresh bet must have been deducted
    // already.
    if (stake <= 0) return;
    stake_ = stake;
    showAward(false);
    for (int tag : {kEndMenuTag, kBannerTag, kResultLabelTag})
        removeChildByTag(tag);
    showHighAndLowBtn();
    removeChildByTag(kNextCardTag);
    // Only the back is shown, as the second card does not exist yet: open() draws it after the
    // guess.
    eng::Node* hidden = makeCard(0, true);
    hidden->setPosition(c_.x, c_.y - 120);
    addChild(hidden, kNextCardTag, kNextCardTag);
    // The remainder is 0 to 12, so thirteen values starting at kLowestCard are possible, each
    // about equally likely.
    setCurrentCard(static_cast<int>(eng::random().next32() % 13) + kLowestCard);
    // From here on open() accepts a guess. It comes after both cards and the stake are set, since
    // open() relies on them.
    playing_ = true;
    showCharactor(State::Start);
}

// Clears the old menu and label before making new ones, so start() can call it each round without
// stacking buttons. Both sides share one builder and differ by the flag that ends up in open().
void Casino::showHighAndLowBtn() {
    removeChildByTag(kHighLowTag);
    removeChildByTag(kOrTag);
    auto side = [this](bool high) {
        // Called twice per button, because the normal and the pressed picture are separate nodes
        // and one node cannot have two parents.
        auto picture = [high] {
            eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("casino_button.png");
            // High uses the Low picture turned upside down, and its caption sits at 140 instead of
            // 90 to follow the flipped shape.
            s->setFlippedY(high);
            s->setCascadeColorEnabled(false);
            auto* text = eng::BitmapLabel::create(high ? "High" : "Low", kDigits);
            text->setScale(0.7f);
            text->setColor(high ? kWinColor : kLoseColor);
            text->setPosition(s->getContentSize().width / 2, high ? 140 : 90);
            s->addChild(text, 1);
            return s;
        };
        auto* item = eng::SpriteMenuItem::create(
            picture(), picture(), nullptr, [this, high](eng::MenuItem*) {
                AudioManager::getInstance()->playSE(kButtonSound);
                open(high);
            });
        centreZoom(item);
        item->setName(high ? kHigh : kLow);
        item->setPosition(c_.x + (high ? -200 : 200), c_.y + 80);
        return item;
    };
    eng::Menu* menu = eng::Menu::create({side(true), side(false)});
    menu->setPosition(0, 0);
    addChild(menu, kHighLowTag, kHighLowTag);
    auto* orLabel = eng::BitmapLabel::create("or", kDigits);
    orLabel->setScale(0.7f);
    orLabel->setPosition(c_.x, c_.y + 80);
    addChild(orLabel, kOrTag, kOrTag);
}

void Casino::open(bool high) {
    // Only a game in progress takes a guess: no win, streak or armor without a bet.
    if (!playing_ || stake_ <= 0) return;
    // Cleared before anything else, so a second press in the same round is refused by the test
    // above. Only the next start() sets it again.
    playing_ = false;
    removeChildByTag(kOrTag);
    nextCard_ = drawNextCard(currentCard_);
    eng::logDebug("casino: %d, then %d", currentCard_, nextCard_);
    removeChildByTag(kNextCardTag);
    eng::Node* card = makeCard(nextCard_, false);
    card->setPosition(c_.x, c_.y - 120);
    addChild(card, kNextCardTag, kNextCardTag);
    // The streak caption of the previous win goes on every guess, so a loss does not leave it
    // standing and a further win does not stack a second one.
    if (eng::Node* award = getChildByTag(kAwardTag)) award->removeChildByTag(kStreakTag);

    // The guess wins when "the next card is higher" agrees with it. From 9 to 12 High wins (true
    // == true) and Low loses; from 9 to 4 Low wins (false == false). This works because
    // drawNextCard never returns the same value; equal cards would count for Low.
    if ((currentCard_ < nextCard_) == high) {
        showCharactor(State::Win);
        data_->setCasinoWinNum(data_->getCasinoWinNum() + 1);
        ++winStreak_;
        // The bet was deducted when placed, so the doubled stake includes it: a bet of 500 stands
        // at 1000 after one win, 2000 after two and 4000 after three.
        stake_ *= 2;
        // The caption starts with the second win in a row, as a single one is no streak.
        if (winStreak_ > 1) {
            if (eng::Node* award = getChildByTag(kAwardTag)) {
                eng::Label* streak = TranslateManager::getInstance()->getLabel(
                    Utils::format(TranslateManager::getInstance()->getString("winnum_format"),
                                  winStreak_),
                    30);
                streak->setAnchorPoint({1, 1});
                const eng::Size s = award->getContentSize();
                streak->setPosition(s.width - 10, s.height - 10);
                award->addChild(streak, 2, kStreakTag);
            }
        }
        // Tested for equality, so the armor is asked for once, when the streak reaches that
        // length, and not again on the wins that follow.
        if (winStreak_ == kStreakArmor) data_->newRareMercenaryArmor(kStreakArmorMercenary);
        showEnd();
        return;
    }

    // The loss count is kept in the settings, so it carries on from one bet to the next. It grows
    // by one per loss up to kLossesBeforeOffer and then stays there until the draw below succeeds.
    const int losses = setting::read(setting::kCasinoLosses);
    if (losses == kLossesBeforeOffer) {
        // Remainders 0 and 1 out of 0 to 9 succeed, so about one loss in five brings the offer
        // once the count is full. The count then starts again from 0; otherwise the loss ends as
        // usual.
        if (eng::random().next32() % 10 < 2) {
            setting::write(setting::kCasinoLosses, 0);
            showCharactor(State::Lose);
            // The lost stake is set aside before stake_ is cleared. With stake_ at zero the rest
            // of the scene treats the round as lost, while heldStake_ still knows the amount.
            // showEnd() is not called on this path.
            heldStake_ = stake_;
            stake_ = 0;
            ShowKivDubowindow();
            return;
        }
    } else {
        setting::write(setting::kCasinoLosses, losses + 1);
    }
    showCharactor(State::Lose);
    // Zero is what showEnd() reads as a loss, so it has to be set before that call.
    stake_ = 0;
    showEnd();
}

// The box is built on the first call and stays; later calls change only the digits. start() shows
// the stake without movement, showEnd() with the pulse.
void Casino::showAward(bool animate) {
    auto* box = getChildByTag<eng::NineSliceSprite>(kAwardTag);
    if (box == nullptr) {
        box = eng::NineSliceSprite::createWithSpriteFrameName("avatar_bonus_bg.png",
                                                              {30, 30, 30, 30});
        box->setContentSize({550, 210});
        box->setColor({0, 0, 0});
        box->setCascadeColorEnabled(false);
        box->setAnchorPoint({0.5f, 0});
        box->setPosition(c_.x, origin_.y);
        eng::Label* caption = TranslateManager::getInstance()->getTLabel("current_award", 30);
        caption->setAnchorPoint({0, 1});
        caption->setPosition(10, 200);
        box->addChild(caption, 1);
        // The plate and the digits sit on the box, placed from the centre of the screen.
        eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("casino_number.png");
        // Children are placed from the box's own corner, so the box's bottom edge, origin_.y, is
        // subtracted from the screen height. With c_.y = 480 and origin_.y = 0 the plate sits at
        // 100; 275 is half of the box's width of 550.
        plate->setPosition(275, c_.y - 380 - origin_.y);
        box->addChild(plate, 1);
        auto* digits = eng::BitmapLabel::create("0", kDigits);
        digits->setScale(0.7f);
        digits->setAnchorPoint({1, 0.5f});
        digits->setPosition(275 + 200, c_.y - 370 - origin_.y);
        box->addChild(digits, 2, kStakeLabelTag);
        addChild(box, kAwardTag, kAwardTag);
    }
    auto* digits = box->getChildByTag<eng::BitmapLabel>(kStakeLabelTag);
    if (digits == nullptr) return;
    digits->setString(Utils::formatNumberK(stake_));
    if (!animate) return;
    // An interrupted pulse would leave the digits enlarged, so the old action is stopped and the
    // scale reset before a new one starts.
    digits->stopAllActions();
    digits->setScale(0.7f);
    digits->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 2.0f), eng::ScaleTo::create(0.0f, 0.7f)}));
}

// Expects stake_ to be settled already: above zero means a win, zero a loss. It replaces the High
// and Low buttons with the end menu, so the next step is a choice between going on and leaving.
void Casino::showEnd() {
    showAward(true);
    removeChildByTag(kHighLowTag);
    removeChildByTag(kOrTag);
    for (int tag : {kEndMenuTag, kBannerTag, kResultLabelTag})
        removeChildByTag(tag);
    const bool won = stake_ > 0;

    eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName("casino_result.png");
    const float width = banner->getContentSize().width;
    // The banner starts one width left of the centre, slides in over 0.1 seconds, rests for 0.5,
    // slides out to the right and removes itself. The result text does the same from the right, so
    // the two cross in the middle.
    banner->setPosition(c_.x - width, c_.y + 270);
    banner->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.1f, {width, 0}), eng::DelayTime::create(0.5f),
                               eng::MoveBy::create(0.1f, {width, 0}), eng::RemoveSelf::create()}));
    addChild(banner, kBannerTag, kBannerTag);
    auto* result = eng::BitmapLabel::create(won ? "WIN" : "LOSE", kDigits);
    result->setColor(won ? kWinColor : kLoseColor);
    result->setPosition(c_.x + width, c_.y + 280);
    result->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.1f, {-width, 0}), eng::DelayTime::create(0.5f),
                               eng::MoveBy::create(0.1f, {-width, 0}), eng::RemoveSelf::create()}));
    addChild(result, kResultLabelTag, kResultLabelTag);

    // What the buttons do is decided when they are pressed, from the stake of that moment.
    auto* goOn =
        textButton(won ? "continue" : "rechallenge", kGreen, false, [this](eng::MenuItem*) {
            AudioManager::getInstance()->playSE(kButtonSound);
            // After a win the whole doubled stake goes into the next round without a new ticket or
            // deduction, and the streak goes on. After a loss a new bet has to be placed first.
            if (stake_ > 0) {
                start(stake_);
            } else {
                showBetWindow();
            }
        });
    goOn->setName(kGoOn);
    goOn->setPosition(c_.x + 140, c_.y + 80);
    auto* leaveItem = textButton("cancel", kPink, true, [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        // A won stake is not in the balance yet, so leaving goes through the result window; with
        // nothing at stake the scene can be left at once.
        if (stake_ > 0) {
            showResultWindow();
        } else {
            leave();
        }
    });
    leaveItem->setName(kLeave);
    leaveItem->setPosition(c_.x - 140, c_.y + 80);
    eng::Menu* menu = eng::Menu::create({goOn, leaveItem});
    menu->setPosition(0, 0);
    addChild(menu, kEndMenuTag, kEndMenuTag);
}
