// The hero tab's avatar screen: the three avatar lists, equipping, the worn effect, the
// composite hero preview with his fairy, and the lottery that turns 200 diamonds into an
// avatar not yet owned.

#include <cmath>

#include "battle/Aura.h"
#include "battle/Game.h"
#include "battle/Loading.h"
#include "battle/Player.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Button.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "growth/GrowthKit.h"
#include "growth/PlayerUpgrade.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

// One row per avatar kind. A row's position in the table is the kind number handed to DataManager
// and TranslateManager as the category, and showPlayer reads the same numbers as 0 for the form, 1
// for the weapon and 2 for the fairy. Reordering rows would therefore give a kind the pictures and
// texts of another.
struct Category {
    const char* tabKey;
    const char* image;  // pattern of the list picture
    const char* bonusKey;
};
// The size comes from DataManager, so raising kAvatarKindNum without adding a row here still
// compiles. The extra row then holds null pointers, and building a std::string from one of those
// is undefined behaviour.
constexpr Category kCategories[DataManager::kAvatarKindNum] = {
    {"tab_armor", "avatar_form_%02d.png", "tap_dmg_up"},
    {"tab_weapon", "avatar_weapon_%02d.png", "critical_dmg_up"},
    {"tab_fairy", "avatar_aura_%02d.png", "coin_up"},
};
constexpr eng::Color3B kTabColor{255, 168, 0};
constexpr eng::Color3B kProfileRed{255, 90, 90};
constexpr eng::Color3B kLockedColor{51, 51, 51};
constexpr eng::Color3B kBlack{0, 0, 0};
constexpr eng::Color3B kEffectCaptionColor{26, 26, 26};
constexpr const char* kFont = "fonts/sf-intellivised.fnt";
// Links pricePlate, which gives the price label this name, to flashPrice, which looks the label up
// by it.
constexpr const char* kPriceName = "labelDiamond";
constexpr int kFairyKinds = 12;  // fairies past 11 use the aura frames
constexpr int kGachaWindowZ = 1;

TranslateManager* texts() {
    return TranslateManager::getInstance();
}
std::string str(const std::string& key) {
    return texts()->getString(key);
}
// The anchor decides which way a text grows: the default keeps it centred on the point, while {0,
// 0.5f} fixes its left edge, so longer translations run to the right.
eng::Label* label(const std::string& text, int size, eng::Vec2 at,
                  eng::Vec2 anchor = {0.5f, 0.5f}) {
    eng::Label* l = texts()->getLabel(text, size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}
// The diamond icon with a price of 200 on "cost_bg.png".
eng::Sprite* pricePlate(eng::Vec2 at) {
    // Positions of the icon and the price are in the plate's own coordinates. The caller must add
    // the plate under the name "pricePlate", or flashPrice won't find it. The number is built from
    // kGachaCost, the constant that is also charged, so the two can't drift apart.
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("cost_bg.png");
    plate->setPosition(at);
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    icon->setPosition(20, 18);
    plate->addChild(icon);
    eng::Label* price = label(std::to_string(PlayerUpgrade::kGachaCost), 20, {90, 18});
    plate->addChild(price, 1, kPriceName);
    return plate;
}

}  // namespace

// The hold is a child of the layer and so belongs to that window's content. Each window here calls
// this as soon as it has its layer, before creating sprites from the avatar frames.
void PlayerUpgrade::holdAvatarSheet(eng::Node* layer) {
    const std::string stem = Loading::kAvatarStem;
    layer->addChild(eng::SheetHold::create(stem + ".plist", stem + ".png"));
}

// Looks the modal up by its tag on each call instead of keeping a pointer, so a window that was
// closed in the meantime gives null rather than a stale layer. Null also comes back when there is
// no game, or when the node under the tag isn't a Modal; callers have to check.
eng::Node* PlayerUpgrade::windowLayer() const {
    Game* g = game();
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    return modal != nullptr ? modal->getChildLayer() : nullptr;
}

// Repeats a cycle of 3.9 seconds: 3 of rest, then three turns of 0.3 each to 10, -10 and 0
// degrees. The scales are absolute, so the node should have a scale of 1 beforehand; any other
// scale would be lost at the first squash. Both callers anchor the node at its bottom centre,
// which makes it rock on its base.
void PlayerUpgrade::wobble(eng::Node* node) {
    // Two steps of 0.15 seconds add up to the 0.3 of a turn, so each turn ends with the node back
    // at its normal height.
    auto squash = [] {
        return eng::Sequence::create(
            {eng::ScaleTo::create(0.15f, 1, 1.2f), eng::ScaleTo::create(0.15f, 1, 1)});
    };
    auto turn = [&](float degrees) {
        return eng::Spawn::create({eng::RotateTo::create(0.3f, degrees), squash()});
    };
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(3), turn(10), turn(-10), turn(0)})));
}

