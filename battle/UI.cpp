/*
 * Draws the battle's header counters and footer tab buttons as children of one layer, which are
 * looked up by tag on each call instead of being kept in fields. A counter makes its child on the
 * first call and updates it later, so update() can refresh the coins, diamonds and timer every
 * frame. The coin bounce and the panel slides are tagged actions, and a call that finds its tag
 * still running returns at once. A footer press runs through pressTab(), which resets the other
 * tabs, redraws its own button and then toggles the tab on the parent Game.
 */
#include "battle/UI.h"

#include <cstdio>

#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr const char* kHeaderFile = "main_bg/bg_header.png";
constexpr const char* kPanelFrame = "main_get_bg.png";
constexpr const char* kShopBadge = "KivRes/KivNew.png";
constexpr float kHeaderHeight = 127;
// Resting scale of the coin icon; the bounce grows it to 1.0 and its callback sets this value
// again.
constexpr float kCoinScale = 0.75f;
constexpr int kBounceTag = 7101;  // the coin icon's bounce
constexpr int kSlideTag = 7102;   // a panel sliding in and out
constexpr int kBackZ = -1;
constexpr int kFrontZ = 1;

// "footer_p_0.png" and its kin: the look is 1 for selected, 0 for normal.
std::string frameName(const std::string& stem, int look) {
    return stem + std::to_string(look) + ".png";
}

}  // namespace

UI* UI::create() {
    return eng::makeAutoreleased<UI>();
}

bool UI::init() {
    if (!eng::ColorLayer::initWithColor({0, 0, 0, 0})) return false;
    // The layer's own colour has alpha 0; with cascading off, the children keep their own opacity
    // and colour instead of vanishing with it.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    data_ = DataManager::getInstance();
    eng::Director& director = eng::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    // Nearly all positions below are measured from these. With a visible origin of (0, 0) and a
    // visible size of 768 by 1024, cx_ is 384, cy_ is 512 and top_ is 1024.
    cx_ = origin_.x + visibleSize_.width / 2;
    cy_ = origin_.y + visibleSize_.height / 2;
    top_ = origin_.y + visibleSize_.height;

    // Repeat mode lets the rectangle below be wider than the picture, which then tiles. The width
    // adds origin_.x on both sides, so the strip centred on cx_ also covers the margins beside the
    // visible area.
    eng::Texture* strip = eng::textures().addImage(kHeaderFile, {.repeat = true, .linear = true});
    eng::Sprite* header = eng::Sprite::createWithTexture(
        strip, {0, 0, 2 * origin_.x + visibleSize_.width, kHeaderHeight});
    header->setAnchorPoint({0.5f, 1});
    header->setPosition(cx_, top_);
    addChild(header, kBackZ, kHeader);
    return true;
}

void UI::onExit() {
    // The hook was handed a plain pointer to the badge in showFooterButton(); it is cleared here
    // so that it does not outlast the button.
    editionHooks().setShopTabBadge(nullptr);
    eng::ColorLayer::onExit();
}

Game* UI::game() const {
    // Null while the layer has no parent or a parent that is not a Game, so callers test the
    // result.
    return dynamic_cast<Game*>(getParent());
}

// --- Header --------------------------------------------------------------------------------

void UI::showHeader() {
    scheduleUpdate();
    // The order matters: animationDiamond() and makeIcon() add an icon only to a panel that
    // exists, so showDiamond() and showCrystalSeed() come before them. The seed icon is made
    // directly, because animationCrystalSeed() makes none and would slide the panel with its
    // sound.
    animationCoin();
    showCoin();
    showDiamond();
    animationDiamond();
    showCrystalSeed();
    makeIcon(kSeedPanel, kSeedIcon, "tab_main_button_s0.png", 66);
}

void UI::update(float dt) {
    (void)dt;
    // The seed counter is left out; animationCrystalSeed() writes its amount just before the panel
    // slides in.
    showCoin();
    showDiamond();
    show2xTime();
}

