// The battle scene's core: building the scene, the frame step, taps, the hero and
// mercenary hits, the hit-point panel and the death of the current target, the kill
// counters, the monster queue, the advance from stage to stage, the screen shake, the
// back key and the automatic taps.

#include <algorithm>
#include <cstdint>

#include "battle/ActorKit.h"
#include "battle/Game.h"
#include "battle/Mob.h"
#include "battle/OneShotKeys.h"
#include "battle/Player.h"
#include "battle/Shadow.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "model/HelpPages.h"
#include "model/SkillKinds.h"
#include "model/StoryFiles.h"
#include "support/text/TranslateManager.h"

namespace {

// Runs the fight as a loop: a monster walks in, its arrival opens it to hits and stops the
// scrolling, and once showHp is told that no hit points are left the queue moves on by one. The
// front of mobs_ is the current target, and its stage number in DataManager is also part of its
// tag on the battle layer, so queue and stage have to advance together. Area, stage, skill times
// and tutorial state live in DataManager, and the frame step compares them with what is on screen.
// Actors are looked up by tag when needed, and a missing battle layer ends the step early.
constexpr const char* kBgm = "bgm/main_bgm.mp3";
constexpr const char* kTapFlash = "main_ef_tap_0.png";
constexpr const char* kTapParticles = "plist/particle_texture_tap.plist";
constexpr const char* kSkillParticles = "plist/skill_on_texture.plist";
constexpr float kSlot = 150.0f;  // one place in the monster queue
constexpr int kShakeTag = 7001;  // the screen shake on the battle layer
constexpr float kCoin2xCheckSeconds = 30.0f;

// A particle system from its plist, removed when it has finished.
eng::Node* particles(const char* plist) {
    // The result can be null when the system cannot be made, so callers test it before placing it.
    auto* system = eng::ParticleSystem::create(plist);
    if (system != nullptr) system->setAutoRemoveOnFinish(true);
    return system;
}

eng::EventDispatcher& events() {
    return eng::Director::instance().getEventDispatcher();
}

// The tutorial states in which taps on the field wait for the tabs.
bool tapBlockedByTutorial(int state) {
    // States 7 and 19 are left by opening the hero tab and the mercenary tab (see the toggle
    // methods), so a tap on the field must not count as progress there.
    switch (state) {
        case 7:
        case 8:
        case 9:
        case 19:
        case 20:
        case 21:
            return true;
        default:
            return false;
    }
}

}  // namespace

// --- Creation ------------------------------------------------------------------------------

eng::Scene* Game::scene() {
    eng::Scene* scene = eng::Scene::create();
    // The battle goes in as the first child, which is the place where running() looks for it.
    scene->addChild(Game::create());
    return scene;
}

Game* Game::create() {
    return eng::makeAutoreleased<Game>();
}

Game* Game::running() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    eng::Node* first = scene->getChildren().front();
    // The name turns away the first child of other scenes. A null answer lets a late callback find
    // out that the battle is no longer on screen.
    if (first->getName() != kLayerName) return nullptr;
    return dynamic_cast<Game*>(first);
}

