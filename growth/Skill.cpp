/*
 * Acts as both button and clock for one skill slot. Each frame update() advances the state
 * DataManager holds for the skill, through use and into cooldown, and then redraws the slot. A tap
 * only starts the skill with useSkill(); the countdown that follows is done by update(). Until the
 * skill has a level the slot has no icon and no touch listener, and update() keeps checking
 * whether that has changed.
 */
#include "growth/Skill.h"

#include "battle/Game.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "growth/GrowthKit.h"
#include "model/DataManager.h"
#include "model/SkillKinds.h"
#include "support/text/TranslateManager.h"

Skill* Skill::create() {
    return eng::makeAutoreleased<Skill>();
}

bool Skill::init() {
    if (!initWithSpriteFrameName("main_skill_x.png")) return false;
    data_ = DataManager::getInstance();
    scheduleUpdate();
    return true;
}

// The number is stored even when the skill has no level, so that update() can try again later.
// Once shown_ is set, further calls change only the number, which keeps the icon and the listener
// from being added twice.
void Skill::setSkillNo(int skill) {
    skill_ = skill;
    if (shown_ || data_->getSkillLv(skill) < 1) return;
    shown_ = true;
    setSpriteFrame("main_skill_bg.png");
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName("main_skill_" + std::to_string(skill) + ".png");
    const eng::Size size = getContentSize();
    icon->setPosition(size.width / 2, size.height / 2);
    addChild(icon, kIconTag, kIconTag);
    addEvents();
    showProgress();
}

void Skill::update(float dt) {
    if (skill_ < 1) return;
    // One branch runs per frame, so when a normal and a present use overlap, the normal one counts
    // down first and the other stands still until it is over.
    if (data_->isUsingSkill(skill_)) {
        data_->setSkillTime(skill_, data_->getSkillTime(skill_) - dt);
    } else if (data_->isUsingPresentSkill(skill_)) {
        data_->setPresentSkillTime(skill_, data_->getPresentSkillTime(skill_) - dt);
        // Present uses are reported with 10 added: skill 3 is passed as 13.
        if (Game* game = growth::gameOf(this)) game->showPresentSkillTime(skill_ + 10);
    } else if (data_->isEndSkill(skill_)) {
        data_->setSkillHealTime(skill_);
        Game* game = growth::gameOf(this);
        // War cry affects the mercenaries' damage figure, so it is redrawn here at the end of a
        // use and in tapEnded() at the start.
        if (skill_ == skill::kWarCry && game != nullptr) game->redrawMercenaryDps();
        if (data_->getTotalUseSkillNum() == 1) showResetHint();
    }
    // The timers above run even for a skill at level 0; only the drawing stops here.
    if (data_->getSkillLv(skill_) == 0) return;
    if (!shown_) {
        setSkillNo(skill_);  // learned since
        return;
    }
    showProgress();
}

void Skill::showResetHint() {
    Game* game = growth::gameOf(this);
    // The hint belongs to the battle scene, not to this button, and its tag keeps a second one
    // from being added. SkillReset removes it when its video is requested.
    if (game == nullptr || game->getChildByTag(kResetHintTag) != nullptr) return;
    const growth::Screen s = growth::screen();
    eng::Sprite* hint = eng::Sprite::create("op/tutorial_img_02.png");
    hint->setPosition(s.cx + 190, s.cy - 180);
    eng::Label* text = TranslateManager::getInstance()->getTLabel("help0", 14);
    const eng::Size size = hint->getContentSize();
    text->setPosition(size.width / 2, size.height / 2 + 10);
    hint->addChild(text);
    game->addChild(hint, kResetHintTag, kResetHintTag);
}

void Skill::showProgress() {
    const std::string text = data_->getFormatSkillTime(skill_);
    const eng::Size size = getContentSize();
    if (time_ == nullptr) {
        time_ = TranslateManager::getInstance()->getLabel("", 20);
        time_->setAnchorPoint({0.5f, 0.5f});
        time_->setPosition(size.width / 2, size.height / 2);
        addChild(time_, kTimeTag, kTimeTag);
        timer_ = eng::ProgressTimer::create(
            eng::Sprite::createWithSpriteFrameName("main_skill_bar.png"));
        timer_->setType(eng::ProgressTimer::Type::Radial);
        timer_->setPosition(size.width / 2, size.height / 2);
        addChild(timer_, kTimerTag, kTimerTag);
    }
    if (eng::Node* icon = getChildByTag(kIconTag)) {
        // With a time text, grey means in use and dark means cooling down. Without one, grey marks
        // a present use and white a skill that is ready.
        if (!text.empty()) {
            icon->setColor(data_->isUsingSkill(skill_) ? growth::kGrey : growth::kDark);
        } else {
            icon->setColor(data_->isUsingPresentSkill(skill_) ? growth::kGrey : growth::kWhite);
        }
    }
    time_->setString(text);
    timer_->setColor(data_->getSkillPrgressColor(skill_));
    timer_->setPercentage(static_cast<float>(data_->getSkillPer(skill_)));
}

void Skill::addEvents() {
    auto* touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch& t) {
        // The bounding box is in the parent's coordinates, so the touch is converted to those
        // before the test.
        const eng::Vec2 at = getParent() != nullptr
                                 ? getParent()->convertToNodeSpace(t.getLocation())
                                 : t.getLocation();
        // An unavailable skill does not claim the touch, so it passes on to whatever lies beneath.
        return getBoundingBox().contains(at) && data_->availableSkill(skill_);
    };
    touch->onTouchEnded = [this](eng::Touch&) { tapEnded(); };
    growth::events().addListenerWithSceneGraphPriority(touch, this);
}

void Skill::tapEnded() {
    if (data_->isUsingSkill(skill_) || data_->isUsingPresentSkill(skill_)) return;
    Game* game = growth::gameOf(this);
    if (game != nullptr) game->showNotice(skill_, "");
    growth::playSE("se/skill.mp3");
    data_->useSkill(skill_);
    data_->setTotalUsedSkillNum(data_->getTotalUsedSkillNum() + 1);
    growth::post("reloadAchivement");
    // Comes after useSkill(), so the redraw sees the skill as running.
    if (skill_ == skill::kWarCry && game != nullptr) game->redrawMercenaryDps();
}
