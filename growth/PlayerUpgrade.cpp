/*
 * Builds the hero's growth tab and keeps it current: the hero row with portrait, avatar bonus and
 * level-up button, the skill rows with the prestige row on top, and the header buttons. Nodes are
 * found again by tag or name inside the scroll view, so that view has to be built first. Redrawing
 * is driven by marks: pollMarks compares the stored levels and area with those last seen and flags
 * the hero button, the skill rows and the footer mark, and each of these clears its own flag when
 * it redraws. Taps check the conditions again, buy through the purchase functions and rewrite
 * their labels at once, while button colours follow at the next refresh.
 */
#include "growth/PlayerUpgrade.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/CButton.h"
#include "support/text/SettingsKeys.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kCw = 580;  // the scroll view's inner container
// Room of the hero row's texts: the title starts clear of the portrait frame's rim, where
// the other rows' names start, and ends before "Lv.Max"; the bonus caption on its tag.
constexpr float kHeroTitleX = 123;
constexpr float kHeroTitleWidth = 205;
constexpr float kBonusCaptionWidth = 172;
constexpr float kCh = 800;
// The portrait window drawn on the hero row's frame, and the hero's scale inside it: the
// stand picture is the battle's, larger than the window, and would cover the title.
constexpr eng::Rect kPortraitWindow{7, 7, 102, 82};
constexpr float kPortraitScale = 0.6f;
constexpr int kMaxStep = 1000;  // the "Max" step's count: resolved, never used as a count
constexpr float kActiveZoom = 0.05f;
constexpr int kSkillArrowTag = 9272;
constexpr int kBadgeShown = 10;  // the equip badge shows until the first press
constexpr const char* kBadgeName = "badge";

TranslateManager* texts() {
    return TranslateManager::getInstance();
}
std::string str(const std::string& key) {
    return texts()->getString(key);
}

// Lookups by tag give a plain Node, so the zoom is set only if the node really is a button. A zoom
// of 0 keeps an inactive button from reacting visibly to a press.
void colourButton(eng::Node* node, eng::Color3B colour, float zoom) {
    node->setColor(colour);
    if (auto* button = dynamic_cast<eng::Button*>(node)) button->setZoomScale(zoom);
}

}  // namespace

PlayerUpgrade* PlayerUpgrade::create() {
    return eng::makeAutoreleased<PlayerUpgrade>();
}

// initTabLayer supplies the size and centre that the builders use for their positions, and data_
// must be set before showScrollView reads it. Until the tutorial has ended, the close and header
// buttons are left out, so the tab offers only its rows.
bool PlayerUpgrade::init() {
    if (!growth::initTabLayer(*this, visibleSize_, origin_, cx_, cy_)) return false;
    data_ = DataManager::getInstance();
    showScrollView();
    if (data_->getTutorialEndFlg()) {
        showCloseBtn();
        showHeaderBtn();
    }
    // The tab's own update stays scheduled when the tab is hidden, because setVisible stops only
    // the buttons. The footer mark and the damage figures on the battle scene therefore stay
    // current.
    scheduleUpdate();
    return true;
}

Game* PlayerUpgrade::game() const {
    return growth::gameOf(this);
}

eng::ScrollView* PlayerUpgrade::scroll() const {
    return getChildByTag<eng::ScrollView>(kScrollTag);
}

// Heights in the scroll container, where y grows upwards. The prestige row stands apart under the
// first title; the others follow the second title 100 apart, so row 1 is at 492 and row 3 at 292.
float PlayerUpgrade::rowY(int i) const {
    return i == kPrestigeRow ? 622.0f : 592.0f - 100.0f * static_cast<float>(i);
}

// Hiding the tab also stops the per-frame refresh of its buttons, and showing it starts that again
// and forces a redraw of the skill rows in view.
void PlayerUpgrade::setVisible(bool visible) {
    eng::ColorLayer::setVisible(visible);
    buttonScheduleUpdate(visible);
}

void PlayerUpgrade::buttonScheduleUpdate(bool on) {
    eng::ScrollView* view = scroll();
    if (view == nullptr) return;
    auto set = [on](eng::Node* button) {
        if (button == nullptr) return;
        if (on) {
            button->scheduleUpdate();
        } else {
            button->unscheduleUpdate();
        }
    };
    set(view->getChildByTag(kLvUpBtnTag));
    // These tags are written out instead of being built from kSkillBtnBase, so the range has to
    // follow if the button tags move or rows are added. A tag without a button is skipped by the
    // null test.
    for (int tag = 13; tag <= 19; ++tag)
        set(view->getChildByTag(tag));
    // A row hidden behind a window may have changed meanwhile.
    if (on) rowShown_.fill(false);
}

void PlayerUpgrade::update(float) {
    showNewMark();
    showTdmg();
}

// --- Marks -------------------------------------------------------------------------------------

void PlayerUpgrade::markAll() {
    heroDue_ = true;
    skillDue_.fill(true);
    newMarkDue_ = true;
}

