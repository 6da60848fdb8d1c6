// The mercenary tab's two armor windows: the detail window of one mercenary (level, DPS,
// armor selector and the seven passive skills) and the book of all thirteen (selectors,
// collection count and bonus). A selector holds five slot buttons and a detail panel
// where the slot's armor is equipped and strengthened with diamonds.

#include <algorithm>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Button.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "growth/MercenaryUpgrade.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/Purchases.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr int kArmorSlots = DataManager::kMercenaryArmorNum;
// Index of the last slot in a selector. This slot alone gets the rare frame in showSelectEquip,
// and strengthen redraws it for mercenary 1 after the rare armor step.
constexpr int kRareSlot = 4;
constexpr int kArmorMaxLv = purchase::kMaxArmorLv;
constexpr int kUpgradedPictureLv = 5;  // the "_m" pictures above this level
// Price factor: a level costs this many diamonds times the level held before the purchase, so
// going from 3 to 4 costs 30. setArmorLvupBtnColor and strengthen each work the price out, and the
// two must agree or the button would show one price and take another.
constexpr int kDiamondsPerLevel = 10;
// A literal, not worked out from the mercenary and slot counts, so it has to be changed by hand
// when collectable armor is added, or the book's fraction and percentage go wrong.
constexpr int kCollectableArmors = 52;
constexpr int kPassiveRows = 7;

constexpr eng::Color3B kEquipActive{240, 151, 41};
constexpr float kActiveZoom = 0.05f;

TranslateManager* texts() {
    return TranslateManager::getInstance();
}

// Slots are found again by this name and no pointers to them are kept. The mercenary index is part
// of it because the book puts the slots of all mercenaries under one parent: slot 2 of mercenary 3
// is btn_3_2.
std::string slotName(int m, int a) {
    return eng::formatString("btn_%d_%d", m, a);
}

std::string panelName(int m) {
    return eng::formatString("detail_%d", m);
}

eng::Label* centredLabel(const std::string& text, int size) {
    eng::Label* label = texts()->getLabel(text, size);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// The two-line "Lv\n<level>" of a passive skill still locked by the mercenary's level.
eng::Label* unlockLabel(int level) {
    eng::Label* label = centredLabel(eng::formatString("Lv\n%d", level), 22);
    label->setAlignment(eng::TextAlign::Center);
    return label;
}

}  // namespace

// The armor type's detail pair holds a text format and a step; the step is what counts here. Slot
// 0 gains nothing at level 1, the other slots start with 3 extra. With a step of 5 at level 3,
// slot 0 gives (3 - 1) * 5 = 10 and another slot 3 * 5 + 3 = 18; at level 0 the other slots give
// 0.
int MercenaryUpgrade::getArmorEffectValue(int m, int a, int level) {
    const int step =
        texts()->getMercenaryArmorTypeDetail(texts()->getMercenaryArmorType(m, a)).second;
    if (a == 0) return (level - 1) * step;
    return level >= 1 ? level * step + 3 : 0;
}

// The window is asked for anew on each call, so no pointer to a closed window is held here. A
// scene window that is not a Modal fails the cast and counts as no window.
eng::Node* MercenaryUpgrade::windowLayer() const {
    Game* scene = game();
    auto* window = scene != nullptr ? dynamic_cast<Modal*>(scene->getWindow()) : nullptr;
    return window != nullptr ? window->getChildLayer() : nullptr;
}

// Both armor windows share one help page, so whichever opens first plays it. The page is marked as
// shown before the story starts, which keeps the next window from starting it again.
void MercenaryUpgrade::playArmorHelp() {
    if (!data_->isShowHelp(help::kMercenaryDetail)) return;
    const std::string file = story::helpFile(help::kMercenaryDetail);
    data_->setShowHelp(help::kMercenaryDetail);
    data_->setShowStoryFile(file);
    if (Game* scene = game()) scene->playStory(file);
}