// Tells the player that the diamonds don't suffice. The sound comes before the lookups, so it
// plays even when there is no layer or price plate to flash.
void PlayerUpgrade::flashPrice(eng::Node* layer) {
    growth::playSE("se/error.mp3");
    eng::Node* plate = layer != nullptr ? layer->getChildByName("pricePlate") : nullptr;
    eng::Node* price = plate != nullptr ? plate->getChildByName(kPriceName) : nullptr;
    if (price == nullptr) return;
    // A second tap may come during the 0.4 seconds of the flash. Dropping the running sequence and
    // resetting the scale makes the new one start from a known size instead of running alongside
    // the old; its last step turns the price white again in either case.
    price->stopAllActions();
    price->setScale(1);
    price->runAction(eng::Sequence::create(
        {eng::TintTo::create(0, {255, 0, 0}), eng::ScaleTo::create(0.1f, 1, 1.2f),
         eng::ScaleTo::create(0.1f, 1, 1), eng::ScaleTo::create(0.1f, 1, 1.2f),
         eng::ScaleTo::create(0.1f, 1, 1), eng::TintTo::create(0, {255, 255, 255})}));
}

// Replaces the plate of the same name, so it can be called again on one layer. The amount is a
// snapshot: after the diamonds change, the plate stays as it is until the next call.
void PlayerUpgrade::showDiamondPlate(eng::Node* layer, float y) {
    layer->removeChildByName("diamondPlate");
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    plate->setAnchorPoint({1, 0.5f});
    plate->setPosition(cx_ + 263, y);
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    icon->setPosition(30, 35);
    plate->addChild(icon);
    const eng::Size size = plate->getContentSize();
    eng::BitmapLabel* amount =
        eng::BitmapLabel::create(Utils::formatNumberK(data_->getDiamond()), kFont);
    // Without the bitmap label the plate still appears, with its icon alone. The label's right
    // edge is fixed, so a longer amount grows to the left, towards the icon.
    if (amount != nullptr) {
        amount->setScale(0.5f);
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition(size.width - 70, size.height / 2 + 5);
        plate->addChild(amount);
    }
    layer->addChild(plate, 1, "diamondPlate");
}

// Star k sits at first + k * step. With three stars and a step of {0, -12} they hang at 0, 12 and
// 24 below the first point; a count of zero or less adds none.
void PlayerUpgrade::showStars(eng::Node* parent, int count, eng::Vec2 first, eng::Vec2 step) {
    for (int k = 0; k < count; ++k) {
        eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("avatar_star.png");
        star->setPosition(first.x + step.x * static_cast<float>(k),
                          first.y + step.y * static_cast<float>(k));
        parent->addChild(star, 3);
    }
}

// --- The avatar screen
// ----------------------------------------------------------------------------