bool Game::init() {
    if (!eng::Layer::init()) return false;
    setName(kLayerName);
    actor::playBgm(kBgm);
    data_ = DataManager::getInstance();
    eng::Director& director = eng::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    cx_ = origin_.x + visibleSize_.width / 2;
    cy_ = origin_.y + visibleSize_.height / 2;

    // Area and stage count from zero in the model; the log adds one, so area 0, stage 0 reads as 1
    // and 1.
    eng::logInfo("battle scene: area %d, stage %d", data_->getArea() + 1, data_->getStage() + 1);
    // Nothing is saved while the tutorial runs, so a record in its middle comes from a
    // cloud copy: its characters, buttons and pointers are not there, and it starts over.
    if (!data_->getTutorialEndFlg() && data_->getTutorialState() > 0) {
        eng::logInfo("battle scene: the tutorial starts again from state %d",
                     data_->getTutorialState());
        data_->restartTutorial();
    }
    createUI();
    showBg();
    showBg1();
    showArea();
    showStage();
    showMob(false);

    // While the tutorial runs the hero is not created here, and without a hero tap() deals no hit
    // and counts nothing.
    if (data_->getTutorialEndFlg()) {
        showFooter();
        initCharactor();
        showSettingBtn();
        showAchievementBtn();
        showCasinoBtn();
    }

    createTabs();
    showSkill();
    showMainStatus();
    editionHooks().setBattleScene(this);

    auto* touch = eng::TouchListener::create();
    touch->onTouchBegan = [](eng::Touch&) { return true; };
    // The field reacts when the finger is lifted, at the place where it was lifted.
    touch->onTouchEnded = [this](eng::Touch& t) { tap(t.getLocation()); };
    events().addListenerWithSceneGraphPriority(touch, this);
    scheduleUpdate();

    if (data_->getPrestigeMovie() > 0) {
        // Cleared before anything plays, so building the scene again does not repeat the movie.
        data_->setPrestigeMovie(0);
        std::string story = story::prestigeFile();
        // When the help page for the return is still due, its story replaces the prestige story
        // instead of following it.
        if (data_->isShowHelp(help::kPrestigeReturn)) {
            story = story::helpFile(help::kPrestigeReturn);
            data_->setShowHelp(help::kPrestigeReturn);
            data_->setShowStoryFile(story);
        }
        // The armor window waits for the end of the story. Without a story player playStory calls
        // this ending at once, so the armor is shown either way.
        playStory(story, [this] {
            if (data_->getPrestigeArmor() > 0) showPrestigeArmor();
        });
    } else if (data_->getPrestigeArmor() > 0) {
        showPrestigeArmor();
    }

    // tap() posts this event after every counted tap, so the handler has to be cheap when nothing
    // has changed. The handle is kept for onExit, which takes this listener away by hand.
    achievementListener_ = events().addCustomListener(
        event::kReloadAchivement, [this](eng::CustomEvent&) { showAchievementBtn(); }, this);
    if (data_->getOpenMercenaryArmorNum() > 0) showArmorSkill();

    auto* keys = eng::KeyboardListener::create();
    keys->onKeyPressed = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back || key == eng::KeyCode::Escape) onBackKey();
    };
    events().addListenerWithSceneGraphPriority(keys, this);
    events().addCustomListener(
        event::kKivADOK2xCoin, [this](eng::CustomEvent&) { finishedPlaying(); }, this);
    events().addCustomListener(
        event::kKivADOKBox, [this](eng::CustomEvent&) { finishedPlaying(); }, this);
    events().addCustomListener(
        event::kKivADOKPig, [this](eng::CustomEvent&) { KivtapPig(true); }, this);
    events().addCustomListener(
        event::kKivADNOKPig, [this](eng::CustomEvent&) { KivtapPig(false); }, this);
    return true;
}

void Game::onExit() {
    if (achievementListener_ != nullptr) {
        events().removeListener(achievementListener_);
        // Set to null so that a second exit does not remove the same listener again.
        achievementListener_ = nullptr;
    }
    eng::Layer::onExit();
}

// Every other listener is owned by this node and goes with it.
Game::~Game() = default;

// --- Frame step ------------------------------------------------------------------------------

void Game::update(float dt) {
    skillParticle();
    // Before the tutorial's first story: a new game after a save that did not read says so
    // first.
    showSaveNotice();

    // The work after a return to the foreground is left alone while the tutorial runs; this step
    // then neither acts on the flag nor clears it.
    if (!data_->getTutorialEndFlg()) {
        tutorial();
    } else if (data_->getForgroundFlg()) {
        reloadPlayerUpgradeHero();
        if (eng::Node* layer = getBattleLayer()) {
            if (auto* hero = layer->getChildByTag<Player>(tags::kHero)) hero->reload();
        }
        // Without this reset the hero would be reloaded and a time check sent on every frame.
        data_->setForgroundFlg(false);
        scheduleOnce([this](float) { show2xBtn(); }, 5.0f, oneshot::kShow2xBtn);
        // The answer may come after this battle has gone, so the callback asks for the running
        // battle instead of holding on to this one.
        editionHooks().checkServerTime([](int result) {
            if (Game* game = Game::running()) game->onTimeCheck(result);
        });
    }

    // A value already below zero is not lowered further but refilled on the same frame. show2xBtn
    // therefore runs at once for a negative value and then about every 30 seconds.
    if (coin2xButtonTime_ >= 0) coin2xButtonTime_ -= dt;
    if (coin2xButtonTime_ < 0) {
        coin2xButtonTime_ = kCoin2xCheckSeconds;
        show2xBtn();
    }

    if (data_->getGoddessFlg()) {
        // Reset before the spawn, so one request brings one goddess.
        data_->resetGoddessFlg();
        spawnGoddess();
    }

    autoTap(dt);

    // Stages count from zero, so this is the boss stage, the one stage on which the clock runs.
    // Exactly zero seconds is still shown; the fight is lost only below zero.
    if (data_->getStage() == DataManager::kStageNum - 1) {
        bossTime_ -= dt;
        if (bossTime_ < 0) {
            lose();
        } else {
            showBossTime();
        }
    }

    shadowSkill();
}