// Returns the layer to fill, or nullptr when there is no scene or another window is already open;
// callers must stop on nullptr. The help check comes after that test, so a refused window does not
// use up the help page.
eng::Node* MercenaryUpgrade::openArmorWindow(bool pauseButtons) {
    Game* scene = game();
    if (scene == nullptr || scene->getWindow() != nullptr) return nullptr;
    playArmorHelp();
    Modal* window = Modal::create();
    window->createWindow({550, 850}, {cx_, cy_ + 50}, true);
    // Used by the book: the row buttons stop refreshing while it is open. The callback reads
    // isVisible() when the window closes, not when it opens, so a tab hidden in the meantime does
    // not start refreshing again.
    if (pauseButtons) {
        buttonScheduleUpdate(false);
        window->setCloseCallback([this] { buttonScheduleUpdate(isVisible()); });
    }
    scene->addChild(window, tags::kModal, tags::kModal);
    return window->getChildLayer();
}

// --- The two windows -------------------------------------------------------------------------

void MercenaryUpgrade::showDetailWindow(int m) {
    // Fills the window for one mercenary. The content is built once from the current data; of the
    // parts placed here, only the selector and the diamond plate are redrawn while the window
    // stays open.
    eng::Node* layer = openArmorWindow(false);
    if (layer == nullptr) return;
    eng::Label* title = texts()->getTLabel("mercenary_status", 30);
    title->setAnchorPoint({0, 0});
    title->setPosition(cx_ - 240, cy_ + 402);
    layer->addChild(title, 1);
    // Finds its layer through the scene's current window, so it works only after openArmorWindow
    // has added the window to the scene.
    showDiamond();

    eng::ScrollView* list = eng::ScrollView::create({490, 480});
    list->setBounceEnabled(true);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(cx_, cy_ - 80);
    list->setScrollBarWidth(5);
    list->setScrollBarPositionFromCorner({5, 5});
    list->setScrollBarColor(eng::Color3B::white());
    list->setScrollBarOpacity(200);
    // Taller than the 480 view, so it scrolls. Seven rows 80 apart run from y = 650 down to 170,
    // the last separator lies at 130, and the note at 90 fits below it.
    list->setInnerContainerSize({490, 720});
    layer->addChild(list, 1);

    eng::Label* note = centredLabel(texts()->getString("lv1000dps"), 18);
    note->setAlignment(eng::TextAlign::Center);
    note->setPosition(245, 90);
    list->addChild(note, 1);
    eng::Sprite* heading = eng::Sprite::createWithSpriteFrameName("avatar_bonus.png");
    heading->setColor(growth::kGreen);
    heading->setCascadeColorEnabled(false);
    heading->setPosition(80, 700);
    eng::Label* headingText = centredLabel(texts()->getString("passive_skill"), 14);
    headingText->setPosition(heading->getContentSize().width / 2,
                             heading->getContentSize().height / 2);
    heading->addChild(headingText);
    list->addChild(heading, 1);

    const int lv = data_->getMercenaryLv(m);
    for (int n = 0; n < kPassiveRows; ++n) {
        const float y = 650 - 80.0f * static_cast<float>(n);
        eng::Sprite* line = eng::Sprite::createWithSpriteFrameName("heroes_line.png");
        line->setPosition(245, y - 40);
        list->addChild(line, 1);
        eng::Label* name = texts()->getLabel(texts()->getPassiveSkillName(m, n), 18);
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(90, y + 12);
        list->addChild(name, 1);
        eng::Label* detail = texts()->getLabel(texts()->getPassiveSkillDetail(m, n), 16);
        detail->setAnchorPoint({0, 0.5f});
        detail->setPosition(90, y - 12);
        list->addChild(detail, 1);
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(eng::formatString(
            "tab_member_skill_%d.png", texts()->getMercenaryPassiveSkillType(m, n)));
        icon->setPosition(50, y);
        list->addChild(icon, 1, eng::formatString("passive_%d", n));
        // This call counts passive skills from 1, while the name, detail, icon type and unlock
        // level calls in this loop count from 0. Keep the + 1 here when touching the loop.
        if (data_->isOpenPassiveSkill(m, n + 1)) continue;
        icon->setColor(growth::kInactiveColor);
        const int unlock = DataManager::getPassiveSkillUnlockLv(n);
        // A skill can be closed although the level is high enough, because it still has to be
        // unlocked. Such an icon is dimmed without a level on it; the level is written only while
        // the mercenary is below it.
        if (lv < unlock) {
            eng::Label* level = unlockLabel(unlock);
            level->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 2);
            icon->addChild(level, 1);
        }
    }

    // Added after the list on purpose. The detail panel hangs from cy_ + 169 down to cy_ - 7 and
    // the list's top edge is at cy_ + 160, so they overlap, and with equal z-order the later child
    // is drawn on top.
    showSelectEquip(layer, m, {cx_, cy_ + 250});

    eng::Label* header = texts()->getLabel(
        eng::formatString("Lv:%d  DPS:%s", lv,
                          Utils::formatNumberK(data_->getMercenaryDps(m, lv)).c_str()),
        18);
    header->setAnchorPoint({0, 0.5f});
    header->setPosition(cx_ - 230, cy_ + 355);
    layer->addChild(header, 1);
}