// Called by every refresh path, several times per frame; after the first call seen_ matches and
// the comparison changes nothing more. Coins and the buying step are not among the compared
// values, so a change in those has to be announced through the reload request tested first.
void PlayerUpgrade::pollMarks() {
    if (data_->getReloadPlayerLvupBtn()) markAll();
    Seen now;
    now.playerLv = data_->getPlayerLv();
    now.area = data_->getArea();
    for (int i = 1; i <= kPrestigeRow; ++i)
        now.skillLvs[i] = data_->getSkillLv(i);
    if (!(now == seen_)) {
        seen_ = now;
        markAll();
    }
}

// The cost helpers count each calculation in costCount_. Go through them instead of asking data_
// directly, or the count no longer reflects the work done.
BigInt PlayerUpgrade::skillCost(int i) {
    ++costCount_;
    return data_->getSkillLvUpCost(i);
}

int PlayerUpgrade::maxUpLv() {
    ++costCount_;
    return data_->getPlayerMaxUpLv();
}

eng::Label* PlayerUpgrade::labelOn(eng::Node* parent, int tag, int size, bool outline) {
    // A scroll view's own children are its frame; its rows live in the container.
    if (auto* view = dynamic_cast<eng::ScrollView*>(parent)) parent = view->getInnerContainer();
    return growth::labelOn(parent, tag, size, outline);
}

// --- Building ----------------------------------------------------------------------------------

void PlayerUpgrade::showScrollView() {
    eng::Sprite* bg = eng::Sprite::create("window/tab_bg.png");
    bg->setPosition(cx_, cy_ - 200);
    addChild(bg, 0);
    eng::Sprite* header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png");
    header->setPosition(cx_, cy_ + 15);
    addChild(header, kHeaderBgTag, kHeaderBgTag);

    eng::ScrollView* view = eng::ScrollView::create({580, 350});
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 190);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    view->setInnerContainerSize({kCw, kCh});
    // Needs the inner size set just before: the container is 800 high in a view of 350, and the
    // hero row at y = 752 is in sight only when scrolled to the top.
    view->jumpToTop();
    // From here on scroll() finds the view by this tag. The row builders below depend on it, so
    // none of them may be moved above this line.
    addChild(view, kScrollTag, kScrollTag);

    eng::Sprite* heroRow = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    heroRow->setPosition(290, kCh - 48);
    view->addChild(heroRow, 0, kHeroRowTag);
    showMiniPlayer();
    eng::Sprite* title1 = eng::Sprite::createWithSpriteFrameName("tab_player_skill_title_1.png");
    title1->setPosition(290, kCh - 113);
    view->addChild(title1, 0, 41);
    eng::Sprite* title2 = eng::Sprite::createWithSpriteFrameName("tab_player_skill_title.png");
    title2->setPosition(290, kCh - 243);
    view->addChild(title2, 0, 42);

    showLvUpBtn();
    showLv();
    for (int i = 1; i <= kPrestigeRow; ++i) {
        // The row and button must exist before showSkillLv, which writes into both and returns if
        // either is missing.
        showSkillBtn(i);
        showSkillLv(i);
    }
}

// --- Hero row ------------------------------------------------------------------------------------

void PlayerUpgrade::showLvUpBtn() {
    eng::ScrollView* view = scroll();
    // The button is built once; further calls skip this block and only force a refresh of colour
    // and labels.
    if (view->getChildByTag(kLvUpBtnTag) == nullptr) {
        CButton* button = CButton::create();
        button->loadTextureNormal("tab_main_button.png");
        button->setCallback([this] { setLvUpBtnColor(false); });
        button->setPosition(kCw / 2 + 195, kCh - 48);
        eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
        plate->setPosition(90, 50);
        button->addChild(plate, 0, kPlateTag);
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("tab_main_button_c.png");
        coin->setPosition(25, 76);
        button->addChild(coin, 1, kCoinIconTag);
        button->addTouchEventListener([this](eng::Button*, eng::Button::TouchEvent e) {
            if (e == eng::Button::TouchEvent::Ended) tapLvUpBtn();
        });
        view->addChild(button, 1, kLvUpBtnTag);
        // The tab may be built while hidden. The button then waits until setVisible(true)
        // schedules it.
        if (!isVisible()) button->unscheduleUpdate();
    }
    setLvUpBtnColor(true);
}

BigInt PlayerUpgrade::getCost() {
    ++costCount_;
    return purchase::heroCost(*data_);
}

// Having exactly the price is enough. The price depends on the buying step chosen in the header.
bool PlayerUpgrade::hasLvUpCost() {
    return getCost() <= data_->getCoin();
}

