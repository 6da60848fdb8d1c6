// HUD operations of the battle scene: the header and footer (UI), the buttons along the
// top, the main status panel, the notices, the rare armor window, the warnings, the tab
// toggles, stories, and its calls into the growth screens. Screens of the layers above
// this one (the tabs and the skill bar, stories, the settings and achievements windows,
// the casino) are made through screenHooks(); until a layer installs them they open
// nothing.

#include <algorithm>
#include <cstdio>

#include "battle/Game.h"
#include "battle/ScreenHooks.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/HelpPages.h"
#include "model/SkillKinds.h"
#include "model/StoryFiles.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

// Builds the interface around the fight and puts its buttons, bars, windows and tabs under fixed
// tags, by which they are later found, replaced or left in place. Windows share one tag, and those
// opened here first ask getWindow whether another is up. Notices form a stack: the order in
// notices_ gives each bar its height, and a timer on the bar takes it out again. Tabs and skill
// buttons come from hooks, are added once, and are afterwards reached by tag, with a hook that is
// not set simply passed over.
constexpr eng::Color3B kCoinNotice{255, 168, 0};
constexpr eng::Color3B kSkillNotice{80, 164, 128};
constexpr eng::Color3B kArmorGlow{0, 170, 172};
constexpr eng::Color3B kRequirement{255, 132, 132};
constexpr eng::Color3B kGray{166, 166, 166};
// autoTap() passes this same id as a plain 20, so the two must stay equal.
constexpr int kAutoTapNotice = 20;
constexpr float kNoticeStep = 38;

std::string noticeIcon(int id) {
    // Only the last digit picks the picture, so ids 13 and 103 both give main_event_s_3.png.
    return "main_event_s_" + std::to_string(id % 10) + ".png";
}

// "heroes_%02d_%d.png"
std::string armorPicture(int m, int a) {
    char buf[32];
    // The first number is padded to two digits: 3 and 4 give heroes_03_4.png. A name too long for
    // the buffer is cut short instead of running over it.
    std::snprintf(buf, sizeof buf, "heroes_%02d_%d.png", m, a);
    return buf;
}