void PlayerUpgrade::showEquip() {
    // Serves both to open the screen and to come back to it from the lottery. With no modal up, a
    // new one is made, unless the game already has some other window. With a modal up, as after
    // the lottery's cross or "no", that same modal is reset through initLayer and filled again.
    Game* g = game();
    if (g == nullptr) return;
    auto* modal = dynamic_cast<Modal*>(g->getChildByTag(tags::kModal));
    if (modal == nullptr) {
        if (g->getWindow() != nullptr) return;  // another window is open
        modal = Modal::create();
        g->addChild(modal, tags::kModal, tags::kModal);
    } else {
        modal->initLayer();
    }
    modal->createWindow({550, 850}, {cx_, cy_ + 50}, true);
    // Switched off while the window is up and on again by the close callback, so the two calls
    // must stay paired. A return from the lottery runs both lines again.
    buttonScheduleUpdate(false);
    modal->setCloseCallback([this] { buttonScheduleUpdate(true); });
    eng::Node* layer = modal->getChildLayer();
    holdAvatarSheet(layer);

    layer->addChild(label(str("equip_info"), 30, {cx_ - 240, cy_ + 400}, {0, 0}), 1);

    eng::Sprite* profile = eng::Sprite::createWithSpriteFrameName("avatar_profile_bg.png");
    profile->setColor(kProfileRed);
    // Keeps the red tint on the background alone; with cascading on, it would also discolour the
    // green title added below as a child.
    profile->setCascadeColorEnabled(false);
    profile->setPosition(cx_ + 111, cy_ + 304);
    eng::Label* title = label(texts()->getLvTitle(data_->getPlayerLv()), 18, {10, 70}, {0, 0.5f});
    title->setColor(growth::kGreen);
    profile->addChild(title);
    layer->addChild(profile, 1);

    eng::Label* lvCaption = label("Lv :", 16, {cx_ - 10, cy_ + 310}, {0, 0.5f});
    layer->addChild(lvCaption, 2);
    // The value starts 4 units after the measured width of its caption, so it follows the
    // caption's real length. The damage line below needs this more, as its caption is translated.
    layer->addChild(label(std::to_string(data_->getPlayerLv()), 22,
                          {cx_ - 10 + lvCaption->getContentSize().width + 4, cy_ + 313}, {0, 0.5f}),
                    2);
    eng::Label* dmgCaption = label(str("tap_damage") + " :", 16, {cx_ - 10, cy_ + 290}, {0, 0.5f});
    layer->addChild(dmgCaption, 2);
    layer->addChild(
        label(Utils::formatNumberK(data_->getPlayerTdmg(data_->getPlayerLv())), 22,
              {cx_ - 10 + dmgCaption->getContentSize().width + 4, cy_ + 293}, {0, 0.5f}),
        2);

    eng::Sprite* gachaCost = eng::Sprite::createWithSpriteFrameName("avatar_gacha_cost.png");
    gachaCost->setPosition(cx_ + 155, cy_ + 225);
    layer->addChild(gachaCost, 1);
    eng::Sprite* price = pricePlate({cx_ + 155, cy_ + 210});
    layer->addChild(price, 2, "pricePlate");
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("avatar_gacha_icon.png");
    // A node can have one parent, so the pressed state needs a sprite of its own, here the same
    // picture at 110 percent.
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("avatar_gacha_icon.png");
    pressed->setScale(1.1f);
    auto* item = eng::SpriteMenuItem::create(icon, pressed, nullptr, [this](eng::MenuItem*) {
        // The same as "at least kGachaCost": 200 diamonds open the lottery, 199 flash the price.
        // Nothing is charged at this point; the "yes" in showGachaBtn checks again and takes the
        // diamonds.
        if (data_->getDiamond() > kGachaCost - 1) {
            growth::playSE("se/btn.mp3");
            gacha();
        } else {
            flashPrice(windowLayer());
        }
    });
    // The bottom centre is the pivot for wobble, so the icon swings from its foot.
    item->setAnchorPoint({0.5f, 0});
    item->setPosition(cx_ + 35, cy_ + 175);
    wobble(item);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    layer->addChild(menu, 3, kGachaMenuTag);

    // showPlayer and showEquipSc find their layer through windowLayer(), so they work only once
    // the modal hangs in the game under its tag. That is why they come after all of the setup
    // above.
    showPlayer();
    showEquipSc();
    showDiamondPlate(layer, cy_ + 420);
}

