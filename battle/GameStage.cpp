// The progression of the battle scene: the area and stage panels, the boss stage with its
// cut-in, timer and escape button, the escape mode with its endless stage-8 monsters and
// the challenge button, and the change of world after the boss of every fifth area.

#include <algorithm>
#include <cstdio>
#include <functional>

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "battle/Mob.h"
#include "battle/OneShotKeys.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/text/TranslateManager.h"

namespace {

// Stages count from 0, so the last one is the boss stage; showStage() adds 1 for the number the
// player sees.
constexpr int kBossStage = DataManager::kStageNum - 1;
// Both the stage that lose() falls back to and the index of the monster's name in the roster that
// prevChallenge() reads.
constexpr int kEscapeStage = kBossStage - 1;
constexpr const char* kNumberFont = "fonts/sf-intellivised.fnt";
constexpr eng::Color3B kDisabledTint{128, 128, 128};
constexpr int kBlinkTag = 1;  // "main_area_next_t.png" over the challenge button

// A button of the area panel: a menu holding one item, created disabled (its disabled
// picture is the same one in gray).
eng::Menu* areaButton(const std::string& frame, const std::string& itemName,
                      std::function<void()> onPress) {
    eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName(frame);
    disabled->setColor(kDisabledTint);
    auto* item = eng::SpriteMenuItem::create(eng::Sprite::createWithSpriteFrameName(frame), nullptr,
                                             disabled, [onPress](eng::MenuItem*) {
                                                 actor::playSE("se/btn.mp3");
                                                 onPress();
                                             });
    item->setName(itemName);
    // A press does nothing until enableAreaMenu() runs, which showEscape() and showChallenge()
    // schedule one second after they build the button.
    item->setEnabled(false);
    eng::Menu* menu = eng::Menu::create({item});
    // With the menu at the panel's origin, the position a caller gives the item is in the panel's
    // own coordinates.
    menu->setPosition(0, 0);
    return menu;
}

// Enables the button menu `tag` of the area panel, found again when the time comes (the
// panel may have been rebuilt meanwhile).
void enableAreaMenu(eng::Node* game, int tag) {
    eng::Node* area = game->getChildByTag(tags::kAreaPanel);
    eng::Node* menu = area != nullptr ? area->getChildByTag(tag) : nullptr;
    if (menu == nullptr) return;
    for (eng::Node* child : menu->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child)) item->setEnabled(true);
    }
}

}  // namespace

// --- Panels ------------------------------------------------------------------------------------

void Game::showStage() {
    // Everything below is drawn from the stage and escape mode held in data_, so callers set both
    // before they call this.
    showRank();

    const int stage = data_->getStage();
    // The boss timer's text and bar are children of this panel and go with it; showBossTime()
    // makes them again on its next call.
    removeChildByTag(tags::kMobStatusPanel);
    eng::Sprite* status = eng::Sprite::createWithSpriteFrameName(
        stage == kBossStage ? "main_mo_st_bg_2.png" : "main_mo_st_bg_1.png");
    status->setPosition(origin_.x + visibleSize_.width - 190,
                        origin_.y + visibleSize_.height - 105);
    addChild(status, tags::kMobStatusPanel, tags::kMobStatusPanel);

    // Unlike the status panel, the area panel is kept, so its old stage texts have to be taken off
    // one by one. Without an area panel only the status panel and the boss part are done.
    eng::Node* area = getChildByTag(tags::kAreaPanel);
    if (area != nullptr) {
        area->removeChildByTag(tags::kStageNumber);
        area->removeChildByTag(tags::kStageOfTen);
    }

    // Each of the two removes its old button first and then decides for itself whether a new one
    // is due. Their conditions exclude each other: escape needs the boss stage, challenge needs
    // another stage with escape mode on.
    showEscape();
    showChallenge();

    if (stage == kBossStage) {
        // Every redraw on the boss stage refills the timer and plays the warning again, so calling
        // showStage() there in mid-fight restarts the countdown.
        bossTime_ = data_->getBossTime();
        bossCutin();
    } else if (data_->getEscape() == 0 && area != nullptr) {
        eng::Size size = area->getContentSize();
        TranslateManager* texts = TranslateManager::getInstance();
        eng::Label* number = texts->getLabel(std::to_string(stage + 1), 30);
        number->setColor(eng::Color3B::black());
        // The number ends 6 left of the middle and "/ 10" starts 4 left of it, so the gap stays 2
        // however wide the number is. Stage 0 reads "1 / 10".
        number->setAnchorPoint({1.0f, 0.0f});
        number->setPosition(size.width / 2 - 6, 18);
        area->addChild(number, 1, tags::kStageNumber);
        eng::Label* ofTen = texts->getLabel("/ 10", 18);
        ofTen->setColor(eng::Color3B::black());
        ofTen->setAnchorPoint({0.0f, 0.0f});
        ofTen->setPosition(size.width / 2 - 4, 20);
        area->addChild(ofTen, 1, tags::kStageOfTen);
    }
}