// Runs as the button's refresh callback. Without force it returns early unless pollMarks or an
// earlier mark has flagged the hero row, which keeps the cost calculation out of ordinary frames.
// The flag is cleared before the redraw.
void PlayerUpgrade::setLvUpBtnColor(bool force) {
    pollMarks();
    if (!force && !heroDue_) return;
    heroDue_ = false;
    eng::Node* button = scroll()->getChildByTag(kLvUpBtnTag);
    if (button == nullptr) return;
    if (Game* g = game()) g->refreshShopDetail();
    // The level is tested first, so at the cap no cost is calculated.
    if (data_->getPlayerLv() < kMaxHeroLv && hasLvUpCost()) {
        colourButton(button, growth::kLevelUpColor, kActiveZoom);
    } else {
        colourButton(button, growth::kInactiveColor, 0);
    }
    showLvUpLabel();
}

// Writes the price, the caption and the damage gained by one purchase. The gain is the difference
// between the damage at the level reached and at the present level: with a step of 10 at level 50
// it is the damage at 60 minus that at 50. At the cap the caption and gain are emptied and the
// price becomes dashes.
void PlayerUpgrade::showLvUpLabel() {
    eng::ScrollView* view = scroll();
    eng::Node* button = view->getChildByTag(kLvUpBtnTag);
    if (button == nullptr) return;
    const int lv = data_->getPlayerLv();
    const int n = DataManager::getUnitNum(data_->getUnitPlayer());
    std::string caption = str("lvup");
    std::string gain;
    std::string cost = "---";
    if (lv <= kMaxHeroLv - 1) {
        int levels = n;
        // The Max step is turned into the number of levels that can be bought now. If that is 37,
        // the caption gets x37 and the gain covers 37 levels. If it is 0, the caption stays plain
        // and the gain of a single level is shown, so the player still sees what the next one
        // brings.
        if (n == kMaxStep) {
            const int m = maxUpLv();
            if (m >= 1 && m <= kMaxStep) caption += Utils::format("x%d", m);
            levels = m > 0 ? m : 1;
        }
        gain = "+" +
               Utils::formatNumberK(data_->getPlayerTdmg(lv + levels) - data_->getPlayerTdmg(lv)) +
               " DMG";
        cost = Utils::formatNumberK(getCost());
    } else {
        caption.clear();
    }
    // This label is placed in the scroll container beside the button, not on it, so its position
    // is in container coordinates; the two labels below use the button's own.
    eng::Label* costLabel = labelOn(view, kCostTag, 20);
    costLabel->setAnchorPoint({1, 0});
    costLabel->setPosition(kCw / 2 + 262, kCh - 35);
    costLabel->setString(cost);
    const eng::Size size = button->getContentSize();
    eng::Label* captionLabel = labelOn(button, kCaptionTag, 18, true);
    captionLabel->setPosition(size.width / 2, 42);
    captionLabel->setString(caption);
    eng::Label* gainLabel = labelOn(button, kGainTag, 16, true);
    gainLabel->setPosition(size.width / 2, 22);
    gainLabel->setString(gain);
}

// Replaces both the level and the title, as the title text is chosen by level too. The title may
// run from x = 123 to 328, which leaves 62 for the level text ending at 390.
void PlayerUpgrade::showLv() {
    eng::ScrollView* view = scroll();
    view->removeChildByTag(kLvTag);
    view->removeChildByName("title");
    const int lv = data_->getPlayerLv();
    eng::Label* level = texts()->getLabel(
        lv > kMaxHeroLv - 1 ? std::string("Lv.Max") : Utils::format("Lv.%d", lv), 16);
    level->setAnchorPoint({1, 0});
    level->setPosition(kCw / 2 + 100, kCh - 25);
    view->addChild(level, 2, kLvTag);
    eng::Label* title = texts()->getLabel(texts()->getLvTitle(lv), 16);
    growth::fitWidth(*title, kHeroTitleWidth);
    title->setAnchorPoint({0, 0});
    title->setColor(growth::kNameColor);
    title->setPosition(kHeroTitleX, kCh - 25);
    title->setTag(kTitleTag);
    view->addChild(title, 2, "title");
}

// The purchase is tested before anything else happens, so a tap without enough coins or at the cap
// gives no sound and does not move the tutorial on. The button colour is not set here: the raised
// level differs from seen_, so the next pollMarks marks the hero button and, since unlocking
// depends on the hero's level, the skill rows as well.
void PlayerUpgrade::tapLvUpBtn() {
    // The purchase test does its own cost work without passing through getCost, so it is counted
    // by hand. tapSkillBtn does the same for learnSkill.
    ++costCount_;
    if (!purchase::canLevelHero(*data_)) return;
    if (data_->getTutorialState() == 9) data_->incTutorialState();
    growth::playSE("se/lvup.mp3");
    purchase::levelHero(*data_);
    showLv();
    showLvUpLabel();
    growth::post(event::kReloadAchivement);
}

// --- Skill rows
// ------------------------------------------------------------------------------------

