// The mercenary tab's rows and level-up buttons, its header, the footer mark and the
// totals on the main status panel.

#include "growth/MercenaryUpgrade.h"

#include <algorithm>
#include <cmath>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "growth/UnitChooser.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/Purchases.h"
#include "model/StoryFiles.h"
#include "support/CButton.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kViewWidth = 580;
constexpr float kViewHeight = 350;
// Distance between the centres of two neighbouring rows; addLvUpBtn moves the existing rows by the
// same amount when the list grows.
constexpr float kRowStep = 100;
constexpr float kRowTop = 48;  // row centre below the inner container's top
// Half of kRowStep, used by isVisibledBtn to find a row's upper and lower edge from its centre.
constexpr float kRowHalf = 50;
constexpr float kButtonX = 485;
constexpr float kActiveZoom = 0.05f;
constexpr int kEvolutionStep = purchase::kEvolutionStep;
constexpr int kMaxStep = purchase::kMaxStep;
constexpr int kPassiveIconMax = 7;
constexpr int kTutorialHireState = 21;
// Hiring mercenary 11 opens row 12; hiring one with a higher index opens nothing.
constexpr int kLastRowOpener = 11;  // hiring up to this one opens the next row

// Rarity frame tint by level band: (first level of the band, colour); hidden below 1001.
struct RarityBand {
    int from;
    eng::Color3B color;
};
// Ordered from the highest band down, because showLv takes the first band whose lower bound the
// level reaches: level 5400 fails 10001 to 6001 and stops at 5001. In ascending order every level
// from 1001 up would get the 1001 colour.
constexpr RarityBand kRarityBands[] = {
    {10001, {255, 56, 56}},  {9001, {115, 128, 255}}, {8001, {188, 255, 45}},
    {7001, {179, 85, 227}},  {6001, {255, 132, 132}}, {5001, {0, 221, 255}},
    {4001, {255, 168, 0}},   {3001, {80, 164, 128}},  {2001, {254, 215, 0}},
    {1001, {255, 255, 255}},
};

TranslateManager* texts() {
    return TranslateManager::getInstance();
}

// Replaces the text of the label under `tag` on `parent`, creating it when missing (at
// z-order `z`, by default in front of the parent's pictures).
eng::Label* setLabel(eng::Node* parent, int tag, const std::string& text, int size, eng::Vec2 at,
                     eng::Vec2 anchor = {0.5f, 0.5f}, int z = 1) {
    // For a label that already exists only the text changes; size, position, anchor and z-order
    // count on the first call alone. A caller that wants to move a label must do so itself.
    if (auto* label = parent->getChildByTag<eng::Label>(tag)) {
        label->setString(text);
        return label;
    }
    eng::Label* label = texts()->getLabel(text, size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, z, tag);
    return label;
}

// A text on a button tinted with its state, outlined when made so that it stays readable.
eng::Label* setButtonText(eng::Node* button, int tag, const std::string& text, int size,
                          eng::Vec2 at, eng::Vec2 anchor = {0.5f, 0.5f}) {
    // Has to be asked before setLabel, which leaves a label under the tag in either case.
    // Otherwise the outline would be applied again on each refresh or not at all.
    const bool fresh = button->getChildByTag(tag) == nullptr;
    eng::Label* label = setLabel(button, tag, text, size, at, anchor);
    if (fresh) growth::outlineButtonText(*label);
    return label;
}

// A menu of one item at `at`, tagged `tag` on `parent` (replacing an old one).
void addMenu(eng::Node* parent, eng::MenuItem* item, eng::Vec2 at, int tag) {
    parent->removeChildByTag(tag);
    item->setPosition(at);
    eng::Menu* menu = eng::Menu::create({item});
    // With the menu at the parent's origin, the item's position reads directly in the parent's
    // coordinates.
    menu->setPosition(0, 0);
    parent->addChild(menu, tag, tag);
}

// A header button: two "tab_header_button.png" sprites (the pressed one grey), each with
// the translated `key`.
eng::MenuItem* headerButton(const std::string& key, eng::MenuItem::Callback onTap) {
    // Builds a complete face per state, since a node has one parent and the two sprites cannot
    // share a label.
    auto face = [&key](bool pressed) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
        if (pressed) sprite->setColor(eng::Color3B::gray());
        eng::Label* label = texts()->getTLabel(key, 20);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(sprite->getContentSize().width / 2, 32);
        sprite->addChild(label);
        return sprite;
    };
    return eng::SpriteMenuItem::create(face(false), face(true), nullptr, std::move(onTap));
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------

MercenaryUpgrade* MercenaryUpgrade::create() {
    return eng::makeAutoreleased<MercenaryUpgrade>();
}