void Game::showArea() {
    // The stage number and the escape or challenge button are lost with the old panel, so
    // showStage() has to follow to put them back, as changeBg() does.
    removeChildByTag(tags::kAreaPanel);
    std::vector<std::string> files = data_->getAreaFile(data_->getArea());
    // The panel's picture is the second name in the list; the size check keeps a shorter list from
    // being read past its end.
    eng::Sprite* panel =
        eng::Sprite::createWithSpriteFrameName(files.size() > 1 ? files[1] : std::string());
    panel->setPosition(origin_.x + visibleSize_.width - 60, origin_.y + visibleSize_.height - 125);
    addChild(panel, tags::kAreaPanel, tags::kAreaPanel);

    eng::BitmapLabel* number =
        eng::BitmapLabel::create(std::to_string(data_->getArea() + 1), kNumberFont);
    number->setScale(0.4f);
    number->setPosition(panel->getContentSize().width / 2, 100);
    panel->addChild(number, 1, tags::kAreaNumber);

    refreshShopDetail();
}

// --- The boss stage ----------------------------------------------------------------------------

// Letters that drop in one after the other over the middle of the screen, then slide out
// to the left.
static void runCutin(Game* game, const std::string& framePrefix, int letters, int tag, float cx,
                     float cy, float width) {
    for (int i = 0; i < letters; ++i) {
        eng::Sprite* letter =
            eng::Sprite::createWithSpriteFrameName(framePrefix + std::to_string(i) + ".png");
        letter->setPosition(cx, cy + 200);
        // Invisible until its turn: the delay comes first, then the zero-length fade shows the
        // letter at once, at 1.5 times its size.
        letter->setOpacity(0);
        letter->setScale(1.5f);
        const float n = static_cast<float>(i);
        letter->runAction(eng::Sequence::create({
            eng::DelayTime::create(n * 0.05f),
            eng::FadeTo::create(0, 255),
            eng::ScaleTo::create(0.1f, 0.8f),
            eng::DelayTime::create((10 - n) * 0.05f + 0.5f),
            eng::MoveBy::create(0.4f, {-width, 0}),
            eng::RemoveSelf::create(),
        }));
        game->addChild(letter, tag, tag);
    }
}

void Game::bossCutin() {
    actor::playSE("se/boss_warning.mp3");
    runCutin(this, "txt_cutin_b_", 10, tags::kBossCutin, cx_, cy_, visibleSize_.width);
}

void Game::newAreaCutin() {
    runCutin(this, "txt_cutin_n_", 11, tags::kNewWorldCutin, cx_, cy_, visibleSize_.width);
}

void Game::showBossTime() {
    eng::Node* panel = getChildByTag(tags::kMobStatusPanel);
    if (panel == nullptr) return;
    // The timer can run below zero; the text and the bar then stay at 0.
    const float left = std::max(bossTime_, 0.0f);
    eng::Size size = panel->getContentSize();

    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(left));
    // The text and bar are created on the first call after the panel is rebuilt and only updated
    // after that; the tags tell which case it is.
    auto* label = panel->getChildByTag<eng::Label>(tags::kBossTimeText);
    if (label == nullptr) {
        label = TranslateManager::getInstance()->getLabel(text, 12);
        label->setAnchorPoint({1.0f, 0.5f});
        label->setPosition(size.width / 2 + 70, size.height / 2 - 24);
        panel->addChild(label, 2, tags::kBossTimeText);
    } else {
        label->setString(text);
    }

    auto* bar = panel->getChildByTag<eng::ProgressTimer>(tags::kBossTimeBar);
    if (bar == nullptr) {
        eng::Vec2 at{size.width / 2 + 10, size.height / 2 - 25};
        eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("main_mo_time_bar_0.png");
        frame->setPosition(at);
        panel->addChild(frame, 0);
        eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("main_mo_time_bar_1.png");
        fill->setColor({255, 186, 0});
        bar = eng::ProgressTimer::create(fill);
        bar->setType(eng::ProgressTimer::Type::Bar);
        // The midpoint at the left edge and a change rate along x only make the bar shrink towards
        // the left.
        bar->setMidpoint({0, 1});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(at);
        panel->addChild(bar, 1, tags::kBossTimeBar);
    }
    const float total = data_->getBossTime();
    // With 7.5 s left of 30 the bar stands at 25. A total of zero gives an empty bar instead of a
    // division by zero, and the clamp covers a time left that is above the total.
    int percent = total > 0 ? static_cast<int>(left / total * 100) : 0;
    bar->setPercentage(static_cast<float>(std::clamp(percent, 0, 100)));
}