// A menu of one sheet-frame button at a screen position.
eng::Menu* frameButton(const std::string& frame, eng::Vec2 at, std::function<void()> onPress) {
    // The callback moves into the item and lives as long as the button does.
    auto* item = eng::SpriteMenuItem::createWithFrames(
        frame, "", "", [onPress = std::move(onPress)](eng::MenuItem*) { onPress(); });
    item->setPosition(at);
    eng::Menu* menu = eng::Menu::create({item});
    // With the menu itself at zero, the position of the item is a screen position.
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace

// --- Header and footer -----------------------------------------------------------------------

void Game::createUI() {
    // A repeated call replaces the header instead of stacking a second one, and ui_ is pointed at
    // the new node straight away. The footer is not part of this, so init can hold it back during
    // the tutorial.
    removeChildByTag(tags::kUi);
    ui_ = UI::create();
    ui_->showHeader();
    ui_->setName("ui");
    addChild(ui_, tags::kUi, tags::kUi);
}

void Game::showFooter() {
    if (ui_ != nullptr) ui_->showFooter();
}

void Game::showShopDiamond() {
    if (screenHooks().shopDiamondChanged) {
        if (eng::Node* shop = getChildByTag(tags::kShop)) screenHooks().shopDiamondChanged(shop);
    }
}

// --- Windows and stories ---------------------------------------------------------------------

eng::Node* Game::getWindow() const {
    // A window may hang on the battle or on the scene above it, so both are searched. The open
    // methods use the answer to keep a second window from appearing.
    if (eng::Node* window = getChildByTag(tags::kModal)) return window;
    return getParent() != nullptr ? getParent()->getChildByTag(tags::kModal) : nullptr;
}

// The back key closes a window as the player would (its close callback runs), unless it
// is already closing.
void Game::closeWindow() {
    eng::Node* window = getWindow();
    if (window == nullptr) return;
    if (auto* modal = dynamic_cast<Modal*>(window)) {
        // A modal that is already closing is left to finish, so its close callback is not started
        // twice. A node that is no Modal is simply removed below.
        if (modal->getCloseOkFlg()) modal->closeByPlayer();
        return;
    }
    window->removeFromParent();
}

void Game::playStory(const std::string& file, std::function<void()> onEnd) {
    const auto& make = screenHooks().story;
    if (!make) {
        eng::logErrorOnce("story-player", "no story player installed: \"%s\" is skipped",
                          file.c_str());
        // The ending still runs without a story player, because callers hang their next step on
        // it, such as the armor window or the achievements window.
        if (onEnd) onEnd();
        return;
    }
    // The story takes over the callback here, so onEnd must not be used after this line.
    eng::Node* story = make(file, std::move(onEnd));
    // The tag is what lets onBackKey find the story and end it.
    if (story != nullptr) addChild(story, tags::kStory, tags::kStory);
}

// --- Buttons along the top -------------------------------------------------------------------

void Game::showSettingBtn() {
    removeChildByTag(tags::kSettingButton);
    // Positions are measured from the visible top right corner. The settings button stands 40 in
    // from the right edge, the trophy 110 and the casino 185, all 35 below the top.
    const float top = origin_.y + visibleSize_.height;
    eng::Menu* menu =
        frameButton("main_setting.png", {origin_.x + visibleSize_.width - 40, top - 35}, [this] {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            // Tested on each press and not when the button is built, since windows open and hooks
            // are installed at any time in between.
            if (getWindow() != nullptr || !screenHooks().settingWindow) return;
            if (eng::Node* window = screenHooks().settingWindow()) {
                addChild(window, tags::kModal, tags::kModal);
            }
        });
    addChild(menu, tags::kSettingButton, tags::kSettingButton);
}

bool Game::isAchievementReady() const {
    for (int i = 0; i < DataManager::kAchievementNum; ++i) {
        // One achievement is enough. Those above level 4 are left out whatever their percentage:
        // level 4 at 100 percent counts, level 5 at 100 does not.
        if (data_->getAchievementLv(i) <= 4 && data_->getAchivementPercent(i) >= 100) return true;
    }
    return false;
}

void Game::showAchievementBtn() {
    if (!data_->getTutorialEndFlg()) return;
    const bool ready = isAchievementReady();
    // This runs after every counted tap, so it stops here unless the state has changed. The second
    // test lets the first call through, when no button exists yet although the states may agree.
    if (ready == achievementReady_ && getChildByTag(tags::kAchievementButton) != nullptr) return;
    achievementReady_ = ready;
    removeChildByTag(tags::kAchievementButton);
    const float top = origin_.y + visibleSize_.height;
    eng::Menu* menu = frameButton(ready ? "main_trophy_1.png" : "main_trophy_0.png",
                                  {origin_.x + visibleSize_.width - 110, top - 35}, [this] {
                                      AudioManager::getInstance()->playSE("se/btn.mp3");
                                      tapAchievementBtn();
                                  });
    addChild(menu, tags::kAchievementButton, tags::kAchievementButton);
}

void Game::tapAchievementBtn() {
    // Shared by the direct press and the end of the help story. It looks for an open window
    // itself, because one may have appeared while the story was playing.
    auto open = [this] {
        if (getWindow() != nullptr || !screenHooks().achievementWindow) return;
        if (eng::Node* window = screenHooks().achievementWindow()) {
            addChild(window, tags::kModal, tags::kModal);
        }
    };
    if (data_->isShowHelp(help::kAchievement)) {
        const std::string story = story::helpFile(help::kAchievement);
        // Recorded before the story starts, so the help counts as seen even if the player breaks
        // it off with the back key.
        data_->setShowHelp(help::kAchievement);
        data_->setShowStoryFile(story);
        playStory(story, open);
        return;
    }
    open();
}

void Game::showCasinoBtn() {
    removeChildByTag(tags::kCasinoButton);
    // Picture and number are fixed when the button is built, so this method has to run again after
    // the number of tickets changes.
    const int tickets = data_->getCasinoTicket();
    const float top = origin_.y + visibleSize_.height;
    eng::Menu* menu = frameButton(tickets > 0 ? "main_casino_1.png" : "main_casino_0.png",
                                  {origin_.x + visibleSize_.width - 185, top - 35}, [] {
                                      AudioManager::getInstance()->playSE("se/btn.mp3");
                                      if (!screenHooks().casinoScene) return;
                                      if (eng::Scene* casino = screenHooks().casinoScene()) {
                                          // The casino takes the place of the battle scene and is
                                          // not laid over it, so the fight does not go on
                                          // underneath.
                                          eng::Director::instance().replaceScene(casino);
                                      }
                                  });
    if (tickets > 0) {
        // The menu holds exactly one item. The number hangs on that item, so its position counts
        // from the button and not from the screen.
        eng::Node* item = menu->getChildren().front();
        eng::Label* count = TranslateManager::getInstance()->getLabel(std::to_string(tickets), 16);
        count->setPosition(63, 47);
        item->addChild(count, 1, 1);
    }
    addChild(menu, tags::kCasinoButton, tags::kCasinoButton);
}

void Game::showRank() {
    if (!editionHooks().getTapButtonFlg() || !data_->getTutorialEndFlg()) return;
    // The menu never changes once it is built, so an existing one is kept.
    if (getChildByTag(tags::kEditionTapMenu) != nullptr) return;
    auto button = [](const char* file, eng::Vec2 at, const char* request) {
        auto* item = eng::SpriteMenuItem::create(
            eng::Sprite::create(file), nullptr, nullptr, [request](eng::MenuItem*) {
                AudioManager::getInstance()->playSE("se/btn.mp3");
                editionHooks().KivManagerCallJni(request, false);
            });
        item->setPosition(at);
        return item;
    };
    eng::Menu* menu =
        eng::Menu::create({button("KivRes/KivTap.png", {origin_.x + 70, cy_ - 166}, "TapTap"),
                           button("KivRes/KivTap2.png", {origin_.x + 70, cy_ - 91}, "TapTap2")});
    menu->setPosition(0, 0);
    addChild(menu, tags::kEditionTapMenuZ, tags::kEditionTapMenu);
}

void Game::showArmorSkill() {
    const auto& make = screenHooks().armorSkillButton;
    if (!make) return;
    const float top = origin_.y + visibleSize_.height;
    for (int i = armorskill::kFirst; i <= armorskill::kLast; ++i) {
        const int tag = tags::kArmorSkillBase + i;
        // Buttons already there are kept, so the method can be called again at any time to add the
        // ones that are missing.
        if (getChildByTag(tag) != nullptr) continue;
        eng::Node* button = make(i);
        if (button == nullptr) continue;
        // Index 1 stands 232 in from the right edge, index 2 stands 202 in, and so on in steps of
        // 30.
        button->setPosition(origin_.x + visibleSize_.width - 262 + 30.0f * static_cast<float>(i),
                            top - 160);
        addChild(button, tag, tag);
    }
}

void Game::showMainStatus() {
    removeChildByTag(tags::kMainStatus);
    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("main_status.png");
    panel->setPosition(cx_, cy_ - 130);
    addChild(panel, tags::kMainStatus, tags::kMainStatus);
}

// --- Notices ---------------------------------------------------------------------------------

float Game::getNoticeY(size_t k) const {
    // Row 0 lies 75 above the middle, row 1 at 37 above and row 2 at 1 below. New ids go to the
    // end of the list and so to the lowest row.
    return cy_ + 75 - kNoticeStep * static_cast<float>(k);
}

// A notice id posted again while its bar shows is made anew at the bottom of the stack
// with the new text and a fresh lifetime, so the list holds each id once.
void Game::showNotice(int id, const std::string& text) {
    auto old = std::find(notices_.begin(), notices_.end(), id);
    if (old != notices_.end()) {
        notices_.erase(old);
        // The removal timer runs on the bar itself, so it goes with the old bar and cannot cut the
        // new one short.
        removeChildByTag(tags::kNoticeBase + id);
    }
    notices_.push_back(id);
    // Taking out an old entry shifts the rows behind it, so the whole list is walked. Bars on
    // screen are only moved; the id that has no bar yet is the new one, and the text belongs to
    // it.
    for (size_t k = 0; k < notices_.size(); ++k) {
        const int each = notices_[k];
        const float y = getNoticeY(k);
        if (eng::Node* bar = getChildByTag(tags::kNoticeBase + each)) {
            bar->setPositionY(y);
            continue;
        }
        addNoticeBar(each, text, y);
    }
}

void Game::addNoticeBar(int id, const std::string& text, float y) {
    TranslateManager* texts = TranslateManager::getInstance();
    eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("main_event_bg.png");
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(cx_ - 284, y);
    // The tint is the bar's own; icon and text keep their colours.
    bar->setCascadeColorEnabled(false);

    std::string icon;
    std::string line;
    // The id decides the kind: 100 and 102 are coins, 101 diamonds and 20 the automatic taps.
    // Other ids use their last digit for the icon.
    if (id == 100 || id == 102) {
        bar->setColor(kCoinNotice);
        icon = "main_event_c.png";
        line = texts->getString("get_coin") + " +" + text;
    } else if (id == 101) {
        bar->setColor(kCoinNotice);
        icon = "main_event_d.png";
        line = texts->getString("get_diamond") + " +" + text;
    } else if (id == kAutoTapNotice) {
        bar->setColor(kSkillNotice);
        icon = "main_event_i.png";
    } else {
        bar->setColor(kSkillNotice);
        icon = noticeIcon(id);
        // Below 100 the last digit also names the skill, so id 13 prints the name of skill 3, a
        // space and the text. Above that the text stands alone.
        line = id < 100 ? texts->getActiveSkillName(id % 10) + " " + text : text;
    }

    const float middle = bar->getContentSize().height / 2;
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(icon);
    picture->setPosition(20, middle);
    bar->addChild(picture, 1);
    // The automatic tap bar gets no name label, which is why showPresentSkillTime has a fixed
    // place ready for a bar without one.
    if (id != kAutoTapNotice) {
        eng::Label* name = texts->getLabel(line, 18);
        name->setName("name");
        name->setAnchorPoint({0, 0.5f});
        name->setPosition(40, middle);
        bar->addChild(name, 2);
    }

    float lifetime = 2.0f;
    // 20 must be tested first, because it also lies between 10 and 98. Other ids in that range
    // last as long as the skill in their last digit, 13 as long as skill 3, plus a tenth of a
    // second. The rest keep two seconds.
    if (id == kAutoTapNotice) {
        lifetime = 120.1f;
    } else if (id >= 10 && id <= 98) {
        lifetime = data_->getSkillUsingTime(id % 10) + 0.1f;
    }
    // The bar ends through removeNotice and not by removing itself alone, so that the list loses
    // the id too and the rows below move up.
    bar->runAction(
        eng::Sequence::create({eng::DelayTime::create(lifetime),
                               eng::CallFunc::create([this, id] { removeNotice(id); })}));
    addChild(bar, tags::kNoticeBase + id, tags::kNoticeBase + id);
    // Must follow addChild, since the bar is looked up by its tag.
    if (id == kAutoTapNotice) showPresentSkillTime(id);
}

void Game::removeNotice(int id) {
    removeChildByTag(tags::kNoticeBase + id);
    notices_.erase(std::remove(notices_.begin(), notices_.end(), id), notices_.end());
    // The row is the place in the list. With 20, 13 and 101 showing, removing 13 moves 101 from
    // row 2 to row 1, which is 38 higher.
    for (size_t k = 0; k < notices_.size(); ++k) {
        if (eng::Node* bar = getChildByTag(tags::kNoticeBase + notices_[k])) {
            bar->setPositionY(getNoticeY(k));
        }
    }
}

// Writes the remaining time on a bar, making the label on the first call and changing its text
// afterwards. Without a bar for the id nothing happens.
void Game::showPresentSkillTime(int id) {
    eng::Node* bar = getChildByTag(tags::kNoticeBase + id);
    if (bar == nullptr) return;
    float left = 0;
    if (id == kAutoTapNotice) {
        left = data_->getAutoTapTime();
    } else if (id <= 99) {
        left = data_->getPresentSkillTime(id % 10);
    }
    // The last frame can take the time below zero: 0.010 left minus 0.016 gives -0.006, which
    // would be printed as -0.0s.
    left = std::max(left, 0.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%0.1fs", static_cast<double>(left));

    if (auto* shown = bar->getChildByName<eng::Label>("skillTime")) {
        // For the automatic taps this is called on every frame, but the text has one decimal and
        // often stays the same, so the label is rewritten only when it differs.
        if (shown->getString() != text) shown->setString(text);
        return;
    }
    float x = 200 + 80;
    if (eng::Node* name = bar->getChildByName("name")) {
        // The time ends 80 to the right of the end of the name, so a longer name pushes it along.
        x = name->getPositionX() + name->getContentSize().width + 80;
    }
    eng::Label* label = TranslateManager::getInstance()->getLabel(text, 20);
    label->setName("skillTime");
    // Anchored at its right edge, so 10.0s and 9.9s end at the same point and the digits do not
    // jump.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(x, 22);
    bar->addChild(label, 3);
}

// --- The rare armor window ---------------------------------------------------------------------

void Game::showPrestigeArmor() {
    // With another window open the armor stays in the model, and a later call can still show it.
    if (data_->getPrestigeArmor() <= 0 || getWindow() != nullptr) return;
    AudioManager::getInstance()->playSE("se/gacha.mp3");
    const int v = data_->getPrestigeArmor();
    // Cleared once the value is held in v, so the same armor is not presented again when the scene
    // is rebuilt.
    data_->setPrestigeArmor(0);
    // One number holds both parts, mercenary times 5 plus armor: 14 gives mercenary 2 and armor 4.
    // Zero means no armor is waiting.
    const int m = v / 5;
    const int a = v % 5;
    TranslateManager* texts = TranslateManager::getInstance();

    Modal* window = Modal::create();
    window->createWindow({550, 550}, true);
    eng::Node* layer = window->getChildLayer();

    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName("heroes_get_bg.png");
    glow->setPosition(cx_, cy_ - 20);
    glow->setColor(kArmorGlow);
    // 30 degrees a second makes a full turn every 12 seconds, for as long as the window stands.
    glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 30.0f)));
    layer->addChild(glow, 1);

    eng::Label* name =
        texts->getLabel(texts->getMercenaryName(m) + " " + texts->getMercenaryArmorName(m, a), 20);
    name->setPosition(cx_, cy_ + 150);
    layer->addChild(name, 5);

    if (auto* particles = eng::ParticleSystem::create("plist/particle_texture.plist")) {
        particles->setName("particle");
        particles->setPosition(cx_, cy_);
        particles->setScale(0.8f);
        particles->setAutoRemoveOnFinish(true);
        layer->addChild(particles, 2);
    }

    eng::Sprite* armor = eng::Sprite::createWithSpriteFrameName(armorPicture(m, a));
    armor->setPosition(cx_, cy_ - 20);
    layer->addChild(armor, 3);

    eng::Sprite* effect = eng::Sprite::createWithSpriteFrameName("heroes_get_txt.png");
    effect->setPosition(cx_, cy_ - 180);
    layer->addChild(effect, 4);
    const int type = texts->getMercenaryArmorType(m, a);
    const auto detail = texts->getMercenaryArmorTypeDetail(type);
    eng::Sprite* typeIcon =
        eng::Sprite::createWithSpriteFrameName(texts->getMercenaryArmorTypeFileName(type));
    typeIcon->setPosition(50, 45);
    effect->addChild(typeIcon, 1);
    eng::Label* effectText = texts->getLabel(Utils::format(detail.first, detail.second + 3), 18);
    // A width of 270 with height 0 wraps the text and lets it grow as tall as it needs.
    effectText->setDimensions({270, 0});
    effectText->setPosition(260, 45);
    effect->addChild(effectText, 1);

    // The fifth armor of each mercenary is the rare one. It gets its own title and a line with the
    // condition for that mercenary.
    const bool rare = a == 4;
    eng::Label* title =
        texts->getTLabel(rare ? "get_rare_mercenary_armor_title" : "get_mercenary_armor_title", 30);
    title->setPosition(cx_, cy_ + 220);
    layer->addChild(title, 5);
    if (rare) {
        eng::Label* requirement =
            texts->getLabel(texts->getString("requirement") +
                                texts->getString("rare_armor_conditions_" + std::to_string(m)),
                            18);
        requirement->setColor(kRequirement);
        requirement->setPosition(cx_, cy_ + 120);
        layer->addChild(requirement, 5);
    }
    // Added last, when the content is complete. From here on getWindow finds it and other windows
    // are held back.
    addChild(window, tags::kModal, tags::kModal);
}