void PlayerUpgrade::showSkillBtn(int i) {
    // Replaces the row and the button of skill i completely. The labels written by showSkillLv go
    // with them, so that method has to be called afterwards, as showScrollView does.
    eng::ScrollView* view = scroll();
    const float y = rowY(i);
    eng::Sprite* row = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    row->setPosition(290, y);
    view->removeChildByTag(kSkillRowBase + i);
    view->addChild(row, 0, kSkillRowBase + i);

    view->removeChildByTag(kSkillBtnBase + i);
    CButton* button = CButton::create();
    button->loadTextureNormal("tab_main_button.png");
    button->setPosition(485, y);
    // The refresh runs from the button itself, so each row decides on its own whether it is in
    // view and due.
    button->setCallback([this, i] { refreshSkillBtn(i); });
    button->addTouchEventListener([this, i](eng::Button*, eng::Button::TouchEvent e) {
        if (e == eng::Button::TouchEvent::Ended) tapSkillBtn(i);
    });
    const eng::Size size = button->getContentSize();
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
    plate->setPosition(size.width / 2, size.height / 2);
    button->addChild(plate, 0, kSkillPlateTag);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("tab_main_button_c.png");
    coin->setPosition(25, 76);
    button->addChild(coin, 1, kSkillCoinTag);
    view->addChild(button, 1, kSkillBtnBase + i);
    if (!isVisible()) button->unscheduleUpdate();

    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(Utils::format("tab_player_skill_%d.png", i));
    icon->setPosition(67, 50);
    // showSkillLv finds the icon by this name to tint it together with the row.
    row->addChild(icon, 1, Utils::format("skill_%d", i));
    eng::Label* name = texts()->getLabel(texts()->getActiveSkillName(i), 16);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(123, 82);
    name->setColor(growth::kNameColor);
    row->addChild(name, 1);
    showActiveSkillDetail(i);
}

// The text contains figures for the current skill level, so it is written again after each
// purchase. It is a child of the row, which must already be in the scroll view.
void PlayerUpgrade::showActiveSkillDetail(int i) {
    eng::Node* row = scroll()->getChildByTag(kSkillRowBase + i);
    if (row == nullptr) return;
    eng::Label* detail = labelOn(row, kSkillDetailTag, 16);
    detail->setAnchorPoint({0, 0.5f});
    detail->setPosition(123, 42);
    detail->setWidth(growth::kRowDetailWidth);
    detail->setString(texts()->getActiveSkillDatail(i, data_->getSkillLv(i)));
}

// Picks the texts and the tint from the skill level a, the unlock level u and the hero level p.
// The defaults are those of a learned skill that can go further. With u = 100, p = 40 and a = 0
// the button names level 100 as the condition, the level text is empty and the row is grey; once p
// reaches 100 the row turns white and offers to learn the skill.
void PlayerUpgrade::showSkillLv(int i) {
    eng::ScrollView* view = scroll();
    eng::Node* row = view->getChildByTag(kSkillRowBase + i);
    eng::Node* button = view->getChildByTag(kSkillBtnBase + i);
    if (row == nullptr || button == nullptr) return;
    const int a = data_->getSkillLv(i);
    const int u = DataManager::getSkillUnlockLv(i);
    const int p = data_->getPlayerLv();
    std::string level = Utils::format("Lv.%d", a);
    std::string caption = str("lvup");
    std::string second = texts()->getActiveSkillUnit(i);
    eng::Color3B colour = growth::kWhite;
    if (i != kPrestigeRow) {
        // Tested before the unlock level, so a finished skill reads Lv.Max even while the hero is
        // below the level that unlocks it.
        if (a >= kMaxSkillLv) {
            level = "Lv.Max";
            caption.clear();
            second.clear();
        } else if (p < u) {
            caption = Utils::format(str("at_lv_format"), u);
            second = str("unlock");
            // Only a skill not yet learned is greyed out. One that already has levels keeps its
            // level text and its white row while the button states the condition.
            if (a == 0) {
                level.clear();
                colour = growth::kInactiveColor;
            }
        } else if (a == 0) {
            level.clear();
            caption = str("active_skill");
            second = str("learn");
        }
    } else if (data_->getArea() < kPrestigeArea) {
        caption = Utils::format(str("at_area_format"), kPrestigeArea);
        second = str("unlock");
        if (a == 0) {
            level.clear();
            colour = growth::kInactiveColor;
        }
    } else if (a == 0) {
        level.clear();
        caption = str("execute_prestige");
        second.clear();
    }
    row->setColor(colour);
    if (eng::Node* icon = row->getChildByName(Utils::format("skill_%d", i))) {
        icon->setColor(colour);
        icon->setScale(0.8f);
    }
    const eng::Size rowSize = row->getContentSize();
    eng::Label* levelLabel = labelOn(row, kSkillLvTag, 16);
    levelLabel->setAnchorPoint({1, 0});
    levelLabel->setPosition(rowSize.width / 2 + 100, rowSize.height - 28);
    levelLabel->setString(level);

    const eng::Size size = button->getContentSize();
    eng::Label* cost = labelOn(button, kSkillCostTag, 20, true);
    cost->setAnchorPoint({1, 0});
    cost->setPosition(160, 64);
    // The cost is not calculated at the top level, where dashes take its place.
    cost->setString(a >= kMaxSkillLv ? std::string("---") : Utils::formatNumberK(skillCost(i)));
    eng::Label* captionLabel = labelOn(button, kSkillCaptionTag, 18, true);
    captionLabel->setPosition(size.width / 2, 42);
    captionLabel->setString(caption);
    eng::Label* secondLabel = labelOn(button, kSkillSecondTag, 16, true);
    secondLabel->setPosition(size.width / 2, 22);
    secondLabel->setString(second);
}