// The centre and data_ have to be set before showScrollView, which places its nodes by the one and
// reads levels from the other. The same goes for the header buttons.
bool MercenaryUpgrade::init() {
    if (!eng::ColorLayer::initWithColor({0, 0, 0, 0})) return false;
    // The layer itself is see-through; its rows are not.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    eng::Director& director = eng::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    cx_ = origin_.x + visibleSize_.width / 2;
    cy_ = origin_.y + visibleSize_.height / 2;
    data_ = DataManager::getInstance();
    showScrollView();
    // During the tutorial these come later, when it reaches the tab.
    if (data_->getTutorialEndFlg()) {
        showCloseBtn();
        showHeaderBtn();
    }
    scheduleUpdate();
    return true;
}

// Ties the polling of the row buttons to the tab being shown. The layer's own update, started in
// init, is not touched here.
void MercenaryUpgrade::setVisible(bool visible) {
    eng::ColorLayer::setVisible(visible);
    buttonScheduleUpdate(visible);
}

void MercenaryUpgrade::buttonScheduleUpdate(bool on) {
    eng::ScrollView* view = scrollView();
    // Without a scroll view there are no buttons to switch, so a call made before showScrollView
    // has no effect.
    if (view == nullptr) return;
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        eng::Node* button = view->getChildByTag(kLvUpBtnBase + m);
        // Mercenaries beyond the first unhired one have no row yet, so a missing button is normal
        // and the loop goes on.
        if (button == nullptr) continue;
        if (on) {
            button->scheduleUpdate();
        } else {
            button->unscheduleUpdate();
        }
    }
}

// Redraws the numbers at each update, so changes made elsewhere in the data appear without a
// notice. The footer mark is checked only while the last mercenary is unhired, because after that
// there is nobody left to hire.
void MercenaryUpgrade::update(float) {
    if (data_->getMercenaryLv(DataManager::kMercenaryNum - 1) <= 0) showNewMark();
    redrawAllDps();
}

// Found by tag on each call instead of being kept in a field; nullptr until showScrollView has
// added it.
eng::ScrollView* MercenaryUpgrade::scrollView() const {
    return getChildByTag<eng::ScrollView>(kScrollTag);
}

// Looked up afresh because showLvUpBg replaces the row's node, which would leave a kept pointer
// dangling. Gives nullptr for a mercenary whose row is not open, and the drawing methods use that
// as their signal to stop.
eng::Node* MercenaryUpgrade::row(int m) const {
    eng::ScrollView* view = scrollView();
    return view != nullptr ? view->getChildByTag(kRowBase + m) : nullptr;
}

Game* MercenaryUpgrade::game() const {
    return growth::gameOf(this);
}

int MercenaryUpgrade::getLvCap(int m) {
    return purchase::mercenaryLvCap(m);
}

// --- Rows ------------------------------------------------------------------------------------

void MercenaryUpgrade::showScrollView() {
    eng::Sprite* back = eng::Sprite::create("window/tab_bg.png");
    back->setPosition(cx_, cy_ - 200);
    addChild(back, 0);
    eng::Sprite* header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png");
    header->setPosition(cx_, cy_ + 15);
    addChild(header, kHeaderBgTag, kHeaderBgTag);

    eng::ScrollView* view = eng::ScrollView::create({kViewWidth, kViewHeight});
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 190);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor(eng::Color3B::white());
    view->setScrollBarOpacity(200);
    // Rows that scroll into view refresh at their next poll.
    view->addEventListener(
        [this](eng::ScrollView*, eng::ScrollView::Event) { data_->reloadMercenaryLvupBtn(); });
    addChild(view, kScrollTag, kScrollTag);

    // Shows the hired mercenaries plus the first one still to hire. With levels 5, 3, 0 the loop
    // stops at index 2 and three rows are built; with everyone hired the count stays at
    // kMercenaryNum.
    int count = DataManager::kMercenaryNum;
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (data_->getMercenaryLv(m) == 0) {
            count = m + 1;
            break;
        }
    }
    const float h = getInnerContainerHeight(count);
    view->setInnerContainerSize({kViewWidth, h});
    for (int m = 0; m < count; ++m) {
        // The background comes first: the four calls after it look the row up by tag and would
        // return without drawing anything.
        showLvUpBg(m, h);
        showLvUpBtn(m);
        showLv(m);
        showPassiveSkillIcon(m);
        showDps(m);
    }
}

// Never less than the view itself. Up to three rows give 350, the view's own height; four give
// 450, and from there each further row adds 100. addLvUpBtn depends on this threshold.
float MercenaryUpgrade::getInnerContainerHeight(int count) {
    return std::max(kViewHeight, kRowStep * static_cast<float>(count) + 50);
}