void UI::showCoin() {
    const std::string text = data_->getFormatCoin();
    auto* label = getChildByTag<eng::BitmapLabel>(kCoinAmount);
    if (label == nullptr) {
        label = eng::BitmapLabel::create(text, kFont);
        label->setScale(0.5f);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(origin_.x + 45, top_ - 27);
        addChild(label, kFrontZ, kCoinAmount);
        return;
    }
    label->setString(text);
    // Set on every call after the first, so the label turns white again once the double-coin time
    // is over.
    label->setColor(data_->isCoin2xTime() ? kGold : eng::Color3B::white());
}

eng::Node* UI::makePanel(int tag, int amountTag, float y) {
    eng::Node* panel = getChildByTag(tag);
    // An existing panel is returned untouched, so the refresh in each frame does not disturb a
    // slide under way.
    if (panel != nullptr) return panel;
    panel = eng::Sprite::createWithSpriteFrameName(kPanelFrame);
    panel->setAnchorPoint({0, 0.5f});
    // With the anchor on its left side, the panel waits one full width left of the visible edge,
    // just out of view.
    panel->setPosition(origin_.x - panel->getContentSize().width, y);
    addChild(panel, kFrontZ, tag);
    eng::BitmapLabel* amount = eng::BitmapLabel::create("", kFont);
    amount->setScale(0.3f);
    // Anchored on the right, so a longer amount grows to the left from x 105.
    amount->setAnchorPoint({1, 0.5f});
    amount->setPosition(105, 28);
    panel->addChild(amount, 1, amountTag);
    return panel;
}

void UI::showDiamond() {
    eng::Node* panel = makePanel(kDiamondPanel, kDiamondAmount, top_ - 100);
    panel->getChildByTag<eng::BitmapLabel>(kDiamondAmount)
        ->setString(Utils::formatNumberK(data_->getDiamond()));
}

void UI::showCrystalSeed() {
    eng::Node* panel = makePanel(kSeedPanel, kSeedAmount, top_ - 150);
    panel->getChildByTag<eng::BitmapLabel>(kSeedAmount)
        ->setString(Utils::formatNumberK(data_->getCrystalSeed()));
}

void UI::makeIcon(int panelTag, int iconTag, const char* frame, float fromRight) {
    eng::Node* panel = getChildByTag(panelTag);
    // Nothing happens without the panel or when the icon is already there, so repeated calls add
    // no second icon.
    if (panel == nullptr || panel->getChildByTag(iconTag) != nullptr) return;
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frame);
    icon->setPosition(panel->getContentSize().width - fromRight, 24);
    panel->addChild(icon, 2, iconTag);
}

void UI::animationCoin() {
    auto* icon = getChildByTag<eng::Sprite>(kCoinIcon);
    if (icon == nullptr) {
        icon = eng::Sprite::createWithSpriteFrameName("main_coin.png");
        icon->setPosition(origin_.x + 25, top_ - 32);
        icon->setScale(kCoinScale);
        addChild(icon, kFrontZ + 1, kCoinIcon);
        return;
    }
    // A credit during a bounce stops here, without sound, event or armor check, so a burst of
    // coins costs one round per bounce.
    if (icon->getActionByTag(kBounceTag) != nullptr) return;
    DataManager* data = data_;
    // Grows from 0.75 to 1.0 in 0.1 seconds, then snaps back. The two reload calls sit in the
    // callback, so they run once per bounce rather than once per coin.
    eng::Action* bounce = eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 1.0f), eng::CallFunc::create([icon, data] {
             icon->setScale(kCoinScale);
             data->reloadMercenaryLvupBtn();
             data->reloadPlayerLvupBtn();
         })});
    bounce->setTag(kBounceTag);
    icon->runAction(bounce);
    AudioManager::getInstance()->playSE("se/coin.mp3");
    eng::Director::instance().getEventDispatcher().dispatchCustomEvent(event::kReloadAchivement);
    if (data_->getPrestigeArmor() > 0) {
        if (Game* g = game()) g->showPrestigeArmor();
    }
}