void MercenaryUpgrade::showBook() {
    // Passing true pauses the row buttons until the book closes. The bonus and completion lines
    // are written once here, so they show the state at the time of opening.
    eng::Node* layer = openArmorWindow(true);
    if (layer == nullptr) return;
    eng::Label* title = texts()->getTLabel("mercenary_book", 30);
    title->setAnchorPoint({0, 0});
    title->setPosition(cx_ - 240, cy_ + 380);
    layer->addChild(title, 1);

    eng::ScrollView* book = eng::ScrollView::create({490, 660});
    book->setName("book");
    book->setBounceEnabled(true);
    book->setAnchorPoint({0.5f, 0.5f});
    book->setPosition(cx_, cy_ + 20);
    book->setScrollBarWidth(5);
    book->setScrollBarPositionFromCorner({5, 5});
    book->setScrollBarColor(eng::Color3B::white());
    book->setScrollBarOpacity(200);
    book->setInnerContainerSize({490, 2545});
    layer->addChild(book, 1, "book");

    eng::Label* bonus =
        texts()->getLabel(Utils::format(texts()->getString("mercenary_armor_complete_bonus_format"),
                                        data_->getOpenMercenaryArmorBonus()),
                          16);
    bonus->setAnchorPoint({0, 0.5f});
    bonus->setPosition(cx_ - 230, cy_ + 360);
    layer->addChild(bonus, 1);
    const int owned = data_->getOpenMercenaryArmorNum();
    // The percentage is cut off, not rounded, so 51 of 52 gives 5100 / 52 = 98, and 100 appears
    // only when the count reaches the full 52.
    eng::Label* complete =
        texts()->getLabel(texts()->getString("complete") + " " +
                              eng::formatString("%d/%d(%d%%)", owned, kCollectableArmors,
                                                owned * 100 / kCollectableArmors),
                          16);
    complete->setAnchorPoint({1, 0.5f});
    complete->setPosition(cx_ + 230, cy_ + 360);
    layer->addChild(complete, 1);

    // From the bottom up, so each detail panel lies above the selector below it.
    eng::Node* inner = book->getInnerContainer();
    for (int m = DataManager::kMercenaryNum - 1; m >= 0; --m) {
        // Positions are in the inner container, whose y grows upwards: mercenary 0 sits at 2450
        // and mercenary 12 at 2450 - 2220 = 230. The container itself is the node passed on, so
        // later lookups by slot and panel name search all the selectors of the book.
        showSelectEquip(inner, m, {245, 2450 - 185.0f * static_cast<float>(m)});
    }
    showDiamond();
}

// --- Selectors ---------------------------------------------------------------------------------