// --- Warnings ----------------------------------------------------------------------------------

void Game::showNetWorkWarning() {
    showWarningButton("main_pig_x_0.png", "network_warning");
}

void Game::showDeviceTimeWarning() {
    showWarningButton("main_pig_x_1.png", "device_time_warning");
}

void Game::showWarningButton(const std::string& mark, const std::string& textKey) {
    // The pig and the warnings share one tag and one place, so a new warning replaces whatever
    // stood there.
    removeChildByTag(tags::kPigOrWarningButton);
    eng::Sprite* pig = eng::Sprite::createWithSpriteFrameName("main_pig_0.png");
    pig->setColor(kGray);
    // The gray stays on the pig; the mark on top of it keeps its own colours.
    pig->setCascadeColorEnabled(false);
    eng::Sprite* cross = eng::Sprite::createWithSpriteFrameName(mark);
    eng::Size size = pig->getContentSize();
    cross->setPosition(size.width / 2, size.height / 2);
    pig->addChild(cross);
    auto* item =
        eng::SpriteMenuItem::create(pig, nullptr, nullptr, [this, textKey](eng::MenuItem*) {
            // While another window is open the press is ignored and the button stays, so the
            // warning can still be read later.
            if (getWindow() != nullptr) return;
            removeChildByTag(tags::kPigOrWarningButton);
            showWarningWindow(textKey);
        });
    item->setPosition(origin_.x + 50, origin_.y + visibleSize_.height - 100);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, tags::kPigOrWarningButtonZ, tags::kPigOrWarningButton);
}

