/*
 * Draws a skill's charge as a darkened picture with a bright copy of it on top, uncovered as the
 * charge grows. Setting up the sprite schedules a per-frame update, which counts the running time
 * down and then redraws the bar and the number. Time, charge and count live in DataManager, not in
 * the node, so a second running gauge of the same type would count the time down twice as fast.
 */
#include "growth/ArmorSkill.h"

#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "growth/GrowthKit.h"
#include "model/DataManager.h"
#include "support/text/TranslateManager.h"

ArmorSkill* ArmorSkill::create(int type) {
    return eng::createWith<ArmorSkill>(
        [type](ArmorSkill* skill) { return skill->initWithType(type); });
}

bool ArmorSkill::initWithType(int type) {
    type_ = type;
    const std::string picture =
        TranslateManager::getInstance()->getMercenaryArmorTypeFileName(type);
    if (!initWithSpriteFrameName(picture)) return false;
    data_ = DataManager::getInstance();
    setScale(0.5f);
    setColor(growth::kDark);
    // The gauge and the count stay bright over the darkened picture.
    setCascadeColorEnabled(false);
    scheduleUpdate();
    return true;
}

void ArmorSkill::update(float dt) {
    // Time is taken off only while the skill is in use; the redraw below runs every frame
    // regardless.
    if (data_->isUsingArmorSkill(type_))
        data_->setArmorSkillTime(type_, data_->getArmorSkillTime(type_) - dt);
    showProgress();
}

void ArmorSkill::showProgress() {
    const eng::Size size = getContentSize();
    // The children are made on the first call and reused afterwards.
    if (timer_ == nullptr) {
        const std::string picture =
            TranslateManager::getInstance()->getMercenaryArmorTypeFileName(type_);
        timer_ = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName(picture));
        timer_->setType(eng::ProgressTimer::Type::Bar);
        timer_->setMidpoint({0.5f, 0});
        timer_->setBarChangeRate({0, 1});
        timer_->setPosition(size.width / 2, size.height / 2);
        // The tag doubles as the z-order, which puts the count (2) above the bar (1).
        addChild(timer_, kTimerTag, kTimerTag);
        count_ = TranslateManager::getInstance()->getLabel("", 30);
        count_->setAnchorPoint({0.5f, 0.5f});
        count_->enableOutline({51, 51, 51, 255}, 3);
        count_->setPosition(size.width / 2, size.height / 2);
        addChild(count_, kCountTag, kCountTag);
    }
    const int uses = data_->getUseArmorSkillNum(type_);
    count_->setString(uses > 1 ? std::to_string(uses) : "");
    timer_->setPercentage(static_cast<float>(data_->getArmorSkillPer(type_)));
}