// Tells whether the upper or lower edge of the button lies within the part of the container now in
// view. Scrolled to the top, the container stands at 350 - 800 = -450, so the view covers 450 to
// 800. A button 100 high in row 1 spans 442 to 542 and counts as visible; in row 3 it spans 242 to
// 342 and does not.
bool PlayerUpgrade::isVisibledSkillBtn(int i) const {
    eng::ScrollView* view = scroll();
    const eng::Node* button = view->getChildByTag(kSkillBtnBase + i);
    if (button == nullptr) return false;
    const float y = button->getPosition().y;
    const float h = button->getContentSize().height / 2;
    const float o = std::abs(view->getInnerContainerPositionY());
    const float top = o + view->getContentSize().height;
    auto inside = [&](float edge) { return edge > o && edge < top; };
    return inside(y + h) || inside(y - h);
}

// Redraws a row when it comes into view or is marked. A row out of view returns with its mark
// untouched and is noted as not shown, so scrolling back to it brings the redraw then, and rows
// that nobody sees cost no calculation.
void PlayerUpgrade::refreshSkillBtn(int i) {
    pollMarks();
    if (!isVisibledSkillBtn(i)) {
        rowShown_[i] = false;
        return;
    }
    if (rowShown_[i] && !skillDue_[i]) return;
    rowShown_[i] = true;
    skillDue_[i] = false;
    showSkillLv(i);
    eng::Node* button = scroll()->getChildByTag(kSkillBtnBase + i);
    // The colour of the prestige row follows the area alone, so it is settled here and the level
    // and coin tests below are skipped.
    if (i == kPrestigeRow) {
        if (data_->getArea() > kPrestigeArea - 1) {
            colourButton(button, growth::kLearnColor, kActiveZoom);
        } else {
            colourButton(button, growth::kInactiveColor, 0);
        }
        return;
    }
    // An affordable skill is still inactive while the hero is below its unlock level. Among the
    // active ones the colour tells learning the first level from raising a skill already learned.
    if (hasSkillUpCost(i) && data_->getPlayerLv() >= DataManager::getSkillUnlockLv(i)) {
        colourButton(button, data_->getSkillLv(i) > 0 ? growth::kLevelUpColor : growth::kLearnColor,
                     kActiveZoom);
    } else {
        colourButton(button, growth::kInactiveColor, 0);
    }
}

bool PlayerUpgrade::hasSkillUpCost(int i) {
    // Returning here first means that no cost is calculated for a skill at the top level.
    if (data_->getSkillLv(i) >= kMaxSkillLv) return false;
    return skillCost(i) <= data_->getCoin();
}

// Shared by all rows: the price and level cap are tested first, then the hero's level for ordinary
// skills or the area for prestige. An ordinary skill is bought at once, even if a help story
// starts in the same tap; the prestige waits for its story to end.
void PlayerUpgrade::tapSkillBtn(int i) {
    if (!hasSkillUpCost(i)) return;
    if (i != kPrestigeRow) {
        if (data_->getPlayerLv() < DataManager::getSkillUnlockLv(i)) return;
        // The first purchase of this skill closes the tab and plays the help page, then points an
        // arrow at the scene once the story is over. The code goes on to the purchase below
        // without waiting for it.
        if (i == skill::kShadow && data_->isShowHelp(help::kSkill)) {
            if (Game* g = game()) {
                if (UI* ui = g->getUI()) ui->showPlayerUpgradeBtn(true);  // the tab closes
                g->togglePlayerUpgrade();
            }
            playHelpStory(help::kSkill,
                          [this] { blinkArrow(cx_ - 238, cy_ - 165, kSkillArrowTag); });
        }
        growth::playSE("se/lvup.mp3");
        ++costCount_;
        purchase::learnSkill(*data_, i);
        showSkillLv(i);
        showActiveSkillDetail(i);
        growth::post(event::kReloadAchivement);
        return;
    }
    if (data_->getArea() <= kPrestigeArea - 1) return;
    growth::playSE("se/lvup.mp3");
    if (data_->isShowHelp(help::kPrestige)) {
        // The prestige is handed over as the follow-up of the story, so it happens after the
        // player has seen the page. When the page is no longer due it runs directly.
        playHelpStory(help::kPrestige, [this] { prestige(); });
    } else {
        prestige();
    }
}