// Turns the answer of the time check into buttons: 1 brings the sleep coins and the login bonus, 0
// and 2 each bring a warning. Any other answer is logged and changes nothing on screen.
void Game::onTimeCheck(int result) {
    switch (result) {
        case 1:
            showSleepCoin();
            showLoginBonusBtn();
            break;
        case 0:
            showNetWorkWarning();
            break;
        case 2:
            showDeviceTimeWarning();
            break;
        default:
            eng::logWarn("time check: unknown answer %d", result);
            break;
    }
}

// While the boost lasts the bridge's frame counter paces the taps; the gate makes every
// tap wait at least one frame after the previous one.
void Game::autoTap(float dt) {
    float left = data_->getAutoTapTime();
    if (left <= 0) return;
    EditionHooks& hooks = editionHooks();
    int frames = hooks.addAutoTapFrame();
    // Even when the counter has already met the pace, this frame only opens the gate. The fastest
    // rhythm is therefore one tap on every second frame.
    if (!autoTapGate_) {
        autoTapGate_ = true;
    } else if (frames >= hooks.getAutoTapPace()) {
        hooks.resetAutoTapFrames();
        autoTapGate_ = false;
        auto w = static_cast<uint32_t>(visibleSize_.width);
        auto h = static_cast<uint32_t>(visibleSize_.height);
        uint32_t r1 = eng::random().next32();
        uint32_t r2 = eng::random().next32();
        // Whole-number arithmetic picks the place. For a view of 640 by 960, x is 0 to 319 plus
        // 213, so 213 to 532, and y is 0 to 479 plus 480, so 480 to 959. The tests for zero keep
        // the remainder from dividing by zero.
        float x = static_cast<float>((w == 0 ? 0 : r1 % w) / 2 + w / 3);
        float y = static_cast<float>((h == 0 ? 0 : r2 % h) / 2 + h / 2);
        tap({x, y});
    }
    // The time is read again instead of using left, so a change made to it during the tap is not
    // overwritten.
    data_->setAutoTapTime(data_->getAutoTapTime() - dt);
    // 20 is the notice id of the automatic taps; when its bar is not up the call does nothing.
    showPresentSkillTime(20);
}

// Compares the timed skills with the particles on screen once per frame, adding what is missing
// and removing what has ended. A system that finishes early removes itself and is made again here
// while its skill lasts.
void Game::skillParticle() {
    for (int skill = skill::kFirstTimed; skill <= skill::kLastTimed; ++skill) {
        int tag = tags::kSkillParticleBase + skill;
        eng::Node* shown = getChildByTag(tag);
        bool using_ = data_->isActiveSkill(skill);
        if (using_ && shown == nullptr) {
            eng::Node* system = particles(kSkillParticles);
            // One system that cannot be made does not hold up the other skills, and it is tried
            // again on the next frame.
            if (system == nullptr) continue;
            system->setPosition(cx_, cy_);
            addChild(system, tag, tag);
        } else if (!using_ && shown != nullptr) {
            shown->removeFromParent();
        }
    }
}

void Game::shadowSkill() {
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    eng::Node* shadow = layer->getChildByTag(tags::kShadow);
    bool using_ = data_->isActiveSkill(skill::kShadow);
    if (using_ && shadow == nullptr) {
        Shadow* created = Shadow::create();
        created->setPosition(cx_ + 2, cy_ + 155);
        layer->addChild(created, tags::kShadow, tags::kShadow);
        // It strikes only while the fight stands still (stopBg lets it go on).
        auto* hero = layer->getChildByTag<Player>(tags::kHero);
        // startBg cannot pause a shadow that does not exist yet, so one that is created during the
        // walk is paused here, and stopBg starts it.
        if (hero != nullptr && hero->getState() == Player::kWalking) created->unscheduleUpdate();
    } else if (!using_ && shadow != nullptr) {
        shadow->removeFromParent();
    }
}

// --- Taps and hits ---------------------------------------------------------------------------