// Replaces the row's background and rarity frame. Level, DPS and skill icons are children of the
// old background and vanish with it, so the caller has to draw them again. The innerHeight passed
// in must be the container's current height.
void MercenaryUpgrade::showLvUpBg(int m, float innerHeight) {
    eng::ScrollView* view = scrollView();
    if (view == nullptr) return;
    // Positions count upwards from the container's bottom, so the first row sits highest: in a
    // container of 450, row 0 is centred at 402 and row 2 at 202. A taller container therefore
    // shifts the place of every row.
    const float y = innerHeight - kRowTop - kRowStep * static_cast<float>(m);
    view->removeChildByTag(kRowBase + m);
    eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    bg->setPosition(290, y);
    view->addChild(bg, kRowBase + m, kRowBase + m);

    eng::Label* name = texts()->getLabel(texts()->getMercenaryName(m), 16);
    name->setAnchorPoint({0, 0});
    name->setColor(growth::kNameColor);
    name->setPosition(120, 72);
    bg->addChild(name, 1);
    eng::Label* dps = texts()->getLabel("DPS:", 16);
    dps->setAnchorPoint({0, 0});
    dps->setColor(growth::kBonusCaptionColor);
    dps->setPosition(120, 50);
    bg->addChild(dps, 1);
    eng::Sprite* inner = eng::Sprite::createWithSpriteFrameName("tab_chara_bg_1.png");
    const eng::Size size = bg->getContentSize();
    inner->setPosition(size.width / 2, size.height / 2);
    bg->addChild(inner, 0, kInnerFrameTag);

    // The rarity frame is a child of the scroll view, not of the background, so it needs its own
    // removal. It stays hidden until showLv finds a band for the level.
    view->removeChildByTag(kRareFrameBase + m);
    eng::Sprite* rare = eng::Sprite::createWithSpriteFrameName("tab_chara_rare.png");
    rare->setPosition(290, y);
    rare->setVisible(false);
    view->addChild(rare, kRareFrameBase, kRareFrameBase + m);
    // Comes after the background is in place, because showChara takes its position from the row's
    // box.
    showChara(m);
}

// Rebuilds the portrait from the armour worn and its level, so it can be called again after either
// changes. It does nothing for a mercenary without a row.
void MercenaryUpgrade::showChara(int m) {
    eng::ScrollView* view = scrollView();
    eng::Node* bg = row(m);
    if (bg == nullptr) return;
    view->removeChildByTag(kPortraitBase + m);
    const int armor = data_->getMercenaryEquipArmorNo(m);
    // Armour level 6 or higher selects the picture with the "_m" ending: mercenary 3 in armour 2
    // gives h_03_2_s_0_m.png at level 6 and h_03_2_s_0.png at level 5.
    const bool upgraded = data_->getMercenaryArmorLv(m, armor) > 5;
    const std::string frame =
        eng::formatString(upgraded ? "h_%02d_%d_s_0_m.png" : "h_%02d_%d_s_0.png", m, armor);
    auto* portrait = eng::Button::create(frame);
    portrait->setName(frame);  // the picture it shows, for a look from outside
    portrait->setAnchorPoint({0, 1});
    // The box is in the scroll view's coordinates, which suits the portrait because it is added to
    // the view as well. With its anchor at the top left, it hangs from the row's upper left
    // corner.
    const eng::Rect box = bg->getBoundingBox();
    portrait->setPosition(box.minX(), box.maxY());
    portrait->addTouchEventListener([this, m](eng::Button*, eng::Button::TouchEvent event) {
        if (event != eng::Button::TouchEvent::Ended) return;
        growth::playSE("se/btn.mp3");
        showDetailWindow(m);
    });
    view->addChild(portrait, kPortraitBase, kPortraitBase + m);
}

// Writes the level and, from the same number, picks the tint of the rarity frame, so one call
// after a level change keeps both in step.
void MercenaryUpgrade::showLv(int m) {
    eng::Node* bg = row(m);
    if (bg == nullptr) return;
    const int lv = data_->getMercenaryLv(m);
    const std::string text = lv >= getLvCap(m) ? "Lv.Max" : eng::formatString("Lv.%d", lv);
    const eng::Size size = bg->getContentSize();
    bg->removeChildByTag(kLvLabelTag);
    eng::Label* label = texts()->getLabel(text, 16);
    label->setAnchorPoint({1, 0});
    label->setPosition(size.width / 2 + 100, size.height - 28);
    bg->addChild(label, 1, kLvLabelTag);

    eng::Node* rare = scrollView()->getChildByTag(kRareFrameBase + m);
    if (rare == nullptr) return;
    // Hidden first, so that a level below 1001, which matches no band, leaves no frame behind.
    rare->setVisible(false);
    for (const RarityBand& band : kRarityBands) {
        if (lv >= band.from) {
            rare->setVisible(true);
            rare->setColor(band.color);
            break;
        }
    }
}