// Marks the page as shown before playing it, so it does not come up a second time. If there is no
// scene to play the story, onEnd runs immediately; callers put their real action there, such as
// the prestige, and it must not get lost.
void PlayerUpgrade::playHelpStory(int page, std::function<void()> onEnd) {
    const std::string file = story::helpFile(page);
    data_->setShowHelp(page);
    data_->setShowStoryFile(file);
    if (Game* g = game()) {
        g->playStory(file, std::move(onEnd));
    } else if (onEnd) {
        onEnd();
    }
}

// The arrow is added to the scene and not to the tab, which may just have been closed. One fade in
// and out takes a second and is repeated five times, after which the arrow removes itself. An
// arrow still blinking under the same tag is replaced.
void PlayerUpgrade::blinkArrow(float x, float y, int tag) {
    Game* g = game();
    if (g == nullptr) return;
    g->removeChildByTag(tag);
    eng::Sprite* arrow = eng::Sprite::create("op/tutorial_img_01.png");
    arrow->setPosition(x, y);
    arrow->setOpacity(0);
    arrow->runAction(eng::Sequence::create(
        {eng::Repeat::create(
             eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)}), 5),
         eng::RemoveSelf::create()}));
    g->addChild(arrow, tag, tag);
}

// --- Header
// ---------------------------------------------------------------------------------------

namespace {
// One picture of a header button: the plate with its labels.
eng::Sprite* headerImage(const std::vector<std::pair<std::string, std::pair<int, float>>>& lines,
                         bool pressed) {
    // Each entry of lines is a text with its font size and height on the plate. Every call builds
    // a new sprite, because a menu item needs separate nodes for its normal and its pressed
    // picture.
    eng::Sprite* image = eng::Sprite::createWithSpriteFrameName("tab_header_button.png");
    if (pressed) image->setColor(growth::kInactiveColor);
    const eng::Size size = image->getContentSize();
    for (const auto& [text, style] : lines) {
        eng::Label* label = texts()->getLabel(text, style.first);
        label->setPosition(size.width / 2, style.second);
        image->addChild(label);
    }
    return image;
}
}  // namespace

void PlayerUpgrade::showHeaderBtn() {
    showUnitBtn();
    showEquipBtn();
    showStoryBtn();
}

// The step's name is part of the button's pictures, so the whole button is built again when the
// step changes.
void PlayerUpgrade::showUnitBtn() {
    removeChildByTag(kUnitBtnTag);
    const std::vector<std::pair<std::string, std::pair<int, float>>> lines = {
        {DataManager::getUnitString(data_->getUnitPlayer()), {20, 24.0f}},
        {str("lvup_unit"), {12, 42.0f}}};
    auto* item = eng::SpriteMenuItem::create(headerImage(lines, false), headerImage(lines, true),
                                             nullptr, [this](eng::MenuItem*) {
                                                 growth::playSE("se/btn.mp3");
                                                 toggleUnitBtn();
                                             });
    item->setPosition(cx_, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kUnitBtnTag, kUnitBtnTag);
}