// Rebuilds whatever depends on category_: the tabs, the list frame, the bonus box and the scroll
// list. Each part is removed by its tag before it is added again, so a tab switch is just a change
// of category_ and another call. The category is a member, so reopening the window starts from the
// tab in it.
void PlayerUpgrade::showEquipSc() {
    eng::Node* layer = windowLayer();
    if (layer == nullptr) return;
    const int c = category_;
    for (int e = 0; e < DataManager::kAvatarKindNum; ++e) {
        layer->removeChildByTag(kAvatarTabBase + e);
        eng::Sprite* image = eng::Sprite::createWithSpriteFrameName("avatar_list_tab.png");
        const eng::Size size = image->getContentSize();
        image->addChild(
            label(str(kCategories[e].tabKey), 20, {size.width / 2, size.height / 2 - 5}));
        image->setCascadeColorEnabled(false);
        // The selected tab is told apart by colour alone. With cascading off, its caption keeps
        // its own colour.
        image->setColor(e == c ? kTabColor : growth::kInactiveColor);
        auto* item =
            eng::SpriteMenuItem::create(image, nullptr, nullptr, [this, e](eng::MenuItem*) {
                growth::playSE("se/tap2.mp3");
                category_ = e;
                showEquipSc();
            });
        // Kinds 0, 1 and 2 land at cx_ - 160, cx_ and cx_ + 160.
        item->setPosition(cx_ - 160 + 160.0f * static_cast<float>(e), cy_ + 149);
        eng::Menu* menu = eng::Menu::create({item});
        menu->setPosition(0, 0);
        layer->addChild(menu, 2, kAvatarTabBase + e);
    }

    layer->removeChildByTag(kListFrameTag);
    eng::NineSliceSprite* list = eng::NineSliceSprite::createWithSpriteFrameName(
        "avatar_list_tab_bg.png", eng::Rect{30, 30, 30, 30});
    list->setContentSize({491, 338});
    list->setPosition(cx_, cy_ - 50);
    list->addChild(
        label(str("avatar_bonus") + ":" + str(kCategories[c].bonusKey), 14, {20, 305}, {0, 0.5f}));
    layer->addChild(list, 1, kListFrameTag);

    layer->removeChildByTag(kBonusTag);
    eng::NineSliceSprite* bonus = eng::NineSliceSprite::createWithSpriteFrameName(
        "avatar_bonus_bg.png", eng::Rect{30, 30, 30, 30});
    bonus->setContentSize({486, 109});
    bonus->setColor(growth::kGreen);
    bonus->setCascadeColorEnabled(false);
    bonus->setPosition(cx_, cy_ - 270);
    eng::Sprite* effect = eng::Sprite::createWithSpriteFrameName("avatar_bonus.png");
    effect->setColor(kEffectCaptionColor);
    effect->setCascadeColorEnabled(false);
    effect->setPosition(70, 86);
    const eng::Size effectSize = effect->getContentSize();
    effect->addChild(
        label(str("avatar_effect"), 14, {effectSize.width / 2, effectSize.height / 2}));
    bonus->addChild(effect);
    layer->addChild(bonus, 1, kBonusTag);
    // Has to follow the addChild above, because showSpSkill finds the box by kBonusTag. The box is
    // new and has no "label" child yet, so the text is created rather than changed.
    showSpSkill();

    layer->removeChildByTag(kAvatarScrollTag);
    const int n = DataManager::kAvatarNum[c];
    eng::ScrollView* view = eng::ScrollView::create({490, 290});
    view->setBounceEnabled(true);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 70);
    // Rows of three, 115 high. The division is done in float so that ceil can round a part row up:
    // 10 avatars give 3.33, so 4 rows and a height of 460, where integer division would lose the
    // last row.
    view->setInnerContainerSize({490, std::ceil(static_cast<float>(n) / 3.0f) * 115.0f});
    view->jumpToTop();
    // The view must be in the layer under its tag, with its inner size set, before the loop below:
    // getAvatarPos looks it up there. Otherwise it would take the height as 0 and put the first
    // row at y = -50.
    layer->addChild(view, 2, kAvatarScrollTag);
    int owned = 0;
    for (int i = 0; i < n; ++i) {
        showAvatar(view, i, c);
        owned += data_->hasAvatar(i, c) ? 1 : 0;
    }
    // Integer division rounds down, so 100 appears only when the whole kind is owned: 7 of 15
    // gives 700 / 15 = 46. A kind needs at least one avatar, since n is the divisor.
    const int percent = owned * 100 / n;
    // Drawing the list has an effect on the game data here. On the tab of kind 0, each redraw at
    // 50 percent or more makes this call: with 15 avatars, 7 owned (46) don't reach it and 8 owned
    // (53) do.
    if (c == 0 && percent > 49) data_->newRareMercenaryArmor(kRareArmorMercenary);
    // A printf pattern: three "%d" in turn, and "%%" for a percent sign.
    std::string done = str("complete_percent_format");
    // The values go in by position, so a translation has to keep the order owned, total, percent.
    // For 7 of 15, "%d/%d (%d%%)" becomes "7/15 (46%%)" here, and the loop below turns that into
    // "7/15 (46%)". A text with fewer "%d" ends the loop early and loses the remaining numbers.
    std::size_t from = 0;
    for (int v : {owned, n, percent}) {
        const auto at = done.find("%d", from);
        if (at == std::string::npos) break;
        done.replace(at, 2, std::to_string(v));
        from = at + 1;
    }
    // Searching on from at + 1 steps over the sign just kept, so it can't pair up with a following
    // one.
    for (auto at = done.find("%%"); at != std::string::npos; at = done.find("%%", at + 1))
        done.erase(at, 1);
    list->addChild(label(done, 14, {470, 305}, {1, 0}));
}

// Gives a cell's centre in the scroll container, three to a row. The y axis points up, so rows are
// counted down from the inner height. With an inner height of 460, index 4 is column 1 of row 1: x
// = 156 + 89 = 245 and y = 460 - 50 - 115 = 295.
eng::Vec2 PlayerUpgrade::getAvatarPos(int index) const {
    eng::Node* layer = windowLayer();
    auto* view =
        layer != nullptr ? layer->getChildByTag<eng::ScrollView>(kAvatarScrollTag) : nullptr;
    const float inner = view != nullptr ? view->getInnerContainerSize().height : 0;
    return {static_cast<float>(index % 3) * 156 + 89,
            inner - 50 - static_cast<float>(index / 3) * 115};
}