// Cheap enough in nodes to be called at each update: the label is made once and afterwards only
// its text is replaced. A row still to be hired shows the value for level 0.
void MercenaryUpgrade::showDps(int m) {
    eng::Node* bg = row(m);
    if (bg == nullptr) return;
    const std::string text =
        Utils::formatNumberK(data_->getMercenaryDps(m, data_->getMercenaryLv(m)));
    setLabel(bg, kDpsLabelTag, text, 16, {160, 50}, {0, 0});
}

// Draws up to seven icons, each in one of three states: opened ones keep their colours, those
// whose level is not reached are grey with the level written on them, and those reached but not
// opened are grey with a mark. Nothing is drawn before the mercenary is hired.
void MercenaryUpgrade::showPassiveSkillIcon(int m) {
    eng::Node* bg = row(m);
    if (bg == nullptr || data_->getMercenaryLv(m) <= 0) return;
    const int shown = std::min(data_->getShowMercenaryPassiveSkillNo(m), kPassiveIconMax);
    for (int i = 0; i < shown; ++i) {
        const std::string icon = eng::formatString("sp_%d", i);
        const std::string badge = eng::formatString("new_%d", i);
        bg->removeChildByName(icon);
        // The mark is a child of the row, not of the icon, so removing the icon leaves it
        // standing. Both are taken away before redrawing, or a skill opened in the meantime would
        // keep its old mark.
        bg->removeChildByName(badge);
        const int type = texts()->getMercenaryPassiveSkillType(m, i);
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(
            eng::formatString("tab_member_skill_%d.png", type));
        sprite->setScale(0.6f);
        sprite->setPosition(139 + 34.0f * static_cast<float>(i), 30);
        bg->addChild(sprite, 2, icon);
        // The skill number counts from 1 here, while the icon names and the unlock level count
        // from 0; icon 0 asks about skill 1.
        if (data_->isOpenPassiveSkill(m, i + 1)) continue;
        sprite->setColor(growth::kInactiveColor);
        const int unlock = DataManager::getPassiveSkillUnlockLv(i);
        if (data_->getMercenaryLv(m) < unlock) {
            eng::Label* lv = texts()->getLabel(eng::formatString("Lv\n%d", unlock), 22);
            lv->setAlignment(eng::TextAlign::Center);
            lv->setAnchorPoint({0.5f, 0.5f});
            const eng::Size size = sprite->getContentSize();
            lv->setPosition(size.width / 2, size.height / 2);
            sprite->addChild(lv, 1);
        } else {
            eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("tab_member_skill_new.png");
            mark->setPosition(129 + 34.0f * static_cast<float>(i), 40);
            bg->addChild(mark, 3, badge);
        }
    }
}

// Builds the button on the first call for a row; later calls only force a repaint. The row must
// exist already, since the button takes its height from it.
void MercenaryUpgrade::showLvUpBtn(int m) {
    eng::ScrollView* view = scrollView();
    eng::Node* bg = row(m);
    if (view == nullptr || bg == nullptr) return;
    if (view->getChildByTag(kLvUpBtnBase + m) == nullptr) {
        CButton* button = CButton::create();
        // Unforced, so a poll costs little unless the data has asked for this button to be
        // reloaded.
        button->setCallback([this, m] { setLvUpBtnColor(m, false); });
        button->setPosition(kButtonX, bg->getPositionY());
        button->loadTextureNormal("tab_main_button.png");
        button->addTouchEventListener([this, m](eng::Button*, eng::Button::TouchEvent event) {
            if (event != eng::Button::TouchEvent::Ended) return;
            // One button serves two purchases. Below the level of the next passive skill a tap
            // buys levels; once that level is reached it opens the skill instead, and levelling
            // goes on after that.
            if (data_->getMercenaryLv(m) < data_->getNextFriendUpgradeLv(m)) {
                tapLvUpBtn(m);
            } else {
                tapSkillUpBtn(m);
            }
            // A purchase changes the coins and with them what the other rows can afford, so a
            // reload is requested for the buttons in general and not just the one tapped.
            data_->reloadMercenaryLvupBtn();
        });
        const eng::Size size = button->getContentSize();
        eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
        plate->setPosition(size.width / 2, size.height / 2);
        button->addChild(plate, 0, kNumberPlateTag);
        view->addChild(button, kLvUpBtnBase, kLvUpBtnBase + m);
        // A button made while the tab is hidden starts without polling; setVisible(true) starts it
        // later.
        if (isVisible()) button->scheduleUpdate();
        // Needs the button to be in the view already, as it finds it by tag. It is called directly
        // because setLvUpBtnColor skips rows outside the visible part, which would otherwise start
        // without any text.
        showLvUpLabel(m);
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("tab_main_button_c.png");
        coin->setPosition(25, 76);
        button->addChild(coin, 1, kCoinIconTag);
    }
    setLvUpBtnColor(m, true);
}