// Opens the step chooser, or closes it if it is already open; its presence under the tag is the
// only record of that.
void PlayerUpgrade::toggleUnitBtn() {
    if (getChildByTag(kUnitPopupTag) != nullptr) {
        removeChildByTag(kUnitPopupTag);
        return;
    }
    eng::Sprite* popup = eng::Sprite::createWithSpriteFrameName("tab_unit_bg.png");
    popup->setAnchorPoint({0.5f, 1});
    popup->setPosition(cx_, cy_ - 10);
    // Starts with no height and grows to full size in 0.2 seconds. As the anchor is the top edge,
    // it unrolls downwards from the header.
    popup->setScale(1, 0);
    popup->runAction(eng::ScaleTo::create(0.2f, 1, 1));
    const eng::Size size = popup->getContentSize();
    std::vector<eng::MenuItem*> items;
    for (int i = 0; i < 4; ++i) {
        const char* frame = i == data_->getUnitPlayer() ? "tab_unit_1.png" : "tab_unit_0.png";
        eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(frame);
        eng::Label* label = texts()->getLabel(DataManager::getUnitString(i), 20);
        const eng::Size s = image->getContentSize();
        label->setPosition(s.width / 2, s.height / 2);
        image->addChild(label);
        auto* item =
            eng::SpriteMenuItem::create(image, nullptr, nullptr, [this, i](eng::MenuItem*) {
                growth::playSE("se/btn.mp3");
                // The step is stored first because showUnitBtn reads it back for the label. The
                // toggle then finds the chooser still open and closes it, and the reload request
                // makes the level-up button work out price and gain for the new step.
                data_->setUnitPlayer(i);
                showUnitBtn();
                toggleUnitBtn();
                data_->reloadPlayerLvupBtn();
            });
        // The four entries are 130 apart and centred: -195, -65, 65 and 195 from the middle.
        item->setPosition(size.width / 2 - 195 + 130.0f * static_cast<float>(i),
                          size.height / 2 - 8);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    popup->addChild(menu);
    addChild(popup, kUnitPopupTag, kUnitPopupTag);
}

void PlayerUpgrade::showEquipBtn() {
    removeChildByTag(kEquipBtnTag);
    const std::vector<std::pair<std::string, std::pair<int, float>>> lines = {
        {str("change_equip"), {20, 32.0f}}};
    eng::Sprite* normal = headerImage(lines, false);
    // The badge is tied to this exact value. The first press writes 11, so later builds of the
    // button leave it out, and the press also takes it off the picture already on screen.
    if (setting::read(setting::kEquipBadge) == kBadgeShown) {
        eng::Sprite* badge = eng::Sprite::create("KivRes/KivNew.png");
        badge->setScale(0.7f);
        const eng::Size size = normal->getContentSize();
        badge->setPosition(size.width - 20, size.height - 12);
        normal->addChild(badge, 1, kBadgeName);
    }
    auto* item = eng::SpriteMenuItem::create(
        normal, headerImage(lines, true), nullptr, [this, normal](eng::MenuItem*) {
            growth::playSE("se/btn.mp3");
            if (setting::read(setting::kEquipBadge) == kBadgeShown) {
                setting::write(setting::kEquipBadge, kBadgeShown + 1);
                normal->removeChildByName(kBadgeName);
            }
            // On the first use the equipment window waits for the help story to end; after that it
            // opens directly.
            if (data_->isShowHelp(help::kEquip)) {
                playHelpStory(help::kEquip, [this] { showEquip(); });
            } else {
                showEquip();
            }
        });
    item->setPosition(cx_ + 190, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kEquipBtnTag, kEquipBtnTag);
}

void PlayerUpgrade::showStoryBtn() {
    removeChildByTag(kStoryBtnTag);
    const std::vector<std::pair<std::string, std::pair<int, float>>> lines = {
        {str("story"), {20, 32.0f}}};
    auto* item = eng::SpriteMenuItem::create(headerImage(lines, false), headerImage(lines, true),
                                             nullptr, [this](eng::MenuItem*) {
                                                 growth::playSE("se/btn.mp3");
                                                 showStory();
                                             });
    item->setPosition(cx_ - 190, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kStoryBtnTag, kStoryBtnTag);
}

// A bare touch area of 60 by 50 with no picture of its own. It closes the tab the same way as the
// help step in tapSkillBtn: first the button state in the UI is set, then the scene toggles the
// tab.
void PlayerUpgrade::showCloseBtn() {
    removeChildByTag(kCloseBtnTag);
    auto* item = eng::MenuItem::create({60, 50}, [this](eng::MenuItem*) {
        growth::playSE("se/maintab.mp3");
        Game* g = game();
        if (g == nullptr) return;
        if (UI* ui = g->getUI()) ui->showPlayerUpgradeBtn(true);
        g->togglePlayerUpgrade();
    });
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(cx_ + 230, cy_ + 75);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kCloseBtnTag, kCloseBtnTag);
}

// --- Every frame
// -----------------------------------------------------------------------------------

void PlayerUpgrade::showNewMark() {
    pollMarks();
    if (!newMarkDue_) return;
    newMarkDue_ = false;
    Game* g = game();
    if (g == nullptr) return;
    bool any = false;
    for (int i = skill::kFirstTimed; i <= skill::kLastTimed && !any; ++i) {
        // The hero's level is compared first, so no cost is calculated for a locked skill, and the
        // loop ends at the first hit.
        any = data_->getPlayerLv() >= DataManager::getSkillUnlockLv(i) && hasSkillUpCost(i);
    }
    if (!any) {
        g->removeChildByTag(kNewMarkTag);
        return;
    }
    // A mark already on the scene is kept as it is instead of being replaced.
    if (g->getChildByTag(kNewMarkTag) != nullptr) return;
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("new.png");
    mark->setPosition(cx_ - 170, cy_ - 348);
    g->addChild(mark, kNewMarkTag, kNewMarkTag);
}