// Draws one cell, replacing the one with the same name, so a single avatar can be refreshed
// without rebuilding the list. An index outside the kind's range is ignored, but the category
// isn't checked before it indexes kAvatarNum, so callers must pass a valid kind.
void PlayerUpgrade::showAvatar(eng::ScrollView* view, int index, int category) {
    if (view == nullptr || index < 0 || index >= DataManager::kAvatarNum[category]) return;
    const eng::Vec2 at = getAvatarPos(index);
    const std::string name = "btn_" + std::to_string(index) + "_" + std::to_string(category);
    view->removeChildByName(name);
    const bool own = data_->hasAvatar(index, category);
    const bool worn = data_->getEquipAvatar(category) == index;

    eng::Button* cell = eng::Button::create();
    cell->loadTextureNormal("avatar_list_waku.png");
    cell->setPosition(at);
    cell->setColor(own ? growth::kInactiveColor : kLockedColor);
    // The cell gives way under a finger only where a tap would do something, that is for an avatar
    // owned but not worn. The listener below applies the same condition.
    cell->setZoomScale(own && !worn ? 0.1f : 0);
    cell->setCascadeColorEnabled(false);
    cell->addTouchEventListener(
        [this, view, index, category](eng::Button*, eng::Button::TouchEvent e) {
            if (e != eng::Button::TouchEvent::Ended) return;
            // Asks the data again instead of using own and worn from above, because those describe
            // the moment the cell was drawn.
            if (!data_->hasAvatar(index, category) || data_->getEquipAvatar(category) == index)
                return;
            growth::playSE("se/tap2.mp3");
            // Must be read before setEquipAvatar, which overwrites it. The old cell is redrawn to
            // become tappable again, and the new one to lose its zoom and take over the worn mark.
            const int old = data_->getEquipAvatar(category);
            data_->setEquipAvatar(index, category);
            showAvatar(view, old, category);
            showAvatar(view, index, category);
            // The event goes to listeners outside this screen; the three calls after it refresh
            // the preview, the small player and the effect text here.
            growth::post(event::kPlayerReload);
            showPlayer();
            showMiniPlayer();
            showSpSkill();
        });
    const eng::Size size = cell->getContentSize();
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName("avatar_list_waku.png");
    // The cell's own frame picture, slightly shrunk, is the stencil, so the avatar picture is cut
    // off just inside the border.
    stencil->setScale(0.98f);
    stencil->setPosition(size.width / 2, size.height / 2);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(
        growth::frameName(kCategories[category].image, index));
    image->setScale(0.45f);
    image->setPosition(size.width / 2, size.height / 2);
    // An avatar not yet owned shows as a black silhouette, while its percentage and stars below
    // stay readable.
    if (!own) image->setColor(kBlack);
    clip->addChild(image);
    cell->addChild(clip, 1);
    view->addChild(cell, 1, name);

    eng::Sprite* tag = eng::Sprite::createWithSpriteFrameName("avatar_list_label.png");
    tag->setPosition(size.width / 2, size.height / 2);
    tag->addChild(label("+" + std::to_string(texts()->getAvatarUpPercent(index, category)) + "%",
                        18, {35, 20}));
    cell->addChild(tag, 2);
    // The stars run down the right side of the cell, 12 apart.
    showStars(cell, texts()->getAvatarRarity(index, category),
              {size.width / 2 + 60, size.height / 2 + 35}, {0, -12});

    if (worn) {
        // The mark is a child of the view, not of the cell, so removing the old cell doesn't take
        // it along. Removing it by name here moves it to the new cell and keeps a single mark in
        // the list.
        view->removeChildByName("equip");
        eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("avatar_list_e.png");
        mark->setPosition(at);
        view->addChild(mark, 4, "equip");
    }
}

// Describes the avatar worn in the category whose tab is open. The text label is made at the first
// call on a bonus box and later only gets a new string, so it can be called after each change of
// equipment.
void PlayerUpgrade::showSpSkill() {
    eng::Node* layer = windowLayer();
    eng::Node* bonus = layer != nullptr ? layer->getChildByTag(kBonusTag) : nullptr;
    if (bonus == nullptr) return;
    const std::string text = texts()->getAvatarDetail(data_->getEquipAvatar(category_), category_);
    if (auto* l = bonus->getChildByName<eng::Label>("label")) {
        l->setString(text);
        return;
    }
    bonus->addChild(label(text, 20, {30, 60}, {0, 0.5f}), 1, "label");
}