void Game::showEscape() {
    eng::Node* area = getChildByTag(tags::kAreaPanel);
    if (area == nullptr) return;
    area->removeChildByTag(tags::kEscapeMenu);
    // Cancelled before the stage check, so a timer started for an earlier button can't enable the
    // new one too soon, or run on after the boss stage.
    unschedule(oneshot::kShowEscape);
    if (data_->getStage() != kBossStage) return;

    eng::Menu* menu = areaButton("main_area_escape.png", "escapeitem", [this] { lose(); });
    menu->getChildren().front()->setPosition(area->getContentSize().width / 2, 26);
    area->addChild(menu, 1, tags::kEscapeMenu);
    scheduleOnce([this](float) { enableAreaMenu(this, tags::kEscapeMenu); }, 1.0f,
                 oneshot::kShowEscape);
}

void Game::showChallenge() {
    eng::Node* area = getChildByTag(tags::kAreaPanel);
    if (area == nullptr) return;
    area->removeChildByTag(tags::kChallengeMenu);
    unschedule(oneshot::kShowChallenge);
    // The challenge button belongs to escape mode only; on the boss stage showEscape() fills this
    // place.
    if (data_->getStage() == kBossStage || data_->getEscape() != 1) return;

    eng::Menu* menu = areaButton("main_area_next.png", "challengeitem", [this] { challenge(); });
    menu->getChildren().front()->setPosition(area->getContentSize().width / 2, 26);
    area->addChild(menu, 1, tags::kChallengeMenu);
    if (!menu->getChildren().empty()) {
        eng::Node* item = menu->getChildren().front();
        eng::Sprite* blink = eng::Sprite::createWithSpriteFrameName("main_area_next_t.png");
        blink->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        blink->setOpacity(0);
        blink->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})));
        // As a child of the item the blinking picture keeps its place on the button and is removed
        // with it.
        item->addChild(blink, 1, kBlinkTag);
    }
    scheduleOnce([this](float) { enableAreaMenu(this, tags::kChallengeMenu); }, 1.0f,
                 oneshot::kShowChallenge);
}

// --- Escape mode -------------------------------------------------------------------------------

void Game::lose() {
    // Once a world change is due, giving up no longer counts; changeBg() clears the flag.
    if (worldChangePending_) return;
    eng::Node* layer = getBattleLayer();
    if (layer != nullptr) {
        if (eng::Node* shadow = layer->getChildByTag(tags::kShadow)) shadow->unscheduleUpdate();
    }

    Mob* boss = layer != nullptr ? layer->getChildByTag<Mob>(tags::kBoss) : nullptr;
    if (boss != nullptr) {
        // Escape mode and the stage are both set before showStage(), which picks the challenge
        // button from them, and before prevChallenge(), which returns at once unless the mode is
        // 1. The boss is not taken out of mobs_ here, since challenge() fetches it from there
        // later.
        data_->setEscape(1);
        boss->escape();
        data_->setStage(kEscapeStage);
        showStage();
        prevChallenge();
    } else {
        // No boss to run from: the stage stays, so the timer starts over instead of
        // giving up again on every frame.
        bossTime_ = data_->getBossTime();
    }

    if (data_->isShowHelp(help::kEscape)) {
        const std::string story = story::helpFile(help::kEscape);
        // Both marks are written before the story starts.
        data_->setShowHelp(help::kEscape);
        data_->setShowStoryFile(story);
        playStory(story);
    }

    // Reached with or without a boss on the layer, so each call that passes the first check is
    // counted.
    if (data_->countEscape()) showPrestigeArmor();
}

void Game::prevChallenge() {
    if (data_->getEscape() != 1) return;
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    std::vector<std::string> names = data_->getPreChallengeMobFileNames();
    // The name at kEscapeStage is needed, so a roster that is too short is logged and left before
    // the queue or the layer is touched.
    if (names.size() <= static_cast<size_t>(kEscapeStage)) {
        eng::logError("prevChallenge: the roster has %zu names", names.size());
        return;
    }
    // The false asks for an ordinary monster's hit points; challenge() passes true for the boss.
    BigInt hp = data_->getEnemyHp(data_->getArea(), false);
    Mob* mob = Mob::create(names[kEscapeStage], hp, false);
    const eng::Vec2 base{cx_ + 70, cy_ + 100};
    mob->setStage(kEscapeStage);
    mob->setBasePos(base);
    mob->setPosition(base);
    mob->setAnchorPoint({0, 0});
    layer->addChild(mob, tags::kEscapeMobZ, tags::kEscapeMob);
    mob->addEvents();
    // Put in front of the boss, which stays behind it in the queue; challenge() relies on this
    // order when it removes the front monster.
    mobs_.insert(mobs_.begin(), mob);
    showHp(hp, hp);
    attackMercenary();
    // Restarts the shadow's update that lose() stopped, now that the new monster is on the layer.
    if (eng::Node* shadow = layer->getChildByTag(tags::kShadow)) shadow->scheduleUpdate();
}

