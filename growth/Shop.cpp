/*
 * Builds the shop tab's rows, header and balance, and turns taps into purchases or video requests.
 * A purchase is settled on the spot: tapBuyBtn() grants the goods, takes the diamonds, saves and
 * redraws. A video tap only sends a request through the edition hooks, and the reward is given
 * later, when a listener set up in init() hears the matching event. The row buttons are recoloured
 * through callbacks, while update() drives the header's video button and the countdown on the
 * automatic-tap row. Balances and waits are read from DataManager whenever they are needed; the
 * tab keeps no copy of its own.
 */
#include "growth/Shop.h"

#include <vector>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "growth/Relic.h"
#include "growth/WindowParts.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "support/CButton.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kCw = 580;
constexpr float kActiveZoom = 0.05f;
constexpr int kAutoTapNotice = 20;
constexpr int kWindowZ = 1;
constexpr float kRewardDelay = 1.0f;

TranslateManager* texts() {
    return TranslateManager::getInstance();
}
std::string str(const std::string& key) {
    return texts()->getString(key);
}

// Changes the look only: an inactive button turns to the inactive colour and loses its press zoom,
// but still receives touches unless the caller also disables it.
void colourButton(eng::Button* button, bool active) {
    button->setColor(active ? growth::kLearnColor : growth::kInactiveColor);
    button->setZoomScale(active ? kActiveZoom : 0);
}

}  // namespace

Shop* Shop::create() {
    return eng::makeAutoreleased<Shop>();
}

bool Shop::init() {
    // This has to come first, because every position below is worked out from cx_ and cy_.
    if (!growth::initTabLayer(*this, visibleSize_, origin_, cx_, cy_)) return false;
    data_ = DataManager::getInstance();
    showScrollView();
    showCloseBtn();
    showHeaderBtn();
    showDiamondNum();
    // Updates start only after the list exists: update() uses the result of scroll() without a
    // null check.
    scheduleUpdate();

    // The edition bridge's answers; the listeners go with this tab.
    eng::EventDispatcher& events = growth::events();
    // Passing this tab as the last argument ties each listener to it. These handlers are where a
    // watched video pays out; the tap handlers only ask for one.
    events.addCustomListener(
        event::kKivADOKShopZS, [this](eng::CustomEvent&) { finishedPlaying(); }, this);
    events.addCustomListener(
        event::kKivADOKAuto,
        [this](eng::CustomEvent&) {
            data_->setAutoTapTime(kAutoTapSeconds);
            if (Game* g = game()) g->showNotice(kAutoTapNotice, "");
        },
        this);
    events.addCustomListener(
        event::kKivADOKSJ,
        [this](eng::CustomEvent&) {
            // The video route to crystals: no diamonds are taken here, unlike the purchase in
            // tapBuyBtn(). It saves before it touches the relic tab, so the result is kept even
            // when that tab does not exist.
            data_->KivADseedToCrystal();
            data_->save();
            Game* g = game();
            if (auto* relic = g != nullptr ? g->getChildByTag<Relic>(tags::kRelicTab) : nullptr)
                relic->showCrystalNum(true);
        },
        this);
    events.addCustomListener(
        event::kKivShowZS, [this](eng::CustomEvent&) { showDiamondNum(); }, this);
    return true;
}

Game* Shop::game() const {
    return growth::gameOf(this);
}

eng::ScrollView* Shop::scroll() const {
    return getChildByTag<eng::ScrollView>(kScrollTag);
}

// An index outside 0 to 2 gives an item with empty texts and price 0. The 50 of the automatic-tap
// row is neither shown nor charged by this tab: its button carries the watch label instead, and
// isEnabled() refuses that row.
ShopItem Shop::getShopItem(int i) {
    static constexpr int kPrices[kItemNum] = {100, 50, 400};
    if (i < 0 || i >= kItemNum) return {};
    return {str("shop_item_" + std::to_string(i)),
            str("shop_item_description_" + std::to_string(i)), kPrices[i]};
}

// --- The list ----------------------------------------------------------------------------