eng::SpriteFrame* PlayerUpgrade::getCombineSpriteFrame(const std::string& form,
                                                       const std::string& weapon, bool raised) {
    return Player::getCombineSpriteFrame(form, weapon, raised);
}

// Draws the preview and keeps it going: each round reads the worn avatars anew, and the sample's
// animation ends by asking for the next round. The chain stops when windowLayer() finds no window.
// A direct call after equipping removes the old sample together with its running action, so the
// cycle starts over with the new look.
void PlayerUpgrade::showPlayer() {
    eng::Node* layer = windowLayer();
    if (layer == nullptr) return;
    const eng::Vec2 p{cx_ - 147, cy_ + 280};
    const int form = data_->getEquipAvatar(0);
    const int weapon = data_->getEquipAvatar(1);
    const int fairy = data_->getEquipAvatar(2);

    // The light lives for one second and then removes itself, while a round lasts 2 * 0.3 = 0.6.
    // The check keeps the next round from stacking a second light on one still fading, so a new
    // one comes at about every other round. A changed fairy's colour shows from the next light on.
    if (layer->getChildByName("light") == nullptr) {
        eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("p_form_a_e.png");
        light->setPosition(p.x - 10, p.y);
        light->setOpacity(0);
        light->setScale(1.2f);
        light->setColor(Aura::getAuraColor(fairy));
        light->runAction(eng::Sequence::create(
            {eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f), eng::RemoveSelf::create()}));
        layer->addChild(light, 2, "light");
    }

    layer->removeChildByName("sample");
    // This frame just gives the sprite something to be created from; the combined frame of the
    // worn form and weapon replaces it below.
    eng::Sprite* sample = eng::Sprite::createWithSpriteFrameName("avatar_player_f_00_a_0.png");
    sample->setPosition(p);
    const std::string weaponFrame = growth::frameName("avatar_player_w_%02d_a_0.png", weapon);
    // The two poses of the swing. The form has a frame for each, while the weapon uses one frame
    // name for both and relies on the raised flag. The vector holds eng::Ref pointers for
    // Animation, hence the cast when the first is used directly.
    std::vector<eng::Ref*> frames = {
        getCombineSpriteFrame(growth::frameName("avatar_player_f_%02d_a_0.png", form), weaponFrame,
                              false),
        getCombineSpriteFrame(growth::frameName("avatar_player_f_%02d_a_1.png", form), weaponFrame,
                              true)};
    sample->setSpriteFrame(static_cast<eng::SpriteFrame*>(frames[0]));
    // The next round is started from the layer, not from inside the sample's own action.
    sample->runAction(eng::Sequence::create(
        {eng::Animate::create(eng::Animation::create(frames, 0.3f)),
         eng::CallFunc::create([this, layer] {
             layer->scheduleOnce([this](float) { showPlayer(); }, 0, "preview");
         })}));
    layer->addChild(sample, 3, "sample");

    // The fairy outlives the rounds, as its tag stores which one it is. Recreating it each time
    // would restart its animation. The early return skips all that follows, so anything to be done
    // in each round belongs above this line.
    if (eng::Node* old = layer->getChildByName("fairy")) {
        if (old->getTag() == fairy) return;  // the same fairy keeps flying
        old->removeFromParent();
    }
    // Indices below 12 share the two "k" frames and differ by the glow colour. From 12 on, the
    // remainder picks the frames: 14 % 12 = 2 gives avatar_player_a_02_0.png and
    // avatar_player_a_02_1.png.
    const bool aura = fairy >= kFairyKinds;
    const std::string first =
        aura ? growth::frameName("avatar_player_a_%02d_0.png", fairy % kFairyKinds)
             : "avatar_player_k_0.png";
    const std::string second =
        aura ? growth::frameName("avatar_player_a_%02d_1.png", fairy % kFairyKinds)
             : "avatar_player_k_1.png";
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(first);
    sprite->setPosition(p.x + 70, p.y + 70);
    sprite->setTag(fairy);
    std::vector<eng::Ref*> fairyFrames;
    for (const std::string& f : {first, second}) {
        if (eng::SpriteFrame* frame = eng::spriteFrames().getSpriteFrame(f))
            fairyFrames.push_back(frame);
    }
    // If either frame is missing from the cache, the sprite stays still on its first picture
    // instead of animating with a gap.
    if (fairyFrames.size() == 2) {
        sprite->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::create(fairyFrames, 0.3f))));
    }
    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName("avatar_player_a_e.png");
    const eng::Size size = sprite->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(1.2f);
    glow->setColor(Aura::getAuraColor(fairy));
    sprite->setCascadeColorEnabled(false);
    // The glow lies behind an aura sprite but in front of a fairy.
    sprite->addChild(glow, aura ? -1 : 1);
    layer->addChild(sprite, 4, "fairy");
}