void Game::tap(eng::Vec2 position) {
    if (!data_->getTutorialEndFlg()) {
        int state = data_->getTutorialState();
        if (tapBlockedByTutorial(state)) return;
        // The step is taken before the hero is looked up, so the tutorial moves on even when there
        // is nobody to strike.
        if (state == 13) data_->incTutorialState();
    }
    eng::Node* layer = getBattleLayer();
    auto* hero = layer != nullptr ? layer->getChildByTag<Player>(tags::kHero) : nullptr;
    if (hero == nullptr) return;
    hero->attack();  // deals the hero hit unless he is walking

    // A low-spec device loses only the flash and the particles; the tap is still counted below.
    if (!actor::lowSpec()) {
        eng::Sprite* flash = eng::Sprite::createWithSpriteFrameName(kTapFlash);
        flash->setPosition(position);
        flash->setScale(0.3f);
        // Growing and fading run side by side for 0.3 seconds, then the flash removes itself.
        // Quick taps can leave several flashes under the same tag.
        flash->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::ScaleTo::create(0.3f, 1.0f), eng::FadeOut::create(0.3f)}),
             eng::RemoveSelf::create()}));
        addChild(flash, tags::kTapFlash, tags::kTapFlash);
        if (eng::Node* system = particles(kTapParticles)) {
            system->setPosition(position);
            system->setScale(0.8f);
            addChild(system, tags::kTapParticles, tags::kTapParticles);
        }
    }

    // Counted before the event goes out, so the trophy button is judged by the new total.
    data_->countTap();
    events().dispatchCustomEvent(event::kReloadAchivement);
}

void Game::playerHit(int kind) {
    const DataManager::Hit hit = data_->rollPlayerHit(kind == 1);
    // The last field is true for the hero and false for a mercenary. A monster hears this event
    // only after arrival() has called its addEvents, so nothing is hit between two targets.
    events().dispatchCustomEvent(event::kDamageMob, DamageMessage{hit.damage, hit.critical, true});
}

void Game::mercenaryHit(int index) {
    // The damage is worked out before the armor skill is rolled, so the roll cannot change the hit
    // that set it off. Mercenary hits are sent without a critical.
    BigInt damage = data_->getMercenaryDmg(index, data_->getMercenaryLv(index));
    events().dispatchCustomEvent(event::kDamageMob, DamageMessage{damage, false, false});
    data_->rollArmorSkillOnHit(index);
}

void Game::queke() {
    if (actor::lowSpec()) return;
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;
    // A shake that is cut short leaves the layer partly grown. The new one starts from that size
    // and still ends at exactly 1.0, so repeated shakes do not add up.
    layer->stopActionByTag(kShakeTag);
    // Grow about the middle of the screen, not the layer's corner.
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setContentSize(visibleSize_);
    layer->setPosition(cx_, cy_);
    eng::Action* shake =
        eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.1f),
                               eng::CallFunc::create([layer] { layer->setScale(1.0f); })});
    // The tag sits on the whole sequence, because that is what stopActionByTag has to find at the
    // next shake.
    shake->setTag(kShakeTag);
    layer->runAction(shake);
}

// --- Hit points and death --------------------------------------------------------------------