void MercenaryUpgrade::showSelectEquip(eng::Node* node, int m, eng::Vec2 p) {
    // Builds the selector of mercenary m around p inside node. The slots, name label and panel
    // become direct children of node under names that contain m, and the tap handlers get the same
    // node back to find them again.
    eng::NineSliceSprite* back =
        eng::NineSliceSprite::createWithSpriteFrameName("heroes_bg_0.png", {30, 30, 30, 30});
    back->setContentSize({491, 186});
    back->setPosition(p);
    node->addChild(back, 1);

    eng::Label* name = texts()->getLabel(texts()->getMercenaryName(m), 16);
    name->setAnchorPoint({0, 0});
    name->setPosition(p.x - 230, p.y - 80);
    node->addChild(name, 1, eng::formatString("nameLabel_%d", m));

    const int worn = data_->getMercenaryEquipArmorNo(m);
    for (int a = 0; a < kArmorSlots; ++a) {
        auto* slot =
            eng::Button::create(a == worn ? "heroes_list_bg_1.png" : "heroes_list_bg_0.png");
        slot->setPosition(p.x - 185 + 93.0f * static_cast<float>(a), p.y + 10);
        slot->addTouchEventListener([this, node, m, a](eng::Button*, eng::Button::TouchEvent e) {
            if (e == eng::Button::TouchEvent::Ended) showDetail(node, m, a);
        });
        // The slot has to be in node before the next calls, because showSelectBtnCharactor and
        // showArmorLv look it up by name and do nothing if it is not there.
        node->addChild(slot, 1, slotName(m, a));
        showSelectBtnCharactor(node, m, a);
        const eng::Size size = slot->getContentSize();
        if (a == worn) {
            eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("heroes_list_check.png");
            // equip removes the check mark by this name, so the mark needs it in addition to its
            // tag.
            mark->setName("emark");
            mark->setPosition(55, 70);
            slot->addChild(mark, kSlotEquipMarkTag, kSlotEquipMarkTag);
        }
        if (a == kRareSlot) {
            eng::Sprite* rare = eng::Sprite::createWithSpriteFrameName("heroes_list_rare.png");
            rare->setPosition(size.width / 2, size.height / 2);
            slot->addChild(rare, kSlotRareTag, kSlotRareTag);
        }
        showArmorLv(node, m, a);
        eng::Sprite* type = eng::Sprite::createWithSpriteFrameName(
            texts()->getMercenaryArmorTypeFileName(texts()->getMercenaryArmorType(m, a)));
        type->setScale(0.5f);
        type->setPosition(23, 130);
        slot->addChild(type, kSlotTypeTag, kSlotTypeTag);
    }

    // The panel starts hidden and empty; showDetail fills it for the tapped slot. Its anchor is
    // the top edge, 81 below the centre of a selector that reaches 93 down, so it tucks 12 under
    // the lower rim and hangs over whatever follows.
    eng::NineSliceSprite* panel =
        eng::NineSliceSprite::createWithSpriteFrameName("heroes_bg_1.png", {30, 15, 30, 15});
    panel->setContentSize({491, 176});
    panel->setAnchorPoint({0.5f, 1});
    panel->setPosition(p.x, p.y - 81);
    panel->setVisible(false);
    node->addChild(panel, 1, panelName(m));
}

// Draws or redraws the armor picture of one slot. It is called again after a change of armor or
// picture level, so the old picture is removed by name first. A slot that is not in this node is
// skipped, which lets callers ask for any mercenary.
void MercenaryUpgrade::showSelectBtnCharactor(eng::Node* node, int m, int a) {
    eng::Node* slot = node != nullptr ? node->getChildByName(slotName(m, a)) : nullptr;
    if (slot == nullptr) return;
    // Level 5 still has the plain picture and level 6 the upgraded one: for mercenary 3, slot 2
    // the file goes from heroes_03_2.png to heroes_03_2_m.png.
    const bool upgraded = data_->getMercenaryArmorLv(m, a) > kUpgradedPictureLv;
    const std::string file =
        eng::formatString(upgraded ? "heroes_%02d_%d_m.png" : "heroes_%02d_%d.png", m, a);
    const std::string name = eng::formatString("hero_%d_%d", m, a);
    slot->removeChildByName(name);

    const eng::Size size = slot->getContentSize();
    eng::Sprite* stencil = eng::Sprite::createWithSpriteFrameName("heroes_list_bg_0.png");
    stencil->setScale(0.97f);
    stencil->setPosition(size.width / 2, size.height / 2);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    // The picture stays when the selected slot's frame turns see-through.
    clip->setCascadeOpacityEnabled(false);
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(file);
    picture->setName(file);
    picture->setScale(0.55f);
    picture->setPosition(size.width / 2 + (m == 12 ? 8.0f : 0.0f), size.height / 2 - 10);
    // The order matters: armor not worn is darkened, then armor not owned is blackened over that.
    // Slot 0 is left out of the ownership test and is at most darkened.
    if (a != data_->getMercenaryEquipArmorNo(m)) picture->setColor(growth::kDark);
    if (a >= 1 && !data_->hasMercenaryArmor(m, a)) picture->setColor(eng::Color3B::black());
    clip->addChild(picture);
    slot->addChild(clip, kSlotPictureTag, name);
    // The node was added by name, so the tag has to be set separately.
    clip->setTag(kSlotPictureTag);
}