void UI::slidePanel(int panelTag, int iconTag, float y, const char* sound) {
    eng::Node* panel = getChildByTag(panelTag);
    // A slide lasts 0.05 + 1.0 + 0.05 = 1.1 seconds; calls in that time are dropped together with
    // their sound.
    if (panel == nullptr || panel->getActionByTag(kSlideTag) != nullptr) return;
    const float width = panel->getContentSize().width;
    // Both moves end at y, so it has to equal the height given to makePanel(), or the panel would
    // drift up or down and stay there.
    eng::Action* slide = eng::Sequence::create(
        {eng::MoveTo::create(0.05f, {origin_.x, y}), eng::DelayTime::create(1.0f),
         eng::MoveTo::create(0.05f, {origin_.x - width, y})});
    slide->setTag(kSlideTag);
    panel->runAction(slide);
    if (eng::Node* icon = panel->getChildByTag(iconTag)) {
        // A stopped pop never reaches the callback that resets its scale, so the scale is set back
        // by hand.
        icon->stopAllActions();
        icon->setScale(1.0f);
        icon->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f),
                                   eng::CallFunc::create([icon] { icon->setScale(1.0f); })}));
    }
    AudioManager::getInstance()->playSE(sound);
}

void UI::animationDiamond() {
    eng::Node* panel = getChildByTag(kDiamondPanel);
    // Without an icon this makes one and stays silent, as on the first showHeader(). Without a
    // panel it falls through to slidePanel(), which returns.
    if (panel != nullptr && panel->getChildByTag(kDiamondIcon) == nullptr) {
        makeIcon(kDiamondPanel, kDiamondIcon, "tab_main_button_d.png", 67);
        return;
    }
    slidePanel(kDiamondPanel, kDiamondIcon, top_ - 100, "se/diamond.mp3");
}

void UI::animationCrystalSeed() {
    showCrystalSeed();
    slidePanel(kSeedPanel, kSeedIcon, top_ - 150, "se/crystal.mp3");
}

void UI::show2xTime() {
    if (!data_->isCoin2xTime()) {
        // The time label goes with the bar, so the next double-coin time builds both anew.
        removeChildByTag(kCoin2xBar);
        return;
    }
    const std::string left = Utils::intToHMS(data_->getCoin2xTime());
    eng::Node* bar = getChildByTag(kCoin2xBar);
    if (bar == nullptr) {
        bar = eng::Sprite::createWithSpriteFrameName("main_ad_2x_bar.png");
        bar->setAnchorPoint({0, 0});
        bar->setPosition(origin_.x + 4, top_ - 74);
        addChild(bar, kFrontZ, kCoin2xBar);
    }
    auto* label = bar->getChildByTag<eng::Label>(kCoin2xTime);
    if (label == nullptr) {
        label = TranslateManager::getInstance()->getLabel(left, 12);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(bar->getContentSize().width / 2 + 8, 17);
        bar->addChild(label, 1, kCoin2xTime);
    } else {
        label->setString(left);
    }
}

// --- Footer --------------------------------------------------------------------------------

void UI::showFooter() {
    showPlayerUpgradeBtn(true);
    showMercenaryUpgradeBtn(true);
    showRelicBtn(true);
    showShopBtn(true);
}

void UI::showFooterButton(int tag, const char* frameFormat, float dx, bool selected) {
    // A button is rebuilt, not altered; the old one goes first so that the layer holds one child
    // per tag.
    removeChildByTag(tag);
    const int look = selected ? 1 : 0;
    eng::Sprite* back = eng::Sprite::createWithSpriteFrameName(frameName("footer_bg_", look));
    back->setPosition(cx_ + dx, cy_ - 418);
    // isFooterSelected() reads the look back from this name, so the two strings have to agree.
    back->setName(selected ? "selected" : "normal");
    // For the shop, 7 - 4 + 1 = 4, which is kShopTab. This holds while the button tags and TabType
    // list the tabs in the same order without gaps.
    const int type = tag - kHeroButton + 1;
    auto* item = eng::SpriteMenuItem::createWithFrames(
        frameName(frameFormat, look), "", "", [this, type](eng::MenuItem*) { pressTab(type); });
    eng::Size size = back->getContentSize();
    item->setPosition(size.width / 2, size.height / 2);
    item->setTag(kFooterItemTag);
    if (tag == kShopButton) {
        eng::Sprite* badge = eng::Sprite::create(kShopBadge);
        eng::Size s = item->getContentSize();
        badge->setPosition(s.width - 33, s.height - 25);
        item->addChild(badge, 10);
        // Each rebuild removes the badge registered before, so the hook needs the new one.
        editionHooks().setShopTabBadge(badge);
    }
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    back->addChild(menu, 1);
    addChild(back, kFrontZ, tag);
}