void Game::showHp(BigInt hp, BigInt maxHp) {
    // A hit larger than what was left counts as zero, and the death test below compares with
    // exactly zero.
    if (hp < 0) hp = 0;

    // A missing panel skips only the drawing; the death below is still handled.
    if (eng::Node* panel = getChildByTag(tags::kMobStatusPanel)) {
        eng::Size size = panel->getContentSize();
        TranslateManager* texts = TranslateManager::getInstance();

        // Every hit lands here: the labels are made once per panel and then rewritten.
        const std::string hpString = Utils::formatNumberK(hp);
        if (auto* hpText = panel->getChildByTag<eng::Label>(tags::kMobHpText)) {
            hpText->setString(hpString);
        } else {
            hpText = texts->getLabel(hpString, 12);
            hpText->setAnchorPoint({1.0f, 0.5f});
            hpText->setPosition(size.width / 2 + 70, size.height / 2 - 9);
            panel->addChild(hpText, 2, tags::kMobHpText);
        }

        // The name comes from the front of the queue, so the queue must already hold the monster
        // whose hit points are passed in.
        const std::string nameString =
            getCurrentMob() != nullptr ? texts->getMobName(getCurrentMob()->getFileName()) : "";
        if (auto* name = panel->getChildByTag<eng::Label>(tags::kMobName)) {
            name->setString(nameString);
        } else {
            name = texts->getLabel(nameString, 12);
            name->setPosition(size.width / 2 + 10, size.height / 2 + 19);
            panel->addChild(name, 2, tags::kMobName);
        }

        auto* bar = panel->getChildByTag<eng::ProgressTimer>(tags::kMobHpBar);
        if (bar == nullptr) {
            eng::Vec2 at{size.width / 2 + 10, size.height / 2 - 10};
            eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("main_mo_st_bar_0.png");
            frame->setPosition(at);
            panel->addChild(frame, 0);
            bar = eng::ProgressTimer::create(
                eng::Sprite::createWithSpriteFrameName("main_mo_st_bar_1.png"));
            bar->setType(eng::ProgressTimer::Type::Bar);
            // With the midpoint at the left and change along x alone, the bar keeps its left end
            // and loses width from the right.
            bar->setMidpoint({0, 1});
            bar->setBarChangeRate({1, 0});
            bar->setPosition(at);
            panel->addChild(bar, 1, tags::kMobHpBar);
        }
        int64_t percent = 0;
        // 50 of 200 gives 0.25 times 100, so 25. The division needs decimals, because whole
        // numbers would give 0 for anything below the maximum, and the 64-bit conversion comes
        // last, when the value is small. A maximum of zero leaves the bar empty.
        if (maxHp > 0)
            percent = Utils::toInt64(Utils::toBigDecimal(hp) / Utils::toBigDecimal(maxHp) * 100);
        bar->setPercentage(static_cast<float>(std::clamp<int64_t>(percent, 0, 100)));
    }

    // Everything below is the death. Call this with zero once per monster: each such call drops
    // another one from the queue and moves the fight on again.
    if (hp != 0) return;

    eng::Node* layer = getBattleLayer();
    if (layer != nullptr) {
        // The dying monster is found by the present stage number, so this must come before
        // nextStage changes it.
        if (auto* dying = layer->getChildByTag<Mob>(tags::kMobBase + data_->getStage()))
            dying->remove();
    }
    stayMercenary();
    // Makes the next monster the current target, which nextStage counts on. After the boss the
    // queue is empty until showMob fills it.
    if (!mobs_.empty()) mobs_.erase(mobs_.begin());
    // With escape at 1 a kill does not advance the stage; prevChallenge takes over half a second
    // later.
    if (data_->getEscape() == 1) {
        scheduleOnce([this](float) { prevChallenge(); }, 0.5f, oneshot::kPrevChallenge);
    } else {
        nextStage();
    }
}

void Game::countKill(bool boss) {
    data_->countKill(boss);
}

// --- The monster queue -----------------------------------------------------------------------

void Game::bossHp(Mob* mob) {
    if (mob == nullptr || !mob->getBossFlg()) return;
    // The cut starts from the present hit points, so it belongs on a fresh value and should run
    // once per boss. Setting the maximum too lets the bar start full.
    BigInt hp = data_->getCutBossHp(mob->getHp());
    mob->setHp(hp);
    mob->setMaxHp(hp);
}

void Game::showMob(bool newArea) {
    std::vector<std::string> names = data_->getMobFileNames(newArea);
    // The queue does not own the monsters: clearing it takes none off the layer.
    mobs_.clear();
    eng::Node* layer = getBattleLayer();
    if (layer == nullptr) return;

    const int area = data_->getArea();
    const int first = data_->getStage();
    const float speed = getMobSpeed();
    // Monsters start one slot to the right of where they will wait. The first three begin 150, 300
    // and 450 from their base and each walks 150 left, which leaves them at 0, 150 and 300.
    float offset = kSlot;
    for (int i = first; i < static_cast<int>(names.size()); ++i) {
        const bool boss = i == DataManager::kStageNum - 1;
        eng::Vec2 base = boss ? eng::Vec2{cx_ - 50, cy_ - 40} : eng::Vec2{cx_ + 70, cy_ + 100};
        Mob* mob = Mob::create(names[i], data_->getEnemyHp(area, boss), boss);
        mob->setBasePos(base);
        mob->setPosition(base + eng::Vec2{offset, 0});
        mob->setAnchorPoint({0, 0});
        mob->setStage(i);
        // The z-order falls with the stage, so a nearer monster is drawn over those behind it. The
        // tag rises with it and is what showHp uses to find the dying one.
        layer->addChild(mob, tags::kMobBaseZ - i, tags::kMobBase + i);
        mobs_.push_back(mob);

        auto* walk = eng::MoveBy::create(speed, {-kSlot, 0});
        if (i == first) {
            // A boss that is first in line is cut before the panel is drawn. One further back gets
            // its cut in nextStage, when its turn comes.
            bossHp(mob);
            showHp(mob->getHp(), mob->getMaxHp());
            mob->runAction(eng::Sequence::create({walk, arrival(mob)}));
        } else {
            mob->runAction(walk);
        }
        offset += kSlot;
    }
}