// The plate shows the levels gained, not the level itself: level 2 reads +1 and level 6 reads +5.
// At level 1 or below the method returns before touching the slot, so no plate is drawn.
void MercenaryUpgrade::showArmorLv(eng::Node* node, int m, int a) {
    eng::Node* slot = node != nullptr ? node->getChildByName(slotName(m, a)) : nullptr;
    const int lv = data_->getMercenaryArmorLv(m, a);
    if (slot == nullptr || lv <= 1) return;
    slot->removeChildByName("lv");
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("heroes_list_plus.png");
    plate->setPosition(52, 80);
    eng::Label* text = centredLabel(eng::formatString("+%d", lv - 1), 18);
    text->setPosition(28, 28);
    plate->addChild(text);
    slot->addChild(plate, kSlotLvTag, "lv");
    plate->setTag(kSlotLvTag);
}

// --- The detail panel --------------------------------------------------------------------------

void MercenaryUpgrade::showDetail(eng::Node* node, int m, int a) {
    // First puts every slot in this node back to full opacity and hides the panels of the other
    // mercenaries, so at most one panel stays open. In the detail window the names of other
    // mercenaries find nothing and are passed over.
    for (int mm = 0; mm < DataManager::kMercenaryNum; ++mm) {
        for (int aa = 0; aa < kArmorSlots; ++aa) {
            if (eng::Node* slot = node->getChildByName(slotName(mm, aa))) slot->setOpacity(255);
        }
        if (mm == m) continue;
        if (eng::Node* other = node->getChildByName(panelName(mm))) other->setVisible(false);
    }
    eng::Node* slot = node->getChildByName(slotName(m, a));
    eng::Node* panel = node->getChildByName(panelName(m));
    if (slot == nullptr || panel == nullptr) return;
    slot->setOpacity(0);
    // Only the slot number is compared, not the mercenary. In the book, slot 2 of mercenary 3
    // followed by slot 2 of mercenary 5 takes this branch too; it still opens, because the second
    // panel was hidden and the toggle shows it. A second tap on the same slot closes it.
    if (a == selectedArmor_) {
        panel->setVisible(!panel->isVisible());
    } else {
        growth::playSE("voice/se_v_tap.mp3");
        panel->setVisible(true);
    }
    if (auto* name = node->getChildByName<eng::Label>(eng::formatString("nameLabel_%d", m))) {
        std::string text = texts()->getMercenaryName(m);
        if (panel->isVisible()) text += texts()->getMercenaryArmorName(m, a);
        name->setString(text);
    }
    // Stored only after the comparison above, which needs the previous slot.
    selectedArmor_ = a;

    const eng::Size size = panel->getContentSize();
    // The buttons' handlers hold the slot number they were built for, so they are replaced on each
    // tap; kept ones would equip or strengthen the slot chosen before. The effect text is replaced
    // in setArmorLvupBtnColor.
    for (const char* old : {"mark", "ebtn", "kbtn"})
        panel->removeChildByName(old);
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(
        texts()->getMercenaryArmorTypeFileName(texts()->getMercenaryArmorType(m, a)));
    mark->setPosition(size.width / 2 - 200, 130);
    panel->addChild(mark, 1, "mark");

    const bool owned = data_->hasMercenaryArmor(m, a);
    auto* equipButton = eng::Button::create("main_button_long.png");
    eng::Label* equipText = centredLabel(texts()->getString("equip"), 20);
    equipText->setPosition(equipButton->getContentSize().width / 2,
                           equipButton->getContentSize().height / 2);
    equipButton->addChild(equipText, 1);
    equipButton->setPosition(size.width / 2, 70);
    equipButton->setColor(owned ? kEquipActive : growth::kInactiveColor);
    equipButton->setZoomScale(owned ? kActiveZoom : 0);
    equipButton->addTouchEventListener([this, node, m, a](eng::Button*, eng::Button::TouchEvent e) {
        if (e == eng::Button::TouchEvent::Ended && data_->hasMercenaryArmor(m, a))
            equip(node, m, a);
    });
    panel->addChild(equipButton, 1, "ebtn");

    auto* strengthButton = eng::Button::create("main_button_mini.png");
    const eng::Size bs = strengthButton->getContentSize();
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("main_button_mini_number.png");
    plate->setPosition(bs.width / 2, bs.height / 2);
    strengthButton->addChild(plate, 0);
    eng::Label* strengthText = centredLabel(texts()->getString("strength"), 20);
    strengthText->setPosition(bs.width / 2, bs.height / 2 - 10);
    strengthButton->addChild(strengthText, 1);
    eng::Sprite* diamond = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    diamond->setPosition(bs.width / 2 - 35, bs.height / 2 + 28);
    strengthButton->addChild(diamond, 1);
    strengthButton->setPosition(size.width / 2 + 160, 140);
    strengthButton->addTouchEventListener(
        [this, node, m, a](eng::Button*, eng::Button::TouchEvent e) {
            // The handler is attached even when the button looks inactive; strengthen checks
            // ownership, level and diamonds itself.
            if (e == eng::Button::TouchEvent::Ended) strengthen(node, m, a);
        });
    panel->addChild(strengthButton, 1, "kbtn");

    // Must follow the addChild above, since it finds the button through the panel by the name
    // kbtn.
    setArmorLvupBtnColor(node, m, a);
}