void Game::challenge() {
    if (worldChangePending_) return;
    data_->setStage(kBossStage);
    data_->setEscape(0);
    // With two or more in the queue the front one is the escape-mode monster. A single entry is
    // kept, as it is taken to be the boss.
    if (mobs_.size() > 1) {
        mobs_.front()->removeFromParent();
        mobs_.erase(mobs_.begin());
    }
    Mob* boss = getCurrentMob();
    if (boss == nullptr) {
        // The stage and mode have already changed by now, so the panels are redrawn even without a
        // boss.
        eng::logError("challenge: no boss in the queue");
        showStage();
        return;
    }
    // The boss comes back with full hit points; damage done before the escape is not carried over.
    BigInt hp = data_->getEnemyHp(data_->getArea(), true);
    boss->setHp(hp);
    boss->setMaxHp(hp);
    bossHp(boss);
    // On the boss stage this also refills the timer, plays the warning and puts the escape button
    // in place of the challenge button.
    showStage();
    showHp(boss->getHp(), boss->getMaxHp());
    startBg();
    // Called back, the boss takes hits from now on: the mercenaries that fought the
    // escape-mode monster go on striking it while it walks back in.
    boss->addEvents();
    // The boss walks 150 to the left in getMobSpeed() seconds, and stopBg() ends at its arrival
    // what startBg() began above.
    boss->runAction(eng::Sequence::create({eng::MoveBy::create(getMobSpeed(), {-150, 0}),
                                           eng::CallFunc::create([this] { stopBg(); })}));
}

// --- World change ------------------------------------------------------------------------------

void Game::changeBg() {
    worldChangePending_ = false;
    actor::playSE("se/battle_start.mp3");

    const float fullW = visibleSize_.width + 2 * origin_.x;
    const float fullH = visibleSize_.height + 2 * origin_.y;
    eng::ColorLayer* flash = eng::ColorLayer::create({232, 232, 232, 255}, fullW, fullH);
    // The flash holds for 1 s and fades for 1 s, so the letters start at 2 s and are gone at 3.5
    // s. The dark layer below starts to fade at 3 s and is gone at 4 s, which keeps it behind the
    // letters for most of their run.
    flash->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::FadeOut::create(1.0f),
         eng::CallFunc::create([this] { newAreaCutin(); }), eng::RemoveSelf::create()}));
    addChild(flash, tags::kWorldChangeFlash, tags::kWorldChangeFlash);
    eng::ColorLayer* dark = eng::ColorLayer::create({0, 0, 0, 150}, fullW, fullH);
    dark->runAction(eng::Sequence::create(
        {eng::DelayTime::create(3.0f), eng::FadeOut::create(1.0f), eng::RemoveSelf::create()}));
    addChild(dark, tags::kWorldChangeDark, tags::kWorldChangeDark);

    data_->setStage(data_->getFirstStageNo());
    if (data_->clearArea()) showPrestigeArmor();
    // Read after clearArea(), so the story check at the end uses the area that call leaves behind.
    const int area = data_->getArea();

    mobs_.clear();  // the old battle layer goes with every monster on it
    // The order matters: showBg1() replaces the layer that getBattleLayer() returns, and
    // showArea() builds the panel on which showStage() puts the stage number. The stage and area
    // in data_ are already the new ones.
    showBg1();
    showArea();
    showStage();
    showMob(true);
    initCharactor();
    // The queue was emptied above, so the front monster is the one showMob() has put there, if
    // any.
    if (Mob* front = getCurrentMob()) showHp(front->getHp(), front->getMaxHp());
    startBg();

    if (std::find(story::kWorldAreas.begin(), story::kWorldAreas.end(), area) !=
        story::kWorldAreas.end()) {
        const std::string story = story::worldFile(area);
        // The story of a world plays once: it is marked before it starts, and a marked one is
        // skipped on later visits.
        if (!data_->isShowStoryFile(story)) {
            data_->setShowStoryFile(story);
            playStory(story);
        }
    }
}