// Runs each frame, so labels are created once and their text is set only when it differs from the
// one shown. The same damage figure goes to the tab's header and to the status panel of the battle
// scene.
void PlayerUpgrade::showTdmg() {
    const std::string tdmg = Utils::formatNumberK(data_->getPlayerTdmg(data_->getPlayerLv()));
    const std::string criticalPer = std::to_string(data_->getCriticalPer()) + "%";
    const std::string criticalDmg = std::to_string(data_->getCriticalDmgPer()) + "%";

    auto* label = getChildByTag<eng::Label>(kTdmgTag);
    if (label == nullptr) {
        label = texts()->getLabel(tdmg, 18);
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(cx_ + 230, cy_ + 70);
        addChild(label, kTdmgTag, kTdmgTag);
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("tab_player_icon.png");
        addChild(icon, kTdmgIconTag, kTdmgIconTag);
    } else if (label->getString() != tdmg) {
        label->setString(tdmg);
    }
    if (eng::Node* icon = getChildByTag(kTdmgIconTag)) {
        // The number grows to the left from cx_ + 230, so the icon is moved each time. With a
        // number 80 wide its centre comes to cx_ + 130.
        icon->setPosition(cx_ + 230 - label->getContentSize().width - 20, cy_ + 70);
    }

    Game* g = game();
    eng::Node* panel = g != nullptr ? g->getChildByTag(tags::kMainStatus) : nullptr;
    if (panel == nullptr) return;
    auto value = [&](int tag, const std::string& text, int size, float y) {
        auto* v = panel->getChildByTag<eng::Label>(tag);
        if (v == nullptr) {
            v = texts()->getLabel(text, size);
            v->setAnchorPoint({1, 0.5f});
            v->setPosition(540, y);
            panel->addChild(v, 1, tag);
        } else if (v->getString() != text) {
            v->setString(text);
        }
    };
    // A missing damage value stands for a panel not filled yet. This test has to come before the
    // value calls below: they create that label, and the captions would then never be added.
    if (panel->getChildByTag(kStatusTdmgTag) == nullptr) {
        const std::tuple<const char*, int, float, float> captions[] = {
            {"tap_dmg", 20, 370, 23},
            {"critical_per", 14, 400, 110},
            {"critical_dmg", 14, 400, 90}};
        for (const auto& [key, size, x, y] : captions) {
            eng::Label* caption = texts()->getTLabel(key, size);
            caption->setAnchorPoint({1, 0.5f});
            caption->setPosition(x, y);
            caption->setColor(growth::kStatusCaptionColor);
            panel->addChild(caption, 1);
        }
    }
    value(kStatusTdmgTag, tdmg, 28, 23);
    value(kStatusCriticalPerTag, criticalPer, 18, 110);
    value(kStatusCriticalDmgTag, criticalDmg, 18, 90);
}

// --- Portrait and bonus
// -----------------------------------------------------------------------------

void PlayerUpgrade::showMiniPlayer() {
    // Builds the portrait and the avatar bonus from the equipment now worn. The previous frame and
    // panel are removed first, so it can be called again after a change of equipment.
    eng::ScrollView* view = scroll();
    if (view == nullptr) return;
    view->removeChildByName(kMiniPlayerName);
    view->removeChildByTag(kBonusPanelTag);

    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("tab_chara_bg_1.png");
    frame->setPosition(kCw / 2, kCh - 48);
    // The frame is added by name below, so its tag is set here by hand.
    frame->setTag(kMiniPlayerTag);
    const eng::Size size = frame->getContentSize();
    eng::ColorLayer* stencil = eng::ColorLayer::create(
        {255, 255, 255, 255}, kPortraitWindow.size.width, kPortraitWindow.size.height);
    stencil->setPosition(kPortraitWindow.origin);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    // The form in avatar slot 0 and the weapon in slot 1 are joined into one frame, so that a
    // single sprite can be scaled and clipped to the window.
    eng::Sprite* hero = eng::Sprite::createWithSpriteFrame(getCombineSpriteFrame(
        growth::frameName("p_form_%02d_s_0.png", data_->getEquipAvatar(0)),
        growth::frameName("p_weapon_%02d_s_0.png", data_->getEquipAvatar(1)), false));
    hero->setPosition(60, size.height / 2);
    hero->setScale(kPortraitScale);
    clip->addChild(hero);
    frame->addChild(clip, 1);
    view->addChild(frame, 1, kMiniPlayerName);

    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("tab_player_bonus.png");
    panel->setPosition(kCw / 2, kCh - 48);
    const std::tuple<const char*, int, float> rows[] = {
        {"tap_dmg", data_->getAvatarUpTDmg(), 44},
        {"critical_dmg", data_->getAvatarUpCriticalDmg(), 30},
        {"gold_up", data_->getAvatarUpCoin(), 15}};
    for (const auto& [key, percent, y] : rows) {
        eng::Label* caption = texts()->getLabel(str(key) + ":", 14);
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(130, y);
        caption->setColor(growth::kBonusCaptionColor);
        panel->addChild(caption);
        eng::Label* value = texts()->getLabel("+" + std::to_string(percent) + "%", 14);
        value->setAnchorPoint({0, 0.5f});
        value->setPosition(255, y);
        panel->addChild(value);
    }
    eng::Label* title = texts()->getLabel(str("avatar_bonus") + ":", 14);
    // A long translation is fitted into 172, which from x = 123 ends at 295.
    growth::fitWidth(*title, kBonusCaptionWidth);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(123, 63);
    panel->addChild(title);
    // Same place and z-order as the portrait frame, so being added later puts the bonus texts on
    // top of it.
    view->addChild(panel, 1, kBonusPanelTag);
}