void Game::showWarningWindow(const std::string& textKey) {
    if (getWindow() != nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = Modal::create();
    window->createWindow({550, 360}, true);
    eng::Node* layer = window->getChildLayer();
    eng::Label* text = texts->getTLabel(textKey, 26);
    text->setDimensions({400, 0});
    text->setAlignment(eng::TextAlign::Center);
    // Anchored at the top edge, so a longer translation grows downward and away from the heading
    // above it.
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(cx_, cy_ + 40);
    layer->addChild(text, 1);
    eng::Label* error = texts->getLabel("ERROR", 40);
    error->setAnchorPoint({0.5f, 1});
    error->setPosition(cx_, cy_ + 145);
    layer->addChild(error, 1);
    addChild(window, tags::kModal, tags::kModal);
}

// --- Tabs --------------------------------------------------------------------------------------

namespace {
bool visibleChild(const eng::Node* parent, int tag) {
    const eng::Node* node = parent->getChildByTag(tag);
    // A hidden tab and a missing one both count as not visible.
    return node != nullptr && node->isVisible();
}
}  // namespace

bool Game::isVisiblePlayerUpgrade() const {
    return visibleChild(this, tags::kHeroTab);
}
bool Game::isVisibleMercenaryUpgrade() const {
    return visibleChild(this, tags::kMercenaryTab);
}
bool Game::isVisibleRelic() const {
    return visibleChild(this, tags::kRelicTab);
}
bool Game::isVisibleShop() const {
    return visibleChild(this, tags::kShop);
}

// Shows a hidden tab or hides a shown one; true when it is now shown.
bool Game::toggleTab(int tag) {
    eng::Node* tab = getChildByTag(tag);
    // A tab that was not created counts as not shown, so the callers below take no further step
    // for it. Other tabs are left as they are.
    if (tab == nullptr) return false;
    tab->setVisible(!tab->isVisible());
    return tab->isVisible();
}

void Game::togglePlayerUpgrade() {
    // The toggle has to stand first in the condition, because it must happen on every press. The
    // tutorial then moves on from state 7 only when the tab was opened; closing it changes
    // nothing.
    if (toggleTab(tags::kHeroTab) && !data_->getTutorialEndFlg() &&
        data_->getTutorialState() == 7) {
        data_->incTutorialState();
    }
}

void Game::toggleMercenaryUpgrade() {
    // Same order as for the hero tab, with state 19 as the step that waits for this one.
    if (toggleTab(tags::kMercenaryTab) && !data_->getTutorialEndFlg() &&
        data_->getTutorialState() == 19) {
        data_->incTutorialState();
    }
}

void Game::toggleRelic() {
    // The first test also does the toggling. The help story follows only when the tab has just
    // been opened and its page is still due.
    if (!toggleTab(tags::kRelicTab) || !data_->isShowHelp(help::kRelic)) return;
    const std::string story = story::helpFile(help::kRelic);
    data_->setShowHelp(help::kRelic);
    data_->setShowStoryFile(story);
    playStory(story, [this] {
        // An arrow left from an earlier call is taken away, so two do not blink together.
        removeChildByTag(tags::kTutorialArrow);
        eng::Sprite* arrow = eng::Sprite::create("op/tutorial_img_01.png");
        arrow->setFlippedY(true);
        arrow->setPosition(cx_ + 180, cy_ - 60);
        arrow->setOpacity(0);
        // Starts fully transparent because each round begins by fading in. Five rounds of half a
        // second in and half a second out last 5 seconds, then the arrow removes itself.
        arrow->runAction(eng::Sequence::create(
            {eng::Repeat::create(
                 eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)}), 5),
             eng::RemoveSelf::create()}));
        addChild(arrow, tags::kTutorialArrow, tags::kTutorialArrow);
    });
}