void Shop::showScrollView() {
    eng::Sprite* bg = eng::Sprite::create("window/tab_bg.png");
    bg->setPosition(cx_, cy_ - 200);
    addChild(bg, 0);
    eng::Sprite* header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png");
    header->setPosition(cx_, cy_ + 15);
    addChild(header, kHeaderBgTag, kHeaderBgTag);

    removeChildByTag(kScrollTag);
    eng::ScrollView* view = eng::ScrollView::create({kCw, 350});
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 190);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    // The content is 10 taller than the 350 view, so the list can scroll only slightly; a further
    // row would need more height here.
    view->setInnerContainerSize({kCw, 360});
    view->jumpToTop();
    addChild(view, kScrollTag, kScrollTag);
    // The rows come last because showLine() finds the view by its tag, so the view must already be
    // a child of the tab.
    for (int i = 0; i < kItemNum; ++i)
        showLine(i);
}

// Replaces the row's background together with the icon, name and detail on it. The button is a
// child of the view, not of the row, so removing the row leaves it in place and showLvUpBtn()
// replaces it separately.
void Shop::showLine(int i) {
    eng::ScrollView* view = scroll();
    view->removeChildByTag(kRowBase + i);
    eng::Sprite* row = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    // Rows run downwards in steps of 100: row 0 is centred at 312, row 1 at 212 and row 2 at 112.
    row->setPosition(290, 312 - 100.0f * static_cast<float>(i));
    view->addChild(row, 0, kRowBase + i);
    const eng::Size size = row->getContentSize();
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(growth::frameName("item_icon_%d.png", i));
    icon->setPosition(70, size.height / 2);
    row->addChild(icon, 1);
    eng::Label* name = growth::textLabel(getShopItem(i).name, 16, {123, 82}, {0, 0.5f});
    name->setColor(growth::kNameColor);
    row->addChild(name, 1);
    showLvUpBtn(i);
}

// Replaces the button of row i and then writes the row's description. The row must exist first,
// since the button takes its height from it; without a row nothing happens.
void Shop::showLvUpBtn(int i) {
    eng::ScrollView* view = scroll();
    eng::Node* row = view->getChildByTag(kRowBase + i);
    if (row == nullptr) return;
    view->removeChildByTag(kBtnBase + i);
    CButton* button = CButton::create();
    button->loadTextureNormal("tab_main_button.png");
    button->setPosition(485, row->getPosition().y);
    const eng::Size size = button->getContentSize();
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
    plate->setPosition(size.width / 2, size.height / 2);
    button->addChild(plate, 0, kPlateTag);
    eng::Label* caption = growth::labelOn(button, kCaptionTag, 20, true);
    caption->setPosition(size.width / 2, 42);
    eng::Label* price = growth::labelOn(button, kPriceTag, 20, true);
    price->setAnchorPoint({1, 0});
    if (i == kAutoTap) {
        caption->setString(str(kWatchCaptionKey));
        price->setPosition(130, 64);
        price->setString(str(kWatchLabelKey));
        // The callback goes by tag and not by a captured pointer, so it acts on whichever button
        // currently holds the row's place.
        button->setCallback([this] { refreshAutoTapBtn(); });
        button->addTouchEventListener([this](eng::Button*, eng::Button::TouchEvent e) {
            // Touch events other than a completed tap are ignored, and so is a tap during the
            // wait, even if the button has not been disabled yet.
            if (e != eng::Button::TouchEvent::Ended || data_->isAutoBTNCD()) return;
            growth::playSE("se/btn.mp3");
            // The wait starts with the request, whether or not the video is watched.
            data_->SetAutoBTNCD(Utils::timeAfter(kAutoTapWaitSeconds));
            editionHooks().SetAutoCD();
            // Only the request goes out here. The tapping time itself is set when the event of the
            // same name reaches the listener in init().
            editionHooks().KivManagerCallJni(event::kKivADOKAuto, true);
            // The wait is already set, so this call finds it and disables the button at once.
            refreshAutoTapBtn();
        });
    } else {
        eng::Sprite* diamond = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
        diamond->setPosition(25, 76);
        button->addChild(diamond, 1, kDiamondBtnIconTag);
        caption->setString(str("using"));
        price->setPosition(160, 64);
        price->setString(Utils::formatNumberK(BigInt(getShopItem(i).price)));
        button->setCallback([this, i] { refreshBuyBtn(i); });
        button->addTouchEventListener([this, i](eng::Button*, eng::Button::TouchEvent e) {
            if (e == eng::Button::TouchEvent::Ended) tapBuyBtn(i);
        });
    }
    // The button joins the view before its first update: both refresh functions look it up there
    // by tag and would do nothing for a button not yet added.
    view->addChild(button, 1, kBtnBase + i);
    button->scheduleUpdate();
    button->update(0);
    showItemDetail(i);
}