// Here count is both the number of rows already there and the index of the new one. The container
// must have its new height and the new background must be placed by it before this call, so only
// the older rows are moved.
void MercenaryUpgrade::addLvUpBtn(int count) {
    eng::ScrollView* view = scrollView();
    if (view == nullptr) return;
    // Tells whether the container grew. With count 2 both heights are 350 and nothing moves; with
    // count 3 they are 350 and 450, so the older rows rise by 100 and keep their distance from the
    // top.
    if (getInnerContainerHeight(count - 1) != getInnerContainerHeight(count + 1)) {
        for (int i = 0; i < count; ++i) {
            // These four nodes of a row are separate children of the scroll view and have to move
            // together; labels and icons follow their parents.
            for (int tag :
                 {kRowBase + i, kLvUpBtnBase + i, kPortraitBase + i, kRareFrameBase + i}) {
                if (eng::Node* node = view->getChildByTag(tag))
                    node->setPositionY(node->getPositionY() + kRowStep);
            }
        }
    }
    showLvUpBtn(count);
}

// A row counts as visible when its upper or lower edge lies strictly within the view. Testing the
// edges is enough, because a row of 100 cannot span a view of 350.
bool MercenaryUpgrade::isVisibledBtn(int m) const {
    eng::ScrollView* view = scrollView();
    eng::Node* bg = row(m);
    if (view == nullptr || bg == nullptr) return false;
    const float y = bg->getPositionY();
    // The container's position is negative while it reaches below the view, so its size tells
    // where the view starts. With a container of 850 scrolled to the top, the offset is 500 and
    // the view covers 500 to 850: row 3 at 502 has its upper edge at 552 and is visible, row 4 at
    // 402 ends at 452 and is not.
    const float offset = std::fabs(view->getInnerContainerPositionY());
    const float height = view->getContentSize().height;
    auto inside = [&](float edge) { return edge > offset && edge < height + offset; };
    return inside(y + kRowHalf) || inside(y - kRowHalf);
}

// --- Level-up logic --------------------------------------------------------------------------

int MercenaryUpgrade::getEvoLv(int m) const {
    return purchase::mercenaryEvoLevels(*data_, m);
}

BigInt MercenaryUpgrade::getCost(int m) {
    return purchase::mercenaryCost(*data_, m);
}

// Having exactly the price is enough.
bool MercenaryUpgrade::hasLvUpCost(int m) {
    return getCost(m) <= data_->getCoin();
}

// Repaints colour, press effect and text of one button. Without force it acts only if the data has
// flagged the button; force skips that test but not the one for visibility, so a row scrolled out
// of sight is left as it is until a later poll.
void MercenaryUpgrade::setLvUpBtnColor(int m, bool force) {
    if (!force && !data_->getReloadMercenaryLvupBtn(m)) return;
    if (!isVisibledBtn(m)) return;
    auto* button = scrollView()->getChildByTag<CButton>(kLvUpBtnBase + m);
    if (button == nullptr) return;
    // Counts only the repaints that got past the checks above, not the polls.
    ++buttonRefreshes_;
    const int lv = data_->getMercenaryLv(m);
    if (lv < getLvCap(m) && hasLvUpCost(m)) {
        // The order of the tests matters. Level 0 is also a multiple of kEvolutionStep, so hiring
        // must be tested before evolution, and a waiting skill goes ahead of an evolution due at
        // the same level. showLvUpLabel uses the same order, which keeps colour and caption in
        // agreement.
        if (lv == 0) {
            button->setColor(kHireColor);
        } else if (lv >= data_->getNextFriendUpgradeLv(m)) {
            button->setColor(kSkillUnlockColor);
        } else if (lv % kEvolutionStep == 0) {
            button->setColor(kEvolutionColor);
        } else {
            button->setColor(kLvUpColor);
        }
        button->setZoomScale(kActiveZoom);
    } else {
        button->setColor(kInactiveColor);
        // Takes away the press effect only; the button still receives taps, and tapLvUpBtn and
        // tapSkillUpBtn make their own checks before buying.
        button->setZoomScale(0);
    }
    showLvUpLabel(m);
}