void Game::toggleShop() {
    toggleTab(tags::kShop);
}

// --- The growth screens (installed through screenHooks()) -------------------------------------

void Game::createTabs() {
    const ScreenHooks& hooks = screenHooks();
    // The table points at the hooks instead of copying them, and each entry carries the tag under
    // which its tab is found later.
    const std::pair<const std::function<eng::Node*()>*, int> tabs[] = {
        {&hooks.heroTab, tags::kHeroTab},
        {&hooks.mercenaryTab, tags::kMercenaryTab},
        {&hooks.relicTab, tags::kRelicTab},
        {&hooks.shop, tags::kShop},
    };
    for (const auto& [make, tag] : tabs) {
        // Hooks that are not installed are passed over and existing tabs are kept, so a later call
        // adds just what is missing.
        if (!*make || getChildByTag(tag) != nullptr) continue;
        eng::Node* tab = (*make)();
        if (tab == nullptr) continue;
        tab->setPosition(0, 0);
        // Tabs are built once and start hidden; toggleTab shows them.
        tab->setVisible(false);
        addChild(tab, tag, tag);
    }
}

namespace {
// Runs a tab operation on the tab under `tag` when both exist.
void onTab(eng::Node* scene, int tag, const std::function<void(eng::Node*)>& operation) {
    // A missing hook or tab ends the call quietly, so update() and others can use these methods
    // without checking first.
    if (!operation) return;
    if (eng::Node* tab = scene->getChildByTag(tag)) operation(tab);
}
}  // namespace