// A row that is too dear is only recoloured. The button stays enabled, and tapBuyBtn() is what
// turns the tap away.
void Shop::refreshBuyBtn(int i) {
    if (auto* button = scroll()->getChildByTag<eng::Button>(kBtnBase + i))
        colourButton(button, isEnabled(i));
}

void Shop::refreshAutoTapBtn() {
    auto* button = scroll()->getChildByTag<eng::Button>(kBtnBase + kAutoTap);
    if (button == nullptr) return;
    const bool waiting = data_->isAutoBTNCD();
    colourButton(button, !waiting);
    // Unlike the buy buttons, this one is really switched off while the wait lasts, and on again
    // when it ends.
    button->setEnabled(!waiting);
}

// Fills the amount into the text of the coin and crystal rows; the automatic-tap description is
// used as it stands. An absent row is skipped.
void Shop::showItemDetail(int i) {
    eng::Node* row = scroll()->getChildByTag(kRowBase + i);
    if (row == nullptr) return;
    std::string text = getShopItem(i).description;
    // The same product is paid out in tapBuyBtn(), so both places must change together. With a
    // total enemy coin of 500, the text promises and the purchase adds 500 * 10 = 5000 coins.
    if (i == kCoinBag) {
        text =
            Utils::format(text, Utils::formatNumberK(data_->getTotalEnemyCoin() * kCoinBagStages));
    } else if (i == kCrystals) {
        // The preview is a sum of three parts: with 40 seeds, a level bonus of 5 and an area bonus
        // of 3, the row announces 48 crystals.
        const int crystals = data_->getCrystalSeed() + data_->getPrestigeLevelBonus() +
                             data_->getPrestigeAreaBonus(data_->getArea());
        text = Utils::format(text, Utils::formatNumberK(BigInt(crystals)));
    }
    eng::Label* detail = growth::labelOn(row, kDetailTag, 16, false);
    detail->setAnchorPoint({0, 0.5f});
    detail->setPosition(123, 42);
    detail->setWidth(growth::kRowDetailWidth);
    detail->setString(text);
}

void Shop::refreshDetail() {
    for (int i = 0; i < kItemNum; ++i)
        showItemDetail(i);
}

// An exact balance is enough: 100 diamonds buy the coin bag, 99 do not. The automatic-tap row is
// false at any balance because a video pays for it.
bool Shop::isEnabled(int i) const {
    return i != kAutoTap && data_->getDiamond() >= getShopItem(i).price;
}

// Checks the balance again at the moment of the tap, since the button's colour does not block
// touches.
void Shop::tapBuyBtn(int i) {
    if (!isEnabled(i)) return;
    growth::playSE("se/diamond.mp3");
    Game* g = game();
    if (i == kCoinBag) {
        data_->addCoin(data_->getTotalEnemyCoin() * kCoinBagStages);
        data_->reloadLvUpBtn();
    } else if (i == kCrystals) {
        data_->seedToCrystal();
        data_->newMercenaryArmor();
        // The relic tab shows the crystal balance and has buttons that depend on it, so it is
        // redrawn after the conversion. The game and the tab are both optional here; the purchase
        // goes through without them.
        if (auto* relic = g != nullptr ? g->getChildByTag<Relic>(tags::kRelicTab) : nullptr)
            relic->showCrystalNum(true);
        if (g != nullptr && data_->getPrestigeArmor() > 0) g->showPrestigeArmor();
    }
    // The price comes off after the goods are granted, and the single save that follows stores
    // both changes together.
    data_->setDiamond(data_->getDiamond() - getShopItem(i).price);
    data_->save();
    showDiamondNum();
    // The promised amounts depend on coins and seeds that the purchase may just have changed, so
    // the descriptions are written anew.
    refreshDetail();
}

// --- Header ------------------------------------------------------------------------------

void Shop::showHeaderBtn() {
    showTitle();
    showMovieBtn();
}

void Shop::showTitle() {
    removeChildByTag(kTitleTag);
    eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("item_help.png");
    title->setPosition(cx_ - 190, cy_ + 20);
    addChild(title, kTitleTag, kTitleTag);
}