// Brings the strengthen button and the effect text in line with the armor's level and the diamonds
// left. It is used when the panel is filled and again after each purchase, so it must run after
// both values have been stored.
void MercenaryUpgrade::setArmorLvupBtnColor(eng::Node* node, int m, int a) {
    eng::Node* panel = node->getChildByName(panelName(m));
    eng::Node* button = panel != nullptr ? panel->getChildByName("kbtn") : nullptr;
    if (button == nullptr) return;
    auto* strengthButton = dynamic_cast<eng::Button*>(button);
    const int lv = data_->getMercenaryArmorLv(m, a);
    const int price = kDiamondsPerLevel * lv;
    const bool owned = data_->hasMercenaryArmor(m, a);
    const bool active = owned && lv < kArmorMaxLv && price <= data_->getDiamond();
    button->setColor(active ? growth::kLevelUpColor : growth::kInactiveColor);
    if (strengthButton != nullptr) strengthButton->setZoomScale(active ? kActiveZoom : 0);

    const auto detail = texts()->getMercenaryArmorTypeDetail(texts()->getMercenaryArmorType(m, a));
    std::string priceText = std::to_string(price);
    std::string gainText = eng::formatString("+%d%%UP", detail.second);
    // From level 6 on, and at level 0, there is no price to offer, so dashes replace it and the
    // gain line is emptied.
    if (lv > kUpgradedPictureLv || lv == 0) {
        priceText = "---";
        gainText.clear();
    }
    const eng::Size bs = button->getContentSize();
    // A button fresh from showDetail has no labels yet and gets them in the else branch. After a
    // purchase the same button is still there and only its texts change.
    if (auto* cost = button->getChildByName<eng::Label>("cost")) {
        cost->setString(priceText);
        if (auto* up = button->getChildByName<eng::Label>("up")) up->setString(gainText);
    } else {
        eng::Label* costLabel = centredLabel(priceText, 20);
        costLabel->setPosition(bs.width / 2 + 30, bs.height / 2 + 26);
        button->addChild(costLabel, 2, "cost");
        eng::Label* upLabel = centredLabel(gainText, 16);
        upLabel->setPosition(bs.width / 2, bs.height / 2 - 30);
        button->addChild(upLabel, 2, "up");
    }

    panel->removeChildByName("armorLabel");
    eng::Label* effect =
        texts()->getLabel(Utils::format(detail.first, getArmorEffectValue(m, a, lv)), 16);
    effect->setDimensions({240, 0});
    effect->setAnchorPoint({0, 0.5f});
    effect->setPosition(panel->getContentSize().width / 2 - 160, 135);
    panel->addChild(effect, 1, "armorLabel");
}