// --- The lottery ---------------------------------------------------------------------------------

void PlayerUpgrade::showGachaBtn(eng::Node* layer) {
    // Adds the controls shared by the offer and the result window: cross, "no", "yes", price and
    // balance. It doesn't remove earlier ones, so it expects a freshly reset layer. The cross and
    // "no" share this callback and lead back to the avatar screen instead of closing the modal.
    auto back = [this](eng::MenuItem*) {
        growth::playSE("se/btn.mp3");
        showEquip();
    };
    auto* cross = eng::SpriteMenuItem::createWithFrames("window_x.png", "window_x.png", "", back);
    cross->setPosition(cx_ + 240, cy_ + 240);
    cross->setScale(0.1f);
    cross->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, 1.1f),
                               eng::ScaleTo::create(0.1f, 1.0f)}));
    // Builds the normal and the pressed sprite of one answer. Cascading is off, so the tint is set
    // on the picture and on its text separately; otherwise the text would be tinted twice.
    auto answer = [&](const char* key, eng::Color3B tint, bool flip) {
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
        eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("window_button_00.png");
        pressed->setScale(1.1f);
        for (eng::Sprite* s : {normal, pressed}) {
            s->setFlippedX(flip);
            s->setColor(tint);
            s->setCascadeColorEnabled(false);
            const eng::Size size = s->getContentSize();
            eng::Label* text = label(str(key), 30, {size.width / 2, size.height / 2});
            text->setColor(tint);
            s->addChild(text);
        }
        return std::make_pair(normal, pressed);
    };
    auto [noNormal, noPressed] = answer("no", growth::kLearnColor, true);
    auto* no = eng::SpriteMenuItem::create(noNormal, noPressed, nullptr, back);
    no->setPosition(cx_ - 130, cy_ - 205);
    std::vector<eng::MenuItem*> items = {no};
    auto [yesNormal, yesPressed] = answer("yes", growth::kGreen, false);
    // With no avatar left to win, the "yes" picture is added as a plain sprite outside the menu,
    // so it can't be pressed, and the completion banner is laid over the row.
    if (data_->getGachaRestNum() > 0) {
        auto* yes =
            eng::SpriteMenuItem::create(yesNormal, yesPressed, nullptr, [this](eng::MenuItem*) {
                // Checked again at the tap, before the charge: gachaResult returns at once when
                // nothing is left, and the diamonds would then be gone for nothing.
                if (data_->getGachaRestNum() <= 0) return;
                if (data_->getDiamond() > kGachaCost - 1) {
                    // The charge has to come before gachaResult, because the save in there is what
                    // stores the new balance along with the avatar.
                    data_->setDiamond(data_->getDiamond() - kGachaCost);
                    gachaResult();
                } else {
                    flashPrice(windowLayer());
                }
            });
        yes->setPosition(cx_ + 130, cy_ - 205);
        items.push_back(yes);
    } else {
        yesNormal->setPosition(cx_ + 130, cy_ - 205);
        layer->addChild(yesNormal, 2);
        eng::Sprite* complete = eng::Sprite::createWithSpriteFrameName("gacha_complete.png");
        complete->setPosition(cx_, cy_ - 205);
        layer->addChild(complete, 4, "complete");
    }
    eng::Menu* closeMenu = eng::Menu::create({cross});
    closeMenu->setPosition(0, 0);
    // The cross has a menu of its own so that it can sit at the modal's close-button depth, apart
    // from the answers.
    layer->addChild(closeMenu, Modal::kCloseMenuZ);
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    layer->addChild(menu, 3, "answers");
    layer->addChild(pricePlate({cx_, cy_ - 140}), 2, "pricePlate");
    // Reads the balance now. After a draw the charge has already been made, so the result window
    // shows the reduced amount.
    showDiamondPlate(layer, cy_ + 219);
}