// Builds the menu on the first call and afterwards only refreshes its state, which makes it cheap
// enough for update() to call every frame.
void Shop::showMovieBtn() {
    auto* menu = getChildByTag<eng::Menu>(kMovieMenuTag);
    if (menu == nullptr) {
        auto picture = [&](bool disabled) {
            eng::Sprite* image = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
            // Without this the tint of the disabled picture would spread to its children. The
            // label is tinted on its own below, and the diamond keeps its colours.
            image->setCascadeColorEnabled(false);
            if (disabled) image->setColor(growth::kInactiveColor);
            // The words take the room right of the diamond (x 57 to 140), smaller when
            // they would not fit it.
            eng::Label* label = growth::textLabel(str("movie_diamond"), 16, {98.5f, 32});
            // 98.5 is the middle of 57 and 140, so a centred label of width 80 leaves 1.5 free on
            // either side.
            growth::fitWidth(*label, 80);
            if (disabled) {
                label->setColor(growth::kInactiveColor);
                // Only the disabled picture's label gets a name, because it is the only one whose
                // text is later replaced by the countdown.
                label->setName(kMovieLabelName);
            }
            image->addChild(label, 1);
            eng::Sprite* diamond = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
            diamond->setPosition(37, 32);
            image->addChild(diamond, 1);
            return image;
        };
        eng::Sprite* normal = picture(false);
        eng::Sprite* badge = eng::Sprite::create("KivRes/KivNew.png");
        badge->setScale(0.7f);
        const eng::Size size = normal->getContentSize();
        badge->setPosition(size.width - 20, size.height - 12);
        // The badge is a child of the normal picture alone, so it does not appear on the pressed
        // or disabled one.
        normal->addChild(badge, 2, kBadgeName);
        editionHooks().setMovieButtonBadge(badge);
        auto* item = eng::SpriteMenuItem::create(normal, picture(false), picture(true),
                                                 [this](eng::MenuItem*) { tapMovieBtn(); });
        item->setName(kMovieItemName);
        item->setPosition(cx_, cy_ + 20);
        menu = eng::Menu::create({item});
        menu->setPosition(0, 0);
        addChild(menu, kMovieMenuTag, kMovieMenuTag);
    }
    auto* item = menu->getChildByName<eng::SpriteMenuItem>(kMovieItemName);
    if (item == nullptr) return;
    const bool waiting = data_->isMovieDiamondWaitTime();
    editionHooks().setNewVisable(!waiting);  // this button's badge and the shop tab's
    // Disabling the item also brings up the disabled picture, whose label then shows the time
    // left.
    item->setEnabled(!waiting);
    if (!waiting) return;
    eng::Node* disabled = item->getDisabledImage();
    auto* label =
        disabled != nullptr ? disabled->getChildByName<eng::Label>(kMovieLabelName) : nullptr;
    if (label != nullptr) label->setString(Utils::intToMS(data_->getMovieDiamondWaitTime()));
}

void Shop::tapMovieBtn() {
    if (data_->isMovieDiamondWaitTime()) return;
    growth::playSE("se/btn.mp3");
    showMovieWindow();
}

void Shop::showMovieWindow() {
    Game* g = game();
    // The scene has one window slot; while it is taken, the tap opens nothing.
    if (g == nullptr || g->getWindow() != nullptr) return;
    Modal* modal = Modal::create();
    modal->createWindow({550, 400}, true);
    eng::Node* layer = modal->getChildLayer();
    layer->addChild(growth::textLabel(str("moviead_title"), 30, {cx_ - 230, cy_ + 140}, {0, 0.5f}),
                    kWindowZ);
    eng::Label* message = growth::textLabel(str("moviead_str"), 30, {cx_, cy_});
    message->setAlignment(eng::TextAlign::Center);
    layer->addChild(message, kWindowZ);
    // Looks the window up by tag at the time of the tap and not by a stored pointer, so a window
    // that is already gone is harmless. The cast passes over a node that is not a Modal.
    auto closeWindow = [this] {
        Game* owner = game();
        if (auto* window = owner != nullptr
                               ? dynamic_cast<Modal*>(owner->getChildByTag(tags::kModal))
                               : nullptr) {
            window->close();
        }
    };
    auto* later = growth::answerButton("next_time", growth::kLearnColor, true, 1.1f, [closeWindow] {
        growth::playSE("se/btn.mp3");
        closeWindow();
    });
    later->setPosition(cx_ - 130, cy_ - 115);
    eng::Sprite* watchNormal = growth::answerPicture("watch", growth::kGreen, false);
    eng::Sprite* watchPressed = growth::answerPicture("watch", growth::kGreen, false);
    watchPressed->setScale(1.1f);
    // Each picture needs an ad icon of its own, because a node can have only one parent.
    for (eng::Sprite* s : {watchNormal, watchPressed}) {
        eng::Sprite* ad = eng::Sprite::createWithSpriteFrameName("item_window_ad.png");
        const eng::Size size = s->getContentSize();
        ad->setPosition(size.width / 2 + 70, size.height / 2);
        s->addChild(ad, 1);
    }
    auto* watch = eng::SpriteMenuItem::create(
        watchNormal, watchPressed, nullptr, [closeWindow](eng::MenuItem*) {
            growth::playSE("se/btn.mp3");
            // The window closes before the video is requested, which frees the slot for the reward
            // message in finishedPlaying().
            closeWindow();
            editionHooks().KivManagerCallJni(event::kKivADOKShopZS, true);
        });
    watch->setPosition(cx_ + 130, cy_ - 115);
    eng::Menu* menu = eng::Menu::createWithItems({later, watch});
    menu->setPosition(0, 0);
    layer->addChild(menu, 3, "answers");
    g->addChild(modal, tags::kModal, tags::kModal);
}