void MercenaryUpgrade::setAllLvUpBtnColor() {
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        setLvUpBtnColor(m, false);
        // Stops after the first unhired mercenary, not before it, because that one has a hire
        // button; no rows follow it.
        if (data_->getMercenaryLv(m) == 0) break;
    }
}

// Writes the cost, the caption and a second line for what a tap would buy now. The texts are set
// whether or not the coins suffice; only the colour shows that.
void MercenaryUpgrade::showLvUpLabel(int m) {
    eng::ScrollView* view = scrollView();
    eng::Node* button = view != nullptr ? view->getChildByTag(kLvUpBtnBase + m) : nullptr;
    if (button == nullptr) return;
    const int lv = data_->getMercenaryLv(m);
    const int n = DataManager::getUnitNum(data_->getUnitMercenary());
    // DPS added by the given number of levels, as the difference between two totals and not a sum
    // over single levels.
    auto gain = [&](int levels) {
        return "+" +
               Utils::formatNumberK(data_->getMercenaryDps(m, lv + levels) -
                                    data_->getMercenaryDps(m, lv)) +
               " DPS";
    };
    std::string caption = texts()->getString("lvup");
    std::string second;
    const bool capped = lv >= getLvCap(m);
    if (capped) {
        // At the cap the caption and second line are empty and the cost reads \"---\". Empty texts
        // are still written below, since they have to overwrite what the labels showed before.
        caption.clear();
    } else if (lv == 0) {
        caption = texts()->getString("hire");
        second = "+" + Utils::formatNumberK(data_->getMercenaryDps(m, 1)) + " DPS";
    } else if (lv >= data_->getNextFriendUpgradeLv(m)) {
        caption = texts()->getString("skill_unlock");
        second = texts()->getPassiveSkillName(m, data_->getMercenaryPassiveSkillLv(m));
    } else if (lv % kEvolutionStep == 0) {
        caption = texts()->getString("evolution");
    } else if (n == kMaxStep) {
        // With the largest step chosen, the caption names the number of levels actually on offer,
        // such as x37. When that number is 0 the suffix is left out and the gain of a single level
        // is shown.
        const int k = data_->getMercenaryMaxUpLv(m);
        if (k >= 1 && k <= kMaxStep) caption += eng::formatString("x%d", k);
        second = gain(std::max(k, 1));
    } else {
        // The gain of the whole step, also where the step stops short at an evolution.
        second = gain(n);
    }
    const std::string cost = capped ? "---" : Utils::formatNumberK(getCost(m));
    const eng::Size size = button->getContentSize();
    setButtonText(button, kCostLabelTag, cost, 20, {160, 64}, {1, 0});
    setButtonText(button, kCaptionTag, caption, 18, {size.width / 2, 42});
    setButtonText(button, kSecondLineTag, second, 16, {size.width / 2, 22});
}

// Hires at level 0 and levels up otherwise, then refreshes what depends on it. The button itself
// is not repainted here; the listener in showLvUpBtn requests that after this returns.
void MercenaryUpgrade::tapLvUpBtn(int m) {
    const int lv = data_->getMercenaryLv(m);
    // A waiting passive skill is bought by tapSkillUpBtn, never charged as levels.
    if (!purchase::canLevelMercenary(*data_, m)) return;
    Game* scene = game();
    if (lv == 0) {
        if (m <= kLastRowOpener) {
            // Rows 0 to m + 1 make m + 2 rows: hiring mercenary 2 sizes the container for four,
            // which is 450. Container, new background, then addLvUpBtn is the required order, and
            // the level and DPS labels need the new row.
            const float h = getInnerContainerHeight(m + 2);
            scrollView()->setInnerContainerSize({kViewWidth, h});
            showLvUpBg(m + 1, h);
            addLvUpBtn(m + 1);
            showLv(m + 1);
            showDps(m + 1);
        }
        if (scene != nullptr) scene->addMercenary(m, true);
    }
    // Cleared first and decided anew by showNewMark below, once the coins have been spent.
    if (scene != nullptr) scene->removeChildByTag(kNewMarkTag);

    // Read before the purchase, because it is worked out from the current level and would point
    // one step too far afterwards.
    const int next = purchase::mercenaryNextLv(*data_, m);
    purchase::levelMercenary(*data_, m);
    if (next >= kEvolutionStep && data_->getPrestigeArmor() > 0 && scene != nullptr)
        scene->showPrestigeArmor();
    growth::playSE("se/lvup.mp3");
    showLv(m);
    showPassiveSkillIcon(m);
    showDps(m);
    showTotalDps();
    // Moves the tutorial on only from the state that waits for this tap; in any other state a
    // purchase leaves it alone.
    if (!data_->getTutorialEndFlg() && data_->getTutorialState() == kTutorialHireState) {
        data_->incTutorialState();
    }
    growth::post(event::kReloadAchivement);
    showNewMark();
    if (scene != nullptr) scene->refreshShopDetail();
}