bool UI::isFooterSelected(int tag) const {
    eng::Node* button = getChildByTag(tag);
    return button != nullptr && button->getName() == "selected";
}

void UI::showPlayerUpgradeBtn(bool normal) {
    Game* g = game();
    // Foretells the look after the toggle, so it must be asked before it: a hidden tab is about to
    // open and gives selected, an open one is about to close and gives normal.
    bool selected = !normal && g != nullptr && !g->isVisiblePlayerUpgrade();
    showFooterButton(kHeroButton, "footer_p_", -210, selected);
}

void UI::showMercenaryUpgradeBtn(bool normal) {
    Game* g = game();
    bool selected = !normal && g != nullptr && !g->isVisibleMercenaryUpgrade();
    showFooterButton(kMercenaryButton, "footer_h_", -70, selected);
}

void UI::showRelicBtn(bool normal) {
    Game* g = game();
    bool selected = !normal && g != nullptr && !g->isVisibleRelic();
    showFooterButton(kRelicButton, "footer_a_", 70, selected);
}

void UI::showShopBtn(bool normal) {
    Game* g = game();
    bool selected = !normal && g != nullptr && !g->isVisibleShop();
    showFooterButton(kShopButton, "footer_c_", 210, selected);
}

void UI::pressTab(int type) {
    Game* g = game();
    if (g == nullptr) return;
    // Until the tutorial ends, the hero tab answers only in state 7 and the mercenary tab only in
    // state 19; a hero press in state 8 returns here.
    if (!data_->getTutorialEndFlg()) {
        const int state = data_->getTutorialState();
        if (type == kHeroTab && state != 7) return;
        if (type == kMercenaryTab && state != 19) return;
    }
    AudioManager::getInstance()->playSE("se/maintab.mp3");
    // Leaves the pressed tab itself alone, so its visibility is still the old one when its button
    // is drawn below.
    closeOther(type);
    switch (type) {
        case kHeroTab:
            showPlayerUpgradeBtn(false);
            g->togglePlayerUpgrade();
            break;
        case kMercenaryTab:
            showMercenaryUpgradeBtn(false);
            g->toggleMercenaryUpgrade();
            break;
        case kRelicTab:
            showRelicBtn(false);
            g->toggleRelic();
            break;
        case kShopTab:
            showShopBtn(false);
            g->toggleShop();
            break;
        default:
            break;
    }
}

void UI::closeOther(int type) {
    Game* g = game();
    if (g == nullptr || !data_->getTutorialEndFlg()) return;
    AudioManager::getInstance()->playSE("se/maintab.mp3");
    // A type that matches no tab, such as 0, resets all four.
    if (type != kHeroTab) {
        showPlayerUpgradeBtn(true);
        // The toggle flips the tab, so without this test it would open a hidden one.
        if (g->isVisiblePlayerUpgrade()) g->togglePlayerUpgrade();
    }
    if (type != kMercenaryTab) {
        showMercenaryUpgradeBtn(true);
        if (g->isVisibleMercenaryUpgrade()) g->toggleMercenaryUpgrade();
    }
    if (type != kRelicTab) {
        showRelicBtn(true);
        if (g->isVisibleRelic()) g->toggleRelic();
    }
    if (type != kShopTab) {
        showShopBtn(true);
        if (g->isVisibleShop()) g->toggleShop();
    }
}