// Swaps the avatar screen for the offer inside the same modal, and does nothing if that modal is
// gone. No avatar is drawn and no diamond spent until "yes" is tapped.
void PlayerUpgrade::gacha() {
    Game* g = game();
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    if (modal == nullptr) return;
    modal->initLayer();
    modal->createWindow({550, 550}, {cx_, cy_}, false);
    eng::Node* layer = modal->getChildLayer();
    holdAvatarSheet(layer);
    layer->addChild(label(str("get_armor"), 30, {cx_ - 235, cy_ + 200}, {0, 0}), kGachaWindowZ);
    showGachaBtn(layer);
    eng::Label* description = label(str("armor_gacha_description"), 20, {cx_, cy_ + 140});
    description->setAlignment(eng::TextAlign::Center);
    layer->addChild(description, kGachaWindowZ);
    layer->addChild(label(str("open_box"), 26, {cx_, cy_ - 100}), kGachaWindowZ);
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("gacha_icon.png");
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(cx_, cy_ - 100);
    wobble(box);
    layer->addChild(box, kGachaWindowZ);
}

// Draws the avatar, saves, and then rebuilds the modal as the result window. The caller must
// already have taken the diamonds. The same controls are added again, so the player can go
// straight on to another draw.
void PlayerUpgrade::gachaResult() {
    if (data_->getGachaRestNum() <= 0) return;
    Game* g = game();
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    growth::playSE("se/gacha.mp3");
    // The pair comes as kind first, index second, while the lookups below take the index first and
    // the kind second.
    const auto [c, i] = data_->getAvatarGacha();
    // The diamonds are gone and the avatar is owned: keep both even if the game stops now.
    data_->save();
    growth::playSE("se/diamond.mp3");
    showMiniPlayer();
    // Without a window the draw still counts and has been saved; there is just nowhere to show it.
    // Past this line g can't be null, as the modal was found through it.
    if (modal == nullptr) return;
    modal->initLayer();
    modal->createWindow({550, 550}, {cx_, cy_}, false);
    eng::Node* layer = modal->getChildLayer();
    holdAvatarSheet(layer);
    layer->addChild(label(str("receive_new_armor"), 30, {cx_ - 235, cy_ + 200}, {0, 0}),
                    kGachaWindowZ);
    showGachaBtn(layer);
    g->showShopDiamond();

    // Protects the table lookup below. It comes after the controls were added, so even then the
    // window can be left.
    if (c < 0 || c >= DataManager::kAvatarKindNum) {
        eng::logError("gachaResult: no avatar kind %d", c);
        return;
    }
    eng::Sprite* image =
        eng::Sprite::createWithSpriteFrameName(growth::frameName(kCategories[c].image, i));
    image->setPosition(cx_, cy_ + 45);
    layer->addChild(image, kGachaWindowZ, "avatar");
    // The burst is decoration: if it can't be created, the rest of the result is still shown.
    if (eng::ParticleSystem* particle =
            eng::ParticleSystem::create("plist/particle_texture.plist")) {
        particle->setPosition(cx_, cy_ + 100);
        particle->setScale(0.8f);
        particle->setAutoRemoveOnFinish(true);
        layer->addChild(particle, kGachaWindowZ + 1, "particle");
    }
    layer->addChild(label(str("open_box2"), 26, {cx_, cy_ - 100}), kGachaWindowZ);
    eng::Label* name = label(texts()->getAvatarName(i, c), 20, {cx_ - 163, cy_ + 140});
    name->setWidth(150);
    name->setColor(growth::kGreen);
    layer->addChild(name, kGachaWindowZ, "name");
    eng::Label* effectCaption =
        label(str("avatar_effect") + ":", 20, {cx_ + 110, cy_ + 165}, {0, 1});
    effectCaption->setColor(growth::kNameColor);
    layer->addChild(effectCaption, kGachaWindowZ);
    // Anchored at its top left and wrapped at 150, so a long description grows downwards, away
    // from its caption.
    eng::Label* effect = label(texts()->getAvatarDetail(i, c), 20, {cx_ + 110, cy_ + 140}, {0, 1});
    effect->setWidth(150);
    layer->addChild(effect, kGachaWindowZ);
    // Here the stars run to the right: three of them stand at cx_ - 230, cx_ - 218 and cx_ - 206.
    showStars(layer, texts()->getAvatarRarity(i, c), {cx_ - 230, cy_ + 90}, {12, 0});
    layer->addChild(label(str(kCategories[c].bonusKey), 20, {cx_ - 240, cy_ + 75}, {0, 1}),
                    kGachaWindowZ);
    layer->addChild(label("+" + std::to_string(texts()->getAvatarUpPercent(i, c)) + "%", 36,
                          {cx_ - 240, cy_ + 55}, {0, 1}),
                    kGachaWindowZ, "percent");
}