// Opens the next passive skill. The check comes first, so a tap that cannot buy neither starts the
// help story nor plays the sound.
void MercenaryUpgrade::tapSkillUpBtn(int m) {
    if (!purchase::canOpenPassive(*data_, m)) return;
    // The help story does not replace the purchase: the skill is opened in the same tap, also when
    // there is no scene to play the story.
    if (data_->isShowHelp(help::kPassiveSkill)) {
        const std::string file = story::helpFile(help::kPassiveSkill);
        data_->setShowHelp(help::kPassiveSkill);
        data_->setShowStoryFile(file);
        if (Game* scene = game()) scene->playStory(file);
    }
    growth::playSE("se/lvup.mp3");
    purchase::openPassive(*data_, m);
    showPassiveSkillIcon(m);
    showDps(m);
    showTotalDps();
    growth::post(event::kReloadAchivement);
}

// --- Header and extras -----------------------------------------------------------------------

void MercenaryUpgrade::showHeaderBtn() {
    showHelpBtn();
    showBookBtn();
    showUnitBtn();
}

void MercenaryUpgrade::showHelpBtn() {
    // Keeps an existing button, while the book and unit buttons are replaced through addMenu.
    // Either way showHeaderBtn can be called again without stacking buttons.
    if (getChildByTag(kHelpBtnTag) != nullptr) return;
    auto* item =
        eng::SpriteMenuItem::createWithFrames("hero_help.png", "", "", [this](eng::MenuItem*) {
            growth::playSE("se/btn.mp3");
            showHelp();
        });
    addMenu(this, item, {cx_ - 190, cy_ + 20}, kHelpBtnTag);
}

void MercenaryUpgrade::showBookBtn() {
    addMenu(this,
            headerButton("book",
                         [this](eng::MenuItem*) {
                             growth::playSE("se/btn.mp3");
                             showBook();
                         }),
            {cx_ + 190, cy_ + 20}, kBookBtnTag);
}

// Built anew on each call, because its face is made from the unit chosen at that moment.
void MercenaryUpgrade::showUnitBtn() {
    addMenu(this,
            unit_chooser::button(data_->getUnitMercenary(),
                                 [this] {
                                     growth::playSE("se/btn.mp3");
                                     toggleUnitBtn();
                                 }),
            {cx_, cy_ + 20}, kUnitBtnTag);
}

// The popup's presence under its tag is the only record of whether it is open, so a second tap
// closes it.
void MercenaryUpgrade::toggleUnitBtn() {
    if (getChildByTag(kUnitPopupTag) != nullptr) {
        removeChildByTag(kUnitPopupTag);
        return;
    }
    eng::Node* popup = unit_chooser::popup(data_->getUnitMercenary(), [this](int unit) {
        growth::playSE("se/btn.mp3");
        chooseUnit(unit);
    });
    popup->setPosition(cx_, cy_ - 10);
    addChild(popup, kUnitPopupTag, kUnitPopupTag);
}

// The unit is stored before the header button is rebuilt, which reads it back. The reload then
// lets the row buttons show cost and gain for the new step.
void MercenaryUpgrade::chooseUnit(int unit) {
    data_->setUnitMercenary(unit);
    showUnitBtn();
    removeChildByTag(kUnitPopupTag);
    data_->reloadMercenaryLvupBtn();
}

void MercenaryUpgrade::showHelp() {
    Game* scene = game();
    // Opens nothing while the scene already has a window, so help windows cannot pile up.
    if (scene == nullptr || scene->getWindow() != nullptr) return;
    Modal* window = Modal::create();
    window->createWindow({500, 630}, true);
    eng::Node* layer = window->getChildLayer();
    struct Line {
        const char* key;
        int size;
        float dx, dy;
        // Titles stand on their position and descriptions hang below theirs. That is why a title
        // at 165 and its text at 160 do not overlap.
        bool title;
    };
    constexpr Line kLines[] = {
        {"about_dps", 30, -220, 235, true},           {"what_is_dps", 26, -220, 165, true},
        {"dps_description", 16, -200, 160, false},    {"what_is_party", 26, -220, 0, true},
        {"party_description", 16, -200, -5, false},   {"what_is_armor", 26, -220, -140, true},
        {"armor_description", 16, -200, -150, false},
    };
    for (const Line& line : kLines) {
        eng::Label* label = texts()->getTLabel(line.key, line.size);
        if (line.title) {
            label->setAnchorPoint({0, 0});
        } else {
            label->setAnchorPoint({0, 1});
            // Wraps at a width of 400 and leaves the height to the text, which then runs from 200
            // left of the centre to 200 right of it.
            label->setDimensions({400, 0});
        }
        label->setPosition(cx_ + line.dx, cy_ + line.dy);
        layer->addChild(label, 1);
    }
    scene->addChild(window, tags::kModal, tags::kModal);
}