// Puts armor a on mercenary m and moves the check mark. The old slot number is read before the new
// one is stored, and both pictures are redrawn afterwards because their shading depends on the
// stored number. If a is already worn, the slot loses its mark and frame first and gets both back
// below.
void MercenaryUpgrade::equip(eng::Node* node, int m, int a) {
    if (!data_->hasMercenaryArmor(m, a)) return;
    growth::playSE("voice/se_v_ok.mp3");
    const int old = data_->getMercenaryEquipArmorNo(m);
    data_->setMercenaryEquipArmorNo(m, a);
    growth::post(event::reloadMercenary(m));
    showChara(m);

    showSelectBtnCharactor(node, m, old);
    if (auto* oldSlot = node->getChildByName<eng::Button>(slotName(m, old))) {
        oldSlot->loadTextureNormal("heroes_list_bg_0.png");
        oldSlot->removeChildByName("emark");
    }
    showSelectBtnCharactor(node, m, a);
    if (auto* newSlot = node->getChildByName<eng::Button>(slotName(m, a))) {
        newSlot->loadTextureNormal("heroes_list_bg_1.png");
        newSlot->removeChildByName("emark");
        eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("heroes_list_check.png");
        mark->setPosition(55, 70);
        newSlot->addChild(mark, kSlotEquipMarkTag, "emark");
        mark->setTag(kSlotEquipMarkTag);
    }
    redrawAllDps();
}

// Price and level are taken before anything changes, and the same conditions that colour the
// button are tested again here, so a tap on an inactive button ends at the return. A purchase at
// level 2 costs 20 and leaves the armor at 3.
void MercenaryUpgrade::strengthen(eng::Node* node, int m, int a) {
    const int lv = data_->getMercenaryArmorLv(m, a);
    const int price = kDiamondsPerLevel * lv;
    if (!data_->hasMercenaryArmor(m, a) || lv >= kArmorMaxLv || data_->getDiamond() < price) return;
    growth::playSE("se/diamond.mp3");
    data_->setMercenaryArmorLv(m, a, lv + 1);
    // True only for the purchase that goes from 5 to 6, the step at which the picture changes.
    // Purchases below that leave the portrait and the slot picture alone.
    const bool reachedTop = lv == kUpgradedPictureLv;
    Game* scene = game();
    if (reachedTop) {
        // The first armor at level 6 brings mercenary 1's rare armor.
        data_->newRareMercenaryArmor(1);
        // Read after the call above. In the detail window of another mercenary there is no slot
        // btn_1_4, and the redraw simply returns.
        if (data_->getPrestigeArmor() > 0) {
            if (scene != nullptr) scene->showPrestigeArmor();
            showSelectBtnCharactor(node, 1, kRareSlot);
        }
    }
    showArmorLv(node, m, a);
    // The balance is lowered before the diamond displays and the button colour are refreshed, as
    // they read it back from data_. The price is the one worked out from the old level.
    data_->setDiamond(data_->getDiamond() - price);
    showDiamond();
    if (scene != nullptr) scene->showShopDiamond();
    setArmorLvupBtnColor(node, m, a);
    if (reachedTop) {
        showSelectBtnCharactor(node, m, a);
        showChara(m);
        growth::post(event::reloadMercenary(m));
    }
    redrawAllDps();
    // Diamonds are bought with money: never leave a spent one unsaved.
    data_->save();
}

// Replaces the whole plate, found by its tag, so it serves both for the first drawing and after
// spending. Without an armor window there is no layer and nothing happens.
void MercenaryUpgrade::showDiamond() {
    eng::Node* layer = windowLayer();
    if (layer == nullptr) return;
    layer->removeChildByTag(kDiamondTag);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    plate->setAnchorPoint({1, 0.5f});
    plate->setPosition(cx_ + 262, cy_ + 422);
    const eng::Size size = plate->getContentSize();
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    icon->setPosition(30, 35);
    plate->addChild(icon, 1);
    eng::BitmapLabel* amount = eng::BitmapLabel::create(Utils::formatNumberK(data_->getDiamond()),
                                                        "fonts/sf-intellivised.fnt");
    amount->setScale(0.5f);
    amount->setAnchorPoint({1, 0.5f});
    amount->setPosition(size.width - 70, size.height / 2 + 5);
    amount->setName("amount");
    plate->addChild(amount, 1);
    layer->addChild(plate, kDiamondTag, kDiamondTag);
}