// The diamonds, the new wait and the save happen immediately; only the display waits a second.
// From a balance of 10, 16 is stored at once, and leaving during that second costs the player
// nothing but the animation and the message.
void Shop::finishedPlaying() {
    data_->setDiamond(data_->getDiamond() + kFreeDiamonds);
    data_->startMovieDiamondWaitTime();
    data_->save();
    scheduleOnce(
        [this](float) {
            showDiamondNum();
            Game* g = game();
            if (g == nullptr) return;
            g->animationDiamond();
            // The diamonds are paid; a window in the slot only skips the message.
            if (g->getWindow() != nullptr) return;
            Modal* modal = Modal::create();
            modal->createWindow({550, 300}, true);
            eng::Node* layer = modal->getChildLayer();
            layer->addChild(growth::textLabel(str("get_free_diamond"), 26, {cx_, cy_ - 30}),
                            kWindowZ);
            layer->addChild(
                growth::textLabel(str("receive_present"), 30, {cx_ - 230, cy_ + 90}, {0, 0.5f}),
                kWindowZ);
            g->addChild(modal, tags::kModal, tags::kModal);
        },
        kRewardDelay, kRewardKey);
}

// Creates the label and icon when they are missing and otherwise reuses them, so it may be called
// after any change of the balance.
void Shop::showDiamondNum() {
    auto* label = getChildByTag<eng::Label>(kDiamondTag);
    if (label == nullptr) {
        label = texts()->getLabel("", 18);
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(cx_ + 240, cy_ + 70);
        addChild(label, kDiamondTag, kDiamondTag);
    }
    label->setString(Utils::formatNumberK(BigInt(data_->getDiamond())));
    eng::Node* icon = getChildByTag(kDiamondIconTag);
    if (icon == nullptr) {
        icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
        addChild(icon, kDiamondIconTag, kDiamondIconTag);
    }
    // The text must be set before this line, since its width places the icon. The label ends at
    // cx_ + 240, so a width of 40 puts its left edge at cx_ + 200 and the icon's position at cx_ +
    // 188, 12 further left.
    icon->setPosition(cx_ + 228 - label->getContentSize().width, cy_ + 70);
}

void Shop::showCloseBtn() {
    removeChildByTag(kCloseBtnTag);
    auto* item = eng::MenuItem::create({60, 50}, [this](eng::MenuItem*) {
        growth::playSE("se/maintab.mp3");
        Game* g = game();
        if (g == nullptr) return;
        if (UI* ui = g->getUI()) ui->showShopBtn(true);
        g->toggleShop();
    });
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(cx_ + 230, cy_ + 75);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kCloseBtnTag, kCloseBtnTag);
}

// Keeps both waits current, so neither button needs an event when its time runs out.
void Shop::update(float) {
    showMovieBtn();
    auto* button = scroll()->getChildByTag(kBtnBase + kAutoTap);
    auto* countdown = button != nullptr ? button->getChildByTag<eng::Label>(kPriceTag) : nullptr;
    if (countdown == nullptr) return;
    const std::string text =
        data_->isAutoBTNCD() ? Utils::intToHMS(data_->GetAutoBTNCD()) : str(kWatchLabelKey);
    // The label is touched only when its text differs, which spares it a rebuild on most frames.
    if (countdown->getString() != text) countdown->setString(text);
}