void MercenaryUpgrade::showCloseBtn() {
    // An area of 60 by 50 that takes taps and is given no picture here. The scene is looked up at
    // the tap, not when the button is made.
    auto* item = eng::MenuItem::create({60, 50}, [this](eng::MenuItem*) {
        growth::playSE("se/maintab.mp3");
        Game* scene = game();
        if (scene == nullptr) return;
        if (scene->getUI() != nullptr) scene->getUI()->showMercenaryUpgradeBtn(true);
        scene->toggleMercenaryUpgrade();
    });
    item->setAnchorPoint({0, 0.5f});
    addMenu(this, item, {cx_ + 230, cy_ + 75}, kCloseBtnTag);
}

// Shows the mark while some unhired mercenary is affordable and removes it otherwise. It hangs on
// the battle scene, so hiding this layer does not hide it.
void MercenaryUpgrade::showNewMark() {
    Game* scene = game();
    if (scene == nullptr) return;
    bool affordable = false;
    for (int m = 0; m < DataManager::kMercenaryNum && !affordable; ++m) {
        affordable = data_->getMercenaryLv(m) == 0 && hasLvUpCost(m);
    }
    if (!affordable) {
        scene->removeChildByTag(kNewMarkTag);
        return;
    }
    // This runs at each update, so a mark already there is kept instead of adding another.
    if (scene->getChildByTag(kNewMarkTag) != nullptr) return;
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("new.png");
    mark->setPosition(cx_ - 30, cy_ - 348);
    scene->addChild(mark, kNewMarkTag, kNewMarkTag);
}

// Writes the total DPS in this tab and, if the battle scene has its main status panel, the DPS and
// total level there too.
void MercenaryUpgrade::showTotalDps() {
    const std::string dps = Utils::formatNumberK(data_->getTotalMercenaryDps());
    const std::string level = std::to_string(data_->getTotalLevel());

    eng::Label* label =
        setLabel(this, kTotalDpsTag, dps, 18, {cx_ + 230, cy_ + 70}, {1, 0.5f}, kTotalDpsTag);
    // The label is anchored at its right edge, so a longer number grows to the left and the icon
    // has to follow. A text 80 wide puts the icon at cx_ + 120.
    const float left = label->getPositionX() - label->getContentSize().width;
    if (eng::Node* icon = getChildByTag(kTotalDpsIconTag)) {
        icon->setPositionX(left - 30);
    } else {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("tab_member_icon.png");
        sprite->setPosition(left - 30, cy_ + 70);
        addChild(sprite, kTotalDpsIconTag, kTotalDpsIconTag);
    }

    Game* scene = game();
    eng::Node* panel = scene != nullptr ? scene->getChildByTag(tags::kMainStatus) : nullptr;
    if (panel == nullptr) return;
    // The missing value label marks the first visit to this panel, so the captions are added just
    // once. The test has to come before the setLabel calls below, which create that label.
    if (panel->getChildByTag(kStatusDpsTag) == nullptr) {
        eng::Label* caption = texts()->getTLabel("all_dps", 20);
        caption->setAnchorPoint({1, 0.5f});
        caption->setColor(growth::kStatusCaptionColor);
        caption->setPosition(370, 53);
        panel->addChild(caption, 1);
        eng::Label* lvCaption = texts()->getTLabel("all_lv", 14);
        lvCaption->setAnchorPoint({1, 0.5f});
        lvCaption->setColor(growth::kStatusCaptionColor);
        lvCaption->setPosition(400, 130);
        panel->addChild(lvCaption, 1);
    }
    setLabel(panel, kStatusDpsTag, dps, 28, {540, 53}, {1, 0.5f});
    setLabel(panel, kStatusLvTag, level, 18, {540, 130}, {1, 0.5f});
}

// Stops at the first unhired mercenary: rows open one at a time as the one before is hired, so
// nobody after it has any DPS to redraw. The totals are written even when no one is hired.
void MercenaryUpgrade::redrawAllDps() {
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (data_->getMercenaryLv(m) <= 0) break;
        showDps(m);
    }
    showTotalDps();
}
