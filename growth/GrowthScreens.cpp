#include "growth/GrowthScreens.h"

#include "battle/ScreenHooks.h"
#include "growth/ArmorSkill.h"
#include "growth/Skill.h"
#include "growth/SkillReset.h"

void installGrowthScreens() {
    ScreenHooks& hooks = screenHooks();
    hooks.skillButton = [](int skill) -> eng::Node* {
        Skill* button = Skill::create();
        if (button != nullptr) button->setSkillNo(skill);
        return button;
    };
    hooks.skillResetButton = []() -> eng::Node* { return SkillReset::create(); };
    hooks.armorSkillButton = [](int type) -> eng::Node* { return ArmorSkill::create(type); };
}