void Game::reloadPlayerUpgradeHero() {
    onTab(this, tags::kHeroTab, screenHooks().reloadHeroTabHero);
}

void Game::refreshShopDetail() {
    onTab(this, tags::kShop, screenHooks().refreshShopDetail);
}

void Game::redrawMercenaryDps() {
    onTab(this, tags::kMercenaryTab, screenHooks().redrawMercenaryDps);
}

void Game::showSkill() {
    const ScreenHooks& hooks = screenHooks();
    const float y = cy_ - 270;
    if (hooks.skillButton) {
        for (int i = skill::kFirstTimed; i <= skill::kLastTimed; ++i) {
            const int tag = tags::kSkillButtonBase + i;
            // Buttons that already stand are kept, so calling this again makes no doubles.
            if (getChildByTag(tag) != nullptr) continue;
            eng::Node* button = hooks.skillButton(i);
            if (button == nullptr) continue;
            // Index 1 stands 238 left of the middle, index 2 at 143 left, and so on in steps of
            // 95.
            button->setPosition(cx_ - 238 + 95.0f * static_cast<float>(i - 1), y);
            addChild(button, tag, tag);
        }
    }
    if (hooks.skillResetButton && getChildByTag(tags::kSkillReset) == nullptr) {
        if (eng::Node* button = hooks.skillResetButton()) {
            // 237 to the right is where index 6 would stand in the row above (-238 + 5 * 95), so
            // the reset button keeps the same spacing.
            button->setPosition(cx_ + 237, y);
            addChild(button, tags::kSkillReset, tags::kSkillReset);
        }
    }
}