// The new target takes hits once it stands in its place (nothing may strike it while it
// walks in, not even a hit meant for the monster dying before it); then the fight starts.
eng::CallFunc* Game::arrival(Mob* mob) {
    return eng::CallFunc::create([this, mob] {
        // addEvents has to come first: stopBg ends by sending the mercenaries to attack, and their
        // damage needs a target that is listening.
        mob->addEvents();
        stopBg();
    });
}

float Game::getMobSpeed() const {
    // Used as the duration of the walk over one slot, so a larger value means a slower walk.
    return data_->getMobSpeed();
}

Mob* Game::getCurrentMob() const {
    return mobs_.empty() ? nullptr : mobs_.front();
}

eng::Vec2 Game::getCurrentMobPos() const {
    Mob* mob = getCurrentMob();
    // An empty queue gives the zero point, not an error, so a caller to whom the difference
    // matters must ask getCurrentMob first.
    return mob != nullptr ? mob->getPosition() : eng::Vec2{};
}

eng::Size Game::getCurrentMobSize() const {
    Mob* mob = getCurrentMob();
    return mob != nullptr ? mob->getContentSize() : eng::Size{};
}

// --- The advance after a kill ----------------------------------------------------------------

void Game::nextStage() {
    const int stage = data_->getStage();
    const int area = data_->getArea();
    const bool bossDied = stage == DataManager::kStageNum - 1;

    // Areas count from zero, so the bosses of areas 4, 9, 14 and so on lead to changeBg instead of
    // straight into the next area.
    if (bossDied && (area + 1) % 5 == 0) {
        // Drops further calls while the change is waiting, so that it is scheduled once.
        if (worldChangePending_) return;
        data_->save();
        stayMercenary();
        worldChangePending_ = true;
        scheduleOnce([this](float) { changeBg(); }, 1.0f, oneshot::kChangeBg);
        return;
    }

    if (bossDied) {
        data_->clearArea();  // no rare armor on this path: 155 and 355 change the world
        showArea();
        data_->setEscape(0);
        // showMob reads area and stage from the model, so both must be up to date before it builds
        // the new queue.
        data_->setStage(data_->getFirstStageNo());
        showMob(true);
        showStage();
        // The queue already holds the new target with its boss reduction.
        if (Mob* front = getCurrentMob()) showHp(front->getHp(), front->getMaxHp());
        startBg();
        return;
    }

    const int next = stage + 1;
    data_->setStage(next);
    showStage();
    Mob* front = getCurrentMob();
    if (front == nullptr) {
        eng::logError("nextStage: no monster left in the queue of area %d", area);
        return;
    }
    // Taken fresh from the model, so that bossHp cuts the full value and not one that was cut
    // before.
    BigInt hp = data_->getEnemyHp(area, next == DataManager::kStageNum - 1);
    front->setHp(hp);
    front->setMaxHp(hp);
    bossHp(front);
    showHp(front->getHp(), front->getMaxHp());
    const float speed = getMobSpeed();
    // The whole queue moves up by one slot, but only the walk of the front ends in arrival(), so a
    // single monster starts the fight.
    for (Mob* mob : mobs_) {
        auto* walk = eng::MoveBy::create(speed, {-kSlot, 0});
        if (mob == front) {
            mob->runAction(eng::Sequence::create({walk, arrival(mob)}));
        } else {
            mob->runAction(walk);
        }
    }
    startBg();
}

// --- The back key ----------------------------------------------------------------------------

void Game::onBackKey() {
    // One press closes one thing: first a story, then a window, and only with neither open does it
    // leave the game. During the tutorial the key does nothing.
    if (!data_->getTutorialEndFlg()) return;
    if (eng::Node* story = getChildByTag(tags::kStory)) {
        story->removeFromParent();
        return;
    }
    bool windowOpen =
        getChildByTag(tags::kModal) != nullptr ||
        (getParent() != nullptr && getParent()->getChildByTag(tags::kModal) != nullptr);
    if (windowOpen) {
        closeWindow();
        return;
    }
    EditionHooks& hooks = editionHooks();
    if (hooks.canQuitDirectly()) {
        data_->save();
        eng::Director::instance().end();
    } else {
        hooks.KivManagerCallJni("Quite", false);
    }
}
