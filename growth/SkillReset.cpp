/*
 * Trades a watched video for a reset of the skill times, then makes the button wait before the
 * next one. A tap only sends the request; the reset happens when the event of the same name
 * returns to KivADForSkillReset(). The button stays an empty slot until one of the skills has a
 * level, which it checks every frame, and from then on each frame redraws its state.
 */
#include "growth/SkillReset.h"

#include "battle/Game.h"
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "growth/GrowthKit.h"
#include "growth/Skill.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "support/text/TranslateManager.h"

namespace {
constexpr int kFirstSkill = 1;
constexpr int kLastSkill = 6;
}  // namespace

SkillReset* SkillReset::create() {
    return eng::makeAutoreleased<SkillReset>();
}

bool SkillReset::init() {
    if (!initWithSpriteFrameName("main_skill_x.png")) return false;
    data_ = DataManager::getInstance();
    // Tied to this button: it goes with the button, and never takes another's with it.
    growth::events().addCustomListener(
        kVideoRequest, [this](eng::CustomEvent& e) { KivADForSkillReset(e); }, this);
    scheduleUpdate();
    return true;
}

// Needs three things at once: the button's own wait is complete, no skill is in use, and at least
// one is cooling down. If skill 2 still has 30 to go and the rest are idle, the answer is true; if
// skill 3 is running, it is false whatever the others do.
bool SkillReset::isEnabled() const {
    if (data_->getSkillResetPer() < 100) return false;
    bool cooling = false;
    for (int i = kFirstSkill; i <= kLastSkill; ++i) {
        if (data_->isUsingSkill(i)) return false;
        if (data_->getSkillHealTime(i) > 0) cooling = true;
    }
    return cooling;
}

void SkillReset::initialize() {
    bool learned = false;
    for (int i = kFirstSkill; i <= kLastSkill; ++i)
        learned = learned || data_->getSkillLv(i) >= 1;
    if (!learned) return;
    // Must be set before showProgress() is called below. That method calls back into this one
    // while shown_ is false, and the two would never stop.
    shown_ = true;
    setSpriteFrame("main_skill_bg.png");
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("main_skill_0.png");
    const eng::Size size = getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    addChild(icon, kIconTag, kIconTag);
    addEvents();
    showProgress();
}

void SkillReset::update(float) {
    showProgress();
}

void SkillReset::showProgress() {
    if (!shown_) {
        initialize();
        return;
    }
    const std::string text = data_->getFormatSkillResetTime();
    const eng::Size size = getContentSize();
    if (time_ == nullptr) {
        time_ = TranslateManager::getInstance()->getLabel("", 20);
        time_->setAnchorPoint({0.5f, 0.5f});
        time_->setPosition(size.width / 2, size.height / 2 - 15);
        addChild(time_, kTimeTag, kTimeTag);
        timer_ = eng::ProgressTimer::create(
            eng::Sprite::createWithSpriteFrameName("main_skill_bar.png"));
        timer_->setType(eng::ProgressTimer::Type::Radial);
        timer_->setPosition(size.width / 2, size.height / 2);
        addChild(timer_, kTimerTag, kTimerTag);
    }
    eng::Node* icon = getChildByTag(kIconTag);
    // An empty time text is not enough: with nothing to reset, the icon stays dark although no
    // countdown shows.
    if (text.empty() && isEnabled()) {
        if (icon != nullptr) icon->setColor(growth::kWhite);
        // This runs every frame, so the badge is added only when missing; a new one each time
        // would pile up and restart the pulse.
        if (getChildByName(kPlayBadge) == nullptr) {
            eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("main_skill_0_ad.png");
            badge->setPosition(size.width / 2, 30);
            badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::ScaleTo::create(0.5f, 0.9f), eng::ScaleTo::create(0.5f, 1.0f)})));
            addChild(badge, kIconTag + 1, kPlayBadge);
        }
    } else {
        if (icon != nullptr) icon->setColor(growth::kDark);
        removeChildByName(kPlayBadge);
    }
    time_->setString(text);
    timer_->setColor(data_->getSkillResetPrgressColor());
    timer_->setPercentage(static_cast<float>(data_->getSkillResetPer()));
}

void SkillReset::addEvents() {
    auto* touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch& t) {
        const eng::Vec2 at = getParent() != nullptr
                                 ? getParent()->convertToNodeSpace(t.getLocation())
                                 : t.getLocation();
        // Unlike a skill button, this one claims each touch inside it, ready or not, and leaves
        // the decision to tapEnded().
        return getBoundingBox().contains(at);
    };
    touch->onTouchEnded = [this](eng::Touch&) { tapEnded(); };
    growth::events().addListenerWithSceneGraphPriority(touch, this);
}

// Nothing is reset yet at this point. The hint that Skill placed in the battle scene has done its
// work once the player taps here, so it goes.
void SkillReset::tapEnded() {
    if (!isEnabled()) return;
    editionHooks().KivManagerCallJni(kVideoRequest, true);
    if (Game* game = growth::gameOf(this)) game->removeChildByTag(Skill::kResetHintTag);
}

void SkillReset::KivADForSkillReset(eng::CustomEvent&) {
    data_->resetSkillTime();
    // Starts the button's own wait, during which isEnabled() refuses further taps. No redraw is
    // needed, as the next update() shows the new state.
    data_->setSkillResetHealTime();
}
